#pragma once
// A node with a fixed drawn size and nothing to draw, for layout tests. Header-only so every test
// folder can use it.
#include "engine/display/Node.hpp"

namespace testsupport {

struct Box : engine::Node {
    double bw, bh;
    Box(double w, double h) : bw(w), bh(h) {}
    engine::Rect contentBounds() const override { return {0, 0, bw, bh}; }
};

}  // namespace testsupport
