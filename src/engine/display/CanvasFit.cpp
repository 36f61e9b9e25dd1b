#include "engine/display/CanvasFit.hpp"

#include <algorithm>

namespace engine {

CanvasFit CanvasFit::compute(Size design, Size screen, Insets insets, ShapeRange shapes) {
    CanvasFit f;
    if (design.w <= 0 || design.h <= 0 || screen.w <= 0 || screen.h <= 0) {
        f.toScreen = {1, 1, 0, 0};
        f.visible = f.safe = {0, 0, std::max(0.0, design.w), std::max(0.0, design.h)};
        f.picture = {0, 0, std::max(0.0, screen.w), std::max(0.0, screen.h)};
        return f;
    }
    // The shape the canvas is cut to: the screen's own, held within the range.
    const double lo = std::min(shapes.narrowest, shapes.widest), hi = std::max(shapes.narrowest, shapes.widest);
    const double shape = std::clamp(screen.w / screen.h, lo, hi);
    // The part of the canvas a screen of that shape shows when covered: full height and cropped
    // at the sides when it is narrower than the canvas, full width and cropped above and below
    // otherwise.
    Size cut = shape < design.w / design.h ? Size{design.h * shape, design.h} : Size{design.w, design.w / shape};
    f.visible = {(design.w - cut.w) / 2, (design.h - cut.h) / 2, cut.w, cut.h};
    // That part fitted whole into the screen, centred (it fills the screen exactly when the
    // screen's shape is in the range).
    const double s = std::min(screen.w / cut.w, screen.h / cut.h);
    f.picture = {(screen.w - cut.w * s) / 2, (screen.h - cut.h * s) / 2, cut.w * s, cut.h * s};
    f.toScreen = {s, s, f.picture.x - f.visible.x * s, f.picture.y - f.visible.y * s};

    // The insets reach into the picture only where it meets the screen's edges: a bar already
    // keeps the picture clear of them.
    auto into = [](double inset, double bar, double room) { return std::clamp(inset - bar, 0.0, room); };
    const double top = into(insets.top, f.picture.y, f.picture.h);
    const double left = into(insets.left, f.picture.x, f.picture.w);
    const double bottom = into(insets.bottom, screen.h - f.picture.bottom(), f.picture.h);
    const double right = into(insets.right, screen.w - f.picture.right(), f.picture.w);
    const double w = std::max(0.0, f.picture.w - left - right), h = std::max(0.0, f.picture.h - top - bottom);
    f.safe = {f.visible.x + left / s, f.visible.y + top / s, w / s, h / s};
    return f;
}

}  // namespace engine
