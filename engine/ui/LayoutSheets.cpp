#include "engine/ui/LayoutSheets.h"

#include "engine/base/Log.h"

namespace eng::ui {

bool loadLayoutSheet(const std::string& sheetFile, const std::string& layoutName) {
    logError("Layout %s: sprite sheet '%s' cannot be loaded", layoutName.c_str(), sheetFile.c_str());
    return false;
}

}  // namespace eng::ui
