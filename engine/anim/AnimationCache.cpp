/*
 * Keeps animations by name in one shared instance and fills it from plist files. Loading resolves
 * frame names through the sprite-frame cache, so the sheets have to be loaded first. Faulty
 * entries are logged and skipped or repaired one by one, without giving up the rest of the file.
 */
#include "engine/anim/AnimationCache.h"

#include "engine/anim/AnimFiles.h"
#include "engine/anim/PlistValue.h"
#include "engine/anim/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
AnimationCache* g_instance = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!g_instance) g_instance = new AnimationCache();
    return g_instance;
}

// Drops the cache's references; the next getInstance() starts with an empty cache.
void AnimationCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation || name.empty()) return;
    // Assigning over an existing name drops the cache's reference to the old animation.
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    std::string text, fullPath, error;
    if (!readAnimFile(plist, text, fullPath)) {
        logError("AnimationCache: cannot read \"%s\"", plist.c_str());
        return false;
    }
    PlistValue root = parsePlist(text, &error);
    const PlistValue* list = root.find("animations");
    // The dictionary decides, not the parse error, which only adds detail to the message.
    if (!list || !list->isDict()) {
        logError("AnimationCache: \"%s\" has no animations dictionary%s%s", plist.c_str(), error.empty() ? "" : ": ",
                 error.c_str());
        return false;
    }
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const auto& entry : list->asDict()) {
        const PlistValue& a = entry.second;
        const PlistValue* names = a.find("frames");
        if (!names || !names->isArray()) {
            logError("AnimationCache: %s: animation \"%s\" has no frame list", plist.c_str(), entry.first.c_str());
            continue;
        }
        Animation* animation = Animation::create();
        for (const PlistValue& n : names->asArray()) {
            SpriteFrame* frame = n.isString() ? frames->getSpriteFrameByName(n.asString()) : nullptr;
            // A missing frame is left out and the others move up, so the animation plays shorter
            // by one delay per loop.
            if (!frame) {
                logError("AnimationCache: %s: animation \"%s\" names a frame not in the cache (\"%s\")", plist.c_str(),
                         entry.first.c_str(), n.isString() ? n.asString().c_str() : "?");
                continue;
            }
            animation->addSpriteFrame(frame);
        }
        // Shared by both number reads, so a bad delay and a bad loop count give one log line and
        // the animation is still added.
        bool wrong = false;
        animation->setDelayPerUnit(static_cast<float>(plistNumber(a, "delayPerUnit", 0.1, &wrong)));
        double loops = plistNumber(a, "loops", 1, &wrong);
        // The range is checked before the cast, as converting an out-of-range double to unsigned
        // is undefined. 2.9 becomes 2; 0 and 1e6 become 1.
        animation->setLoops(loops >= 1 && loops < 1e6 ? static_cast<unsigned>(loops) : 1);
        if (wrong) logError("AnimationCache: %s: animation \"%s\" has a bad delay or loop count", plist.c_str(),
                            entry.first.c_str());
        if (animation->getFrames().empty()) {
            logError("AnimationCache: %s: animation \"%s\" has no frames; left out", plist.c_str(), entry.first.c_str());
            // An animation already cached under this name stays in place.
            continue;
        }
        addAnimation(animation, entry.first);
    }
    // True means the list was found, even if some or all of its entries were left out.
    return true;
}

}  // namespace eng
