#include "framework/SimpleScreen.hpp"

#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/utils/Dimensions.hpp"

namespace tavlora {

SimpleScreen::SimpleScreen() = default;

void SimpleScreen::load() {
    if (background && *background != "none" && (!backgroundloader || backgroundloader->url() != *background)) {
        engine::AssetOptions opts;
        opts.width = Dimensions::W;
        opts.height = Dimensions::H;
        opts.fit = engine::FitMode::ProportionalOutside;
        backgroundloader = loader.appendImage(*background, "", opts);
    }
    if (loader.ready()) {
        sendLoaded();
        return;
    }
    // Asked again while loading: still one "ScreenLoaded" (the key makes the repeat a no-op).
    loadLife_.once(loader.events(), engine::events::COMPLETE, [this](engine::Event&) { sendLoaded(); }, this);
    loader.load();
}

void SimpleScreen::sendLoaded() {
    SimpleGameEvent e(SimpleGameEvent::SCREEN_LOADED);
    dispatch(e);
}

void SimpleScreen::init() { initialized = true; }

void SimpleScreen::activate() {
    if (!initialized) init();
    if (!SimpleGame::bgActivateBeforeAdd) ActivateBg();
}

void SimpleScreen::ActivateBg() {
    if (!background) return;
    if (*background == "none") {
        SimpleGame::setBackground(std::make_shared<engine::Node>());
        return;
    }
    if (backgroundloader) {
        if (auto node = backgroundloader->pictureNode()) SimpleGame::setBackground(node);
    }
}

}  // namespace tavlora
