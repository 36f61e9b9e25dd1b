#pragma once
#include <memory>

#include "engine/display/Node.hpp"

namespace tavlora {

// Press feedback: a short scale animation that plays back to where it started. Each call does
// nothing (and queues nothing) while the target is already animating, so a quick second tap does
// not stack a second shrink onto the first. Durations in seconds; the tweener's smooth ease-out.
class TweenTools {
public:
    // Both scale factors from `scaleFrom` to `scale` over `dur`, then `repeats` more plays, each
    // back the other way when `yoyo` (-1: until stopped). About the node's origin.
    // False when the call was ignored.
    static bool scale(const std::shared_ptr<engine::Node>& target, double scale, double dur, bool yoyo = true,
                      int repeats = 1, double scaleFrom = 1);
    // The same, also moving the node by half of the size it loses, taken from its current
    // displayed size; a node at scale 1 keeps its centre.
    static bool scaleCentered(const std::shared_ptr<engine::Node>& target, double scale, double dur, bool yoyo = true,
                              int repeats = 1, double scaleFrom = 1);
};

}  // namespace tavlora
