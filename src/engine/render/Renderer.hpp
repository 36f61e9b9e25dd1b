#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/Stage.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

struct DrawItem;

// Draws a display tree through a RenderContext: back to front, honouring visibility, opacity
// (multiplied down the tree), masks (clip rectangles) and cacheAsBitmap (a layer per cached node,
// redrawn only when the node's revision or pixel scale changes).
class Renderer {
public:
    explicit Renderer(RenderContext& ctx);
    ~Renderer();

    // A frame: clears to the stage's background and draws the stage's children through its fit,
    // clipped to the picture it gives. Returns the part of the target drawn (whole pixels; empty
    // when nothing changed).
    Rect renderStage(const Stage& stage);
    // The rectangles the last frame drew, apart from one another (empty: nothing drawn; the
    // whole target for a whole frame): what a window needs to show again.
    const std::vector<Rect>& drawnParts() const { return parts_; }
    // Draws only where the frame differs from the last one, on a target that keeps its pixels
    // between frames (the pixels come out the same as a whole frame's). Off: every frame whole.
    void setIncremental(bool on) { incremental_ = on; }
    bool incremental() const { return incremental_; }
    // The next frame is drawn whole (the target lost its pixels: exposed, resized).
    void drawWholeNext() { wholeNext_ = true; }
    // A subtree; `parentToPixels` maps the node's parent space to target pixels.
    void renderNode(const Node& node, const Transform& parentToPixels, double parentAlpha);

    std::size_t cachedLayers() const { return layers_.size(); }
    // The node whose opaque content covered the whole screen in the last frame (null: none): the
    // frame started there, without the clear and everything under it.
    const Node* lastCover() const { return cover_; }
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
    RenderContext* cur_;  // what the walk draws with: the context, or a recording of it
    std::unordered_map<const Node*, LayerEntry> layers_;
    bool incremental_ = false, wholeNext_ = false;
    std::unique_ptr<std::vector<DrawItem>> last_;  // the last frame's draws
    Rect lastTarget_;
    std::vector<Rect> parts_;
    Transform lastCanvas_;
    std::unordered_map<const RenderLayer*, std::uint64_t> layerDraws_;
    std::uint64_t frame_ = 0, layerRedraws_ = 0;

    // While set, nodes before it in drawing order are hidden by it and skipped.
    const Node* cover_ = nullptr;
    bool underCover_ = false;

    void findCover(const Node& node, const Transform& parentToPixels, double parentAlpha, const Rect& clip,
                   const Rect& target);
    void drawTree(const Node& node, const Transform& toPixels, double alpha);
    bool drawCached(const Node& node, const Transform& toPixels, double alpha);
};

}  // namespace engine
