/*
 * Turns asset names into paths and reads the files whole, and works out which folders the player's
 * files go to. Reads by name run through fullPathForFilename(), which tries the root and then the
 * search paths, and then through readWholeFile(). The writable and pictures folders are worked out
 * anew on each request from the set paths, the run options and the environment, and
 * ensureDirectory() tries to create them before the path is returned. Writes take a full path and
 * skip the asset look-up.
 */
#include "engine/files/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/platform/RunOptions.h"

namespace eng {
namespace {

FileUtils* g_fileUtils = nullptr;

// A lone "/" keeps its slash, since without it the file system root would become an empty path:
// "ui//" gives "ui", "/" stays "/".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An empty path stays empty, because the folder getters test for that to tell that no folder was
// set.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return withTrailingSlash(a) + b;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A value that does not start with '/' counts as unset, so a relative path never makes the
// player's folder depend on the working directory.
std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : std::string();
}


std::string homeOrTemp() {
    std::string home = envOrEmpty("HOME");
    if (!home.empty()) return home;
    logError("FileUtils: HOME is not set; the player's files go to /tmp");
    return "/tmp";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_fileUtils) g_fileUtils = new FileUtils();
    return g_fileUtils;
}

void FileUtils::destroyInstance() {
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

FileUtils::FileUtils() = default;

// --- assets ------------------------------------------------------------------

void FileUtils::setResourceRoot(const std::string& directory) { root_ = withoutTrailingSlash(directory); }

std::string FileUtils::getResourceRoot() const {
    return root_.empty() ? withoutTrailingSlash(getRunOptions().resourcesDir) : root_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // Trimming comes before the comparison, so "ui" and "ui/" are one entry. A path already listed
    // keeps its place, even when `front` is set.
    const std::string clean = withoutTrailingSlash(path);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), clean) != searchPaths_.end()) return;
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), clean);
    } else {
        searchPaths_.push_back(clean);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    // An absolute name is returned without a look at the disk, so a non-empty result does not
    // prove that the file exists; isFileExist() tests the result again for this reason.
    if (isAbsolutePath(name)) return name;
    const std::string root = getResourceRoot();
    std::string candidate = join(root, name);
    if (isRegularFile(candidate)) return candidate;
    for (const auto& searchPath : searchPaths_) {
        // With root "/res" and search path "ui", the name "a.png" is tried as "/res/a.png" and
        // then as "/res/ui/a.png".
        const std::string base = isAbsolutePath(searchPath) ? searchPath : join(root, searchPath);
        candidate = join(base, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return isRegularFile(fullPathForFilename(name)); }

// Only the root is tried for a relative path, not the search paths.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    const std::string full = isAbsolutePath(path) ? path : join(getResourceRoot(), path);
    struct stat st {};
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readWholeFile(const std::string& name, std::string& out) const {
    out.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logError("FileUtils: file not found: \"%s\"", name.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logError("FileUtils: cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
    // fread() returns 0 both at the end of the file and on an error; ferror() tells them apart,
    // and it must be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        logError("FileUtils: error reading \"%s\"", path.c_str());
        // Drops the part already read, so callers get the whole file or nothing.
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    readWholeFile(name, text);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string bytes;
    readWholeFile(name, bytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// --- the player's folders ---------------------------------------------------------

void FileUtils::setWritablePath(const std::string& directory) { writablePath_ = withTrailingSlash(directory); }

void FileUtils::setPicturesPath(const std::string& directory) { picturesPath_ = withTrailingSlash(directory); }

std::string FileUtils::ensureDirectory(const std::string& directory) const {
    // A failure is only logged and the path is returned all the same, so it shows up again when
    // the caller tries to write there.
    if (!createDirectory(directory)) logError("FileUtils: cannot create the folder \"%s\"", directory.c_str());
    return directory;
}

// Empty when neither setWritablePath() nor the run options name a folder, which sends both getters
// on to the environment.
std::string FileUtils::userDirectoryOption() const {
    return !writablePath_.empty() ? writablePath_ : withTrailingSlash(getRunOptions().userDir);
}

std::string FileUtils::getWritablePath() const {
    std::string dir = userDirectoryOption();
    if (dir.empty()) {
        const std::string xdg = envOrEmpty("XDG_DATA_HOME");
        dir = withTrailingSlash(xdg.empty() ? join(homeOrTemp(), ".local/share/tavrin") : join(xdg, "tavrin"));
    }
    return ensureDirectory(dir);
}

std::string FileUtils::getPicturesPath() const {
    std::string dir = picturesPath_;
    // The user folder already ends with '/', so "/u/" gives "/u/Pictures/".
    if (dir.empty() && !userDirectoryOption().empty()) dir = userDirectoryOption() + "Pictures/";
    if (dir.empty()) {
        const std::string xdg = envOrEmpty("XDG_PICTURES_DIR");
        dir = withTrailingSlash(xdg.empty() ? join(homeOrTemp(), "Pictures/Tavrin") : join(xdg, "Tavrin"));
    }
    return ensureDirectory(dir);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over the leading slash. "/a/b" makes "/a" first and then,
        // when no slash is left and pos is npos, the whole path.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        // EEXIST is the usual case for the upper folders and must not stop the walk.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir() reports when a plain file has that name, so the result rests on
    // this last check.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, text.data(), text.size());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data.data(), data.size());
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (::unlink(fullPath.c_str()) == 0) return true;
    logError("FileUtils: cannot remove \"%s\": %s", fullPath.c_str(), std::strerror(errno));
    return false;
}

}  // namespace eng
