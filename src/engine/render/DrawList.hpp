#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderContext.hpp"

namespace engine {

// One draw of a frame onto the screen, with everything its pixels depend on.
struct DrawItem {
    enum class Kind : std::uint8_t { Fill, Bitmap, Layer };
    Kind kind = Kind::Fill;
    Rect clip;     // the clip in force, target pixels
    Rect dst;      // where it lands (unrounded, as drawn)
    Rect src;      // Bitmap: the part of the picture
    std::uint32_t rgb = 0;
    double alpha = 1;
    bool smooth = false;
    std::shared_ptr<const BitmapData> bitmap;
    std::uint64_t revision = 0;          // Bitmap: the picture's; Layer: how often it was drawn into
    const RenderLayer* layer = nullptr;  // only for drawing this frame: gone by the next
    int layerW = 0, layerH = 0;

    // The whole pixels it can touch (empty when clipped away).
    Rect pixelBounds() const;
    // Drawn stretched: clipping it anywhere but at its own edges would sample it differently.
    bool scaled() const;
    bool sameAs(const DrawItem& o) const;
    std::size_t hash() const;
};

// The draws of one frame, in order.
using DrawList = std::vector<DrawItem>;

// Rounds a rectangle to the whole pixels the contexts draw (edges rounded to nearest).
Rect wholePixels(const Rect& r);

// Where two frames' draws differ: the whole pixels of every draw that is in one frame and not in
// the other, as a short list of rectangles (changes far apart, such as the round counter and an
// answer, stay apart; near or overlapping ones are one rectangle), each grown until it holds
// every stretched draw it touches whole. No two of them overlap. `rect` bounds them all. `whole`
// when the order of draws that stayed changed (then everything is drawn again).
struct Damage {
    Rect rect;
    std::vector<Rect> rects;
    bool whole = false;
};
// At most this many rectangles: past it the two whose joining adds the least area are joined.
inline constexpr std::size_t kMaxDamageRects = 4;
Damage damageBetween(const DrawList& before, const DrawList& now);

// Draws one item onto `ctx`, clipped to its own clip and `within`.
void replay(RenderContext& ctx, const DrawItem& item, const Rect& within);

// A context that writes down the draws aimed at the screen instead of making them; drawing into
// layers (and everything else) goes through to the real context, as a layer's pixels are needed
// at once.
class RecordingContext final : public RenderContext {
public:
    RecordingContext(RenderContext& real, DrawList& out, std::unordered_map<const RenderLayer*, std::uint64_t>& layerDraws)
        : real_(real), out_(out), layerDraws_(layerDraws) {}

    int targetWidth() const override { return real_.targetWidth(); }
    int targetHeight() const override { return real_.targetHeight(); }
    Rect clip() const override;
    void clear(std::uint32_t rgb) override;
    void fillRect(const Rect& px, std::uint32_t rgb, double alpha) override;
    void drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst, double alpha,
                    bool smooth) override;
    void pushClip(const Rect& px) override;
    void popClip() override;
    std::unique_ptr<RenderLayer> createLayer(int w, int h) override { return real_.createLayer(w, h); }
    void beginLayer(RenderLayer& layer) override;
    void endLayer() override;
    void drawLayer(const RenderLayer& layer, const Rect& dst, double alpha) override;

private:
    RenderContext& real_;
    DrawList& out_;
    std::unordered_map<const RenderLayer*, std::uint64_t>& layerDraws_;
    std::vector<Rect> clips_;  // the screen's clips (inside a layer the real context keeps its own)
    int layerDepth_ = 0;
    Rect screen() const;
};

}  // namespace engine
