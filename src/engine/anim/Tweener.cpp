#include "engine/anim/Tweener.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/MissingGlobal.hpp"

namespace engine {

namespace {
Tweener* g_tweener = nullptr;

// The index order is shared by read(), write() and unpack(); a new property has to be added to all
// of them at the same position.
constexpr int kProps = 5;  // x, y, scaleX, scaleY, alpha

double read(const Node& n, int p) {
    switch (p) {
        case 0: return n.x();
        case 1: return n.y();
        case 2: return n.scaleX();
        case 3: return n.scaleY();
        default: return n.alpha();
    }
}

void write(Node& n, int p, double v) {
    switch (p) {
        case 0: n.setX(v); break;
        case 1: n.setY(v); break;
        case 2: n.setScaleX(v); break;
        case 3: n.setScaleY(v); break;
        default: n.setAlpha(v); break;
    }
}

std::array<std::optional<double>, kProps> unpack(const TweenProps& p) {
    return {p.x, p.y, p.scaleX, p.scaleY, p.alpha};
}
}  // namespace

double applyEase(Ease ease, double t) {
    // Exact ends, so a finished tween sits exactly on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::CubicOut: return 1 - std::pow(1 - t, 3);
        case Ease::QuadIn: return t * t;
        case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Overshoots before settling: at t = 0.5 the result is about 1.088, so the property passes
        // its end value and comes back.
        case Ease::BackOut: {
            const double s = 1.70158;
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::ElasticOut: {
            const double period = 0.3;
            return std::pow(2, -10 * t) * std::sin((t - period / 4) * (2 * std::numbers::pi) / period) + 1;
        }
    }
    return t;
}

struct Tweener::Impl {
    struct Tween {
        TweenId id;
        std::weak_ptr<Node> node;
        // Only compared, never dereferenced, so it may outlive the node.
        const Node* key;
        double durationMs, delayMs;
        std::int64_t startMs;
        TweenOptions opts;
        std::array<std::optional<double>, kProps> target;  // `to` values (for `from`: the start)
        // Meaningful only for properties that have a value in `target`.
        std::array<double, kProps> begin{}, end{};
        bool started = false;
        bool isFrom = false;
        bool dead = false;
    };

    explicit Impl(Scheduler& s) : scheduler(s) {}
    Scheduler& scheduler;
    TimerId frameId = 0;
    TweenId nextId = 1;
    std::vector<Tween> tweens;
    int ticking = 0;

    // Fixes the start values. A `from` tween already got its end values in add(), so only its
    // start is filled in here.
    void capture(Tween& t, Node& n) {
        for (int p = 0; p < kProps; ++p) {
            if (!t.target[p]) continue;
            if (t.isFrom) {
                t.begin[p] = *t.target[p];
            } else {
                t.begin[p] = read(n, p);
                t.end[p] = *t.target[p];
            }
        }
        t.started = true;
    }

    void apply(Tween& t, Node& n, double eased) {
        for (int p = 0; p < kProps; ++p)
            if (t.target[p]) write(n, p, t.begin[p] + (t.end[p] - t.begin[p]) * eased);
    }

    // Total number of plays: repeat = 2 gives 3, and any negative repeat gives -1 for endless.
    int plays(const Tween& t) const { return t.opts.repeat < 0 ? -1 : t.opts.repeat + 1; }

    // Where a finished tween rests: with yoyo, an even number of plays (every way out followed
    // by its way back) ends back at the start; an odd number, and any tween without yoyo, at
    // the target.
    double finalPosition(const Tween& t) const {
        const int n = plays(t);
        return (t.opts.yoyo && n > 0 && n % 2 == 0) ? 0.0 : 1.0;
    }

    // Updates one tween to `now`; returns true when it has finished.
    bool update(Tween& t, std::int64_t now) {
        auto node = t.node.lock();
        if (!node) return true;  // the node is gone: end silently
        const double elapsed = static_cast<double>(now - t.startMs) - t.delayMs;
        if (elapsed < 0) return false;
        if (!t.started) capture(t, *node);
        const int n = plays(t);
        // Handled before the division below. Even an endless tween ends on its first update when
        // it has no duration.
        if (t.durationMs <= 0) {
            apply(t, *node, finalPosition(t));
            return true;
        }
        // Example with 200 ms, repeat = 1 and yoyo: at 250 ms playIndex is 1 and local 0.25, so
        // the ease is taken at 0.75 on the way back. At 400 ms playIndex reaches 2 plays and the
        // tween rests at its start.
        const double playIndex = std::floor(elapsed / t.durationMs);
        if (n >= 0 && playIndex >= n) {
            apply(t, *node, finalPosition(t));
            return true;
        }
        const double local = elapsed / t.durationMs - playIndex;
        const bool backwards = t.opts.yoyo && static_cast<long long>(playIndex) % 2 == 1;
        // Played backwards, the curve is mirrored in time so the way back retraces the way out.
        apply(t, *node, applyEase(t.opts.ease, backwards ? 1 - local : local));
        return false;
    }

