#include "framework/utils/ImageUtil.hpp"

#include <gtest/gtest.h>

#include "engine/display/Shape.hpp"

using namespace tavlora;

namespace {
std::shared_ptr<engine::Shape> rect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = engine::Shape::create();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    return s;
}
}  // namespace

TEST(ImageUtil, CloningABitmapSharesItsPixels) {
    auto data = engine::BitmapData::create(4, 3, 0xff112233);
    auto src = engine::Bitmap::create(data, false);
    src->setPosition(70, 80);
    auto a = ImageUtil::cloneToBitmap(src);
    auto b = ImageUtil::cloneToBitmap(a);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, src);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), data);
    EXPECT_EQ(b->bitmapData(), data);
    EXPECT_TRUE(a->smoothing());
    EXPECT_EQ(a->x(), 0);   // a new node, not a copy of the old one's place
    data->setPixel32(1, 1, 0xffff0000);
    EXPECT_EQ(b->bitmapData()->getPixel32(1, 1), 0xffff0000u);

    EXPECT_EQ(ImageUtil::cloneToBitmap(nullptr), nullptr);
}

TEST(ImageUtil, DrawingANodeGivesTransparentPixelsFromItsBoundsAtItsDisplayedSize) {
    // A container whose content starts at (10, 20) in its own space, placed far away.
    auto holder = std::make_shared<engine::Node>();
    holder->addChild(rect(10, 20, 30, 40, 0xff0000));
    auto corner = rect(36, 56, 4, 4, 0x0000ff);
    holder->addChild(corner);
    holder->setPosition(500, 600);

    auto px = ImageUtil::draw(*holder);
    ASSERT_EQ(px->width(), 30);
    ASSERT_EQ(px->height(), 40);
    EXPECT_EQ(px->getPixel32(0, 0), 0xffff0000u);
    EXPECT_EQ(px->getPixel32(29, 39), 0xff0000ffu);   // the blue square on top, bottom-right

    auto copy = ImageUtil::cloneToBitmap(holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bitmapData()->width(), 30);

    // Scaled: the picture has the displayed size.
    auto wide = rect(0, 0, 40, 20, 0x00ff00);
    wide->setScale(0.5);
    auto half = ImageUtil::draw(*wide);
    EXPECT_EQ(half->width(), 20);
    EXPECT_EQ(half->height(), 10);
    EXPECT_EQ(half->getPixel32(10, 5), 0xff00ff00u);

    // Uncovered pixels stay fully transparent.
    auto ring = engine::Shape::create();
    ring->graphics().beginFill(0xffffff);
    ring->graphics().drawCircle(50, 50, 50);
    auto disc = ImageUtil::draw(*ring);
    EXPECT_EQ(disc->getPixel32(0, 0), 0x00000000u);
    EXPECT_EQ(disc->getPixel32(50, 50) >> 24, 0xffu);

    // Nothing drawn: an empty picture, not a crash.
    auto nothing = ImageUtil::draw(engine::Node());
    EXPECT_EQ(nothing->width(), 0);
}
