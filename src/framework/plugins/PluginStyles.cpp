/*
 * Fills shared tables of text formats and plain values from the styles document. The constructor
 * empties the tables and queues the file; parsing waits for the "configLoaded" event, when the
 * loader's item can be read. parseXML consults PluginLanguage::iso while it runs, so the language
 * has to be loaded first, and a later change of language affects sizes only after another parse.
 * Lookups hand out the shared format objects themselves.
 */
#include "framework/plugins/PluginStyles.hpp"

#include <pugixml.hpp>

#include <cstdlib>

#include "engine/assets/AssetItem.hpp"
#include "engine/core/AsciiText.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

std::map<std::string, SimpleTextFormat::Ptr> PluginStyles::styles;
std::map<std::string, std::string> PluginStyles::values;
SimpleTextFormat::Ptr PluginStyles::defaultTextStyle;

namespace {
using engine::ascii::upper;

// The leading whole number of a text ("80", " 60px"); 0 when there is none.
long wholeNumber(const char* s) {
    // strtol skips leading blanks and stops at the first non-digit, so " 60px" gives 60.
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    return end == s ? 0 : v;
}

// "0x…" is hexadecimal, anything else decimal; 0 when it is no number.
std::uint32_t colourNumber(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    s = b == std::string::npos ? "" : s.substr(b);
    int base = 10;
    // The prefix is cut by hand so that the base is 10 or 16 and a leading zero does not mean
    // octal: "0xFF" gives 255, "010" gives 10.
    if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s = s.substr(2);
        base = 16;
    }
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, base);
    return end == s.c_str() ? 0 : static_cast<std::uint32_t>(v);
}
}  // namespace

PluginStyles::PluginStyles(SimpleGame&) {
    // The tables are static and outlast a plugin object, so a new one starts by emptying them.
    clear();
    // Static because the handler runs after the constructor has returned; it reads the item
    // without capturing it.
    static engine::AssetItem::Ptr item;
    item = SimpleGame::loader().appendXml(url, ITEM_NAME);
    SimpleGame::events().subscribe(SimpleGameEvent::CONFIG_LOADED, [](engine::Event&) {
        auto doc = item ? item->xml() : nullptr;
        if (!doc) {
            Log::error("Styles file not loaded", url);
            return;
        }
        parseXML(*doc);
    }, &styles);
}

bool PluginStyles::parseText(const std::string& text) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(text.data(), text.size());
    if (!res) {
        Log::error("Styles file does not parse", url, res.description());
        return false;
    }
    parseXML(doc);
    return true;
}

void PluginStyles::parseXML(const pugi::xml_document& xml) {
    // The code may be "nl" or "DK", while the per-language attributes are looked up in upper case.
    const std::string lang = upper(PluginLanguage::iso);
    auto root = xml.document_element();
    for (auto style : root.children("style")) {
        if (std::string(style.attribute("type").value()) != "textformat") continue;
        auto fmt = std::make_shared<SimpleTextFormat>();
        fmt->styleName = style.attribute("name").value();
        fmt->font = std::string(style.child("font").text().get());
        auto sizeEl = style.child("size");
        // With the language "nl", a size element holding 32 and the attribute NL="28" gives 28. A
        // missing, zero or non-numeric attribute keeps 32.
        long size = wholeNumber(sizeEl.text().get());
        if (!lang.empty()) {
            if (auto attr = sizeEl.attribute(lang.c_str())) {
                long perLang = wholeNumber(attr.value());
                if (perLang > 0) size = perLang;
            }
        }
        fmt->size = static_cast<double>(size);
        fmt->color = colourNumber(style.child("color").text().get());
        fmt->bold = std::string(style.child("bold").text().get()) == "true";
        fmt->italic = std::string(style.child("italic").text().get()) == "true";
        addTextStyle(fmt->styleName, fmt);
        // The default is the same object as the table entry, so a change to one shows in both. If
        // several styles are marked, the last one wins; if none is, the earlier default stays.
        if (std::string(style.attribute("isDefault").value()) == "true") defaultTextStyle = fmt;
    }
    // Values are merged into the table: a repeated name is overwritten, and names from an earlier
    // parse remain until clear().
    for (auto style : root.children("style"))
        if (std::string(style.attribute("type").value()) == "value")
            values[style.attribute("name").value()] = style.attribute("value").value();
}

SimpleTextFormat::Ptr PluginStyles::getTextStyle(const std::string& name) {
    // find() keeps a lookup from inserting an entry; an unknown name gives null, not the default
    // style.
    auto it = styles.find(name);
    return it == styles.end() ? nullptr : it->second;
}

SimpleTextFormat::Ptr PluginStyles::addTextStyle(const std::string& name, SimpleTextFormat::Ptr format) {
    styles[name] = format;
    return format;
}

// Gives an independent copy, for changing a format without touching the one in the table.
SimpleTextFormat::Ptr PluginStyles::clone(const SimpleTextFormat& fmt) { return std::make_shared<SimpleTextFormat>(fmt); }

void PluginStyles::clear() {
    styles.clear();
    values.clear();
    defaultTextStyle.reset();
}

}  // namespace tavlora
