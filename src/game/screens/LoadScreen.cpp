#include "game/screens/LoadScreen.hpp"

#include <cmath>

#include "engine/assets/AssetQueue.hpp"
#include "engine/display/Stage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

LoadScreen::LoadScreen() : splash_(engine::AssetQueue::create()) {
    name = "LoadScreen";
    // The splash ships inside the app, apart from the main queue, so it never counts in the
    // progress. It is fetched when the screen first activates, which is before any result of the
    // main queue arrives.
    splashItem_ = splash_->appendPicture(SPLASH, splash_->name() + SPLASH);
    life_.once(splash_->events(), engine::events::COMPLETE, [this](engine::Event&) { showSplash(); });
}

void LoadScreen::showSplash() {
    if (!bmp) return;
    auto pixels = splashItem_ ? splashItem_->rawPicture() : nullptr;
    if (!pixels) {
        if (splashItem_ && splashItem_->failed()) Log::warning("Splash picture missing", SPLASH);
        return;
    }
    bmp->setBitmapData(pixels);
    position();
}

void LoadScreen::activate() {
    // Requested like every page view; it is dropped, as no tracker exists before "configLoaded".
    PluginAnalytics::pageview("Bootup");
    SimpleScreen::activate();
}

void LoadScreen::init() {
    SimpleScreen::init();
    bmp = engine::Bitmap::create(nullptr, true);
    bmp->name = "splash";
    addChild(bmp);
    splash_->start();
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
    addChild(tf);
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
    if (!tf) return;
    auto& main = SimpleGame::loader();
    tf->setText(progressText(main.bytesLoaded(), main.bytesTotal()));
    position();
}

void LoadScreen::position() {
    if (bmp) {
        bmp->setX(Dimensions::W / 2.0 - bmp->width() / 2.0);
        bmp->setY(0);
    }
    if (tf && onStage()) {
        const double h = tf->textHeight() + 4;
        tf->setBoxSize(Dimensions::W, h);
        tf->setX(0);
        tf->setY((Dimensions::H - h) * 0.75);
    }
}

}  // namespace tavlora
