/*
 * Answers questions about a parsed HTML page and writes it back out as markup or text. Parsing
 * fills one DocumentData with numbered elements and a flat run of Open, Close, Text and Comment
 * events. An Element is a handle holding a pointer to that data and a number, where 0 is the
 * document node and doubles as "none". Reading methods turn a null or removed handle into an empty
 * result, then scan the events between the element's Open and Close. Removal only sets flags and
 * raises the generation, so each scan has to skip removed subtrees itself, and cached sibling
 * positions are recounted when next asked for.
 */
#include "extraction/html/DocumentData.h"
#include "extraction/html/TreeBuilder.h"

#include <QByteArray>
#include <array>
#include <cstring>

namespace html {
namespace detail {
namespace {

// Equal hashes do not prove equal strings, so AtomTable compares the bytes as well. Words are read
// in the machine's own byte order, which makes the result fit for tables in memory only.
std::uint64_t hashBytes(const char *p, std::size_t n)
{
    // The length goes into the seed because the tail is padded with zeros: without it "a" and "a"
    // followed by a zero byte would hash alike.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        std::uint64_t v;
        // Copied rather than read through a cast, since p need not be aligned for a 64-bit load.
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return h;
}

// The HTML blanks only: unlike isspace(), this leaves out the vertical tab and does not depend on
// the locale.
bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

// ---------------------------------------------------------------------------
// Arena, AtomTable, AtomIndex

// Blocks grow from 1 KB to 64 KB, so small pages stay small.
std::string_view Arena::store(const char *data, std::size_t size)
{
    constexpr std::size_t largestBlock = 64 * 1024;
    if (size == 0)
        return {};
    // Above 16384 bytes a string gets a block of exactly its size. m_next and m_left are left
    // alone, so the partly filled block goes on serving the small strings after it.
    if (size > largestBlock / 4) {
        m_blocks.push_back(std::make_unique<char[]>(size));
        std::memcpy(m_blocks.back().get(), data, size);
        return { m_blocks.back().get(), size };
    }
    if (size > m_left) {
        // The size doubles with the number of blocks so far: 1024 bytes for the first, 65536 from
        // the seventh on. A string larger than that step sets the size itself, so 5000 bytes as
        // the very first request make a block of 5000. What was left of the previous block is
        // given up.
        const std::size_t blockSize = std::max(
            size,
            std::min(largestBlock, std::size_t(1024) << std::min<std::size_t>(m_blocks.size(), 6)));
        m_blocks.push_back(std::make_unique<char[]>(blockSize));
        m_next = m_blocks.back().get();
        m_left = blockSize;
    }
    char *target = m_next;
    std::memcpy(target, data, size);
    m_next += size;
    m_left -= size;
    return { target, size };
}

// Probes from the hash's slot onwards until the string or a free slot turns up. The loop has no
// other end: it relies on intern() keeping at least half of the slots free, and on entries not
// being deleted one by one.
std::uint32_t AtomTable::find(std::string_view s) const
{
    if (m_slots.empty())
        return noAtom;
    const std::uint64_t h = hashBytes(s.data(), s.size());
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.atom == noAtom)
            return noAtom;
        // The stored hash is compared first, so the bytes are read only for a likely match.
        if (slot.hash == h && m_strings[slot.atom] == s)
            return slot.atom;
    }
}

// Gives the existing number for a known string, else the next one in sequence. The bytes are
// copied into the arena, so the caller's string may go afterwards.
std::uint32_t AtomTable::intern(std::string_view s)
{
    // Grows before probing, so that a free slot is there to end the loop. With 64 slots the 32nd
    // string still fits (32 * 2 = 64), and the next call doubles the table. An empty table grows
    // here too, before the mask is computed from its size.
    if ((m_strings.size() + 1) * 2 > m_slots.size())
        grow();
    const std::uint64_t h = hashBytes(s.data(), s.size());
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.atom == noAtom) {
            slot.hash = h;
            slot.atom = std::uint32_t(m_strings.size());
            m_strings.push_back(m_arena.store(s.data(), s.size()));
            return slot.atom;
        }
        if (slot.hash == h && m_strings[slot.atom] == s)
            return slot.atom;
    }
}

