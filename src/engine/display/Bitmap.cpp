/*
 * Puts a shared picture into the display tree at one unit per pixel. contentBounds() serves as
 * layout size, hit area and the source rectangle of the draw call, so the three agree, and a
 * missing picture makes it empty.
 */
#include "engine/display/Bitmap.hpp"

#include "engine/render/RenderContext.hpp"

namespace engine {

Bitmap::Bitmap(BitmapData::Ptr data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

std::shared_ptr<Bitmap> Bitmap::create(BitmapData::Ptr data, bool smoothing) {
    return std::make_shared<Bitmap>(std::move(data), smoothing);
}

void Bitmap::setBitmapData(BitmapData::Ptr data) {
    // The same object again changes nothing, so cached renderings up the tree stay valid.
    if (data == data_) return;
    data_ = std::move(data);
    markDirty();
}

Rect Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

Rect Bitmap::opaqueContentBounds() const { return data_ && data_->opaque() ? contentBounds() : Rect{}; }

bool Bitmap::hitTestContent(Point local) const { return contentBounds().contains(local); }

void Bitmap::drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const {
    // A picture without area has nothing to draw.
    if (!data_ || data_->width() == 0 || data_->height() == 0) return;
    Rect src = contentBounds();
    ctx.drawBitmap(data_, src, toPixels.apply(src), alpha, smoothing_);
}

}  // namespace engine
