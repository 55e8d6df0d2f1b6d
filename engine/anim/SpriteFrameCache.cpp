/*
 * Turns sprite sheets into named frames, using two maps that work as a pair: frames_ holds each
 * frame with the key of the sheet that added it, and sheets_ lists the names each sheet owns.
 * Loading resolves the path to a key, parses the sheet, gets its picture from the Director's
 * texture cache and then adds the frames. Removing single or unused frames leaves sheets_ as it
 * is, so the next load of that sheet notices the gap and fills it.
 */
#include "engine/anim/SpriteFrameCache.h"

#include "engine/anim/AnimFiles.h"
#include "engine/anim/SheetData.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
SpriteFrameCache* g_instance = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance) g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() = default;

// Different spellings of one file share a key once they resolve to the same path; a name that does
// not resolve is its own key.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

// Tells only that the sheet is registered; some of its frames may have been removed since, which
// isSheetComplete() checks.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(sheetKey(plist)) > 0;
}

bool SpriteFrameCache::isSheetComplete(const std::string& key) const {
    auto it = sheets_.find(key);
    if (it == sheets_.end()) return false;
    for (const std::string& name : it->second)
        if (!frames_.count(name)) return false;
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string key = sheetKey(plist);
    if (isSheetComplete(key)) return true;
    const bool reloading = sheets_.count(key) > 0;
    std::string text, fullPath;
    if (!readAnimFile(plist, text, fullPath)) {
        logError("SpriteFrameCache: cannot read sheet \"%s\"", plist.c_str());
        return false;
    }
    SheetData sheet;
    std::vector<std::string> problems;
    bool usable = parseSheet(text, sheet, problems);
    for (const std::string& p : problems) logError("SpriteFrameCache: %s: %s", plist.c_str(), p.c_str());
    if (!usable) {
        logError("SpriteFrameCache: \"%s\" is not a sprite sheet; nothing added", plist.c_str());
        return false;
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(besideFile(fullPath, sheet.textureFileName));
    if (!texture) {
        logError("SpriteFrameCache: picture \"%s\" of \"%s\" is missing; nothing added",
                 sheet.textureFileName.c_str(), plist.c_str());
        return false;
    }
    // Registered only now, so a new sheet that cannot be read, parsed or given a picture leaves no
    // entry. The list is rebuilt, else a reload would double its names.
    std::vector<std::string>& names = sheets_[key];
    names.clear();
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    for (const SheetFrameData& f : sheet.frames) {
        // The footprint in the texture is turned for rotated frames.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        // A 40x20 frame turned in the texture covers 20x40. At x 100 of a 128 wide picture it ends
        // at 120 and fits; unturned it would end at 140 and be skipped.
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + w > tw + 0.5f || f.rect.origin.y + h > th + 0.5f) {
            logError("SpriteFrameCache: %s: frame \"%s\" lies outside its %dx%d picture", plist.c_str(),
                     f.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            // The name stays out of the list; otherwise the sheet would never count as complete
            // and each call would load it again.
            continue;
        }
        auto existing = frames_.find(f.name);
        if (existing != frames_.end()) {
            // Own frames that are still present are listed again. A name held by another sheet or
            // added singly is not, so removing this sheet leaves that frame alone.
            if (existing->second.sheet == key) {
                names.push_back(f.name);
            } else if (!reloading) {
                log("SpriteFrameCache: %s: frame \"%s\" is already in the cache; keeping the first", plist.c_str(),
                    f.name.c_str());
            }
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        if (!frame) continue;
        frames_.emplace(f.name, Entry{frame, key});
        names.push_back(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty() || frames_.count(name)) return;
    frames_.emplace(name, Entry{frame, std::string()});
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(sheetKey(plist));
    if (it == sheets_.end()) return;
    const std::string key = it->first;
    for (const std::string& name : it->second) {
        auto f = frames_.find(name);
        // The owner is checked because the name may have been removed and then added anew by
        // another source since this sheet listed it.
        if (f != frames_.end() && f->second.sheet == key) frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second.frame->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
