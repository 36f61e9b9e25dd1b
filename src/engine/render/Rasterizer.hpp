#pragma once
#include <functional>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/display/BitmapData.hpp"

namespace engine {

// Anti-aliased scanline filling of polygons into a BitmapData, used to turn vector shapes into
// pictures once (the renderer then only blits them). Coordinates are target pixels.
namespace raster {

using Contour = std::vector<Point>;
enum class FillRule { EvenOdd, NonZero };

// Coverage (0..1) per pixel of `w` x `h`, row-major.
std::vector<float> coverage(const std::vector<Contour>& contours, int w, int h, FillRule rule);

// Source-over of a colour through a coverage mask.
void fillColor(BitmapData& dst, const std::vector<float>& cov, std::uint32_t rgb, double alpha);
// Source-over of per-pixel colours (given the pixel centre) through a coverage mask.
void fillWith(BitmapData& dst, const std::vector<float>& cov, const std::function<std::uint32_t(double, double)>& colorAt,
              double alpha);

// Outlines as fill contours, all wound the same way so that NonZero gives their union.
Contour rectContour(const Rect& r);
Contour ellipseContour(Point c, double rx, double ry, double pixelRadius);
Contour roundRectContour(const Rect& r, double rx, double ry, double pixelRadius);
// A stroke of `thickness` along the points (round joins and caps).
std::vector<Contour> strokeContours(const std::vector<Point>& pts, bool closed, double thickness);

}  // namespace raster
}  // namespace engine
