#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tweener.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

// Ties listeners, delayed calls, frame ticks and tweens to the object that starts them. The owner
// keeps one Lifetime as its last member (so it ends first, before the fields its callbacks use);
// when the Lifetime is destroyed or reset, everything started through it ends and none of its
// callbacks runs again. Dispatchers, the scheduler and the tweener are tracked weakly: one that is
// already gone is simply skipped, so the order in which a test or the game tears things down
// does not matter.
//
// Delayed calls and frame ticks go to Scheduler::global(), tweens to Tweener::global(), both
// looked up when they are started. It binds the core's dispatchers and scheduler to the tweens
// above them, so it sits at the top of the engine beside the runtime, not in its core.
class Lifetime {
public:
    Lifetime();
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // With a key, a second subscription of the same type and key on the same dispatcher while the
    // first is still there is a no-op that returns the first one's token (the dispatcher's rule).
    Subscription subscribe(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h,
                           const void* key = nullptr);
    // A listener that removes itself after its first call.
    Subscription once(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h,
                      const void* key = nullptr);
    void unsubscribe(EventDispatcher& d, Subscription sub);

    TimerId callLater(std::int64_t delayMs, std::function<void()> fn);
    void cancel(TimerId id);
    // `wanted` as in Scheduler::onFrame: while it returns false the loop may sleep; without it
    // the listener keeps the loop awake as long as it is registered.
    TimerId onFrame(std::function<void(double dtMs)> fn, std::function<bool()> wanted = {});
    void removeFrame(TimerId id);

    // Tweener::to and Tweener::from; the completion callback is guarded like everything else.
    TweenId tween(const std::shared_ptr<Node>& node, double durationSec, TweenProps to, TweenOptions opts = {});
    TweenId tweenFrom(const std::shared_ptr<Node>& node, double durationSec, TweenProps from,
                      TweenOptions opts = {});

    // Wraps a callback handed to someone else (an asset item, a service, another object) so that
    // it does nothing once this lifetime has ended or been reset.
    template <class F>
    auto guard(F fn) const {
        return [alive = std::weak_ptr<const char>(token_), fn = std::move(fn)](auto&&... args) mutable {
            if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Ends everything started so far; the lifetime can be used again afterwards.
    void reset();

private:
    struct Sub {
        EventDispatcher* dispatcher;
        std::weak_ptr<const void> alive;
        Subscription sub;
        std::shared_ptr<bool> fired;   // set by a one-shot listener once it ran
    };
    struct Timer {
        Scheduler* scheduler;
        std::weak_ptr<const void> alive;
        TimerId id;
        bool frame;
        std::shared_ptr<bool> fired;   // set by a delayed call once it ran
    };
    struct Tween {
        Tweener* tweener;
        std::weak_ptr<const void> alive;
        TweenId id;
        std::weak_ptr<Node> node;
        std::shared_ptr<bool> finished;
    };
    std::shared_ptr<const char> token_;
    std::vector<Sub> subs_;
    std::vector<Timer> timers_;
    std::vector<Tween> tweens_;

    Subscription add(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h, bool once,
                     const void* key);
    TweenId addTween(const std::shared_ptr<Node>& node, double durationSec, TweenProps props, TweenOptions opts,
                     bool from);
    void prune();
};

}  // namespace engine
