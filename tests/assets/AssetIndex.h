#pragma once
// What the asset root holds and what the game names, gathered once for the
// asset test: the files under Resources/, the sprite frames of every sheet,
// and every asset name found in the configuration, the layouts and the
// game's code.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assets {

// A name and where it was found ("Config/Role.json", "Classes/GUI/Game/GameForm.cpp").
struct NamedAsset {
    std::string name;
    std::string where;
};

std::string resourceRoot();
std::string sourceTree();

// Every regular file under `dir`, as paths relative to it ("Ani/ani_boy.plist").
std::vector<std::string> listFiles(const std::string& dir);
std::string readFile(const std::string& path);

// True when `name` ends with an extension of a file the game loads.
bool looksLikeAsset(const std::string& name);

// Every string value of a JSON document that looks like an asset name.
void collectJsonAssetNames(const std::string& text, const std::string& where, std::vector<NamedAsset>& out);
// Every string literal of a C++ source that looks like an asset name
// (printf-style patterns such as "%s%02d.png" are left out).
void collectCodeAssetNames(const std::string& text, const std::string& where, std::vector<NamedAsset>& out);

// Frame names a sheet plist defines, with its texture file name; false when
// the plist does not parse.
bool readSheet(const std::string& text, std::vector<std::string>& frames, std::string& texture);
// Width and height of a PNG from its header; false when it is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);

// Finds a name the way the game does: as a file under the root or its
// search paths ("UI", "Ani", "Config"), or as a frame of any sheet.
class Resolver {
public:
    Resolver();
    bool resolves(const std::string& name) const;
    bool isFile(const std::string& name) const;
    bool isFrame(const std::string& name) const { return frames_.count(name) != 0; }
    const std::vector<std::string>& files() const { return files_; }
    const std::map<std::string, std::string>& frameSheets() const { return frames_; }

private:
    std::vector<std::string> files_;
    std::set<std::string> fileSet_;
    std::map<std::string, std::string> frames_;  // frame -> sheet
};

// Names the asset set does not have yet, one per line in pending_assets.txt.
std::set<std::string> pendingAssets();

}  // namespace assets
