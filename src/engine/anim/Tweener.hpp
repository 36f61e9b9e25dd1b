#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Scheduler.hpp"
#include "engine/display/Node.hpp"

namespace engine {

enum class Ease { Linear, QuadOut, CubicOut, QuadIn, QuadInOut, BackOut, ElasticOut };

// Target values of one tween; unset properties are left alone.
struct TweenProps {
    // Default member initializers let callers write TweenProps{.x = 10} without warnings.
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{};
};

struct TweenOptions {
    Ease ease = Ease::CubicOut;     // smooth ease-out by default
    double delaySec = 0;
    int repeat = 0;                 // extra plays; -1 = endless
    bool yoyo = false;              // each repeat plays back towards the start
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// The eased fraction for a linear fraction t in [0, 1].
double applyEase(Ease ease, double t);

// Tweens of node properties, ticked by the scheduler's frames. Nodes are held weakly: a tween
// whose node is gone ends silently (no completion callback).
// Progress comes from the clock, not from frame counts: a slow frame skips ahead. A `to` tween
// takes its start values when its delay ends. Each repeat with yoyo plays the way back with the
// curve mirrored, so an odd number of repeats ends at the start values. onComplete runs once, after
// the last repeat (never for endless tweens unless they are killed with complete = true).
// Tweens of the same property on one node do not cancel each other: the later one wins while both
// run; call killTweensOf first to replace an animation.
class Tweener {
public:
    explicit Tweener(Scheduler& scheduler);
    ~Tweener();

    TweenId to(const std::shared_ptr<Node>& node, double durationSec, TweenProps props, TweenOptions opts = {});
    // Starts from `from` (applied at once) and goes to the values the node has now.
    TweenId from(const std::shared_ptr<Node>& node, double durationSec, TweenProps from, TweenOptions opts = {});
    // True while any tween runs or waits out its delay.
    bool running() const;
    // True while a tween of the node runs or waits out its delay.
    bool isTweening(const Node* node) const;
    // With complete = true the tweens jump to where they would end and their callbacks run.
    void killTweensOf(const Node* node, bool complete = false);
    void kill(TweenId id);

    // Expires when the tweener is destroyed (see engine::Lifetime).
    std::weak_ptr<const void> lifeToken() const { return life_; }

    static Tweener& global();
    static void setGlobal(Tweener* t);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

}  // namespace engine
