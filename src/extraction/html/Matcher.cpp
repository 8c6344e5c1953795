#include "extraction/html/DocumentData.h"
#include "extraction/html/SelectorData.h"

#include <algorithm>
#include <cstring>

// Right-to-left matching. The subject (rightmost) compound picks its
// candidates from the smallest applicable index; each candidate is then
// checked against the compounds to its left by walking ancestors and
// siblings. The selector's names are resolved to this document's atoms once
// per query, so the inner loops compare integers, and attribute values are
// compared as the UTF-8 bytes the document keeps.

namespace html::detail {
namespace {

// Only the leftmost compounds of long selectors are memoised, which bounds the
// memo at a few bytes per element and compound.
constexpr std::uint32_t memoisedCompounds = 6;

enum class Outcome { Matches, FailsLocally, FailsAllSiblings, FailsCompletely };

struct Resolved
{
    const Compound *compound = nullptr;
    bool impossible = false;
    std::uint32_t tag = noAtom;
    std::uint32_t id = noAtom;
    std::uint32_t classBegin = 0, classCount = 0; // into Query::classAtoms
    std::uint32_t attributeBegin = 0, attributeCount = 0; // name atoms, into Query::attributeAtoms
    std::uint32_t negationBegin = 0, negationCount = 0; // into Query::compounds
};

struct ResolvedComplex
{
    const Complex *complex = nullptr;
    std::uint32_t first = 0; // into Query::compounds
    bool impossible = false; // names a tag, id, class or attribute the page lacks
    // Stamp of this complex selector's entries in DocumentData::matchMemo;
    // given on first use.
    std::uint32_t memoStamp = 0;
};

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool matchesNth(std::int64_t a, std::int64_t b, std::int64_t position)
{
    if (a == 0)
        return position == b;
    const std::int64_t diff = position - b;
    return diff % a == 0 && diff / a >= 0;
}

bool matchesValue(AttrOp op, std::string_view actual, const std::string &wanted)
{
    switch (op) {
    case AttrOp::Exists:
        return true;
    case AttrOp::Equals:
        return actual == wanted;
    case AttrOp::Includes: {
        if (wanted.empty() || std::any_of(wanted.begin(), wanted.end(), isAsciiSpace))
            return false;
        return anyToken(actual, [&](std::string_view token) { return token == wanted; });
    }
    case AttrOp::DashMatch:
        return actual == wanted
            || (actual.size() > wanted.size() && actual.compare(0, wanted.size(), wanted) == 0
                && actual[wanted.size()] == '-');
    case AttrOp::Prefix:
        return !wanted.empty() && actual.size() >= wanted.size()
            && actual.compare(0, wanted.size(), wanted) == 0;
    case AttrOp::Suffix:
        return !wanted.empty() && actual.size() >= wanted.size()
            && actual.compare(actual.size() - wanted.size(), wanted.size(), wanted) == 0;
    case AttrOp::Substring:
        return !wanted.empty() && actual.find(wanted) != std::string_view::npos;
    }
    return false;
}

class Query
{
public:
    Query(DocumentData &document, const SelectorData &selector)
        : m_d(document)
    {
        std::size_t compoundCount = 0;
        for (const Complex &complex : selector.list)
            compoundCount += complex.compounds.size();
        compounds.reserve(compoundCount * 2);
        for (const Complex &complex : selector.list) {
            ResolvedComplex rc;
            rc.complex = &complex;
            rc.first = std::uint32_t(compounds.size());
            for (std::size_t i = 0; i < complex.compounds.size(); ++i)
                compounds.emplace_back();
            for (std::size_t i = 0; i < complex.compounds.size(); ++i) {
                resolve(complex.compounds[i], rc.first + std::uint32_t(i));
                rc.impossible = rc.impossible || compounds[rc.first + i].impossible;
            }
            complexes.push_back(rc);
        }
    }

