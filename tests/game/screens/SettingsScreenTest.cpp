#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../../support/MenuWorld.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/l.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/WordVoice.hpp"

using namespace tavlora;
using menutest::MenuWorld;

namespace {

SettingsScreen& open(MenuWorld& w) {
    SimpleGame::events().dispatch("GotoSettings");
    EXPECT_TRUE(w.reach("SettingsScreen"));
    return *w.game->settingsScreen;
}

void leave(MenuWorld& w, SettingsScreen& s) {
    w.tap(*s.backbutton);
    EXPECT_TRUE(w.reach("MenuScreen"));
}

// The knob's centre lies on the switch's left end (on) or right end (off).
bool knobOn(const SettingsScreen::Switch& sw) {
    engine::Rect k = sw.knob->boundsIn(nullptr), b = sw.background->boundsIn(nullptr);
    EXPECT_NEAR(k.y + k.h / 2, b.y + b.h / 2, 1);   // placement works in whole units
    return std::abs(k.x + k.w / 2 - b.x) <= 1;
}

std::string saved(MenuWorld& w) {
    std::ifstream in(w.dataDir / "SaveState.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SettingsScreen, RowsFitBetweenTheVisibleEdgesAndKeepTheFullLayoutWhereItFits) {
    struct Case {
        double left, right, title, gap;
    } cases[] = {
        {0, 1080, 300, 150},    // 16:9 phones and tablets: as designed
        {60, 1020, 300, 40},    // 18:9: the gap gives way
        {96, 982, 226, 40},     // 19.5:9: the gap, then the title
        {108, 972, 204, 40},    // 20:9
    };
    for (const auto& c : cases) {
        auto fit = SettingsScreen::fitRow(c.left, c.right);
        EXPECT_EQ(fit.titleWidth, c.title) << c.left;
        EXPECT_EQ(fit.gap, c.gap) << c.left;
    }

    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1440, 3200}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MenuWorld world(w, h);
        ASSERT_TRUE(world.reach("MenuScreen"));
        PluginLanguage::loadLanguage(std::string("DE"));
        auto& s = open(world);
        for (const auto& n : std::vector<std::shared_ptr<engine::Node>>{
                 s.musicOffText, s.effectsOffText, s.voiceOffText, s.musicSwitch.knob, s.effectsSwitch.knob,
                 s.voiceSwitch.knob, s.dropdownLanguage->box()}) {
            engine::Rect b = n->boundsIn(nullptr);
            EXPECT_GE(b.x, Dimensions::LEFT) << n->name;
            EXPECT_LE(b.x + b.w, Dimensions::RIGHT) << n->name;
        }
        // Every text whole in its field, and the titles on their rows.
        for (const auto& t : {s.title, s.languageTitle, s.musicTitle, s.effectsTitle, s.voiceTitle, s.musicOnText,
                              s.musicOffText, s.voiceOnText, s.voiceOffText, s.dropdownLanguage->captionField()}) {
            EXPECT_LE(t->textWidth(), t->width()) << t->text();
            EXPECT_LE(t->textHeight(), t->height()) << t->text();
        }
        engine::Rect title = s.musicTitle->boundsIn(nullptr), on = s.musicOnText->boundsIn(nullptr);
        EXPECT_NEAR(title.y + title.h / 2, on.y + on.h / 2, 0.5);
        // The voice row right below the effects row, as far below it as effects is below music.
        engine::Rect effects = s.effectsTitle->boundsIn(nullptr), voice = s.voiceTitle->boundsIn(nullptr),
                     voiceOn = s.voiceOnText->boundsIn(nullptr);
        EXPECT_NEAR(voice.y + voice.h / 2 - (effects.y + effects.h / 2), effects.y + effects.h / 2 - (title.y + title.h / 2), 1);
        EXPECT_NEAR(voice.y + voice.h / 2, voiceOn.y + voiceOn.h / 2, 0.5);
        EXPECT_EQ(s.voiceTitle->text(), "Stimme");
        // The voice row clear of the back button (tablets show less of the canvas's height).
        const engine::Rect back = s.backbutton->boundsIn(nullptr);
        for (const auto& n : std::vector<std::shared_ptr<engine::Node>>{s.voiceTitle, s.voiceSwitch.background, s.voiceOffText})
            EXPECT_LE(n->boundsIn(nullptr).y + n->boundsIn(nullptr).h, back.y) << n->name;
        if (Dimensions::LEFT == 0) {
            EXPECT_EQ(s.musicOffText->x(), 910);
            EXPECT_EQ(s.dropdownLanguage->x(), 460);
        }
        leave(world, s);
    }
}

