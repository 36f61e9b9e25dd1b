#pragma once
#include <memory>
#include <vector>

#include "game/util/RelPlaceLink.hpp"

namespace tavlora {

// A screen's recorded placements, evaluated together in registration order (so links chain:
// an element placed below one that moved moves with it). CalcAndFit shrinks all margins of an
// axis by one common factor so the layout fits the visible area; sizes never change. The factors
// start at 1 and are never reset.
class RelFrame {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    double marginscaleX = 1;
    double marginscaleY = 1;
    int maxx = 0;
    int maxy = 0;
    int totalmarginx = 0;
    int totalmarginy = 0;

    RelPlaceLink& CreateDefault(const NodePtr& self, int xmode, double xmargin, int ymode, double ymargin);
    // Note the order: element first, then the target (the reverse of RelPlacement's).
    void placeXYRelToTargetAsChild(const NodePtr& self, const NodePtr& target, int xmode, double xmargin, int ymode,
                                   double ymargin);
    // Returns the link made, for a caller that sets more of it (byBounds).
    RelPlaceLink& placeRelToXAndY(const NodePtr& self, double x, double y, int xmode, double xmargin, int ymode,
                                  double ymargin);
    void placeRelToXAndTarget(const NodePtr& self, double x, const NodePtr& target, int xmode, double xmargin,
                              int ymode, double ymargin);
    void placeRelToYAndTarget(const NodePtr& self, const NodePtr& target, double y, int xmode, double xmargin,
                              int ymode, double ymargin);
    void placeXYRelToTarget(const NodePtr& self, const NodePtr& target, int xmode, double xmargin, int ymode,
                            double ymargin);

    void Calc();
    void CalcAndFit(double screenwidth, double screenheight);
    void SetMarginsTryFitX(double screenwidth);
    void SetMarginsTryFitY(double screenheight);

    // The two passes, public so that screens and tests can run them on their own.
    void CalcOptimal();
    void CalcWithMargins();

    const std::vector<RelPlaceLink>& links() const { return links_; }

private:
    std::vector<RelPlaceLink> links_;
    static double fit(int extent, int limit, int total, double current);
};

}  // namespace tavlora
