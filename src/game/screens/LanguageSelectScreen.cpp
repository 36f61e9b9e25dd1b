/*
 * Lets the player pick a learning language and a level for the game mode held in `gamemode`, then
 * starts that mode. One table of languages and one of levels drive everything: init builds a flag,
 * four level buttons and four review badges per language, and the layout chains them below the
 * title bar. A tap on a level button writes language and level into the mode's game screen and
 * then dispatches the mode's navigation event. Title and badges are refreshed on each showing,
 * since interface language, review switch and due words can differ by then.
 */
#include "game/screens/LanguageSelectScreen.hpp"

#include <algorithm>

#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/l.hpp"
#include "game/Main.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/ScreenPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

// The order here is the order of the rows on screen, and one index addresses the same language in
// `langbuttons`, `difbuttons` and `badges`. The node name must be "flag_" plus the language code:
// other methods cut off the first five characters, so "flag_SV" yields "SV".
const std::array<LanguageSelectScreen::Row, 7> LanguageSelectScreen::rows{{
    {"flag_EN", "flag_brittain", "assets/langselect/flag_brittain.png"},
    {"flag_DA", "flag_denmark", "assets/langselect/flag_denmark.png"},
    {"flag_FR", "flag_france", "assets/langselect/flag_france.png"},
    {"flag_DE", "flag_germany", "assets/langselect/flag_germany.png"},
    {"flag_NL", "flag_netherlands", "assets/langselect/flag_netherlands.png"},
    {"flag_ES", "flag_spain", "assets/langselect/flag_spain.png"},
    {"flag_SV", "flag_sweden", "assets/langselect/flag_sweden.png"},
}};

// The position gives the level: index 0 is level "1", index 3 is level "4". Reordering the entries
// would therefore change which level a button starts and which due count its badge shows. The last
// field is used only as the word in the analytics label.
const std::array<LanguageSelectScreen::Difficulty, 4> LanguageSelectScreen::difficulties{{
    {"easy", "button_difficulty_easy", "assets/langselect/button_difficulty_easy.png", "easy"},
    {"medium", "button_difficulty_medium", "assets/langselect/button_difficulty_medium.png", "medium"},
    {"hard", "button_difficulty_hard", "assets/langselect/button_difficulty_hard.png", "hard"},
    {"very_hard", "button_difficulty_very_hard", "assets/langselect/button_difficulty_very_hard.png", "expert"},
}};

LanguageSelectScreen::LanguageSelectScreen() {
    name = "LanguageSelectScreen";
    background = BACKGROUND;
    barColour = BarColours::BLUE;
    // The second argument is the name under which init later asks the loader for the picture, so
    // both must stay the same.
    for (const auto& r : rows) loader.appendImage(r.file, r.picture);
    for (const auto& d : difficulties) loader.appendImage(d.file, d.picture);
    loader.appendImage("assets/langselect/banner_language.png", "banner_language");
    loader.appendImage("assets/langselect/button_back.png", "button_back");
    loader.appendImage("assets/langselect/badge_review.png", "badge_review");
}

LanguageSelectScreen::~LanguageSelectScreen() = default;

// The nodes must exist before DoLayout, which dereferences the bar, the flags and the buttons.
void LanguageSelectScreen::init() {
    SimpleScreen::init();
    CreateTextDisplays();
    DoLayout();
}

