#include "engine/display/Node.hpp"

#include <gtest/gtest.h>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"

using namespace engine;

namespace {
std::shared_ptr<Node> named(const std::string& n) {
    auto node = std::make_shared<Node>();
    node->name = n;
    return node;
}

// Records the tree notifications of a node as "name:type".
void record(const Node::Ptr& n, std::vector<std::string>& log) {
    // The listener holds a raw pointer, since a shared one kept in the node's own dispatcher would
    // form a cycle and the node would never be freed.
    for (const char* t : {events::ADDED, events::REMOVED, events::ADDED_TO_STAGE, events::REMOVED_FROM_STAGE})
        n->events().subscribe(t, [&log, n = n.get(), t](Event&) { log.push_back(n->name + ":" + t); });
}
}  // namespace

TEST(Node, StageNotificationsReachEveryDescendantAndFollowMoves) {
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 1920);
    auto a = named("a"), b = named("b"), c = named("c"), other = named("other");
    std::vector<std::string> log;
    for (auto& n : {a, b, c, other}) record(n, log);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(log, (std::vector<std::string>{"b:added", "c:added"}));  // off stage: no stage events
    log.clear();

    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:added", "a:addedToStage", "b:addedToStage", "c:addedToStage"}));
    EXPECT_EQ(c->stage(), stage.get());
    log.clear();

    // Moving b to a parent off stage takes it (and c) off the stage.
    other->addChild(b);
    // The old parent's removal is told in full before the new parent's addition. Only b changes
    // parent, so c hears about the stage alone.
    EXPECT_EQ(log, (std::vector<std::string>{"b:removed", "b:removedFromStage", "c:removedFromStage", "b:added"}));
    EXPECT_EQ(c->stage(), nullptr);
    EXPECT_EQ(a->numChildren(), 0);
    log.clear();

    // A handler that builds children on addedToStage: the new child is told once.
    auto late = named("late");
    record(late, log);
    // The handler runs while the stage news is still being passed down, so the new child could
    // hear it twice: from its own addChild and from the walk over the children.
    other->events().once(events::ADDED_TO_STAGE, [&](Event&) { other->addChild(late); });
    stage->addChild(other);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:addedToStage"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:addedToStage"), 1);
    log.clear();

    stage->removeChildren();
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:removedFromStage"), 1);
    EXPECT_FALSE(late->onStage());
}

