/*
 * Renders small stages and checks which draws come out, where, and how often cached pictures are
 * made anew. Most tests hand the Renderer a context that paints nothing and notes each call with
 * the clip in force, so the expected numbers are target pixels, not design units. The last test
 * paints into real bitmaps instead, since there the pixels themselves must match. A Renderer keeps
 * state from frame to frame (layers, the last scale, what was drawn), so the order of the
 * renderStage calls is part of what is tested.
 */
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/render/BitmapRenderContext.hpp"

using namespace engine;

namespace {
// Records what the renderer asks for, in target pixels.
struct RecordingContext : RenderContext {
    // `clip` is the clip at the moment of the draw, and `inLayer` tells draws that fill a cached
    // picture from those that go to the target.
    struct Draw { std::string what; Rect dst; double alpha; Rect clip; bool inLayer; };
    std::vector<Draw> draws;
    // Each entry is already cut by the ones below it, so the last one alone is the clip in force
    // and a pop brings back the outer one. Empty means the full target.
    std::vector<Rect> clips;
    int layersMade = 0, depth = 0;
    struct Layer : RenderLayer {
        int w, h;
        Layer(int w_, int h_) : w(w_), h(h_) {}
        int width() const override { return w; }
        int height() const override { return h; }
    };
    int targetWidth() const override { return 540; }
    int targetHeight() const override { return 960; }
    Rect clip() const override { return clips.empty() ? Rect{0, 0, 540, 960} : clips.back(); }
    std::vector<std::uint32_t> cleared;
    void clear(std::uint32_t rgb) override { cleared.push_back(rgb); }
    void fillRect(const Rect& px, std::uint32_t, double a) override { draws.push_back({"rect", px, a, clip(), depth > 0}); }
    void drawBitmap(const std::shared_ptr<const BitmapData>&, const Rect&, const Rect& dst, double a, bool) override {
        draws.push_back({"bitmap", dst, a, clip(), depth > 0});
    }
    void pushClip(const Rect& px) override { clips.push_back(clip().intersected(px)); }
    void popClip() override { clips.pop_back(); }
    std::unique_ptr<RenderLayer> createLayer(int w, int h) override {
        ++layersMade;
        return std::make_unique<Layer>(w, h);
    }
    void beginLayer(RenderLayer&) override { ++depth; }
    void endLayer() override { --depth; }
    // Noted as outside any layer, so counting `inLayer` draws finds only the fills and bitmaps
    // that went into a cached picture.
    void drawLayer(const RenderLayer&, const Rect& dst, double a) override { draws.push_back({"layer", dst, a, clip(), false}); }
};

// The shape is drawn from its own origin and placed by the node's position, so moving it later
// leaves its graphics as they are.
std::shared_ptr<Shape> rect(double x, double y, double w, double h) {
    auto s = Shape::create();
    s->graphics().beginFill(0xffffff);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}
}  // namespace

TEST(Renderer, MapsToPixelsMultipliesAlphaSkipsHiddenAndClipsToMasks) {
    auto stage = std::make_shared<Stage>(1080, 1920, 540, 960);   // cover scale 0.5
    auto group = std::make_shared<Node>();
    group->setPosition(100, 100);
    group->setAlpha(0.5);
    auto child = rect(10, 10, 100, 100);
    child->setAlpha(0.5);
    group->addChild(child);
    auto hidden = rect(0, 0, 10, 10);
    hidden->setVisible(false);
    group->addChild(hidden);
    auto masked = std::make_shared<Node>();
    masked->setMask(Rect{0, 0, 50, 50});
    masked->setPosition(200, 0);
    masked->addChild(Bitmap::create(BitmapData::create(100, 100)));
    stage->addChild(group);
    stage->addChild(masked);

    RecordingContext ctx;
    Renderer r(ctx);
    r.renderStage(*stage);
    ASSERT_EQ(ctx.draws.size(), 2u);
    // (100 + 10) x 0.5 = 55 and 100 x 0.5 = 50; the alphas of group and child multiply to 0.25.
    EXPECT_EQ(ctx.draws[0].dst, (Rect{55, 55, 50, 50}));
    EXPECT_DOUBLE_EQ(ctx.draws[0].alpha, 0.25);
    EXPECT_EQ(ctx.draws[1].dst, (Rect{100, 0, 50, 50}));
    // The mask only narrows the clip: the bitmap still goes out at its full 50 x 50, while 50
    // design units of mask leave 25 pixels of it visible.
    EXPECT_EQ(ctx.draws[1].clip, (Rect{100, 0, 25, 25}));
    // Left over clips would cut every later draw, so pushes and pops must balance.
    EXPECT_TRUE(ctx.clips.empty());
}

