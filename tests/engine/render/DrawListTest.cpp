/*
 * Checks damageBetween, which compares the draws of the last frame with those of the current one
 * and answers with the area to draw again. The lists are built by hand, so no renderer or screen
 * takes part. The answer has parts the tests hold against each other: `rects` for the separate
 * areas, `rect` for the box around them, and `whole` when no smaller area will do. The order of a
 * list counts too: swapping two draws asks for the whole frame.
 */
#include "engine/render/DrawList.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Layer : RenderLayer {
    int w, h;
    Layer(int w_, int h_) : w(w_), h(h_) {}
    int width() const override { return w; }
    int height() const override { return h; }
};

const Rect kScreen{0, 0, 540, 960};

// The source is the full bitmap, so a `dst` of another size than the bitmap makes a stretched
// draw.
DrawItem picture(const BitmapData::Ptr& bmp, Rect dst, double alpha = 1) {
    DrawItem d;
    d.kind = DrawItem::Kind::Bitmap;
    d.clip = kScreen;
    d.dst = dst;
    d.src = {0, 0, static_cast<double>(bmp->width()), static_cast<double>(bmp->height())};
    d.alpha = alpha;
    d.smooth = true;
    d.bitmap = bmp;
    d.revision = bmp->revision();
    return d;
}

// Kind and alpha stay at DrawItem's defaults, so changing those defaults changes what these tests
// compare.
DrawItem fill(Rect dst, std::uint32_t rgb) {
    DrawItem d;
    d.clip = kScreen;
    d.dst = dst;
    d.rgb = rgb;
    return d;
}

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

