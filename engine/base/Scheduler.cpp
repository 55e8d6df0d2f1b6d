#include "engine/base/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace eng {

struct Scheduler::Impl {
    struct Timer {
        SchedulerCallback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, executed = 0;
        bool useDelay = false;
        bool paused = false;
        bool cancelled = false;
        bool fresh = true;  // scheduled during this update: starts next frame
        bool isUpdate = false;
    };
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<void*> pausedTargets;
    bool updating = false;

    std::shared_ptr<Timer> find(void* target, const std::string& key, bool isUpdate) const {
        for (const auto& t : timers)
            if (!t->cancelled && t->target == target && t->isUpdate == isUpdate && (isUpdate || t->key == key))
                return t;
        return nullptr;
    }
    void compact() {
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                     timers.end());
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(const SchedulerCallback& cb, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    auto timer = impl_->find(target, key, false);
    if (!timer) {
        timer = std::make_shared<Impl::Timer>();
        timer->target = target;
        timer->key = key;
        impl_->timers.push_back(timer);
    }
    timer->callback = cb;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->elapsed = 0;
    timer->executed = 0;
    timer->paused = paused;
    timer->fresh = impl_->updating;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (auto t = impl_->find(target, key, false)) t->cancelled = true;
    if (!impl_->updating) impl_->compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : impl_->timers)
        if (t->target == target) t->cancelled = true;
    if (!impl_->updating) impl_->compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : impl_->timers) t->cancelled = true;
    if (!impl_->updating) impl_->compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return impl_->find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(const SchedulerCallback& cb, void* target, bool paused) {
    auto timer = impl_->find(target, "", true);
    if (!timer) {
        timer = std::make_shared<Impl::Timer>();
        timer->target = target;
        timer->isUpdate = true;
        timer->repeat = REPEAT_FOREVER;
        impl_->timers.push_back(timer);
    }
    timer->callback = cb;
    timer->paused = paused;
    timer->fresh = impl_->updating;
}

void Scheduler::unscheduleUpdate(void* target) {
    if (auto t = impl_->find(target, "", true)) t->cancelled = true;
    if (!impl_->updating) impl_->compact();
}

void Scheduler::pauseTarget(void* target) {
    for (auto& t : impl_->timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto& t : impl_->timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    for (const auto& t : impl_->timers)
        if (t->target == target && !t->cancelled) return t->paused;
    return false;
}

void Scheduler::update(float dt) {
    impl_->updating = true;
    // Timers added by callbacks join the list but wait for the next frame.
    std::vector<std::shared_ptr<Impl::Timer>> timers = impl_->timers;
    for (auto& t : timers) {
        if (t->cancelled || t->paused) continue;
        if (t->fresh) { t->fresh = false; continue; }
        if (t->isUpdate) { t->callback(dt); continue; }
        t->elapsed += dt;
        if (t->useDelay) {
            if (t->elapsed < t->delay) continue;
            t->elapsed -= t->delay;
            t->useDelay = false;
            ++t->executed;
            auto cb = t->callback;
            cb(t->delay);
            if (t->repeat != REPEAT_FOREVER && t->executed > t->repeat) { t->cancelled = true; continue; }
            if (t->cancelled) continue;
        }
        const float interval = t->interval > 0 ? t->interval : t->elapsed;
        while (!t->cancelled && t->elapsed >= interval) {
            t->elapsed -= interval;
            ++t->executed;
            auto cb = t->callback;  // the callback may re-arm or cancel its own timer
            cb(interval);
            if (t->repeat != REPEAT_FOREVER && t->executed > t->repeat) { t->cancelled = true; break; }
            if (t->interval <= 0) { t->elapsed = 0; break; }
        }
    }
    impl_->updating = false;
    impl_->compact();
}

}  // namespace eng
