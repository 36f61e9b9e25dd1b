#include "game/screens/statsscreen/LineGraph.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/SimpleTextField.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

namespace {
// A piece of the line never spans more than this many days, so no piece is rasterised into a
// picture much wider than the visible window.
constexpr int kDaysPerPiece = 7;
}  // namespace

LineGraph::LineGraph(const SimpleLoader* /*queue*/, int sizeArg)
    : size(sizeArg), sizepertimeunit(sizeArg / displayunits), leadin(sizeArg / displayunits / 2) {
    name = "graph";
    bg = engine::Shape::create();
    bg->name = "graphbg";
    addChild(bg);
    masker = std::make_shared<engine::Node>();
    masker->name = "masker";
    addChild(masker);
    mover = std::make_shared<engine::Node>();
    mover->name = "mover";
    masker->addChild(mover);
    line = std::make_shared<engine::Node>();
    line->name = "line";
    RenderBg();
    CreateMask(size + MASK_BELOW);
}

void LineGraph::RenderBg() {
    // Plain rectangles only: the engine draws them directly, with no picture to keep.
    auto& g = bg->graphics();
    g.clear();
    // A fill without colour: the whole square takes pointer input, and nothing is drawn for it.
    g.beginFill(0xffffff, 0);
    g.drawRect(0, 0, size, size);
    g.endFill();
    // The value axis on the left and the time axis at the bottom, 3 units thick.
    g.beginFill(0x000000, 1);
    g.drawRect(-1.5, 0, 3, size + 1.5);
    g.drawRect(-1.5, size - 1.5, size + 1.5, 3);
    g.endFill();
}

void LineGraph::CreateMask(int height) { masker->setMask(engine::Rect{0, -MASK_ABOVE, double(size), double(height + MASK_ABOVE)}); }

int LineGraph::xOf(const GraphItem& item) const { return static_cast<int>(leadin + item.time * sizepertimeunit); }

int LineGraph::yOf(const GraphItem& item) const {
    return static_cast<int>(size - static_cast<double>(item.val) / maxval * size);
}

void LineGraph::addCulled(const std::shared_ptr<engine::Node>& n, double x0, double x1) {
    culled_.push_back({n, x0, x1});
}

void LineGraph::SetPoints(std::vector<GraphItem> items, int maxvalArg) {
    graphitems = std::move(items);
    maxval = maxvalArg > 0 ? maxvalArg : 100;
    mover->removeChildren();
    culled_.clear();
    line->removeChildren();
    mover->addChild(line);
    // The line's own transparent strip along the top of the square.
    auto strip = engine::Shape::create();
    strip->graphics().beginFill(0xffffff, 0);
    strip->graphics().drawRect(0, 0, size, 20);
    strip->graphics().endFill();
    line->addChild(strip);

    // Each label keeps to its own day's column, less a gap: a long weekday name is set smaller
    // rather than running into the next day's. The names of every week then take the size the
    // longest of them needs, so that they read as one row; and a smaller name moves down by what
    // its letters lost above the base line (the font's ascent, about two thirds of its line
    // height), so that it stands on the base line of a full-size one.
    const LabelSize day = labelSize("GraphSubtext", [](const GraphItem& g) { return g.subtext; });
    const LabelSize date = labelSize("GraphSubtext2", [](const GraphItem& g) { return g.subtext2; });
    for (std::size_t i = 0; i < graphitems.size(); ++i) {
        const GraphItem& item = graphitems[i];
        const double left = xOf(item) - leadin;
        auto place = [&](const std::shared_ptr<engine::Node>& label, double x, double offset) {
            label->setPosition(x, size + offset);
            mover->addChild(label);
            addCulled(label, x, x + label->width());
        };
        auto label = [&](const char* style, const char* labelName, const std::string& text, const LabelSize& at) {
            auto t = SimpleTextField::create(style, "left");
            t->name = labelName;
            t->setWidth(sizepertimeunit);
            t->setText(text);
            TextFit::setSize(*t, at.size);
            t->setHeight(t->textHeight());
            return t;
        };
        place(label("GraphSubtext", "daylabel", item.subtext, day), left, day.drop);
        place(label("GraphSubtext2", "datelabel", item.subtext2, date), left, leadin + date.drop);
        double monthDrop = 0;
        if (item.extradisplay && fitMonthLabel(i, monthDrop))
            place(item.extradisplay, monthLabelX(i), -MONTH_ABOVE_AXIS + monthDrop);
    }
    offsetlimitleft = -FurtestItem();
    offsetlimitright = 0;
    RenderPoints();
    MoveOffset(0);
}

LineGraph::LabelSize LineGraph::labelSize(const char* style, const std::function<std::string(const GraphItem&)>& text) const {
    // Fitted once per distinct text (a week has seven names, however long the history).
    std::map<std::string, double> fitted;
    auto probe = SimpleTextField::create(style, "left");
    probe->setWidth(sizepertimeunit);
    probe->setText("Ag");
    const double fullHeight = probe->textHeight();
    LabelSize out{TextFit::styleSize(*probe), 0};
    for (const auto& item : graphitems) {
        const std::string t = text(item);
        auto [it, fresh] = fitted.emplace(t, 0.0);
        if (fresh) {
            TextFit::setText(*probe, t);
            it->second = TextFit::fitWidth(*probe, sizepertimeunit - LABEL_GAP);
        }
        out.size = std::min(out.size, it->second);
    }
    TextFit::setText(*probe, "Ag");
    TextFit::setSize(*probe, out.size);
    out.drop = std::trunc((fullHeight - probe->textHeight()) * ASCENT_SHARE);
    return out;
}

