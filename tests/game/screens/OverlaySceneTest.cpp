// Lays out both overlays of a game screen with the shipped pictures, fonts and English texts on
// three device shapes and saves what each device would show into the build folder, for review.
#include <gtest/gtest.h>

#include "../../support/UiTestEnv.hpp"
#include "game/screens/BackOverlay.hpp"
#include "game/screens/HelpOverlay.hpp"
#include "game/util/RelFrame.hpp"
#include "game/util/SpriteUtil.hpp"

using namespace tavlora;

namespace {

struct Device {
    int w, h;
    int left, top, right, bottom;
};

class OverlayScene : public ::testing::TestWithParam<Device> {};

std::filesystem::path snapshotDir() {
    auto dir = std::filesystem::path(TAVLORA_BIN_DIR).parent_path() / "snapshots" / "overlays";
    std::filesystem::create_directories(dir);
    return dir;
}

// The visible part of the canvas holds the node's whole box.
void expectVisible(const engine::Node& n, const char* what) {
    engine::Rect b = n.boundsIn(nullptr);
    EXPECT_GE(b.x, Dimensions::LEFT) << what;
    EXPECT_LE(b.right(), Dimensions::RIGHT) << what;
    EXPECT_GE(b.y, Dimensions::TOP) << what;
    EXPECT_LE(b.bottom(), Dimensions::BOTTOM) << what;
}

}  // namespace

TEST_P(OverlayScene, BothOverlaysFitTheVisibleArea) {
    const Device d = GetParam();
    uitest::UiTestEnv env(d.w, d.h);
    ASSERT_EQ(Dimensions::LEFT, d.left);
    ASSERT_EQ(Dimensions::TOP, d.top);
    ASSERT_EQ(Dimensions::RIGHT, d.right);
    ASSERT_EQ(Dimensions::BOTTOM, d.bottom);

    SimpleLoader loader("spellinggame");
    loader.appendImage("assets/generic/bg_blue.png", "bg_blue");
    loader.appendImage("assets/multipicture/button_menu.png", "button_menu");
    loader.appendImage("assets/multipicture/menu_bar.png", "menu_bar");
    ASSERT_TRUE(env.load(loader));

    // A game screen's content under the overlays, so the dimming shows.
    auto screen = std::make_shared<engine::Node>();
    env.stage().addChild(screen);
    screen->addChild(SpriteUtil::CreateBmpSprite("bg", "bg_blue", loader));
    auto bar = SpriteUtil::CreateBmpSprite("menu_bar", "menu_bar", loader);
    screen->addChild(bar);

    HelpOverlay help(loader, "help.gamemode_spelling");
    BackOverlay back(loader);
    screen->addChild(help.GetOverlay());
    screen->addChild(back.GetOverlay());

    RelFrame frame;
    frame.placeRelToXAndY(bar, Dimensions::CENTERX, Dimensions::TOP, 4, 0, 3, 20);
    help.doLayout(frame);
    back.doLayout(frame);
    frame.CalcAndFit(Dimensions::RIGHT, Dimensions::BOTTOM);
    help.Translate();
    back.Translate();

    const std::string tag = std::to_string(d.w) + "x" + std::to_string(d.h);
    ASSERT_TRUE(help.GetOverlay()->visible());
    ASSERT_TRUE(env.rt->snapshot(snapshotDir() / ("help_" + tag + ".png")));

    back.Show();
    ASSERT_TRUE(env.rt->snapshot(snapshotDir() / ("back_" + tag + ".png")));

    expectVisible(*back.yesButton(), "yes");
    expectVisible(*back.noButton(), "no");
    // The buttons keep apart and below the message's first line.
    EXPECT_LT(back.yesButton()->x() + back.yesButton()->width(), back.noButton()->x());
    EXPECT_GT(back.yesButton()->y(), back.message()->y() + back.message()->textHeight() / back.message()->numLines());
    // In every interface language: each line of both messages fits the visible width, the
    // question ends above the buttons and the captions fit on them.
    for (const char* lang : {"EN", "NL", "DE", "DK", "FR", "ES", "SE"}) {
        PluginLanguage::loadLanguage(lang);
        help.Translate();
        back.Translate();
        for (const auto& msg : {help.message(), back.message()}) {
            EXPECT_LE(msg->textWidth(), Dimensions::RIGHT - Dimensions::LEFT) << lang << " " << msg->text();
            EXPECT_LE(msg->textHeight(), msg->height()) << lang << " " << msg->text();
            expectVisible(*msg, lang);
        }
        EXPECT_LE(back.message()->y() + back.message()->textHeight(), back.yesButton()->y()) << lang;
        EXPECT_LE(back.yesText()->textWidth(), back.yesButton()->width()) << lang;
        EXPECT_LE(back.noText()->textWidth(), back.noButton()->width()) << lang;
        if (std::string(lang) == "DE") {
            ASSERT_TRUE(env.rt->snapshot(snapshotDir() / ("back_DE_" + tag + ".png")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, OverlayScene,
                         ::testing::Values(Device{1080, 1920, 0, 0, 1080, 1920}, Device{1080, 2340, 96, 0, 982, 1920},
                                           Device{1536, 2048, 0, 240, 1080, 1680}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
