#pragma once
// Loads the sprite sheets a layout file names into the sprite-frame cache,
// so that its "frame" pictures resolve.
#include <string>

namespace eng::ui {

// False (logged, naming `layoutName`) when the sheet cannot be loaded.
bool loadLayoutSheet(const std::string& sheetFile, const std::string& layoutName);

}  // namespace eng::ui
