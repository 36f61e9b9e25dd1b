/*
 * Breaks text into measured lines in two stages: layoutLines cuts it at line breaks, and
 * wrapParagraph wraps each piece to the width. Widths come from the caller's measure function,
 * which is called repeatedly on growing prefixes.
 */
#include "engine/text/TextLayout.hpp"

#include <algorithm>

namespace engine {

namespace {
// Length of the UTF-8 sequence starting at s[i] (1 for a stray byte).
std::size_t seqLen(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so 3 bytes.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text must not run past it.
    return std::min(n, s.size() - i);
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void wrapParagraph(std::string_view para, const std::function<double(std::string_view)>& measure, double maxWidth,
                   std::vector<TextLine>& out) {
    if (maxWidth <= 0) {
        out.push_back({std::string(para), measure(para)});
        return;
    }
    std::string line;
    std::size_t i = 0;
    auto push = [&](std::string_view l) {
        l = trimRight(l);
        out.push_back({std::string(l), measure(l)});
    };
    bool any = false;
    while (i < para.size()) {
        // Next token: spaces followed by a word.
        std::size_t j = i;
        while (j < para.size() && para[j] == ' ') ++j;
        while (j < para.size() && para[j] != ' ') ++j;
        std::string_view token = para.substr(i, j - i);
        std::string candidate = line + std::string(token);
        // Trailing spaces don't count towards the width. At one unit per character and width 5,
        // "ab cd ef" gives "ab cd", then "ef".
        if (line.empty() || measure(trimRight(candidate)) <= maxWidth) {
            line = std::move(candidate);
        } else {
            push(line);
            any = true;
            std::size_t k = 0;
            while (k < token.size() && token[k] == ' ') ++k;
            line = std::string(token.substr(k));
        }
        // A word that alone is too wide: split it between characters.
        while (measure(trimRight(line)) > maxWidth) {
            std::string_view l = line;
            std::size_t cut = 0, p = 0;
            while (p < l.size()) {
                std::size_t n = seqLen(l, p);
                // The first character is taken even when too wide, so each cut makes progress:
                // "abcdefg" at width 3 gives "abc", "def", "g".
                if (cut > 0 && measure(l.substr(0, p + n)) > maxWidth) break;
                p += n;
                cut = p;
            }
            // A lone character wider than the limit stays whole; without this exit the loop would
            // never end.
            if (cut >= l.size()) break;
            push(l.substr(0, cut));
            any = true;
            line = std::string(l.substr(cut));
        }
        i = j;
    }
    // An empty paragraph still yields one empty line.
    if (!line.empty() || !any) push(line);
}
}  // namespace

std::vector<TextLine> layoutLines(std::string_view text, const std::function<double(std::string_view)>& measure,
                                  double maxWidth) {
    std::vector<TextLine> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last paragraph, so "a\n" gives "a" and an empty line.
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            wrapParagraph(text.substr(start, i - start), measure, maxWidth, out);
            if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return out;
}

}  // namespace engine
