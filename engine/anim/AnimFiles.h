#pragma once
// File look-ups shared by the animation loaders: data files are found
// through the file utilities' search paths, and the pictures and sheets a
// file names are relative to that file's own folder.
#include <string>

namespace eng {

// Reads a whole data file. False (text empty) when it cannot be found or is
// empty; `fullPath` gets the path it was found at.
bool readAnimFile(const std::string& name, std::string& text, std::string& fullPath);
// "a/b/c.plist" -> "a/b/"; "c.plist" -> "".
std::string folderOf(const std::string& path);
// A name relative to the folder of `siblingPath`; absolute names stay.
std::string besideFile(const std::string& siblingPath, const std::string& name);

}  // namespace eng
