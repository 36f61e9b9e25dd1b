#pragma once
#include <array>
#include <string>

namespace tavlora {

// The game-mode identifiers. Each names its mode everywhere: the carousel label's text style,
// the label's translation key (`translationKey`), the mode stored in the language selection and
// the analytics label of the choice.
struct GameStatics {
    static constexpr const char* gamemode_flashcard = "gamemode flashcards";
    static constexpr const char* gamemode_spelling = "gamemode spelling";
    static constexpr const char* gamemode_multipicture = "gamemode multipicture";
    // Carousel order.
    static constexpr std::array<const char*, 3> gamemodes{gamemode_flashcard, gamemode_spelling,
                                                          gamemode_multipicture};

    // "menu." + the identifier with its first space replaced by "_" (menu.gamemode_spelling).
    static std::string translationKey(const std::string& id, const std::string& section = "menu") {
        std::string key = id;
        if (auto sp = key.find(' '); sp != std::string::npos) key[sp] = '_';
        return section + "." + key;
    }
};

}  // namespace tavlora