// Doubles the slots and places the entries anew. The size stays a power of two, which the hash
// mask needs. Atom numbers do not change, so numbers already handed out remain valid.
void AtomTable::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot {});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.atom == noAtom)
            continue;
        // The old entries are known to differ, so the first free slot will do and no strings are
        // compared.
        std::size_t i = slot.hash & mask;
        while (m_slots[i].atom != noAtom)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

// A counting sort of flat (atom, element) pairs. With two atoms and pairs 1,5, 0,6, 1,7 the counts
// give offsets 0,1,3 and elements 6,5,7: atom 0 has element 6, atom 1 has 5 and 7. Pairs of one
// atom keep their order, so the lists are in document order if the pairs came that way. Each atom
// must be below atomCount.
void AtomIndex::build(std::uint32_t atomCount, const std::vector<std::uint32_t> &pairs)
{
    offsets.assign(std::size_t(atomCount) + 1, 0);
    // Counted one place higher, so that the running sum below turns each count into the start of
    // the next atom's list.
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        ++offsets[pairs[i] + 1];
    for (std::uint32_t a = 0; a < atomCount; ++a)
        offsets[a + 1] += offsets[a];
    elements.resize(pairs.size() / 2);
    // A working copy of the starts, moved on as elements are placed; offsets itself must keep them
    // for begin() and end().
    std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        elements[fill[pairs[i]]++] = pairs[i + 1];
}

// ---------------------------------------------------------------------------
// DocumentData

const Attribute *DocumentData::findAttribute(std::uint32_t index, std::string_view lowerName) const
{
    const NodeInfo &info = nodes[index];
    for (std::uint32_t i = 0; i < info.attributeCount; ++i) {
        const Attribute &a = attributes[info.attributeBegin + i];
        if (attributeNames.string(a.name) == lowerName)
            return &a;
    }
    return nullptr;
}

