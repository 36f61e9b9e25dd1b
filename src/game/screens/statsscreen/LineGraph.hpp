#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/display/Node.hpp"
#include "engine/display/Shape.hpp"
#include "framework/SimpleLoader.hpp"
#include "game/screens/statsscreen/GraphItem.hpp"
#include "game/util/LayoutSize.hpp"

namespace tavlora {

// The statistics graph: a square plotting area `size` units wide and high, seven days wide, with
// the value axis on the left and the time axis at the bottom. Each day is a column
// `sizepertimeunit` wide whose point sits `leadin` units from its left edge; below the axis every
// column carries its weekday and day of the month (all weekday names at one size), and month
// labels sit above the axis, the newest one ending at the newest day if it would run past it. The
// scrolled content (`mover`) is clipped by `masker`; a positive offset shows older days.
//
// A year of results is a strip some 42,000 units long. To keep scrolling cheap on a software
// renderer, the line is drawn as short pieces and every label, dot and piece outside the visible
// window (plus a margin) is hidden, so a frame only draws and rasterises what can be seen.
class LineGraph : public engine::Node, public LayoutSize {
public:
    // The clip starts this far above the plotting square, so that the dot and the line of a
    // 100 % day (centred on the top edge) are shown whole.
    static constexpr int MASK_ABOVE = 20;
    static constexpr int MASK_BELOW = 120;
    // Space kept free at the right of a day's column, so that the labels of two neighbouring
    // days never run into one word.
    static constexpr int LABEL_GAP = 12;
    // The share of a label's line height above the base line, for the labels' font.
    static constexpr double ASCENT_SHARE = 0.65;
    // The smallest size a month's name is shrunk to before it is left out.
    static constexpr double MONTH_MIN_SIZE = 22;
    // A month's name stands this far above the time axis, over its first day.
    static constexpr int MONTH_ABOVE_AXIS = 60;
    // The thickness of the line between the days' dots; a piece reaches half of it past its ends.
    static constexpr double LINE_WIDTH = 12;

    LineGraph(const SimpleLoader* queue, int size);
    std::string className() const override { return "LineGraph"; }

    // The nominal size used by placement, not the drawn bounds (labels reach below the square).
    int w() const override { return size; }
    int h() const override { return size; }

    void SetPoints(std::vector<GraphItem> items, int maxval);
    void ResetOffset();
    void MoveOffset(int delta);
    int FurtestItem() const;
    void RenderPoints();
    void RenderBg();
    void CreateMask(int height);

    // Coordinates of an item in the scrolled content.
    int xOf(const GraphItem& item) const;
    int yOf(const GraphItem& item) const;

    const int size;
    const int displayunits = 7;
    const int sizepertimeunit;
    const int leadin;
    const int dotr = 10;
    const std::uint32_t linecolor = 0x427205;
    int maxval = 100;
    int moveroffset = 0, offsetlimitleft = 0, offsetlimitright = 0;

    std::shared_ptr<engine::Node> mover, masker, line;
    std::shared_ptr<engine::Shape> bg;
    std::vector<GraphItem> graphitems;

    // What RenderPoints drew: the points the pen visited in order (its start, the first day with
    // a result, first) and the centres of the dots.
    const std::vector<engine::Point>& linePath() const { return linePath_; }
    const std::vector<engine::Point>& dotCentres() const { return dots_; }
    // Content nodes currently shown (inside or near the visible window) and in all.
    int shownNodes() const;
    int contentNodes() const { return static_cast<int>(culled_.size()); }

private:
    struct Culled {
        std::shared_ptr<engine::Node> node;
        double x0, x1;   // horizontal extent in the scrolled content
    };
    std::vector<engine::Point> linePath_, dots_;
    std::vector<Culled> culled_;
    void addCulled(const std::shared_ptr<engine::Node>& n, double x0, double x1);
    struct LabelSize {
        double size;   // font size of every label of the style
        double drop;   // how much lower than a full-size label it sits, to share its base line
    };
    // The size of one style's labels under the axis: the smallest that any of their texts needs.
    LabelSize labelSize(const char* style, const std::function<std::string(const GraphItem&)>& text) const;
    // Where the month label of item i starts in the scrolled content.
    double monthLabelX(std::size_t i) const;
    // Fits the month label of item i before the next month label; false when it is left out.
    // `drop`: how much lower a shrunk label goes to keep the base line of a full-size one.
    bool fitMonthLabel(std::size_t i, double& drop);
    void addLinePiece(engine::Point a, engine::Point b);
    void cull();
};

}  // namespace tavlora
