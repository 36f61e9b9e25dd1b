/*
 * Puts the right picture at a random place among a question's pictures and looks pictures up by
 * name.
 */
#include "game/screens/multipicture/data/MultiPicturePictureSet.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"

namespace tavlora {

void MultiPicturePictureSet::Scramble() {
    if (images.empty()) {
        correctbutton = 0;
        return;
    }
    std::string right = std::move(images.front());
    images.erase(images.begin());
    // Three others remain of four pictures, so the draw is 0 to 3; 3 appends at the end.
    int p = engine::Random::global().index(static_cast<int>(images.size()) + 1);
    images.insert(images.begin() + p, std::move(right));
    correctbutton = p;
}

bool MultiPicturePictureSet::ContainsImage(const std::string& picture) const {
    return std::find(images.begin(), images.end(), picture) != images.end();
}

}  // namespace tavlora
