#include "game/util/CSVLoader.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tavlora {

namespace {
// Position of the next CR LF at or after `from`, or npos.
std::size_t findCrLf(std::string_view text, std::size_t from) {
    const char* base = text.data();
    std::size_t n = text.size();
    while (from + 1 < n) {
        const void* hit = std::memchr(base + from, '\r', n - from - 1);
        if (!hit) return std::string_view::npos;
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        if (base[at + 1] == '\n') return at;
        from = at + 1;
    }
    return std::string_view::npos;
}
constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;

// Eight bytes from `p`, the byte at the lowest address in the lowest bits.
std::uint64_t loadLittle(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
        word = swapped;
    }
    return word;
}

// Bit i set where byte i of `word` equals the byte repeated in `pattern`.
std::uint64_t matchBits(std::uint64_t word, std::uint64_t pattern) {
    std::uint64_t x = word ^ pattern;  // a zero byte where they match
    // 0x80 in exactly the zero bytes (no borrow from one byte into the next)...
    std::uint64_t zeros = ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
    // ...gathered into the low eight bits, byte i to bit i.
    return ((zeros >> 7) * 0x0102040810204080ULL) >> 56;
}

}  // namespace

void CSVLoader::Split(std::string_view line, char separator, Cells& out) {
    out.clear();
    // Cells are short, so a branch per byte or a call per cell costs more than the cells: find
    // the separators of 64 bytes at once, eight bytes at a time, then walk the bit mask.
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(separator);
    const char filler = static_cast<char>(separator ^ 1);
    const char* base = line.data();
    const std::size_t n = line.size();
    std::size_t start = 0, at = 0;
    while (at < n) {
        const std::size_t block = at;
        std::uint64_t mask = 0;
        for (int k = 0; k < 8 && at < n; ++k, at += 8) {
            std::uint64_t word;
            if (at + 8 <= n) {
                word = loadLittle(base + at);
            } else {
                char tail[8];
                std::memset(tail, filler, sizeof tail);
                std::memcpy(tail, base + at, n - at);
                word = loadLittle(tail);
            }
            mask |= matchBits(word, pattern) << (8 * k);
        }
        for (; mask; mask &= mask - 1) {
            std::size_t hit = block + static_cast<std::size_t>(std::countr_zero(mask));
            out.emplace_back(base + start, hit - start);
            start = hit + 1;
        }
    }
    out.emplace_back(base + start, n - start);
}

int CSVLoader::CountLines(std::string_view text) {
    int n = 0;
    for (std::size_t at = findCrLf(text, 0); at != std::string_view::npos; at = findCrLf(text, at + 2)) ++n;
    return n;
}

bool CSVLoader::ReadHeader(std::string_view text) {
    text_ = text;
    headercols.clear();
    colnames.clear();
    lineText_ = {};
    line_ = 0;
    std::size_t end = findCrLf(text, 0);
    if (end == std::string_view::npos) {
        pos_ = text.size();
        return false;
    }
    std::string_view header = text.substr(0, end);
    // A byte-order mark written by a spreadsheet program would hide the first column's name.
    if (header.starts_with("\xEF\xBB\xBF")) header.remove_prefix(3);
    Split(header, ';', headercols);
    for (std::size_t i = 0; i < headercols.size(); ++i)
        colnames.insert_or_assign(std::string(headercols[i]), static_cast<int>(i));
    pos_ = end + 2;
    line_ = 1;
    return true;
}

bool CSVLoader::NextLine(Cells& cols) {
    std::size_t end = findCrLf(text_, pos_);
    if (end == std::string_view::npos) return false;
    lineText_ = text_.substr(pos_, end - pos_);
    Split(lineText_, ';', cols);
    pos_ = end + 2;
    ++line_;
    return true;
}

}  // namespace tavlora
