#pragma once
#include <string>

namespace tavlora {

// Desktop play: the keys 1 to 4 (main row or keypad) stand for the answer buttons "0" to "3".
// -1 for any other key.
inline int AnswerButtonForKey(const std::string& key) {
    std::string k = key;
    if (k.rfind("Keypad ", 0) == 0) k = k.substr(7);
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '4') return k[0] - '1';
    return -1;
}

}  // namespace tavlora
