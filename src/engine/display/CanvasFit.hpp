#pragma once
#include "engine/core/Geometry.hpp"

namespace engine {

// Device pixels kept clear at each edge of the screen: notches, status bars, home indicators.
struct Insets {
    double top = 0, right = 0, bottom = 0, left = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

// The shapes (width / height) the layouts are made for, from the narrowest (a 20:9 phone) to the
// widest (a 3:4 tablet), both held upright.
struct ShapeRange {
    double narrowest = 9.0 / 20.0;
    double widest = 3.0 / 4.0;
    friend bool operator==(const ShapeRange&, const ShapeRange&) = default;
};

// How the design canvas sits on a screen. A screen whose shape is within the range is covered:
// the canvas is scaled until it fills it, and what overflows is cropped. A screen of another
// shape (landscape, square, a very tall one) shows the part of the canvas that a screen of the
// nearest shape in the range would show, fitted whole and centred: the bars beside or above it
// belong to no part of the canvas. Drawing and pointer input both go through `toScreen`, so a tap
// lands where the picture is.
struct CanvasFit {
    Transform toScreen;  // canvas -> device pixels
    Rect visible;        // the part of the canvas on screen (canvas units)
    Rect safe;           // the part of `visible` clear of the insets (canvas units)
    Rect picture;        // where `visible` lands on the screen (device pixels); bars outside it

    static CanvasFit compute(Size design, Size screen, Insets insets = {}, ShapeRange shapes = {});
    friend bool operator==(const CanvasFit&, const CanvasFit&) = default;
};

}  // namespace engine