const Attribute *DocumentData::findNamedAttribute(std::uint32_t index,
                                                  std::string_view lowerName) const
{
    // Interning gives equal names equal numbers, so one look-up here lets the loop compare
    // integers instead of strings.
    const std::uint32_t name = attributeNames.find(lowerName);
    if (name == noAtom)
        return nullptr;
    const NodeInfo &info = nodes[index];
    for (std::uint32_t i = 0; i < info.attributeCount; ++i) {
        const Attribute &a = attributes[info.attributeBegin + i];
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

// Reads the events backwards from the element's own Open. Live siblings are returned and removed
// ones jumped over, so the first Open met can only be the parent's. A result of 0 means there is
// no earlier live sibling.
std::uint32_t DocumentData::previousElementSibling(std::uint32_t index) const
{
    std::uint32_t pos = nodes[index].open;
    while (pos > 0) {
        const std::uint32_t event = events[--pos];
        switch (eventKind(event)) {
        case EventKind::Open:
            return 0; // the parent
        case EventKind::Close: {
            const std::uint32_t sibling = eventIndex(event);
            if (!nodes[sibling].removed)
                return sibling;
            // Continues before the removed sibling's Open event; otherwise its descendants would
            // be taken for siblings.
            pos = nodes[sibling].open;
            break;
        }
        case EventKind::Text:
        case EventKind::Comment:
            break;
        }
    }
    return 0;
}

// Fills the positions of the parent's live children, once per generation. For children p, div, p
// the childPos values are 1, 2, 3 and typePos 1, 1, 2; from the end they are 3, 2, 1 and 2, 1, 1.
// Positions of removed children are not updated.
void DocumentData::ensurePositions(std::uint32_t parent)
{
    // A parent not yet counted gets a stamp of 0 from the hash, which cannot equal a generation
    // that starts at 1.
    std::uint32_t &stamp = positionStamps[parent];
    if (stamp == generation)
        return;
    stamp = generation;
    std::uint32_t count = 0;
    forEachChild(parent, [&](std::uint32_t c) {
        SiblingPositions &info = positions[c];
        info.childPos = ++count;
        // typeCounts must come in zeroed and large enough for each tag number; it is not resized
        // here.
        info.typePos = ++typeCounts[nodes[c].tag];
    });
    // A second pass, because distances from the end need the totals that are known only after the
    // first.
    forEachChild(parent, [&](std::uint32_t c) {
        SiblingPositions &info = positions[c];
        info.childPosFromEnd = count - info.childPos + 1;
        info.typePosFromEnd = typeCounts[nodes[c].tag] - info.typePos + 1;
    });
    // Resets just the entries that were used, leaving the scratch zeroed for the next parent
    // without clearing the whole table.
    forEachChild(parent, [&](std::uint32_t c) { typeCounts[nodes[c].tag] = 0; });
}

QList<Element> DocumentData::elements(const std::vector<std::uint32_t> &indexes)
{
    QList<Element> result;
    result.reserve(qsizetype(indexes.size()));
    for (std::uint32_t index : indexes)
        result.append(Element(this, index));
    return result;
}

} // namespace detail

// ---------------------------------------------------------------------------
// Document

Document::Document()
    : m_data(std::make_unique<detail::DocumentData>())
{ }

// Defined here, where DocumentData is a complete type, as destroying the unique_ptr requires.
Document::~Document() = default;

// A leading byte order mark is dropped so that it does not reach the tree builder as text. The
// converted markup is not kept by the document, so the options make no promise that it outlives
// it.
std::unique_ptr<Document> Document::parse(const QString &html)
{
    QStringView text(html);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    std::unique_ptr<Document> document(new Document);
    detail::buildDocument(detail::utf8WithLineFeeds(text), detail::ParseOptions {},
                          *document->m_data);
    return document;
}

// The bytes belong to the caller or to a local array, and either may be gone before the document,
// so markupOutlivesDocument is not set here.
std::unique_ptr<Document> Document::parseUtf8(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    std::unique_ptr<Document> document(new Document);
    // Valid UTF-8, the usual page, is read where it is; other bytes are
    // mended first (invalid sequences read as U+FFFD).
    QByteArray mended;
    if (!utf8.isValidUtf8()) {
        mended = QString::fromUtf8(utf8).toUtf8();
        // utf8 now views mended, which is declared outside the branch so that it lives until the
        // tree is built.
        utf8 = mended;
    }
    detail::buildDocument(std::string_view(utf8.data(), std::size_t(utf8.size())),
                          detail::ParseOptions {}, *document->m_data);
    return document;
}

std::unique_ptr<Document> Document::parseUtf8(const QByteArray &utf8)
{
    std::unique_ptr<Document> document(new Document);
    detail::DocumentData &d = *document->m_data;
    // Bytes the array does not own (fromRawData) may go before the
    // document: those are copied. Invalid sequences are mended first.
    d.keptBytes = utf8;
    // A mended array is newly made and owns its bytes, so the ownership test is needed only for
    // valid input.
    if (!d.keptBytes.isValidUtf8())
        d.keptBytes = QString::fromUtf8(utf8).toUtf8();
    else if (d.keptBytes.data_ptr().d_ptr() == nullptr)
        d.keptBytes = QByteArray(utf8.constData(), utf8.size());
    QByteArrayView markup(d.keptBytes);
    if (markup.startsWith("\xEF\xBB\xBF"))
        markup = markup.sliced(3);
    detail::ParseOptions options;
    // This holds because markup is a view into keptBytes, which belongs to the document. The tree
    // may then point straight into those bytes, so keptBytes must not be changed or replaced from
    // here on.
    options.markupOutlivesDocument = true;
    detail::buildDocument(std::string_view(markup.data(), std::size_t(markup.size())), options, d);
    return document;
}

// forEachChild() cannot be stopped early, so the test for 0 keeps the first live child and ignores
// later ones. A document without elements gives a null Element.
Element Document::root() const
{
    std::uint32_t root = 0;
    m_data->forEachChild(0, [&](std::uint32_t child) {
        if (root == 0)
            root = child;
    });
    return root ? Element(m_data.get(), root) : Element();
}

Element Document::first(const Selector &selector) const
{
    const std::uint32_t index = m_data->firstMatch(selector, 0);
    return index ? Element(m_data.get(), index) : Element();
}

QList<Element> Document::all(const Selector &selector) const
{
    return m_data->elements(m_data->allMatches(selector, 0));
}

// ---------------------------------------------------------------------------
// Element

bool Element::isNull() const
{
    // Also true for element number 0 and for a handle whose element was removed after the handle
    // was made.
    return !m_document || !m_document->isLive(m_index);
}

QString Element::tagName() const
{
    if (isNull())
        return {};
    const std::string_view name = m_document->tagName(m_index);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

namespace {

// Attribute names are ASCII case-insensitive, as in HTML; the parser stores
// them with ASCII letters in lower case. The readers ask for short ASCII
// names thousands of times a page: those are lowered in place, without the
// two allocations a conversion costs.
class LowerName
{
public:
    // The view points into this object's own buffer or string, so it is valid only as long as the
    // object: callers use it within the same full expression. Copying a LowerName would leave the
    // copy's view pointing at the source.
    explicit LowerName(QStringView name)
    {
        bool ascii = name.size() <= qsizetype(sizeof(m_buffer));
        for (qsizetype i = 0; ascii && i < name.size(); ++i)
            ascii = name[i].unicode() < 0x80;
        if (ascii) {
            for (qsizetype i = 0; i < name.size(); ++i)
                m_buffer[i] = lower(char(name[i].unicode()));
            m_view = std::string_view(m_buffer, std::size_t(name.size()));
            return;
        }
        m_long = name.toUtf8().toStdString();
        // Only the bytes A to Z change. The bytes of multi-byte UTF-8 characters are 0x80 or above
        // and pass through untouched.
        for (char &c : m_long)
            c = lower(c);
        m_view = m_long;
    }
    std::string_view view() const { return m_view; }

private:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

    char m_buffer[64];
    std::string m_long;
    std::string_view m_view;
};

} // namespace

// nullopt means that the element is null or lacks the attribute; an attribute with an empty value
// gives an optional that holds an empty string.
std::optional<QString> Element::attr(QStringView name) const
{
    if (isNull())
        return std::nullopt;
    const detail::Attribute *a = m_document->findNamedAttribute(m_index, LowerName(name).view());
    if (!a)
        return std::nullopt;
    return QString::fromUtf8(a->value().data(), qsizetype(a->value().size()));
}

bool Element::hasAttr(QStringView name) const
{
    return !isNull() && m_document->findNamedAttribute(m_index, LowerName(name).view());
}

namespace {

// Walks an element's subtree in document order, leaving out removed
// elements: `open` and `close` get each element's number, `text` each text
// run.
template<typename Open, typename Close, typename Text>
void walkSubtree(const detail::DocumentData &d, std::uint32_t element, Open open, Close close,
                 Text text)
{
    // Both ends are left out: the element's own Open and Close are not reported to the callbacks.
    const std::uint32_t end = d.nodes[element].close;
    for (std::uint32_t pos = d.nodes[element].open + 1; pos < end; ++pos) {
        const std::uint32_t event = d.events[pos];
        const std::uint32_t index = detail::eventIndex(event);
        switch (detail::eventKind(event)) {
        case detail::EventKind::Open:
            // Lands on the removed element's Close, and the loop's step then passes it, so open
            // and close calls stay paired.
            if (d.nodes[index].removed)
                pos = d.nodes[index].close;
            else
                open(index);
            break;
        case detail::EventKind::Close:
            close(index);
            break;
        case detail::EventKind::Text:
            text(d.texts[index]);
            break;
        case detail::EventKind::Comment:
            break;
        }
    }
}

// The elements that flow within a line of text: their edges are no word
// boundary. Every other element lays its content out apart (a block, a
// table cell, a list item), and so does a line break.
bool flowsWithinText(std::string_view tag)
{
    static constexpr std::string_view inlineTags[]
        = { "a",      "abbr", "b",   "bdi",  "bdo",  "big",   "cite", "code",
            "data",   "dfn",  "em",  "font", "i",    "ins",   "kbd",  "label",
            "mark",   "nobr", "q",   "s",    "samp", "small", "span", "strike",
            "strong", "sub",  "sup", "time", "tt",   "u",     "var",  "wbr" };
    // Asked at every element edge: a table of the lengths the inline names
    // of each first letter have turns most block names away at once.
    static const std::array<std::uint32_t, 26> lengthsByLetter = [] {
        // Bit n is set when an inline name of n letters starts with that letter. For b the lengths
        // are 1 and 3, so "body" and "br" are turned away at once, while "div" shares its length
        // with "dfn" and is rejected only by the comparison below.
        std::array<std::uint32_t, 26> lengths {};
        for (const std::string_view name : inlineTags)
            lengths[size_t(name.front() - 'a')] |= 1u << name.size();
        return lengths;
    }();
    // The length limit keeps the shift within 32 bits, and the letter range keeps the index within
    // the array.
    if (tag.empty() || tag.size() > 31 || tag.front() < 'a' || tag.front() > 'z'
        || !(lengthsByLetter[size_t(tag.front() - 'a')] & (1u << tag.size())))
        return false;
    for (const std::string_view name : inlineTags) {
        if (tag == name)
            return true;
    }
    return false;
}

} // namespace

// Joins the text runs with nothing between them, script and style content included: two paragraphs
// "a" and "b" give "ab". readableText() is the one that separates them.
QString Element::text() const
{
    if (isNull())
        return {};
    QByteArray bytes;
    walkSubtree(
        *m_document, m_index, [](std::uint32_t) {}, [](std::uint32_t) {},
        [&](const detail::TextRun &run) {
            const std::string_view text = m_document->textOf(run);
            bytes.append(text.data(), qsizetype(text.size()));
        });
    return QString::fromUtf8(bytes);
}

// Like text(), but without raw runs and with a space where elements set words apart. The space is
// only noted at an edge and written when more text comes, so none is added at the start or the
// end. The runs themselves are appended unchanged.
QString Element::readableText() const
{
    if (isNull())
        return {};
    const detail::DocumentData &d = *m_document;
    QByteArray bytes;
    bool pendingSpace = false;
    bool afterClose = false;
    walkSubtree(
        d, m_index,
        [&](std::uint32_t index) {
            // An element opening after another closed, with no text between, counts as a boundary
            // even when both are inline: two adjoining links "x" and "y" read "x y", while a bold
            // "x" followed directly by the text "y" reads "xy".
            if (afterClose || !flowsWithinText(d.tagName(index)))
                pendingSpace = true;
            afterClose = false;
        },
        [&](std::uint32_t index) {
            if (!flowsWithinText(d.tagName(index)))
                pendingSpace = true;
            afterClose = true;
        },
        [&](const detail::TextRun &run) {
            // Leaves both flags as they are, so a boundary noted before a script still separates
            // the text after it.
            if (run.raw)
                return;
            if (pendingSpace && !bytes.isEmpty())
                bytes.append(' ');
            pendingSpace = false;
            afterClose = false;
            const std::string_view text = d.textOf(run);
            bytes.append(text.data(), qsizetype(text.size()));
        });
    return QString::fromUtf8(bytes);
}

namespace {

// Leaves quotation marks alone; for attribute values appendQuoted() deals with them afterwards.
void appendEscaped(std::string &out, std::string_view text, bool attribute = false)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            // Server-side includes ("<!--#echo -->") stay as they are in
            // attribute values.
            if (attribute && text.substr(i, 4) == "<!--") {
                // The search starts past the opening dashes so they cannot serve as the closing
                // ones. An include without an end falls through and has its "<" escaped.
                if (const std::size_t end = text.find("-->", i + 4);
                    end != std::string_view::npos) {
                    out += text.substr(i, end + 3 - i);
                    // The loop's own step then moves to the character after "-->". For "<!--#x-->"
                    // end is 6, nine bytes are copied and reading goes on at 9.
                    i = end + 2;
                    break;
                }
            }
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

// Link targets are written without leading blanks and percent-encoded
// where they hold bytes outside the characters an address may carry as
// they are.
void appendAddress(std::string &out, std::string_view value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::size_t i = 0;
    while (i < value.size() && detail::isAsciiSpace(value[i]))
        ++i;
    for (; i < value.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up give valid indexes into hex: the UTF-8 bytes C3 A9
        // become "%C3%A9".
        const auto c = static_cast<unsigned char>(value[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || std::strchr("-_.!~*'()@/:=?;#%&,+", c) != nullptr;
        // strchr() also finds the terminating zero of its string, so a zero byte would look plain
        // without the second test.
        if (plain && c != 0) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

// Picks single quotes when the value holds only double ones, so nothing needs escaping. With both
// kinds present it uses double quotes and writes the inner ones as &quot;.
void appendQuoted(std::string &out, std::string_view value)
{
    const bool doubleQuote = value.find('"') != std::string_view::npos;
    const bool singleQuote = value.find('\'') != std::string_view::npos;
    if (doubleQuote && !singleQuote) {
        out += '\'';
        out += value;
        out += '\'';
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    out += '"';
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Boolean attributes are written bare, whatever value the page gave them.
bool isBooleanAttribute(std::string_view name)
{
    return isOneOf(name,
                   { "checked", "compact", "declare", "defer", "disabled", "ismap", "multiple",
                     "nohref", "noresize", "noshade", "nowrap", "readonly", "selected" });
}

// Elements that never have content, written without an end tag.
bool isVoidElement(std::string_view name)
{
    return isOneOf(name,
                   { "area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                     "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr" });
}

// The steps depend on their order: escape, then percent-encode addresses, then quote. Quoting
// first would let the "&" of &quot; be escaped a second time.
void appendAttribute(std::string &out, const detail::DocumentData &d, const detail::Attribute &a,
                     std::string_view element)
{
    const std::string_view name = d.attributeNames.string(a.name);
    out += ' ';
    out += name;
    // An attribute without a given value is written as its bare name, while one given as empty
    // still gets its pair of quotes.
    if (!a.written || isBooleanAttribute(name))
        return;
    out += '=';
    std::string value;
    appendEscaped(value, a.value(), true);
    if (name == "href" || name == "src" || name == "action" || (name == "name" && element == "a")) {
        std::string address;
        appendAddress(address, value);
        value = std::move(address);
    }
    appendQuoted(out, value);
}

// Writes the events from..to (inclusive) as HTML: void elements without an
// end tag, script and style content as it is.
QString serialise(const detail::DocumentData &d, std::uint32_t from, std::uint32_t to)
{
    std::string out;
    for (std::uint32_t pos = from; pos <= to && pos < d.events.size(); ++pos) {
        const std::uint32_t event = d.events[pos];
        const std::uint32_t index = detail::eventIndex(event);
        switch (detail::eventKind(event)) {
        case detail::EventKind::Open: {
            const detail::NodeInfo &info = d.nodes[index];
            if (info.removed) {
                pos = info.close;
                break;
            }
            const std::string name(d.tagName(index));
            out += '<';
            out += name;
            for (std::uint32_t i = 0; i < info.attributeCount; ++i)
                appendAttribute(out, d, d.attributes[info.attributeBegin + i], name);
            std::uint32_t next = pos + 1;
            // Steps over removed children at the front, so that an element whose content was
            // removed counts as empty. A comment or text run ends the search and counts as
            // content.
            while (next < info.close && detail::eventKind(d.events[next]) == detail::EventKind::Open
                   && d.nodes[detail::eventIndex(d.events[next])].removed)
                next = d.nodes[detail::eventIndex(d.events[next])].close + 1;
            const bool empty = next >= info.close;
            if (isVoidElement(name)) {
                out += '>';
                // Jumping to the Close event leaves out the end tag, along with anything recorded
                // inside the void element.
                pos = info.close;
            } else if (empty) {
                out += "></" + name + '>';
                pos = info.close;
            } else {
                out += '>';
            }
            break;
        }
        case detail::EventKind::Close:
            out += "</";
            out += d.tagName(index);
            out += '>';
            break;
        case detail::EventKind::Text:
            // HTML does not decode character references in script and style content, so escaping
            // it would change its meaning.
            if (d.texts[index].raw)
                out += d.textOf(d.texts[index]);
            else
                appendEscaped(out, d.textOf(d.texts[index]));
            break;
        case detail::EventKind::Comment:
            if (d.comments[index].instruction) {
                // The stored text of an instruction ends with its own "?" where it has one, so
                // only ">" is added.
                out += "<?";
                out += d.comments[index].text;
                out += '>';
            } else {
                out += "<!--";
                out += d.comments[index].text;
                out += "-->";
            }
            break;
        }
    }
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

} // namespace

QString Element::outerHtml() const
{
    if (isNull())
        return {};
    const detail::NodeInfo &info = m_document->nodes[m_index];
    return serialise(*m_document, info.open, info.close);
}

// Serialises what lies strictly between the element's own events: with Open at 4 and Close at 7,
// events 5 to 6. Adjacent events mean that there is no content.
QString Element::innerHtml() const
{
    if (isNull())
        return {};
    const detail::NodeInfo &info = m_document->nodes[m_index];
    if (info.close <= info.open + 1)
        return {};
    return serialise(*m_document, info.open + 1, info.close - 1);
}

Element Element::parent() const
{
    if (isNull())
        return {};
    const std::uint32_t parent = m_document->nodes[m_index].parent;
    // Number 0 is the document node, which is not an element, so a top-level element has a null
    // parent. A live element's parent is live as well, because remove() flags whole subtrees.
    return parent ? Element(m_document, parent) : Element();
}

// Direct live children only. The list is a snapshot: removing a child later leaves its handle in
// the list, but that handle then reports null.
QList<Element> Element::children() const
{
    QList<Element> result;
    if (isNull())
        return result;
    m_document->forEachChild(
        m_index, [&](std::uint32_t child) { result.append(Element(m_document, child)); });
    return result;
}

Element Element::first(const Selector &selector) const
{
    if (isNull())
        return {};
    const std::uint32_t index = m_document->firstMatch(selector, m_index);
    return index ? Element(m_document, index) : Element();
}

// The search covers the descendants of this element. Number 0 would mean the whole document, but
// the null check above keeps it from being passed as the scope.
QList<Element> Element::all(const Selector &selector) const
{
    if (isNull())
        return {};
    return m_document->elements(m_document->allMatches(selector, m_index));
}

// The subtree stays in place but is skipped from now on, so handles into it
// stay safe and report null. Element numbers are unchanged, so the indexes
// stay valid once removed entries are skipped.
void Element::remove()
{
    if (isNull())
        return;
    const detail::NodeInfo &info = m_document->nodes[m_index];
    // Descendants are numbered directly after their element, so one range covers the subtree.
    // Flagging each of them lets isLive() decide from a single entry, without climbing to the
    // ancestors.
    for (std::uint32_t i = m_index; i <= info.subtreeEnd; ++i)
        m_document->nodes[i].removed = true;
    // Makes the stored sibling positions out of date, so ensurePositions() counts again without
    // the removed elements.
    ++m_document->generation;
}

// Compares identity, not content: two elements with the same markup differ. Removal plays no part,
// so copies of one handle stay equal after their element is removed.
bool Element::operator==(const Element &other) const
{
    return m_document == other.m_document && m_index == other.m_index;
}

} // namespace html
