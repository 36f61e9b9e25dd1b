/*
 * Each start function wraps the callback so that it checks a weak reference to token_, hands it to
 * the dispatcher, scheduler or tweener, and records the returned id with that service's life
 * token. The callback and its record share a flag that tells when a one-shot has run. Starting
 * something first prunes finished records, while reset() replaces token_ and then ends what the
 * records still list. A raw service pointer in a record may be used only after its life token has
 * been checked.
 */
#include "engine/Lifetime.hpp"

#include <algorithm>

namespace engine {

Lifetime::Lifetime() : token_(std::make_shared<const char>()) {}

Lifetime::~Lifetime() { reset(); }

Subscription Lifetime::add(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h, bool once,
                           const void* key) {
    prune();
    auto fired = std::make_shared<bool>(false);
    auto guarded = [alive = std::weak_ptr<const char>(token_), fired, once, h = std::move(h)](Event& e) {
        if (!alive.lock()) return;
        if (once) *fired = true;
        // The flag is set before the handler runs, so a handler that starts something through this
        // lifetime already has its own one-shot record pruned.
        h(e);
    };
    // A keyed repeat keeps the listener already there and drops this one: then there is nothing of
    // this lifetime's to end (the token may even be another owner's).
    std::weak_ptr<bool> kept = fired;
    const Subscription sub = once ? d.once(type, std::move(guarded), key) : d.subscribe(type, std::move(guarded), key);
    // Dropping the local reference leaves the stored closure as the flag's owner. If the
    // dispatcher discarded the closure, kept is now expired and no record is made, so reset()
    // cannot remove a listener that another lifetime added.
    fired.reset();
    if (kept.lock()) subs_.push_back({&d, d.lifeToken(), sub, kept.lock()});
    return sub;
}

Subscription Lifetime::subscribe(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h,
                                 const void* key) {
    return add(d, type, std::move(h), false, key);
}

Subscription Lifetime::once(EventDispatcher& d, const std::string& type, EventDispatcher::Handler h,
                            const void* key) {
    return add(d, type, std::move(h), true, key);
}

void Lifetime::unsubscribe(EventDispatcher& d, Subscription sub) {
    auto it = std::find_if(subs_.begin(), subs_.end(),
                           [&](const Sub& s) { return s.dispatcher == &d && s.sub.id == sub.id; });
    if (it == subs_.end()) return;
    // A new dispatcher can occupy a destroyed one's address and match by pointer. The expired
    // token reveals this, and the record is dropped without touching the new one.
    if (!it->alive.expired()) d.unsubscribe(sub);
    subs_.erase(it);
}

TimerId Lifetime::callLater(std::int64_t delayMs, std::function<void()> fn) {
    prune();
    Scheduler& s = Scheduler::global();
    auto fired = std::make_shared<bool>(false);
    const TimerId id = s.callLater(delayMs, [alive = std::weak_ptr<const char>(token_), fired, fn = std::move(fn)] {
        if (!alive.lock()) return;
        *fired = true;
        fn();
    });
    timers_.push_back({&s, s.lifeToken(), id, false, fired});
    return id;
}

void Lifetime::cancel(TimerId id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.frame && t.id == id; });
    if (it == timers_.end()) return;
    if (!it->alive.expired()) it->scheduler->cancel(id);
    timers_.erase(it);
}

TimerId Lifetime::onFrame(std::function<void(double dtMs)> fn, std::function<bool()> wanted) {
    prune();
    Scheduler& s = Scheduler::global();
    std::weak_ptr<const char> alive = token_;
    const TimerId id = s.onFrame([alive, fn = std::move(fn)](double dt) {
        // Once the token has expired the second callback answers false, so a leftover listener
        // cannot keep the loop awake. An empty wanted counts as true.
        if (alive.lock()) fn(dt);
    }, [alive, wanted = std::move(wanted)] { return !alive.expired() && (!wanted || wanted()); });
    timers_.push_back({&s, s.lifeToken(), id, true, nullptr});
    return id;
}

void Lifetime::removeFrame(TimerId id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.frame && t.id == id; });
    if (it == timers_.end()) return;
    if (!it->alive.expired()) it->scheduler->removeFrame(id);
    timers_.erase(it);
}

TweenId Lifetime::addTween(const std::shared_ptr<Node>& node, double durationSec, TweenProps props,
                           TweenOptions opts, bool from) {
    prune();
    Tweener& t = Tweener::global();
    auto finished = std::make_shared<bool>(false);
    // The flag is set even without a caller's callback, because prune() and reset() rely on it.
    opts.onComplete = [alive = std::weak_ptr<const char>(token_), finished, done = std::move(opts.onComplete)] {
        *finished = true;
        if (alive.lock() && done) done();
    };
    const TweenId id = from ? t.from(node, durationSec, props, std::move(opts))
                            : t.to(node, durationSec, props, std::move(opts));
    // A null node gets id 0 from the tweener and is still recorded; the next prune() drops it
    // because its weak node is empty.
    tweens_.push_back({&t, t.lifeToken(), id, node, finished});
    return id;
}

TweenId Lifetime::tween(const std::shared_ptr<Node>& node, double durationSec, TweenProps to, TweenOptions opts) {
    return addTween(node, durationSec, to, std::move(opts), false);
}

TweenId Lifetime::tweenFrom(const std::shared_ptr<Node>& node, double durationSec, TweenProps from,
                            TweenOptions opts) {
    return addTween(node, durationSec, from, std::move(opts), true);
}

void Lifetime::reset() {
    // A new token first: callbacks already queued somewhere see the old one expire at once.
    token_ = std::make_shared<const char>();
    // Working on local lists keeps these loops valid if ending something destroys a callback whose
    // captures call back into this lifetime.
    auto subs = std::move(subs_);
    auto timers = std::move(timers_);
    auto tweens = std::move(tweens_);
    subs_.clear();
    timers_.clear();
    tweens_.clear();
    for (auto& s : subs)
        if (!s.alive.expired()) s.dispatcher->unsubscribe(s.sub);
    for (auto& t : timers) {
        if (t.alive.expired()) continue;
        if (t.frame) t.scheduler->removeFrame(t.id);
        else t.scheduler->cancel(t.id);
    }
    // Killing runs no completion callback and leaves the node at its current values, even halfway.
    for (auto& t : tweens)
        if (!t.alive.expired() && !*t.finished) t.tweener->kill(t.id);
}

void Lifetime::prune() {
    // Forget what has ended by itself, so an owner that starts many one-shot things stays small.
    std::erase_if(subs_, [](const Sub& s) { return s.alive.expired() || (s.fired && *s.fired); });
    std::erase_if(timers_, [](const Timer& t) {
        // Frame records carry a null flag, so t.frame must be tested before the flag is read. The
        // pending check catches calls cancelled directly on the scheduler.
        return t.alive.expired() || (!t.frame && (*t.fired || !t.scheduler->pending(t.id)));
    });
    std::erase_if(tweens_, [](const Tween& t) {
        if (t.alive.expired() || *t.finished) return true;
        auto node = t.node.lock();
        // This asks about the node, not the id: if tween 5 was killed while tween 6 still moves
        // the same node, record 5 stays for now. That is harmless, since kill(5) then matches
        // nothing.
        return !node || !t.tweener->isTweening(node.get());
    });
}

}  // namespace engine