void LanguageSelectScreen::CreateTextDisplays() {
    menubar = SpriteUtil::CreateBmpSprite("menubutton", "banner_language", loader);
    menubartext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    menubartext->name = "title";
    menubartext->setWidth(Dimensions::W);
    menubartext->setTouchable(false);
    menubar->addChild(menubartext);

    for (const auto& r : rows) {
        auto flag = SpriteUtil::CreateBmpSprite(r.node, r.picture, loader);
        // A flag only labels its row; the choice is made on the level buttons, which give language
        // and level in one tap.
        flag->setTouchable(false);
        flag->setTouchChildren(false);
        addChild(flag);
        langbuttons.push_back(flag);
        std::vector<std::shared_ptr<engine::Node>> buttons;
        for (const auto& d : difficulties) {
            auto button = SpriteUtil::CreateBmpSprite(d.node, d.picture, loader);
            // The listener holds the button weakly, so that it does not itself keep the button
            // alive.
            std::weak_ptr<engine::Node> weak = button;
            life_.subscribe(button->events(), engine::events::TAP, [this, weak](engine::Event&) {
                if (auto b = weak.lock()) onDifficultyTap(b);
            });
            addChild(button);
            buttons.push_back(button);
        }
        difbuttons.push_back(std::move(buttons));
    }
    // Above every button, so that no neighbour covers a badge.
    for (const auto& r : rows) {
        std::vector<std::shared_ptr<engine::Node>> row;
        for (std::size_t d = 0; d < difficulties.size(); ++d) {
            // Row "flag_EN" with d = 0 gives the name "badge_EN_1".
            auto badge = SpriteUtil::CreateBmpSprite("badge_" + std::string(r.node).substr(5) + "_" + std::to_string(d + 1),
                                                     "badge_review", loader);
            auto count = SimpleTextField::create("BadgeCount", "center");
            count->name = "count";
            count->setTouchable(false);
            // A sample text, so that the box gets the height of a real line; UpdateBadges replaces
            // it before a badge is shown. The width is kept at 1 or more even if the badge picture
            // has no width.
            count->setText("9+");
            count->setBoxSize(std::max(1.0, badge->width()), count->textHeight());
            badge->addChild(count);
            badge->setTouchable(false);
            badge->setTouchChildren(false);
            badge->setVisible(false);
            addChild(badge);
            row.push_back(badge);
        }
        badges.push_back(std::move(row));
    }

    backbutton = SpriteUtil::CreateBmpSprite("button_back", "button_back", loader);
    backbutton->setWidth(BACK_SIZE);
    backbutton->setHeight(backbutton->width());
    life_.subscribe(backbutton->events(), engine::events::TAP, [this](engine::Event&) { onBack(); });

    addChild(menubar);
    addChild(backbutton);
}

// Starts from an empty frame, so that placements of the earlier layout are not kept beside the new
// ones. The title is fitted again because the visible width may have changed.
void LanguageSelectScreen::relayout() {
    frame = RelFrame();
    DoLayout();
    setTitle();
}

// Each flag is placed against the flag before it, the first against the bar, and each button
// against its predecessor in the row, so a shift of one carries on to those after it.
void LanguageSelectScreen::DoLayout() {
    ScreenPlacement::topBar(frame, menubar);
    frame.placeXYRelToTargetAsChild(menubartext, menubar, 4, 0, 4, 0);
    std::shared_ptr<engine::Node> previous = menubar;
    for (std::size_t i = 0; i < langbuttons.size(); ++i) {
        auto& flag = langbuttons[i];
        frame.placeRelToXAndTarget(flag, Dimensions::LEFT, previous, 10, 10, 3, 50);
        previous = flag;
        std::shared_ptr<engine::Node> before = flag;
        for (std::size_t d = 0; d < difbuttons[i].size(); ++d) {
            frame.placeXYRelToTarget(difbuttons[i][d], before, 1, d == 0 ? 120 : 0, 4, 0);
            before = difbuttons[i][d];
        }
    }
    // Placed before the rows are fitted, because its y is the limit they must stay above.
    ScreenPlacement::backButton(*backbutton);
    // The rows come closer together where they would otherwise reach the back button (a short
    // visible area: a phone held sideways, a home bar below). Only downwards: the banner is
    // meant to be wider than a narrow screen.
    frame.CalcOptimal();
    frame.SetMarginsTryFitY(backbutton->y() - ROWS_ABOVE_BACK);
    frame.CalcWithMargins();
    // Badges are not part of the frame: they copy the buttons' final positions, so this has to
    // come after the margins are applied.
    placeBadges();
}

void LanguageSelectScreen::placeBadges() {
    // The badge's right edge 2 units inside its button's, its top BADGE_TOP below the button's
    // top: under the lowest star point of every level, over the button's lip and the gap to the
    // row below, never over the next button.
    for (std::size_t i = 0; i < badges.size(); ++i)
        for (std::size_t d = 0; d < badges[i].size(); ++d) {
            // With a button at x 100, 80 wide, and a badge 30 wide, the badge goes to x 148 and
            // ends at 178, 2 short of the button's edge at 180.
            const auto& b = *difbuttons[i][d];
            auto& badge = *badges[i][d];
            badge.setPosition(b.x() + b.width() - badge.width() - 2, b.y() + BADGE_TOP);
        }
}

// Gives "" for 0 or less, which hides the badge, "9" for 9 and "9+" from 10 on, so the text never
// exceeds two characters.
std::string LanguageSelectScreen::BadgeText(int count) {
    if (count <= 0) return "";
    return count > 9 ? "9+" : std::to_string(count);
}

