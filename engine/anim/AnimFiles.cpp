/*
 * Finds and loads animation data files, and builds paths for the files they name.
 */
#include "engine/anim/AnimFiles.h"

#include "engine/files/FileUtils.h"

namespace eng {

bool readAnimFile(const std::string& name, std::string& text, std::string& fullPath) {
    text.clear();
    fullPath.clear();
    if (name.empty()) return false;
    FileUtils* files = FileUtils::getInstance();
    fullPath = files->fullPathForFilename(name);
    if (fullPath.empty()) return false;
    text = files->getStringFromFile(fullPath);
    // An empty file fails too, but fullPath then stays set, unlike for a file not found.
    return !text.empty();
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so a name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string besideFile(const std::string& siblingPath, const std::string& name) {
    if (FileUtils::isAbsolutePath(name)) return name;
    return folderOf(siblingPath) + name;
}

}  // namespace eng
