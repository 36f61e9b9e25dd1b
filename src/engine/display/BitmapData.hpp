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

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
