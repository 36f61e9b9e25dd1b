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
    std::optional<double> x, y, scaleX, scaleY, alpha;
};

struct TweenOptions {
    Ease ease = Ease::CubicOut;     // smooth ease-out by default
    double delaySec = 0;
    int repeat = 0;                 // extra plays; -1 = endless
    bool yoyo = false;              // each repeat plays back towards the start
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// Tweens of node properties, ticked by the scheduler's frames. Nodes are held weakly: a tween
// whose node is gone ends silently.
class Tweener {
public:
    explicit Tweener(Scheduler& scheduler);
    ~Tweener();

    TweenId to(const std::shared_ptr<Node>& node, double durationSec, TweenProps props, TweenOptions opts = {});
    // Starts from `from` (applied at once) and goes to the values the node has now.
    TweenId from(const std::shared_ptr<Node>& node, double durationSec, TweenProps from, TweenOptions opts = {});
    bool isTweening(const Node* node) const;
    void killTweensOf(const Node* node, bool complete = false);
    void kill(TweenId id);

    static Tweener& global();
    static void setGlobal(Tweener* t);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
