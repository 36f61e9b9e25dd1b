/*
 * Queues assets under names prefixed with the queue's own name and hands them back by their short
 * names. The append methods and the getters build the prefix with the same helpers, so a caller
 * uses one short name on both sides. Items are appended first, then the queue is started, and the
 * getters are useful once ready() holds. A lookup that finds an item of another kind gives null,
 * just like a missing one.
 */
#include "framework/SimpleLoader.hpp"

#include <filesystem>

#include "engine/core/AsciiText.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

SimpleLoader::SimpleLoader(const std::string& name) : queue_(engine::AssetQueue::create(name)) {}

engine::AssetItem::Ptr SimpleLoader::appendText(const std::string& url, const std::string& name,
                                                std::optional<engine::AssetOptions> options) {
    // The prefix is joined without a separator: queue "menu" and short name "logo" give
    // "menulogo".
    return queue_->appendText(url, fullName(name.empty() ? url : name), options.value_or(engine::AssetOptions{}));
}

engine::AssetItem::Ptr SimpleLoader::appendXml(const std::string& url, const std::string& name,
                                               std::optional<engine::AssetOptions> options) {
    return queue_->appendXml(url, fullName(name.empty() ? url : name), options.value_or(engine::AssetOptions{}));
}

engine::AssetItem::Ptr SimpleLoader::appendImage(const std::string& url, const std::string& name,
                                                 std::optional<engine::AssetOptions> options) {
    return queue_->appendPicture(url, fullName(name.empty() ? url : name), options.value_or(engine::AssetOptions{}));
}

engine::AssetItem::Ptr SimpleLoader::appendSound(const std::string& url, const std::string& name,
                                                 std::optional<engine::AssetOptions> options) {
    // Engine sounds never auto-play; only the repetition option is carried over.
    engine::AssetOptions opts;
    if (options) opts.loopForever = options->loopForever;
    // Sounds take soundName, so a sound and a picture may share the short name "click" in one
    // queue: "menu_sound_click" and "menuclick".
    return queue_->appendSound(url, soundName(name.empty() ? url : name), opts);
}

void SimpleLoader::appendImageFolder(const std::string& path) {
    auto& storage = engine::Storage::global();
    if (!storage.isAssetFolder(path)) return;
    // Each entry's path serves as URL and, since no name is passed, as short name, so getImage
    // needs that same path.
    for (const std::string& entry : storage.listAssetFolder(path)) {
        std::string ext = std::filesystem::path(entry).extension().string();
        if (ext.empty() || storage.isAssetFolder(entry)) continue;
        // The extension comes with its dot, which is cut off before lowering: "A.PNG" gives
        // ".PNG", then "png". The empty test above keeps substr(1) within range.
        ext = engine::ascii::lower(ext.substr(1));
        if (ext == "png" || ext == "jpg" || ext == "jpeg") appendImage(entry);
    }
}

engine::AssetItem::Ptr SimpleLoader::find(const std::string& full) const {
    // The registry knows every item by its full name; only this queue's own items count.
    if (auto item = queue_->getChild(full)) return item;
    return nullptr;
}

std::shared_ptr<engine::Bitmap> SimpleLoader::getImage(const std::string& name, bool clone) const {
    // The flag can only turn cloning on; passing false does not override it.
    if (cloneByDefault) clone = true;
    auto item = find(fullName(name));
    std::shared_ptr<engine::Bitmap> node;
    if (item && item->kind() == engine::AssetKind::Picture) node = item->pictureNode();
    if (!node) {
        Trace("Image not found");
        return nullptr;
    }
    if (!clone) return node;
    // The new node is built from pixels and smoothing alone, so the scale is carried over by hand.
    // Other changes made to the shared node, such as its position, are not copied here.
    auto copy = engine::Bitmap::create(node->bitmapData(), node->smoothing());
    copy->setScaleX(node->scaleX());
    copy->setScaleY(node->scaleY());
    return copy;
}

engine::AssetItem::Ptr SimpleLoader::getSound(const std::string& name) const {
    auto item = find(soundName(name));
    return item && item->kind() == engine::AssetKind::Sound ? item : nullptr;
}

engine::AssetItem::Ptr SimpleLoader::getText(const std::string& name) const {
    auto item = find(fullName(name));
    return item && item->kind() == engine::AssetKind::Text ? item : nullptr;
}

const std::string* SimpleLoader::getTextContent(const std::string& name) const {
    auto item = getText(name);
    return item ? item->text() : nullptr;
}

// The empty queue is tested by itself, so the answer does not hang on what progress() reports with
// nothing to load.
bool SimpleLoader::ready() const { return queue_->numChildren() == 0 || queue_->progress() >= 1.0; }

}  // namespace tavlora
