/*
 * Checks the style inspector, which on a right click looks for the styled text field under the
 * pointer, highlights it and describes its size and style in a popup. The fixture builds a root
 * with a screens node and an overlays node and puts two overlapping fields on the screens node.
 * Clicks are dispatched on the root with a stage point, and the changer works out the field from
 * that point. Language and style table are static and are set anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginStyleChanger.hpp"
#include "framework/plugins/PluginStyles.hpp"

using tavlora::PluginStyleChanger;
using tavlora::SimpleTextField;

namespace {
// The lower field covers x 100 to 500 and y 200 to 300, the upper one x 150 to 350 and y 220 to
// 270. So (160, 230) hits both, (120, 280) only the lower one, and (900, 900) neither.
class StyleChangerTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>();
    std::shared_ptr<engine::Node> screens = std::make_shared<engine::Node>();
    std::shared_ptr<engine::Node> overlays = std::make_shared<engine::Node>();
    std::shared_ptr<SimpleTextField> lower, upper;

    void SetUp() override {
        // The language comes before the parsing, because the size of a style is picked for the
        // current language while the file is read.
        tavlora::PluginLanguage::iso = "en";
        tavlora::PluginStyles::clear();
        ASSERT_TRUE(tavlora::PluginStyles::parseText(*engine::Storage::readFile(TAVLORA_FIXTURES_DIR "/framework/styles.xml")));
        root->addChild(screens);
        root->addChild(overlays);
        lower = SimpleTextField::create("Dimbo");
        lower->setBoxSize(400, 100);
        lower->setPosition(100, 200);
        upper = SimpleTextField::create("Plain", "center");
        upper->setBoxSize(200, 50);
        upper->setPosition(150, 220);
        screens->addChild(lower);
        // Added last, so it is drawn over the other field and has to win where they overlap.
        screens->addChild(upper);
    }
    void rightClick(double x, double y) {
        engine::Event e(engine::events::SECONDARY_CLICK);
        e.stagePoint = {x, y};
        e.button = 1;
        root->dispatch(e);
    }
};
}  // namespace

TEST_F(StyleChangerTest, RightClickInspectsTheTopMostStyledField) {
    PluginStyleChanger changer(*root, *overlays);
    rightClick(160, 230);
    EXPECT_EQ(changer.currentField, upper);
    EXPECT_EQ(upper->background(), 0xCCCCCCu);
    EXPECT_TRUE(upper->border());
    EXPECT_FALSE(lower->background());  // inspected on the way up, then let go
    EXPECT_EQ(changer.popup->parent(), overlays.get());
    // The popup opens at the left edge of the field and right below it: y is 220 + 50 = 270.
    EXPECT_EQ(changer.popup->x(), 150);
    EXPECT_EQ(changer.popup->y(), 270);
    EXPECT_EQ(changer.panelText().text(), "200 x 50\nStyle: Plain\nSize: 38\nColor: ff0000");

    rightClick(120, 280);  // only the lower field here
    EXPECT_EQ(changer.currentField, lower);
    EXPECT_FALSE(upper->background());
    // The colour is printed as hex without padding, so 0x0a4390 loses its leading zero.
    EXPECT_EQ(changer.panelText().text(), "400 x 100\nStyle: Dimbo\nSize: 80\nColor: a4390");
}

TEST_F(StyleChangerTest, RightClickAwayFromStyledTextChangesNothing) {
    PluginStyleChanger changer(*root, *overlays);
    rightClick(900, 900);
    EXPECT_FALSE(changer.currentField);
    EXPECT_EQ(overlays->numChildren(), 0);
}

TEST_F(StyleChangerTest, PanelShowsTheSizeAsFullDecimals) {
    struct Case {
        double w, h, scale;
        const char* line;
    };
    const Case cases[] = {
        {200, 50, 1, "200 x 50"},
        {261.8095, 37.5, 1, "261.8095 x 37.5"},  // no rounding to a few digits
        {400, 100, 0.8, "320 x 80"},             // as drawn, scale included
        {1234567, 2, 1, "1234567 x 2"},          // never in exponent form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        upper->setBoxSize(c.w, c.h);
        // Set in every round, since the field is reused and the 0.8 would otherwise carry over to
        // the next case. That case gives 400 x 0.8 = 320 and 100 x 0.8 = 80.
        upper->setScale(c.scale);
        std::string panel = PluginStyleChanger::describe(*upper);
        // Only the first line holds the size; the style lines after it are cut off.
        EXPECT_EQ(panel.substr(0, panel.find('\n')), c.line);
    }
}
