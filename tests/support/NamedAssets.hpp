#pragma once
// The installed files the game names by path, in one place, so that the asset
// checks and any later user agree on the list.

#include <array>
#include <filesystem>
#include <string_view>

namespace tavlora::testassets {

inline std::filesystem::path assetsDir() { return std::filesystem::path(TAVLORA_ASSETS_DIR); }

// A picture and the size the layout relies on (0 = any size).
struct NamedPicture {
    std::string_view path;
    int width = 0;
    int height = 0;
};

inline constexpr std::array kPictures = {
    // backgrounds, scaled by the shell to cover the canvas
    NamedPicture{"generic/bg_blue.png", 1080, 1920},
    NamedPicture{"menuscreen/bg.png", 1080, 1920},
    NamedPicture{"statscreen/bg_statistics.png", 1080, 1920},
    // embedded in the application: shown before any asset has loaded
    NamedPicture{"embedded/splash.png", 1080, 1920},
    NamedPicture{"embedded/menu_background.png", 1080, 1920},
    // main menu
    NamedPicture{"menuscreen/logo.png"},
    NamedPicture{"menuscreen/button_statistics.png"},
    NamedPicture{"menuscreen/button_settings.png"},
    NamedPicture{"menuscreen/button_flashcard.png"},
    NamedPicture{"menuscreen/button_multipicture.png"},
    NamedPicture{"menuscreen/button_spelling.png"},
    // language and level selection
    NamedPicture{"langselect/flag_brittain.png"},
    NamedPicture{"langselect/flag_denmark.png"},
    NamedPicture{"langselect/flag_france.png"},
    NamedPicture{"langselect/flag_germany.png"},
    NamedPicture{"langselect/flag_netherlands.png"},
    NamedPicture{"langselect/flag_spain.png"},
    NamedPicture{"langselect/flag_sweden.png"},
    NamedPicture{"langselect/button_difficulty_easy.png"},
    NamedPicture{"langselect/button_difficulty_medium.png"},
    NamedPicture{"langselect/button_difficulty_hard.png"},
    NamedPicture{"langselect/button_difficulty_very_hard.png"},
    NamedPicture{"langselect/banner_language.png"},
    NamedPicture{"langselect/button_back.png", 150, 150},
    // settings
    NamedPicture{"settingsscreen/banner_settings.png"},
    NamedPicture{"settingsscreen/dropdown_settings.png"},
    NamedPicture{"settingsscreen/switch_background.png"},
    NamedPicture{"settingsscreen/switch_button.png"},
    // game screens
    NamedPicture{"flashcard/letter_slot.png", 150, 150},
    NamedPicture{"flashcard/button_letter.png", 150, 150},
    NamedPicture{"flashcard/button_submit.png"},
    NamedPicture{"generic/button_hint.png"},
    NamedPicture{"generic/help_text_box.png"},
    NamedPicture{"multipicture/bg_icon_multipic_good.png"},
    NamedPicture{"multipicture/bg_icon_multipic_wrong.png"},
    NamedPicture{"multipicture/bg_icon_multipic_neutral.png"},
    NamedPicture{"multipicture/button_menu.png"},
    NamedPicture{"multipicture/menu_bar.png"},
    NamedPicture{"spelling/button_spelling_words_right.png"},
    NamedPicture{"spelling/button_spelling_words_wrong.png"},
    NamedPicture{"spelling/button_spelling_words_neutral.png"},
    // game over
    NamedPicture{"generic/button.png"},
    NamedPicture{"gameover/banner_gameover.png"},
    NamedPicture{"gameover/piechart_good.png"},
    NamedPicture{"gameover/piechart_wrong.png"},
    NamedPicture{"generic/button_facebook.png"},
    NamedPicture{"generic/button_twitter.png"},
    // statistics
    NamedPicture{"generic/button_back.png", 150, 150},
    NamedPicture{"statscreen/banner_statistics.png"},
};

// Pictures that are shown in place of one another and so must match in size.
inline constexpr std::array<std::array<std::string_view, 3>, 2> kSameSizeTriples = {{
    {"multipicture/bg_icon_multipic_neutral.png", "multipicture/bg_icon_multipic_good.png",
     "multipicture/bg_icon_multipic_wrong.png"},
    {"spelling/button_spelling_words_neutral.png", "spelling/button_spelling_words_right.png",
     "spelling/button_spelling_words_wrong.png"},
}};

inline constexpr std::array<std::string_view, 4> kSounds = {
    "sounds/button.mp3", "sounds/main_menu.mp3", "sounds/right_answer.mp3", "sounds/wrong_answer.mp3"};

inline constexpr std::array<std::string_view, 7> kInterfaceLanguages = {"DE", "DK", "EN", "ES", "FR", "NL", "SE"};

inline constexpr std::string_view kStylesFile = "config/styles.xml";
inline constexpr std::string_view kConfigFile = "config/config.xml";
inline constexpr std::string_view kDropdownFile = "settingsscreen/languageDropdown.xml";
inline constexpr std::string_view kFontsFile = "fonts/fonts.xml";
inline constexpr std::string_view kWordFile = "database/database_complete.csv";
inline constexpr std::string_view kClueDir = "generic/clueimages/";

}  // namespace tavlora::testassets
