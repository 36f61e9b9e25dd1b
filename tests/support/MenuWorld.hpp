#pragma once
// The whole game in-process on the headless backend with virtual time and the shipped assets,
// run up to its main menu; analytics reports are recorded. For the scene tests of the menu, the
// language selection and the settings. Header-only so every test folder can use it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/Console.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/Main.hpp"

namespace menutest {

struct MenuWorld {
    std::filesystem::path dataDir;
    bool ownData;
    std::unique_ptr<engine::Runtime> rt;
    engine::RecordingAnalytics analytics;
    std::vector<std::string> console, busEvents;
    engine::console::Sink oldSink;
    std::shared_ptr<tavlora::Main> game;

    // `data` may be given to start again over the same private storage; `before` runs before the
    // game is made (to store files it reads at start-up).
    explicit MenuWorld(int screenW = 1080, int screenH = 1920, std::filesystem::path data = {},
                       const std::function<void(const std::filesystem::path&)>& before = {})
        : dataDir(data.empty() ? testsupport::freshDir("menu-data") : data), ownData(data.empty()) {
        auto c = engine::RuntimeConfig::virtualHeadless(dataDir, TAVLORA_SOURCE_DIR, screenW, screenH);
        c.deviceLang = "en";
        c.osLocale = "en";
        rt = engine::Runtime::create(c);
        oldSink = engine::console::setSink([this](const std::string& line) { console.push_back(line); });
        if (before) before(dataDir);
        tavlora::SimpleGame::resetClassState();
        tavlora::Dimensions::reset();
        engine::Analytics::setGlobal(&analytics);
        tavlora::PluginAnalytics::tracker.reset();
        game = std::make_shared<tavlora::Main>();
        for (const char* type : {"GotoMenu", "GotoLanguageSelect", "GotoSettings", "GotoStats", "GotoFlashCardGame",
                                 "GotoSpellingGame", "GOTO_MultiPicture"})
            tavlora::SimpleGame::events().subscribe(type, [this](engine::Event& e) { busEvents.push_back(e.type); },
                                                    this);
        rt->stage().addChild(game);
    }
    ~MenuWorld() {
        tavlora::SimpleGame::events().unsubscribeAll();
        rt->stage().removeChildren();
        game.reset();
        tavlora::SimpleGame::resetClassState();
        tavlora::PluginAnalytics::tracker.reset();
        engine::Analytics::setGlobal(nullptr);
        engine::console::setSink(oldSink);
        tavlora::Dimensions::reset();
        rt.reset();
        std::error_code ec;
        if (ownData) std::filesystem::remove_all(dataDir, ec);
    }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    std::string screen() const { return game->currentScreen ? game->currentScreen->screenName() : ""; }

    // Runs frames until `done` holds; pictures decode on a worker thread, so this also waits in
    // real time, up to a generous limit.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 20000; ++i) {
            rt->advance(16);
            if (done()) return true;
            if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Until `name` is the current screen and has been activated.
    bool reach(const std::string& name) {
        bool ok = settle([&] { return screen() == name && game->currentScreen->initialized; });
        rt->advance(20);
        return ok;
    }
    void advance(std::int64_t ms) { rt->advance(ms); }

    // Pointer input at design-canvas points.
    engine::Point px(engine::Point canvas) { return rt->stage().canvasToScreen().apply(canvas); }
    void press(double x, double y) { rt->stage().pointerDown(px({x, y})); }
    void move(double x, double y) { rt->stage().pointerMove(px({x, y})); }
    void release(double x, double y) { rt->stage().pointerUp(px({x, y})); }
    void tapAt(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void tap(const engine::Node& n) {
        engine::Rect b = n.boundsIn(nullptr);
        tapAt(b.x + b.w / 2, b.y + b.h / 2);
    }
    // A swipe from x1 to x2 at height y, in steps of one frame.
    void swipe(double x1, double x2, double y = 700, int steps = 6) {
        press(x1, y);
        for (int i = 1; i <= steps; ++i) {
            advance(16);
            move(x1 + (x2 - x1) * i / steps, y);
        }
        release(x2, y);
    }

    // The analytics events reported so far, as "category|action|label".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& r : analytics.reports())
            if (r.kind == engine::AnalyticsReport::Kind::Event)
                out.push_back(r.category + "|" + r.action + "|" + r.label.value_or(""));
        return out;
    }
    std::vector<std::string> pageviews() const {
        std::vector<std::string> out;
        for (const auto& r : analytics.reports())
            if (r.kind == engine::AnalyticsReport::Kind::PageView) out.push_back(r.name);
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : console)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace menutest
