#pragma once
// Per-target timed callbacks on the director's virtual clock.
//
// A callback is identified by (target, key): scheduling the same pair again
// re-arms the pending one (new callback, interval, repeat and delay, time
// counted from zero) instead of adding a second. A callback runs
// `repeat + 1` times (REPEAT_FOREVER: for ever), first after `delay` when
// there is one, otherwise after `interval`, then every `interval`; a frame
// that spans several intervals runs it several times. Interval 0 runs it
// once per frame, starting with the next frame.
//
// Callbacks (re-)armed while the scheduler runs its callbacks start counting
// with the next frame. A callback may unschedule itself or anything else.
// The target is only a key: it is never retained (a node unschedules its
// callbacks when it dies).
#include <climits>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace eng {

using SchedulerCallback = std::function<void(float)>;

class Scheduler : public Ref {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler() override;

    void schedule(const SchedulerCallback& callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    // Runs once, `delay` seconds from now (delay 0: in the next frame).
    void scheduleOnce(const SchedulerCallback& callback, void* target, float delay, const std::string& key) {
        schedule(callback, target, 0.0f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // A per-frame update of a target; one per target.
    void scheduleUpdate(const SchedulerCallback& callback, void* target, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Advances every callback by dt.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
