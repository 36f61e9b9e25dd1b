#include "engine/display/Stage.hpp"

#include <gtest/gtest.h>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"

using namespace engine;

namespace {
std::shared_ptr<Shape> drawing(double w, double h) {
    auto s = Shape::create();
    s->graphics().beginFill(0xffffff);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

// A named container holding a drawn rectangle, as a button holds its picture.
std::shared_ptr<Node> box(const std::string& name, double x, double y, double w, double h) {
    auto n = std::make_shared<Node>();
    n->name = name;
    n->addChild(drawing(w, h));
    n->setPosition(x, y);
    return n;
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

TEST(Stage, APictureOrDrawingPassesItsHitsToTheNearestContainer) {
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 1920);
    auto below = box("below", 0, 0, 1080, 1920);
    // A sprite: an unnamed picture in a named container.
    auto sprite = std::make_shared<Node>();
    sprite->name = "flag_EN";
    sprite->setPosition(100, 100);
    sprite->addChild(Bitmap::create(BitmapData::create(200, 100, 0xff0000ff)));
    // A button: its picture and a caption named "text" over part of it.
    auto button = std::make_shared<Node>();
    button->name = "0";
    button->setPosition(100, 400);
    button->addChild(Bitmap::create(BitmapData::create(200, 100, 0xff00ff00)));
    auto caption = TextField::create();
    caption->name = "text";
    caption->setWidth(100);
    caption->setHeight(50);
    button->addChild(caption);
    // Containers in containers, the innermost holding a drawing that holds a drawing.
    auto outer = std::make_shared<Node>();
    outer->name = "outer";
    outer->setPosition(100, 700);
    auto inner = std::make_shared<Node>();
    inner->name = "inner";
    auto frame = drawing(200, 200);
    frame->name = "frame";
    auto dot = drawing(20, 20);
    dot->name = "dot";
    frame->addChild(dot);
    inner->addChild(frame);
    outer->addChild(inner);
    // A drawing straight on the stage, over the backdrop.
    auto veil = drawing(100, 100);
    veil->name = "veil";
    veil->setPosition(800, 100);
    for (const auto& n : {below, sprite, button, outer}) stage->addChild(n);
    stage->addChild(veil);

    auto name = [&](Point p) { Node* n = stage->hitTest(p); return n ? n->name : std::string("-"); };
    struct Case { Point p; const char* expect; };
    const Case cases[] = {
        {{150, 150}, "flag_EN"},   // the sprite, not its picture
        {{250, 470}, "0"},         // the button's picture
        {{120, 420}, "text"},      // the caption is a field, a target of its own
        {{110, 710}, "inner"},     // a drawing in a drawing: past both
        {{250, 850}, "inner"},
        {{850, 150}, "-"},         // the stage's: it keeps the hit from the backdrop
        {{600, 1500}, "below"},    // the backdrop's own drawing goes to it
    };
    for (const auto& c : cases) EXPECT_EQ(name(c.p), c.expect) << c.p.x << "," << c.p.y;

    // A container that cannot be hit passes its pictures' hits on up.
    inner->setTouchable(false);
    EXPECT_EQ(name({110, 710}), "outer");

    // Tap listeners see the sprite as the target; a tap on the veil reaches no one below.
    std::vector<std::string> tapped;
    stage->events().subscribe(events::TAP, [&](Event& e) { tapped.push_back(e.target->name); });
    for (Point p : {Point{150, 150}, Point{250, 470}, Point{850, 150}}) {
        stage->pointerDown(p);
        stage->pointerUp(p);
    }
    EXPECT_EQ(tapped, (std::vector<std::string>{"flag_EN", "0"}));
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

// Turned sideways the stage fits the canvas into the screen: a touch on a node's picture reaches
// that node, a touch in the bar beside it reaches nothing, and turning back covers the screen
// again. New insets are a resize too.
TEST(Stage, SidewaysTapsGoThroughTheFitAndInsetsAreAResize) {
    auto stage = std::make_shared<Stage>(1080, 1920, 1080, 2340);
    auto button = box("button", 900, 1600, 120, 120);
    stage->addChild(button);
    int resized = 0, taps = 0;
    stage->events().subscribe(events::RESIZE, [&](Event&) { ++resized; });
    button->events().subscribe(events::TAP, [&](Event&) { ++taps; });

    stage->resize(2532, 1170);
    EXPECT_EQ(resized, 1);
    const Point onButton = toScreen(*stage, {960, 1660});
    EXPECT_GT(onButton.x, 0);
    EXPECT_LT(onButton.x, 2532);
    EXPECT_LT(onButton.y, 1170);
    stage->pointerDown(onButton);
    stage->pointerUp(onButton);
    EXPECT_EQ(taps, 1);
    // Right of the picture, at the button's height: the bar.
    const Point inBar{stage->fit().picture.right() + 40, onButton.y};
    EXPECT_EQ(stage->hitTest(stage->screenToCanvas(inBar)), nullptr);

    stage->setSafeInsets({0, 141, 63, 141});
    stage->setSafeInsets({0, 141, 63, 141});
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(stage->safeInsets(), (Insets{0, 141, 63, 141}));
    stage->setSafeInsets({-3, std::nan(""), 0, 0});  // nonsense reads as none
    EXPECT_EQ(stage->safeInsets(), Insets{});

    stage->resize(1080, 2340);
    EXPECT_EQ(stage->fit().picture, (Rect{0, 0, 1080, 2340}));
}
