/*
 * Plays named animations on one track and draws the result as one atlas quad per visible slot.
 * update() moves the playing Entry's clock, advance() reports events and finished plays for the
 * time covered, and applyEntry() rebuilds the pose from the setup values, leaving it in boneWorld_
 * and slots_ for draw(). Listeners may change the track while they run, so setAnimation() and
 * clearTrack() raise generation_, and code that has called a listener compares it before touching
 * an Entry that may be gone. Entries point into data_, so its animations must not change after
 * init().
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimFiles.h"
#include "engine/anim/FrameQuad.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Slack in seconds, because a clock summed from frame steps rarely lands exactly on a key. With a
// duration of 1, a non-looping clock at 0.999995 already counts as finished.
constexpr double kTimeEpsilon = 1e-5;
// Bounds the work of one update: the laps of a loop reported in advance() and the queue switches
// made in update(). Without it, a very short loop and a long frame could stall the game.
constexpr int kMaxPassesPerUpdate = 64;

// Calls a listener through a copy: a listener that sets another one from
// inside would otherwise destroy itself, and what it captured, as it runs.
template <class Listener, class... Args>
void notify(const Listener& listener, Args&&... args) {
    if (!listener) return;
    const Listener copy = listener;
    copy(std::forward<Args>(args)...);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::create(const std::string& skeletonPath, const std::string& atlasPath,
                                             float scale) {
    return createAndInit(new SkeletonAnimation(), skeletonPath, atlasPath, scale);
}

bool SkeletonAnimation::init(const std::string& skeletonPath, const std::string& atlasPath, float scale) {
    if (!Node::init()) return false;
    // Written as !(scale > 0) so that NaN is caught along with zero and negative values.
    if (!(scale > 0) || !std::isfinite(scale)) {
        logError("SkeletonAnimation: bad scale %f for \"%s\"; using 1", static_cast<double>(scale),
                 skeletonPath.c_str());
        scale = 1;
    }
    std::string text, fullPath;
    if (!readAnimFile(skeletonPath, text, fullPath)) {
        logError("SkeletonAnimation: cannot read \"%s\"", skeletonPath.c_str());
        return false;
    }
    std::vector<std::string> problems;
    const bool usable = parseSkeletonData(text, scale, data_, problems);
    // Problems are logged even for usable data, since the parser drops broken parts and carries
    // on.
    for (const std::string& p : problems) logError("SkeletonAnimation: %s: %s", skeletonPath.c_str(), p.c_str());
    if (!usable) {
        logError("SkeletonAnimation: \"%s\" is not skeleton data", skeletonPath.c_str());
        return false;
    }
    // The atlas is named by the game without a folder; it usually sits
    // beside the skeleton file.
    std::string atlasFile = atlasPath;
    // The search paths are tried first; besideFile() is the fallback and needs the full path that
    // reading the skeleton gave.
    if (FileUtils::getInstance()->fullPathForFilename(atlasFile).empty()) atlasFile = besideFile(fullPath, atlasPath);
    atlas_ = SkeletonAtlas::create(atlasFile);
    if (!atlas_) return false;
    // A missing region is reported but does not fail init(); draw() skips that slot while the
    // attachment is shown.
    for (const SkeletonSlotData& slot : data_.slots) {
        for (const SkeletonAttachmentData& a : slot.attachments) {
            if (!atlas_->findRegion(a.region))
                logError("SkeletonAnimation: %s: attachment \"%s\" names region \"%s\" that the atlas lacks",
                         skeletonPath.c_str(), a.name.c_str(), a.region.c_str());
        }
    }
    // The parser has already applied the scale to positions and listed attachments. It is kept for
    // draw(), which applies it to attachments that name a region directly.
    scale_ = scale;
    setName(skeletonPath);
    // Must come before updateWorld(), which reads the per-bone arrays sized here.
    setupPose();
    updateWorld();
    scheduleUpdate();
    return true;
}

// Sets the animated parts to values that change nothing: offset 0, rotation 0, scale 1. The arrays
// get one element per bone or slot, which lets other methods index them without checks.
void SkeletonAnimation::setupPose() {
    const size_t n = data_.bones.size();
    boneOffset_.assign(n, Vec2());
    boneRotation_.assign(n, 0.f);
    boneScale_.assign(n, Vec2(1, 1));
    slots_.resize(data_.slots.size());
    for (size_t i = 0; i < data_.slots.size(); ++i) {
        slots_[i].attachment = data_.slots[i].attachment;
        slots_[i].color = data_.slots[i].color;
    }
}

// Starting from the setup pose makes the result depend on the entry and its time alone, so nothing
// of an earlier animation stays behind on bones that this one does not move.
void SkeletonAnimation::applyEntry(const Entry& entry) {
    setupPose();
    const SkeletonAnimationData* a = entry.animation;
    if (!a) {
        updateWorld();
        return;
    }
    const double duration = a->duration;
    // With a duration of 2 and a clock at 5, a loop shows time 1 and a single play holds time 2. A
    // zero duration is handled apart because fmod by zero gives NaN.
    const float t = static_cast<float>(
        duration <= 0 ? 0 : (entry.loop ? std::fmod(entry.time, duration) : std::min(entry.time, duration)));
    for (const SkeletonBoneTimeline& bt : a->bones) {
        boneOffset_[bt.bone] = sampleKeys(bt.translate, t, Vec2());
        boneRotation_[bt.bone] = sampleKeys(bt.rotate, t, 0.f);
        boneScale_[bt.bone] = sampleKeys(bt.scale, t, Vec2(1, 1));
    }
    for (const SkeletonSlotTimeline& st : a->slots) {
        // An attachment key switches from its time on; before the first one
        // the slot shows its setup attachment.
        for (const SkeletonAttachmentKey& k : st.attachment) {
            // Keys are sorted by time, so the last one reached wins: with keys at 0.5 and 1, time
            // 0.7 shows the first.
            if (k.time > t + kTimeEpsilon) break;
            slots_[st.slot].attachment = k.name;
        }
        // The fallback is the setup colour just restored. A sampled colour replaces it and is not
        // multiplied with it. Before its first key a colour timeline gives that key's value,
        // unlike attachments.
        slots_[st.slot].color = sampleKeys(st.color, t, slots_[st.slot].color);
    }
    updateWorld();
}

// One pass is enough because parseBones() stores a parent ahead of its children, so
// boneWorld_[b.parent] is already current when a child reads it.
void SkeletonAnimation::updateWorld() {
    boneWorld_.resize(data_.bones.size());
    for (size_t i = 0; i < data_.bones.size(); ++i) {
        const SkeletonBoneData& b = data_.bones[i];
        // Keys are relative to the setup pose: a rotation of 30 with a key of 15 gives 45, and a
        // scale of 2 with a key of 1.5 gives 3.
        AffineTransform local = AffineTransform::fromPlacement(b.position + boneOffset_[i], b.rotation + boneRotation_[i],
                                              b.scaleX * boneScale_[i].x, b.scaleY * boneScale_[i].y);
        boneWorld_[i] = b.parent >= 0 ? boneWorld_[b.parent].concat(local) : local;
    }
}

// Both checks come before any change, so a failed call leaves the current animation and the queue
// playing.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        logError("SkeletonAnimation: only track 0 exists (asked for %d)", track);
        return false;
    }
    const SkeletonAnimationData* a = data_.findAnimation(name);
    if (!a) {
        logError("SkeletonAnimation: \"%s\" has no animation \"%s\"", getName().c_str(), name.c_str());
        return false;
    }
    // Tells an update() or advance() further up the call stack that its entry is no longer the
    // current one.
    ++generation_;
    std::unique_ptr<Entry> old = std::move(current_);
    queue_.clear();
    idleTime_ = 0;
    current_.reset(new Entry());
    current_->animation = a;
    current_->loop = loop;
    // Shows the first pose at once, even if a draw comes before the next update. The start
    // listener waits for that update.
    applyEntry(*current_);
    // The old animation leaves the track; its end comes after the new one
    // is in place so that a listener sees the new state.
    if (old && old->started && !old->ended) {
        // An end is reported just for an entry whose start was reported.
        old->ended = true;
        notify(onEnd_, 0);
    }
    return true;
}

// Leaves generation_ alone because the current entry stays in place, so a listener can queue more
// without stopping the update that called it.
bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track != 0) {
        logError("SkeletonAnimation: only track 0 exists (asked for %d)", track);
        return false;
    }
    const SkeletonAnimationData* a = data_.findAnimation(name);
    if (!a) {
        logError("SkeletonAnimation: \"%s\" has no animation \"%s\"", getName().c_str(), name.c_str());
        return false;
    }
    Entry e;
    e.animation = a;
    e.loop = loop;
    const Entry* previous = !queue_.empty() ? &queue_.back() : current_.get();
    if (previous) {
        // A positive delay counts from the previous entry's start, zero or less from the end of
        // its first play. After an animation of 2 seconds, 0.5 gives 0.5, 0 gives 2, -0.25 gives
        // 1.75 and -3 is raised to 0.
        e.delay = delay > 0 ? delay : std::max(0.f, previous->animation->duration + delay);
    } else {
        e.delay = std::max(0.f, delay);
        idleTime_ = 0;
    }
    queue_.push_back(e);
    return true;
}

void SkeletonAnimation::clearTracks() { clearTrack(0); }

// Does not touch the pose, so the skeleton keeps showing the last one until another animation is
// applied.
void SkeletonAnimation::clearTrack(int track) {
    if (track != 0) return;
    ++generation_;
    std::unique_ptr<Entry> old = std::move(current_);
    queue_.clear();
    idleTime_ = 0;
    if (old && old->started && !old->ended) {
        old->ended = true;
        notify(onEnd_, 0);
    }
}

// A single play that has ended but still holds its last pose counts as current.
std::string SkeletonAnimation::getCurrentAnimationName() const {
    return current_ && current_->animation ? current_->animation->name : std::string();
}

// An unknown bone gives the zero vector, which looks the same as a bone at the origin.
Vec2 SkeletonAnimation::getBonePosition(const std::string& bone) const {
    int i = data_.findBone(bone);
    return i >= 0 && i < static_cast<int>(boneWorld_.size()) ? Vec2(boneWorld_[i].tx, boneWorld_[i].ty) : Vec2();
}

std::string SkeletonAnimation::getSlotAttachment(const std::string& slot) const {
    int i = data_.findSlot(slot);
    return i >= 0 ? slots_[i].attachment : std::string();
}

// started is set before the listener runs, so that a setAnimation() from inside it also reports
// this entry's end. After a false result the entry must not be used.
bool SkeletonAnimation::startEntry(Entry& entry) {
    entry.started = true;
    if (!onStart_) return true;
    const unsigned generation = generation_;
    notify(onStart_, 0);
    return generation == generation_;
}

// ended is set first, so that a listener which replaces the animation does not cause a second end
// report.
bool SkeletonAnimation::endEntry(Entry& entry) {
    if (entry.ended) return true;
    entry.ended = true;
    if (!onEnd_) return true;
    const unsigned generation = generation_;
    notify(onEnd_, 0);
    return generation == generation_;
}

// Fires the events after `from` up to and including `to`; `inclusive` adds those at `from` itself.
// For steps 0 to 0.5 and 0.5 to 0.7, an event at 0.5 belongs to the first step and is skipped in
// the second.
bool SkeletonAnimation::fireEvents(const Entry& entry, double from, double to, bool inclusive) {
    if (!onEvent_) return true;
    const unsigned generation = generation_;
    // Copy: a listener may replace the animation (and with it `entry`).
    const std::vector<SkeletonTimedEvent> events = entry.animation->events;
    for (const SkeletonTimedEvent& e : events) {
        const bool after = inclusive ? e.time >= from - kTimeEpsilon : e.time > from + kTimeEpsilon;
        if (!after || e.time > to + kTimeEpsilon) continue;
        SkeletonEvent event{e.event.name, e.event.intValue, e.event.floatValue, e.event.stringValue};
        notify(onEvent_, 0, event);
        if (generation != generation_) return false;
    }
    return true;
}

bool SkeletonAnimation::advance(Entry& entry, double dt) {
    const unsigned generation = generation_;
    auto completed = [&](int loops) {
        notify(onComplete_, 0, loops);
        return generation == generation_;
    };
    const double duration = entry.animation->duration;
    const double from = entry.time;
    const double to = from + std::max(0.0, dt);
    // Stored before any listener runs, as the entry may be destroyed by one. The clock is not
    // wrapped for loops: lap counts and queue delays are measured on it.
    entry.time = to;
    if (!entry.loop || duration <= 0) {
        // eventsAtStart lets a zero-length animation through once: its clock stands at the end
        // from the beginning, yet its events and completion are still due.
        if (from >= duration + kTimeEpsilon || (from >= duration - kTimeEpsilon && !entry.eventsAtStart))
            return true;  // finished earlier; holding the last pose
        const bool inclusive = entry.eventsAtStart;
        entry.eventsAtStart = false;
        if (!fireEvents(entry, from, std::min(to, duration), inclusive)) return false;
        if (to >= duration - kTimeEpsilon) {
            if (!completed(1)) return false;
            // Looks at the queue after the complete listener, which may have added to it. With
            // something waiting, update() ends the entry at the switch.
            if (queue_.empty()) return endEntry(entry);
        }
        return true;
    }
    // With a duration of 2 and a step from 3.5 to 6.5, passStart is 2 and localFrom 1.5. The loop
    // finishes laps 2 and 3, then the last call covers 0 to 0.5 of the next lap.
    double passStart = std::floor(from / duration) * duration;
    double localFrom = from - passStart;
    bool inclusive = entry.eventsAtStart;
    int passes = 0;
    while (to >= passStart + duration - kTimeEpsilon && passes < kMaxPassesPerUpdate) {
        if (!fireEvents(entry, localFrom, duration, inclusive)) return false;
        passStart += duration;
        localFrom = 0;
        // Later laps include their start, so that an event at time 0 fires again when the loop
        // comes round.
        inclusive = true;
        ++passes;
        // The count comes from the clock because `passes` restarts with each call.
        if (!completed(static_cast<int>(std::llround(passStart / duration)))) return false;
    }
    // Beyond the limit the remaining laps go unreported and the tail is taken from the lap the
    // clock is in. A step of 100 over a duration of 0.5 reports 64 of 200 laps.
    if (passes == kMaxPassesPerUpdate) passStart = std::floor(to / duration) * duration;
    entry.eventsAtStart = false;
    return fireEvents(entry, localFrom, to - passStart, inclusive);
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> guard(this);  // listeners may remove us
    double step = static_cast<double>(std::max(0.f, dt)) * timeScale_;
    const unsigned generation = generation_;
    if (!current_) {
        if (queue_.empty()) return;
        // On an empty track the first entry's delay runs on idleTime_. With a delay of 0.5 and
        // steps of 0.3, it starts in the second update with 0.1 seconds left to play.
        idleTime_ += step;
        if (idleTime_ + kTimeEpsilon < queue_.front().delay) return;
        step = std::max(0.0, idleTime_ - queue_.front().delay);
        idleTime_ = 0;
        current_.reset(new Entry(queue_.front()));
        queue_.pop_front();
    }
    for (int guardCount = 0; guardCount < kMaxPassesPerUpdate; ++guardCount) {
        Entry& entry = *current_;
        if (!entry.started && !startEntry(entry)) return;
        if (!queue_.empty()) {
            // Both values count from the current entry's start. With a delay of 2, a clock at 1.75
            // and a step of 0.5, the old entry gets 0.25 and the next one the other 0.25.
            const double untilSwitch = queue_.front().delay - entry.time;
            if (step >= untilSwitch - kTimeEpsilon) {
                // Negative when an entry was queued after its switch time had passed; it then
                // takes over at once and no time is lost.
                const double part = std::max(0.0, untilSwitch);
                if (!advance(entry, part)) return;
                if (!endEntry(entry)) return;
                if (generation != generation_) return;
                // Destroys the object `entry` refers to, hence the fresh reference at the top of
                // the loop.
                current_.reset(new Entry(queue_.front()));
                queue_.pop_front();
                step = std::max(0.0, step - part);
                continue;
            }
        }
        if (!advance(entry, step)) return;
        break;
    }
    // Posing once, after the switches, is enough since just the final state is drawn. The early
    // returns skip it because a listener's setAnimation() has already applied its own pose.
    if (current_) applyEntry(*current_);
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || !atlas_) return;
    const uint8_t nodeOpacity = getDisplayedOpacity();
    const Color3B nodeColor = getDisplayedColor();
    for (size_t i = 0; i < data_.slots.size(); ++i) {
        const SkeletonSlotData& slot = data_.slots[i];
        const SlotState& state = slots_[i];
        if (state.attachment.empty()) continue;
        const SkeletonAttachmentData* a = slot.findAttachment(state.attachment);
        // A name missing from the slot's attachment list is taken as a region name and drawn
        // centred on the bone at scale_.
        SpriteFrame* region = atlas_->findRegion(a ? a->region : state.attachment);
        if (!region || !region->getTexture()) continue;
        // Transforms apply from the right: attachment first, then bone, then node. Reordering them
        // would turn the picture about the wrong point.
        AffineTransform t = transform.concat(boneWorld_[slot.bone]);
        t = t.concat(a ? AffineTransform::fromPlacement(a->offset, a->rotation, a->scaleX, a->scaleY)
                       : AffineTransform::fromPlacement(Vec2(), 0, scale_, scale_));
        const float alpha = state.color.a * nodeOpacity;
        if (alpha < 0.5f) continue;
        // Slot colours run from 0 to 1 and node colours from 0 to 255, so 0.5 times 255 becomes
        // 127. The clamp matters because converting an out-of-range float to uint8_t is undefined.
        Color4B c(static_cast<uint8_t>(clampf(state.color.r * nodeColor.r, 0, 255)),
                  static_cast<uint8_t>(clampf(state.color.g * nodeColor.g, 0, 255)),
                  static_cast<uint8_t>(clampf(state.color.b * nodeColor.b, 0, 255)),
                  static_cast<uint8_t>(clampf(alpha, 0, 255)));
        renderer->drawQuad(buildFrameQuad(region, Vec2(0.5f, 0.5f), t, c), region->getTexture(), nullptr, blend_);
    }
}

}  // namespace eng
