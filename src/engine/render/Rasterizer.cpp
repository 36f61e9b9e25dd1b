/*
 * Turns shapes into closed polygons and polygons into a coverage mask, which the fill functions
 * then blend into a bitmap. coverage intersects the edges with a few sample lines per pixel row
 * and adds up how much of each pixel lies inside. The contour builders share one winding direction
 * and choose their point counts from the radius in pixels.
 */
#include "engine/render/Rasterizer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {
constexpr int kSubRows = 4;  // vertical samples per pixel; horizontal coverage is exact

// Shoelace formula, positive for points that run clockwise on screen (y down): (0,0), (2,0),
// (2,1), (0,1) gives 2.
double signedArea(const Contour& c) {
    double a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Opposite windings would sum to 0 where two pieces overlap and leave a hole there under NonZero.
Contour oriented(Contour c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

// Adds one sample line's share to each pixel between x0 and x1. From 1.25 to 3.5 at weight 0.25,
// pixel 1 gets 0.75 * 0.25, pixel 2 the full 0.25 and pixel 3 gets 0.5 * 0.25.
void addSpan(float* row, int w, double x0, double x1, float weight) {
    x0 = std::max(x0, 0.0);
    x1 = std::min(x1, static_cast<double>(w));
    if (x1 <= x0) return;
    // ceil - 1 keeps an end on a pixel border out of the next pixel, so x1 == w still gives the
    // last index, w - 1.
    int i0 = static_cast<int>(x0), i1 = static_cast<int>(std::ceil(x1)) - 1;
    if (i0 == i1) {
        row[i0] += static_cast<float>((x1 - x0) * weight);
        return;
    }
    row[i0] += static_cast<float>((i0 + 1 - x0) * weight);
    for (int i = i0 + 1; i < i1; ++i) row[i] += weight;
    row[i1] += static_cast<float>((x1 - i1) * weight);
}

// `fraction` counts quarter turns: radius 16 takes 24 segments for a corner and 96 for a full
// ellipse. Growing with the square root keeps the gap between chord and arc about constant until
// the cap of 256.
int segmentsFor(double pixelRadius, double fraction) {
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(pixelRadius, 1.0)) * 6 * fraction));
    return std::clamp(n, 2, 256);
}
}  // namespace

std::vector<float> coverage(const std::vector<Contour>& contours, int w, int h, FillRule rule) {
    std::vector<float> cov(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), 0.0f);
    if (w <= 0 || h <= 0) return cov;
    struct Edge { double x0, y0, x1, y1; int dir; };
    std::vector<Edge> edges;
    double minY = h, maxY = 0;
    for (const auto& c : contours) {
        // The last point joins the first, so contours need no repeated end point; those with fewer
        // than three points enclose nothing and are skipped.
        for (std::size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) {
            Point a = c[i], b = c[(i + 1) % n];
            // A horizontal edge crosses no sample line and would divide by zero below.
            if (a.y == b.y) continue;
            // Remembers the original direction, which the swap to top-first order would lose and
            // NonZero needs.
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return cov;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    int yStart = std::max(0, static_cast<int>(std::floor(minY)));
    int yEnd = std::min(h, static_cast<int>(std::ceil(maxY)));
    std::vector<std::pair<double, int>> xs;
    const float weight = 1.0f / kSubRows;
    for (int y = yStart; y < yEnd; ++y) {
        float* row = cov.data() + static_cast<std::size_t>(y) * w;
        for (int s = 0; s < kSubRows; ++s) {
            // The middle of each quarter row: row 2 is sampled at 2.125, 2.375, 2.625 and 2.875.
            double sy = y + (s + 0.5) / kSubRows;
            xs.clear();
            for (const Edge& e : edges) {
                // Edges are sorted by their top, so the remaining ones start below this line too.
                if (e.y0 > sy) break;
                // An edge includes its top but not its bottom, so a vertex where one edge ends and
                // the next begins counts once.
                if (sy >= e.y1) continue;
                double t = (sy - e.y0) / (e.y1 - e.y0);
                xs.emplace_back(e.x0 + t * (e.x1 - e.x0), e.dir);
            }
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                // Between crossings i and i + 1, an even i means an odd number of crossings to the
                // left, which is inside for EvenOdd.
                bool inside = rule == FillRule::NonZero ? wind != 0 : (i % 2) == 0;
                if (inside) addSpan(row, w, xs[i].first, xs[i + 1].first, weight);
            }
        }
    }
    // Summing floats can pass 1 by a rounding error.
    for (float& c : cov) c = std::min(c, 1.0f);
    return cov;
}

