#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.hpp"
#include "framework/SimpleScreen.hpp"
#include "framework/SimpleTextField.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

class GameCycleScreen;

// The choice of learning language and level: a column of seven flags, each followed by four
// difficulty buttons. A difficulty tap hands the language and level to the game screen of the
// mode chosen in the menu (`gamemode`) and starts that game. A level with words due for review
// shows their count on a badge ("badge_EN_1", its text "count"; at most "9+") over the bottom
// right corner of its button, below the stars and inside the button's width.
class LanguageSelectScreen : public SimpleScreen {
public:
    static constexpr const char* BACKGROUND = "assets/generic/bg_blue.png";
    static constexpr double BACK_SIZE = 150;
    // Room kept free between the last row and the back button.
    static constexpr double ROWS_ABOVE_BACK = 10;
    // Room kept free between a shrunk title and each visible edge.
    static constexpr double TITLE_MARGIN = 10;
    // The review badge's top, below its level button's top.
    static constexpr double BADGE_TOP = 86;

    struct Row {
        const char* node;      // "flag_EN"; the learning-language code follows "flag_"
        const char* picture;
        const char* file;
    };
    static const std::array<Row, 7> rows;
    struct Difficulty {
        const char* node;      // "easy" … "very_hard"
        const char* picture;
        const char* file;
        const char* word;      // as in the analytics label
    };
    static const std::array<Difficulty, 4> difficulties;

    LanguageSelectScreen();
    ~LanguageSelectScreen() override;
    std::string screenName() const override { return "LanguageSelectScreen"; }

    // The chosen game mode, set by the menu ("gamemode spelling" …); empty until then.
    std::string gamemode;
    std::shared_ptr<engine::Node> menubar;
    std::shared_ptr<SimpleTextField> menubartext;
    std::vector<std::shared_ptr<engine::Node>> langbuttons;
    std::vector<std::vector<std::shared_ptr<engine::Node>>> difbuttons;
    std::vector<std::vector<std::shared_ptr<engine::Node>>> badges;   // as difbuttons
    std::shared_ptr<engine::Node> backbutton;
    RelFrame frame;

    void init() override;
    void activate() override;
    void relayout() override;

    // A tap on `tapped`: a difficulty button starts its game; anything else is ignored.
    void onDifficultyTap(const std::shared_ptr<engine::Node>& tapped);
    // Shows the number of words due for review on each level's badge (none when the review is
    // switched off).
    void UpdateBadges();
    // The badge's text for `count` due words: "" for none, "9+" above nine.
    static std::string BadgeText(int count);

    // The analytics category for a game mode: "LanguageScreen" + the mode without "gamemode ".
    static std::string analyticsCategory(const std::string& gamemode);
    // The game screen of a mode; null when unknown.
    static std::shared_ptr<GameCycleScreen> screenFor(const std::string& gamemode);

private:
    void CreateTextDisplays();
    void DoLayout();
    void placeBadges();
    void setTitle();
    void onBack();
    engine::Lifetime life_;
};

}  // namespace tavlora
