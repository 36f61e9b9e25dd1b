/*
 * Tests the quit question and the help text that lie over a game screen, using taps on a headless
 * stage. An overlay is built and added to the stage, laid out through a RelFrame that is then
 * calculated, and translated after that, because translating changes field heights the layout
 * started from. On yes the quit question sends a report and the menu event, while no only closes
 * it. The help overlay stores its closing per mode in a private file, and that entry decides
 * whether a later one starts visible. The last test checks the colour arithmetic of the dimming.
 */
#include <gtest/gtest.h>

#include "../../support/UiTestEnv.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "game/screens/BackOverlay.hpp"
#include "game/screens/HelpOverlay.hpp"
#include "game/util/RelFrame.hpp"
#include "game/util/SpriteUtil.hpp"

using namespace tavlora;

namespace {

// Each of these names picks an overlay's mode and also begins its entry in the state file: closing
// the SPELL overlay stores "help.gamemode_spellingalreadyclosed:1".
const std::string FLASH = "help.gamemode_flashcards";
const std::string SPELL = "help.gamemode_spelling";
const std::string MULTI = "help.gamemode_multipicture";
const std::string CR_LF = "\r\n";

// Brings the quit question up to the point where it is laid out but neither translated nor shown;
// tests do that themselves. The environment is the first member and so is destroyed last, after
// the overlay and the loader.
struct BackOverlayFixture : ::testing::Test {
    uitest::UiTestEnv env;
    SimpleLoader loader{"game"};
    engine::RecordingAnalytics analytics;
    std::unique_ptr<BackOverlay> back;
    int gotoMenu = 0;

    void SetUp() override {
        loader.appendImage("assets/multipicture/button_menu.png", "button_menu");
        ASSERT_TRUE(env.load(loader));
        PluginAnalytics::tracker = analytics.createTracker("test");
        SimpleGame::events().subscribe(SimpleGameEvent::GOTO_MENU, [this](engine::Event&) { ++gotoMenu; });
        back = std::make_unique<BackOverlay>(loader);
        env.stage().addChild(back->GetOverlay());
        RelFrame frame;
        back->doLayout(frame);
        // Positions may be read only after this: doLayout takes the frame, and Calc works it out.
        frame.Calc();
    }
    // The tracker is a static member and would otherwise stay set for later tests when this
    // fixture's recorder is gone.
    void TearDown() override { PluginAnalytics::tracker = nullptr; }
};

}  // namespace

TEST_F(BackOverlayFixture, StartsHiddenAndLaysOutAroundTheCanvasCentre) {
    auto overlay = back->GetOverlay();
    EXPECT_FALSE(overlay->visible());
    // Stops the test on failure, as the checks below reach for children 0 to 3. Their order is
    // also the drawing order, with the dim area at the bottom.
    ASSERT_EQ(overlay->numChildren(), 4);
    EXPECT_EQ(overlay->getChildAt(0), back->dim());
    EXPECT_EQ(overlay->getChildAt(1), back->message());
    EXPECT_EQ(overlay->getChildAt(2), back->noButton());
    EXPECT_EQ(overlay->getChildAt(3), back->yesButton());
    EXPECT_EQ(back->dim()->bounds(), (engine::Rect{0, 0, 1080, 1920}));
    // A game screen's menu button has this name too, and its handler goes by names. A tap on "yes"
    // that got through to it would look like a tap on the menu button.
    EXPECT_EQ(back->yesButton()->name, "menubutton");
    EXPECT_EQ(back->yesText()->name, "text");

    // Laid out with a new field's height (100), then grown to 480 with its top kept.
    EXPECT_EQ(back->message()->x(), 0);
    // A 100-high field centred on the canvas would start at (1920 - 100) / 2 = 910; this one
    // stands 100 higher.
    EXPECT_EQ(back->message()->y(), 810);
    EXPECT_EQ(back->yesText()->y(), 5);   // a 100-high field centred in the 110-high button
    back->Translate();
    EXPECT_EQ(back->message()->y(), 810);
    EXPECT_EQ(back->message()->height(), 480);
    EXPECT_EQ(back->message()->text(), "Do you want to quit the game and return to the main menu?");
    // The buttons keep 100 clear on either side of the middle at 540. "Yes" is 240 wide and ends
    // at 440, so it starts at 200; "no" starts at 640.
    EXPECT_EQ(back->yesButton()->x(), 540 - 240 - 100);
    EXPECT_EQ(back->yesButton()->y(), 960 + 150);
    EXPECT_EQ(back->noButton()->x(), 540 + 100);
    EXPECT_EQ(back->noButton()->y(), 960 + 150);
    EXPECT_EQ(back->yesText()->text(), "yes");
    EXPECT_EQ(back->noText()->text(), "no");
    // Then each caption takes its line's height, centred on the picture, so nothing is cut off.
    EXPECT_EQ(back->yesText()->x(), 0);
    EXPECT_EQ(back->yesText()->width(), 240);
    EXPECT_DOUBLE_EQ(back->yesText()->height(), back->yesText()->textHeight());
    EXPECT_DOUBLE_EQ(back->yesText()->y(), (110 - back->yesText()->height()) / 2);
}

