#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.hpp"

namespace engine {

using TimerId = std::uint64_t;

// Delayed calls, frame ticks and posted work, all driven from one clock on the main thread.
// The run loop (real or headless) calls `advanceFrame()` once per frame: it first runs posted
// work (in order), then every delayed call that is due (in due-time order, ties in the order they
// were scheduled), then the frame tick listeners (tweens are one of them).
// A delayed call of 0 ms runs on the next turn of the loop, never inside the call that scheduled it.
// Likewise anything scheduled or posted during a turn (and frame listeners added during it) first
// runs on the following turn, so a callback that re-schedules itself cannot starve the loop.
class Scheduler {
public:
    explicit Scheduler(Clock& clock);

    Clock& clock() { return clock_; }
    std::int64_t nowMs() const { return clock_.nowMs(); }

    TimerId callLater(std::int64_t delayMs, std::function<void()> fn);
    void cancel(TimerId id);
    bool pending(TimerId id) const;

    // Work delivered from other threads (asset decoding) or deferred to the next turn.
    // Thread-safe; runs on the main thread in the order posted.
    void post(std::function<void()> fn);
    // A thread-safe handle for posting from a worker that may outlive the scheduler: it returns
    // false (and drops the work) once the scheduler is gone.
    std::function<bool(std::function<void()>)> poster() const;

    // Frame ticks; the argument is the time since the previous frame in ms. A listener given
    // `wanted` keeps the loop awake only while that returns true (the tweener, while tweens run);
    // any other listener keeps it awake as long as it is registered.
    TimerId onFrame(std::function<void(double dtMs)> fn, std::function<bool()> wanted = {});
    void removeFrame(TimerId id);
    // True while a frame listener wants frames: the real loop then runs at the display's pace
    // instead of sleeping until the next event or delayed call.
    bool wantsFrames() const;

    // Called (on whichever thread posts) after work is posted, so a loop sleeping on its events
    // wakes for it. Must be thread-safe; empty clears it.
    void setWakeUp(std::function<void()> wake);

    // One turn of the loop at the clock's current time.
    void advanceFrame();
    // The clock's time when the turn under way (or the last one) started; lets work that shares
    // a turn's time with others see how much of it is gone.
    std::int64_t turnStartedMs() const;
    // Ms until the next delayed call is due (or -1 when none); lets the real loop sleep.
    std::int64_t msUntilNextCall() const;

    // Expires when the scheduler is destroyed (see engine::Lifetime).
    std::weak_ptr<const void> lifeToken() const { return impl_; }

    static Scheduler& global();                 // the running game's scheduler
    static void setGlobal(Scheduler* s);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Clock& clock_;
};

}  // namespace engine
