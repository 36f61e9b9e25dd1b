#include "framework/utils/ImageUtil.hpp"

#include <cmath>

#include "engine/render/BitmapRenderContext.hpp"

namespace tavlora {

std::shared_ptr<engine::Bitmap> ImageUtil::cloneToBitmap(const std::shared_ptr<engine::Node>& img) {
    if (!img) return nullptr;
    if (auto bmp = std::dynamic_pointer_cast<engine::Bitmap>(img)) return engine::Bitmap::create(bmp->bitmapData(), true);
    return engine::Bitmap::create(draw(*img), true);
}

engine::BitmapData::Ptr ImageUtil::draw(const engine::Node& obj) {
    // The node's bounds in its own space, scaled like the node so that the picture has the
    // node's displayed size; the copy's origin is the bounds' top-left corner.
    engine::Transform m = obj.localTransform();
    engine::Rect b = engine::Transform{m.sx, m.sy, 0, 0}.apply(obj.localBounds());
    b.w = obj.width();
    b.h = obj.height();
    double x = std::floor(b.x), y = std::floor(b.y);
    int w = static_cast<int>(std::ceil(b.x + b.w - x));
    int h = static_cast<int>(std::ceil(b.y + b.h - y));
    if (w <= 0 || h <= 0) return engine::BitmapData::create(0, 0);
    m.tx = -x;
    m.ty = -y;
    return engine::BitmapRenderContext::renderNode(obj, m, w, h);
}

}  // namespace tavlora
