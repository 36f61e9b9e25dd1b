/*
 * Keeps a picture's pixels and does the sampling, scaling and blending on them in software.
 * Writers get the buffer from mutablePixels(), which stamps a new revision from one counter common
 * to all pictures; blendPixel() leaves that to its caller. opaque() caches its answer against the
 * revision, so a write outdates it. Once the pixels are released the buffer is empty, and readers
 * test released_ before indexing it. Stored colours are straight, so mixing weights them by alpha
 * and divides that out at the end.
 */
#include "engine/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.hpp"

namespace engine {

namespace {
std::uint64_t g_revision = 0;
// The first number handed out is 1, so an opaqueRevision_ of 0 matches no picture's revision.
std::uint64_t nextRevision() { return ++g_revision; }

// A negative size would turn into a huge std::size_t when the pixel count is worked out.
int clampDim(int v, const char* what) {
    if (v < 0) {
        console::write(std::string("BitmapData: negative ") + what + ", using 0");
        return 0;
    }
    return v;
}
}  // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : width_(clampDim(width, "width")),
      height_(clampDim(height, "height")),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      revision_(nextRevision()) {}

std::uint64_t BitmapData::latestRevision() { return g_revision; }

BitmapData::BitmapData(int width, int height, PixelBuffer&& pixels)
    : width_(clampDim(width, "width")), height_(clampDim(height, "height")), pixels_(std::move(pixels)),
      revision_(nextRevision()) {
    // Uses the clamped sizes, so y * width_ + x stays inside the buffer for every point within
    // them.
    const std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels_.size() != want) {
        console::write("BitmapData: " + std::to_string(pixels_.size()) + " pixels for " + std::to_string(width_) + "x" +
                       std::to_string(height_) + ", showing it transparent");
        pixels_.assign(want, 0);
    }
}

BitmapData::BitmapData(int width, int height, TextureOnly)
    : width_(clampDim(width, "width")), height_(clampDim(height, "height")), revision_(nextRevision()) {
    // Both flags are set with an empty buffer, the same state releasePixels() leaves behind.
    releasable_ = true;
    released_ = true;
}

BitmapData::Ptr BitmapData::inTextureOnly(int width, int height) {
    // std::make_shared could not reach this private constructor.
    return std::shared_ptr<BitmapData>(new BitmapData(width, height, TextureOnly{}));
}

BitmapData::Ptr BitmapData::create(int width, int height, std::uint32_t fill) {
    return std::make_shared<BitmapData>(width, height, fill);
}

std::uint32_t* BitmapData::mutablePixels() {
    if (released_) {
        // Written after it was let go: start again from transparent pixels.
        console::write("BitmapData: pixels written after they were let go");
        // The buffer has no storage after a release, so it must be rebuilt before its pointer is
        // handed out.
        pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
        released_ = false;
    }
    // One bump per call: writing later through a kept pointer does not change the revision again.
    revision_ = nextRevision();
    return pixels_.data();
}

void BitmapData::keepPixels() {
    releasable_ = false;
    if (released_) console::write("BitmapData: pixels asked for after they were let go");
}

bool BitmapData::opaque() const {
    // Tested before released_, so an answer found while the pixels were here outlives them.
    if (opaqueRevision_ == revision_) return opaque_;
    if (released_) return false;
    // std::all_of is true for an empty range, hence the separate test for a picture without
    // pixels.
    opaque_ = !pixels_.empty() && std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t c) { return (c >> 24) == 0xff; });
    opaqueRevision_ = revision_;
    return opaque_;
}

void BitmapData::setKnownOpaque() {
    opaque_ = !released_ && !pixels_.empty();
    opaqueRevision_ = revision_;
}

void BitmapData::releasePixels() const {
    if (!releasable_ || released_) return;
    opaque();  // known from now on without the pixels
    // Swapping with a temporary frees the storage; clear() would keep the capacity.
    PixelBuffer().swap(pixels_);
    released_ = true;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    // Checked first so that a write outside the picture does not bump the revision.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    mutablePixels()[static_cast<std::size_t>(y) * width_ + x] = argb;
}

void BitmapData::fill(std::uint32_t argb) {
    // Must come before pixels_.size(), as it may rebuild a released buffer.
    std::uint32_t* p = mutablePixels();
    std::fill(p, p + pixels_.size(), argb);
}

