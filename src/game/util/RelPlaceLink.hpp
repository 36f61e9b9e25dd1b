#pragma once
#include <memory>
#include <optional>

#include "engine/display/Node.hpp"

namespace tavlora {

// One recorded placement of a relative frame. The frame does not own the elements: it holds
// them weakly, and a link whose element is gone is skipped.
struct RelPlaceLink {
    std::weak_ptr<engine::Node> self;
    int offsetmodeX = 0;
    int marginX = 0;
    int offsetmodeY = 0;
    int marginY = 0;
    std::weak_ptr<engine::Node> targetX;
    std::weak_ptr<engine::Node> targetY;
    std::optional<int> targetXCoord;
    std::optional<int> targetYCoord;
    bool asChild = false;
    // Places the node's bounds rather than its origin: a node with children standing out above
    // or left of it (a button taller than its bar) lands with all of them where it is placed.
    bool byBounds = false;

    // Evaluates the link with the margins scaled by (fx, fy) and truncated.
    void Calc(double fx, double fy) const;
};

}  // namespace tavlora
