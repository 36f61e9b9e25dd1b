/*
 * Works out which part of the design canvas is visible and publishes it as process-wide values.
 * init waits until the root is on a stage, then subscribeResize computes once and again on each
 * resize event. Both compute overloads end in the one taking a fit, which writes the edges first,
 * derives the inner size from them, and then announces the change. W and H are inputs, so they
 * have to be set before the first computation.
 */
#include "framework/utils/Dimensions.hpp"

#include "engine/display/Stage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

std::int32_t Dimensions::W = 640;
std::int32_t Dimensions::H = 960;
std::int32_t Dimensions::TOP = 0;
std::int32_t Dimensions::LEFT = 0;
std::int32_t Dimensions::BOTTOM = 0;
std::int32_t Dimensions::RIGHT = 0;
double Dimensions::CENTERX = 0;
double Dimensions::CENTERY = 0;
double Dimensions::INNERWIDTH = 0;
double Dimensions::INNERHEIGHT = 0;
double Dimensions::SCALEX = 0;
double Dimensions::SCALEY = 0;
bool Dimensions::ForceMobileFirst = false;
std::uint64_t Dimensions::revision_ = 0;
std::weak_ptr<engine::Node> Dimensions::main_;
std::weak_ptr<engine::Node> Dimensions::stage_;

engine::Lifetime& Dimensions::addedLife() {
    static engine::Lifetime life;
    return life;
}

engine::Lifetime& Dimensions::resizeLife() {
    static engine::Lifetime life;
    return life;
}

namespace {
// Truncation toward zero, as every edge is stored.
std::int32_t trunc32(double v) { return static_cast<std::int32_t>(v); }
}  // namespace

void Dimensions::init(engine::Node& main) {
    if (main_.lock().get() != &main) {
        // A different root drops the listeners of the previous one; the same root keeps them.
        detach();
        main_ = main.weak_from_this();
    }
    if (main.onStage()) {
        subscribeResize(main);
        return;
    }
    // Keyed: asking again before the root reaches the stage keeps the one listener.
    engine::Node* root = &main;
    addedLife().subscribe(main.events(), engine::events::ADDED_TO_STAGE, [root](engine::Event& e) {
        // An event whose target is another node, such as a child being added, does not end the
        // wait.
        if (e.target && e.target != root) return;
        addedLife().reset();
        subscribeResize(*root);
    }, &main_);
}

void Dimensions::subscribeResize(engine::Node& main) {
    engine::Stage* stage = main.stage();
    if (!stage) return;
    if (stage_.lock().get() != stage) {
        resizeLife().reset();
        stage_ = stage->weak_from_this();
    }
    resizeLife().subscribe(stage->events(), engine::events::RESIZE, [stage](engine::Event&) {
        compute(stage->fit(), stage->screenWidth(), stage->screenHeight());
    }, &stage_);
    // The resize event only reports later changes, so the current size is computed here.
    compute(stage->fit(), stage->screenWidth(), stage->screenHeight());
}

void Dimensions::compute(double screenWidth, double screenHeight) {
    compute(engine::CanvasFit::compute({static_cast<double>(W), static_cast<double>(H)}, {screenWidth, screenHeight}),
            screenWidth, screenHeight);
}

void Dimensions::compute(const engine::CanvasFit& fit, double screenWidth, double screenHeight) {
    // A zero height would divide by zero, so the canvas's own ratio stands in.
    const double s = screenHeight > 0 ? screenWidth / screenHeight : static_cast<double>(W) / H;
    if (ForceMobileFirst && s > 0.6666666666666666) {
        // Full height on a wide screen too, the sides reaching past the canvas.
        const double v = H * s;
        TOP = 0;
        BOTTOM = H;
        LEFT = trunc32((W - v) / 2);
        RIGHT = trunc32(LEFT + v);
        SCALEX = SCALEY = screenHeight / H;
    } else {
        // The part of the canvas on screen, less what the notch, the status bar and the home
        // indicator cover: everything placed from an edge is placed from these.
        LEFT = trunc32(fit.safe.x);
        // Added to the already truncated LEFT: x -10.7 with width 1101.4 gives LEFT -10 and RIGHT
        // 1091.
        RIGHT = trunc32(LEFT + fit.safe.w);
        TOP = trunc32(fit.safe.y);
        BOTTOM = trunc32(TOP + fit.safe.h);
        SCALEX = SCALEY = fit.toScreen.sx;
    }
    INNERHEIGHT = BOTTOM - TOP;
    INNERWIDTH = RIGHT - LEFT;
    CENTERX = W / 2.0;
    CENTERY = H / 2.0;

    // Raised before the dispatch, so listeners already see the new count.
    ++revision_;
    Log::debug("Got dimensions", W, H, TOP, LEFT, BOTTOM, RIGHT);
    SimpleGameEvent e(SimpleGameEvent::DIMENSIONS_UPDATED);
    SimpleGame::events().dispatch(e);
}

void Dimensions::detach() {
    addedLife().reset();
    resizeLife().reset();
    main_.reset();
    stage_.reset();
}

void Dimensions::reset() {
    // revision_ is not set back, so counts from before a reset are not reused.
    detach();
    W = 640;
    H = 960;
    TOP = LEFT = BOTTOM = RIGHT = 0;
    CENTERX = CENTERY = INNERWIDTH = INNERHEIGHT = SCALEX = SCALEY = 0;
    ForceMobileFirst = false;
}

}  // namespace tavlora
