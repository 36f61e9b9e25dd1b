// Frame cost of the software renderer on a full 1080 x 1920 screen: what a screen of the game
// draws each frame (a full-screen picture, a few dozen sprites, texts) while one node moves.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <filesystem>

#include "engine/Runtime.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"

using namespace engine;

namespace {
std::unique_ptr<Runtime> makeRuntime() {
    // The drivers must be set before the runtime is created, since SDL looks them up when it
    // starts. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeConfig c = RuntimeConfig::virtualHeadless(std::filesystem::temp_directory_path() / "tavlora-bench-data", {});
    c.renderEveryFrame = true;
    return Runtime::create(c);
}

BitmapData::Ptr gradient(int w, int h) {
    auto b = BitmapData::create(w, h);
    std::uint32_t* p = b->mutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = 0xff000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x40;
    return b;
}

void buildScreen(Stage& st, bool cachePanel) {
    st.addChild(Bitmap::create(gradient(1080, 1920)));
    auto panel = std::make_shared<Node>();
    auto sprite = gradient(200, 200);
    for (int i = 0; i < 30; ++i) {
        auto b = Bitmap::create(sprite);
        // Five columns and six rows: i = 7 is column 2, row 1, at (440, 450). Scaled to 160 units,
        // neighbours stay 40 apart across.
        b->setPosition(40 + (i % 5) * 200, 200 + (i / 5) * 250);
        b->setScale(0.8);
        panel->addChild(b);
    }
    for (int i = 0; i < 6; ++i) {
        auto t = TextField::create();
        TextFormat f;
        f.size = 60;
        f.color = 0xffffff;
        f.align = TextAlign::Center;
        t->setFormat(f);
        t->setBoxSize(1000, 90);
        t->setText("Text field number " + std::to_string(i));
        t->setShadow(TextShadow{});
        t->setPosition(40, 1700 - i * 100.0);
        panel->addChild(t);
    }
    auto round = Shape::create();
    round->graphics().beginFill(0xffffff, 0.8);
    round->graphics().drawRoundRect(0, 0, 900, 300, 60);
    round->setPosition(90, 100);
    panel->addChild(round);
    // Everything but the background is in this panel, and none of it changes later, so a cached
    // picture of it can be reused.
    panel->setCacheAsBitmap(cachePanel);
    st.addChild(panel);
}

void BM_FrameWithMovingSprite(benchmark::State& state) {
    auto rt = makeRuntime();
    buildScreen(rt->stage(), state.range(0) != 0);
    auto mover = Bitmap::create(gradient(300, 300));
    rt->stage().addChild(mover);
    // One frame ahead of the loop keeps the first drawing, and the filling of any cache, out of
    // the timing.
    rt->runFrame();
    int i = 0;
    for (auto _ : state) {
        // Runs from 0 to 699 and starts over; at 300 wide the sprite stays within the 1080 of the
        // screen.
        mover->setX((i++ % 700));
        rt->runFrame();
    }
}
// Argument 0 draws the panel node by node, 1 has it cached as a bitmap.
BENCHMARK(BM_FrameWithMovingSprite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full-screen picture-filled polygon: drawn from its cached raster after the first frame.
void BM_FramePictureFilledPolygon(benchmark::State& state) {
    auto rt = makeRuntime();
    auto s = Shape::create();
    s->graphics().beginBitmapFill(gradient(1080, 1920));
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(1080, 0);
    s->graphics().lineTo(1080, 1920);
    // Ending at 1700 instead of 1920 slants the lower edge, so the shape is not a plain rectangle.
    s->graphics().lineTo(0, 1700);
    s->graphics().endFill();
    rt->stage().addChild(s);
    auto dot = Shape::create();
    dot->graphics().beginFill(0xff0000);
    dot->graphics().drawCircle(0, 0, 40);
    rt->stage().addChild(dot);
    int i = 0;
    for (auto _ : state) {
        dot->setX(100 + (i++ % 800));
        rt->runFrame();
    }
}
BENCHMARK(BM_FramePictureFilledPolygon)->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // The runtime is destroyed at the end of each iteration, so shutting down is timed as well
        // as starting.
        auto rt = makeRuntime();
        rt->runFrame();
        // Overwritten each time: the report shows the last iteration's value, not a mean.
        state.counters["firstFrameMs"] = rt->firstFrameMs();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
