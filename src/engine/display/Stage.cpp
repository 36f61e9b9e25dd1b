#include "engine/display/Stage.hpp"

#include <algorithm>

#include "engine/core/Console.hpp"

namespace engine {

namespace {
int positive(int v, const char* what) {
    if (v > 0) return v;
    console::write(std::string("Stage: ") + what + " must be positive, using 1");
    return 1;
}

// A hit on a picture or drawing is a hit on the node holding it, which may pass it on once more: a
// drawing too, or a container that cannot be hit itself.
bool passesHit(const Node& n) { return n.hitsGoToContainer() || !n.touchable(); }

// Back-to-front: the last child is on top, so it is tried first.
Node* hitNode(Node* n, Point parentPt) {
    if (!n->visible() || n->scaleX() == 0 || n->scaleY() == 0) return nullptr;
    Point p = n->localTransform().applyInverse(parentPt);
    if (n->mask() && !n->mask()->contains(p)) return nullptr;
    const auto& kids = n->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Node* h = hitNode(it->get(), p)) {
            if (!n->touchChildren()) return n->touchable() ? n : nullptr;
            return passesHit(*h) ? n : h;
        }
    }
    if (n->touchable() && n->hitTestContent(p)) return n;
    if (n->touchable() && (n->touchMargin().w > 0 || n->touchMargin().h > 0)) {
        const Size m = n->touchMargin();
        Rect b = n->localBounds();
        if (!b.empty() && Rect{b.x - m.w, b.y - m.h, b.w + 2 * m.w, b.h + 2 * m.h}.contains(p)) return n;
    }
    return nullptr;
}
}  // namespace

Stage::Stage(int designWidth, int designHeight, int screenWidth, int screenHeight)
    : designW_(positive(designWidth, "design width")),
      designH_(positive(designHeight, "design height")),
      screenW_(positive(screenWidth, "screen width")),
      screenH_(positive(screenHeight, "screen height")) {
    name = "stage";
    stage_ = this;
}

void Stage::resize(int screenWidth, int screenHeight) {
    screenWidth = positive(screenWidth, "screen width");
    screenHeight = positive(screenHeight, "screen height");
    if (screenWidth == screenW_ && screenHeight == screenH_) return;
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    markDirty();
    Event e(events::RESIZE);
    dispatch(e);
}

void Stage::setScaleMode(ScaleMode m) {
    if (m == scaleMode_) return;
    scaleMode_ = m;
    markDirty();
}

void Stage::setSafeInsets(Insets insets) {
    auto clean = [](double v) { return v > 0 ? v : 0.0; };  // NaN and negatives: none
    insets = {clean(insets.top), clean(insets.right), clean(insets.bottom), clean(insets.left)};
    if (insets == insets_) return;
    insets_ = insets;
    markDirty();
    Event e(events::RESIZE);
    dispatch(e);
}

void Stage::setShapeRange(ShapeRange shapes) {
    if (shapes == shapes_) return;
    shapes_ = shapes;
    markDirty();
    Event e(events::RESIZE);
    dispatch(e);
}

void Stage::setBackground(std::uint32_t rgb) {
    if (rgb == background_) return;
    background_ = rgb;
    markDirty();
}

CanvasFit Stage::fit() const {
    const Size screen{static_cast<double>(screenW_), static_cast<double>(screenH_)};
    if (scaleMode_ == ScaleMode::NoScale) {
        // 1:1 from the top-left corner: the canvas shows as far as the screen reaches.
        CanvasFit f;
        f.visible = {0, 0, std::min<double>(designW_, screenW_), std::min<double>(designH_, screenH_)};
        f.picture = f.visible;
        Rect clear{insets_.left, insets_.top, screen.w - insets_.left - insets_.right, screen.h - insets_.top - insets_.bottom};
        f.safe = f.visible.intersected(clear);
        return f;
    }
    return CanvasFit::compute({static_cast<double>(designW_), static_cast<double>(designH_)}, screen, insets_, shapes_);
}

Transform Stage::canvasToScreen() const { return fit().toScreen; }

Point Stage::screenToCanvas(Point screenPx) const { return canvasToScreen().applyInverse(screenPx); }

Node* Stage::hitTest(Point canvas) const {
    if (!visible()) return nullptr;
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        // A picture or drawing straight on the stage still hides what lies below; its hit is the
        // stage's, reported as none.
        if (Node* h = hitNode(it->get(), canvas)) return passesHit(*h) ? nullptr : h;
    }
    return nullptr;
}

void Stage::deliver(const std::string& type, Node* target, Point canvas, int button) {
    Event e(type);
    e.stagePoint = canvas;
    e.button = button;
    Node* at = target ? target : this;
    e.target = at;
    at->dispatch(e, true);
}

void Stage::pointerDown(Point screenPx, int button) {
    Point c = screenToCanvas(screenPx);
    Node* t = hitTest(c);
    std::weak_ptr<Node> w = t ? t->weak_from_this() : std::weak_ptr<Node>{};
    (button == 0 ? pressed_ : pressedSecondary_) = w;
    deliver(events::POINTER_DOWN, t, c, button);
}

void Stage::pointerMove(Point screenPx) {
    Point c = screenToCanvas(screenPx);
    deliver(events::POINTER_MOVE, hitTest(c), c, 0);
}

void Stage::pointerUp(Point screenPx, int button) {
    Point c = screenToCanvas(screenPx);
    Node* t = hitTest(c);
    deliver(events::POINTER_UP, t, c, button);
    auto& slot = button == 0 ? pressed_ : pressedSecondary_;
    std::shared_ptr<Node> p = slot.lock();
    slot.reset();
    // The release handler may have moved things: the tap goes to the pressed node if the
    // pointer is still over it (or over something inside it) and it is still on this stage.
    t = hitTest(c);
    if (p && t && p->contains(t) && p->stage() == this)
        deliver(button == 0 ? events::TAP : events::SECONDARY_CLICK, p.get(), c, button);
}

void Stage::keyDown(const std::string& keyName) {
    Event e(events::KEY_DOWN);
    e.key = keyName;
    dispatch(e);
}

}  // namespace engine
