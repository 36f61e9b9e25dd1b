#include "game/util/RelFrame.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/Box.hpp"
#include "engine/core/Console.hpp"

using tavlora::RelFrame;

namespace {
using testsupport::Box;
std::shared_ptr<Box> box(double w, double h) { return std::make_shared<Box>(w, h); }
}  // namespace

TEST(RelFrame, ShrinksMarginsByOneFactorWhenTheLayoutOverflows) {
    // A row of three boxes with x margins 100, 50 and 10 (total 160 + 110 = 270 with the last link).
    RelFrame f;
    auto a = box(300, 10), b = box(300, 10), c = box(300, 10), d = box(87, 10);
    f.placeRelToXAndY(a, 0, 0, 10, 100, 12, 0);
    f.placeXYRelToTarget(b, a, 1, 50, 12, 0);
    f.placeXYRelToTarget(c, b, 1, 10, 12, 0);
    f.placeXYRelToTarget(d, c, 1, 110, 12, 0);
    f.CalcOptimal();
    EXPECT_EQ(f.maxx, 1257);
    EXPECT_EQ(f.totalmarginx, 270);
    f.SetMarginsTryFitX(1160);  // overflow 97
    EXPECT_NEAR(f.marginscaleX, 173.0 / 270, 1e-12);
    f.CalcWithMargins();
    EXPECT_DOUBLE_EQ(a->x(), 64);                      // 100 -> 64
    EXPECT_DOUBLE_EQ(b->x(), 64 + 300 + 32);           // 50 -> 32
    EXPECT_DOUBLE_EQ(c->x(), 64 + 300 + 32 + 300 + 6); // 10 -> 6
}

TEST(RelFrame, FittingFactorsForTheYAxis) {
    struct Row { std::vector<int> margins; int overflow; double factor; std::vector<int> scaled; std::string trace; };
    const Row rows[] = {
        {{60, 50, 20, 10, 80}, 150, 70.0 / 220, {19, 15, 6, 3, 25}, "adjusting margin 0.3181818181818182 150 220"},
        {{60, 50, 20, 10, 80}, 300, 0, {0, 0, 0, 0, 0}, "adjusting margin to 0 0 300 220"},
        // overflow equal to the total
        {{60, 50, 20, 10, 80}, 220, 0, {0, 0, 0, 0, 0}, "adjusting margin to 0 0 220 220"},
        {{0}, 10, 0, {0}, "adjusting margin to 0 0 10 0"},           // zero total: no division by zero
        {{50, -80}, 10, 0, {0, 0}, "adjusting margin to 0 0 10 -30"},  // negative total
        {{60, 50}, 0, 1, {60, 50}, "keeping margin "},                 // fits: keeps the factor
    };
    std::vector<std::string> console;
    auto oldSink = engine::console::setSink([&](const std::string& line) { console.push_back(line); });
    for (const auto& r : rows) {
        RelFrame f;
        std::vector<std::shared_ptr<Box>> nodes;
        std::shared_ptr<Box> prev;
        for (int m : r.margins) {
            auto n = box(10, 100);
            if (prev) f.placeXYRelToTarget(n, prev, 12, 0, 3, m);
            else f.placeRelToXAndY(n, 0, 0, 10, 0, 12, m);
            nodes.push_back(n);
            prev = n;
        }
        f.CalcOptimal();
        console.clear();
        f.SetMarginsTryFitY(f.maxy - r.overflow);
        EXPECT_NEAR(f.marginscaleY, r.factor, 1e-12) << "overflow " << r.overflow;
        EXPECT_EQ(console, std::vector<std::string>{r.trace});
        f.CalcWithMargins();
        double expectY = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            expectY += r.scaled[i];
            EXPECT_DOUBLE_EQ(nodes[i]->y(), expectY) << "overflow " << r.overflow << " link " << i;
            expectY += 100;
        }
    }
    engine::console::setSink(oldSink);
}

TEST(RelFrame, FactorsAreNeverResetAndLateTargetsReadTheMeasurementPass) {
    RelFrame f;
    auto early = box(10, 10), late = box(10, 10);
    // `early` is placed relative to `late`, which is only placed afterwards.
    f.placeXYRelToTarget(early, late, 1, 10, 12, 0);
    f.placeRelToXAndY(late, 500, 0, 10, 100, 12, 0);
    f.CalcAndFit(560, 1000);  // maxx 610 (late) overflow 50 of total 110
    EXPECT_NEAR(f.marginscaleX, 60.0 / 110, 1e-12);
    // In the final pass `early` reads `late` where the measurement pass left it (x 600).
    EXPECT_DOUBLE_EQ(early->x(), 600 + 10 + static_cast<int>(60.0 / 110 * 10));
    f.CalcAndFit(5000, 5000);  // fits now, but the factor stays
    EXPECT_NEAR(f.marginscaleX, 60.0 / 110, 1e-12);
}

TEST(RelFrame, AllFittingLayoutMatchesTheMeasurementPassAndChildLinksUseTheTargetBox) {
    RelFrame f;
    auto button = box(300, 100), caption = box(100, 20);
    button->addChild(caption);
    f.placeRelToXAndY(button, 540, 960, 4, 0, 4, 0);
    f.placeXYRelToTargetAsChild(caption, button, 4, 0, 13, 10);
    f.CalcOptimal();
    const double bx = button->x(), cy = caption->y();
    f.CalcAndFit(1080, 1920);
    EXPECT_DOUBLE_EQ(button->x(), bx);
    EXPECT_DOUBLE_EQ(caption->x(), 100);
    EXPECT_DOUBLE_EQ(caption->y(), cy);
    EXPECT_DOUBLE_EQ(cy, 70);
    // A child's extent is measured in its parent's space: it does not raise maxx.
    EXPECT_EQ(f.maxx, 690);
}
