#pragma once
#include <string>

#include "framework/SimpleScreen.hpp"

namespace tavlora {

// Base of the three game screens (flashcards, spelling, multipicture): the game cycle they share.
// The language selection writes the learning language and the level here before it sends the
// screen's navigation event.
class GameCycleScreen : public SimpleScreen {
public:
    std::string workinglang = "EN";        // learning-language code: NL, EN, DE, DA, FR, ES or SV
    std::string workingdifficulty = "1";   // level "1" to "4"
};

}  // namespace tavlora
