// The styles file as the game parses it, then a text field of every style it defines (and of a
// missing one), laid out with a short text, as the screens make their fields.
#include "FuzzSupport.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginStyles.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    fuzzsupport::runtime();
    tavlora::PluginLanguage::iso = "NL";  // sizes may depend on the interface language
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::reseed();
    tavlora::PluginStyles::clear();
    tavlora::PluginStyles::parseText(std::string(fuzzsupport::text(data, size)));
    std::vector<std::string> names{"Dimbo", "no such style"};
    for (const auto& [name, fmt] : tavlora::PluginStyles::styles) {
        if (names.size() > 40) break;
        names.push_back(name);
    }
    for (const auto& name : names) {
        for (const char* align : {"left", "center", "right"}) {
            auto field = tavlora::SimpleTextField::create(name, align, true);
            field->setWidth(600);
            field->autoText("Tavlora 80%\nÄß");
            (void)field->numLines();
        }
    }
    return 0;
}
