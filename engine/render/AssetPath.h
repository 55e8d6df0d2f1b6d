#pragma once
// Where the renderer finds a picture or shader file named by the game.
#include <string>

namespace eng {

// Absolute paths and paths that exist as given are kept; anything else is
// looked up by the file utilities (asset root, then search paths). Returns `file` unchanged when nothing is found, so that
// the caller's "cannot open" line names what the game asked for.
std::string resolveAssetPath(const std::string& file);

}  // namespace eng
