/*
 * Implements the display tree: linking nodes, telling them when they join or leave a stage,
 * working out transforms and bounds, and passing events along. Adding links the child first and
 * then notifies it; removing notifies while the links still hold and then unlinks. Handlers may
 * change the tree in between, so parent and index are looked up again after a dispatch. Geometry
 * is computed on each query rather than stored. A change of look stamps one new revision on the
 * path up to the root.
 */
#include "engine/display/Node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.hpp"
#include "engine/display/Stage.hpp"

namespace engine {

namespace {
std::uint64_t nextRevision() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// NaN equals nothing, so it passes the setters' equality test and must be stopped here, before it
// spreads through transforms and bounds.
bool finite(double v, const char* what) {
    if (std::isfinite(v)) return true;
    console::write(std::string("Node: ignoring a non-finite ") + what);
    return false;
}

// The subtree below (and including) `root` in drawing order, kept alive while notifying, so
// handlers may change the tree without invalidating the walk.
void collect(Node* root, std::vector<Node*>& out, std::vector<Node::Ptr>& keep) {
    out.push_back(root);
    for (const auto& c : root->children()) {
        keep.push_back(c);
        collect(c.get(), out, keep);
    }
}
}  // namespace

Node::Node() : revision_(nextRevision()) {}

// A child may live on through another shared_ptr, so its raw back-pointer must not be left
// pointing here.
Node::~Node() {
    for (auto& c : children_) {
        c->parent_ = nullptr;
    }
}

void Node::setX(double v) {
    if (v == x_ || !finite(v, "x")) return;
    x_ = v;
    // Stamps from the parent upwards: moving this node alters the parent's picture, while its own
    // content in own space stays the same.
    markParentDirty();
}
void Node::setY(double v) {
    if (v == y_ || !finite(v, "y")) return;
    y_ = v;
    markParentDirty();
}
void Node::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void Node::setScaleX(double v) {
    if (v == scaleX_ || !finite(v, "scaleX")) return;
    scaleX_ = v;
    markParentDirty();
}
void Node::setScaleY(double v) {
    if (v == scaleY_ || !finite(v, "scaleY")) return;
    scaleY_ = v;
    markParentDirty();
}
void Node::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
void Node::setAlpha(double v) {
    if (!finite(v, "alpha")) return;
    // Clamped before the comparison, so setting 1.5 on an opaque node changes nothing.
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    markParentDirty();
}
void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markParentDirty();
}

double Node::width() const { return bounds().w; }
double Node::height() const { return bounds().h; }

void Node::setWidth(double w) {
    double lw = localBounds().w;
    // Local bounds exclude this node's own scale, so content 50 wide set to 100 gives scale 2
    // however often it is repeated. Empty bounds have no size to scale, and the call is ignored.
    if (lw > 0 && finite(w, "width")) setScaleX(w / lw);
}
void Node::setHeight(double h) {
    double lh = localBounds().h;
    if (lh > 0 && finite(h, "height")) setScaleY(h / lh);
}

// --- tree

Node::Ptr Node::addChild(Ptr child) { return addChildAt(std::move(child), numChildren()); }

Node::Ptr Node::addChildAt(Ptr child, int index) {
    if (!child) {
        console::write("Node: addChild with no node");
        return nullptr;
    }
    // A cycle would make the walks up the parent chain endless.
    if (child.get() == this || child->contains(this)) {
        console::write("Node: cannot add a node to itself or to one of its descendants");
        return nullptr;
    }
    // Already a child: only the order changes, and no events are sent. The last valid index is one
    // less than when inserting.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return child;  // a removal handler put it somewhere else
    // Clamped only now, since handlers run by the removal above may have changed the number of
    // children.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markDirty();
    Event added(events::ADDED);
    child->dispatch(added);
    // An ADDED handler may have taken the child away again, in which case it must not be told that
    // it joined this stage.
    if (stage_ && child->parent_ == this) child->notifyStage(stage_);
    return child;
}

Node::Ptr Node::removeChild(const Node* child) {
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

Node::Ptr Node::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive through its handlers and after the erase, until it is
    // returned.
    Ptr child = children_[static_cast<std::size_t>(index)];
    Event removed(events::REMOVED);
    child->dispatch(removed);
    // Runs before the unlinking, so handlers can still reach the parent and stage.
    if (child->stage_ && child->parent_ == this) child->notifyStage(nullptr);
    int i = getChildIndex(child.get());  // handlers may have reordered or removed it
    if (i >= 0) {
        children_.erase(children_.begin() + i);
        child->parent_ = nullptr;
        markDirty();
    }
    return child;
}

