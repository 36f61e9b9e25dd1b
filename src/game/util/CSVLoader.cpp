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
}  // namespace

void CSVLoader::Split(std::string_view line, char separator, Cells& out) {
    out.clear();
    // Cells are short: eight bytes at a time finds separators without a call per cell.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(separator);
    const char* base = line.data();
    const std::size_t n = line.size();
    std::size_t start = 0, at = 0;
    for (; at + 8 <= n; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, base + at, 8);
        std::uint64_t x = word ^ pattern;  // a zero byte where the separator is
        // Exact zero-byte mask: no false hits from borrows between bytes.
        std::uint64_t hits = ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
        while (hits) {
            // The byte at the lowest address first, whatever the byte order.
            int bit = std::endian::native == std::endian::little ? std::countr_zero(hits) : 63 - std::countl_zero(hits);
            std::size_t hit = at + static_cast<std::size_t>(
                std::endian::native == std::endian::little ? bit >> 3 : 7 - (bit >> 3));
            out.emplace_back(base + start, hit - start);
            start = hit + 1;
            hits &= ~(std::uint64_t{1} << bit);
        }
    }
    for (; at < n; ++at) {
        if (base[at] == separator) {
            out.emplace_back(base + start, at - start);
            start = at + 1;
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
    Split(text_.substr(pos_, end - pos_), ';', cols);
    pos_ = end + 2;
    ++line_;
    return true;
}

}  // namespace tavlora
