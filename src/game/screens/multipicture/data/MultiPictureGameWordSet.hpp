#pragma once
#include <string>
#include <vector>

#include "game/screens/multipicture/data/MultiPicturePictureSet.hpp"

namespace tavlora {

// One game: its questions in play order.
struct MultiPictureGameWordSet {
    std::vector<MultiPicturePictureSet> pictureSets;

    bool ContainsImage(const std::string& picture) const {
        for (const auto& set : pictureSets)
            if (set.ContainsImage(picture)) return true;
        return false;
    }
};

}  // namespace tavlora
