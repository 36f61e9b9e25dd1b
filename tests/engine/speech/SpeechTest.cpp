/*
 * Checks how a voice is picked for a language tag and what the recording speech writes down. The
 * fallback list gives the order in which regions are tried, and the choice among voices follows
 * it, with offline voices put first. The recording speech is tested through its log file, its
 * counters and its event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/TempDir.hpp"
#include "engine/speech/RecordingSpeech.hpp"
#include "engine/speech/Speech.hpp"

using engine::VoiceInfo;

namespace {
// A file that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// The tag asked for comes first in normal spelling (nl_be becomes nl-BE) and is not repeated
// later, so a bare "sv" leads its list instead of ending it.
TEST(Speech, FallbacksGoFromTheTagThroughItsLanguagesRegionsToTheBareLanguage) {
    EXPECT_EQ(engine::languageFallbacks("en-GB"),
              (std::vector<std::string>{"en-GB", "en-US", "en-AU", "en-IE", "en-CA", "en-NZ", "en-ZA", "en-IN", "en"}));
    EXPECT_EQ(engine::languageFallbacks("nl_be"), (std::vector<std::string>{"nl-BE", "nl-NL", "nl"}));
    EXPECT_EQ(engine::languageFallbacks("da-DK"), (std::vector<std::string>{"da-DK", "da"}));
    EXPECT_EQ(engine::languageFallbacks("fi-FI"), (std::vector<std::string>{"fi-FI", "fi"}));
    EXPECT_EQ(engine::languageFallbacks("sv"), (std::vector<std::string>{"sv", "sv-SE", "sv-FI"}));
}

TEST(Speech, TheVoiceChosenIsTheClosestLanguageOfflineFirst) {
    struct Case {
        const char* what;
        std::vector<VoiceInfo> voices;
        const char* lang;
        int expected;
    };
    // `expected` is an index into `voices`, or -1 for none. For en-GB, en-US at index 2 wins over
    // en-AU at 1, as the fallbacks name it earlier.
    const Case cases[] = {
        {"no voices yet", {}, "nl-NL", -1},
        {"the exact region", {{"en-US", true}, {"en-GB", true}}, "en-GB", 1},
        {"a fallback region", {{"de-DE", true}, {"en-AU", true}, {"en-US", true}}, "en-GB", 2},
        {"the bare language", {{"fr", true}}, "fr-FR", 0},
        {"another region not in the list", {{"es-CL", true}}, "es-ES", 0},
        {"case and underscore do not matter", {{"SV_se", true}}, "sv-SE", 0},
        {"offline before a closer online voice", {{"nl-NL", false}, {"nl-BE", true}}, "nl-NL", 1},
        {"online when it is the only one", {{"da-DK", false}}, "da-DK", 0},
        {"no voice of the language", {{"de-DE", true}, {"nb-NO", true}}, "da-DK", -1},
        {"a prefix is not the language", {{"e", true}, {"eng", true}}, "en-GB", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::chooseVoice(c.voices, c.lang), c.expected) << c.what;
}

TEST(Speech, TheRecordingSpeechLogsOneLinePerUtteranceAndKeepsMissingVoicesSilent) {
    testsupport::TempDir dir;
    const auto log = dir.path / "speech.log";
    std::ofstream(log) << "left from an earlier run\n";
    engine::RecordingSpeech speech(log);
    EXPECT_EQ(readAll(log), "");
    int changes = 0;
    speech.events().subscribe(engine::Speech::VOICES_CHANGED, [&](engine::Event&) { ++changes; });

    speech.speak("paraplu", "nl-NL");
    // Tab parts language from text and a newline ends the entry, so both become spaces within the
    // text.
    speech.speak("Straße\twith\na tab", "de-DE");
    // The bare language also silences da-DK. This is the one change of voices counted below.
    speech.setVoiceMissing("da");
    speech.speak("hund", "da-DK");
    EXPECT_FALSE(speech.hasVoice("da-DK"));
    EXPECT_TRUE(speech.hasVoice("de-AT"));
    speech.stop();
    EXPECT_EQ(readAll(log), "nl-NL\tparaplu\nde-DE\tStraße with a tab\n");
    EXPECT_EQ(speech.utterances().size(), 2u);
    EXPECT_EQ(speech.stops(), 1);
    EXPECT_EQ(changes, 1);
}