void fillColor(BitmapData& dst, const std::vector<float>& cov, std::uint32_t rgb, double alpha) {
    // Opacity is rounded to 8 bits here (0.5 becomes 128); coverage is applied separately for each
    // pixel.
    std::uint32_t src = (static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) |
                        (rgb & 0xffffff);
    std::uint32_t* px = dst.mutablePixels();
    std::size_t n = std::min(cov.size(), static_cast<std::size_t>(dst.width()) * dst.height());
    for (std::size_t i = 0; i < n; ++i)
        if (cov[i] > 0) px[i] = BitmapData::blendOver(px[i], src, cov[i]);
}

void fillWith(BitmapData& dst, const std::vector<float>& cov, const std::function<std::uint32_t(double, double)>& colorAt,
              double alpha) {
    std::uint32_t* px = dst.mutablePixels();
    int w = dst.width(), h = dst.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (i >= cov.size() || cov[i] <= 0) continue;
            // `colorAt` runs for covered pixels only, so a costly gradient is not evaluated
            // outside the shape.
            px[i] = BitmapData::blendOver(px[i], colorAt(x + 0.5, y + 0.5), cov[i] * alpha);
        }
}

Contour rectContour(const Rect& r) {
    return oriented({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}});
}

Contour ellipseContour(Point c, double rx, double ry, double pixelRadius) {
    int n = segmentsFor(pixelRadius, 4);
    Contour out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return oriented(std::move(out));
}

Contour roundRectContour(const Rect& r, double rx, double ry, double pixelRadius) {
    // Radii stop at half a side, so oversized ones give fully rounded ends rather than crossing
    // arcs.
    rx = std::clamp(rx, 0.0, r.w / 2);
    ry = std::clamp(ry, 0.0, r.h / 2);
    if (rx <= 0 || ry <= 0) return rectContour(r);
    int n = segmentsFor(pixelRadius, 1);
    Contour out;
    struct Corner { double cx, cy, a0; };
    const Corner corners[4] = {{r.right() - rx, r.y + ry, -M_PI / 2},
                               {r.right() - rx, r.bottom() - ry, 0},
                               {r.x + rx, r.bottom() - ry, M_PI / 2},
                               {r.x + rx, r.y + ry, M_PI}};
    // Arcs run clockwise from the top right, with both end points included; the straight sides are
    // the joins from one arc's end to the next one's start.
    for (const auto& k : corners)
        for (int i = 0; i <= n; ++i) {
            double a = k.a0 + (M_PI / 2) * i / n;
            out.push_back({k.cx + rx * std::cos(a), k.cy + ry * std::sin(a)});
        }
    return oriented(std::move(out));
}

std::vector<Contour> strokeContours(const std::vector<Point>& pts, bool closed, double thickness) {
    std::vector<Contour> out;
    double r = thickness / 2;
    if (pts.empty() || r <= 0) return out;
    std::size_t n = pts.size();
    // An open line has one segment fewer than points, so a single point has none and shows only as
    // a round dot, if thick enough.
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        // The normal, scaled to half the thickness: (0,0) to (10,0) at thickness 4 gives (0,2), a
        // box from y -2 to 2.
        double nx = -dy / len * r, ny = dx / len * r;
        out.push_back(oriented({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    // Round joins and caps; hairlines need none.
    if (r > 0.75)
        for (const Point& p : pts) out.push_back(ellipseContour(p, r, r, r));
    return out;
}

}  // namespace engine::raster
