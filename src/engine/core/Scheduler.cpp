/*
 * Runs deferred work in turns: each advanceFrame() first runs posted work, then timed calls that
 * are due, then frame listeners. Only posted work and the wake function are guarded by the mutex;
 * timers and frame listeners have no lock and belong to the thread that runs the turns. Timers and
 * frame listeners draw ids from one growing counter, which lets a turn tell what was added while
 * it runs.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/MissingGlobal.hpp"

namespace engine {

namespace {
Scheduler* g_scheduler = nullptr;
}

struct Scheduler::Impl {
    // Posted work is the only state touched from other threads.
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::function<void()> wake;

    // Adds posted work; the caller holds no lock.
    void postWork(std::function<void()> fn) {
        std::function<void()> w;
        {
            std::lock_guard<std::mutex> lock(postMutex);
            posted.push_back(std::move(fn));
            // Copied under the lock but called after it is released, so a wake function that
            // itself posts does not deadlock on the mutex.
            w = wake;
        }
        if (w) w();
    }

    // Delayed calls keyed by (due time, id): ids grow, so equal due times keep scheduling order.
    std::map<std::pair<std::int64_t, TimerId>, std::function<void()>> calls;
    // Gives cancel() the due time it needs to rebuild a call's key in `calls`; both maps must
    // change together.
    std::unordered_map<TimerId, std::int64_t> dueOf;

    struct FrameListener {
        TimerId id;
        std::function<void(double)> fn;
        std::function<bool()> wanted;
        bool removed = false;
    };
    std::vector<FrameListener> frames;
    // Above zero while advanceFrame() walks `frames`; removeFrame() then only marks entries, and
    // the walk's end erases them.
    int tickingFrames = 0;

    TimerId nextId = 1;
    std::int64_t lastFrameMs = -1;
    std::int64_t turnStartedMs = 0;
};

Scheduler::Scheduler(Clock& clock) : impl_(std::make_shared<Impl>()), clock_(clock) {}

TimerId Scheduler::callLater(std::int64_t delayMs, std::function<void()> fn) {
    const TimerId id = impl_->nextId++;
    // A negative delay counts as 0. Even then, a call scheduled during a turn waits for the next
    // one, because its id is past that turn's limit.
    const std::int64_t due = clock_.nowMs() + std::max<std::int64_t>(0, delayMs);
    impl_->calls.emplace(std::make_pair(due, id), std::move(fn));
    impl_->dueOf.emplace(id, due);
    return id;
}

void Scheduler::cancel(TimerId id) {
    auto it = impl_->dueOf.find(id);
    if (it == impl_->dueOf.end()) return;
    impl_->calls.erase({it->second, id});
    impl_->dueOf.erase(it);
}

bool Scheduler::pending(TimerId id) const { return impl_->dueOf.count(id) != 0; }

void Scheduler::post(std::function<void()> fn) { impl_->postWork(std::move(fn)); }

void Scheduler::setWakeUp(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(impl_->postMutex);
    impl_->wake = std::move(wake);
}

std::function<bool(std::function<void()>)> Scheduler::poster() const {
    // The weak pointer lets the returned function outlive the scheduler: it then drops the work
    // and returns false.
    std::weak_ptr<Impl> weak = impl_;
    return [weak](std::function<void()> fn) {
        auto impl = weak.lock();
        if (!impl) return false;
        impl->postWork(std::move(fn));
        return true;
    };
}

TimerId Scheduler::onFrame(std::function<void(double dtMs)> fn, std::function<bool()> wanted) {
    const TimerId id = impl_->nextId++;
    impl_->frames.push_back({id, std::move(fn), std::move(wanted)});
    return id;
}

bool Scheduler::wantsFrames() const {
    // `wanted` matters only here: a listener without it always wants frames, and advanceFrame()
    // calls listeners without asking it.
    return std::any_of(impl_->frames.begin(), impl_->frames.end(),
                       [](const Impl::FrameListener& f) { return !f.removed && (!f.wanted || f.wanted()); });
}

void Scheduler::removeFrame(TimerId id) {
    auto& frames = impl_->frames;
    for (auto& f : frames)
        if (f.id == id) f.removed = true;
    if (impl_->tickingFrames == 0)
        frames.erase(std::remove_if(frames.begin(), frames.end(), [](const auto& f) { return f.removed; }),
                     frames.end());
}

std::int64_t Scheduler::turnStartedMs() const { return impl_->turnStartedMs; }

void Scheduler::advanceFrame() {
    // Keep the state alive even if a callback destroys the scheduler's owner mid-turn.
    std::shared_ptr<Impl> impl = impl_;
    // Read once, so the whole turn shares one time; nothing below touches `this`, which a callback
    // may have destroyed.
    const std::int64_t now = clock_.nowMs();
    impl->turnStartedMs = now;
    // Anything scheduled from here on belongs to the next turn.
    const TimerId limit = impl->nextId;

    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(impl->postMutex);
        // Swapping empties the queue, so work runs without the lock, and anything it posts waits
        // for the next turn.
        work.swap(impl->posted);
    }
    for (auto& fn : work)
        if (fn) fn();

    // Due calls one at a time: a call may cancel or schedule others.
    for (;;) {
        // Searches afresh each round, in due order, skipping calls made this turn. With now = 100
        // and limit = 7, (95, 3) runs, (100, 7) is skipped and (120, 4) ends the loop.
        auto it = std::find_if(impl->calls.begin(), impl->calls.end(),
                               [&](const auto& c) { return c.first.second < limit; });
        if (it == impl->calls.end() || it->first.first > now) break;
        // Taken out of both maps before it runs, so inside the call its own id is no longer
        // pending and cancelling it does nothing.
        std::function<void()> fn = std::move(it->second);
        impl->dueOf.erase(it->first.second);
        impl->calls.erase(it);
        if (fn) fn();
    }

    // The first frame has no predecessor (lastFrameMs is -1) and gets 0.
    const double dt = impl->lastFrameMs < 0 ? 0.0 : static_cast<double>(now - impl->lastFrameMs);
    impl->lastFrameMs = now;
    ++impl->tickingFrames;
    for (std::size_t i = 0; i < impl->frames.size(); ++i) {
        if (impl->frames[i].removed || impl->frames[i].id >= limit) continue;
        auto fn = impl->frames[i].fn;  // copy: the listener may remove itself
        fn(dt);
    }
    --impl->tickingFrames;
    if (impl->tickingFrames == 0)
        impl->frames.erase(std::remove_if(impl->frames.begin(), impl->frames.end(),
                                          [](const auto& f) { return f.removed; }),
                           impl->frames.end());
}

// Returns 0 when posted work waits or a call is overdue, -1 when nothing is scheduled; frame
// listeners do not count. A call due at 150 gives 30 when the clock reads 120.
std::int64_t Scheduler::msUntilNextCall() const {
    {
        std::lock_guard<std::mutex> lock(impl_->postMutex);
        if (!impl_->posted.empty()) return 0;
    }
    if (impl_->calls.empty()) return -1;
    return std::max<std::int64_t>(0, impl_->calls.begin()->first.first - clock_.nowMs());
}

Scheduler& Scheduler::global() {
    if (g_scheduler) return *g_scheduler;
    missingGlobal("Scheduler::global");
    // Declared before the scheduler that uses it, so it is also destroyed after it.
    static RealClock fallbackClock;
    static Scheduler fallback(fallbackClock);
    return fallback;
}

void Scheduler::setGlobal(Scheduler* s) { g_scheduler = s; }

}  // namespace engine
