/*
 * Passes a layout's sprite sheet to the shared sprite-frame cache, and turns a refusal into a
 * false result plus a log line naming sheet and layout.
 */
#include "engine/ui/LayoutSheets.h"

#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace eng::ui {

bool loadLayoutSheet(const std::string& sheetFile, const std::string& layoutName) {
    if (SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetFile)) return true;
    logError("Layout %s: sprite sheet '%s' cannot be loaded; its frames will be missing", layoutName.c_str(),
             sheetFile.c_str());
    return false;
}

}  // namespace eng::ui