void Node::removeChildren() {
    // Walks a copy, because each removal shifts children_ and handlers may change it too; a child
    // that has moved elsewhere is skipped.
    std::vector<Ptr> snapshot = children_;
    for (const auto& c : snapshot)
        if (c->parent_ == this) removeChild(c.get());
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Node::Ptr Node::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Node::Ptr Node::getChildByName(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

int Node::getChildIndex(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Node::setChildIndex(const Node* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the final position: moving a to 2 in a, b, c gives b, c, a.
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == from) return;
    Ptr c = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, c);
    markDirty();
}

bool Node::contains(const Node* node) const {
    // Climbs from the node towards the root, which costs its depth rather than the size of this
    // subtree. Null gives false.
    for (const Node* n = node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

Stage* Node::stage() const { return stage_; }

void Node::notifyStage(Stage* stage) {
    std::vector<Node*> nodes;
    std::vector<Ptr> keep;
    collect(this, nodes, keep);
    if (stage) {
        // Every node knows its stage before the first handler runs; nodes that a handler added
        // meanwhile were notified by their own addChild.
        for (Node* n : nodes) n->stage_ = stage;
        for (Node* n : nodes) {
            // An earlier handler may have taken this node off the stage.
            if (n->stage_ != stage) continue;
            Event e(events::ADDED_TO_STAGE);
            n->dispatch(e);
        }
    } else {
        Stage* old = stage_;
        for (Node* n : nodes) {
            if (n->stage_ != old) continue;
            Event e(events::REMOVED_FROM_STAGE);
            n->dispatch(e);
        }
        // Handlers may have added or removed nodes, so the subtree is collected afresh before the
        // stage pointers are cleared.
        nodes.clear();
        keep.clear();
        collect(this, nodes, keep);
        for (Node* n : nodes) n->stage_ = nullptr;
    }
}

// --- geometry

Transform Node::globalTransform() const {
    Transform t;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->stage_ == n) break;  // the stage's children live in canvas coordinates
        // Each step up wraps the parent's transform around the result so far, so the node's own
        // transform applies first.
        t = n->localTransform().compose(t);
    }
    return t;
}

Transform Node::globalToLocalTransform() const {
    Transform g = globalTransform();
    Transform inv;
    inv.sx = g.sx != 0 ? 1 / g.sx : 0;
    inv.sy = g.sy != 0 ? 1 / g.sy : 0;
    // Undoes the move after the scale: scale 2 with move 10 inverts to scale 0.5 with move -5.
    inv.tx = -g.tx * inv.sx;
    inv.ty = -g.ty * inv.sy;
    return inv;
}

Point Node::localToGlobal(Point p) const { return globalTransform().apply(p); }
Point Node::globalToLocal(Point p) const { return globalTransform().applyInverse(p); }

Rect Node::localBounds() const {
    Rect r = contentBounds();
    for (const auto& c : children_) {
        Rect cb = c->localBounds();
        if (!cb.empty()) r = r.united(c->localTransform().apply(cb));
    }
    // Applied after the union, so the mask also limits what children add to the bounds.
    if (mask_ && !r.empty()) r = r.intersected(*mask_);
    return r;
}

Rect Node::boundsIn(const Node* space) const {
    Transform t = globalTransform();
    // Goes through canvas coordinates, so the two nodes need not be ancestor and descendant.
    if (space) t = space->globalToLocalTransform().compose(t);
    Rect lb = localBounds();
    // An empty node still reports where its origin lies, with zero size.
    if (lb.empty()) return {t.tx, t.ty, 0, 0};
    return t.apply(lb);
}

Rect Node::bounds() const {
    Rect lb = localBounds();
    if (lb.empty()) return {x_, y_, 0, 0};
    return localTransform().apply(lb);
}

void Node::setMask(std::optional<Rect> r) {
    if (r == mask_) return;
    mask_ = r;
    markDirty();
}

void Node::setCacheAsBitmap(bool v) {
    if (v == cacheAsBitmap_) return;
    cacheAsBitmap_ = v;
    markDirty();
}

void Node::invalidate() { markDirty(); }

void Node::markDirty() {
    std::uint64_t r = nextRevision();
    // The whole path gets the same number, so a cache held at any ancestor can notice the change.
    for (Node* n = this; n; n = n->parent_) n->revision_ = r;
}

void Node::markParentDirty() {
    if (parent_) parent_->markDirty();
}

// --- events

void Node::dispatch(Event& e, bool bubbles) {
    // A target set beforehand is kept.
    if (!e.target) e.target = this;
    std::vector<Node*> chain;
    std::vector<Ptr> keep;
    // The path is fixed before the first handler runs, so moving nodes meanwhile does not alter
    // who receives the event.
    for (Node* n = this; n; n = bubbles ? n->parent_ : nullptr) {
        chain.push_back(n);
        // The lock yields null for a node that no shared_ptr owns; such a node is still notified
        // but not kept alive.
        if (auto sp = n->weak_from_this().lock()) keep.push_back(std::move(sp));
    }
    for (Node* n : chain) {
        e.currentTarget = n;
        // Recomputed per node, so each listener sees the point in its own node's space.
        e.localPoint = n->globalToLocal(e.stagePoint);
        n->events_.dispatch(e);
        if (e.propagationStopped) break;
    }
}

bool Node::hitTestContent(Point local) const {
    Rect cb = contentBounds();
    return !cb.empty() && cb.contains(local);
}

void Node::drawContent(RenderContext&, const Transform&, double) const {}

}  // namespace engine
