#include "game/util/CSVLoader.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavlora {

namespace {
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
    separators_ = lfs_ = 0;
}

bool CSVLoader::ReadHeader(std::string_view text) {
    text_ = text;
    headercols.clear();
    colnames.clear();
    lineText_ = {};
    line_ = 0;
    unended_ = false;
    headerError_.clear();
    // A byte-order mark written by a spreadsheet program would hide the first column's name.
    std::size_t from = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::size_t end = text.find('\n', from);
    if (from >= text.size()) {
        headerError_ = "the file is empty";
    } else if (end == std::string_view::npos && text.find('\r', from) != std::string_view::npos) {
        headerError_ = "lines end with CR alone; lines must end with CR LF (or LF)";
    }
    if (!headerError_.empty()) {
        pos_ = text.size();
        startScan();
        return false;
    }
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view header = text.substr(from, end - from);
    if (header.ends_with('\r')) header.remove_suffix(1);
    Split(header, ';', headercols);
    for (std::size_t i = 0; i < headercols.size(); ++i)
        colnames.insert_or_assign(std::string(headercols[i]), static_cast<int>(i));
    pos_ = next;
    line_ = 1;
    startScan();
    return true;
}

bool CSVLoader::NextLine(Cells& cols) {
    // One pass over the text: the cell separators and LFs of 64 bytes at a time, found as for
    // Split, are kept between calls, so every byte is looked at once. A LF ends the line, and
    // a CR just before it belongs to the line end; a CR elsewhere stays in its cell.
    cols.clear();
    const char* base = text_.data();
    const std::size_t n = text_.size();
    std::size_t start = pos_;
    auto endLine = [&](std::size_t end, std::size_t next) {
        std::size_t cellEnd = end > start && base[end - 1] == '\r' ? end - 1 : end;
        cols.emplace_back(base + start, cellEnd - start);
        lineText_ = text_.substr(pos_, std::max(cellEnd, pos_) - pos_);
        pos_ = next;
        ++line_;
        return true;
    };
    while (true) {
        for (std::uint64_t events = separators_ | lfs_; events; events &= events - 1) {
            const std::uint64_t bit = events & (~events + 1);
            const std::size_t hit = blockStart_ + static_cast<std::size_t>(std::countr_zero(events));
            separators_ &= ~bit;
            if (!(lfs_ & bit)) {
                cols.emplace_back(base + start, hit - start);
                start = hit + 1;
                continue;
            }
            lfs_ &= ~bit;
            return endLine(hit, hit + 1);
        }
        if (scanAt_ >= n) {
            if (pos_ < n) {
                // A last line without a line end (a file cut short or saved without one) is
                // still a line.
                unended_ = true;
                return endLine(n, n);
            }
            cols.clear();
            return false;
        }
        blockStart_ = scanAt_;
#if defined(__SSE2__)
        // Where the processor compares sixteen bytes at once, a whole block takes a few steps.
        if (scanAt_ + 64 <= n) {
            const __m128i semicolons = _mm_set1_epi8(';'), lineFeeds = _mm_set1_epi8('\n');
            for (int k = 0; k < 4; ++k) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + scanAt_ + 16 * k));
                const auto bitsOf = [&](__m128i match) {
                    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(match))) << (16 * k);
                };
                separators_ |= bitsOf(_mm_cmpeq_epi8(bytes, semicolons));
                lfs_ |= bitsOf(_mm_cmpeq_epi8(bytes, lineFeeds));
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
                char tail[8] = {};  // zero bytes are neither ";" nor LF
                std::memcpy(tail, base + scanAt_, n - scanAt_);
                word = loadLittle(tail);
            }
            separators_ |= matchBits(word, kOnes * ';') << (8 * k);
            lfs_ |= matchBits(word, kOnes * '\n') << (8 * k);
        }
    }
}

}  // namespace tavlora
