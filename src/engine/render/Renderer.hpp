#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/display/Stage.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

// Draws a display tree through a RenderContext: back to front, honouring visibility, opacity
// (multiplied down the tree), masks (clip rectangles) and cacheAsBitmap (a layer per cached node,
// redrawn only when the node's revision or pixel scale changes).
class Renderer {
public:
    explicit Renderer(RenderContext& ctx) : ctx_(ctx) {}

    // A whole frame: clears to the stage's background and draws the stage's children through its
    // fit, clipped to the picture it gives.
    void renderStage(const Stage& stage);
    // A subtree; `parentToPixels` maps the node's parent space to target pixels.
    void renderNode(const Node& node, const Transform& parentToPixels, double parentAlpha);

    std::size_t cachedLayers() const { return layers_.size(); }
    std::uint64_t layerRedraws() const { return layerRedraws_; }

private:
    struct LayerEntry {
        std::weak_ptr<const Node> node;
        std::uint64_t revision = 0;
        double sx = 0, sy = 0;
        Rect local;
        RasterScale scale;
        std::unique_ptr<RenderLayer> layer;
        std::uint64_t lastFrame = 0;
    };
    RenderContext& ctx_;
    std::unordered_map<const Node*, LayerEntry> layers_;
    std::uint64_t frame_ = 0, layerRedraws_ = 0;

    void drawTree(const Node& node, const Transform& toPixels, double alpha);
    bool drawCached(const Node& node, const Transform& toPixels, double alpha);
};

}  // namespace engine
