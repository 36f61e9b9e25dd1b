#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Decoded pixels, shared by every Bitmap that shows them. Straight (not premultiplied) RGBA,
// one std::uint32_t per pixel as 0xAARRGGBB. `revision` changes on every write so that the
// renderer re-uploads its texture.
class BitmapData {
public:
    using Ptr = std::shared_ptr<BitmapData>;

    BitmapData(int width, int height, std::uint32_t fill = 0x00000000);
    static Ptr create(int width, int height, std::uint32_t fill = 0x00000000);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t* mutablePixels();   // bumps the revision
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fill(std::uint32_t argb);
    // A copy scaled to w x h (bilinear when smooth).
    Ptr scaled(int w, int h, bool smooth = true) const;
    std::uint64_t revision() const { return revision_; }
    // The newest revision of any BitmapData: it moves whenever pixels are made or written, so a
    // loop can tell that something it may show changed without walking the tree.
    static std::uint64_t latestRevision();

    // Colour at a point in pixel space (pixel centres at +0.5), edges clamped; bilinear when smooth.
    std::uint32_t sample(double x, double y, bool smooth) const;
    // Source-over of `argb` scaled by `coverage` (0..1) onto one pixel; outside is ignored.
    // Does not bump the revision: call mutablePixels() once before a batch of writes.
    void blendPixel(int x, int y, std::uint32_t argb, double coverage = 1.0);
    static std::uint32_t blendOver(std::uint32_t dst, std::uint32_t src, double coverage = 1.0);

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t revision_;
};

}  // namespace engine
