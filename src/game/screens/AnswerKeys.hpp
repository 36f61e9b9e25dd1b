#pragma once
#include <string>

#include "game/screens/GameCycleScreen.hpp"

namespace tavlora {

// Desktop play: the keys 1 to 4 (main row or keypad) stand for the answer buttons "0" to "3".
// -1 for any other key.
inline int AnswerButtonForKey(const std::string& key) {
    std::string k = key;
    if (k.rfind("Keypad ", 0) == 0) k = k.substr(7);
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '4') return k[0] - '1';
    return -1;
}

// A key does what a tap on its button would do, and a tap cannot reach the buttons while the
// help or the quit overlay covers the screen.
inline bool AnswerButtonsCovered(const GameCycleScreen& screen) {
    const auto shown = [](const DimOverlay* o) { return o && o->GetOverlay()->visible(); };
    return shown(screen.help.get()) || shown(screen.backoverlay.get());
}

}  // namespace tavlora
