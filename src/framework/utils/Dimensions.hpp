#pragma once
#include <cstdint>
#include <memory>

#include "engine/Lifetime.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/CanvasFit.hpp"
#include "engine/display/Node.hpp"

namespace tavlora {

// The part of the design canvas that stays visible on this device, as the stage fits the canvas
// to the screen, less the screen's safe-area insets. One set of values for the whole process;
// screens read them when they lay themselves out.
class Dimensions {
public:
    static std::int32_t W, H;                       // design size (Main sets 1080 x 1920)
    static std::int32_t TOP, LEFT, BOTTOM, RIGHT;   // visible edges clear of the insets, whole units
    static double CENTERX, CENTERY;                 // canvas centre
    static double INNERWIDTH, INNERHEIGHT;
    static double SCALEX, SCALEY;                   // device pixels per design unit
    static bool ForceMobileFirst;
    // Counts the computations: a screen laid out for an older count places its contents again.
    static std::uint64_t revision() { return revision_; }

    // Remembers the application root and computes the values as soon as it is on the stage,
    // then again on every stage resize.
    static void init(engine::Node& main);
    // The computation for a device screen of the given pixel size (no insets); logs and sends
    // "dimensionsUpdated" on the shared bus.
    static void compute(double screenWidth, double screenHeight);
    // The same from the stage's fit of the canvas to that screen.
    static void compute(const engine::CanvasFit& fit, double screenWidth, double screenHeight);
    // Back to the initial values, dropping the subscriptions (tests).
    static void reset();

private:
    static std::uint64_t revision_;
    // Held weakly: the root or its stage may go away first (tests build many of both).
    static std::weak_ptr<engine::Node> main_, stage_;
    // The root's wait for the stage, and the stage's resize listener.
    static engine::Lifetime& addedLife();
    static engine::Lifetime& resizeLife();
    static void subscribeResize(engine::Node& main);
    static void detach();
};

}  // namespace tavlora
