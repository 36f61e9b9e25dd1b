#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/platform/LargeBlocks.hpp"

namespace engine {

// An allocator that leaves new pixels unset: a buffer a decoder writes whole is not zeroed first.
// Full-screen buffers come from engine::largeblocks (huge pages where the system has them).
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        void* p = largeblocks::allocate(n * sizeof(T));
        if (!p && n != 0) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { largeblocks::release(p); }
    // Leaving a pixel unset cannot fail: said so, resize() compiles to nothing per pixel (the web
    // build's exception support otherwise checks each one, some 5 ms for a full-screen picture).
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// One 0xAARRGGBB word per pixel, rows top to bottom; resize() leaves new pixels unset.
using PixelBuffer = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

// Decoded pixels, shared by every Bitmap that shows them. Straight (not premultiplied) RGBA,
// one std::uint32_t per pixel as 0xAARRGGBB. `revision` changes on every write so that the
// renderer re-uploads its texture.
class BitmapData {
public:
    using Ptr = std::shared_ptr<BitmapData>;

    BitmapData(int width, int height, std::uint32_t fill = 0x00000000);
    static Ptr create(int width, int height, std::uint32_t fill = 0x00000000);
    // Takes over `pixels` (width x height of them) without copying; a buffer of another size is
    // refused with a log line and the picture is transparent.
    BitmapData(int width, int height, PixelBuffer&& pixels);
    // A picture that lives in its texture alone from the start, as after releasePixels(): the
    // platform made the texture itself, from a copy of the picture it had decoded already (the
    // web page's splash). Never opaque to the renderer, which blends it: that draws an opaque
    // picture the same.
    static Ptr inTextureOnly(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Null once the pixels were let go (see releasePixels).
    const std::uint32_t* pixels() const { return released_ ? nullptr : pixels_.data(); }
    std::uint32_t* mutablePixels();   // bumps the revision

    // A picture that is only ever shown (decoded from a file, drawn as it is) may live on in its
    // texture alone: a renderer whose textures are ordinary memory lets the pixels here go once
    // it made the texture, instead of holding them twice. Set by whoever makes the picture.
    void setReleasable(bool v) { releasable_ = v; }
    bool releasable() const { return releasable_; }
    // Whoever reads the pixels itself (a screen composing from them) keeps them here for good.
    // Says so in the log if they were already let go.
    void keepPixels();
    // Lets the pixels go if releasable; the picture's size and look stay (its texture holds it).
    // The renderer calls it after the upload, so it does not count as a change of the pixels.
    void releasePixels() const;
    bool released() const { return released_; }
    // Every pixel has full alpha. Worked out once per revision (and known after the pixels went).
    bool opaque() const;
    // Says that every pixel of this revision has full alpha, as the decoder that wrote them
    // found out, which spares opaque() its look at every pixel. A write forgets it.
    void setKnownOpaque();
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
    struct TextureOnly {};
    BitmapData(int width, int height, TextureOnly);

    int width_, height_;
    // mutable: letting the pixels go after the upload changes where the picture lives, not what
    // it shows.
    mutable PixelBuffer pixels_;
    std::uint64_t revision_;
    bool releasable_ = false;
    mutable bool released_ = false;
    mutable std::uint64_t opaqueRevision_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine
