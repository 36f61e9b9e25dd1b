#pragma once
#include <memory>
#include <vector>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

// A RenderContext that draws into a BitmapData in software, for turning a node into pixels the
// game can keep (a bitmap copy of a drawn button, say). It offers no layers, so cached subtrees
// are drawn directly. Slow compared with the GPU path: meant for one-off pictures, not frames.
class BitmapRenderContext final : public RenderContext {
public:
    explicit BitmapRenderContext(BitmapData::Ptr target);

    int targetWidth() const override;
    int targetHeight() const override;
    Rect clip() const override;
    void clear(std::uint32_t rgb) override;
    void fillRect(const Rect& px, std::uint32_t rgb, double alpha) override;
    void drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst, double alpha,
                    bool smooth) override;
    void pushClip(const Rect& px) override;
    void popClip() override;
    std::unique_ptr<RenderLayer> createLayer(int, int) override { return nullptr; }
    void beginLayer(RenderLayer&) override {}
    void endLayer() override {}
    void drawLayer(const RenderLayer&, const Rect&, double) override {}

    // Draws `node` and its subtree into a new fully transparent w x h picture; `toPixels` maps the
    // node's own space to the picture's pixels (its own x, y and scale are not applied again).
    // The node's own opacity applies; a hidden node gives a transparent picture.
    static BitmapData::Ptr renderNode(const Node& node, const Transform& toPixels, int w, int h);

private:
    BitmapData::Ptr target_;
    std::vector<Rect> clips_;
};

}  // namespace engine