// What changed between two frames' draws, and only that, is drawn again.
TEST(DrawList, DamageIsWhereTheDrawsOfTwoFramesDiffer) {
    auto a = BitmapData::create(50, 50, 0xff00ff00), b = BitmapData::create(50, 50, 0x80ff0000);
    auto big = BitmapData::create(200, 200, 0xff0000ff);
    const DrawList base = {fill(kScreen, 0x202020), picture(a, {10, 10, 50, 50}), picture(b, {100, 100, 50, 50})};
    // Index 0 is the background, 1 is `a` and 2 is `b`; the base list itself stays untouched for
    // the next case.
    auto with = [&](int i, DrawItem d) {
        DrawList l = base;
        l[i] = std::move(d);
        return l;
    };
    // `c` has the size and colour of `a`, so the damage expected here comes from it being another
    // bitmap, not from comparing pixels.
    auto changedPixels = [&] {
        auto c = BitmapData::create(50, 50, 0xff00ff00);
        DrawList l = base;
        l[1] = picture(c, {10, 10, 50, 50});
        return l;
    };
    DrawList appear = base, disappear = base, reordered = base, stretched = base;
    appear.push_back(fill({300, 300, 20, 20}, 0xffffff));
    disappear.pop_back();
    std::swap(reordered[1], reordered[2]);
    // A picture drawn smaller across the place where `a` moves: it is drawn again whole.
    stretched.insert(stretched.begin() + 1, picture(big, {40, 0, 100, 100}));
    DrawList stretchedMoved = stretched;
    // The insertion above pushed `a` from index 1 to 2. Its move covers 10,10 to 60,80, which
    // overlaps the stretched picture at 40,0 to 140,100, so the damage grows to 10,0 to 140,100.
    stretchedMoved[2] = picture(a, {10, 30, 50, 50});
    struct Case {
        const char* name;
        DrawList before, now;
        Rect damage;
        bool whole;
    };
    // In the fractional case the edges 10.4 and 60.4 count as 10 and 60, while 60.6 counts as 61.
    // Joined with the old place at 10,10 to 60,60 that is 50 wide and 51 high.
    const Case cases[] = {
        {"nothing changed", base, base, {}, false},
        {"a picture moved", base, with(1, picture(a, {20, 10, 50, 50})), {10, 10, 60, 50}, false},
        {"its alpha changed", base, with(2, picture(b, {100, 100, 50, 50}, 0.5)), {100, 100, 50, 50}, false},
        {"its pixels changed", base, changedPixels(), {10, 10, 50, 50}, false},
        {"a draw appeared", base, appear, {300, 300, 20, 20}, false},
        {"a draw went", base, disappear, {100, 100, 50, 50}, false},
        {"two draws swapped places in the order", base, reordered, {}, true},
        {"a stretched draw touched", stretched, stretchedMoved, {10, 0, 130, 100}, false},
        {"fractional edges round out to whole pixels", base, with(1, picture(a, {10.4, 10.6, 50, 50})), {10, 10, 50, 51},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage d = damageBetween(c.before, c.now);
        EXPECT_EQ(d.whole, c.whole);
        // For a whole frame the rectangle is not compared, so the swapped case leaves it empty.
        if (!c.whole) {
            EXPECT_TRUE(sameRect(d.rect, c.damage)) << d.rect.x << "," << d.rect.y << " " << d.rect.w << "x" << d.rect.h;
        }
    }
}

// The last frame's layers may be gone by the next frame: comparing with their draws does not
// touch them.
TEST(DrawList, ALayerGoneSinceTheLastFrameIsComparedWithoutBeingTouched) {
    DrawList before;
    {
        auto layer = std::make_unique<Layer>(80, 40);
        DrawItem d;
        d.kind = DrawItem::Kind::Layer;
        d.clip = kScreen;
        d.dst = {0, 0, 160, 80};  // drawn at twice its size
        d.layer = layer.get();
        // The size is copied into the draw because the layer is destroyed at the end of this
        // block, and by the comparison `d.layer` points at nothing.
        d.layerW = layer->width();
        d.layerH = layer->height();
        before.push_back(d);
    }
    DrawList now = {fill({150, 70, 20, 20}, 0xffffff)};
    Damage d = damageBetween(before, now);
    EXPECT_FALSE(d.whole);
    // The fill alone would be 150,70 to 170,90, but it touches the stretched layer at 0,0 to
    // 160,80, so that is taken in whole.
    EXPECT_TRUE(sameRect(d.rect, Rect{0, 0, 170, 90}));
}

// Changes far apart are drawn and shown as rectangles of their own; near or overlapping ones as
// one. The rectangles never overlap (a pixel would be drawn twice for nothing) and hold every
// changed pixel.
TEST(DrawList, ChangesFarApartStayApartAndNearOnesJoin) {
    auto bg = fill(kScreen, 0x202020);
    auto big = BitmapData::create(200, 200, 0xff0000ff);
    // Each list starts with the same background, so only the spots differ between two lists.
    auto spots = [&](std::initializer_list<Rect> where) {
        DrawList l = {bg};
        for (const Rect& r : where) l.push_back(fill(r, 0xffffff));
        return l;
    };
    struct Case {
        const char* name;
        DrawList before, now;
        std::vector<Rect> rects;
    };
    // Side by side, the gap is 4 pixels (100 to 104) and the two join into 20 to 184. With five
    // spots only four rectangles are expected: the closest pair, 430 pixels apart at the left,
    // becomes one from 480 to 930.
    const Case cases[] = {
        {"the round counter at the top and an answer at the bottom", spots({}),
         spots({{20, 20, 80, 30}, {100, 800, 300, 80}}), {{20, 20, 80, 30}, {100, 800, 300, 80}}},
        {"two changes side by side", spots({}), spots({{20, 20, 80, 30}, {104, 20, 80, 30}}), {{20, 20, 164, 30}}},
        {"two large changes a little apart, as sliding cards leave them", spots({}),
         spots({{0, 300, 380, 370}, {400, 300, 140, 370}}), {{0, 300, 540, 370}}},
        {"overlapping changes", spots({}), spots({{20, 20, 80, 80}, {60, 60, 80, 80}}), {{20, 20, 120, 120}}},
        {"a draw moved far: where it was and where it is", spots({{10, 10, 40, 40}}), spots({{10, 900, 40, 40}}),
         {{10, 900, 40, 40}, {10, 10, 40, 40}}},
        {"more far-apart changes than kept: the nearest are joined", spots({}),
         spots({{0, 0, 10, 10}, {500, 0, 10, 10}, {0, 480, 10, 10}, {500, 480, 10, 10}, {0, 920, 10, 10}}),
         {{0, 0, 10, 10}, {500, 0, 10, 10}, {0, 480, 10, 450}, {500, 480, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage d = damageBetween(c.before, c.now);
        ASSERT_FALSE(d.whole);
        ASSERT_EQ(d.rects.size(), c.rects.size());
        Rect bound;
        for (const Rect& want : c.rects) {  // in any order
            bool found = false;
            for (const Rect& r : d.rects) found = found || sameRect(r, want);
            EXPECT_TRUE(found) << "missing " << want.x << "," << want.y << " " << want.w << "x" << want.h;
            bound = bound.united(want);
        }
        // `rect` must stay the box around all the parts.
        EXPECT_TRUE(sameRect(d.rect, bound));
    }

    // A stretched picture between two changes that each touch it: both grow around it, meet and
    // become one rectangle holding the picture whole.
    DrawList before = {bg, picture(big, {100, 100, 100, 300})}, now = before;
    now.push_back(fill({90, 90, 20, 20}, 0xffffff));
    now.push_back(fill({190, 390, 20, 20}, 0xffffff));
    Damage d = damageBetween(before, now);
    ASSERT_EQ(d.rects.size(), 1u);
    // The picture spans 100,100 to 200,400. The first change grows to 90,90 to 200,400 and the
    // second to 100,100 to 210,410; these overlap, which leaves one rectangle from 90,90 to
    // 210,410.
    EXPECT_TRUE(sameRect(d.rects[0], Rect{90, 90, 120, 320}));
}