TEST_F(BackOverlayFixture, YesReportsAndGoesToTheMenuNoJustCloses) {
    back->Translate();
    back->Show();
    // The dim area takes the tap and nothing happens.
    env.tapAt({540, 200});
    env.tapAt({540, 1800});
    EXPECT_TRUE(back->GetOverlay()->visible());
    EXPECT_EQ(gotoMenu, 0);
    EXPECT_TRUE(analytics.reports().empty());

    // The tap goes to the caption, not the picture, and has to count as a tap on the button.
    env.tap(*back->noText());
    EXPECT_FALSE(back->GetOverlay()->visible());
    EXPECT_EQ(gotoMenu, 0);
    EXPECT_TRUE(engine::Tweener::global().isTweening(back->noButton().get()));   // the press animation
    // Lets the press animation end before the question is shown again.
    env.advance(300);

    back->Show();
    env.tap(*back->yesButton());
    EXPECT_FALSE(back->GetOverlay()->visible());
    EXPECT_EQ(gotoMenu, 1);
    ASSERT_EQ(analytics.reports().size(), 1u);
    const auto& r = analytics.reports()[0];
    EXPECT_EQ(r.kind, engine::AnalyticsReport::Kind::Event);
    EXPECT_EQ(r.category, "SpellingPlayer");
    EXPECT_EQ(r.action, "MainMenuClick");
    // The report has no label at all, which is not the same as an empty one.
    EXPECT_FALSE(r.label);
}

TEST_F(BackOverlayFixture, TapsHandledOnTheOverlaysNeverReachTheScreenBelow) {
    // A game screen whose menu button, named like "yes" and "no", opens the quit question, and
    // whose screen-wide handler would act on any tap that reached it.
    env.stage().removeChildren();
    // The quit question moves from the stage into a screen node, so that a tap it fails to stop
    // would travel up to the screen's handler.
    auto screen = std::make_shared<engine::Node>();
    env.stage().addChild(screen);
    auto menu = SpriteUtil::CreateBmpSprite("menubutton", "button_menu", loader);
    screen->addChild(menu);
    HelpOverlay help(loader, FLASH);
    screen->addChild(help.GetOverlay());
    screen->addChild(back->GetOverlay());
    back->Translate();
    std::vector<std::string> reached;
    screen->events().subscribe(engine::events::TAP, [&](engine::Event& e) {
        engine::Node* n = e.target;
        // A tap on a caption is put down to the button around it, so the record holds button names
        // whichever of the two was hit.
        if (n->name == "text" && n->parent()) n = n->parent();
        reached.push_back(n->name);
        if (n->name == "menubutton") back->Show();
    });

    env.tap(*menu);   // the help overlay covers the screen: this tap closes it
    EXPECT_FALSE(help.GetOverlay()->visible());
    env.tap(*menu);
    EXPECT_TRUE(back->GetOverlay()->visible());
    // Two taps on the menu button leave one entry, because the help overlay used up the first.
    EXPECT_EQ(reached, (std::vector<std::string>{"menubutton"}));
    reached.clear();

    env.tap(*back->noButton());
    EXPECT_FALSE(back->GetOverlay()->visible());   // not reopened by the same tap
    back->Show();
    env.tapAt({540, 1800});   // the dim area
    // The tap on the dim area left the question open, so "yes" can still be hit.
    env.tap(*back->yesButton());
    EXPECT_EQ(gotoMenu, 1);
    // The message is only put together when the check fails, which means the list has a first
    // entry to read.
    EXPECT_TRUE(reached.empty()) << reached.front();
}

