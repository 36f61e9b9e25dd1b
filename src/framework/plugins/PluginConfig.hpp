#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetItem.hpp"
#include "framework/Plugin.hpp"

namespace pugi { class xml_document; }

namespace tavlora {

class SimpleGame;

// Loads the read-only configuration document shipped with the app (the identifiers of the
// outside services). Registered first, so it is on the main queue before anything else.
class PluginConfig : public Plugin {
public:
    static constexpr const char* url = "assets/config/config.xml";

    explicit PluginConfig(SimpleGame& game);
    ~PluginConfig() override;

    // The loaded document, or null (not loaded yet, or it failed to load or parse).
    static std::shared_ptr<pugi::xml_document> xml();
    // Text of the root's child element `key`; empty when there is no such element or no document.
    static std::string get(const std::string& key);

private:
    static engine::AssetItem::Ptr& item();
};

}  // namespace tavlora
