#pragma once

// Per-document state behind Document and Element: the libxml2 tree plus the
// indexes the selector engine starts from. Internal to the html engine.

#include "extraction/html/Html.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace html::detail {

struct Compound;
struct Complex;

inline constexpr std::uint32_t noAtom = 0xFFFFFFFFu;

// Interns byte strings (tag names, ids, class names, attribute names) to
// dense numbers. The strings live in the libxml2 tree, which outlives it.
class AtomTable
{
public:
    std::uint32_t intern(std::string_view s);
    std::uint32_t find(std::string_view s) const;
    std::uint32_t size() const { return std::uint32_t(m_strings.size()); }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        std::uint32_t atom = noAtom;
    };
    void grow();

    std::vector<Slot> m_slots;
    std::vector<std::string_view> m_strings;
};

// Element lists per atom, in document order (compressed rows).
struct AtomIndex
{
    std::vector<std::uint32_t> offsets;   // size atoms + 1
    std::vector<std::uint32_t> elements;
    void build(std::uint32_t atomCount, const std::vector<std::uint32_t> &pairs);
    const std::uint32_t *begin(std::uint32_t atom) const { return elements.data() + offsets[atom]; }
    const std::uint32_t *end(std::uint32_t atom) const { return elements.data() + offsets[atom + 1]; }
    std::uint32_t count(std::uint32_t atom) const { return offsets[atom + 1] - offsets[atom]; }
};

struct NodeInfo
{
    xmlNode *node = nullptr;
    std::uint32_t parent = 0;          // 0: the document node
    std::uint32_t subtreeEnd = 0;      // last descendant, inclusive
    std::uint32_t tag = noAtom;
    std::uint32_t id = noAtom;
    std::uint32_t classBegin = 0;
    std::uint32_t classCount = 0;
    // Sibling positions, filled lazily per parent; valid while the parent's
    // positionsStamp equals the document's generation.
    std::uint32_t childPos = 0;
    std::uint32_t childPosFromEnd = 0;
    std::uint32_t typePos = 0;
    std::uint32_t typePosFromEnd = 0;
    std::uint32_t positionsStamp = 0;
    bool removed = false;
};


struct DocumentData
{
    ~DocumentData();

    xmlDoc *doc = nullptr;
    std::vector<xmlNode *> detached;   // removed subtrees, freed with the document

    bool indexed = false;
    std::uint32_t generation = 1;
    std::vector<NodeInfo> nodes;       // [0] is the document node
    std::vector<std::uint32_t> classAtoms;
    AtomTable tags, ids, classes, attributeNames;
    AtomIndex byTag, byId, byClass, byAttribute;
    std::vector<std::uint32_t> typeCounts;  // scratch for sibling positions
    std::unordered_map<xmlAttr *, std::string> composedValues;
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

    std::string_view attributeValue(xmlAttr *attribute);

    void ensureIndexed();
    void buildIndex();
    void ensurePositions(std::uint32_t parent);
    std::uint32_t indexOf(const xmlNode *node) const
    {
        return std::uint32_t(reinterpret_cast<std::uintptr_t>(node->_private));
    }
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
