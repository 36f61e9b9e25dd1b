#include "game/screens/LoadScreen.hpp"

#include <cmath>
#include <future>
#include <optional>
#include <string>

#include "engine/Runtime.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

LoadScreen::LoadScreen() { name = "LoadScreen"; }

namespace {
// What a splash read and decoded ahead gives: the pixels, or why there are none.
struct SplashPixels {
    bool ok = false;
    engine::DecodedPixels pixels;
    std::string error;
};

SplashPixels decodeSplash(std::optional<std::string> bytes) {
    SplashPixels out;
    if (!bytes) return out;
    out.ok = engine::decodeImagePixels(*bytes, out.pixels, &out.error);
    return out;
}

std::future<SplashPixels>& prefetched() {
    static std::future<SplashPixels> f;
    return f;
}
}  // namespace

void LoadScreen::prefetchSplash(const std::filesystem::path& assetDir) {
    // SPLASH names it inside the asset folder: "assets/embedded/…".
    auto file = assetDir / std::filesystem::path(SPLASH).lexically_relative("assets");
    prefetched() = std::async(std::launch::async, [file] { return decodeSplash(engine::Storage::readFile(file)); });
}

engine::BitmapData::Ptr LoadScreen::readSplash() {
    // The splash ships inside the app, apart from the main queue, so it never counts in the
    // progress. It is decoded before the first frame rather than through a queue, which delivers
    // on a later turn: the first frames would show the loading text alone. The platform's own
    // copy when it has one (the web page decodes the splash it shows), else read ahead when the
    // program started it early, here otherwise.
    if (engine::Runtime* rt = engine::Runtime::running()) {
        if (auto held = rt->takeHeldPicture(SPLASH)) return held;
    }
    auto& ahead = prefetched();
    SplashPixels got = ahead.valid() ? ahead.get() : decodeSplash(engine::Storage::global().readAsset(SPLASH));
    if (!got.ok) {
        Log::warning("Splash picture missing", SPLASH, got.error);
        return nullptr;
    }
    return engine::toBitmapData(std::move(got.pixels));
}

void LoadScreen::activate() {
    // Requested like every page view; it is dropped, as no tracker exists before "configLoaded".
    PluginAnalytics::pageview("Bootup");
    SimpleScreen::activate();
    if (!bmp) {
        showSplash();
        position();
    }
}

void LoadScreen::deactivate() {
    SimpleScreen::deactivate();
    if (!bmp) return;
    removeChild(bmp.get());
    bmp.reset();
}

void LoadScreen::showSplash() {
    bmp = engine::Bitmap::create(readSplash(), true);
    bmp->name = "splash";
    addChildAt(bmp, 0);
}

void LoadScreen::init() {
    SimpleScreen::init();
    showSplash();
    if (engine::Stage* s = stage()) life_.subscribe(s->events(), engine::events::RESIZE, [this](engine::Event&) { position(); });
    tf = engine::TextField::create();
    tf->name = "loadingtext";
    engine::TextFormat fmt;
    fmt.font = FONT;
    fmt.size = Dimensions::W / 10.0;
    fmt.color = 0x074371;
    fmt.bold = true;
    fmt.align = engine::TextAlign::Center;
    tf->setFormat(fmt);
    tf->setText("Loading..");
    life_.subscribe(SimpleGame::loader().events(), engine::events::CHILD_COMPLETE,
                    [this](engine::Event& e) { onChildComplete(e); });
    tf->setEmbedFonts(true);
    // At the start the text may come on the turn after the first frame: laying it out (opening
    // the font, the first shaping) would hold that frame up. The platform's stand-in (the web
    // page's own loading text) stays over the game until the frame that draws it; a platform
    // without one has it drawn in the first frame.
    engine::Runtime* rt = engine::Runtime::running();
    if (rt && rt->firstFrameMs() < 0) {
        rt->finishStartUpPicture(life_.guard([this] {
            addChild(tf);
            position();
        }));
    } else {
        addChild(tf);
    }
    life_.subscribe(SimpleGame::events(), SimpleGameEvent::STARTUP_STOPPED, [this](engine::Event& e) {
        if (auto why = std::any_cast<std::string>(&e.data)) showStopped(*why);
    });
    // Items can end before the first activation (a fast disk, or virtual time); then the text
    // starts at their percentage rather than waiting for the next one.
    for (const auto& child : SimpleGame::loader().queue()->children()) {
        if (child->kind() != engine::AssetKind::Queue && (child->loaded() || child->failed())) {
            auto& main = SimpleGame::loader();
            tf->setText(progressText(main.bytesLoaded(), main.bytesTotal()));
            break;
        }
    }
    position();
}

std::string LoadScreen::progressText(std::int64_t loaded, std::int64_t total) {
    const double pct = total > 0 ? 100.0 * static_cast<double>(loaded) / static_cast<double>(total) : 100.0;
    return "Loading " + std::to_string(static_cast<long long>(std::lround(pct))) + "%";
}

void LoadScreen::onChildComplete(engine::Event& e) {
    auto child = std::any_cast<engine::AssetItem::Ptr>(&e.data);
    // A nested queue finishing says nothing new: its items reported themselves.
    if (!child || !*child || (*child)->kind() == engine::AssetKind::Queue) return;
    if (!tf || stopped_) return;
    auto& main = SimpleGame::loader();
    tf->setText(progressText(main.bytesLoaded(), main.bytesTotal()));
    position();
}

void LoadScreen::showStopped(const std::string& why) {
    if (!tf) return;
    // The progress no longer moves: the reason takes its place, smaller and wrapped.
    stopped_ = true;
    engine::TextFormat fmt = tf->format();
    fmt.size = Dimensions::W / 24.0;
    tf->setFormat(fmt);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setText(why);
    position();
}

void LoadScreen::position() {
    if (bmp) {
        bmp->setX(Dimensions::W / 2.0 - bmp->width() / 2.0);
        bmp->setY(0);
    }
    if (tf && tf->parent() == this && onStage()) {
        const double margin = stopped_ ? Dimensions::W / 12.0 : 0;
        tf->setBoxSize(Dimensions::W - 2 * margin, 10);
        const double h = tf->textHeight() + 4;
        tf->setBoxSize(Dimensions::W - 2 * margin, h);
        tf->setX(margin);
        tf->setY((Dimensions::H - h) * 0.75);
    }
}

}  // namespace tavlora