TEST(Node, ChildOrderAndCyclesAreRefused) {
    auto root = named("root"), a = named("a"), b = named("b");
    root->addChild(a);
    root->addChild(b);
    // The children go from a, b to b, a, with no second entry for b.
    root->addChildAt(b, 0);  // re-adding moves
    EXPECT_EQ(root->getChildAt(0), b);
    EXPECT_EQ(root->getChildIndex(a.get()), 1);
    EXPECT_EQ(root->getChildByName("a"), a);
    // A refused call returns null and leaves the tree as it was, which the parent check below
    // confirms for root.
    EXPECT_EQ(a->addChild(root), nullptr);  // a node cannot hold its own ancestor
    EXPECT_EQ(root->addChild(root), nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(root->contains(a.get()));
    EXPECT_EQ(root->removeChild(named("x").get()), nullptr);
}

TEST(Node, BoundsTransformsAndWidthThroughScale) {
    auto root = named("root");
    auto group = named("group");
    auto pic = Bitmap::create(BitmapData::create(100, 50));
    group->addChild(pic);
    pic->setPosition(10, 20);
    root->addChild(group);
    group->setPosition(100, 200);
    group->setScale(2);

    EXPECT_EQ(pic->bounds(), (Rect{10, 20, 100, 50}));
    // Bounds are given in the parent's space, scale before position: 10 * 2 + 100 = 120 and 20 * 2
    // + 200 = 240, with the size doubled to 200 x 100.
    EXPECT_EQ(group->bounds(), (Rect{120, 240, 200, 100}));
    EXPECT_EQ(pic->boundsIn(nullptr), (Rect{120, 240, 200, 100}));
    EXPECT_EQ(pic->boundsIn(group.get()), (Rect{10, 20, 100, 50}));
    // The point passes through both nodes: (5 + 10) * 2 + 100 = 130 and (5 + 20) * 2 + 200 = 250.
    EXPECT_EQ(pic->localToGlobal({5, 5}), (Point{130, 250}));
    EXPECT_EQ(pic->globalToLocal({130, 250}), (Point{5, 5}));

    // The unscaled content is 100 wide, so a width of 50 means a horizontal scale of 0.5. The
    // vertical scale is left alone.
    group->setWidth(50);  // a width through the scale
    EXPECT_DOUBLE_EQ(group->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(group->width(), 50);
    EXPECT_DOUBLE_EQ(group->scaleY(), 2);

    // A mask limits the bounds; an empty container keeps its position.
    group->setMask(Rect{0, 0, 50, 50});
    // The mask is in the group's own coordinates. The picture spans 10..110 by 20..70, and cutting
    // it at 50 leaves 40 x 30.
    EXPECT_EQ(group->localBounds(), (Rect{10, 20, 40, 30}));
    auto empty = named("empty");
    empty->setPosition(7, 8);
    EXPECT_EQ(empty->bounds(), (Rect{7, 8, 0, 0}));
    // No scale can stretch a width of zero to 10, so the scale stays at 1.
    empty->setWidth(10);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(Node, ChangesBelowACachedNodeMoveItsRevisionButItsOwnMoveDoesNot) {
    auto root = named("root"), cached = named("cached");
    auto leaf = Shape::create();
    root->addChild(cached);
    cached->addChild(leaf);
    auto r0 = cached->revision();
    cached->setX(50);
    EXPECT_EQ(cached->revision(), r0);  // only its place in the parent changed
    EXPECT_NE(root->revision(), r0);
    leaf->setAlpha(0.5);
    EXPECT_NE(cached->revision(), r0);
    auto r1 = cached->revision();
    // Drawing goes through the graphics object rather than a setter of the node, and must still
    // reach the cached ancestor.
    leaf->graphics().drawRect(0, 0, 1, 1);
    EXPECT_NE(cached->revision(), r1);
}

TEST(Shape, BoundsAndHitsFollowTheDrawing) {
    auto s = Shape::create();
    auto& g = s->graphics();
    g.beginFill(0xff0000);
    g.drawCircle(50, 50, 10);
    g.endFill();
    g.lineStyle(4, 0x00ff00);
    g.moveTo(100, 0);
    g.lineTo(100, 100);
    // The circle spans 40..60. The line is 4 thick and reaches 2 past its points, to 98..102
    // across and -2..102 down. Together that is 62 x 104 from (40, -2).
    EXPECT_EQ(s->contentBounds(), (Rect{40, -2, 62, 104}));
    EXPECT_TRUE(s->hitTestContent({50, 55}));
    // The distance from the centre is about 12.7, beyond the radius of 10.
    EXPECT_FALSE(s->hitTestContent({41, 41}));   // inside the box, outside the circle
    EXPECT_TRUE(s->hitTestContent({101.5, 70})); // on the line
    EXPECT_FALSE(s->hitTestContent({104, 70}));

    // An invisible (alpha 0) fill still takes hits; an outline-only rectangle only on its edge.
    auto t = Shape::create();
    t->graphics().beginFill(0, 0.0);
    t->graphics().drawRect(0, 0, 10, 10);
    t->graphics().endFill();
    t->graphics().lineStyle(2, 0);
    t->graphics().drawRect(20, 0, 10, 10);
    EXPECT_TRUE(t->hitTestContent({5, 5}));
    EXPECT_TRUE(t->hitTestContent({20, 5}));
    EXPECT_FALSE(t->hitTestContent({25, 5}));
}

TEST(BitmapData, ScaledKeepsColourAndAveragesWhenShrinking) {
    auto b = BitmapData::create(4, 4, 0xff0000ff);
    b->setPixel32(0, 0, 0xffff0000);
    auto up = b->scaled(8, 8, true);
    EXPECT_EQ(up->getPixel32(7, 7), 0xff0000ffu);
    EXPECT_EQ(up->getPixel32(0, 0), 0xffff0000u);
    auto down = b->scaled(1, 1, true);  // 1 red of 16
    std::uint32_t p = down->getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xffu);
    // One red pixel in 16 gives a red channel of about 15; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 255 / 16, 1);
    auto nearest = b->scaled(8, 8, false);
    // Without smoothing each source pixel becomes a 2 x 2 block, so (1, 1) still shows the red
    // corner and (2, 2) is already its blue neighbour.
    EXPECT_EQ(nearest->getPixel32(1, 1), 0xffff0000u);
    EXPECT_EQ(nearest->getPixel32(2, 2), 0xff0000ffu);
    // Transparent neighbours do not darken the edge of a smooth scale.
    auto half = BitmapData::create(2, 1, 0);
    half->setPixel32(0, 0, 0xffffffff);
    std::uint32_t edge = half->scaled(4, 1, true)->getPixel32(1, 0);
    // Averaging colours without weighting by alpha would mix in the black of the transparent
    // pixel. Only the colour bits are compared, as the alpha may fall.
    EXPECT_EQ(edge & 0xffffff, 0xffffffu);
    auto r = b->revision();
    b->fill(0);
    EXPECT_NE(b->revision(), r);
}

// Opacity said by a decoder holds until the next write, which is looked at again.
TEST(BitmapData, KnownOpaqueHoldsUntilAWrite) {
    auto b = BitmapData::create(3, 2, 0xff102030);
    b->setKnownOpaque();
    EXPECT_TRUE(b->opaque());
    b->setPixel32(2, 1, 0x80102030);
    EXPECT_FALSE(b->opaque()) << "a translucent pixel written after the decoder's word";
    b->fill(0xffffffff);
    EXPECT_TRUE(b->opaque());
    // Released pixels keep what was known of them.
    auto r = BitmapData::create(1, 1, 0xffffffff);
    r->setKnownOpaque();
    r->setReleasable(true);
    r->releasePixels();
    EXPECT_TRUE(r->opaque());
}
