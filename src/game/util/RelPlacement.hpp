#pragma once
#include "engine/display/Node.hpp"
#include "game/util/offsetmode.hpp"

namespace tavlora {

// Places one element beside, inside or centred on a reference, by offset-mode code and margin.
// Only the element's x and y change. Integer arguments are truncated toward zero where they are
// passed (a real handed in arrives truncated); centring divides by two exactly, so results may
// land on half units.
class RelPlacement {
public:
    using Node = engine::Node;

    static constexpr int offsetmode_left = offsetmode::left;
    static constexpr int offsetmode_right = offsetmode::right;
    static constexpr int offsetmode_top = offsetmode::top;
    static constexpr int offsetmode_bottom = offsetmode::bottom;
    static constexpr int offsetmode_center = offsetmode::center;
    static constexpr int offsetmode_in_left = offsetmode::in_left;
    static constexpr int offsetmode_in_right = offsetmode::in_right;
    static constexpr int offsetmode_in_top = offsetmode::in_top;
    static constexpr int offsetmode_in_bottom = offsetmode::in_bottom;
    static constexpr int offsetmode_centerx = offsetmode::centerx;
    static constexpr int offsetmode_centery = offsetmode::centery;

    // One mode for both axes.
    static void placeRelToTarget(const Node& target, Node& self, int mode, double margin);
    static void placeRelToTargetAsChild(const Node& target, Node& self, int mode, double margin);
    static void placeRelToCoord(double x, double y, Node& self, int mode, double margin);
    static void placeRelTo(Node& self, int mode, double margin, double x, double y, double w = 0, double h = 0);

    // One mode per axis: x first, then y.
    static void placeXYRelToTargetAsChild(const Node& target, Node& self, int xmode, double xmargin, int ymode,
                                          double ymargin);
    static void placeRelToXAndY(Node& self, double x, double y, int xmode, double xmargin, int ymode, double ymargin);
    static void placeRelToXAndTarget(Node& self, double x, const Node& target, int xmode, double xmargin, int ymode,
                                     double ymargin);
    static void placeRelToYAndTarget(Node& self, const Node& target, double y, int xmode, double xmargin, int ymode,
                                     double ymargin);
    static void placeXYRelToTarget(Node& self, const Node& target, int xmode, double xmargin, int ymode,
                                   double ymargin);
    // Note: both modes come before both margins here.
    static void placeXYRelTo(Node& self, int xmode, int ymode, double xmargin, double ymargin, double x, double y,
                             double w = 0, double h = 0);
    static void placeXRelTo(Node& self, int mode, double margin, double x, double w = 0);
    static void placeYRelTo(Node& self, int mode, double margin, double y, double h = 0);
    // After a placement, which puts the node's origin where its bounds should be: moves it so
    // that the top-left of its bounds (children standing out above or left of it included) is
    // there instead.
    static void moveBoundsToOrigin(Node& self);

    // The layout size (`w`/`h`) when the element has one, else its displayed size; truncated.
    static int GetWidth(const Node& n);
    static int GetHeight(const Node& n);
};

}  // namespace tavlora
