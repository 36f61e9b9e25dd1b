/*
 * Drives a drop-down menu on a simulated stage: taps, pointer moves and a hand-advanced clock go
 * in, and the list's visibility and opacity, its entries and the recorded CHANGE events are
 * checked. The fixture puts a menu without entries at (100, 300) and collects selections in
 * changes. A test that taps entries has to load a list and open the box first, because the taps go
 * to the entries' places on the stage. Opening and closing are fades, so the clock must run past
 * them before a final state can be checked.
 */
#include "framework/DropDownMenu.hpp"

#include <gtest/gtest.h>

#include "../support/UiTestEnv.hpp"
#include "engine/display/Bitmap.hpp"
#include "framework/DropDownMenuEvent.hpp"

using namespace tavlora;

namespace {

struct DropDownFixture : ::testing::Test {
    uitest::UiTestEnv env;
    DropDownMenu::Ptr menu;
    std::vector<DropDownMenuEvent::Selection> changes;

    void SetUp() override {
        // The size of this picture sets the geometry checked below: entries are 565 - 10 = 555
        // wide and follow each other at steps of 129.
        auto boxPicture = engine::Bitmap::create(engine::BitmapData::create(565, 129, 0xffeeeeee));
        menu = DropDownMenu::create(boxPicture);
        menu->setPosition(100, 300);
        env.stage().addChild(menu);
        menu->events().subscribe(DropDownMenuEvent::CHANGE, [this](engine::Event& e) {
            if (auto s = DropDownMenuEvent::of(e)) changes.push_back(*s);
        });
    }
    // An asset that cannot be read becomes an empty string, which loads as an empty list, so the
    // failure shows up in the entry checks.
    std::string shippedList() {
        return engine::Storage::global().readAsset("assets/settingsscreen/languageDropdown.xml").value_or("");
    }
    // The index must belong to an existing entry, since the child is dereferenced unchecked; a
    // child of another type makes the reference cast throw std::bad_cast.
    MenuItem& entry(int i) { return dynamic_cast<MenuItem&>(*menu->list().getChildAt(i)); }
    // Call this only with the list closed, because a tap on the box of an open list closes it. The
    // 600 ms outlast the fade of about half a second. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void openFully() {
        env.tap(*menu->hitArea());
        env.advance(600);
        ASSERT_DOUBLE_EQ(menu->list().alpha(), 1);
    }
    // The second wait lets the closing fade end, so calls can follow one another directly.
    void tapEntry(int i) {
        openFully();
        env.tap(entry(i));
        env.advance(600);
    }
};

}  // namespace

TEST_F(DropDownFixture, BeforeLoadingTheCaptionSaysSoAndTheBoxOpensAnEmptyList) {
    EXPECT_EQ(menu->caption(), "XML not loaded");
    EXPECT_EQ(menu->list().numChildren(), 0);
    EXPECT_FALSE(menu->list().visible());
    env.tap(*menu->hitArea());
    EXPECT_TRUE(menu->list().visible());
    // 250 ms falls inside the fade; the 300 ms after it make 550 in total, by which time the list
    // is opaque.
    env.advance(250);
    EXPECT_GT(menu->list().alpha(), 0);
    EXPECT_LT(menu->list().alpha(), 1);
    env.advance(300);
    EXPECT_DOUBLE_EQ(menu->list().alpha(), 1);
}

TEST_F(DropDownFixture, ShippedEntriesStackBelowTheBoxTenUnitsNarrowerAndCentred) {
    menu->loaderXmlItems(shippedList());
    EXPECT_EQ(menu->caption(), "Choose");
    EXPECT_FALSE(menu->value());
    const std::vector<std::pair<std::string, std::string>> want = {
        {"NL", "Nederlands"}, {"EN", "Engels"}, {"DE", "Duits"}, {"DK", "Deens"},
        {"FR", "Frans"},      {"SE", "Zweeds"}, {"ES", "Spaans"}};
    ASSERT_EQ(menu->list().numChildren(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry(i).name, "menuitem" + std::to_string(i));
        EXPECT_EQ(entry(i).value(), want[i].first);
        EXPECT_EQ(entry(i).caption(), want[i].second);
        EXPECT_EQ(entry(i).width(), 555);
        EXPECT_EQ(entry(i).y(), i * 129);
        EXPECT_DOUBLE_EQ(entry(i).alpha(), MenuItem::RESTING_ALPHA);
    }
    // The list starts at the lower edge of the box, and its 10 missing units are split evenly:
    // (565 - 555) / 2 = 5.
    EXPECT_EQ(menu->list().y(), 129);
    EXPECT_EQ(menu->list().x(), 5);

    menu->Translate("settings.");
    EXPECT_EQ(entry(0).caption(), "Dutch");
    EXPECT_EQ(entry(6).caption(), "Spanish");

    // Loading again replaces the entries.
    menu->loaderXmlItems(shippedList());
    EXPECT_EQ(menu->list().numChildren(), 7);
    EXPECT_EQ(entry(6).y(), 6 * 129);
}

