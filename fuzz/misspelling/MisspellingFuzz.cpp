// The misspelling generator on any word of any learning language, the way the spelling game
// asks it: a word lower-cased and composed, a reset, then one call per wrong answer (and one
// more). A misspelling is never the word itself. The first byte picks the language.
#include <cstdlib>

#include "FuzzSupport.hpp"
#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    tavlora::WordHussler::LoadRulesIfNeeded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzzsupport::reseed();
    const auto& codes = tavlora::WordHussler::LanguageCodes();
    const std::string lang = data[0] % (codes.size() + 1) < codes.size() ? codes[data[0] % (codes.size() + 1)] : "XX";
    std::string_view raw = fuzzsupport::text(data + 1, size - 1);
    bool valid = true;
    const std::u32string word =
        engine::WordText::ToLower(engine::WordText::FromUtf8(engine::WordText::ToNfc(raw), &valid));
    tavlora::WordHussler hussler(lang);
    hussler.Reset();
    for (int i = 0; i < 4; ++i) {
        std::u32string variant = hussler.HussleWord(std::u32string_view(word));
        if (!variant.empty() && variant == word) std::abort();
        // Shown on a button: it must make valid UTF-8 again.
        bool back = true;
        (void)engine::WordText::FromUtf8(engine::WordText::ToUtf8(variant), &back);
        if (!back) std::abort();
    }
    return 0;
}
