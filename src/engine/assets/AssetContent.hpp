#pragma once
// Internal to the asset queue: what a loaded item holds.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetItem.hpp"

namespace pugi { class xml_document; }

namespace engine {

struct AssetItem::Content {
    std::shared_ptr<BitmapData> raw;
    std::shared_ptr<Bitmap> node;
    std::optional<std::string> text;
    std::shared_ptr<pugi::xml_document> xml;
    std::shared_ptr<Sound> sound;
};

}  // namespace engine

namespace engine::assetregistry {
// The process-wide name registry (main thread only).
void add(const AssetItem::Ptr& item);
AssetItem::Ptr find(const std::string& name);
}  // namespace engine::assetregistry