TEST(Renderer, CachedNodeIsRedrawnOnlyWhenSomethingBelowChanges) {
    // Canvas and stage size are equal, so the scale is 1 and positions read directly as pixels.
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 1920);
    auto panel = std::make_shared<Node>();
    auto a = rect(0, 0, 100, 100), b = rect(200, 0, 100, 100);
    panel->addChild(a);
    panel->addChild(b);
    panel->setCacheAsBitmap(true);
    stage->addChild(panel);

    RecordingContext ctx;
    Renderer r(ctx);
    r.renderStage(*stage);
    EXPECT_EQ(r.layerRedraws(), 1u);
    int drawnInLayer = static_cast<int>(std::count_if(ctx.draws.begin(), ctx.draws.end(), [](auto& d) { return d.inLayer; }));
    EXPECT_EQ(drawnInLayer, 2);

    panel->setPosition(300, 400);   // moving the cached node reuses its picture
    panel->setAlpha(0.5);
    ctx.draws.clear();
    r.renderStage(*stage);
    EXPECT_EQ(r.layerRedraws(), 1u);
    ASSERT_EQ(ctx.draws.size(), 1u);
    EXPECT_EQ(ctx.draws[0].what, "layer");
    // The children reach 300 x 100 from the panel's corner; the cached picture is expected one
    // pixel larger each way.
    EXPECT_EQ(ctx.draws[0].dst, (Rect{300, 400, 301, 101}));
    EXPECT_DOUBLE_EQ(ctx.draws[0].alpha, 0.5);

    b->setY(10);                     // a change below redraws it
    r.renderStage(*stage);
    EXPECT_EQ(r.layerRedraws(), 2u);

    // A scale that keeps changing (a tween) stretches the picture; once it holds, it is redrawn.
    panel->setScale(0.9);
    // The scale differs from the frame before in this render and in the next, so the count stays
    // at 2. The third render finds 0.8 again and makes the picture anew.
    r.renderStage(*stage);
    panel->setScale(0.8);
    r.renderStage(*stage);
    EXPECT_EQ(r.layerRedraws(), 2u);
    r.renderStage(*stage);
    EXPECT_EQ(r.layerRedraws(), 3u);
}

