#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Frame times that add up to an interval with float rounding still reach it.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

struct Scheduler::Impl {
    struct Timer {
        SchedulerCallback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, executed = 0;
        bool inDelay = false;
        bool paused = false;
        bool cancelled = false;
        bool isUpdate = false;
        // The update pass in which the timer was (re-)armed; it is skipped
        // for the rest of that pass and starts counting with the next one.
        unsigned long armedInPass = 0;
    };
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<void*> pausedTargets;
    bool updating = false;
    unsigned long pass = 0;  // numbered from 1; 0 means "armed outside an update"

    std::shared_ptr<Timer> find(void* target, const std::string& key, bool isUpdate) const {
        for (const auto& t : timers)
            if (!t->cancelled && t->target == target && t->isUpdate == isUpdate && (isUpdate || t->key == key))
                return t;
        return nullptr;
    }
    std::shared_ptr<Timer> findOrAdd(void* target, const std::string& key, bool isUpdate) {
        if (auto t = find(target, key, isUpdate)) return t;
        auto t = std::make_shared<Timer>();
        t->target = target;
        t->key = key;
        t->isUpdate = isUpdate;
        timers.push_back(t);
        return t;
    }
    bool targetPaused(void* target) const {
        return std::find(pausedTargets.begin(), pausedTargets.end(), target) != pausedTargets.end();
    }
    void arm(Timer& t, bool paused) {
        t.elapsed = 0;
        t.executed = 0;
        t.paused = paused || targetPaused(t.target);
        t.armedInPass = updating ? pass : 0;
    }
    void sweep() {
        if (updating) return;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                     timers.end());
    }

    // Returns false once the timer has run its last time.
    static bool fire(Timer& t, float dt) {
        ++t.executed;
        // A copy: the callback may re-arm its own timer with a new function.
        SchedulerCallback callback = t.callback;
        callback(dt);
        if (t.cancelled) return false;
        if (t.repeat != REPEAT_FOREVER && t.executed > t.repeat) {
            t.cancelled = true;
            return false;
        }
        return true;
    }

    void advance(Timer& t, float dt) {
        if (t.isUpdate) {
            SchedulerCallback callback = t.callback;
            callback(dt);
            return;
        }
        t.elapsed += dt;
        if (t.inDelay) {
            if (t.elapsed < t.delay - kTimeEpsilon) return;
            t.elapsed = std::max(0.0f, t.elapsed - t.delay);
            t.inDelay = false;
            if (!fire(t, t.delay) || t.armedInPass == pass) return;
            if (t.interval <= 0) return;  // the delay's run is this frame's run
        }
        if (t.interval <= 0) {
            t.elapsed = 0;
            fire(t, dt);
            return;
        }
        // The rounding slack must not swallow a whole interval, or a very
        // short interval would never stop running.
        const float reach = t.interval - std::min(kTimeEpsilon, t.interval * 0.5f);
        while (!t.cancelled && t.elapsed >= reach) {
            const float left = t.elapsed - t.interval;
            // Too far behind for a float to count down: that backlog is dropped.
            t.elapsed = left < t.elapsed ? std::max(0.0f, left) : 0.0f;
            if (!fire(t, t.interval) || t.armedInPass == pass) return;
        }
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) {
        logError("Scheduler::schedule: no callback for key \"%s\"", key.c_str());
        return;
    }
    if (key.empty()) {
        logError("Scheduler::schedule: a callback needs a key");
        return;
    }
    if (!(interval >= 0)) interval = 0;
    if (!(delay >= 0)) delay = 0;
    auto timer = impl_->findOrAdd(target, key, false);
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->inDelay = delay > 0;
    impl_->arm(*timer, paused);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (auto t = impl_->find(target, key, false)) t->cancelled = true;
    impl_->sweep();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : impl_->timers)
        if (t->target == target) t->cancelled = true;
    auto& paused = impl_->pausedTargets;
    paused.erase(std::remove(paused.begin(), paused.end(), target), paused.end());
    impl_->sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& t : impl_->timers) t->cancelled = true;
    impl_->pausedTargets.clear();
    impl_->sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return impl_->find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(const SchedulerCallback& callback, void* target, bool paused) {
    if (!callback) {
        logError("Scheduler::scheduleUpdate: no callback");
        return;
    }
    auto timer = impl_->findOrAdd(target, "", true);
    timer->callback = callback;
    timer->repeat = REPEAT_FOREVER;
    impl_->arm(*timer, paused);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (auto t = impl_->find(target, "", true)) t->cancelled = true;
    impl_->sweep();
}

bool Scheduler::isUpdateScheduled(void* target) const { return impl_->find(target, "", true) != nullptr; }

void Scheduler::pauseTarget(void* target) {
    if (!impl_->targetPaused(target)) impl_->pausedTargets.push_back(target);
    for (auto& t : impl_->timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto& paused = impl_->pausedTargets;
    paused.erase(std::remove(paused.begin(), paused.end(), target), paused.end());
    for (auto& t : impl_->timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const { return impl_->targetPaused(target); }

void Scheduler::update(float dt) {
    // An endless frame would never finish catching up.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    impl_->updating = true;
    ++impl_->pass;
    // A snapshot: timers added by callbacks join the list but wait for the next frame.
    const std::vector<std::shared_ptr<Impl::Timer>> timers = impl_->timers;
    for (const auto& t : timers) {
        if (t->cancelled || t->paused || t->armedInPass == impl_->pass) continue;
        impl_->advance(*t, dt);
    }
    impl_->updating = false;
    impl_->sweep();
}

}  // namespace eng
