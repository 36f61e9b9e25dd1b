#include "engine/platform/sdl/SdlRuntime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/text/TextEngine.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
RuntimeConfig headless(int w = 540, int h = 960) {
    RuntimeConfig c = RuntimeConfig::virtualHeadless(fs::temp_directory_path() / "tavlora-runtime-test-data",
                                                     TAVLORA_SOURCE_DIR, w, h);
    c.fontsDir = fs::path(TAVLORA_FIXTURES_DIR) / "engine/fonts";
    return c;
}

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& p) {
        SDL_Surface* raw = IMG_Load(p.c_str());
        if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    ~Picture() { SDL_FreeSurface(s); }
    std::uint32_t rgb(int x, int y) const {
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
    }
};

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = Shape::create();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

bool near(std::uint32_t a, std::uint32_t b, int tol = 24) {
    for (int sh : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> sh) & 0xff) - static_cast<int>((b >> sh) & 0xff)) > tol) return false;
    return true;
}
}  // namespace

// Draws one of everything on a half-size screen (cover scale 0.5) and checks pixels of the PNG.
TEST(SdlRuntime, HeadlessFrameShowsShapesBitmapsMasksAndText) {
    auto rt = Runtime::create(headless());
    Stage& st = rt->stage();
    st.addChild(rect(0, 0, 1080, 1920, 0x202020));

    auto circle = Shape::create();
    circle->graphics().beginFill(0xff0000);
    circle->graphics().drawCircle(200, 200, 100);
    circle->graphics().beginFill(0x00ff00, 1.0);
    circle->graphics().drawRoundRect(400, 100, 200, 200, 80);
    circle->graphics().endFill();
    circle->graphics().lineStyle(20, 0x0000ff);
    circle->graphics().moveTo(700, 100);
    circle->graphics().lineTo(700, 300);
    st.addChild(circle);

    // A picture: left half yellow, right half cyan, shown at 2x.
    auto pixels = BitmapData::create(100, 100, 0xffffff00);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) pixels->setPixel32(x, y, 0xff00ffff);
    auto pic = Bitmap::create(pixels);
    pic->setPosition(100, 400);
    pic->setScale(2);
    st.addChild(pic);

    // A triangle filled with the same picture, unrepeated: outside the picture stays clear.
    auto tri = Shape::create();
    tri->graphics().beginBitmapFill(pixels, Transform{1, 1, 600, 400});
    tri->graphics().moveTo(600, 400);
    tri->graphics().lineTo(900, 400);
    tri->graphics().lineTo(600, 700);
    tri->graphics().endFill();
    st.addChild(tri);

    // A mask crops a big white square to its top-left 100 x 100.
    auto clip = std::make_shared<Node>();
    clip->setPosition(100, 800);
    clip->setMask(Rect{0, 0, 100, 100});
    clip->addChild(rect(0, 0, 400, 400, 0xffffff));
    st.addChild(clip);

    // A cached group at half opacity over the dark background.
    auto cached = std::make_shared<Node>();
    cached->setPosition(600, 800);
    cached->addChild(rect(0, 0, 200, 200, 0xffffff));
    auto veil = rect(0, 200, 200, 100, 0xffffff);   // half-transparent inside the cached picture
    veil->setAlpha(0.5);
    cached->addChild(veil);
    cached->setAlpha(0.5);
    cached->setCacheAsBitmap(true);
    st.addChild(cached);

    auto text = TextField::create();
    TextFormat f;
    f.font = "Test Mono";
    f.size = 80;
    f.color = 0xffffff;
    f.align = TextAlign::Center;
    text->setFormat(f);
    text->setBoxSize(1080, 300);
    text->setText("Tavlora\nok");
    text->setBackground(0x000080);
    text->setShadow(TextShadow{8, 0xff0000, 1.0});
    text->setPosition(0, 1300);
    st.addChild(text);

    fs::path out = fs::path(TAVLORA_BIN_DIR).parent_path() / "engine-render-test.png";
    ASSERT_TRUE(rt->snapshot(out));
    Picture p(out);
    ASSERT_TRUE(p.s);
    ASSERT_EQ(p.s->w, 540);
    auto at = [&](double cx, double cy) { return p.rgb(static_cast<int>(cx / 2), static_cast<int>(cy / 2)); };
    EXPECT_EQ(at(200, 200), 0xff0000u);          // circle centre
    EXPECT_EQ(at(110, 110), 0x202020u);          // inside its box, outside the circle
    EXPECT_EQ(at(500, 200), 0x00ff00u);
    EXPECT_EQ(at(404, 104), 0x202020u);          // the rounded corner is cut off
    EXPECT_EQ(at(700, 200), 0x0000ffu);          // the line
    EXPECT_EQ(at(150, 500), 0xffff00u);          // picture, left half
    EXPECT_EQ(at(250, 500), 0x00ffffu);          // right half, scaled 2x
    EXPECT_EQ(at(620, 420), 0xffff00u);          // picture fill inside the triangle
    EXPECT_EQ(at(680, 420), 0x00ffffu);
    EXPECT_EQ(at(750, 450), 0x202020u);          // in the triangle but beyond the picture
    EXPECT_EQ(at(150, 850), 0xffffffu);          // inside the mask
    EXPECT_EQ(at(250, 850), 0x202020u);          // cropped
    EXPECT_TRUE(near(at(700, 900), 0x909090));   // half of white over dark grey
    EXPECT_TRUE(near(at(700, 1050), 0x595959));  // a quarter of white: not darkened by the cache
    EXPECT_EQ(at(20, 1320), 0x000080u);          // text background

    int white = 0, red = 0;
    for (int y = 1300; y < 1600; y += 2)
        for (int x = 0; x < 1080; x += 2) {
            std::uint32_t c = at(x, y);
            white += c == 0xffffff;
            red += c == 0xff0000;
        }
    EXPECT_GT(white, 200);   // glyphs
    EXPECT_GT(red, 50);      // their shadow
    EXPECT_EQ(text->numLines(), 2);
}