    // First match of one complex selector among the elements (lo, hi].
    template<typename Visit>
    void forEachMatch(ResolvedComplex &rc, std::uint32_t lo, std::uint32_t hi, Visit &&visit)
    {
        const std::uint32_t last = std::uint32_t(rc.complex->compounds.size() - 1);
        const Resolved &subject = compounds[rc.first + last];
        if (rc.impossible)
            return;
        auto tryCandidate = [&](std::uint32_t e) {
            if (m_d.nodes[e].removed)
                return true;
            if (matchFrom(rc, last, e) == Outcome::Matches)
                return visit(e);
            return true;
        };

        const Bucket subjectBucket = smallestBucket(subject);
        auto scan = [&](std::uint32_t from, std::uint32_t to) { // candidates in (from, to]
            if (!subjectBucket.index) {
                for (std::uint32_t e = from + 1; e <= to; ++e) {
                    if (!tryCandidate(e))
                        return false;
                }
                return true;
            }
            const std::uint32_t *end = subjectBucket.index->end(subjectBucket.atom);
            const std::uint32_t *it
                = std::upper_bound(subjectBucket.index->begin(subjectBucket.atom), end, from);
            for (; it != end && *it <= to; ++it) {
                if (!tryCandidate(*it))
                    return false;
            }
            return true;
        };

        // When an ancestor compound is far rarer than the subject (".brand a"
        // on a page of links), only the subtrees of its matches can hold
        // results: visit those instead of every subject candidate.
        const Bucket anchor = rareAncestorBucket(rc, subjectBucket.count);
        if (!anchor.index) {
            scan(lo, hi);
            return;
        }
        const std::uint32_t anchorSlot = rc.first + anchor.compound;
        std::uint32_t coveredTo = 0;
        for (const std::uint32_t *it = anchor.index->begin(anchor.atom);
             it != anchor.index->end(anchor.atom); ++it) {
            const std::uint32_t e = *it;
            if (e <= coveredTo || m_d.nodes[e].removed
                || !matchesCompound(compounds[anchorSlot], e))
                continue;
            coveredTo = m_d.nodes[e].subtreeEnd;
            const std::uint32_t from = std::max(e, lo);
            const std::uint32_t to = std::min(coveredTo, hi);
            if (from < to && !scan(from, to))
                return;
            if (coveredTo >= hi)
                return;
        }
    }

    std::vector<Resolved> compounds;
    std::vector<ResolvedComplex> complexes;
    std::vector<std::uint32_t> classAtoms;
    std::vector<std::uint32_t> attributeAtoms;

private:
    struct Bucket
    {
        const AtomIndex *index = nullptr;
        std::uint32_t atom = noAtom;
        std::uint32_t count = 0;
        std::uint32_t compound = 0;
    };

    // The smallest index list that holds every element the compound can match.
    Bucket smallestBucket(const Resolved &r) const
    {
        Bucket best;
        best.count = std::uint32_t(m_d.nodes.size());
        auto consider = [&](const AtomIndex &index, std::uint32_t atom) {
            const std::uint32_t count = index.count(atom);
            if (count < best.count)
                best = Bucket { &index, atom, count, 0 };
        };
        if (r.id != noAtom)
            consider(m_d.byId, r.id);
        for (std::uint32_t i = 0; i < r.classCount; ++i)
            consider(m_d.byClass, classAtoms[r.classBegin + i]);
        for (std::uint32_t i = 0; i < r.attributeCount; ++i)
            consider(m_d.byAttribute, attributeAtoms[r.attributeBegin + i]);
        if (r.tag != noAtom)
            consider(m_d.byTag, r.tag);
        return best;
    }

    // A compound left of the subject, joined to it only through descendant
    // and child combinators (so every result lies inside one of its
    // matches), whose index list is much shorter than the subject's.
    Bucket rareAncestorBucket(const ResolvedComplex &rc, std::uint32_t subjectCount) const
    {
        Bucket best;
        const auto &combinators = rc.complex->combinators;
        for (std::size_t k = combinators.size(); k-- > 0;) {
            if (combinators[k] != Combinator::Descendant && combinators[k] != Combinator::Child)
                break;
            Bucket candidate = smallestBucket(compounds[rc.first + k]);
            candidate.compound = std::uint32_t(k);
            if (candidate.index && candidate.count * 4 < subjectCount
                && (!best.index || candidate.count < best.count))
                best = candidate;
        }
        return best;
    }

