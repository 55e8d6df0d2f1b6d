/*
 * Turns a file name into a path that can be opened. A relative name that matches a regular file
 * from the working directory wins over the file utilities' lookup; a directory of that name does
 * not count.
 */
#include "engine/render/AssetPath.h"

#include <sys/stat.h>

#include "engine/files/FileUtils.h"

namespace eng {
namespace {
bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string resolveAssetPath(const std::string& file) {
    if (file.empty() || FileUtils::isAbsolutePath(file) || isFile(file)) return file;
    const std::string found = FileUtils::getInstance()->fullPathForFilename(file);
    return found.empty() ? file : found;
}

}  // namespace eng
