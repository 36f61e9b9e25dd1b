// The drop-down list file as the settings screen uses it: entries made from the XML, their
// texts translated, the list opened and its first entries chosen with taps on the stage.
#include "FuzzSupport.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"
#include "framework/DropDownMenu.hpp"
#include "framework/DropDownMenuEvent.hpp"
#include "framework/plugins/PluginLanguage.hpp"

namespace {
// Pointer input is in screen coordinates, so the middle of the node's bounds goes through the
// stage's canvas-to-screen mapping before the press and release at that one point.
void tapCentre(engine::Stage& stage, engine::Node& n) {
    engine::Rect b = n.boundsIn(nullptr);
    engine::Point c = stage.canvasToScreen().apply(engine::Point{b.x + b.w / 2, b.y + b.h / 2});
    stage.pointerDown(c);
    stage.pointerUp(c);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    // Builds the shared runtime at its default 1080 x 1920 before the language loads, so no input
    // pays for the start-up.
    fuzzsupport::runtime();
    tavlora::PluginLanguage::loadLanguage("EN");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    auto& rt = fuzzsupport::runtime();
    auto box = engine::Shape::create();
    box->graphics().beginFill(0x3366aa, 1.0);
    box->graphics().drawRect(0, 0, 565, 129);
    box->graphics().endFill();
    auto menu = tavlora::DropDownMenu::create(box);
    menu->setX(250);
    menu->setY(300);
    rt.stage().addChild(menu);
    int changes = 0;
    menu->events().subscribe(tavlora::DropDownMenuEvent::CHANGE, [&](engine::Event&) { ++changes; });
    menu->loaderXmlItems(std::string(fuzzsupport::text(data, size)));
    menu->Translate("settings.");
    tapCentre(rt.stage(), *menu);
    // Gives the opened list 600 ms of virtual time before its entries are looked up.
    rt.advance(600);
    for (int i = 0; i < 3; ++i) {
        // Looked up afresh on each pass, since the previous tap may have changed the list; an
        // input with fewer than three entries just skips the missing ones.
        auto found = engine::ScriptDriver::findByPath(rt.stage(), "menuitem" + std::to_string(i));
        if (!found.empty()) tapCentre(rt.stage(), *found.back());
        rt.advance(20);
    }
    (void)changes;
    // The stage outlives this input: a menu left on it would still be there for the next one's
    // lookups and taps.
    menu->removeFromParent();
    rt.advance(20);
    return 0;
}