TEST_F(DropDownFixture, HoveringAnEntryBrightensItAndLeavingDimsItAgain) {
    menu->loaderXmlItems(shippedList());
    openFully();
    engine::Rect b = entry(2).boundsIn(nullptr);
    env.stage().pointerMove(env.toScreen({b.x + b.w / 2, b.y + b.h / 2}));
    env.advance(1100);
    EXPECT_DOUBLE_EQ(entry(2).alpha(), 1);
    EXPECT_DOUBLE_EQ(entry(1).alpha(), MenuItem::RESTING_ALPHA);
    // With seven entries the open list ends at 300 + 129 + 7 * 129 = 1332, and the menu's right
    // edge is 100 + 565 = 665, so this point lies outside both.
    env.stage().pointerMove(env.toScreen({1000, 1800}));
    env.advance(1100);
    EXPECT_DOUBLE_EQ(entry(2).alpha(), MenuItem::RESTING_ALPHA);
}

TEST_F(DropDownFixture, SelectionSendsChangeOnlyForAnotherValueWithAnotherCaption) {
    // "English" is the caption of GB and also the translated name shown once EN is selected. That
    // clash lets the test tell a comparison of captions from a comparison of values.
    menu->loaderXmlItems(R"(<menu><item value="EN" caption="Engels"/><item value="GB" caption="English"/>)"
                         R"(<item value="DE" caption="Duits"/></menu>)");
    tapEntry(0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].caption, "Engels");
    EXPECT_EQ(changes[0].value, "EN");
    EXPECT_EQ(menu->value(), "EN");
    EXPECT_EQ(menu->caption(), "English");   // the translated name of the value
    EXPECT_FALSE(menu->list().visible());    // the press on the entry closed the list

    tapEntry(0);   // already selected
    tapEntry(1);   // another value, but its caption is what the box shows
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(menu->value(), "EN");

    tapEntry(2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].value, "DE");
    EXPECT_EQ(menu->caption(), "German");

    // Preselecting notifies exactly like a tap.
    menu->SelectItem("Frans", "FR");
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].caption, "Frans");
    EXPECT_EQ(menu->caption(), "French");
}

TEST_F(DropDownFixture, AFileWithoutEntriesOrThatDoesNotParseGivesAnEmptyList) {
    for (const char* text : {"<menu/>", "<menu><item value=", ""}) {
        SCOPED_TRACE(text);
        menu->loaderXmlItems(text);
        EXPECT_EQ(menu->list().numChildren(), 0);
        EXPECT_EQ(menu->caption(), "Choose");
        EXPECT_FALSE(menu->value());
    }
    // Checked once after the loop, so a single logged parse failure among the three texts is
    // enough.
    EXPECT_TRUE(env.logged("Drop-down list does not parse"));
}

TEST_F(DropDownFixture, APressAnywhereOrThePointerLeavingClosesTheListAndTheBoxToggles) {
    menu->loaderXmlItems(shippedList());
    openFully();
    env.tapAt({900, 100});   // far from the menu
    env.advance(600);
    EXPECT_FALSE(menu->list().visible());
    EXPECT_DOUBLE_EQ(menu->list().alpha(), 0);

    openFully();
    env.tap(*menu->hitArea());   // on an open list: the press starts the close, the tap keeps it
    env.advance(600);
    EXPECT_FALSE(menu->list().visible());

    openFully();
    engine::Event leave(engine::events::POINTER_LEAVE);
    env.stage().dispatch(leave);
    env.advance(600);
    EXPECT_FALSE(menu->list().visible());

    // Off the stage nothing closes it any more.
    openFully();
    // The list was left fully open, so it stays visible only if the removed menu no longer reacts
    // to presses on the stage.
    menu->removeFromParent();
    env.tapAt({900, 100});
    env.advance(600);
    EXPECT_TRUE(menu->list().visible());
    EXPECT_EQ(changes.size(), 0u);
}

TEST_F(DropDownFixture, AClosingListTakesNoTapsWhileItFadesOut) {
    // A switch under the list's fourth entry, as on the settings screen.
    auto beneath = engine::Bitmap::create(engine::BitmapData::create(200, 60, 0xff0000ff));
    auto holder = std::make_shared<engine::Node>();
    holder->name = "beneath";
    holder->addChild(beneath);
    menu->loaderXmlItems(shippedList());
    openFully();
    // The bounds are read while the list is open. The 200 by 60 switch, shifted by 10 each way,
    // fits inside the 555 by 129 entry, so one tap position meets both.
    engine::Rect e = entry(3).boundsIn(nullptr);
    holder->setPosition(e.x + 10, e.y + 10);
    // Index 0 puts the switch behind the menu, where an entry that still took taps would win over
    // it.
    env.stage().addChildAt(holder, 0);
    int beneathTaps = 0;
    holder->events().subscribe(engine::events::TAP, [&](engine::Event&) { ++beneathTaps; });

    env.tapAt({900, 100});   // closes the list; it fades out over half a second
    // 150 ms is well short of the fade's end, so the list is still visible when the tap arrives.
    env.advance(150);
    ASSERT_TRUE(menu->list().visible());
    env.tap(*holder);
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(beneathTaps, 1);

    // Open again, the entries answer again.
    env.advance(600);
    tapEntry(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, "DK");
}
