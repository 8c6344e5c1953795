#pragma once

// Compiled form of a selector list, shared by every copy of a Selector. All
// names and values are UTF-8 so that matching compares them with the parsed
// strings without converting; tag and attribute names are lower-cased here,
// once, because the HTML parser lower-cases them in the document.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace html::detail {

enum class AttrOp : std::uint8_t {
    Exists, // [a]
    Equals, // [a=v]
    Includes, // [a~=v]  whitespace-separated word
    DashMatch, // [a|=v]  v or v-...
    Prefix, // [a^=v]
    Suffix, // [a$=v]
    Substring, // [a*=v]
};

struct AttrTest
{
    std::string name;
    AttrOp op = AttrOp::Exists;
    std::string value;
};

// :first-child and friends are stored as their an+b equivalents.
enum class PositionKind : std::uint8_t { Child, LastChild, OfType, LastOfType };

struct PositionTest
{
    PositionKind kind = PositionKind::Child;
    std::int64_t a = 0;
    std::int64_t b = 1;
};

struct Compound
{
    std::string tag; // empty: any element
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    std::vector<AttrTest> attributes;
    std::vector<PositionTest> positions;
    std::vector<Compound> negations; // :not(...)
};

enum class Combinator : std::uint8_t { Descendant, Child, NextSibling, LaterSibling };

// compounds[i] and compounds[i + 1] are joined by combinators[i]; the last
// compound is the subject.
struct Complex
{
    std::vector<Compound> compounds;
    std::vector<Combinator> combinators;
};

struct SelectorData
{
    QString text;
    std::vector<Complex> list;
};

} // namespace html::detail
