/*
 * Declares the tree node that shows a picture; it shares the pixel object and leaves drawing to
 * the render context.
 */
#pragma once
#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"

namespace engine {

// Shows a BitmapData at its natural size (scale it with the node's scale).
class Bitmap : public Node {
public:
    // Without data the node stays usable: it has empty bounds and draws nothing until
    // setBitmapData() supplies a picture.
    explicit Bitmap(BitmapData::Ptr data = nullptr, bool smoothing = true);
    static std::shared_ptr<Bitmap> create(BitmapData::Ptr data = nullptr, bool smoothing = true);
    std::string className() const override { return "Bitmap"; }
    bool hitsGoToContainer() const override { return true; }

    const BitmapData::Ptr& bitmapData() const { return data_; }
    void setBitmapData(BitmapData::Ptr data);
    bool smoothing() const { return smoothing_; }

    Rect contentBounds() const override;
    Rect opaqueContentBounds() const override;
    bool hitTestContent(Point local) const override;
    void drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const override;

private:
    // May be null. Shared, so pixels written through another holder show here too.
    BitmapData::Ptr data_;
    bool smoothing_;
};

}  // namespace engine
