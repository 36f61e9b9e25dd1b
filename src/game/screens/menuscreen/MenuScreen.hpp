#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/display/Bitmap.hpp"
#include "framework/SimpleLoader.hpp"
#include "framework/SimpleScreen.hpp"
#include "game/screens/menuscreen/MenuCornerButton.hpp"
#include "game/screens/menuscreen/MenuGameModeContainer.hpp"

namespace tavlora {

// The main menu: the logo, the game-mode carousel and the statistics and settings buttons. The
// hub every other screen returns to. Its first showing in a run applies the stored interface
// language and, when advertisements are on and this is not the very first run, shows the
// boot-up interstitial. The menu music plays while the menu is active.
class MenuScreen : public SimpleScreen {
public:
    // The picture under the menu is its background too: one file, so one picture in memory.
    static constexpr const char* EMBEDDED_BACKGROUND = "assets/embedded/menu_background.png";
    static constexpr const char* BACKGROUND = EMBEDDED_BACKGROUND;
    static constexpr const char* FIRST_INSTALL_FILE = "firstinstalldone.stat";
    static constexpr const char* MUSIC = "main_menu";
    // Gap between a bottom button and the visible bottom edge.
    static constexpr double BOTTOM_GAP = 20;

    // Queues the logo and the buttons' pictures on `gameloader` (the main queue).
    explicit MenuScreen(SimpleLoader& gameloader);
    ~MenuScreen() override;
    std::string screenName() const override { return "MenuScreen"; }

    SimpleLoader& gameloader;
    std::shared_ptr<engine::Bitmap> backgroundBMP;
    std::shared_ptr<MenuStatsButton> btn_stats;
    std::shared_ptr<MenuSettingsButton> btn_settings;
    std::shared_ptr<MenuGameModeContainer> gamemodeContainer;
    std::shared_ptr<engine::Node> logo;
    std::int64_t lastframe = -1;
    bool slidingAtLastTick_ = false;

    void init() override;
    void activate() override;
    void relayout() override;
    void deactivate() override;
    void frameTick();

    // The side margin of the bottom buttons, measured from the visible edges.
    static double sideMargin();

private:
    engine::AssetItem::Ptr backgroundItem_;
    engine::TimerId frameId_ = 0;
    engine::Subscription keySub_;
    engine::EventDispatcher* keyEvents_ = nullptr;
    void layoutBottomButtons();
    void menuKey(engine::Event&) {}
    void onRemovedFirstTime();
    void bootUpInterstitial();
    void onStatsTap();
    void onSettingsTap();
    void onGameModeChosen(const std::string& id);
    engine::Lifetime life_;
};

}  // namespace tavlora
