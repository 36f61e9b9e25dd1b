#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.hpp"
#include "framework/DropDownMenu.hpp"
#include "framework/SimpleScreen.hpp"
#include "framework/SimpleTextField.hpp"
#include "game/util/ConfigReader.hpp"

namespace tavlora {

// The settings: the interface language from a drop-down list, and a column of switch rows: music,
// sound effects, the voice that says the words, and whether missed words come back in later games. The choices are kept in
// "SaveState.dat", written when the player leaves the screen.
// The screen itself is silent: the menu music stops when the menu is left and starts again, if
// music is on, when the player returns to the menu.
class SettingsScreen : public SimpleScreen {
public:
    static constexpr const char* BACKGROUND = "assets/generic/bg_blue.png";
    static constexpr const char* SAVE_FILE = "SaveState.dat";

    // One switch: its background and its knob, kept in a container named after the setting
    // ("musicswitch", "effectsswitch", "voiceswitch", "reviewswitch") that sits at the screen's origin.
    struct Switch {
        std::shared_ptr<engine::Node> holder, background, knob;
    };

    // How a settings row (title, on text, switch, off text) fits between the visible edges. On
    // 16:9 phones and tablets it is the full layout (a 300-unit title, then 150 units to the on
    // text); on narrower visible areas the gap shrinks first, down to MIN_GAP, then the title.
    struct RowFit {
        double titleWidth;
        double gap;
    };
    static constexpr double TITLE_WIDTH = 300, ROW_GAP = 150, MIN_GAP = 40, EDGE = 10;
    static constexpr double ONOFF_WIDTH = 150, OFF_GAP = 300, SWITCH_GAP = 10;
    // Room between one switch row and the next, where the screen is tall enough.
    static constexpr double ROW_SPACING = 150;
    static RowFit fitRow(double left, double right);

    SettingsScreen();
    ~SettingsScreen() override;
    std::string screenName() const override { return "SettingsScreen"; }

    bool musicOn = true;
    bool effectsOn = true;
    bool voiceOn = true;
    bool reviewOn = true;
    // The interface language code once activated; before, the drop-down's first caption.
    std::string uilang = "Nederlands";
    ConfigReader reader;
    DropDownMenu::Ptr dropdownLanguage;

    std::shared_ptr<engine::Node> banner, backbutton;
    std::shared_ptr<SimpleTextField> title, languageTitle, musicTitle, musicOnText, musicOffText;
    std::shared_ptr<SimpleTextField> effectsTitle, effectsOnText, effectsOffText;
    std::shared_ptr<SimpleTextField> voiceTitle, voiceOnText, voiceOffText;
    std::shared_ptr<SimpleTextField> reviewTitle, reviewOnText, reviewOffText;
    Switch musicSwitch, effectsSwitch, voiceSwitch, reviewSwitch;

    // Whether missed words come back ("reviewOn" in "SaveState.dat"; on unless stored off).
    static bool ReadReviewOn();

    // Applies the stored interface language at start-up; returns what "SaveState.dat" holds.
    static ConfigReader ReadAndSetLang();
    // The stored interface language ("uilang"), else the current one in capitals; loads it. A
    // stored value that names none of the seven languages is logged and treated as absent.
    static std::string ReadUILang(const ConfigReader& reader);
    static bool isInterfaceLanguage(const std::string& code);

    void init() override;
    void activate() override;
    void deactivate() override;
    // While the language list is open, the back key closes it (by pressing its box, as a finger
    // would) rather than leaving the screen: the next press goes back.
    engine::Node* backButton() override;

    // Every text in the current interface language.
    void setTexts();

private:
    void build();
    void layout();
    void relayout() override;
    std::shared_ptr<SimpleTextField> makeText(const std::string& nodeName, double width);
    Switch makeSwitch(const std::string& holderName);
    void layoutRow(const std::shared_ptr<SimpleTextField>& rowTitle, const std::shared_ptr<SimpleTextField>& onText,
                   const std::shared_ptr<SimpleTextField>& offText, Switch& sw);
    void placeKnob(Switch& sw, bool on);
    void fitCaption();
    void onLanguageChange(const std::string& value);
    void onMusicTap();
    void onEffectsTap();
    void onVoiceTap();
    void onReviewTap();
    // The switch rows from the top, each under the one before.
    struct SwitchRow {
        std::shared_ptr<SimpleTextField>* title;
        std::shared_ptr<SimpleTextField>* onText;
        std::shared_ptr<SimpleTextField>* offText;
        Switch* sw;
        const char* textKey;
    };
    std::vector<SwitchRow> switchRows();
    void onBack();
    // `maxWidth`: the room the text may take when less than its field shows (0: the field).
    void setRowText(SimpleTextField& field, const std::string& text, double maxWidth = 0);
    // What a text of a row is: every row's title, or a word beside a switch ("on", "off").
    enum class RowRole { Title, SwitchWord };
    // Registers a placed row text, with the middle of its row and its role; a row's layout
    // registers its own texts.
    void addRowText(const std::shared_ptr<SimpleTextField>& field, RowRole role);
    void centreOnRow(SimpleTextField& field);
    // Texts of one role share the smallest size any of them needed.
    void shareRowSizes();
    // The room an on text keeps beside the knob that rests on its switch's left end.
    static double onTextRoom(const SimpleTextField& onText, const Switch& sw);
    RowFit row_{TITLE_WIDTH, ROW_GAP};
    struct RowText {
        std::shared_ptr<SimpleTextField> field;
        double centreY;
        RowRole role;
    };
    std::vector<RowText> rowTexts_;
    engine::Lifetime life_;
};

}  // namespace tavlora
