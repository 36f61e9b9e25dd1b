#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetQueue.hpp"
#include "engine/display/Bitmap.hpp"

namespace tavlora {

// An asset queue whose items are named per queue: every item's full name is the queue's name
// followed by its short name (sounds: queue name + "_sound_" + short name), so two queues can
// both hold a "button_back" and each lookup finds only its own. Wraps an engine queue, which can
// itself be nested in another queue through `queue()`.
class SimpleLoader {
public:
    // An empty name takes the platform's automatic unique one.
    explicit SimpleLoader(const std::string& name = "");

    const std::string& name() const { return queue_->name(); }
    const engine::AssetQueue::Ptr& queue() const { return queue_; }
    engine::EventDispatcher& events() { return queue_->events(); }

    bool cloneByDefault = false;

    // `name` empty: the URL is the short name. Text items default to plain text; options given
    // replace that default entirely.
    engine::AssetItem::Ptr appendText(const std::string& url, const std::string& name = "",
                                      std::optional<engine::AssetOptions> options = std::nullopt);
    engine::AssetItem::Ptr appendXml(const std::string& url, const std::string& name = "",
                                     std::optional<engine::AssetOptions> options = std::nullopt);
    engine::AssetItem::Ptr appendImage(const std::string& url, const std::string& name = "",
                                       std::optional<engine::AssetOptions> options = std::nullopt);
    // Never starts playing when loaded; the only option that matters is endless repetition.
    engine::AssetItem::Ptr appendSound(const std::string& url, const std::string& name = "",
                                       std::optional<engine::AssetOptions> options = std::nullopt);
    // Nests another queue (a SimpleLoader's queue or a plain engine queue).
    engine::AssetItem::Ptr append(engine::AssetItem::Ptr item) { return queue_->append(std::move(item)); }

    // Queues every png/jpg/jpeg of an installed asset folder under its path relative to the
    // asset root; anything else (other kinds, no extension, sub-folders) is skipped.
    void appendImageFolder(const std::string& path);

    // The bitmap of a loaded picture: the item's one shared node, or a new node of the same
    // pixels when cloning. Writes "Image not found" and returns null when there is no such picture.
    std::shared_ptr<engine::Bitmap> getImage(const std::string& name, bool clone = false) const;
    engine::AssetItem::Ptr getSound(const std::string& name) const;
    engine::AssetItem::Ptr getText(const std::string& name) const;
    // The loaded text of a text item, or null.
    const std::string* getTextContent(const std::string& name) const;

    void load() { queue_->start(); }
    // Everything loaded (progress 1), or nothing queued at all.
    bool ready() const;

    std::int64_t bytesLoaded() const { return queue_->bytesLoaded(); }
    std::int64_t bytesTotal() const { return queue_->bytesTotal(); }
    double progress() const { return queue_->progress(); }
    int numChildren() const { return queue_->numChildren(); }

    std::string fullName(const std::string& shortName) const { return name() + shortName; }
    std::string soundName(const std::string& shortName) const { return name() + "_sound_" + shortName; }

private:
    engine::AssetQueue::Ptr queue_;
    engine::AssetItem::Ptr find(const std::string& fullName) const;
};

}  // namespace tavlora
