#pragma once

// Per-document state behind Document and Element: a lean tree laid out by
// the tree builder (elements, their attributes and text in one run of
// events in document order) plus the indexes the selector engine starts
// from. Internal to the html engine.

#include "extraction/html/Html.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace html::detail {

// Calls `visit` with each run of non-blank bytes of `text` (the tokens of
// a class or a ~= match) until it returns true; says whether one did.
template<typename Visit> bool anyToken(std::string_view text, Visit visit)
{
    const auto blank
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        if (i > start && visit(text.substr(start, i - start)))
            return true;
    }
    return false;
}

struct Compound;
struct Complex;

inline constexpr std::uint32_t noAtom = 0xFFFFFFFFu;

// Bytes that stay where they are for the document's lifetime, so views into
// them never dangle; allocated in blocks rather than one by one.
class Arena
{
public:
    std::string_view store(const char *data, std::size_t size);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
};

// Interns byte strings (tag names, ids, class names, attribute names) to
// dense numbers, keeping its own copy of each.
class AtomTable
{
public:
    std::uint32_t intern(std::string_view s);
    std::uint32_t find(std::string_view s) const;
    std::uint32_t size() const { return std::uint32_t(m_strings.size()); }
    std::string_view string(std::uint32_t atom) const { return m_strings[atom]; }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        std::uint32_t atom = noAtom;
    };
    void grow();

    std::vector<Slot> m_slots;
    std::vector<std::string_view> m_strings;
    Arena m_arena;
};

// Element lists per atom, in document order (compressed rows).
struct AtomIndex
{
    std::vector<std::uint32_t> offsets; // size atoms + 1
    std::vector<std::uint32_t> elements;
    void build(std::uint32_t atomCount, const std::vector<std::uint32_t> &pairs);
    const std::uint32_t *begin(std::uint32_t atom) const { return elements.data() + offsets[atom]; }
    const std::uint32_t *end(std::uint32_t atom) const
    {
        return elements.data() + offsets[atom + 1];
    }
    std::uint32_t count(std::uint32_t atom) const { return offsets[atom + 1] - offsets[atom]; }
};

// An attribute in 16 bytes (a view and a flag took 32): pages carry
// thousands of them.
struct Attribute
{
    Attribute() = default;
    Attribute(std::uint32_t nameAtom, std::string_view text, bool given)
        : data(text.data())
        , size(std::uint32_t(text.size()))
        , name(nameAtom)
        , written(given)
    {
        if (text.size() > 0xFFFFFFFFu)
            throw std::length_error("attribute value too long");
    }
    std::string_view value() const { return { data, size }; }

    const char *data = nullptr; // in the document's arena
    std::uint32_t size = 0;
    std::uint32_t name : 31 = 0; // in attributeNames
    std::uint32_t written : 1 = 0; // the page gave a value (name="value")
};

// What happened in document order: an element opened or closed, a run of
// text or a comment (or processing instruction). The kind sits in the top two bits, the element,
// text or comment number below.
enum class EventKind : std::uint32_t { Open = 0, Close = 1, Text = 2, Comment = 3 };

inline std::uint32_t makeEvent(EventKind kind, std::uint32_t index)
{
    return (std::uint32_t(kind) << 30) | index;
}
inline EventKind eventKind(std::uint32_t event)
{
    return EventKind(event >> 30);
}
inline std::uint32_t eventIndex(std::uint32_t event)
{
    return event & 0x3FFFFFFFu;
}

// A slice of the document's text store or of the markup it keeps: offsets
// rather than a view keep a page's many runs small.
struct TextRun
{
    std::uint32_t begin = 0;
    std::uint32_t size : 30 = 0;
    std::uint32_t raw : 1 = 0; // script or style content: never escaped
    std::uint32_t inMarkup : 1 = 0; // a slice of the kept markup, not of the text store
};

// A comment, or a processing instruction ("xml version=...?").
struct Comment
{
    std::string_view text;
    bool instruction = false;
};

