#pragma once
// The contents of a skeleton data file and of a texture atlas
// (docs/formats/skeleton.md) as plain values.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace eng {

// --- atlas -----------------------------------------------------------------

struct AtlasRegionData {
    std::string name;
    Rect rect;  // pixels from the page's top-left; size as drawn
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct AtlasPageData {
    std::string texture;  // relative to the atlas file's folder
    Size size;
    std::vector<AtlasRegionData> regions;
};

struct AtlasData {
    std::vector<AtlasPageData> pages;
};

bool parseAtlas(const std::string& json, AtlasData& out, std::vector<std::string>& problems);

// --- skeleton ----------------------------------------------------------------

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    Vec2 position;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

struct SkeletonAttachmentData {
    std::string name;
    std::string region;
    Vec2 offset;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown at rest; empty = nothing
    Color4F color;
    std::vector<SkeletonAttachmentData> attachments;
    const SkeletonAttachmentData* findAttachment(const std::string& attachmentName) const;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonVec2Key {
    float time = 0;
    Vec2 value;
    Easing curve = Easing::Linear;
};
struct SkeletonFloatKey {
    float time = 0;
    float value = 0;
    Easing curve = Easing::Linear;
};
struct SkeletonColorKey {
    float time = 0;
    Color4F value;
    Easing curve = Easing::Linear;
};
struct SkeletonAttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonVec2Key> translate;
    std::vector<SkeletonFloatKey> rotate;
    std::vector<SkeletonVec2Key> scale;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> attachment;
    std::vector<SkeletonColorKey> color;
};

struct SkeletonTimedEvent {
    float time = 0;
    SkeletonEventData event;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<SkeletonTimedEvent> events;  // by time
};

struct SkeletonData {
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::map<std::string, SkeletonEventData> events;
    std::vector<SkeletonAnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
};

// Positions are multiplied by `scale`. False when the text is unusable as a
// whole; broken parts are left out with a line each in `problems`.
bool parseSkeletonData(const std::string& json, float scale, SkeletonData& out, std::vector<std::string>& problems);

// Timeline values at a time (holding the first key before it and the last after).
Vec2 sampleKeys(const std::vector<SkeletonVec2Key>& keys, float time, const Vec2& fallback);
float sampleKeys(const std::vector<SkeletonFloatKey>& keys, float time, float fallback);
Color4F sampleKeys(const std::vector<SkeletonColorKey>& keys, float time, const Color4F& fallback);

}  // namespace eng
