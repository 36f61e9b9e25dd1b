/*
 * Chooses a language code, loads the matching translation file into a shared document and resolves
 * dotted keys against it. Construction loads at once, so SetToOSLang has to run earlier if it is
 * to steer that first load. loadLanguage walks a chain of fall-back codes until a file parses;
 * getTranslation then descends the document one key part at a time. The document and the codes are
 * static, so a new load changes what later lookups return.
 */
#include "framework/plugins/PluginLanguage.hpp"

#include <pugixml.hpp>

#include <set>

#include "engine/core/AsciiText.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

// Starts as an empty document because getTranslation dereferences it without a null test.
std::shared_ptr<pugi::xml_document> PluginLanguage::xml = std::make_shared<pugi::xml_document>();
std::string PluginLanguage::iso;
std::string PluginLanguage::default_iso = "en";

namespace {
using engine::ascii::lower;
using engine::ascii::trim;
using engine::ascii::upper;

// A file that reads and parses; none otherwise (a broken file is logged and treated as missing).
std::shared_ptr<pugi::xml_document> readTranslation(const std::string& path) {
    auto text = engine::Storage::global().readAsset(path);
    if (!text) return nullptr;
    std::string_view body = *text;
    // A leading UTF-8 byte order mark is skipped. load_buffer copies the bytes, so the document
    // does not depend on text afterwards.
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    auto doc = std::make_shared<pugi::xml_document>();
    auto res = doc->load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        Log::error("Translation file does not parse", path, res.description());
        return nullptr;
    }
    return doc;
}

// Text of an element: its character data, character references already resolved by the parser.
std::string elementText(const pugi::xml_node& n) {
    // Takes direct children only; text inside nested elements is left out.
    std::string s;
    for (auto c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    return trim(s);
}
}  // namespace

PluginLanguage::PluginLanguage(SimpleGame&) { loadLanguage(); }

std::string PluginLanguage::fileFor(const std::string& code) { return "assets/config/text_" + upper(code) + ".xml"; }

void PluginLanguage::SetToOSLang() {
    const std::string& locale = engine::DeviceInfo::global().osLocale;
    // "pt_BR" gives "pt"; without a separator the whole locale is taken.
    std::string lang = locale.substr(0, locale.find_first_of("-_"));
    // "C" or an empty locale names no language; keep the fall-back we have.
    if (lang.empty() || lang == "C" || lang == "POSIX") return;
    default_iso = lang;
}

void PluginLanguage::loadLanguage(std::optional<std::string> forceto) {
    std::string code;
    if (forceto) {
        code = *forceto;
    } else {
        const auto& dev = engine::DeviceInfo::global();
        code = lower(dev.language);
        if (code.empty() && !dev.preferredLanguages.empty()) code = lower(dev.preferredLanguages.front());
    }
    // Follow the fall-back chain; a code tried once is not tried again, so a broken install
    // (no English file) ends with an empty document instead of looping.
    std::set<std::string> tried;
    // Every pass tries a code not tried before, which bounds the loop. With default_iso "de", the
    // code "pt" leads to "de" and then to "en"; a code containing "ca" goes to "es" first.
    while (true) {
        iso = code;
        if (auto doc = readTranslation(fileFor(code))) {
            xml = doc;
            return;
        }
        tried.insert(upper(code));
        std::string next;
        if (code.find("en") != std::string::npos) next = "en";
        else if (code.find("ca") != std::string::npos) next = "es";
        else if (code == default_iso) next = "en";
        else next = default_iso;
        // tried holds upper-case codes, so "DE" and "de" count as one file: after a failed "DE"
        // with default_iso "de", the next code becomes "en".
        if (tried.count(upper(next))) next = "en";
        if (tried.count(upper(next))) {
            Log::error("No translation file found", code);
            xml = std::make_shared<pugi::xml_document>();
            return;
        }
        code = next;
    }
}

std::string PluginLanguage::getTranslation(const std::string& key) {
    // For "menu.difficulty_1" the selection moves from the root to its menu children, then to
    // their difficulty_1 children. Repeated elements all stay selected and their texts are joined.
    // The root's own name is not part of the key; an empty document gives a null root and ends in
    // NOT_FOUND.
    std::vector<pugi::xml_node> sel{xml->document_element()};
    std::size_t start = 0;
    while (!sel.empty() && sel.front()) {
        std::size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        std::vector<pugi::xml_node> next;
        for (const auto& n : sel)
            for (auto c : n.children(part.c_str())) next.push_back(c);
        sel = std::move(next);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::string text;
    for (const auto& n : sel) text += elementText(n);
    if (text.empty()) {
        Log::error("No translation found", key);
        return NOT_FOUND;
    }
    return addBreaks(text);
}

std::string PluginLanguage::addBreaks(std::string text) {
    static const std::string marker = "[br]";
    // Searching on from p + 1 steps past the newline just written, so adjacent markers are both
    // replaced.
    for (std::size_t p = text.find(marker); p != std::string::npos; p = text.find(marker, p + 1))
        text.replace(p, marker.size(), "\n");
    return text;
}

}  // namespace tavlora
