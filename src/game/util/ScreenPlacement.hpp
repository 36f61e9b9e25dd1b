#pragma once
#include <memory>

#include "engine/display/Node.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

// Where the screens put the pieces they share, on the visible area of every screen shape.
class ScreenPlacement {
public:
    // The back button: this far in from the visible area's left edge, its bottom this far above
    // the visible area's bottom edge.
    static constexpr double BACK_EDGE = 10;
    static constexpr double BACK_LIFT = 50;

    // The top bar (a screen's title banner, the games' menu bar): centred across the canvas, the
    // top of its bounds on the visible area's top edge, so that what stands out above the bar's
    // picture (the games' menu button and its label) is in view as well. The bar's contents are
    // placed first: in a frame, their links come before the bar's. A bar wider than the visible area is placed directly,
    // outside a frame's fitting (in it, its width would count as an overflow and take the
    // frame's horizontal margins down to nothing); one that fits may be a frame's first link.
    static void topBar(engine::Node& bar);
    static void topBar(RelFrame& frame, const std::shared_ptr<engine::Node>& bar);

    static void backButton(engine::Node& button);
};

}  // namespace tavlora