struct NodeInfo
{
    std::uint32_t parent = 0; // 0: the document node
    std::uint32_t subtreeEnd = 0; // last descendant, inclusive
    std::uint32_t open = 0; // its Open and Close events
    std::uint32_t close = 0;
    std::uint32_t tag = noAtom;
    std::uint32_t id = noAtom;
    std::uint32_t classBegin = 0;
    std::uint32_t classCount = 0;
    std::uint32_t attributeBegin = 0;
    std::uint32_t attributeCount : 31 = 0;
    std::uint32_t removed : 1 = 0;
};

// An element's place among its siblings, for the positional selectors
// (":nth-child()"). Counted per parent when a selector first asks about one
// of its children, and kept apart from NodeInfo: a page's selectors ask
// about the children of a few parents only.
struct SiblingPositions
{
    std::uint32_t childPos = 0;
    std::uint32_t childPosFromEnd = 0;
    std::uint32_t typePos = 0;
    std::uint32_t typePosFromEnd = 0;
};

struct DocumentData
{
    std::uint32_t generation = 1;
    std::vector<NodeInfo> nodes; // [0] is the document node
    std::vector<std::uint32_t> events;
    std::vector<TextRun> texts;
    std::vector<Comment> comments;
    std::vector<Attribute> attributes;
    std::vector<std::uint32_t> classAtoms;
    Arena arena; // attribute values not viewed in the markup
    // The markup attribute values are viewed in, when the document keeps it:
    // the page's own bytes (shared), or its copy with line breaks mended.
    QByteArray keptBytes;
    std::string keptMarkup;
    std::string_view markup; // the kept markup the text runs may be slices of
    std::string textStore; // text and comments, each a slice
    AtomTable tags, ids, classes, attributeNames;
    AtomIndex byTag, byId, byClass, byAttribute;
    // The counted children's positions, and per counted parent the
    // generation it was counted in.
    QHash<std::uint32_t, SiblingPositions> positions;
    QHash<std::uint32_t, std::uint32_t> positionStamps;
    std::vector<std::uint32_t> typeCounts; // scratch for sibling positions
    // Matching outcomes, (stamp << 2) | outcome per (compound, element);
    // reused by every query so that scoped queries cost no per-query clearing.
    std::vector<std::uint32_t> matchMemo;
    std::uint32_t matchMemoStamp = 0;

    std::uint32_t nextMatchMemoStamp()
    {
        if (++matchMemoStamp >= (1u << 30)) {
            std::fill(matchMemo.begin(), matchMemo.end(), 0);
            matchMemoStamp = 1;
        }
        return matchMemoStamp;
    }

    std::string_view tagName(std::uint32_t index) const { return tags.string(nodes[index].tag); }
    std::string_view textOf(const TextRun &run) const
    {
        return (run.inMarkup ? markup : std::string_view(textStore)).substr(run.begin, run.size);
    }
    // The first attribute of that (lower-case) name; null when none.
    const Attribute *findAttribute(std::uint32_t index, std::string_view lowerName) const;
    // The same with one look-up of the name and whole numbers to compare,
    // for the readers' many questions: a name no element of the page has
    // is answered at once.
    const Attribute *findNamedAttribute(std::uint32_t index, std::string_view lowerName) const;

    // Live element children in order, and the live element just before one.
    template<typename Visit> void forEachChild(std::uint32_t parent, Visit visit) const
    {
        const std::uint32_t end = nodes[parent].close;
        for (std::uint32_t pos = nodes[parent].open + 1; pos < end; ++pos) {
            const std::uint32_t event = events[pos];
            if (eventKind(event) != EventKind::Open)
                continue;
            const std::uint32_t child = eventIndex(event);
            if (!nodes[child].removed)
                visit(child);
            pos = nodes[child].close;
        }
    }
    std::uint32_t previousElementSibling(std::uint32_t index) const;

    void ensurePositions(std::uint32_t parent);
    bool isLive(std::uint32_t index) const
    {
        return index != 0 && index < nodes.size() && !nodes[index].removed;
    }

    // Matches among the descendants of scope (0: the whole document).
    std::uint32_t firstMatch(const Selector &selector, std::uint32_t scope);
    std::vector<std::uint32_t> allMatches(const Selector &selector, std::uint32_t scope);
    QList<Element> elements(const std::vector<std::uint32_t> &indexes);
    Element element(std::uint32_t index) { return Element(this, index); }
};

} // namespace html::detail