TEST(SettingsScreen, AFirstVisitStartsFromTheDeviceLanguageAndLeavingWritesTheFile) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    w.analytics.clear();
    auto& s = open(w);
    EXPECT_TRUE(s.musicOn);
    EXPECT_TRUE(s.effectsOn);
    EXPECT_EQ(s.uilang, "EN");
    EXPECT_TRUE(knobOn(s.musicSwitch));
    EXPECT_TRUE(knobOn(s.effectsSwitch));
    EXPECT_TRUE(s.voiceOn);
    EXPECT_TRUE(knobOn(s.voiceSwitch));
    EXPECT_EQ(s.voiceTitle->text(), "Voice");
    EXPECT_EQ(s.dropdownLanguage->caption(), "English");
    // The stored language is selected the way a tap would: one report.
    EXPECT_EQ(w.events(), (std::vector<std::string>{"InGameMenu|Language select|EN"}));
    EXPECT_EQ(w.pageviews(), (std::vector<std::string>{"SettingsScreen", "InGameMenu"}));
    leave(w, s);
    EXPECT_EQ(saved(w), "musicOn:1\r\neffectsOn:1\r\nreviewOn:1\r\nuilang:EN\r\nvoiceOn:1\r\n");
}

TEST(SettingsScreen, LanguageAndSwitchesChangeAtOnceAndPersistWhenLeaving) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& s = open(w);
    w.analytics.clear();

    // German from the list: every text follows at once.
    w.tap(*s.dropdownLanguage->hitArea());
    w.advance(600);
    auto german = s.dropdownLanguage->list().getChildByName("menuitem2");
    ASSERT_TRUE(german);
    w.tap(*german);
    w.advance(600);
    EXPECT_EQ(PluginLanguage::iso, "DE");
    EXPECT_EQ(s.title->text(), "Einstellungen");
    EXPECT_EQ(s.musicTitle->text(), "Musik");
    EXPECT_EQ(s.musicOffText->text(), "Aus");
    EXPECT_EQ(s.dropdownLanguage->caption(), "Deutsch");
    // Choosing it again changes nothing and reports nothing.
    w.tap(*s.dropdownLanguage->hitArea());
    w.advance(600);
    w.tap(*german);
    w.advance(600);

    // Music off (the knob goes right), effects off and on again.
    w.tap(*s.musicSwitch.knob);
    EXPECT_FALSE(s.musicOn);
    EXPECT_FALSE(knobOn(s.musicSwitch));
    w.tap(*s.effectsSwitch.background);
    EXPECT_FALSE(SoundBox::instance().effectsOn);
    w.tap(*s.effectsSwitch.background);
    EXPECT_TRUE(SoundBox::instance().effectsOn);
    // Voice off: the words fall silent at once, the effects stay on.
    w.tap(*s.voiceSwitch.knob);
    EXPECT_FALSE(s.voiceOn);
    EXPECT_FALSE(knobOn(s.voiceSwitch));
    EXPECT_FALSE(WordVoice::instance().voiceOn);
    EXPECT_TRUE(SoundBox::instance().effectsOn);
    EXPECT_EQ(w.events(), (std::vector<std::string>{"InGameMenu|Language select|DE", "InGameMenu|ClickMusic|false",
                                                    "InGameMenu|ClickSound|false", "InGameMenu|ClickSound|true",
                                                    "InGameMenu|ClickVoice|false"}));
    leave(w, s);
    EXPECT_EQ(w.events().back(), "InGameMenu|Close|");
    EXPECT_EQ(saved(w), "musicOn:0\r\neffectsOn:1\r\nreviewOn:1\r\nuilang:DE\r\nvoiceOn:0\r\n");
    EXPECT_FALSE(SoundBox::instance().musicOn);
    EXPECT_FALSE(WordVoice::instance().voiceOn);

    // The next visit starts from the file.
    auto& again = open(w);
    EXPECT_FALSE(again.musicOn);
    EXPECT_FALSE(knobOn(again.musicSwitch));
    EXPECT_FALSE(again.voiceOn);
    EXPECT_FALSE(knobOn(again.voiceSwitch));
    EXPECT_EQ(again.uilang, "DE");
}

