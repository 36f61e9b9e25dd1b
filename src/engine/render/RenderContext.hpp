#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Geometry.hpp"
#include "engine/display/BitmapData.hpp"

namespace engine {

// An offscreen picture the context can draw into and draw from (cached rendering of a subtree).
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// What display nodes draw with. Every coordinate is in pixels of the current target (the screen or
// a layer). Implementations keep one texture per BitmapData and upload it again only when its
// revision changes, so drawing the same pixels every frame costs only the blit.
class RenderContext {
public:
    virtual ~RenderContext() = default;

    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;
    // The current clip rectangle in target pixels (the whole target when none is set).
    virtual Rect clip() const = 0;

    virtual void clear(std::uint32_t rgb) = 0;
    virtual void fillRect(const Rect& px, std::uint32_t rgb, double alpha) = 0;
    // Draws `src` (pixels of the bitmap) into `dst`, scaled; smooth = bilinear.
    virtual void drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst,
                            double alpha, bool smooth) = 0;

    // Clips further drawing to the intersection of `px` with the current clip, until popClip().
    virtual void pushClip(const Rect& px) = 0;
    virtual void popClip() = 0;

    // Layers (null when unsupported: the caller then draws directly).
    virtual std::unique_ptr<RenderLayer> createLayer(int w, int h) = 0;
    // Redirects drawing into the layer (cleared to transparent, no clip) until endLayer().
    virtual void beginLayer(RenderLayer& layer) = 0;
    virtual void endLayer() = 0;
    virtual void drawLayer(const RenderLayer& layer, const Rect& dst, double alpha) = 0;

    // A picture still on screen though not drawn this frame (the part of the screen it is on
    // stayed as it was): its texture is kept as if drawn.
    virtual void keepTexture(const BitmapData&) {}
    // Called once per frame after drawing: lets the context drop textures nobody drew for a while.
    virtual void endFrame() {}
};

}  // namespace engine
