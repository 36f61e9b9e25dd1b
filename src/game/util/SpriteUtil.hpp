#pragma once
#include <memory>
#include <string>

#include "engine/display/Node.hpp"
#include "engine/display/TextField.hpp"
#include "framework/SimpleLoader.hpp"

namespace tavlora {

// Named picture sprites and centred scaling of nodes.
class SpriteUtil {
public:
    // A container named `name` holding a fresh bitmap node over the loaded picture `image` at
    // (0, 0). Tap handlers tell buttons apart by this name. When the loader lacks the picture
    // the container stays empty (size 0) and a trace says so.
    static std::shared_ptr<engine::Node> CreateBmpSprite(const std::string& name, const std::string& image,
                                                         const SimpleLoader& loader);
    // The picture of a sprite made by CreateBmpSprite (its first child, a bitmap); the sprite
    // itself when it has none, so that what is placed against the picture still has a target.
    static std::shared_ptr<engine::Node> picture(const std::shared_ptr<engine::Node>& sprite);

    // Sets both scale factors to `scale` and moves the node by half of what its displayed size
    // loses, measured before scaling, so a node at scale 1 keeps its centre.
    static void ScaleTextFieldCentered(engine::TextField& target, double scale);
    static void ScaleCentered(engine::Node& target, double scale);

    // Truncation toward zero of a size share such as 240 x (1 - 0.8) / 2, which binary fractions
    // make 23.999999999999996: a unit lost to rounding noise would move the node off its centre.
    static double truncUnits(double v);

private:
    static void scaleAboutCentre(engine::Node& target, double scale);
};

}  // namespace tavlora
