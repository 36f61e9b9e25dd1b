#pragma once
#include <memory>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleLoader.hpp"
#include "game/util/LayoutSize.hpp"

namespace tavlora {

// The round result chart of the game-over screen: the picture of right answers, with the
// picture of wrong answers over a sector that runs clockwise from twelve o'clock. Both pictures
// are used as fill patterns at their own pixels, unrepeated and unsmoothed.
//
// The chart is one picture of its own that is composed again only when the degrees change:
// the good picture copied whole, then the wrong one copied span by span inside the sector's
// polygon. That costs two picture copies and one texture upload per change, instead of a vector
// drawing rasterised with picture fills every frame.
class PieChart : public engine::Node, public LayoutSize {
public:
    explicit PieChart(const SimpleLoader& loader);
    std::string className() const override { return "PieChart"; }

    // The point `radius` away from the origin in the direction `angle`, in degrees clockwise
    // from twelve o'clock (y grows downwards).
    static engine::Point GetPercentPoint(int angle, int radius);

    // Width and height from the good picture's pixel size.
    void SetSize();
    int w() const override { return w_; }
    int h() const override { return h_; }

    // Shows the wrong sector for a whole number of degrees, 0 to 360.
    void drawPercent(int degrees);

    // The wrong sector's polygon for the degrees drawn last (empty for 0 or less, the whole
    // square for 360), the degrees drawn last, and how often the picture was composed.
    const std::vector<engine::Point>& sectorPolygon() const { return polygon_; }
    int drawnDegrees() const { return degrees_; }
    int compositions() const { return compositions_; }
    const engine::BitmapData::Ptr& picture() const { return canvas_; }

private:
    engine::BitmapData::Ptr good_, wrong_, canvas_;
    std::shared_ptr<engine::Bitmap> view_;
    std::vector<engine::Point> polygon_;
    int w_ = 0, h_ = 0;
    int degrees_ = -1;
    int compositions_ = 0;
    void compose();
};

}  // namespace tavlora
