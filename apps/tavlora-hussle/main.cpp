// tavlora-hussle: prints the misspellings the spelling game would offer for
// words of a learning language, for checking and tuning the rule lists.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"

namespace {

// Turns words into lines of made-up misspellings on standard output, with messages kept apart on
// standard error. main reads options up to the first argument that is not one, takes that as the
// language and the rest as words; without words it reads lines from standard input until they end.
// Either way each word goes through HussleOne, which prints one line. The shared random generator
// is seeded while the options are read, before the first word is handled.
constexpr int kUsageError = 2;

void PrintHelp(std::ostream& out) {
    out << "Usage: tavlora-hussle [--seed N] [--calls K] LANG [WORD...]\n"
           "\n"
           "Prints misspellings of words as the spelling game makes them.\n"
           "For each word (from the arguments, or else from standard input, one per\n"
           "line) the word is lower-cased, a generator for LANG is made and reset, and\n"
           "K misspellings are asked for. Each word gives one line: the lower-cased\n"
           "word and the K results, separated by tabs (an empty field when no rule\n"
           "could make another change).\n"
           "\n"
           "  LANG        one of NL, EN, DE, DA, FR, ES, SV\n"
           "  --seed N    seed the random choices, so that runs are reproducible\n"
           "              (without it every run draws afresh)\n"
           "  --calls K   misspellings per word (default 3)\n"
           "  --help      show this text\n";
}

std::string LanguageList() {
    std::string list;
    for (const auto& code : tavlora::WordHussler::LanguageCodes()) {
        // The comma goes before each code but the first, which gives a list such as "NL, EN" with
        // nothing to trim at the end.
        list += list.empty() ? code : ", " + code;
    }
    return list;
}

// Succeeds only if the whole text is one decimal number that fits T: 12x stops early, and a number
// too large sets ec. A minus sign is refused for an unsigned T, such as the seed, but accepted for
// an int, so main checks --calls for negative values itself.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Lower-cases one word (composed first, as the word file is) and prints its line.
void HussleOne(const std::string& language, std::string_view raw, int calls) {
    bool valid = true;
    const std::u32string word =
        engine::WordText::ToLower(engine::WordText::FromUtf8(engine::WordText::ToNfc(raw), &valid));
    if (!valid) {
        std::cerr << "2:[WARNING] tavlora-hussle: invalid UTF-8 in a word; bad bytes replaced by U+FFFD\n";
    }
    // A new generator for each word, so that nothing it has noted about one word carries over to
    // the next.
    tavlora::WordHussler hussler(language);
    hussler.Reset();
    std::string line = engine::WordText::ToUtf8(word);
    // Each call gets the same starting word, not the last result, and all calls share one hussler.
    // With no calls the line is the word alone.
    for (int i = 0; i < calls; ++i) {
        line += '\t';
        line += engine::WordText::ToUtf8(hussler.HussleWord(std::u32string_view(word)));
    }
    std::cout << line << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    int calls = 3;
    std::string language;
    std::vector<std::string_view> words;

    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp(std::cout);
            return 0;
        }
        if (arg == "--seed" || arg == "--calls") {
            if (i + 1 >= args.size()) {
                std::cerr << "tavlora-hussle: " << arg << " needs a value (see --help)\n";
                return kUsageError;
            }
            const std::string_view value = args[++i];
            if (arg == "--seed") {
                std::uint64_t seed = 0;
                if (!ParseNumber(value, seed)) {
                    std::cerr << "tavlora-hussle: --seed needs a non-negative whole number, not \"" << value
                              << "\"\n";
                    return kUsageError;
                }
                // Seeds at once, so if --seed is given twice the later one counts.
                engine::Random::global().seed(seed);
            } else if (!ParseNumber(value, calls) || calls < 0) {
                std::cerr << "tavlora-hussle: --calls needs a non-negative whole number, not \"" << value
                          << "\"\n";
                return kUsageError;
            }
            continue;
        }
        // Ends the options: the next argument is taken as the language even if it starts with a
        // dash.
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.size() > 1 && arg.front() == '-') {
            std::cerr << "tavlora-hussle: unknown option \"" << arg << "\" (see --help)\n";
            return kUsageError;
        }
        break;
    }
    if (i >= args.size()) {
        std::cerr << "tavlora-hussle: no language given; use one of " << LanguageList() << " (see --help)\n";
        return kUsageError;
    }
    // Moves i past the language, so that the rest are words, dashes or not: in "EN --calls 2" both
    // --calls and 2 are words.
    language = std::string(args[i++]);
    if (!tavlora::WordHussler::HasLanguage(language)) {
        std::cerr << "tavlora-hussle: unknown language \"" << language << "\"; use one of " << LanguageList()
                  << "\n";
        return kUsageError;
    }
    words.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());

    if (!words.empty()) {
        for (const auto word : words) {
            HussleOne(language, word, calls);
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // getline takes off only the line feed, so a file with CR LF line ends would otherwise
        // leave a carriage return in the word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue; // a blank line holds no word
        }
        HussleOne(language, line, calls);
    }
    return 0;
}
