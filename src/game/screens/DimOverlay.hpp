#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Node.hpp"
#include "engine/display/Shape.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

// What the quit and help overlays share: a node holding a black 80 % rectangle over the whole
// design canvas, which takes every tap that falls on it so nothing below reacts, and a white,
// centred, wrapping message as wide as the canvas.
class DimOverlay {
public:
    DimOverlay();
    virtual ~DimOverlay() = default;
    DimOverlay(const DimOverlay&) = delete;
    DimOverlay& operator=(const DimOverlay&) = delete;

    // The node the owner adds above its content.
    std::shared_ptr<engine::Node> GetOverlay() const { return overlay_; }
    std::shared_ptr<SimpleTextField> message() const { return message_; }
    std::shared_ptr<engine::Shape> dim() const { return dim_; }

    static constexpr double MESSAGE_HEIGHT_SHARE = 0.25;   // of the canvas height
    static constexpr double DIM_ALPHA = 0.8;

    // Shows or hides the overlay, then tells `onShownChanged`.
    void setShown(bool shown);
    bool shown() const { return overlay_->visible(); }
    std::function<void()> onShownChanged;
    // A colour as it looks under the dim rectangle (for what lies beside the canvas).
    static std::uint32_t dimmed(std::uint32_t rgb);

protected:
    // The message wraps within the visible width: on a tall phone the canvas loses 96 units on
    // each side, and lines as wide as the canvas would be cut off there.
    void fitMessageToVisibleWidth();
    // The message text, in a field of a quarter of the canvas height or as tall as the text.
    void setMessage(const std::string& text);

    std::shared_ptr<engine::Node> overlay_;
    std::shared_ptr<engine::Shape> dim_;
    std::shared_ptr<SimpleTextField> message_;
};

}  // namespace tavlora
