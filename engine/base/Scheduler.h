#pragma once
// Per-target timed callbacks on the director's virtual clock.
//
// A callback is identified by (target, key): scheduling the same pair again
// re-arms the pending one instead of adding a second. A callback runs
// `repeat + 1` times (REPEAT_FOREVER for ever), first after `delay` (or after
// `interval` when there is no delay), then every `interval`. Interval 0 runs
// it once per frame. Callbacks scheduled during an update start counting in
// the next frame.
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
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // A per-frame update of a target; one per target.
    void scheduleUpdate(const SchedulerCallback& callback, void* target, bool paused);
    void unscheduleUpdate(void* target);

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
