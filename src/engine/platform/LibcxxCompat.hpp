#pragma once
// The two C++20 library pieces that the libc++ of the web toolchain (libc++ 13) lacks, so the
// game's sources build there unchanged: three-way comparison of strings and string views, and the
// floating-point std::to_chars / std::from_chars. The web build force-includes this header in
// every file; with a complete standard library it adds nothing.
#include <charconv>
#include <compare>
#include <string>
#include <string_view>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

template <class C, class T>
constexpr strong_ordering operator<=>(basic_string_view<C, T> a, basic_string_view<C, T> b) noexcept {
    return a.compare(b) <=> 0;
}
// Strings compare the same way (a defaulted comparison of a type holding one needs it).
template <class C, class T, class A>
strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    return a.compare(b) <=> 0;
}
namespace tavlora_compat {

// printf-style formatting into [first, last): value too large for the buffer reports
// value_too_large, as the standard form does.
inline to_chars_result put(char* first, char* last, const char* fmt, int precision, double v) {
    char buf[512];
    int n = precision < 0 ? snprintf(buf, sizeof buf, fmt, v) : snprintf(buf, sizeof buf, fmt, precision, v);
    if (n < 0 || n >= static_cast<int>(sizeof buf) || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc{}};
}

// The shortest text of the given printf conversion ('g', 'f' or 'e') that reads back as v.
inline to_chars_result shortest(char* first, char* last, double v, char conv) {
    if (std::isnan(v) || std::isinf(v)) {
        const char* s = std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan") : (v < 0 ? "-inf" : "inf");
        size_t len = strlen(s);
        if (static_cast<ptrdiff_t>(len) > last - first) return {last, errc::value_too_large};
        memcpy(first, s, len);
        return {first + len, errc{}};
    }
    const char fmt[] = {'%', '.', '*', conv, '\0'};
    char buf[512];
    int lo = conv == 'g' ? 1 : 0, hi = conv == 'f' ? 340 : 17;
    for (int p = lo; p <= hi; ++p) {
        int n = snprintf(buf, sizeof buf, fmt, p, v);
        if (n > 0 && n < static_cast<int>(sizeof buf) && strtod(buf, nullptr) == v) return put(first, last, fmt, p, v);
    }
    return put(first, last, fmt, hi, v);
}

// The length of the longest prefix of [first, last) that is a decimal floating-point number as
// from_chars reads it: optional '-', digits with an optional point, optional exponent; or
// "inf", "infinity", "nan". No leading blanks, no '+', no hexadecimal.
inline size_t numberLength(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        size_t n = strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return static_cast<size_t>(p + 8 - first);
    if (word("inf") || word("nan")) return static_cast<size_t>(p + 3 - first);
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* frac = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > frac;
    }
    if (!any) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* ed = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > ed) p = e;
    }
    return static_cast<size_t>(p - first);
}

template <class F>
from_chars_result readFloat(const char* first, const char* last, F& value) {
    size_t n = numberLength(first, last);
    if (n == 0) return {first, errc::invalid_argument};
    string text(first, n);
    errno = 0;
    char* end = nullptr;
    double d = strtod(text.c_str(), &end);
    if (errno == ERANGE || (sizeof(F) < sizeof(double) && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38))
        return {first + n, errc::result_out_of_range};
    value = static_cast<F>(d);
    return {first + n, errc{}};
}

}  // namespace tavlora_compat

inline to_chars_result to_chars(char* first, char* last, double v) {
    return tavlora_compat::shortest(first, last, v, 'g');
}
inline to_chars_result to_chars(char* first, char* last, float v) { return to_chars(first, last, static_cast<double>(v)); }
inline to_chars_result to_chars(char* first, char* last, double v, chars_format f) {
    return tavlora_compat::shortest(first, last, v, f == chars_format::fixed ? 'f' : f == chars_format::scientific ? 'e' : 'g');
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format f, int precision) {
    const char* fmt = f == chars_format::fixed ? "%.*f" : f == chars_format::scientific ? "%.*e" : "%.*g";
    return tavlora_compat::put(first, last, fmt, precision < 0 ? 6 : precision, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return tavlora_compat::readFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return tavlora_compat::readFloat(first, last, value);
}

}  // namespace std

#endif
