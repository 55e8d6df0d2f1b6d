#pragma once
// The regions of a texture atlas (docs/formats/skeleton.md) as sprite
// frames, kept apart from the sprite-frame cache so that region names of
// different skeletons never collide.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

class SkeletonAtlas : public Ref {
public:
    // Null (and a log line) when the file is missing, broken or has no
    // page whose picture loads.
    static SkeletonAtlas* create(const std::string& path);
    bool init(const std::string& path);

    SpriteFrame* findRegion(const std::string& name) const;
    size_t getRegionCount() const { return regions_.size(); }

private:
    SkeletonAtlas() = default;
    std::map<std::string, RefPtr<SpriteFrame>> regions_;
};

}  // namespace eng
