#pragma once
// Builds widget trees from JSON layout files (format: docs/formats/layout.md).
//
// The reader is strict about structure and forgiving about details: a file
// that is not JSON, or has no "root" object, gives null; an unknown widget
// type becomes a plain Layout, a missing picture an empty widget of the
// given size, a member of the wrong type its default. Every such case is
// logged with the file and widget name.
//
// File texts are kept after their first load so that forms opened again do
// not read them again; a form releases its files' entries when it goes.
#include <cstddef>
#include <string>

namespace eng::ui {

class Widget;

// The root widget of the layout file (autoreleased), found through the
// file utilities' search paths; null when the file is missing or broken.
Widget* loadLayout(const std::string& fileName);
// The same from JSON text in memory; `sourceName` names it in log lines.
Widget* loadLayoutFromString(const std::string& json, const std::string& sourceName);

// Drops what the reader keeps for a file (its cached text). Harmless for a
// file never loaded.
void releaseLayoutActions(const std::string& fileName);
void releaseAllLayoutCaches();
size_t getCachedLayoutCount();

// Nesting deeper than this is logged and cut off.
constexpr int kMaxLayoutDepth = 64;

}  // namespace eng::ui
