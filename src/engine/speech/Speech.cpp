/*
 * Holds the running game's speech and finds the voice for a language. chooseVoice() gets an
 * ordered list of tags from languageFallbacks() and ranks each voice by its place there. Both
 * sides of a comparison go through normalTag(), which is why "en_gb" matches "en-GB".
 */
#include "engine/speech/Speech.hpp"

#include <algorithm>
#include <map>

#include "engine/core/AsciiText.hpp"
#include "engine/core/MissingGlobal.hpp"

namespace engine {

namespace {
// Borrowed, not owned: the installed object must stay alive until setGlobal() replaces it.
Speech* g_speech = nullptr;

// "EN_gb" -> "en-GB"; the primary subtag lower case, a two-letter region upper case.
std::string normalTag(std::string tag) {
    std::replace(tag.begin(), tag.end(), '_', '-');
    auto dash = tag.find('-');
    std::string primary = ascii::lower(tag.substr(0, dash));
    if (dash == std::string::npos) return primary;
    std::string rest = tag.substr(dash + 1);
    return primary + "-" + (rest.size() == 2 ? ascii::upper(rest) : rest);
}

std::string primaryOf(const std::string& tag) { return tag.substr(0, tag.find('-')); }
}  // namespace

Speech& Speech::global() {
    if (g_speech) return *g_speech;
    missingGlobal("Speech::global()");
    // One shared object: listeners added to its events() stay with it and do not move to a speech
    // installed later.
    static NoSpeech none;
    return none;
}

void Speech::setGlobal(Speech* s) { g_speech = s; }

std::vector<std::string> languageFallbacks(const std::string& lang) {
    // The regions whose voices a learner of the language is best served by, in that order.
    static const std::map<std::string, std::vector<std::string>> regions = {
        {"nl", {"nl-NL", "nl-BE"}},
        {"en", {"en-GB", "en-US", "en-AU", "en-IE", "en-CA", "en-NZ", "en-ZA", "en-IN"}},
        {"de", {"de-DE", "de-AT", "de-CH"}},
        {"da", {"da-DK"}},
        {"fr", {"fr-FR", "fr-BE", "fr-CH", "fr-CA"}},
        {"es", {"es-ES", "es-MX", "es-US", "es-AR", "es-CO"}},
        {"sv", {"sv-SE", "sv-FI"}},
    };
    const std::string tag = normalTag(lang);
    const std::string primary = primaryOf(tag);
    std::vector<std::string> out{tag};
    if (auto it = regions.find(primary); it != regions.end())
        for (const auto& r : it->second)
            if (r != tag) out.push_back(r);
    // A bare tag such as "nl" already stands first and is not added again: nl, nl-NL, nl-BE.
    if (primary != tag) out.push_back(primary);
    return out;
}

int chooseVoice(const std::vector<VoiceInfo>& voices, const std::string& lang) {
    const auto order = languageFallbacks(lang);
    const std::string primary = primaryOf(normalTag(lang));
    // Rank: the position in the fallbacks, any other region of the language after them.
    auto rank = [&](const std::string& voiceLang) -> int {
        const std::string t = normalTag(voiceLang);
        for (std::size_t i = 0; i < order.size(); ++i)
            if (t == order[i]) return static_cast<int>(i);
        // For "en-GB" the list has nine tags, so "en-SG" ranks 9, behind the bare "en" at 8; -1
        // rules a voice out.
        return primaryOf(t) == primary ? static_cast<int>(order.size()) : -1;
    };
    int best = -1, bestRank = 0;
    bool bestLocal = false;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const int r = rank(voices[i].lang);
        if (r < 0) continue;
        const bool local = voices[i].local;
        // Offline outweighs rank: for "en-GB", an offline en-US voice (rank 1) replaces a network
        // en-GB one (rank 0). On a full tie the earlier voice stays, as the rank test is strict.
        if (best < 0 || (local && !bestLocal) || (local == bestLocal && r < bestRank)) {
            best = static_cast<int>(i);
            bestRank = r;
            bestLocal = local;
        }
    }
    return best;
}

}  // namespace engine
