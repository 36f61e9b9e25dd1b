/*
 * Places shared screen pieces against the edges in Dimensions, either directly on a node or as a
 * link recorded in a RelFrame.
 */
#include "game/util/ScreenPlacement.hpp"

#include "framework/utils/Dimensions.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/offsetmode.hpp"

namespace tavlora {

void ScreenPlacement::topBar(engine::Node& bar) {
    // The reference has no height, so `bottom` puts the bar's top on the edge.
    RelPlacement::placeRelToXAndY(bar, Dimensions::CENTERX, Dimensions::TOP, offsetmode::center, 0, offsetmode::bottom,
                                  0);
    RelPlacement::moveBoundsToOrigin(bar);
}

void ScreenPlacement::topBar(RelFrame& frame, const std::shared_ptr<engine::Node>& bar) {
    // The frame applies the bounds correction at each evaluation of the link.
    frame.placeRelToXAndY(bar, Dimensions::CENTERX, Dimensions::TOP, offsetmode::center, 0, offsetmode::bottom, 0)
        .byBounds = true;
}

void ScreenPlacement::backButton(engine::Node& button) {
    RelPlacement::placeRelToXAndY(button, Dimensions::LEFT, Dimensions::BOTTOM, offsetmode::in_left, BACK_EDGE,
                                  offsetmode::top, BACK_LIFT);
}

}  // namespace tavlora
