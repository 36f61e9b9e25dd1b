#include "engine/assets/AssetItem.hpp"

#include <pugixml.hpp>

#include <unordered_map>

#include "engine/assets/AssetContent.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/display/Bitmap.hpp"

namespace engine {

namespace assetregistry {
namespace {
std::unordered_map<std::string, std::weak_ptr<AssetItem>>& entries() {
    // Never destroyed: items held by static objects may die after any other static.
    static auto* map = new std::unordered_map<std::string, std::weak_ptr<AssetItem>>();
    return *map;
}
}  // namespace

void add(const AssetItem::Ptr& item) { entries()[item->name()] = item; }

AssetItem::Ptr find(const std::string& name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : it->second.lock();
}

void removeExpired(const std::string& name) {
    auto it = entries().find(name);
    // Only when the entry is this (dying) item: a newer item of the same name stays findable.
    if (it != entries().end() && it->second.expired()) entries().erase(it);
}
}  // namespace assetregistry

AssetItem::AssetItem(AssetKind kind, std::string url, std::string name, AssetOptions options)
    : kind_(kind), url_(std::move(url)), name_(std::move(name)), options_(options) {}

AssetItem::~AssetItem() { assetregistry::removeExpired(name_); }

double AssetItem::progress() const {
    if (state_ == AssetState::Completed || state_ == AssetState::Failed) return 1;
    if (state_ == AssetState::Loading && bytesTotal_ > 0)
        return static_cast<double>(bytesLoaded_) / static_cast<double>(bytesTotal_);
    return 0;
}

std::shared_ptr<BitmapData> AssetItem::rawPicture() const { return content_ ? content_->raw : nullptr; }
std::shared_ptr<Bitmap> AssetItem::pictureNode() const { return content_ ? content_->node : nullptr; }
const std::string* AssetItem::text() const { return content_ && content_->text ? &*content_->text : nullptr; }
std::shared_ptr<pugi::xml_document> AssetItem::xml() const { return content_ ? content_->xml : nullptr; }
std::shared_ptr<Sound> AssetItem::sound() const { return content_ ? content_->sound : nullptr; }

void AssetItem::unload() {
    const bool wasLoading = state_ == AssetState::Loading;
    ++generation_;
    if (content_ && content_->sound) content_->sound->pause();
    content_.reset();
    state_ = AssetState::Ready;
    bytesLoaded_ = 0;
    // The queues above no longer hold everything; one that was waiting for this item stops
    // waiting and completes when it is started again.
    for (auto q = parent_.lock(); q; q = q->parent_.lock()) {
        if (q->state_ == AssetState::Completed || (wasLoading && q->state_ == AssetState::Loading))
            q->state_ = AssetState::Ready;
    }
}

}  // namespace engine
