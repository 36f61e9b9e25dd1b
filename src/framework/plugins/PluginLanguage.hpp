#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/Plugin.hpp"

namespace pugi { class xml_document; }

namespace tavlora {

// Picks the interface language, reads its translation file and answers lookups by dotted key
// ("menu.difficulty_1"). Interface languages are the codes of the files: DE, DK, EN, ES, FR, NL, SE.
class PluginLanguage : public Plugin {
public:
    static constexpr const char* NOT_FOUND = "TRANSLATION_NOT_FOUND";

    // Reads the device language's file at once.
    explicit PluginLanguage(SimpleGame& game);

    // The document of the language loaded last (never null; empty before any load).
    static std::shared_ptr<pugi::xml_document> xml;
    // The code loaded, as it was asked for ("nl" from the device, "DK" from the settings).
    static std::string iso;
    // Where an unknown language falls back to; the OS locale's language once SetToOSLang ran.
    static std::string default_iso;

    static void SetToOSLang();
    static void loadLanguage(std::optional<std::string> forceto = std::nullopt);
    static std::string getTranslation(const std::string& key);
    static std::string addBreaks(std::string text);

    static std::string fileFor(const std::string& code);
};

}  // namespace tavlora