TEST(SdlRuntime, TextMeasuresWrapsAndCentres) {
    auto rt = Runtime::create(headless());
    auto t = TextField::create();
    TextFormat f;
    f.font = "Test Mono";
    f.size = 40;
    t->setFormat(f);
    t->setText("abc");
    double w3 = t->textWidth();
    t->setText("abcdef");
    EXPECT_NEAR(t->textWidth(), 2 * w3, 2);      // a monospaced font
    EXPECT_GT(t->textHeight(), 40);
    double oneLine = t->textHeight();

    t->setBoxSize(w3 / 3 * 7 + 4 + 1, 500);      // room for "abc abc" plus the gutter
    t->setWordWrap(true);
    t->setText("abc abc abc");
    EXPECT_EQ(t->numLines(), 2);
    EXPECT_LE(t->textWidth(), t->boxWidth() - 4);
    EXPECT_NEAR(t->textHeight(), 2 * oneLine, 1);
    t->setWidth(1000);                           // a text field's width is its box
    EXPECT_EQ(t->numLines(), 1);
    EXPECT_DOUBLE_EQ(t->scaleX(), 1);
    f.size = 80;
    t->setFormat(f);
    EXPECT_GT(t->textWidth(), 2 * w3 * 2);
}

TEST(SdlRuntime, VirtualTimeRunsWholeFramesThatAddUp) {
    auto rt = Runtime::create(headless());
    int frames = 0;
    double total = 0;
    rt->scheduler().onFrame([&](double dt) { ++frames; total += dt; });
    rt->advance(1000);
    EXPECT_EQ(rt->clock().nowMs(), 1000);
    EXPECT_EQ(frames, 60);
    rt->advance(5);
    EXPECT_EQ(rt->clock().nowMs(), 1005);
    EXPECT_GE(rt->firstFrameMs(), 0);
}

// Work held for after the first frame runs on the turn after it was presented, in the order it
// was asked for, also when asked during the first frame's own turn; asked later, it is posted.
TEST(SdlRuntime, WorkForAfterTheFirstFrameRunsOnTheTurnAfterItInOrder) {
    auto rt = Runtime::create(headless());
    std::vector<std::string> ran;
    auto note = [&](std::string name) {
        return [&ran, &rt, name] { ran.push_back(name + (rt->firstFrameMs() >= 0 ? "" : " before the frame")); };
    };
    rt->afterFirstFrame(note("a"));
    rt->afterFirstFrame(note("b"));
    rt->scheduler().post([&] { rt->afterFirstFrame(note("asked in the first turn")); });
    rt->runFrame();
    EXPECT_TRUE(ran.empty());
    rt->runFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "asked in the first turn"}));
    rt->afterFirstFrame(note("later"));
    EXPECT_EQ(ran.size(), 3u) << "posted, not run at once";
    rt->runFrame();
    EXPECT_EQ(ran.back(), "later");
}

