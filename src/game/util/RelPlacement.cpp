/*
 * Computes an element's position from a reference box, the element's own layout size and a margin.
 * There are two paths: placeRelTo takes one mode and sets both coordinates together, while
 * placeXRelTo and placeYRelTo treat each axis alone through placeAxis. The other place methods
 * choose the reference box and pass it on: a target's position and size, a target's size starting
 * at 0 for a child, or a bare coordinate with size 0.
 */
#include "game/util/RelPlacement.hpp"

#include <cstdint>

#include "game/util/LayoutSize.hpp"

namespace tavlora {

namespace {
// Every coordinate, size and margin is a 32-bit integer at the call.
int i32(double v) { return static_cast<std::int32_t>(v); }

// Per-axis rules. `isX` tells which codes belong to the axis.
double placeAxis(bool isX, int mode, double current, int r, int len, int e, int m) {
    // Dividing by 2.0 keeps half units: r 100, len 50 and e 25 give 112.5.
    const double centre = r + len / 2.0 - e / 2.0;
    // A code that belongs to the other axis, or an unknown one, returns `current`, so that
    // coordinate stays as it was.
    switch (mode) {
        // The margin separates the facing edges: with r 100, e 30 and m 10 the element starts at
        // 60 and ends at 90.
        case offsetmode::left: return isX ? r - e - m : current;
        case offsetmode::right: return isX ? r + len + m : current;
        case offsetmode::top: return isX ? current : r - e - m;
        case offsetmode::bottom: return isX ? current : r + len + m;
        // Valid on both axes and ignores the margin, whereas centerx and centery add it as a shift
        // from the centre.
        case offsetmode::center: return centre;
        case offsetmode::in_left: return isX ? r + m : current;
        case offsetmode::in_right: return isX ? r + len - e - m : current;
        case offsetmode::in_top: return isX ? current : r + m;
        case offsetmode::in_bottom: return isX ? current : r + len - e - m;
        case offsetmode::centerx: return isX ? centre + m : current;
        case offsetmode::centery: return isX ? current : centre + m;
        default: return current;
    }
}
}  // namespace

// The cast tests the node's actual class, so a node takes part by also deriving from LayoutSize.
int RelPlacement::GetWidth(const Node& n) {
    if (auto* l = dynamic_cast<const LayoutSize*>(&n)) return l->w();
    return i32(n.width());
}

int RelPlacement::GetHeight(const Node& n) {
    if (auto* l = dynamic_cast<const LayoutSize*>(&n)) return l->h();
    return i32(n.height());
}

void RelPlacement::placeXRelTo(Node& self, int mode, double margin, double x, double w) {
    // The current x goes in untruncated, so a mode that leaves this axis alone also keeps its
    // fraction.
    self.setX(placeAxis(true, mode, self.x(), i32(x), i32(w), GetWidth(self), i32(margin)));
}

void RelPlacement::placeYRelTo(Node& self, int mode, double margin, double y, double h) {
    self.setY(placeAxis(false, mode, self.y(), i32(y), i32(h), GetHeight(self), i32(margin)));
}

void RelPlacement::moveBoundsToOrigin(Node& self) {
    const engine::Rect b = self.bounds();
    // Example: a node at x 100 whose bounds start at 90 moves to 110, which brings the bounds to
    // 100. A second call without a new placement would shift it again, to 120.
    self.setPosition(2 * self.x() - b.x, 2 * self.y() - b.y);
}

// A side mode also centres the element on the other axis. Against a 100 x 40 box at (0, 0), a 20 x
// 20 element placed `right` with margin 5 lands at (105, 10).
void RelPlacement::placeRelTo(Node& self, int mode, double margin, double xIn, double yIn, double wIn, double hIn) {
    const int rx = i32(xIn), ry = i32(yIn), rw = i32(wIn), rh = i32(hIn), m = i32(margin);
    const int ew = GetWidth(self), eh = GetHeight(self);
    const double cx = rx + rw / 2.0 - ew / 2.0, cy = ry + rh / 2.0 - eh / 2.0;
    double x = self.x(), y = self.y();
    switch (mode) {
        case offsetmode::left: x = rx - ew - m; y = cy; break;
        case offsetmode::right: x = rx + rw + m; y = cy; break;
        case offsetmode::top: x = cx; y = ry - eh - m; break;
        case offsetmode::bottom: x = cx; y = ry + rh + m; break;
        case offsetmode::center: x = cx; y = cy; break;
        case offsetmode::in_left: x = rx + m; y = cy; break;
        case offsetmode::in_right: x = rx + rw - ew - m; y = cy; break;
        case offsetmode::in_top: x = cx; y = ry + m; break;
        case offsetmode::in_bottom: x = cx; y = ry + rh - eh - m; break;
        case offsetmode::centerx: x = cx; break;  // single-code centring applies no margin
        case offsetmode::centery: y = cy; break;
        // An unknown code returns before setPosition, so the node is not touched.
        default: return;
    }
    self.setPosition(x, y);
}

// The target's x and y are used as they are, so both nodes must share one coordinate space, as
// siblings do.
void RelPlacement::placeRelToTarget(const Node& target, Node& self, int mode, double margin) {
    placeRelTo(self, mode, margin, target.x(), target.y(), GetWidth(target), GetHeight(target));
}

void RelPlacement::placeRelToTargetAsChild(const Node& target, Node& self, int mode, double margin) {
    // A child's coordinates count from its parent's origin, so the box starts at (0, 0) wherever
    // the target stands.
    placeRelTo(self, mode, margin, 0, 0, GetWidth(target), GetHeight(target));
}

void RelPlacement::placeRelToCoord(double x, double y, Node& self, int mode, double margin) {
    // With a box of size 0, `right` and `in_left` give the same x, and `center` centres the
    // element on the point.
    placeRelTo(self, mode, margin, x, y, 0, 0);
}

void RelPlacement::placeXYRelToTargetAsChild(const Node& target, Node& self, int xmode, double xmargin, int ymode,
                                             double ymargin) {
    placeXRelTo(self, xmode, xmargin, 0, GetWidth(target));
    placeYRelTo(self, ymode, ymargin, 0, GetHeight(target));
}

void RelPlacement::placeRelToXAndY(Node& self, double x, double y, int xmode, double xmargin, int ymode,
                                   double ymargin) {
    placeXRelTo(self, xmode, xmargin, x, 0);
    placeYRelTo(self, ymode, ymargin, y, 0);
}

void RelPlacement::placeRelToXAndTarget(Node& self, double x, const Node& target, int xmode, double xmargin, int ymode,
                                        double ymargin) {
    // Horizontally the reference is a line of no width; vertically it is the target's full height.
    placeXRelTo(self, xmode, xmargin, x, 0);
    placeYRelTo(self, ymode, ymargin, target.y(), GetHeight(target));
}

void RelPlacement::placeRelToYAndTarget(Node& self, const Node& target, double y, int xmode, double xmargin, int ymode,
                                        double ymargin) {
    placeXRelTo(self, xmode, xmargin, target.x(), GetWidth(target));
    placeYRelTo(self, ymode, ymargin, y, 0);
}

void RelPlacement::placeXYRelToTarget(Node& self, const Node& target, int xmode, double xmargin, int ymode,
                                      double ymargin) {
    placeXRelTo(self, xmode, xmargin, target.x(), GetWidth(target));
    placeYRelTo(self, ymode, ymargin, target.y(), GetHeight(target));
}

void RelPlacement::placeXYRelTo(Node& self, int xmode, int ymode, double xmargin, double ymargin, double x, double y,
                                double w, double h) {
    placeXRelTo(self, xmode, xmargin, x, w);
    placeYRelTo(self, ymode, ymargin, y, h);
}

}  // namespace tavlora