double LineGraph::monthLabelX(std::size_t i) const {
    // At the day it names, unless its name would run past the newest day's column, where the
    // graph ends: then it ends there (the first days of a month, seen at the newest end).
    const double left = xOf(graphitems[i]) - leadin;
    const double end = FurtestItem() + size;
    auto field = std::dynamic_pointer_cast<SimpleTextField>(graphitems[i].extradisplay);
    if (!field) return left;
    return std::max(0.0, std::min(left, end - field->textWidth()));
}

bool LineGraph::fitMonthLabel(std::size_t i, double& drop) {
    // Only the first day's label can lie close to the next one (a history that starts a few days
    // before the 1st of a month): it is set smaller to end before the next month's name, and left
    // out when even that leaves it too small to read.
    auto field = std::dynamic_pointer_cast<SimpleTextField>(graphitems[i].extradisplay);
    if (!field) return true;
    std::size_t next = i + 1;
    while (next < graphitems.size() && !graphitems[next].extradisplay) ++next;
    if (next == graphitems.size()) return true;
    const double room = monthLabelX(next) - monthLabelX(i) - LABEL_GAP;
    const double full = field->textWidth();
    if (full <= room) return true;
    // Widths grow with the font size: no use shrinking a name that would not fit at the least.
    if (full * MONTH_MIN_SIZE / TextFit::styleSize(*field) > room) return false;
    const double fullHeight = field->textHeight();
    TextFit::fitWidth(*field, room, MONTH_MIN_SIZE);
    // On the base line of a full-size name, as the weekday names.
    drop = std::trunc((fullHeight - field->textHeight()) * ASCENT_SHARE);
    return field->textWidth() <= room;
}

int LineGraph::FurtestItem() const {
    if (graphitems.size() > 1 && graphitems.back().time - graphitems.front().time >= displayunits)
        return xOf(graphitems.back()) - size + leadin;
    return 0;
}

void LineGraph::addLinePiece(engine::Point a, engine::Point b) {
    const double span = sizepertimeunit * kDaysPerPiece;
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(b.x - a.x) / span)));
    for (int i = 0; i < pieces; ++i) {
        engine::Point p{a.x + (b.x - a.x) * i / pieces, a.y + (b.y - a.y) * i / pieces};
        engine::Point q{a.x + (b.x - a.x) * (i + 1) / pieces, a.y + (b.y - a.y) * (i + 1) / pieces};
        auto piece = engine::Shape::create();
        piece->name = "linepiece";
        auto& g = piece->graphics();
        g.lineStyle(LINE_WIDTH, linecolor, 1);
        g.moveTo(p.x, p.y);
        g.lineTo(q.x, q.y);
        line->addChild(piece);
        addCulled(piece, std::min(p.x, q.x) - LINE_WIDTH / 2, std::max(p.x, q.x) + LINE_WIDTH / 2);
    }
}

void LineGraph::RenderPoints() {
    // Drop the previous drawing (everything in `line` after its strip).
    while (line->numChildren() > 1) {
        auto gone = line->removeChildAt(line->numChildren() - 1);
        std::erase_if(culled_, [&](const Culled& c) { return c.node == gone; });
    }
    linePath_.clear();
    dots_.clear();
    if (graphitems.empty()) return;
    // The line starts at the first day with a result. Days without one before it (the day the
    // language was installed, stored as -1) keep their column and labels but get no line: a line
    // rising from just below the time axis would read as a day of 0 %.
    std::size_t first = 0;
    while (first < graphitems.size() && graphitems[first].skippoint) ++first;
    if (first == graphitems.size()) return;
    engine::Point pen{double(xOf(graphitems[first])), double(yOf(graphitems[first]))};
    linePath_.push_back(pen);
    for (std::size_t i = first + 1; i < graphitems.size(); ++i) {
        const auto& item = graphitems[i];
        if (item.skippoint) continue;
        engine::Point to{double(xOf(item)), double(yOf(item))};
        addLinePiece(pen, to);
        linePath_.push_back(to);
        pen = to;
    }
    for (const auto& item : graphitems) {
        if (item.skippoint) continue;
        engine::Point c{double(xOf(item)), double(yOf(item))};
        auto dot = engine::Shape::create();
        dot->name = "dot";
        dot->graphics().beginFill(linecolor, 1);
        dot->graphics().drawCircle(c.x, c.y, dotr);
        dot->graphics().endFill();
        line->addChild(dot);
        addCulled(dot, c.x - dotr, c.x + dotr);
        dots_.push_back(c);
    }
}

void LineGraph::ResetOffset() {
    moveroffset = offsetlimitleft;
    MoveOffset(0);
}

void LineGraph::MoveOffset(int delta) {
    moveroffset = std::clamp(moveroffset + delta, offsetlimitleft, offsetlimitright);
    mover->setX(moveroffset);
    cull();
}

void LineGraph::cull() {
    // The visible window in content coordinates, widened by one window on each side so that a
    // drag never uncovers a node on the frame it first shows.
    const double left = -moveroffset - size, right = -moveroffset + 2.0 * size;
    for (auto& c : culled_) {
        bool show = c.x1 > left && c.x0 < right;
        if (c.node->visible() != show) c.node->setVisible(show);
    }
}

int LineGraph::shownNodes() const {
    return static_cast<int>(std::count_if(culled_.begin(), culled_.end(), [](const Culled& c) { return c.node->visible(); }));
}

}  // namespace tavlora
