#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/Plugin.hpp"

namespace engine { class Advertising; class EventDispatcher; class Node; }
namespace pugi { class xml_node; }

namespace tavlora {

// Full-screen interstitial advertisements. While one is on its way or on screen, a dimming
// overlay in the shell's overlay layer covers the game; every request ends by removing it and
// calling the caller's callback once.
class PluginChartboost : public Plugin {
public:
    using Callback = std::function<void()>;

    // Remembers the game and starts the SDK on "configLoaded".
    explicit PluginChartboost(SimpleGame& game);
    ~PluginChartboost() override;

    static std::shared_ptr<engine::Advertising> cb;
    static std::shared_ptr<engine::Node> overlay;
    static Callback callback;

    // `overlayLayer` receives the overlay; `bus` carries "configLoaded".
    static void attach(engine::EventDispatcher& bus, engine::Node& overlayLayer);
    static void init();
    // The same with an explicit configuration root (the document of PluginConfig in the game).
    static void init(const pugi::xml_node& configRoot);
    static void showInterstitial(const std::string& location = "default", Callback pcallback = nullptr);
    static bool works();
    static void doCallback();
    // Drops the SDK and every subscription (tests).
    static void shutdown();
};

}  // namespace tavlora