std::uint32_t BitmapData::sample(double x, double y, bool smooth) const {
    if (width_ == 0 || height_ == 0) return 0;
    if (!smooth) {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        return getPixel32(std::clamp(ix, 0, width_ - 1), std::clamp(iy, 0, height_ - 1));
    }
    // Bilinear on premultiplied values so transparent neighbours do not darken edges.
    double fx = x - 0.5, fy = y - 0.5;
    // Pixel centres lie at +0.5: x = 2.5 gives x0 = 2 and ax = 0, pixel 2 alone, while x = 3.0
    // gives ax = 0.5, half each of pixels 2 and 3.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double ax = fx - x0, ay = fy - y0;
    double acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            double w = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
            if (w <= 0) continue;
            std::uint32_t p = getPixel32(std::clamp(x0 + i, 0, width_ - 1), std::clamp(y0 + j, 0, height_ - 1));
            double a = (p >> 24) / 255.0;
            acc[0] += w * a;
            acc[1] += w * a * ((p >> 16) & 0xff);
            acc[2] += w * a * ((p >> 8) & 0xff);
            acc[3] += w * a * (p & 0xff);
        }
    }
    if (acc[0] <= 0) return 0;
    // Dividing by the summed alpha gives straight colour again. Half opaque red and half
    // transparent sums to alpha 0.5 and red 127.5, which becomes 0x80ff0000: full red, half
    // see-through.
    auto ch = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / acc[0]), 0L, 255L)); };
    std::uint32_t a = static_cast<std::uint32_t>(std::clamp(std::lround(acc[0] * 255.0), 0L, 255L));
    return (a << 24) | (ch(acc[1]) << 16) | (ch(acc[2]) << 8) | ch(acc[3]);
}

BitmapData::Ptr BitmapData::scaled(int w, int h, bool smooth) const {
    auto out = create(std::max(0, w), std::max(0, h));
    if (w <= 0 || h <= 0 || width_ == 0 || height_ == 0 || released_) return out;
    std::uint32_t* dst = out->mutablePixels();
    // Source pixels per target pixel on each axis.
    double sx = static_cast<double>(width_) / w, sy = static_cast<double>(height_) / h;
    // Shrinking by more than 2x: average a box of source pixels so detail does not alias away.
    bool box = smooth && (sx > 2 || sy > 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!box) {
                dst[static_cast<std::size_t>(y) * w + x] = sample((x + 0.5) * sx, (y + 0.5) * sy, smooth);
                continue;
            }
            // Neighbouring boxes share their edges, so no source pixel is skipped: 10 pixels to 3
            // gives 0-3, 3-6 and 6-10. The x0 + 1 keeps a box at least one pixel wide on an axis
            // that is not shrunk.
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            x1 = std::min(x1, width_);
            y1 = std::min(y1, height_);
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx, ++n) {
                    std::uint32_t p = pixels_[static_cast<std::size_t>(yy) * width_ + xx];
                    double a = (p >> 24) / 255.0;
                    acc[0] += a;
                    acc[1] += a * ((p >> 16) & 0xff);
                    acc[2] += a * ((p >> 8) & 0xff);
                    acc[3] += a * (p & 0xff);
                }
            std::uint32_t out32 = 0;
            if (n > 0 && acc[0] > 0) {
                auto ch = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / acc[0]), 0L, 255L)); };
                // Alpha is averaged over all n pixels, but colour only by alpha, so transparent
                // pixels thin the result without tinting it.
                std::uint32_t a = static_cast<std::uint32_t>(std::clamp(std::lround(acc[0] / n * 255.0), 0L, 255L));
                out32 = (a << 24) | (ch(acc[1]) << 16) | (ch(acc[2]) << 8) | ch(acc[3]);
            }
            dst[static_cast<std::size_t>(y) * w + x] = out32;
        }
    }
    return out;
}

void BitmapData::blendPixel(int x, int y, std::uint32_t argb, double coverage) {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    d = blendOver(d, argb, coverage);
}

std::uint32_t BitmapData::blendOver(std::uint32_t dst, std::uint32_t src, double coverage) {
    // Coverage scales the source's alpha; at zero the target pixel is returned untouched.
    double sa = ((src >> 24) / 255.0) * coverage;
    if (sa <= 0) return dst;
    double da = (dst >> 24) / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    // Returns the channel already shifted into place. Opaque white at coverage 0.5 over opaque
    // black gives sa = 0.5 and oa = 1, so each channel is 127.5, rounded to 128: 0xff808080.
    auto ch = [&](int shift) {
        double s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        return static_cast<std::uint32_t>(std::clamp(std::lround((s * sa + d * da * (1 - sa)) / oa), 0L, 255L)) << shift;
    };
    std::uint32_t a = static_cast<std::uint32_t>(std::clamp(std::lround(oa * 255.0), 0L, 255L));
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

}  // namespace engine
