#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderContext.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// RenderContext on an SDL_Renderer (a window's or a software renderer into a surface).
// Textures are kept per BitmapData and re-uploaded only when its revision changes; textures of
// pictures that are gone, or that were not drawn lately and can be made again, are freed.
class SdlRenderContext final : public RenderContext {
public:
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;
    SdlRenderContext(const SdlRenderContext&) = delete;
    SdlRenderContext& operator=(const SdlRenderContext&) = delete;

    int targetWidth() const override;
    int targetHeight() const override;
    Rect clip() const override;
    void clear(std::uint32_t rgb) override;
    void fillRect(const Rect& px, std::uint32_t rgb, double alpha) override;
    void drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst, double alpha,
                    bool smooth) override;
    void pushClip(const Rect& px) override;
    void popClip() override;
    std::unique_ptr<RenderLayer> createLayer(int w, int h) override;
    void beginLayer(RenderLayer& layer) override;
    void endLayer() override;
    void drawLayer(const RenderLayer& layer, const Rect& dst, double alpha) override;
    void keepTexture(const BitmapData& bmp) override;
    // Takes `tex` (ownership too) as the texture of `bmp`, a picture that lives in its texture
    // alone (BitmapData::inTextureOnly): drawn from it like any other, freed when the picture goes.
    void adoptTexture(const std::shared_ptr<const BitmapData>& bmp, SDL_Texture* tex);
    // A software renderer: textures are ordinary memory and the target keeps its pixels.
    bool texturesInMemory() const { return texturesInMemory_; }
    void endFrame() override;

private:
    struct Tex {
        std::weak_ptr<const BitmapData> bmp;
        std::uint64_t revision = 0;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;       // every pixel has full alpha: copied without blending
        bool warned = false;
        // The picture made smaller once, for a size asked for twice in a row (a scale that holds
        // still), and drawn 1:1 from then on instead of scaled at every draw.
        SDL_Texture* small = nullptr;
        int smallW = 0, smallH = 0, askedW = 0, askedH = 0;
        std::uint64_t smallRevision = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Saved {
        SDL_Texture* target;
        std::vector<Rect> clips;
        int w, h;
    };
    SDL_Renderer* r_;
    std::unordered_map<const BitmapData*, Tex> textures_;
    std::vector<Rect> clips_;
    std::vector<Saved> layerStack_;
    int layerW_ = 0, layerH_ = 0;
    std::uint64_t frame_ = 0;
    bool texturesInMemory_ = false;  // a software renderer: pictures may live in their textures alone
    void applyClip();
    Tex* textureFor(const std::shared_ptr<const BitmapData>& bmp);
    SDL_Texture* smallerCopy(Tex& t, int w, int h);
    static void destroy(Tex& t);
};

}  // namespace engine::sdl