    void finish(Tween& t) {
        // Marked before the callback runs, so a killTweensOf() made inside it skips this tween
        // instead of completing it again.
        t.dead = true;
        if (t.node.expired()) return;
        if (t.opts.onComplete) {
            auto cb = t.opts.onComplete;  // copy: the callback may add tweens and move the vector
            cb();
        }
    }

    void tick() {
        const std::int64_t now = scheduler.nowMs();
        // While this is above zero compact() does nothing, which keeps the loop's indices valid
        // when a callback kills tweens.
        ++ticking;
        const std::size_t count = tweens.size();  // tweens added by callbacks start next frame
        for (std::size_t i = 0; i < count; ++i) {
            // A callback earlier in this pass may have killed this one.
            if (tweens[i].dead) continue;
            if (update(tweens[i], now)) finish(tweens[i]);
        }
        --ticking;
        compact();
    }

    void compact() {
        if (ticking > 0) return;
        tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const Tween& t) { return t.dead; }),
                     tweens.end());
    }

    TweenId add(const std::shared_ptr<Node>& node, double durationSec, const TweenProps& props, TweenOptions opts,
                bool isFrom) {
        // Ids start at 1, so 0 never names a tween.
        if (!node) return 0;
        Tween t;
        t.id = nextId++;
        t.node = node;
        t.key = node.get();
        t.durationMs = std::max(0.0, durationSec * 1000.0);
        t.delayMs = std::max(0.0, opts.delaySec * 1000.0);
        t.startMs = scheduler.nowMs();
        t.opts = std::move(opts);
        t.target = unpack(props);
        t.isFrom = isFrom;
        if (isFrom) {
            // The start values show at once, even during a delay; the way ends where the node is now.
            for (int p = 0; p < kProps; ++p) {
                if (!t.target[p]) continue;
                // Read before the write below, which overwrites the value the tween has to return
                // to.
                t.end[p] = read(*node, p);
                write(*node, p, *t.target[p]);
            }
        } else if (t.delayMs <= 0) {
            // Without a delay the start is taken now, so later changes to the node before the next
            // frame do not shift it.
            capture(t, *node);
        }
        tweens.push_back(std::move(t));
        return tweens.back().id;
    }
};

Tweener::Tweener(Scheduler& scheduler) : impl_(std::make_unique<Impl>(scheduler)) {
    // The loop may sleep while no tween runs or waits out its delay.
    impl_->frameId = scheduler.onFrame([this](double) { impl_->tick(); }, [this] { return running(); });
}

// The frame callback holds `this`, so it must be removed here; the scheduler therefore has to
// outlive the tweener.
Tweener::~Tweener() { impl_->scheduler.removeFrame(impl_->frameId); }

TweenId Tweener::to(const std::shared_ptr<Node>& node, double durationSec, TweenProps props, TweenOptions opts) {
    return impl_->add(node, durationSec, props, std::move(opts), false);
}

TweenId Tweener::from(const std::shared_ptr<Node>& node, double durationSec, TweenProps from, TweenOptions opts) {
    return impl_->add(node, durationSec, from, std::move(opts), true);
}

bool Tweener::running() const {
    return std::any_of(impl_->tweens.begin(), impl_->tweens.end(), [](const Impl::Tween& t) { return !t.dead; });
}

bool Tweener::isTweening(const Node* node) const {
    // The expiry check keeps a new node at a reused address from matching a dead node's tween.
    return std::any_of(impl_->tweens.begin(), impl_->tweens.end(),
                       [&](const Impl::Tween& t) { return !t.dead && t.key == node && !t.node.expired(); });
}

void Tweener::killTweensOf(const Node* node, bool complete) {
    // Collect first: completion callbacks may start new tweens of the same node, which stay.
    std::vector<TweenId> ids;
    for (const auto& t : impl_->tweens)
        if (!t.dead && t.key == node) ids.push_back(t.id);
    for (TweenId id : ids) {
        // Looked up again by id each round, since a callback run by finish() can grow or shrink
        // the vector and invalidate iterators.
        auto it = std::find_if(impl_->tweens.begin(), impl_->tweens.end(),
                               [&](const Impl::Tween& t) { return t.id == id; });
        if (it == impl_->tweens.end() || it->dead) continue;
        if (!complete) {
            it->dead = true;
            continue;
        }
        if (auto n = it->node.lock()) {
            // A tween still in its delay has no start values yet; with yoyo and an even number of
            // plays it would otherwise jump to 0.
            if (!it->started) impl_->capture(*it, *n);
            impl_->apply(*it, *n, impl_->finalPosition(*it));
        }
        impl_->finish(*it);
    }
    impl_->compact();
}

// Leaves the node at the values last written and runs no callback; an unknown id changes nothing.
void Tweener::kill(TweenId id) {
    for (auto& t : impl_->tweens)
        if (t.id == id) t.dead = true;
    impl_->compact();
}

Tweener& Tweener::global() {
    if (g_tweener) return *g_tweener;
    missingGlobal("Tweener::global");
    // Built on the first call that gets here and kept from then on, bound to the scheduler that
    // was global at that moment.
    static Tweener fallback(Scheduler::global());
    return fallback;
}

// Stores the pointer without taking ownership; null makes global() use its fallback path again.
void Tweener::setGlobal(Tweener* t) { g_tweener = t; }

}  // namespace engine
