#include "framework/plugins/PluginChartboost.hpp"

#include <pugixml.hpp>

#include <exception>

#include "engine/display/Shape.hpp"
#include "engine/services/Advertising.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginConfig.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

std::shared_ptr<engine::Advertising> PluginChartboost::cb;
std::shared_ptr<engine::Node> PluginChartboost::overlay;
PluginChartboost::Callback PluginChartboost::callback;

namespace {
engine::Node* g_layer = nullptr;

const char* const kCategory = "Chartboost";
}  // namespace

PluginChartboost::PluginChartboost(SimpleGame& game) {
    shutdown();  // a new game starts without an SDK, as the first one did
    attach(SimpleGame::events(), game.overlayholder());
}

// The class-wide state belongs to the registered instance; it goes with it.
PluginChartboost::~PluginChartboost() { shutdown(); }

void PluginChartboost::attach(engine::EventDispatcher& bus, engine::Node& overlayLayer) {
    g_layer = &overlayLayer;
    bus.subscribe(SimpleGameEvent::CONFIG_LOADED, [](engine::Event&) { init(); }, &cb);
}

void PluginChartboost::init() {
    auto doc = PluginConfig::xml();
    init(doc ? doc->document_element() : pugi::xml_node());
}

void PluginChartboost::init(const pugi::xml_node& config) {
    Log::notice("CHARTBOOST INIT");
    std::shared_ptr<engine::Advertising> sdk;
    try {
        sdk = engine::Advertising::obtain();
    } catch (const std::exception&) {
        Trace("CHARTBOOST INIT ERROR");
    }
    if (!sdk) return;

    // The ids come from the configuration; the signature is a secret of the build and is
    // never written anywhere.
    if (sdk->isIOS()) {
        Log::notice("Chartboost init (iOS)");
        sdk->init(config.child("chartboost_ios_app_id").text().get(),
                  config.child("chartboost_ios_app_signature").text().get());
    } else if (sdk->isAndroid()) {
        Log::notice("Chartboost init (Android)");
        sdk->init(config.child("chartboost_android_app_id").text().get(),
                  config.child("chartboost_android_app_signature").text().get());
    }

    auto shape = engine::Shape::create();
    shape->graphics().beginFill(0x000000, 0.6);
    shape->graphics().drawRect(0, 0, Dimensions::W, Dimensions::H);
    shape->graphics().endFill();
    overlay = std::make_shared<engine::Node>();
    overlay->name = "chartboost_overlay";
    overlay->addChild(shape);
    overlay->setCacheAsBitmap(true);

    auto& ev = sdk->events();
    ev.subscribe(engine::Advertising::DISPLAYED, [](engine::Event&) { PluginAnalytics::event(kCategory, "showed"); }, &cb);
    ev.subscribe(engine::Advertising::FAILED, [](engine::Event& e) {
        std::string error;
        if (auto* f = std::any_cast<engine::Advertising::AdFailure>(&e.data)) error = f->error;
        Log::error("CB error", error);
        PluginAnalytics::event(kCategory, "notshown");
        doCallback();
    }, &cb);
    ev.subscribe(engine::Advertising::CLICKED, [](engine::Event&) {}, &cb);
    ev.subscribe(engine::Advertising::CLOSED, [](engine::Event&) {
        doCallback();
        PluginAnalytics::event(kCategory, "closed");
    }, &cb);
    ev.subscribe(engine::Advertising::DISMISSED, [](engine::Event&) {
        doCallback();
        PluginAnalytics::event(kCategory, "clicked");
    }, &cb);
    cb = sdk;
}

bool PluginChartboost::works() { return cb && (cb->isIOS() || cb->isAndroid()); }

void PluginChartboost::showInterstitial(const std::string& location, Callback pcallback) {
    callback = std::move(pcallback);
    if (!works()) {
        Log::error("Chartboost does not work");
        doCallback();
        return;
    }
    // The overlay goes up before the SDK is asked: an SDK that answers at once (a failure to
    // load) must find it there to take it down again.
    if (overlay && g_layer) g_layer->addChild(overlay);
    try {
        cb->showInterstitial(location);
    } catch (const std::exception& e) {
        Log::error("Chartboost showInterstitial error", e.what());
        PluginAnalytics::event(kCategory, "error");
        doCallback();
    }
}

void PluginChartboost::doCallback() {
    Trace("Chartboost do callback");
    if (overlay && overlay->parent()) overlay->removeFromParent();
    // Cleared before the call, so a callback that asks for the next advertisement keeps its own.
    Callback c = std::move(callback);
    callback = nullptr;
    if (c) c();
}

void PluginChartboost::shutdown() {
    if (cb) cb->events().unsubscribeAll();
    cb.reset();
    if (overlay && overlay->parent()) overlay->removeFromParent();
    overlay.reset();
    callback = nullptr;
    g_layer = nullptr;
}

}  // namespace tavlora
