#include "game/util/CSVLoader.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void CSVLoader::startScan() {
    scanAt_ = blockStart_ = pos_;
    separators_ = crs_ = 0;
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
        startScan();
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
    startScan();
    return true;
}

bool CSVLoader::NextLine(Cells& cols) {
    // One pass over the text: the cell separators and CRs of 64 bytes at a time, found as for
    // Split, are kept between calls, so every byte is looked at once. A CR ends the line only
    // when a LF follows it; otherwise it stays in its cell.
    cols.clear();
    const char* base = text_.data();
    const std::size_t n = text_.size();
    std::size_t start = pos_;
    while (true) {
        for (std::uint64_t events = separators_ | crs_; events; events &= events - 1) {
            const std::uint64_t bit = events & (~events + 1);
            const std::size_t hit = blockStart_ + static_cast<std::size_t>(std::countr_zero(events));
            separators_ &= ~bit;
            if (!(crs_ & bit)) {
                cols.emplace_back(base + start, hit - start);
                start = hit + 1;
                continue;
            }
            crs_ &= ~bit;
            if (hit + 1 < n && base[hit + 1] == '\n') {
                cols.emplace_back(base + start, hit - start);
                lineText_ = text_.substr(pos_, hit - pos_);
                pos_ = hit + 2;
                ++line_;
                return true;
            }
        }
        if (scanAt_ >= n) {
            cols.clear();  // text after the last CR LF is not a line
            return false;
        }
        blockStart_ = scanAt_;
#if defined(__SSE2__)
        // Where the processor compares sixteen bytes at once, a whole block takes a few steps.
        if (scanAt_ + 64 <= n) {
            const __m128i semicolons = _mm_set1_epi8(';'), returns = _mm_set1_epi8('\r');
            for (int k = 0; k < 4; ++k) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + scanAt_ + 16 * k));
                const auto bitsOf = [&](__m128i match) {
                    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(match))) << (16 * k);
                };
                separators_ |= bitsOf(_mm_cmpeq_epi8(bytes, semicolons));
                crs_ |= bitsOf(_mm_cmpeq_epi8(bytes, returns));
            }
            scanAt_ += 64;
            continue;
        }
#endif
        for (int k = 0; k < 8 && scanAt_ < n; ++k, scanAt_ += 8) {
            std::uint64_t word;
            if (scanAt_ + 8 <= n) {
                word = loadLittle(base + scanAt_);
            } else {
                char tail[8] = {};  // zero bytes are neither ";" nor CR
                std::memcpy(tail, base + scanAt_, n - scanAt_);
                word = loadLittle(tail);
            }
            separators_ |= matchBits(word, kOnes * ';') << (8 * k);
            crs_ |= matchBits(word, kOnes * '\r') << (8 * k);
        }
    }
}

}  // namespace tavlora