TEST(HelpOverlay, ClosingIsRememberedAcrossRunsPerModeAndKeepsTheFilesOtherKeys) {
    // Declared outside the two blocks, because the folder has to outlive the first environment and
    // serve the second.
    std::filesystem::path data;
    {
        uitest::UiTestEnv env;
        data = env.dataDir;
        // Keeps the folder on disk when this environment ends, so the second block can start from
        // it like a new run of the game.
        env.keepData = true;
        // An entry that belongs to neither overlay and has to survive both of their writes.
        engine::Storage::global().writePrivate(HelpOverlay::STATE_FILE, "other:x" + CR_LF);
        SimpleLoader loader("game");
        // Two modes' overlays alive at once: each must write what the file holds by then.
        HelpOverlay flash(loader, FLASH), spell(loader, SPELL);
        env.stage().addChild(flash.GetOverlay());
        env.stage().addChild(spell.GetOverlay());
        EXPECT_TRUE(flash.GetOverlay()->visible());
        EXPECT_TRUE(spell.GetOverlay()->visible());

        env.tapAt({540, 960});   // the spelling overlay is on top
        EXPECT_FALSE(spell.GetOverlay()->visible());
        EXPECT_TRUE(flash.GetOverlay()->visible());
        env.tap(*flash.message());   // the text counts as the overlay
        EXPECT_FALSE(flash.GetOverlay()->visible());
        // The lines stand in the order of closing, spelling first. Had the flashcards overlay
        // written back a copy of the file from its construction, the spelling line would be
        // missing.
        EXPECT_EQ(engine::Storage::global().readPrivate(HelpOverlay::STATE_FILE).value_or(""),
                  "other:x" + CR_LF + SPELL + "alreadyclosed:1" + CR_LF + FLASH + "alreadyclosed:1" + CR_LF);

        // The next game of that mode in this run starts without it.
        EXPECT_FALSE(HelpOverlay(loader, SPELL).GetOverlay()->visible());
    }
    {
        uitest::UiTestEnv restarted(1080, 1920, data);
        SimpleLoader loader("game");
        EXPECT_FALSE(HelpOverlay(loader, SPELL).GetOverlay()->visible());
        EXPECT_FALSE(HelpOverlay(loader, FLASH).GetOverlay()->visible());
        // This mode's help was not closed in the first run, so it still opens.
        EXPECT_TRUE(HelpOverlay(loader, MULTI).GetOverlay()->visible());
    }
    // Deleting a folder that is already gone is no error, so it does not matter whether the second
    // environment has removed it.
    std::filesystem::remove_all(data);
}

TEST(HelpOverlay, OnlyAStoredOneHidesItAndTheTextSitsOnTheCanvasCentre) {
    uitest::UiTestEnv env;
    // The entry exists but holds 0, which shows that its value decides and not its mere presence.
    engine::Storage::global().writePrivate(HelpOverlay::STATE_FILE, MULTI + "alreadyclosed:0" + CR_LF);
    SimpleLoader loader("game");
    HelpOverlay help(loader, MULTI);
    EXPECT_TRUE(help.GetOverlay()->visible());
    RelFrame frame;
    help.doLayout(frame);
    frame.Calc();
    help.Translate();
    EXPECT_EQ(help.message()->x(), 0);
    // The top comes from the height of 100 the field has during layout, (1920 - 100) / 2 = 910,
    // and stays there when the field grows to 480.
    EXPECT_EQ(help.message()->y(), 910);
    EXPECT_EQ(help.message()->height(), 480);
    EXPECT_EQ(help.message()->width(), 1080);
    EXPECT_EQ(help.message()->text(), "Pick the image that matches the word");
    EXPECT_EQ(help.message()->textFormat().color, 0xFFFFFFu);
}

TEST(DimOverlay, DimmedIsTheColourUnderTheDimRectangle) {
    // A fifth of each channel remains: 0xff is 255, and 255 * 0.2 = 51, which is 0x33.
    EXPECT_EQ(DimOverlay::dimmed(0xffffff), 0x333333u);
    EXPECT_EQ(DimOverlay::dimmed(0x000000), 0x000000u);
    // Each channel on its own: 0x56 * 0.2 = 17.2, 0xa6 * 0.2 = 33.2, 0xf0 * 0.2 = 48.
    EXPECT_EQ(DimOverlay::dimmed(0x56a6f0), 0x112130u);
}