// Under an opaque picture that covers the whole screen nothing is drawn, not even the clear; a
// picture with transparent pixels, one not quite full screen or one faded hides nothing.
TEST(Renderer, NothingIsDrawnUnderAnOpaquePictureThatCoversTheScreen) {
    struct Case {
        const char* name;
        std::uint32_t argb;
        Rect at;  // design canvas, shown at half size on the 540 x 960 target
        double alpha;
        bool hides;
    };
    // The larger picture runs from -40 to 1160 and from -40 to 1960, past 1080 x 1920 on all
    // sides. The short one ends at 950 of the 960 target pixels, which is enough to need what lies
    // under it.
    const Case cases[] = {
        {"opaque, full screen", 0xff336699, {0, 0, 1080, 1920}, 1, true},
        {"opaque, larger than the screen", 0xff336699, {-40, -40, 1200, 2000}, 1, true},
        {"with transparent pixels", 0x80336699, {0, 0, 1080, 1920}, 1, false},
        {"faded", 0xff336699, {0, 0, 1080, 1920}, 0.9, false},
        {"short of the bottom edge", 0xff336699, {0, 0, 1080, 1900}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = std::make_shared<Stage>(1080, 1920, 540, 960);
        auto under = Shape::create();
        under->graphics().beginFill(0xff0000);
        under->graphics().drawRect(0, 0, 100, 100);
        stage->addChild(under);
        auto cover = Bitmap::create(BitmapData::create(static_cast<int>(c.at.w), static_cast<int>(c.at.h), c.argb));
        cover->setPosition(c.at.x, c.at.y);
        cover->setAlpha(c.alpha);
        stage->addChild(cover);
        auto over = Shape::create();
        over->graphics().beginFill(0x00ff00);
        over->graphics().drawRect(0, 0, 100, 100);
        stage->addChild(over);
        RecordingContext ctx;
        Renderer r(ctx);
        r.renderStage(*stage);
        EXPECT_EQ(r.lastCover() == cover.get(), c.hides);
        // A hiding cover drops the red shape below it and leaves two draws; otherwise all three
        // are made.
        ASSERT_EQ(ctx.draws.size(), c.hides ? 2u : 3u) << "the picture and what is over it";
        EXPECT_EQ(ctx.draws.back().what, "rect");
    }
}

// A canvas fitted into a wider target: everything is cleared to the stage's background (no node
// covers the bars) and the drawing is clipped to the picture, so what reaches past the canvas
// never shows in the bars.
TEST(Renderer, AFittedCanvasIsClippedToItsPictureOverTheBackground) {
    auto stage = std::make_shared<Stage>(1080, 1920, 540, 960);
    stage->setBackground(0x3f8fe8);
    stage->addChild(rect(-200, -400, 1480, 2720));  // opaque and past the canvas on every side
    stage->resize(960, 540);                         // sideways: bars left and right
    RecordingContext ctx;
    Renderer r(ctx);
    r.renderStage(*stage);
    // The shape is opaque and covers the canvas, yet the clear must still run, because the bars
    // lie outside the canvas.
    EXPECT_EQ(ctx.cleared, (std::vector<std::uint32_t>{0x3f8fe8}));
    ASSERT_EQ(ctx.draws.size(), 1u);
    const Rect picture = stage->fit().picture;
    EXPECT_GT(picture.x, 0);
    // The recording target stays 540 x 960 although the stage is now 960 x 540, so the expected
    // clip is cut to the target as well.
    EXPECT_EQ(ctx.draws[0].clip, picture.intersected(Rect{0, 0, 540, 960}));
    EXPECT_TRUE(ctx.clips.empty());
}

// Two changes far apart are drawn as two parts, and the screen comes out as a whole frame's.
TEST(Renderer, ChangesFarApartAreDrawnAsSeparatePartsWithTheWholeFramesPixels) {
    auto stage = std::make_shared<Stage>(540, 960, 540, 960);
    stage->setBackground(0x102030);
    auto counter = rect(20, 20, 80, 30), answer = rect(100, 800, 300, 80), still = rect(200, 400, 100, 100);
    for (const auto& n : {counter, answer, still}) stage->addChild(n);
    auto partly = BitmapData::create(540, 960, 0), whole = BitmapData::create(540, 960, 0);
    BitmapRenderContext partCtx(partly), wholeCtx(whole);
    Renderer parts(partCtx), all(wholeCtx);
    // Only `parts` draws changes alone; `all` renders the same stage in full and serves as the
    // reference.
    parts.setIncremental(true);
    parts.renderStage(*stage);
    ASSERT_EQ(parts.drawnParts().size(), 1u) << "the first frame is whole";

    counter->setAlpha(0.5);
    answer->setX(110);
    parts.renderStage(*stage);
    all.renderStage(*stage);
    const auto& drawn = parts.drawnParts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (Rect{20, 20, 80, 30}));
    // The answer moved from 100 to 110, so its old and new places together span 100 to 410. The
    // counter only faded and keeps its rectangle.
    EXPECT_EQ(drawn[1], (Rect{100, 800, 310, 80}));
    // `still` was painted in the first frame only, so it matches here just because the second
    // frame left its pixels alone. ASSERT stops at the first difference instead of reporting up to
    // 518400 of them.
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            ASSERT_EQ(partly->getPixel32(x, y), whole->getPixel32(x, y)) << x << "," << y;

    parts.renderStage(*stage);
    EXPECT_TRUE(parts.drawnParts().empty()) << "nothing changed, nothing drawn";
}
