/*
 * Reads an atlas file and turns its regions into sprite frames that findRegion() serves by name.
 * init() loads each page's picture from beside the atlas file, then builds the frames, so a page
 * without a picture costs just its own regions. The RefPtr map keeps the frames alive, while
 * callers get a plain pointer.
 */
#include "engine/anim/SkeletonAtlas.h"

#include "engine/anim/AnimFiles.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

SkeletonAtlas* SkeletonAtlas::create(const std::string& path) { return createAndInit(new SkeletonAtlas(), path); }

bool SkeletonAtlas::init(const std::string& path) {
    std::string text, fullPath;
    if (!readAnimFile(path, text, fullPath)) {
        logError("SkeletonAnimation: cannot read atlas \"%s\"", path.c_str());
        return false;
    }
    AtlasData atlas;
    std::vector<std::string> problems;
    const bool usable = parseAtlas(text, atlas, problems);
    for (const std::string& p : problems) logError("SkeletonAnimation: %s: %s", path.c_str(), p.c_str());
    if (!usable) return false;
    for (const AtlasPageData& page : atlas.pages) {
        // Page names are relative to the atlas, hence the full path from readAnimFile().
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(besideFile(fullPath, page.texture));
        if (!texture) {
            logError("SkeletonAnimation: %s: picture \"%s\" is missing; its regions are left out", path.c_str(),
                     page.texture.c_str());
            continue;
        }
        for (const AtlasRegionData& r : page.regions) {
            // The first region of a name wins, across pages too.
            if (regions_.count(r.name)) {
                logError("SkeletonAnimation: %s: region \"%s\" listed twice", path.c_str(), r.name.c_str());
                continue;
            }
            SpriteFrame* frame = SpriteFrame::createWithTexture(texture, r.rect, r.rotated, r.offset, r.originalSize);
            if (frame) regions_.emplace(r.name, frame);
        }
    }
    // Without a single frame nothing could be drawn, so this counts as failure.
    if (regions_.empty()) {
        logError("SkeletonAnimation: atlas \"%s\" gives no region", path.c_str());
        return false;
    }
    return true;
}

// Null for an unknown name; callers must check.
SpriteFrame* SkeletonAtlas::findRegion(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second.get();
}

}  // namespace eng
