/*
 * Answers a button press with the click first, then the same shrink that `pulse` gives silently.
 */
#include "game/screens/PressFeedback.hpp"

#include "game/screens/SoundBox.hpp"
#include "game/util/TweenTools.hpp"

namespace tavlora {

void PressFeedback::press(const std::shared_ptr<engine::Node>& button) {
    SoundBox::instance().playClick();
    pulse(button);
}

void PressFeedback::pulse(const std::shared_ptr<engine::Node>& button) {
    // A button 150 units wide shrinks to 120 and is back after 0.2 seconds.
    TweenTools::scaleCentered(button, SCALE, SECONDS);
}

}  // namespace tavlora
