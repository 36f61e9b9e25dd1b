#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.hpp"

namespace pugi { class xml_document; }

namespace engine {

class AssetQueue;
class BitmapData;
class Bitmap;
class Sound;

enum class AssetKind { Picture, Text, Xml, Sound, Queue };
enum class AssetState { Ready, Loading, Completed, Failed };

// How a picture item sizes the node it hands out.
enum class FitMode { None, Stretch, ProportionalInside, ProportionalOutside };

struct AssetOptions {
    // picture: requested size of the content node (0 = natural size) and how the picture fits it
    int width = 0, height = 0;
    FitMode fit = FitMode::None;
    bool smoothing = true;
    // sound: endless repetition when played
    bool loopForever = false;
    // text/xml: bypass any cache (the game asks for its configuration fresh)
    bool noCache = false;
};

// One entry of an asset queue. Every item has a process-wide unique name; the registry finds an
// item's content by that name. Paths are relative to the installed asset root ("assets/…"); a
// leading "/" means the same root.
class AssetItem : public std::enable_shared_from_this<AssetItem> {
public:
    using Ptr = std::shared_ptr<AssetItem>;
    virtual ~AssetItem();

    AssetKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }
    const AssetOptions& options() const { return options_; }
    AssetState state() const { return state_; }
    bool loaded() const { return state_ == AssetState::Completed; }
    bool failed() const { return state_ == AssetState::Failed; }

    // Bytes known so far (the file size once it is known; an estimate before).
    virtual std::int64_t bytesLoaded() const { return bytesLoaded_; }
    virtual std::int64_t bytesTotal() const { return bytesTotal_; }
    virtual double progress() const;

    // Content accessors: null / empty when not loaded, failed, or of another kind.
    std::shared_ptr<BitmapData> rawPicture() const;        // decoded pixels
    std::shared_ptr<Bitmap> pictureNode() const;           // one shared node, sized by options
    const std::string* text() const;                       // text items
    std::shared_ptr<pugi::xml_document> xml() const;       // xml items
    std::shared_ptr<Sound> sound() const;                  // sound items

    // Releases the content; the item can be loaded again by starting its queue. Unloading an item
    // that is still loading cancels that load.
    virtual void unload();

    EventDispatcher& events() { return events_; }         // "complete" on the item when it ends

protected:
    AssetItem(AssetKind kind, std::string url, std::string name, AssetOptions options);
    friend class AssetQueue;
    friend class AssetLoaderImpl;
    AssetKind kind_;
    std::string url_, name_;
    AssetOptions options_;
    AssetState state_ = AssetState::Ready;
    std::weak_ptr<AssetQueue> parent_;
    std::uint64_t generation_ = 0;   // bumped by unload(), so a load still in flight is dropped
    std::int64_t bytesLoaded_ = 0, bytesTotal_ = 0;
    struct Content;
    std::shared_ptr<Content> content_;
    EventDispatcher events_;
};

}  // namespace engine
