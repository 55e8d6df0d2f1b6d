/*
 * Turns a picture name into a sprite frame and a size. A local file goes through the texture cache
 * and becomes a frame over the whole texture, while a sheet picture must already be in the
 * sprite-frame cache, so its sheet has to be loaded first.
 */
#include "engine/ui/Picture.h"

#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng::ui {
namespace {

bool loadLocalPicture(const std::string& name, const std::string& owner, Picture& out) {
    if (!FileUtils::getInstance()->isFileExist(name)) {
        logError("UI '%s': picture file '%s' not found", owner.c_str(), name.c_str());
        return false;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
    if (!texture) {
        logError("UI '%s': picture file '%s' could not be read", owner.c_str(), name.c_str());
        return false;
    }
    out.frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    out.size = texture->getContentSize();
    return out.isLoaded();
}

bool loadFramePicture(const std::string& name, const std::string& owner, Picture& out) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame || !frame->getTexture()) {
        logError("UI '%s': sprite frame '%s' not found (is its sheet loaded?)", owner.c_str(), name.c_str());
        return false;
    }
    out.frame = frame;
    out.size = frame->getOriginalSize();
    // A frame without a usable original size takes that of its rectangle, so the picture still has
    // a size to be measured by.
    if (out.size.width <= 0 || out.size.height <= 0) out.size = frame->getRect().size;
    return true;
}

}  // namespace

bool loadPicture(const std::string& name, TextureResType type, const std::string& owner, Picture& out) {
    // Cleared first, so a failed load keeps no frame or size from an earlier picture; name and
    // type are set even then.
    out = Picture();
    out.name = name;
    out.type = type;
    // An empty name means no picture and fails without a log line.
    if (name.empty()) return false;
    return type == TextureResType::PLIST ? loadFramePicture(name, owner, out)
                                         : loadLocalPicture(name, owner, out);
}

}  // namespace eng::ui
