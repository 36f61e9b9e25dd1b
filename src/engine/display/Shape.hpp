#pragma once
#include <variant>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"

namespace engine {

// Vector drawing commands, in the order given, as a shape draws them.
class Graphics {
public:
    struct Fill {
        Color color;                      // used when bitmap is null
        bool enabled = true;              // false: outline only (an alpha-0 fill still takes hits)
        BitmapData::Ptr bitmap;           // picture fill, unrepeated, placed by `matrix`
        Transform matrix;                 // picture space -> shape space
        bool smooth = true;
    };
    struct Line { double thickness = 0; Color color; };

    struct RectCmd { Rect r; double ellipseW = 0, ellipseH = 0; Fill fill; std::optional<Line> line; };
    struct CircleCmd { Point c; double radius = 0; Fill fill; std::optional<Line> line; };
    struct PolyCmd { std::vector<Point> points; std::optional<Fill> fill; std::optional<Line> line; bool closed = true; };
    using Command = std::variant<RectCmd, CircleCmd, PolyCmd>;

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    void beginBitmapFill(BitmapData::Ptr bmp, Transform matrix = {}, bool smooth = true);
    void endFill();
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1.0);  // thickness 0 = none
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double radius);

    const std::vector<Command>& commands() const;   // completes an open path first
    Rect bounds() const;
    std::uint64_t revision() const { return revision_; }

private:
    friend class Shape;
    std::optional<Fill> fill_;
    std::optional<Line> line_;
    std::vector<Point> path_;
    std::vector<Command> commands_;
    mutable std::vector<Command> view_;  // commands_ plus the open path
    std::uint64_t revision_ = 1;
    class Node* owner_ = nullptr;        // told about every change (cached rendering)
    void flushPath();
    void changed();
    PolyCmd pathCommand() const;
};

// A node that draws its Graphics.
class Shape : public Node {
public:
    Shape();
    static std::shared_ptr<Shape> create();
    std::string className() const override { return "Shape"; }
    bool hitsGoToContainer() const override { return true; }
    Graphics& graphics();             // marks the node dirty
    const Graphics& graphics() const { return graphics_; }

    Rect contentBounds() const override;
    Rect opaqueContentBounds() const override;
    bool hitTestContent(Point local) const override;
    void drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const override;

private:
    Graphics graphics_;
    struct Raster;
    mutable std::shared_ptr<Raster> raster_;   // the vector drawing turned into pixels, per scale
};

}  // namespace engine