// Without a Main, or with the review switched off, `book` stays null, every text is empty and all
// badges are hidden. The day is read once, so that all counts refer to the same date.
void LanguageSelectScreen::UpdateBadges() {
    std::shared_ptr<ReviewBook> book;
    if (Main::instance && SettingsScreen::ReadReviewOn()) book = Main::instance->InitReviewBookIfNeeded();
    const auto today = StatsCalendar::today();
    for (std::size_t i = 0; i < badges.size(); ++i) {
        const std::string code = langbuttons[i]->name.substr(5);
        for (std::size_t d = 0; d < badges[i].size(); ++d) {
            auto& badge = *badges[i][d];
            const std::string text = book ? BadgeText(book->deck(code).DueCount(std::to_string(d + 1), today)) : "";
            badge.setVisible(!text.empty());
            if (auto count = std::dynamic_pointer_cast<SimpleTextField>(badge.getChildByName("count"))) {
                count->setText(text);
                // Centred on the pill, which lies 3 units below the picture's top and is 38 high.
                count->setPosition((badge.width() - count->width()) / 2, 3 + (38 - count->textHeight()) / 2);
            }
        }
    }
}

void LanguageSelectScreen::activate() {
    PluginAnalytics::pageview("Level select");
    SimpleScreen::activate();
    setTitle();
    UpdateBadges();
    // Every showing begins with the back button at full size, whatever size it had when the screen
    // was left.
    backbutton->setWidth(BACK_SIZE);
    backbutton->setHeight(BACK_SIZE);
}

void LanguageSelectScreen::setTitle() {
    // The longer translations are wider than the banner, and on screens taller than 16:9 the
    // banner itself is wider than the visible part: shrink the title to what the player sees.
    menubartext->setText(l("langselect.pickalanguageanddifficulty"));
    // The side margins are taken off only when the visible part is narrower than the design width;
    // otherwise the full width is the limit. Height and position follow the fitting, since they
    // depend on the resulting text size.
    const double visible = Dimensions::RIGHT - Dimensions::LEFT;
    TextFit::fitWidth(*menubartext, visible < Dimensions::W ? visible - 2 * TITLE_MARGIN : Dimensions::W);
    menubartext->setHeight(menubartext->textHeight());
    RelPlacement::placeXYRelToTargetAsChild(*menubar, *menubartext, 4, 0, 4, 0);
}

// Removes "gamemode " only at the very start, so "gamemode spelling" becomes
// "LanguageScreenspelling", without a space; any other text is appended whole.
std::string LanguageSelectScreen::analyticsCategory(const std::string& mode) {
    std::string rest = mode;
    if (rest.rfind("gamemode ", 0) == 0) rest.erase(0, 9);
    return "LanguageScreen" + rest;
}

// Null for an unknown mode or without a Main, so callers must check the result.
std::shared_ptr<GameCycleScreen> LanguageSelectScreen::screenFor(const std::string& mode) {
    Main* main = Main::instance;
    if (!main) return nullptr;
    if (mode == GameStatics::gamemode_multipicture) return main->multiPictureGameScreen;
    if (mode == GameStatics::gamemode_flashcard) return main->flashCardGameScreen;
    if (mode == GameStatics::gamemode_spelling) return main->spellingGameScreen;
    return nullptr;
}

// Finds the button by identity, and its indexes give the choice: row 3, d = 2 means code "DE",
// level "3" and the label "Language_DE hard".
void LanguageSelectScreen::onDifficultyTap(const std::shared_ptr<engine::Node>& tapped) {
    PressFeedback::pulse(tapped);
    for (std::size_t row = 0; row < difbuttons.size(); ++row) {
        for (std::size_t d = 0; d < difbuttons[row].size(); ++d) {
            if (difbuttons[row][d] != tapped) continue;
            SoundBox::instance().playClick();
            const std::string code = langbuttons[row]->name.substr(5);   // without "flag_"
            const std::string level = std::to_string(d + 1);
            PluginAnalytics::event(analyticsCategory(gamemode), "Play",
                                   "Language_" + code + " " + difficulties[d].word);
            const std::string type = GameStatics::eventFor(gamemode);
            // A mode without an event ends here: the click has sounded and the event was counted,
            // but no game screen is changed.
            if (type.empty()) return;
            // Language and level must be in place before the dispatch, because the game reads them
            // once it starts. The event is sent even if there is no screen to write to.
            if (auto screen = screenFor(gamemode)) {
                screen->workingdifficulty = level;
                screen->workinglang = code;
            }
            TavloraGameEvents e(type);
            SimpleGame::events().dispatch(e);
            return;
        }
    }
}

// Goes to the menu without touching the language and level stored in the game screens.
void LanguageSelectScreen::onBack() {
    PressFeedback::press(backbutton);
    TavloraGameEvents e(SimpleGameEvent::GOTO_MENU);
    SimpleGame::events().dispatch(e);
}

}  // namespace tavlora
