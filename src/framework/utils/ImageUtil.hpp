#pragma once
#include <memory>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"

namespace tavlora {

// Independent bitmap nodes from loaded pictures or from any drawn node, so one loaded picture
// can appear in several places of the display tree at once.
class ImageUtil {
public:
    // A bitmap node over the same pixels when `img` is a bitmap (nothing is copied, so changes to
    // the pixels show in every clone); for any other node, a bitmap node over `draw(img)`.
    // Smoothing is on. Null for a null node.
    static std::shared_ptr<engine::Bitmap> cloneToBitmap(const std::shared_ptr<engine::Node>& img);

    // Renders the node (with its scale, without its position) into new transparent pixels as
    // large as its displayed size, starting at the top-left corner of its bounds.
    static engine::BitmapData::Ptr draw(const engine::Node& obj);
};

}  // namespace tavlora
