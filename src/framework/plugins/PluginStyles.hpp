#pragma once
#include <map>
#include <string>

#include "framework/Plugin.hpp"
#include "framework/SimpleTextFormat.hpp"

namespace pugi { class xml_document; }

namespace tavlora {

// The named text styles of "assets/config/styles.xml", parsed once everything has loaded.
class PluginStyles : public Plugin {
public:
    static constexpr const char* url = "assets/config/styles.xml";
    static constexpr const char* ITEM_NAME = "stylesxml";

    // Queues the styles file on the main queue and parses it on "configLoaded".
    explicit PluginStyles(SimpleGame& game);

    static std::map<std::string, SimpleTextFormat::Ptr> styles;
    static std::map<std::string, std::string> values;
    static SimpleTextFormat::Ptr defaultTextStyle;

    static void parseXML(const pugi::xml_document& xml);
    // Parses styles-file text; a file that does not parse is logged and leaves the table as it was.
    static bool parseText(const std::string& text);
    static SimpleTextFormat::Ptr getTextStyle(const std::string& name);
    static SimpleTextFormat::Ptr addTextStyle(const std::string& name, SimpleTextFormat::Ptr format);
    static SimpleTextFormat::Ptr clone(const SimpleTextFormat& fmt);
    static void clear();
};

}  // namespace tavlora
