#pragma once
// Frame animations by name (docs/formats/sheets.md).
#include <map>
#include <string>

#include "engine/anim/Animation.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // A name already in use gets the new animation.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    size_t getAnimationCount() const { return animations_.size(); }

    // Reads an animation plist; its frames must be in the sprite-frame
    // cache already. False when the file is missing or no animation list.
    bool addAnimationsWithFile(const std::string& plist);

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
