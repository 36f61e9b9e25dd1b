#include "engine/display/CanvasFit.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.w, want.w, 1e-6);
    EXPECT_NEAR(got.h, want.h, 1e-6);
}
}  // namespace

// Portrait screens of the shapes the layouts handle are covered; any other shape shows the part of
// the canvas the nearest handled shape shows, whole and centred, with bars beside it.
TEST(CanvasFit, CoversHandledShapesAndFitsTheRestWhole) {
    struct Case {
        const char* what;
        Size screen;
        Rect visible, picture;
    };
    const double tablet = 1080.0 * 4 / 3;  // the canvas height a 3:4 screen shows
    const Case cases[] = {
        {"16:9 phone", {1080, 1920}, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {"19.5:9 phone", {1080, 2340}, {(1080 - 1920 * 1080 / 2340.0) / 2, 0, 1920 * 1080 / 2340.0, 1920}, {0, 0, 1080, 2340}},
        {"20:9 phone", {1440, 3200}, {108, 0, 864, 1920}, {0, 0, 1440, 3200}},
        {"3:4 tablet", {1536, 2048}, {0, 240, 1080, tablet}, {0, 0, 1536, 2048}},
        // Sideways and square: the tablet's part of the canvas, as high as the screen.
        {"phone sideways", {2532, 1170}, {0, 240, 1080, tablet}, {(2532 - 877.5) / 2, 0, 877.5, 1170}},
        {"tablet sideways", {2360, 1640}, {0, 240, 1080, tablet}, {(2360 - 1230) / 2, 0, 1230, 1640}},
        {"wide window", {1920, 1080}, {0, 240, 1080, tablet}, {(1920 - 810) / 2, 0, 810, 1080}},
        {"square", {1000, 1000}, {0, 240, 1080, tablet}, {125, 0, 750, 1000}},
        // Taller than 20:9: the 20:9 part, as wide as the screen, bars above and below.
        {"21:9 phone", {1080, 2520}, {108, 0, 864, 1920}, {0, 60, 1080, 2400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasFit f = CanvasFit::compute({1080, 1920}, c.screen);
        expectRect(f.visible, c.visible);
        expectRect(f.picture, c.picture);
        expectRect(f.safe, f.visible);
        // The mapping takes the visible part onto the picture, corner to corner.
        expectRect(f.toScreen.apply(f.visible), f.picture);
        EXPECT_DOUBLE_EQ(f.toScreen.sx, f.toScreen.sy);
    }
}

// The insets take the screen's edges off the visible part only where the picture meets them.
TEST(CanvasFit, InsetsMoveTheSafeEdgesOnlyWhereThePictureReachesTheScreenEdge) {
    struct Case {
        const char* what;
        Size screen;
        Insets insets;
        Rect safe;
    };
    const double s = 2340.0 / 1920;  // the 19.5:9 phone's scale
    const double left = (1080 - 1080 / s) / 2;
    const Case cases[] = {
        {"notch and home bar upright", {1080, 2340}, {141, 0, 102, 0}, {left, 141 / s, 1080 / s, 1920 - (141 + 102) / s}},
        // Sideways the notch is at a side, far outside the picture; the home bar still reaches it.
        {"notch sideways", {2532, 1170}, {0, 141, 63, 141}, {0, 240, 1080, 1440 - 63 / (1170 / 1440.0)}},
        // An inset wider than the bar takes off what reaches past it.
        {"inset past the bar", {1000, 1000}, {0, 175, 0, 0}, {0, 240, 1080 - 50 / (1000 / 1440.0), 1440}},
        // Insets bigger than the screen leave nothing, never a negative size.
        {"absurd insets", {1080, 1920}, {2000, 0, 2000, 0}, {0, 1920, 1080, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(CanvasFit::compute({1080, 1920}, c.screen, c.insets).safe, c.safe);
    }
}

TEST(CanvasFit, NoSizeGivesTheCanvasOneToOne) {
    for (Size screen : {Size{0, 0}, Size{-5, 100}, Size{100, 0}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        CanvasFit f = CanvasFit::compute({1080, 1920}, screen);
        EXPECT_EQ(f.toScreen, (Transform{1, 1, 0, 0}));
        EXPECT_EQ(f.visible, (Rect{0, 0, 1080, 1920}));
    }
}
