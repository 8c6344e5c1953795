#include "extraction/html/CharacterReferences.h"

#include <algorithm>
#include <iterator>

namespace html::detail {
namespace {

constexpr NamedReference namedReferences[] = {
#include "extraction/html/NamedReferences.inc"
};

} // namespace

// The names are sorted, so the names that begin with what was read so far
// form one range; each further byte narrows it. A name that a longer one
// extends sorts first in its range.
const NamedReference *longestNamedReference(const char *text, std::size_t size, std::size_t &length)
{
    const NamedReference *lo = std::begin(namedReferences);
    const NamedReference *hi = std::end(namedReferences);
    const NamedReference *best = nullptr;
    for (std::size_t k = 0; k < size && lo != hi; ++k) {
        const char c = text[k];
        // Names no longer than k sort before the others in the range.
        lo = std::lower_bound(lo, hi, c, [k](const NamedReference &r, char ch) {
            return r.name.size() <= k || r.name[k] < ch;
        });
        hi = std::upper_bound(lo, hi, c,
                              [k](char ch, const NamedReference &r) { return ch < r.name[k]; });
        if (lo != hi && lo->name.size() == k + 1) {
            best = lo;
            length = k + 1;
        }
    }
    return best;
}

std::uint32_t numericReferenceValue(std::uint32_t number)
{
    static constexpr std::uint16_t windows1252[32]
        = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
    if (number == 0 || number > 0x10FFFF || (number >= 0xD800 && number <= 0xDFFF))
        return 0xFFFD;
    if (number >= 0x80 && number <= 0x9F)
        return windows1252[number - 0x80];
    return number;
}

} // namespace html::detail
