#include "engine/display/Stage.hpp"

#include <gtest/gtest.h>

#include "engine/display/Shape.hpp"

using namespace engine;

namespace {
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = Shape::create();
    s->name = name;
    s->graphics().beginFill(0xffffff);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

Point toScreen(const Stage& s, Point canvas) { return s.canvasToScreen().apply(canvas); }
}  // namespace

TEST(Stage, CoverMappingCentresAndCrops) {
    struct Case { int w, h; double scale; Point topLeftOfScreen; };
    // The canvas point at the screen's top-left corner shows how much is cropped on each side.
    const Case cases[] = {
        {1080, 1920, 1.0, {0, 0}},
        {720, 1280, 2.0 / 3, {0, 0}},
        {1080, 2340, 2340.0 / 1920, {(1080 - 1080 / (2340.0 / 1920)) / 2, 0}},   // tall phone: sides cropped
        {1536, 2048, 1536.0 / 1080, {0, (1920 - 2048 / (1536.0 / 1080)) / 2}},   // tablet: top and bottom cropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Stage s(1080, 1920, c.w, c.h);
        Transform t = s.canvasToScreen();
        EXPECT_DOUBLE_EQ(t.sx, c.scale);
        EXPECT_DOUBLE_EQ(t.sy, c.scale);
        Point tl = s.screenToCanvas({0, 0});
        EXPECT_NEAR(tl.x, c.topLeftOfScreen.x, 1e-9);
        EXPECT_NEAR(tl.y, c.topLeftOfScreen.y, 1e-9);
        // Centred: the canvas centre is the screen centre.
        Point mid = toScreen(s, {540, 960});
        EXPECT_NEAR(mid.x, c.w / 2.0, 1e-9);
        EXPECT_NEAR(mid.y, c.h / 2.0, 1e-9);
    }
    Stage s(1080, 1920, 1080, 2340);
    EXPECT_EQ(static_cast<int>(s.screenToCanvas({0, 0}).x), 96);  // matches the visible LEFT of the layout code

    int resized = 0;
    s.events().subscribe(events::RESIZE, [&](Event&) { ++resized; });
    s.resize(1536, 2048);
    s.resize(1536, 2048);
    EXPECT_EQ(resized, 1);
    s.setScaleMode(ScaleMode::NoScale);
    EXPECT_EQ(s.canvasToScreen(), Transform{});
}

TEST(Stage, HitTestingIsBackToFrontThroughScaleNestingMasksAndFlags) {
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 1920);
    auto back = box("back", 0, 0, 1080, 1920);
    auto panel = std::make_shared<Node>();
    panel->name = "panel";
    panel->setPosition(100, 100);
    panel->setScale(2);
    auto button = box("button", 10, 10, 50, 50);      // canvas 120..220
    auto caption = box("caption", 0, 0, 20, 20);      // inside button: canvas 120..160
    button->addChild(caption);
    panel->addChild(button);
    auto clipped = std::make_shared<Node>();
    clipped->name = "clipped";
    clipped->setMask(Rect{0, 0, 100, 100});
    clipped->setPosition(500, 500);
    auto wide = box("wide", 0, 0, 300, 300);          // only 500..600 shows
    clipped->addChild(wide);
    stage->addChild(back);
    stage->addChild(panel);
    stage->addChild(clipped);

    auto name = [&](Point p) { Node* n = stage->hitTest(p); return n ? n->name : std::string("-"); };
    struct Case { Point p; const char* expect; };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const auto& c : cases) EXPECT_EQ(name(c.p), c.expect) << c.p.x << "," << c.p.y;
    };
    check({{{130, 130}, "caption"}, {{200, 200}, "button"}, {{230, 230}, "back"},
           {{550, 550}, "wide"}, {{650, 650}, "back"}});

    button->setTouchChildren(false);      // a button takes the hits of its caption
    check({{{130, 130}, "button"}});
    button->setTouchable(false);          // and now lets them through
    check({{{130, 130}, "back"}});
    button->setTouchable(true);
    button->setTouchChildren(true);
    caption->setTouchable(false);
    check({{{130, 130}, "button"}});
    panel->setVisible(false);
    check({{{130, 130}, "back"}});
    back->setTouchable(false);
    check({{{1000, 1000}, "-"}});
}

TEST(Stage, PointerEventsBubbleInLocalCoordinatesAndTapNeedsPressAndRelease) {
    // A tall phone screen: device pixels go through the cover mapping.
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 2340);
    auto group = std::make_shared<Node>();
    group->name = "group";
    group->setPosition(200, 300);
    group->setScale(0.5);
    auto target = box("target", 100, 100, 200, 200);   // canvas 250..350, 350..450
    group->addChild(target);
    auto other = box("other", 600, 600, 100, 100);
    stage->addChild(group);
    stage->addChild(other);

    std::vector<std::string> log;
    auto listen = [&](Node& n, const char* type) {
        n.events().subscribe(type, [&log, type](Event& e) {
            log.push_back(std::string(type) + "@" + e.currentTarget->name + ":" + e.target->name + " " +
                          std::to_string(static_cast<int>(std::lround(e.localPoint.x))) + "," +
                          std::to_string(static_cast<int>(std::lround(e.localPoint.y))));
        });
    };
    for (Node* n : {static_cast<Node*>(target.get()), group.get(), static_cast<Node*>(stage.get())}) {
        listen(*n, events::POINTER_DOWN);
        listen(*n, events::TAP);
    }
    listen(*target, events::SECONDARY_CLICK);

    Point px = toScreen(*stage, {300, 400});  // target-local (100, 100)
    stage->pointerDown(px);
    stage->pointerUp(px);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "pointerDown@target:target 100,100", "pointerDown@group:target 200,200",
                       "pointerDown@stage:target 300,400", "tap@target:target 100,100",
                       "tap@group:target 200,200", "tap@stage:target 300,400"}));
    log.clear();

    // Released elsewhere: no tap. Pressed on nothing: the stage alone hears it.
    stage->pointerDown(px);
    stage->pointerUp(toScreen(*stage, {650, 650}));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("tap", 0) == 0; }), 0);
    log.clear();
    stage->pointerDown(toScreen(*stage, {900, 100}));
    EXPECT_EQ(log, (std::vector<std::string>{"pointerDown@stage:stage 900,100"}));
    log.clear();

    // A handler that stops propagation keeps the event from the parents.
    auto sub = target->events().subscribe(events::TAP, [](Event& e) { e.stopPropagation(); });
    stage->pointerDown(px);
    stage->pointerUp(px);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("tap@group", 0) == 0; }), 0);
    target->events().unsubscribe(sub);
    log.clear();

    stage->pointerDown(px, 1);
    stage->pointerUp(px, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "secondaryClick@target:target 100,100"), 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("tap", 0) == 0; }), 0);

    std::string key;
    stage->events().subscribe(events::KEY_DOWN, [&](Event& e) { key = e.key; });
    stage->keyDown("Escape");
    EXPECT_EQ(key, "Escape");
}
