#pragma once
#include <memory>

#include "engine/display/Node.hpp"

namespace tavlora {

// What a pressed button does in every screen: the click sound and a short shrink about its
// centre that plays back to full size. A second press while the first still plays clicks again
// but does not stack a second shrink.
class PressFeedback {
public:
    static constexpr double SCALE = 0.8;     // the size the button shrinks to
    static constexpr double SECONDS = 0.1;   // each way, shrinking and growing back

    // The click and the shrink.
    static void press(const std::shared_ptr<engine::Node>& button);
    // The shrink alone (for a press whose click depends on what was pressed).
    static void pulse(const std::shared_ptr<engine::Node>& button);
};

}  // namespace tavlora
