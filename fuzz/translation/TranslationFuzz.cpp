// A translation file as the game reads it (from the asset folder, through the language's
// fall-back chain), then every key it holds looked up and laid out in a wrapped text field,
// as the screens show translations.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <pugixml.hpp>

#include "FuzzSupport.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"

namespace {
engine::Storage* assets = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    fuzzsupport::runtime();  // the text engine for the fields
    const auto root = fuzzsupport::scratchDir() / "translation";
    std::filesystem::create_directories(root / "assets" / "config");
    assets = new engine::Storage(root / "data", root);
    engine::Storage::setGlobal(assets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    const auto file = assets->assetRoot() / "assets" / "config" / "text_EN.xml";
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    tavlora::PluginLanguage::loadLanguage("EN");

    // Every dotted key of the first three levels, as the screens name them.
    std::vector<std::string> keys{"general.backwarning", "menu.difficulty_1", "settings.EN", "missing.key"};
    std::function<void(const pugi::xml_node&, const std::string&, int)> collect =
        [&](const pugi::xml_node& n, const std::string& prefix, int depth) {
            for (auto c : n.children()) {
                if (c.type() != pugi::node_element || keys.size() > 200) continue;
                std::string key = prefix.empty() ? c.name() : prefix + "." + c.name();
                keys.push_back(key);
                if (depth < 3) collect(c, key, depth + 1);
            }
        };
    collect(tavlora::PluginLanguage::xml->document_element(), "", 1);
    auto field = tavlora::SimpleTextField::create("", "center", true);
    field->setWidth(1080);
    for (const auto& key : keys) {
        std::string text = tavlora::PluginLanguage::getTranslation(key);
        if (text.empty()) std::abort();  // a lookup shows something: the text or the marker
        field->setText(text);
        (void)field->textWidth();
        (void)field->numLines();
    }
    return 0;
}
