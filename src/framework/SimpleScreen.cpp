/*
 * Takes a screen from loading to display. load() queues the background picture and reports once
 * the queue is done; activate() builds the contents on the first visit, re-places them if the
 * visible edges changed since, and shows the background unless bgActivateBeforeAdd is set. A
 * stored Dimensions revision tells whether the last placing is stale.
 */
#include "framework/SimpleScreen.hpp"

#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/utils/Dimensions.hpp"

namespace tavlora {

SimpleScreen::SimpleScreen() = default;

namespace {
// The last node in drawing order below `n` named `name` whose every ancestor up to `n` is visible.
engine::Node* topMostVisible(engine::Node& n, const std::string& name) {
    if (!n.visible()) return nullptr;
    const auto& kids = n.children();
    // Children are drawn over their parent and later ones over earlier, so the search runs
    // backwards and tests `n` itself last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (engine::Node* found = topMostVisible(**it, name)) return found;
    return n.name == name ? &n : nullptr;
}
}  // namespace

engine::Node* SimpleScreen::backButton() {
    if (!visible()) return nullptr;
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (engine::Node* found = topMostVisible(**it, "button_back")) return found;
    return nullptr;
}

void SimpleScreen::load() {
    // A repeat visit with the same path keeps the item already queued; a changed path queues
    // another.
    if (background && *background != "none" && (!backgroundloader || backgroundloader->url() != *background)) {
        engine::AssetOptions opts;
        opts.width = Dimensions::W;
        opts.height = Dimensions::H;
        opts.fit = engine::FitMode::ProportionalOutside;
        backgroundloader = loader.appendImage(*background, "", opts);
    }
    if (loader.ready()) {
        // Sent from inside load(), so listeners must be subscribed before it is called.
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

void SimpleScreen::init() {
    initialized = true;
    laidOutFor_ = Dimensions::revision();
}

void SimpleScreen::followDimensions() {
    if (!laidOutFor_ || *laidOutFor_ == Dimensions::revision()) return;
    // Noted before relayout(), so a nested call returns at once. Placed at revision 3 and now at 5
    // means one relayout(), not two.
    laidOutFor_ = Dimensions::revision();
    relayout();
}

void SimpleScreen::activate() {
    if (!initialized) init();
    followDimensions();
    if (!SimpleGame::bgActivateBeforeAdd) ActivateBg();
}

void SimpleScreen::ActivateBg() {
    if (!background) return;
    SimpleGame::setBarColour(barColour);
    if (*background == "none") {
        SimpleGame::setBackground(std::make_shared<engine::Node>());
        return;
    }
    if (backgroundloader) {
        // A null picture node leaves the current background in place.
        if (auto node = backgroundloader->pictureNode()) SimpleGame::setBackground(node);
    }
}

}  // namespace tavlora
