#pragma once
#include <memory>
#include <optional>

#include "engine/Lifetime.hpp"
#include "framework/SimpleLoader.hpp"
#include "game/screens/DimOverlay.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

// Asks whether the player wants to quit the running game: "yes" goes back to the main menu,
// "no" closes the overlay and the game goes on. Starts hidden; the game screen shows it when its
// menu button is tapped. The owner's loader must hold the picture "button_menu".
class BackOverlay : public DimOverlay {
public:
    explicit BackOverlay(const SimpleLoader& loader);
    // The nodes may outlive this object in the owner's tree; their taps must not reach it then.

    // Registers the message and both buttons (with their captions) in the owner's frame.
    void doLayout(RelFrame& frame);
    void Translate();
    void Show();
    // Closes the question without an answer: its game has ended (or is about to start afresh).
    void Hide();

    std::shared_ptr<engine::Node> yesButton() const { return yes_; }
    std::shared_ptr<engine::Node> noButton() const { return no_; }
    std::shared_ptr<SimpleTextField> yesText() const { return yesText_; }
    std::shared_ptr<SimpleTextField> noText() const { return noText_; }

    static constexpr double BUTTON_GAP = 20;   // least space between the question and the buttons

private:
    std::shared_ptr<engine::Node> yes_, no_;
    std::optional<double> laidOutY_;   // the message's place from the frame
    void liftMessageAboveButtons();
    std::shared_ptr<SimpleTextField> yesText_, noText_;
    std::shared_ptr<SimpleTextField> makeCaption(engine::Node& button);
    static void centreCaption(SimpleTextField& text, const engine::Node& button);
    void onNo();
    void onYes();
    engine::Lifetime life_;   // the buttons' tap listeners; a screen may keep the nodes longer
};

}  // namespace tavlora
