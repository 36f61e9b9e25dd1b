/*
 * Each place method records a link, and the links are evaluated in two passes: one at full margins
 * to measure how far the elements reach, one with the margins scaled to fit. CalcAndFit depends on
 * its order of calls, because SetMarginsTryFitX and SetMarginsTryFitY read the extents and margin
 * totals that CalcOptimal leaves in the fields. Calc works out no new factors and reuses those of
 * an earlier fit.
 */
#include "game/util/RelFrame.hpp"

#include <cstdint>
#include <string>

#include "framework/utils/Trace.hpp"

namespace tavlora {

namespace {
int i32(double v) { return static_cast<std::int32_t>(v); }
}  // namespace

// The reference points into links_, so the next registration may reallocate the vector and leave
// it dangling. Set further fields before adding another link.
RelPlaceLink& RelFrame::CreateDefault(const NodePtr& self, int xmode, double xmargin, int ymode, double ymargin) {
    RelPlaceLink link;
    link.self = self;
    link.offsetmodeX = xmode;
    link.marginX = i32(xmargin);
    link.offsetmodeY = ymode;
    link.marginY = i32(ymargin);
    links_.push_back(link);
    return links_.back();
}

void RelFrame::placeXYRelToTargetAsChild(const NodePtr& self, const NodePtr& target, int xmode, double xmargin,
                                         int ymode, double ymargin) {
    auto& l = CreateDefault(self, xmode, xmargin, ymode, ymargin);
    l.targetX = target;
    l.targetY = target;
    l.asChild = true;
}

RelPlaceLink& RelFrame::placeRelToXAndY(const NodePtr& self, double x, double y, int xmode, double xmargin, int ymode,
                                        double ymargin) {
    auto& l = CreateDefault(self, xmode, xmargin, ymode, ymargin);
    l.targetXCoord = i32(x);
    l.targetYCoord = i32(y);
    return l;
}

void RelFrame::placeRelToXAndTarget(const NodePtr& self, double x, const NodePtr& target, int xmode, double xmargin,
                                    int ymode, double ymargin) {
    auto& l = CreateDefault(self, xmode, xmargin, ymode, ymargin);
    l.targetXCoord = i32(x);
    l.targetY = target;
}

void RelFrame::placeRelToYAndTarget(const NodePtr& self, const NodePtr& target, double y, int xmode, double xmargin,
                                    int ymode, double ymargin) {
    auto& l = CreateDefault(self, xmode, xmargin, ymode, ymargin);
    l.targetX = target;
    l.targetYCoord = i32(y);
}

void RelFrame::placeXYRelToTarget(const NodePtr& self, const NodePtr& target, int xmode, double xmargin, int ymode,
                                  double ymargin) {
    auto& l = CreateDefault(self, xmode, xmargin, ymode, ymargin);
    l.targetX = target;
    l.targetY = target;
}

void RelFrame::Calc() {
    CalcOptimal();
    CalcWithMargins();
}

void RelFrame::CalcAndFit(double screenwidth, double screenheight) {
    CalcOptimal();
    SetMarginsTryFitX(screenwidth);
    SetMarginsTryFitY(screenheight);
    CalcWithMargins();
}

void RelFrame::CalcOptimal() {
    maxx = maxy = totalmarginx = totalmarginy = 0;
    // Every link is placed before the measuring loop starts, so an element that several links move
    // is measured at its final position.
    for (const auto& l : links_) l.Calc(1, 1);
    for (const auto& l : links_) {
        if (auto n = l.self.lock()) {
            const int right = i32(n->x() + n->width());
            const int bottom = i32(n->y() + n->height());
            if (right > maxx) maxx = right;
            if (bottom > maxy) maxy = bottom;
        }
        totalmarginx += l.marginX;
        totalmarginy += l.marginY;
    }
}

void RelFrame::CalcWithMargins() {
    // Keeps the registration order, so a link reads its target's position after that target has
    // moved to its scaled place.
    for (const auto& l : links_) l.Calc(marginscaleX, marginscaleY);
}

// Example: extent 1000, limit 960 and total 100 give an overflow of 40 and a factor of 60 / 100 =
// 0.6, so a margin of 50 becomes 30. A layout that already fits keeps `current`, so a factor
// lowered earlier does not grow back.
double RelFrame::fit(int extent, int limit, int total, double current) {
    if (extent <= limit) {
        Trace("keeping margin ");
        return current;
    }
    const int overflow = extent - limit;
    auto values = [&](double factor) {
        return logtext::of(factor) + " " + logtext::of(overflow) + " " + logtext::of(total);
    };
    // A zero or negative total can never absorb an overflow: all margins go to 0.
    if (overflow < total) {
        // The cast keeps the division real; in integers every factor below 1 would come out as 0.
        const double factor = static_cast<double>(total - overflow) / total;
        Trace("adjusting margin " + values(factor));
        return factor;
    }
    Trace("adjusting margin to 0 " + values(0));
    return 0;
}

void RelFrame::SetMarginsTryFitX(double screenwidth) {
    marginscaleX = fit(maxx, i32(screenwidth), totalmarginx, marginscaleX);
}

void RelFrame::SetMarginsTryFitY(double screenheight) {
    marginscaleY = fit(maxy, i32(screenheight), totalmarginy, marginscaleY);
}

}  // namespace tavlora
