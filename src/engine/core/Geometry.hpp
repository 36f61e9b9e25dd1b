/*
 * Small value types for positions, areas, colours and the scale-and-translate mapping between
 * coordinate systems. Coordinates are doubles, and equality is exact, member by member, with no
 * tolerance.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // Left and top edges are inside, right and bottom are not: with x = 0 and w = 10, 0 is in and
    // 10 is out, so adjacent rectangles never share a point.
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that are apart or merely touch give zero size, never a negative one.
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 0xRRGGBB colour with a separate opacity where one is needed.
struct Color {
    std::uint32_t rgb = 0;
    double alpha = 1.0;
    std::uint8_t r() const { return (rgb >> 16) & 0xff; }
    std::uint8_t g() const { return (rgb >> 8) & 0xff; }
    std::uint8_t b() const { return rgb & 0xff; }
    friend bool operator==(const Color&, const Color&) = default;
};

// Scale followed by translation: the only transforms display nodes use (no rotation).
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Point applyInverse(Point p) const {
        // A zero scale has no inverse, so that axis yields 0 instead of a division by zero.
        return {sx != 0 ? (p.x - tx) / sx : 0, sy != 0 ? (p.y - ty) / sy : 0};
    }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
        // A negative scale swaps the corners, hence min and abs: x from 1 to 4 with sx = -2, tx =
        // 10 maps to 8 and 2, giving x = 2, w = 6.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // this ∘ inner: first inner, then this.
    Transform compose(const Transform& inner) const {
        // Outer sx = 2, tx = 10 with inner sx = 3, tx = 5 gives sx = 6, tx = 20: x = 1 becomes 26
        // either way.
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace engine
