#pragma once
// Sprite frames by name, loaded from sheet plists (docs/formats/sheets.md).
//
// The cache holds one reference to each frame. Sprites, animations and
// armatures that show a frame hold their own, so a frame that only the
// cache holds is unused and goes with removeUnusedSpriteFrames().
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

struct SheetData;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Drops every frame and the cache itself (tests, shutdown).
    static void destroyInstance();

    // Loads a sheet. True when the sheet is (or already was) in the cache
    // with at least its picture; broken frames are logged and skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Adds one frame under a name; a name already present keeps its frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when there is no such frame (quietly: callers probe names).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that this sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::string sheetKey(const std::string& plist) const;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // key of the sheet that added it; empty for single frames
    };
    bool isSheetComplete(const std::string& key) const;

    std::map<std::string, Entry> frames_;
    // Sheet (resolved path) -> names of all the frames it defines, so that a
    // sheet thinned out by removeUnusedSpriteFrames() can be filled up again.
    std::map<std::string, std::vector<std::string>> sheets_;
};

}  // namespace eng
