#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/events/TavloraGameEvents.hpp"

namespace tavlora {

// The game-mode identifiers. Each names its mode everywhere: the carousel label's text style,
// the label's translation key (`translationKey`), the help text's key (`helpKey`), the mode stored
// in the language selection, handed to the game-over screen and started again from there
// (`eventFor`), and the analytics label of the choice.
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
    // "help.gamemode_spelling": the text of the help over a mode's first game.
    static std::string helpKey(const std::string& id) { return translationKey(id, "help"); }

    // The navigation event that starts a game of the mode; empty for an unknown identifier.
    static std::string eventFor(std::string_view id) {
        if (id == gamemode_flashcard) return TavloraGameEvents::GOTO_FLASHCARDGAME;
        if (id == gamemode_spelling) return TavloraGameEvents::GOTO_SPELLINGGAME;
        if (id == gamemode_multipicture) return TavloraGameEvents::GOTO_MULTIPICTURE;
        return "";
    }
};

}  // namespace tavlora
