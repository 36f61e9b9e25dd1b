#include "game/screens/gameover/PieChart.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/utils/Log.hpp"

namespace tavlora {

PieChart::PieChart(const SimpleLoader& loader) {
    name = "pie";
    auto good = loader.getImage("piechart_good", true);
    auto wrong = loader.getImage("piechart_wrong", true);
    if (good) good_ = good->bitmapData();
    if (wrong) wrong_ = wrong->bitmapData();
    // The chart is composed from these two pictures' pixels at every step: they stay in memory.
    if (good_) good_->keepPixels();
    if (wrong_) wrong_->keepPixels();
    if (!good_) {
        Log::error("Pie chart without its picture", "piechart_good");
        return;
    }
    canvas_ = engine::BitmapData::create(good_->width(), good_->height());
    view_ = engine::Bitmap::create(canvas_);
    view_->name = "piepicture";
    addChild(view_);
    SetSize();
    drawPercent(0);
}

engine::Point PieChart::GetPercentPoint(int angle, int radius) {
    const double t = (angle - 90) * std::numbers::pi / 180.0;
    return {radius * std::cos(t), radius * std::sin(t)};
}

void PieChart::SetSize() {
    w_ = good_ ? good_->width() : 0;
    h_ = good_ ? good_->height() : 0;
}

void PieChart::drawPercent(int degrees) {
    if (degrees == degrees_ || !canvas_) return;
    degrees_ = degrees;
    polygon_.clear();
    const double w = w_, h = h_;
    if (degrees >= 360) {
        polygon_ = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    } else if (degrees > 0) {
        const engine::Point p = GetPercentPoint(degrees, static_cast<int>(w / 2));
        polygon_.push_back({w / 2, 0});
        polygon_.push_back({w, 0});
        // The corners passed on the way keep the polygon outside the circle, so the whole
        // sector of the picture is covered.
        if (degrees >= 90) polygon_.push_back({w, h});
        if (degrees >= 180) polygon_.push_back({0, h});
        if (degrees >= 270) polygon_.push_back({0, 0});
        polygon_.push_back({w / 2 + p.x, h / 2 + p.y});
        polygon_.push_back({w / 2, h / 2});
    }
    compose();
}

void PieChart::compose() {
    ++compositions_;
    // New pixels in the same picture: the display tree must hear of it to draw the frame again.
    view_->invalidate();
    const int w = canvas_->width(), h = canvas_->height();
    std::uint32_t* dst = canvas_->mutablePixels();
    std::memcpy(dst, good_->pixels(), sizeof(std::uint32_t) * static_cast<std::size_t>(w) * h);
    if (polygon_.size() < 3 || !wrong_) return;
    // Even-odd scanline fill at pixel centres; the wrong picture's pixels are copied as they are
    // and nothing is drawn where that picture has none.
    const int ww = std::min(w, wrong_->width()), wh = std::min(h, wrong_->height());
    const std::uint32_t* src = wrong_->pixels();
    const int srcStride = wrong_->width();
    std::vector<double> xs;
    const std::size_t n = polygon_.size();
    for (int y = 0; y < wh; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Point& a = polygon_[i];
            const engine::Point& b = polygon_[(i + 1) % n];
            if ((a.y <= yc) == (b.y <= yc)) continue;
            xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centre lies in [xs[k], xs[k + 1]).
            int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
            int x1 = std::min(ww, static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
            if (x1 > x0)
                std::memcpy(dst + static_cast<std::size_t>(y) * w + x0, src + static_cast<std::size_t>(y) * srcStride + x0,
                            sizeof(std::uint32_t) * static_cast<std::size_t>(x1 - x0));
        }
    }
}

}  // namespace tavlora