// Where a stand-in covers the game, parts of the start-up picture left out of the first frame
// run on the turn after it; the picture is whole with the frame of the turn that ran the last of
// them, not before. Without such parts the first frame is the whole picture; a part asked later
// only runs. Without a stand-in the parts are drawn in the first frame.
TEST(SdlRuntime, TheStartUpPictureIsWholeWithTheFrameThatDrawsItsLastPart) {
    RuntimeConfig covered = headless();
    covered.startUpStandIn = true;
    {
        auto rt = Runtime::create(covered);
        int ran = 0;
        rt->finishStartUpPicture([&] { ++ran; });
        rt->scheduler().post([&] { rt->finishStartUpPicture([&] { ++ran; }); });
        rt->runFrame();
        EXPECT_GE(rt->firstFrameMs(), 0);
        EXPECT_EQ(ran, 0);
        EXPECT_LT(rt->startUpPictureMs(), 0) << "its text is still to come";
        rt->runFrame();
        EXPECT_EQ(ran, 2);
        EXPECT_GE(rt->startUpPictureMs(), rt->firstFrameMs());
        const double whole = rt->startUpPictureMs();
        rt->finishStartUpPicture([&] { ++ran; });
        rt->runFrame();
        EXPECT_EQ(ran, 3);
        EXPECT_EQ(rt->startUpPictureMs(), whole);
    }
    {
        auto rt = Runtime::create(covered);
        rt->runFrame();
        EXPECT_EQ(rt->startUpPictureMs(), rt->firstFrameMs());
    }
    auto rt = Runtime::create(headless());
    int ran = 0;
    rt->finishStartUpPicture([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "nothing would cover the gap";
    rt->runFrame();
    EXPECT_EQ(rt->startUpPictureMs(), rt->firstFrameMs());
}

TEST(SdlRuntime, KeyNamesAreThePlatformsAndTheGameSeesTheBackKeyAsBack) {
    auto rt = Runtime::create(headless());
    EXPECT_EQ(rt->keyName("AC Back"), "Back");
    EXPECT_EQ(rt->keyName("escape"), "Escape");
    EXPECT_EQ(rt->keyName("Return"), "Return");
    EXPECT_EQ(rt->keyName("Frobnicate"), std::nullopt);
    EXPECT_EQ(rt->keyName(""), std::nullopt);
}

TEST(SdlRuntime, PublishesItsServicesAndRestoresThemWhenGone) {
    {
        RuntimeConfig c = headless();
        c.deviceLang = "da-DK";
        c.osLocale = "nl_NL.UTF-8";
        c.platform = "ios";
        c.debugRuntime = true;
        c.seed = 42;
        c.audio = true;   // the dummy driver of the tests, or silence: either way harmless
        auto rt = Runtime::create(c);
        EXPECT_EQ(&Audio::global(), &rt->audio());
        EXPECT_EQ(&Runtime::current(), rt.get());
        EXPECT_EQ(&Scheduler::global(), &rt->scheduler());
        EXPECT_EQ(&Storage::global(), &rt->storage());
        EXPECT_EQ(&DeviceInfo::global(), &rt->device());
        EXPECT_NE(TextEngine::global(), nullptr);
        EXPECT_EQ(rt->device().language, "da");
        EXPECT_EQ(rt->device().preferredLanguages.front(), "da-DK");
        EXPECT_EQ(rt->device().osLocale, "nl_NL");
        EXPECT_EQ(rt->device().osDescription, "iPhone OS");
        EXPECT_TRUE(rt->device().debuggingRuntime);
        EXPECT_EQ(rt->stage().screenWidth(), 540);
        double first = Random::global().next();
        Random::global().seed(42);
        EXPECT_EQ(Random::global().next(), first);
    }
    EXPECT_EQ(Runtime::running(), nullptr);
    EXPECT_EQ(TextEngine::global(), nullptr);
    RuntimeConfig c = headless(1080, 2340);
    c.platform = "android";
    auto again = Runtime::create(c);   // a second runtime in the same process
    EXPECT_EQ(again->device().osDescription, "Android");
    EXPECT_EQ(static_cast<int>(again->stage().screenToCanvas({0, 0}).x), 96);
}

// A decoded picture lives on in its texture alone once drawn (the software renderer's textures
// are ordinary memory): hidden for many frames and shown again it is still drawn, and a picture
// a screen reads from keeps its pixels.
TEST(SdlRuntime, ADrawnPictureLivesInItsTextureAloneAndComesBackAfterBeingHidden) {
    auto rt = Runtime::create(headless());
    Stage& st = rt->stage();
    auto solid = [](std::uint32_t argb) {
        DecodedPixels px;
        px.width = px.height = 100;
        px.argb.assign(100 * 100, argb);
        return toBitmapData(std::move(px));
    };
    auto shown = solid(0xff00ff00), kept = solid(0xffff0000), made = BitmapData::create(100, 100, 0xff0000ff);
    kept->keepPixels();
    auto a = Bitmap::create(shown), b = Bitmap::create(kept), c = Bitmap::create(made);
    b->setX(300);
    c->setX(600);
    for (auto& n : {a, b, c}) st.addChild(n);
    rt->advance(17);
    rt->snapshot(fs::temp_directory_path() / "tavlora-release-first.png");
    EXPECT_TRUE(shown->released()) << "drawn: its texture holds it";
    EXPECT_EQ(shown->pixels(), nullptr);
    EXPECT_FALSE(kept->released());
    EXPECT_FALSE(made->released()) << "pictures made in the program are written to again";

    a->setVisible(false);
    rt->advance(1000);
    a->setVisible(true);
    const fs::path out = fs::temp_directory_path() / "tavlora-release-again.png";
    ASSERT_TRUE(rt->snapshot(out));
    Picture shot(out);
    ASSERT_NE(shot.s, nullptr);
    // 540 x 960: the canvas at half size.
    EXPECT_EQ(shot.rgb(25, 25), 0x00ff00u);
    EXPECT_EQ(shot.rgb(175, 25), 0xff0000u);
    EXPECT_EQ(shot.rgb(325, 25), 0x0000ffu);
}

namespace {
// Passes every call on to the platform's context and writes down what reached it.
struct Tap final : RenderContext {
    RenderContext& real;
    std::vector<std::uint32_t>& fills;
    std::vector<const BitmapData*>& pictures;
    int& frames;
    Tap(RenderContext& r, std::vector<std::uint32_t>& f, std::vector<const BitmapData*>& p, int& n)
        : real(r), fills(f), pictures(p), frames(n) {}
    // Still able to ask the platform's context when it goes: the runtime ends it first.
    ~Tap() override { frames += real.targetWidth() > 0 ? 0 : 1000; }
    int targetWidth() const override { return real.targetWidth(); }
    int targetHeight() const override { return real.targetHeight(); }
    Rect clip() const override { return real.clip(); }
    void clear(std::uint32_t rgb) override { real.clear(rgb); }
    void fillRect(const Rect& px, std::uint32_t rgb, double alpha) override {
        fills.push_back(rgb);
        real.fillRect(px, rgb, alpha);
    }
    void drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst, double alpha,
                    bool smooth) override {
        pictures.push_back(bmp.get());
        real.drawBitmap(bmp, src, dst, alpha, smooth);
    }
    void pushClip(const Rect& px) override { real.pushClip(px); }
    void popClip() override { real.popClip(); }
    std::unique_ptr<RenderLayer> createLayer(int w, int h) override { return real.createLayer(w, h); }
    void beginLayer(RenderLayer& l) override { real.beginLayer(l); }
    void endLayer() override { real.endLayer(); }
    void drawLayer(const RenderLayer& l, const Rect& dst, double alpha) override { real.drawLayer(l, dst, alpha); }
    void keepTexture(const BitmapData& b) override { real.keepTexture(b); }
    void endFrame() override {
        ++frames;
        real.endFrame();
    }
};
}  // namespace

// A context the configuration puts between the renderer and the platform's sees every draw of a
// frame, and what it passes on is what the frame shows.
TEST(SdlRuntime, AContextPutBeforeThePlatformsSeesEveryDrawAndPassesItOn) {
    std::vector<std::uint32_t> fills;
    std::vector<const BitmapData*> pictures;
    int frames = 0;
    RuntimeConfig c = headless();
    c.renderEveryFrame = true;
    c.wrapRenderContext = [&](RenderContext& real) { return std::make_unique<Tap>(real, fills, pictures, frames); };
    {
        auto rt = Runtime::create(c);
        Stage& st = rt->stage();
        st.addChild(rect(0, 0, 1080, 1920, 0x203040));
        auto pixels = BitmapData::create(100, 100, 0xffff8000);
        auto pic = Bitmap::create(pixels);
        pic->setPosition(200, 200);
        st.addChild(pic);
        rt->advance(34);
        EXPECT_GE(frames, 1);
        EXPECT_NE(std::find(fills.begin(), fills.end(), 0x203040u), fills.end());
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), pixels.get()), pictures.end());

        const fs::path out = fs::temp_directory_path() / "tavlora-wrapped-context.png";
        ASSERT_TRUE(rt->snapshot(out));
        Picture shot(out);
        ASSERT_NE(shot.s, nullptr);
        EXPECT_EQ(shot.rgb(10, 10), 0x203040u);
        EXPECT_EQ(shot.rgb(125, 125), 0xff8000u);  // the picture at (200, 200) of the canvas, half size
    }
    EXPECT_LT(frames, 1000) << "the platform's context was gone before the one put before it";
}
