#pragma once

// Finding the next byte that matters to the tokenizer: sixteen bytes at a
// time with SSE2 (always there on x86-64), a byte at a time elsewhere.

#include <cstddef>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace html::detail {

// The first position from `from` holding a or b (or `n`).
inline std::size_t scanFor2(const char *s, std::size_t from, std::size_t n, char a, char b)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const int mask
            = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)));
        if (mask)
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == a || s[i] == b)
            return i;
    }
    return n;
}

// The first position from `from` holding a, b or c (or `n`).
inline std::size_t scanFor3(const char *s, std::size_t from, std::size_t n, char a, char b, char c)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
                         _mm_cmpeq_epi8(chunk, vc)));
        if (mask)
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == a || s[i] == b || s[i] == c)
            return i;
    }
    return n;
}

// The end of the run of ASCII other than CR from `from` in UTF-16 text.
inline std::size_t plainAsciiEnd(const char16_t *p, std::size_t from, std::size_t n)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero));
        const int returns = _mm_movemask_epi8(_mm_cmpeq_epi16(v, cr));
        const unsigned stop = (unsigned(~ascii) | unsigned(returns)) & 0xFFFFu;
        if (stop)
            return i + std::size_t(__builtin_ctz(stop)) / 2;
    }
#endif
    while (i < n && p[i] < 0x80 && p[i] != '\r')
        ++i;
    return i;
}

// Writes the ASCII text p[from, to) as bytes at `out`.
inline void narrowAscii(const char16_t *p, std::size_t from, std::size_t to, char *out)
{
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 8 <= to; i += 8, out += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(v, v));
    }
#endif
    for (; i < to; ++i)
        *out++ = char(p[i]);
}

// Names in HTML compare without regard to ASCII case: tags, attributes
// and selectors are kept in lower case.
inline void lowerAscii(std::string &s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
}

} // namespace html::detail
