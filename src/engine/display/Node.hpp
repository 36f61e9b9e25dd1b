#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Geometry.hpp"

namespace engine {

class Stage;
class RenderContext;

// A node of the display tree; a plain Node is a container. Children are drawn in order, the last
// on top. Ownership: a parent holds its children by shared_ptr (a screen field may hold the same
// node); the parent link is a raw back-pointer cleared on removal.
//
// "Global" coordinates are design-canvas coordinates (the stage's children live in them).
class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Class name for the headless `dump` ("Node", "Bitmap", "TextField", "Shape", or a subclass's).
    virtual std::string className() const { return "Node"; }

    std::string name;

    // --- transform and look; setters mark the cached rendering of this node and its ancestors stale
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Size of the node's bounds in its parent's space. Setting it changes the scale (for text
    // fields it changes the box instead, as a text field's size is its box).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // --- pointer input
    // The node itself can be hit; a container that cannot passes the hits of its pictures on up.
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    bool touchChildren() const { return touchChildren_; }  // its children can be hit
    // Extra room around the node's bounds (own units) that takes its taps as well, for a control
    // whose picture is smaller than a finger; the bounds and the layout stay as they are.
    Size touchMargin() const { return touchMargin_; }
    void setTouchMargin(double x, double y) { touchMargin_ = {x > 0 ? x : 0, y > 0 ? y : 0}; }
    void setTouchChildren(bool v) { touchChildren_ = v; }
    // A picture or a vector drawing is never a pointer target of its own: a hit on it goes to its
    // nearest container, as tap handlers tell buttons apart by the container's name ("flag_EN",
    // "0") and the picture inside a sprite has none.
    virtual bool hitsGoToContainer() const { return false; }

    // --- tree
    Node* parent() const { return parent_; }
    const std::vector<Ptr>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Adding a node that already has a parent moves it. Returns the child.
    Ptr addChild(Ptr child);
    Ptr addChildAt(Ptr child, int index);
    Ptr removeChild(const Node* child);   // null if not a child
    Ptr removeChildAt(int index);
    void removeChildren();
    void removeFromParent();
    Ptr getChildAt(int index) const;
    Ptr getChildByName(std::string_view childName) const;  // first direct child with that name
    int getChildIndex(const Node* child) const;            // -1 if not a child
    void setChildIndex(const Node* child, int index);
    bool contains(const Node* node) const;                  // node is this or a descendant
    Ptr self() { return shared_from_this(); }

    Stage* stage() const;           // the stage this node is on, or null
    bool onStage() const { return stage() != nullptr; }

    // --- geometry
    Transform localTransform() const { return {scaleX_, scaleY_, x_, y_}; }
    Transform globalTransform() const;   // own space -> design canvas
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    Transform globalToLocalTransform() const;   // design canvas -> own space
    // Bounds of own content (without children) in own space; empty for a plain container.
    virtual Rect contentBounds() const { return {}; }
    // A part of the own content, in own space, that is drawn fully opaque (empty when none is
    // known): what lies under it on screen need not be drawn.
    virtual Rect opaqueContentBounds() const { return {}; }
    // Content and visible or invisible children, in own space.
    Rect localBounds() const;
    // Bounds in the space of `space` (null = design canvas). bounds() is in the parent's space.
    Rect boundsIn(const Node* space) const;
    Rect bounds() const;

    // Clips this node's content and children to a rectangle in own space.
    const std::optional<Rect>& mask() const { return mask_; }
    void setMask(std::optional<Rect> r);

    // Renders the subtree once into a texture and reuses it until something below changes.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);
    void invalidate();              // this node's look changed: drop caches up to the root
    std::uint64_t revision() const { return revision_; }

    // --- events: tree notifications, pointer events (bubbling) and any custom event
    EventDispatcher& events() { return events_; }
    // Dispatches on this node, then on each ancestor while `bubbles`, filling target/currentTarget.
    void dispatch(Event& e, bool bubbles = false);

    // Hit test in own space against own content only; children are tested by the stage walk.
    virtual bool hitTestContent(Point local) const;

    // Draws own content (children are drawn by the renderer walk). Transform: own space -> pixels.
    virtual void drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const;

protected:
    void markDirty();

private:
    friend class Stage;
    void notifyStage(Stage* stage);
    void markParentDirty();

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true, touchable_ = true, touchChildren_ = true;
    Size touchMargin_;  // left and right, above and below
    Node* parent_ = nullptr;
    std::vector<Ptr> children_;
    std::optional<Rect> mask_;
    bool cacheAsBitmap_ = false;
    std::uint64_t revision_ = 0;
    Stage* stage_ = nullptr;        // set on every node of a tree whose root is a stage
    EventDispatcher events_;
};

}  // namespace engine
