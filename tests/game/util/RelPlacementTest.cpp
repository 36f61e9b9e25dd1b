/*
 * Checks where placement by numeric mode codes and margins puts a node, in units of the node's
 * parent. The first test runs a table: each row builds a fresh node, applies one placement call
 * and compares the resulting x and y, so rows cannot affect one another. The second measures
 * against another node that is moved and scaled, once as a sibling and once as the parent.
 */
#include "game/util/RelPlacement.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../support/Box.hpp"
#include "game/util/LayoutSize.hpp"

using tavlora::RelPlacement;

namespace {
// An element with a fixed drawn size.
using testsupport::Box;

// Drawn 500 x 500, but laid out as 300 x 200.
struct Graph : Box, tavlora::LayoutSize {
    Graph() : Box(500, 500) {}
    int w() const override { return 300; }
    int h() const override { return 200; }
};

constexpr int LEFT = 96, TOP = 0, BOTTOM = 1920;  // a tall phone's visible area

struct Case {
    std::string what;
    std::function<std::shared_ptr<engine::Node>()> make;
    // The parameter is the base class, so the `auto&` lambdas in the table see a plain Node; the
    // Graph row therefore passes only if its layout size is found at run time.
    std::function<void(engine::Node&)> place;
    double x, y;
};
}  // namespace

TEST(RelPlacement, PlacesByModeAndMargin) {
    // Returns a factory rather than a node; width and height are captured by value because the
    // factory runs after this call has returned.
    auto box = [](double w, double h) { return [=] { return std::make_shared<Box>(w, h); }; };
    // Expected values follow from size and margin: the corner row gives y = 1920 - 150 - 50 =
    // 1720, the negative margin x = (1080 - 100) / 2 - 50 = 440, and single code 1 gives x = 100 +
    // 50 + 5 and y = 100 + (60 - 40) / 2.
    const Case cases[] = {
        {"pinned to the bottom-left visible corner", box(150, 150),
         [](auto& n) { RelPlacement::placeRelToXAndY(n, LEFT, BOTTOM, 10, 10, 2, 50); }, LEFT + 10, BOTTOM - 200},
        {"banner centred under the top edge", box(600, 100),
         [](auto& n) { RelPlacement::placeRelToXAndY(n, 540, TOP, 4, 0, 3, 0); }, 240, TOP},
        {"modes of the other axis leave coordinates alone", box(10, 10),
         [](auto& n) { n.setPosition(7, 9); RelPlacement::placeRelToXAndY(n, 500, 500, 2, 5, 0, 5); }, 7, 9},
        {"layout size wins over drawn size", [] { return std::make_shared<Graph>(); },
         [](auto& n) { RelPlacement::placeXYRelTo(n, 4, 4, 0, 0, 0, 0, 1000, 1000); }, 350, 400},
        {"odd reference width centres on a half unit", box(50, 50),
         [](auto& n) { RelPlacement::placeXRelTo(n, 4, 0, 0, 101); }, 25.5, 0},
        {"real margins arrive truncated (18.0 and 3.6)", box(10, 10),
         [](auto& n) { RelPlacement::placeRelToXAndY(n, 100, 100, 10, 0.36 * 50, 12, 0.36 * 10); }, 118, 103},
        {"negative margin shifts the other way", box(100, 10),
         [](auto& n) { RelPlacement::placeXRelTo(n, 19, -50, 0, 1080); }, 440, 0},
        {"point reference: inside and outside coincide", box(20, 30),
         [](auto& n) { RelPlacement::placeRelToXAndY(n, 100, 100, 11, 5, 13, 5); }, 75, 65},
        {"single code centres the other axis", box(20, 40),
         [](auto& n) { RelPlacement::placeRelTo(n, 1, 5, 100, 100, 50, 60); }, 155, 110},
        {"single code 19 centres x only, no margin", box(20, 40),
         [](auto& n) { n.setY(3); RelPlacement::placeRelTo(n, 19, 50, 100, 100, 50, 60); }, 115, 3},
        {"unknown mode changes nothing", box(20, 40),
         [](auto& n) { n.setPosition(1, 2); RelPlacement::placeRelTo(n, 7, 50, 100, 100, 50, 60); }, 1, 2},
    };
    for (const auto& c : cases) {
        auto n = c.make();
        c.place(*n);
        EXPECT_DOUBLE_EQ(n->x(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(n->y(), c.y) << c.what;
    }
}

TEST(RelPlacement, TargetsAreMeasuredWithScaleAndAsChildUsesTheirOwnBox) {
    auto target = std::make_shared<Box>(100, 50);
    // The fractions are there to be dropped: the results below count from 200 and 300.
    target->setPosition(200.7, 300.2);
    target->setScale(2);  // displayed 200 x 100
    auto self = std::make_shared<Box>(20, 10);
    RelPlacement::placeRelToTarget(*target, *self, 3, 10);  // below, centred on x
    EXPECT_DOUBLE_EQ(self->x(), 200 + 100 - 10);
    EXPECT_DOUBLE_EQ(self->y(), 300 + 100 + 10);
    // As a child, the target's position no longer counts but its scaled size still does: x = (200
    // - 20) / 2 = 90 and y = (100 - 10) / 2 = 45.
    RelPlacement::placeRelToTargetAsChild(*target, *self, 4, 0);
    EXPECT_DOUBLE_EQ(self->x(), 90);
    EXPECT_DOUBLE_EQ(self->y(), 45);
    EXPECT_EQ(RelPlacement::GetWidth(*target), 200);
}
