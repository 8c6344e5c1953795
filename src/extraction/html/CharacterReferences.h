#pragma once

// Character references: the named table and the numeric rules of HTML.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace html::detail {

struct NamedReference
{
    std::string_view name; // without '&'; with ';' where the table has it
    std::string_view value; // UTF-8
};

// The longest name in the table that the bytes at `text` begin with (null
// when none); `length` gets its length.
const NamedReference *longestNamedReference(const char *text, std::size_t size,
                                            std::size_t &length);

// What a numeric reference's number stands for: U+FFFD for zero, for
// surrogates and past U+10FFFF; the Windows-1252 reading for 0x80 to 0x9F.
std::uint32_t numericReferenceValue(std::uint32_t number);

inline void appendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace html::detail
