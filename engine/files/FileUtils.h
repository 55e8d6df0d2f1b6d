#pragma once
// Finds and reads the game's assets, and owns the player's writable folders.
//
// Assets live under one root. A name is looked up first as given under the
// root, then under each search path in the order they were added (a search
// path is relative to the root unless it is absolute). Absolute names are
// taken as they are. Nothing is rejected: a name that resolves nowhere
// gives an empty path, and reading it gives empty content and one log line.
//
// The root is the one set with setResourceRoot() (tests do), else the run
// options' (--resources, else $TAVRIN_RESOURCES, else the source tree's
// Resources/), read at each look-up so the runner may set them late.
//
// The writable folder (settings) is the one set with setWritablePath(),
// else --user-dir when given, else
// $XDG_DATA_HOME/tavrin, else ~/.local/share/tavrin. Photos go to
// <user dir>/Pictures/ when a user dir was given, else
// $XDG_PICTURES_DIR/Tavrin, else ~/Pictures/Tavrin. Both are created the
// first time they are asked for.
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // --- assets -------------------------------------------------------
    // An empty directory goes back to the run options' root.
    void setResourceRoot(const std::string& directory);
    std::string getResourceRoot() const;

    // Appends (or, with `front`, prepends); a path already in the list is
    // not added twice.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or "" when it is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // The whole file; empty (with one log line) when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // --- the player's folders (paths end with '/') ------------------------
    // An empty directory goes back to the default.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;
    void setPicturesPath(const std::string& directory);
    std::string getPicturesPath() const;

    // Creates the directory and any missing parents; true when it exists.
    bool createDirectory(const std::string& path) const;
    // Replace the file atomically (never half-written); false on failure.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

private:
    FileUtils();

    bool readWholeFile(const std::string& name, std::string& out) const;
    std::string ensureDirectory(const std::string& directory) const;
    std::string userDirectoryOption() const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::string picturesPath_;
};

}  // namespace eng
