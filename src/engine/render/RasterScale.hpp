#pragma once
#include <cmath>

namespace engine {

// When to redraw a picture made for one pixel scale (text, vector shapes, cached layers) at
// another. During a scale tween the scale changes every frame; redrawing each time would cost
// far more than the tween is worth, so the old picture is stretched while the scale keeps moving
// and redrawn once the scale holds still (or strays too far to look right).
class RasterScale {
public:
    // True when a picture made at (madeSx, madeSy) should be redrawn for the current scale.
    bool stale(double madeSx, double madeSy, double sx, double sy) {
        if (exact()) return sx != madeSx || sy != madeSy;
        bool stable = sx == seenSx_ && sy == seenSy_;
        seenSx_ = sx;
        seenSy_ = sy;
        if (sx == madeSx && sy == madeSy) return false;
        if (stable || madeSx <= 0 || madeSy <= 0) return true;
        double rx = sx / madeSx, ry = sy / madeSy;
        if (rx < 0.5 || rx > 1.25 || ry < 0.5 || ry > 1.25) return true;
        settling() = true;
        return false;
    }

    // Set when a picture was drawn stretched for a moving scale: the frame after, with the scale
    // still, draws it exact. The runtime clears it before a frame and reads it after.
    static bool& settling() {
        static bool on = false;
        return on;
    }

    // Snapshots want every picture exact for its scale.
    static bool& exact() {
        static bool on = false;
        return on;
    }

private:
    double seenSx_ = -1, seenSy_ = -1;
};

}  // namespace engine