    void resolve(const Compound &compound, std::uint32_t slot)
    {
        Resolved r;
        r.compound = &compound;
        if (!compound.tag.empty()) {
            r.tag = m_d.tags.find(compound.tag);
            r.impossible = r.impossible || r.tag == noAtom;
        }
        if (!compound.ids.empty()) {
            for (const std::string &id : compound.ids)
                r.impossible = r.impossible || id != compound.ids.front();
            r.id = m_d.ids.find(compound.ids.front());
            r.impossible = r.impossible || r.id == noAtom;
        }
        r.classBegin = std::uint32_t(classAtoms.size());
        for (const std::string &name : compound.classes) {
            const std::uint32_t atom = m_d.classes.find(name);
            r.impossible = r.impossible || atom == noAtom;
            classAtoms.push_back(atom);
        }
        r.classCount = std::uint32_t(classAtoms.size()) - r.classBegin;
        r.attributeBegin = std::uint32_t(attributeAtoms.size());
        for (const AttrTest &test : compound.attributes) {
            const std::uint32_t atom = m_d.attributeNames.find(test.name);
            r.impossible = r.impossible || atom == noAtom;
            attributeAtoms.push_back(atom);
        }
        r.attributeCount = std::uint32_t(attributeAtoms.size()) - r.attributeBegin;
        // Direct negations get adjacent slots first; their own negations are
        // appended after them.
        r.negationBegin = std::uint32_t(compounds.size());
        r.negationCount = std::uint32_t(compound.negations.size());
        compounds.resize(compounds.size() + compound.negations.size());
        for (std::uint32_t i = 0; i < r.negationCount; ++i)
            resolve(compound.negations[i], r.negationBegin + i);
        compounds[slot] = r;
    }

    bool matchesCompound(const Resolved &r, std::uint32_t e)
    {
        const NodeInfo &n = m_d.nodes[e];
        if (r.impossible)
            return false;
        if (r.tag != noAtom && n.tag != r.tag)
            return false;
        if (r.id != noAtom && n.id != r.id)
            return false;
        const std::uint32_t *elementClasses = m_d.classAtoms.data() + n.classBegin;
        for (std::uint32_t i = 0; i < r.classCount; ++i) {
            const std::uint32_t wanted = classAtoms[r.classBegin + i];
            if (std::find(elementClasses, elementClasses + n.classCount, wanted)
                == elementClasses + n.classCount)
                return false;
        }
        for (const AttrTest &test : r.compound->attributes) {
            if (!matchesAttribute(e, test))
                return false;
        }
        if (!r.compound->positions.empty()) {
            m_d.ensurePositions(n.parent);
            const SiblingPositions p = m_d.positions.value(e);
            for (const PositionTest &test : r.compound->positions) {
                std::uint32_t position = 0;
                switch (test.kind) {
                case PositionKind::Child:
                    position = p.childPos;
                    break;
                case PositionKind::LastChild:
                    position = p.childPosFromEnd;
                    break;
                case PositionKind::OfType:
                    position = p.typePos;
                    break;
                case PositionKind::LastOfType:
                    position = p.typePosFromEnd;
                    break;
                }
                if (!matchesNth(test.a, test.b, position))
                    return false;
            }
        }
        for (std::uint32_t i = 0; i < r.negationCount; ++i) {
            if (matchesCompound(compounds[r.negationBegin + i], e))
                return false;
        }
        return true;
    }

    bool matchesAttribute(std::uint32_t e, const AttrTest &test)
    {
        const Attribute *a = m_d.findAttribute(e, test.name);
        if (!a)
            return false;
        return test.op == AttrOp::Exists || matchesValue(test.op, a->value(), test.value);
    }

    std::uint32_t previousElementSibling(std::uint32_t e) const
    {
        return m_d.previousElementSibling(e);
    }

