#pragma once
// A skeleton animation: bones, slots showing atlas regions, and named
// animations played on track 0 (docs/formats/skeleton.md). Its origin is
// the node's position.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAtlas.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonAnimation : public Node {
public:
    using TrackCallback = std::function<void(int track)>;
    using CompleteCallback = std::function<void(int track, int loopCount)>;
    using EventCallback = std::function<void(int track, const SkeletonEvent& event)>;

    // Null (and a log line) when either file is missing or broken. The atlas
    // is found through the search paths, else next to the skeleton file.
    static SkeletonAnimation* create(const std::string& skeletonPath, const std::string& atlasPath, float scale = 1);
    using Node::init;
    bool init(const std::string& skeletonPath, const std::string& atlasPath, float scale);

    // Replaces what plays and clears the queue. False for an unknown name
    // or a track other than 0.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues after the last animation (docs: delay rules).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);

    // The animation playing on track 0, "" when none.
    std::string getCurrentAnimationName() const;
    bool hasAnimation(const std::string& name) const { return data_.findAnimation(name) != nullptr; }
    void setTimeScale(float scale) { timeScale_ = scale >= 0 ? scale : 0; }
    float getTimeScale() const { return timeScale_; }

    void setStartListener(TrackCallback callback) { onStart_ = std::move(callback); }
    void setEndListener(TrackCallback callback) { onEnd_ = std::move(callback); }
    void setCompleteListener(CompleteCallback callback) { onComplete_ = std::move(callback); }
    void setEventListener(EventCallback callback) { onEvent_ = std::move(callback); }

    // Where a bone is now, in the skeleton's space (for attaching things).
    Vec2 getBonePosition(const std::string& bone) const;
    // The attachment a slot shows now, "" when none.
    std::string getSlotAttachment(const std::string& slot) const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    SkeletonAnimation() = default;

private:
    struct Entry {
        const SkeletonAnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;  // seconds after the previous entry's start
        double time = 0;
        bool started = false;
        bool ended = false;
        bool eventsAtStart = true;
    };
    struct SlotState {
        std::string attachment;
        Color4F color;
    };

    void setupPose();
    void applyEntry(const Entry& entry);
    void updateWorld();
    // False when a callback changed the track.
    bool advance(Entry& entry, double dt);
    bool fireEvents(const Entry& entry, double from, double to, bool inclusive);
    bool endEntry(Entry& entry);
    bool startEntry(Entry& entry);

    SkeletonData data_;
    RefPtr<SkeletonAtlas> atlas_;
    std::vector<AffineTransform> boneWorld_;
    std::vector<Vec2> boneOffset_;
    std::vector<float> boneRotation_;
    std::vector<Vec2> boneScale_;
    std::vector<SlotState> slots_;

    std::unique_ptr<Entry> current_;
    std::deque<Entry> queue_;
    double idleTime_ = 0;  // time on an empty track, for a queued first entry
    float timeScale_ = 1;
    float scale_ = 1;  // applies to attachments that name a region directly
    unsigned generation_ = 0;
    BlendFunc blend_ = BlendFunc::premultiplied();

    TrackCallback onStart_, onEnd_;
    CompleteCallback onComplete_;
    EventCallback onEvent_;
};

}  // namespace eng
