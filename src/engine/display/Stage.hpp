#pragma once
#include "engine/display/CanvasFit.hpp"
#include "engine/display/Node.hpp"

namespace engine {

// How the design canvas maps onto the device screen.
enum class ScaleMode {
    Cover,    // uniform scale so the canvas covers the screen, centred, overflow cropped; a screen
              // of a shape the layouts are not made for shows the part a screen of the nearest
              // such shape would, fitted whole (CanvasFit)
    NoScale,  // 1:1, anchored at the top-left corner
};

// The root of the display tree. Its children live in design-canvas coordinates; the stage maps
// the canvas to device pixels. It turns raw pointer input (device pixels) into node events:
// press/move/release go to the top-most node under the pointer that takes input (a back-to-front
// walk honouring visibility, touchable/touchChildren and masks; a picture or drawing hit there is
// reported as the container holding it) and bubble to its ancestors; a
// release on the node that got the press also sends "tap" (a secondary release there sends
// "secondaryClick"). Events bubble up to the stage, so the stage receives every press/move/release
// after the node (unless a handler stops propagation), and drags and "click anywhere" handlers can
// listen there. A node with touchChildren off takes the hits of its whole subtree itself (when it is
// touchable; otherwise the subtree lets the pointer through to what lies below).
class Stage : public Node {
public:
    Stage(int designWidth, int designHeight, int screenWidth, int screenHeight);
    std::string className() const override { return "Stage"; }

    int designWidth() const { return designW_; }
    int designHeight() const { return designH_; }
    int screenWidth() const { return screenW_; }     // device pixels
    int screenHeight() const { return screenH_; }
    void resize(int screenWidth, int screenHeight); // sends "resize" on the stage
    // The device pixels kept clear at the screen's edges (notch, status bar, home indicator);
    // a change sends "resize" as well.
    void setSafeInsets(Insets insets);
    Insets safeInsets() const { return insets_; }
    // The shapes the layouts handle; screens of other shapes are fitted whole.
    void setShapeRange(ShapeRange shapes);
    // The colour of the bars beside a fitted canvas (and under everything drawn).
    std::uint32_t background() const { return background_; }
    void setBackground(std::uint32_t rgb);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m);

    // Where the canvas sits on the screen: the one mapping drawing and input share.
    CanvasFit fit() const;
    // Canvas -> device pixels.
    Transform canvasToScreen() const;
    Point screenToCanvas(Point screenPx) const;

    // Top-most hittable node at a canvas point, or null (the stage itself is never returned).
    Node* hitTest(Point canvas) const;

    // Raw input in device pixels; button 0 primary, 1 secondary.
    void pointerDown(Point screenPx, int button = 0);
    void pointerMove(Point screenPx);
    void pointerUp(Point screenPx, int button = 0);
    void keyDown(const std::string& keyName);

private:
    int designW_, designH_, screenW_, screenH_;
    ScaleMode scaleMode_ = ScaleMode::Cover;
    Insets insets_;
    ShapeRange shapes_;
    std::uint32_t background_ = 0x000000;
    std::weak_ptr<Node> pressed_, pressedSecondary_;
    void deliver(const std::string& type, Node* target, Point canvas, int button);
};

}  // namespace engine