    // Compound i (counted from the left) against element e, then the
    // compounds before it. The outcomes beyond a plain failure prune the
    // search: once no ancestor (or sibling) can satisfy the left part, no
    // higher ancestor can either, which keeps long selectors on deep pages
    // from exploding.
    // Candidates share ancestors and siblings, so the outcome of each
    // (compound, element) pair left of the subject is worked out once per
    // query and kept in the document's memo, tagged with the query's stamp.
    Outcome matchFrom(ResolvedComplex &rc, std::uint32_t i, std::uint32_t e)
    {
        if (i + 1 == rc.complex->compounds.size() || i >= memoisedCompounds)
            return matchUncached(rc, i, e);
        const std::size_t elementCount = m_d.nodes.size();
        if (rc.memoStamp == 0) {
            rc.memoStamp = m_d.nextMatchMemoStamp();
            const std::size_t levels
                = std::min<std::size_t>(rc.complex->compounds.size() - 1, memoisedCompounds);
            const std::size_t needed = elementCount * levels;
            if (m_d.matchMemo.size() < needed)
                m_d.matchMemo.resize(needed, 0);
        }
        const std::size_t slot = i * elementCount + e;
        const std::uint32_t known = m_d.matchMemo[slot];
        if ((known >> 2) == rc.memoStamp)
            return Outcome(known & 3);
        const Outcome outcome = matchUncached(rc, i, e);
        m_d.matchMemo[slot] = (rc.memoStamp << 2) | std::uint32_t(outcome);
        return outcome;
    }

    Outcome matchUncached(ResolvedComplex &rc, std::uint32_t i, std::uint32_t e)
    {
        if (!matchesCompound(compounds[rc.first + i], e))
            return Outcome::FailsLocally;
        if (i == 0)
            return Outcome::Matches;
        switch (rc.complex->combinators[i - 1]) {
        case Combinator::Descendant:
            for (std::uint32_t a = m_d.nodes[e].parent; a != 0; a = m_d.nodes[a].parent) {
                const Outcome outcome = matchFrom(rc, i - 1, a);
                if (outcome == Outcome::Matches || outcome == Outcome::FailsCompletely)
                    return outcome;
            }
            return Outcome::FailsCompletely;
        case Combinator::Child: {
            const std::uint32_t parent = m_d.nodes[e].parent;
            if (parent == 0)
                return Outcome::FailsCompletely;
            return matchFrom(rc, i - 1, parent);
        }
        case Combinator::NextSibling: {
            const std::uint32_t sibling = previousElementSibling(e);
            if (sibling == 0)
                return Outcome::FailsAllSiblings;
            return matchFrom(rc, i - 1, sibling);
        }
        case Combinator::LaterSibling:
            for (std::uint32_t s = previousElementSibling(e); s != 0;
                 s = previousElementSibling(s)) {
                const Outcome outcome = matchFrom(rc, i - 1, s);
                if (outcome != Outcome::FailsLocally)
                    return outcome;
            }
            return Outcome::FailsAllSiblings;
        }
        return Outcome::FailsCompletely;
    }

    DocumentData &m_d;
};

} // namespace

std::uint32_t DocumentData::firstMatch(const Selector &selector, std::uint32_t scope)
{
    if (!selector.m_data)
        return 0;
    if (scope >= nodes.size() || (scope != 0 && nodes[scope].removed))
        return 0;
    Query query(*this, *selector.m_data);
    std::uint32_t found = 0;
    std::uint32_t hi = nodes[scope].subtreeEnd;
    for (ResolvedComplex &rc : query.complexes) {
        query.forEachMatch(rc, scope, hi, [&](std::uint32_t e) {
            found = e;
            hi = e - 1; // a later complex selector only matters if it matches earlier
            return false;
        });
    }
    return found;
}

std::vector<std::uint32_t> DocumentData::allMatches(const Selector &selector, std::uint32_t scope)
{
    std::vector<std::uint32_t> result;
    if (!selector.m_data)
        return result;
    if (scope >= nodes.size() || (scope != 0 && nodes[scope].removed))
        return result;
    Query query(*this, *selector.m_data);
    const std::uint32_t hi = nodes[scope].subtreeEnd;
    for (ResolvedComplex &rc : query.complexes) {
        query.forEachMatch(rc, scope, hi, [&](std::uint32_t e) {
            result.push_back(e);
            return true;
        });
    }
    if (query.complexes.size() > 1) {
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
    }
    return result;
}

} // namespace html::detail
