/*
 * Collects the asset names mentioned in JSON and source text, and answers whether a name exists
 * among the resources. Both collectors pass strings through looksLikeAsset and note where each was
 * found. A Resolver lists the resource root once, when constructed, and reads the frame names out
 * of the sheets it finds, so files added later are not seen. Failures are quiet: a directory that
 * won't open or text that won't parse adds nothing.
 */
#include "AssetIndex.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <rapidjson/document.h>
#include <tinyxml2.h>

namespace assets {

namespace {

const char* const kExtensions[] = {".png", ".jpg", ".json", ".plist", ".ogg", ".vsh", ".fsh", ".atlas"};
// Joined directly in front of a name, so each non-empty prefix needs its trailing slash; the empty
// one stands for the resource root itself.
const char* const kSearchPaths[] = {"", "UI/", "Ani/", "Config/"};

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void walk(const std::string& base, const std::string& rel, std::vector<std::string>& out) {
    DIR* dir = opendir((base + "/" + rel).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Paths stay relative to base and have no leading slash: "UI" and "a.png" give "UI/a.png",
        // the form Resolver looks up.
        const std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        // stat follows symbolic links, so a link counts as the file or directory it points to.
        if (stat((base + "/" + path).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            walk(base, path, out);
        else if (S_ISREG(st.st_mode))
            out.push_back(path);
    }
    closedir(dir);
}

void collectValue(const rapidjson::Value& v, const std::string& where, std::vector<NamedAsset>& out) {
    if (v.IsString()) {
        const std::string s(v.GetString(), v.GetStringLength());
        if (looksLikeAsset(s)) out.push_back({s, where});
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray()) collectValue(e, where, out);
    } else if (v.IsObject()) {
        // Only member values are examined; an asset name used as a key is not collected.
        for (const auto& m : v.GetObject()) collectValue(m.value, where, out);
    }
}

// A plist dict holds its keys and values as alternating siblings, so the value is the element
// after the matching key. A null dict gives null, which lets readSheet chain lookups and check
// once at the end.
const tinyxml2::XMLElement* valueOfKey(const tinyxml2::XMLElement* dict, const char* key) {
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement("key") : nullptr; e;
         e = e->NextSiblingElement("key")) {
        if (e->GetText() && std::string(e->GetText()) == key) return e->NextSiblingElement();
    }
    return nullptr;
}

}  // namespace

std::string resourceRoot() {
    const char* env = std::getenv("TAVRIN_RESOURCES");
    return (env && *env) ? env : std::string(TAVRIN_SOURCE_TREE) + "/Resources";
}

std::string sourceTree() { return TAVRIN_SOURCE_TREE; }

std::vector<std::string> listFiles(const std::string& dir) {
    std::vector<std::string> out;
    walk(dir, "", out);
    // readdir promises no order; sorting makes results the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool looksLikeAsset(const std::string& name) {
    // A percent sign suggests a format pattern and a space suggests prose, so neither is taken for
    // a file name.
    if (name.empty() || name.find('%') != std::string::npos || name.find(' ') != std::string::npos) return false;
    for (const char* ext : kExtensions) {
        // The size test refuses a bare extension: ".png" fails, "a.png" passes.
        if (endsWith(name, ext) && name.size() > std::string(ext).size()) return true;
    }
    return false;
}

void collectJsonAssetNames(const std::string& text, const std::string& where, std::vector<NamedAsset>& out) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (!doc.HasParseError()) collectValue(doc, where, out);
}

void collectCodeAssetNames(const std::string& text, const std::string& where, std::vector<NamedAsset>& out) {
    // The group captures the text between the quotes. A literal holding any other character, such
    // as a backslash or colon, does not match at all.
    static const std::regex literal("\"([A-Za-z0-9_./-]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string s = (*it)[1];
        if (looksLikeAsset(s)) out.push_back({s, where});
    }
}

bool readSheet(const std::string& text, std::vector<std::string>& frames, std::string& texture) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = plist ? plist->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frameDict = valueOfKey(top, "frames");
    const tinyxml2::XMLElement* meta = valueOfKey(top, "metadata");
    const tinyxml2::XMLElement* tex = valueOfKey(meta, "textureFileName");
    // Checked before anything is written, so on false both outputs are untouched. On success the
    // names are appended to whatever frames already held.
    if (!frameDict || !tex || !tex->GetText()) return false;
    texture = tex->GetText();
    for (const tinyxml2::XMLElement* k = frameDict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        if (k->GetText()) frames.push_back(k->GetText());
    }
    return true;
}

bool pngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each,
    // then width and height. A file shorter than these 24 bytes fails here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, head)) return false;
    // Both sizes are big-endian: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

Resolver::Resolver() {
    files_ = listFiles(resourceRoot());
    fileSet_.insert(files_.begin(), files_.end());
    for (const std::string& f : files_) {
        if (!endsWith(f, ".plist")) continue;
        std::vector<std::string> frames;
        std::string texture;
        // Plists that are not sprite sheets lack the expected keys and are skipped.
        if (!readSheet(readFile(resourceRoot() + "/" + f), frames, texture)) continue;
        for (const std::string& name : frames) frames_.emplace(name, f);
    }
}

bool Resolver::isFile(const std::string& name) const {
    for (const char* prefix : kSearchPaths) {
        // For "a.png" this tries "a.png", "UI/a.png", "Ani/a.png" and "Config/a.png".
        if (fileSet_.count(prefix + name)) return true;
    }
    return false;
}

bool Resolver::resolves(const std::string& name) const { return isFile(name) || isFrame(name); }

std::set<std::string> pendingAssets() {
    std::set<std::string> out;
    std::istringstream in(readFile(sourceTree() + "/tests/assets/pending_assets.txt"));
    std::string line;
    while (std::getline(in, line)) {
        // Cuts a comment off the line; with no '#', find returns the end and nothing is erased.
        line.erase(std::find(line.begin(), line.end(), '#'), line.end());
        // Removes blanks everywhere in the line, not just at its ends, and the '\r' of Windows
        // line endings: "UI/a.png  # later" leaves "UI/a.png".
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                   line.end());
        if (!line.empty()) out.insert(line);
    }
    return out;
}

}  // namespace assets
