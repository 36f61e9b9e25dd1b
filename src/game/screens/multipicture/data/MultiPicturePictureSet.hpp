#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/multipicture/data/WordDbRecord.hpp"

namespace tavlora {

// One question of a game: the word asked and the pictures shown for it.
struct MultiPicturePictureSet {
    WordDbRecord record;
    std::int32_t correctimage = -1;   // index of `record` in the database's record list
    std::vector<std::string> images;  // before Scramble the first is the right picture
    std::int32_t correctbutton = 0;   // position of the right picture after Scramble

    // Moves the right picture (the first) to a uniformly drawn position; the others keep
    // their order.
    void Scramble();
    bool ContainsImage(const std::string& picture) const;
};

}  // namespace tavlora
