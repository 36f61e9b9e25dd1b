/*
 * Queues the configuration document, uncached, on the shared loader when the plugin is built, and
 * answers lookups from whatever that load has produced so far.
 */
#include "framework/plugins/PluginConfig.hpp"

#include <pugixml.hpp>

#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"

namespace tavlora {

namespace {
// The address of this constant is the subscription's key; its value is not read.
const char kConfigLoadedKey = 0;
}

engine::AssetItem::Ptr& PluginConfig::item() {
    static engine::AssetItem::Ptr it;
    return it;
}

PluginConfig::PluginConfig(SimpleGame& /*game*/) {
    engine::AssetOptions opts;
    opts.noCache = true;
    item() = SimpleGame::loader().appendXml(url, "", opts);
    // Nothing to finish once loaded: readers look the document up when they need it.
    SimpleGame::events().subscribe(SimpleGameEvent::CONFIG_LOADED, [](engine::Event&) {}, &kConfigLoadedKey);
}

PluginConfig::~PluginConfig() = default;

std::shared_ptr<pugi::xml_document> PluginConfig::xml() {
    const auto& it = item();
    return it ? it->xml() : nullptr;
}

std::string PluginConfig::get(const std::string& key) {
    auto doc = xml();
    if (!doc) return {};
    // pugixml gives an empty node for a missing root or child, and the text of an empty node reads
    // as "".
    return doc->document_element().child(key.c_str()).text().get();
}

}  // namespace tavlora
