/*
 * Turns one recorded link into a RelPlacement call, chosen by which coordinates and targets are
 * set.
 */
#include "game/util/RelPlaceLink.hpp"

#include <cstdint>

#include "game/util/RelPlacement.hpp"

namespace tavlora {

void RelPlaceLink::Calc(double fx, double fy) const {
    auto node = self.lock();
    if (!node) return;
    // Truncation is toward zero: a margin of 15 at factor 0.5 gives 7.
    const int mx = static_cast<std::int32_t>(fx * marginX);
    const int my = static_cast<std::int32_t>(fy * marginY);
    auto tx = targetX.lock();
    auto ty = targetY.lock();

    if (targetXCoord && targetYCoord) {
        RelPlacement::placeRelToXAndY(*node, *targetXCoord, *targetYCoord, offsetmodeX, mx, offsetmodeY, my);
    } else if (!targetXCoord && !targetYCoord) {
        // Without coordinates both axes follow targetX. When it is gone the node stays put, and
        // the bounds step below is skipped too.
        if (!tx) return;
        if (asChild)
            RelPlacement::placeXYRelToTargetAsChild(*tx, *node, offsetmodeX, mx, offsetmodeY, my);
        else
            RelPlacement::placeXYRelToTarget(*node, *tx, offsetmodeX, mx, offsetmodeY, my);
    } else if (targetXCoord && ty) {
        RelPlacement::placeRelToXAndTarget(*node, *targetXCoord, *ty, offsetmodeX, mx, offsetmodeY, my);
    } else if (tx && targetYCoord) {
        RelPlacement::placeRelToYAndTarget(*node, *tx, *targetYCoord, offsetmodeX, mx, offsetmodeY, my);
    }
    // Must follow the placement, since it corrects the position just set.
    if (byBounds) RelPlacement::moveBoundsToOrigin(*node);
}

}  // namespace tavlora