TEST(SettingsScreen, TheStoredInterfaceLanguageIsOneOfTheSevenOrTheCurrentOne) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    struct Case {
        const char* stored;   // nullptr: no "uilang" line
        const char* code;
        bool warned;
    } cases[] = {{"DK", "DK", false}, {"se", "SE", false}, {nullptr, "EN", false}, {"XX", "EN", true},
                 {"Deutsch", "EN", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        PluginLanguage::loadLanguage(std::string("en"));
        ConfigReader r;
        if (c.stored) r.setValue("uilang", c.stored);
        w.console.clear();
        EXPECT_EQ(SettingsScreen::ReadUILang(r), c.code);
        EXPECT_EQ(PluginLanguage::iso, c.code);
        EXPECT_EQ(w.logged("names no interface language"), c.warned);
    }
    // On the screen: the list shows the language, and leaving stores a good value.
    PluginLanguage::loadLanguage(std::string("en"));
    std::ofstream(w.dataDir / "SaveState.dat", std::ios::binary) << "musicOn:1\r\neffectsOn:0\r\nuilang:XX\r\n";
    auto& s = open(w);
    EXPECT_EQ(s.dropdownLanguage->caption(), "English");
    EXPECT_FALSE(s.effectsOn);
    leave(w, s);
    EXPECT_EQ(saved(w), "musicOn:1\r\neffectsOn:0\r\nreviewOn:1\r\nuilang:EN\r\nvoiceOn:1\r\n");
}

TEST(SettingsScreen, EachLanguageChosenFromTheListShowsItsTextsWholeAndEachRoleAtOneSize) {
    // On the narrowest phone shape the long names ("Nederlands") and on texts ("Aan") are tight.
    for (auto [width, height] : {std::pair{1080, 2340}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    MenuWorld w(width, height);
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& s = open(w);
    // The rows' texts by role, as the screen names them: "…title" for a row's title, "…on" and
    // "…off" for the words beside a switch.
    auto role = [&](const std::vector<std::string>& endings) {
        std::vector<SimpleTextField*> fields;
        for (const auto& c : s.children()) {
            auto* t = dynamic_cast<SimpleTextField*>(c.get());
            if (!t) continue;
            for (const auto& e : endings)
                if (t->name.size() > e.size() && t->name.compare(t->name.size() - e.size(), e.size(), e) == 0)
                    fields.push_back(t);
        }
        return fields;
    };
    const auto titles = role({"title"}), switchWords = role({"on", "off"});
    ASSERT_GE(titles.size(), 3u);
    ASSERT_GE(switchWords.size(), 4u);
    for (int i = 0; i < 7; ++i) {
        w.tap(*s.dropdownLanguage->hitArea());
        w.advance(600);
        auto entry = s.dropdownLanguage->list().getChildByName("menuitem" + std::to_string(i));
        ASSERT_TRUE(entry);
        w.tap(*entry);
        w.advance(600);
        SCOPED_TRACE(s.uilang);
        // The caption names the chosen language within its box.
        auto& caption = *s.dropdownLanguage->captionField();
        EXPECT_EQ(caption.text(), l("settings." + s.uilang));
        EXPECT_LE(caption.textWidth(), caption.width()) << caption.text();
        // The on texts end before the knob that rests on the switch's left end covers them.
        for (auto [on, sw] : {std::pair{s.musicOnText, &s.musicSwitch}, std::pair{s.effectsOnText, &s.effectsSwitch}}) {
            engine::Rect text = on->boundsIn(nullptr), knob = sw->knob->boundsIn(nullptr);
            EXPECT_LE(text.x + on->textWidth(), knob.x) << on->text();
        }
        // Where one text of a role must shrink, the others of that role take its size; each
        // whole in its field and in the middle of its row.
        for (const auto* group : {&titles, &switchWords}) {
            const double size = group->front()->textFormat().size;
            for (auto* t : *group) {
                EXPECT_EQ(t->textFormat().size, size) << t->name << " " << t->text() << " beside " << group->front()->text();
                EXPECT_LE(t->textWidth(), t->width()) << t->text();
                EXPECT_LE(t->textHeight(), t->height()) << t->text();
            }
        }
        engine::Rect title = s.effectsTitle->boundsIn(nullptr), off = s.effectsOffText->boundsIn(nullptr);
        EXPECT_NEAR(title.y + title.h / 2, off.y + off.h / 2, 0.5);
    }
    }
}

TEST(SettingsScreen, TheBackKeyClosesAnOpenLanguageListBeforeItLeaves) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& s = open(w);
    w.tap(*s.dropdownLanguage->hitArea());
    w.advance(600);
    ASSERT_TRUE(s.dropdownLanguage->isOpen());
    // The first press closes the list and chooses nothing; the screen stays.
    w.rt->stage().keyDown("Escape");
    w.advance(600);
    EXPECT_FALSE(s.dropdownLanguage->isOpen());
    EXPECT_FALSE(s.dropdownLanguage->list().visible());
    EXPECT_EQ(s.dropdownLanguage->caption(), "English");
    EXPECT_EQ(w.game->currentScreen.get(), &s);
    // The next goes back to the menu.
    w.rt->stage().keyDown("Escape");
    EXPECT_TRUE(w.reach("MenuScreen"));
}
