#include "extraction/html/DocumentData.h"

#include <QByteArray>
#include <array>
#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

namespace html {
namespace detail {
namespace {

void ignoreGenericError(void *, const char *, ...)
{ }
void ignoreStructuredError(void *, xmlErrorPtr)
{ }

// libxml2 reports some problems through its global handlers even when the
// parser is told not to; pages are outside input, so nothing may reach the
// console. The previous handlers come back afterwards.
class QuietLibxml
{
public:
    QuietLibxml()
        : m_generic(xmlGenericError)
        , m_genericContext(xmlGenericErrorContext)
        , m_structured(xmlStructuredError)
        , m_structuredContext(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
        xmlSetStructuredErrorFunc(nullptr, ignoreStructuredError);
    }
    ~QuietLibxml()
    {
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
    }
    QuietLibxml(const QuietLibxml &) = delete;
    QuietLibxml &operator=(const QuietLibxml &) = delete;

private:
    xmlGenericErrorFunc m_generic;
    void *m_genericContext;
    xmlStructuredErrorFunc m_structured;
    void *m_structuredContext;
};

std::uint64_t hashBytes(const char *p, std::size_t n)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        std::uint64_t v;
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

inline std::string_view view(const xmlChar *s)
{
    return s ? std::string_view(reinterpret_cast<const char *>(s)) : std::string_view();
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Markup from outside: NUL bytes would end libxml2's input early and invalid
// UTF-8 would make it switch to Latin-1 for the rest of the page.
// XML_PARSE_HUGE lifts libxml2's nesting limit of 256, past which it would
// silently drop the rest of the page; the walks here iterate, so depth costs
// no stack. Declared encodings are ignored: the input is always UTF-8.
constexpr int parserOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
    | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;

void replaceNulBytes(QByteArray &utf8)
{
    if (utf8.contains('\0'))
        utf8.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
}

// Builds the document from the parser's events, as libxml2's own tree
// builder would place them: text outside every element is dropped, and an
// element that starts after the root has closed goes into the root unless
// the document began with something else (a doctype, a comment), in which
// case it becomes a root of its own. Indexes for the selector engine are
// filled on the way, so the document needs no second walk.
class TreeBuilder
{
public:
    explicit TreeBuilder(DocumentData &d)
        : m_d(d)
    {
        m_d.nodes.push_back(NodeInfo {});
        m_d.events.push_back(makeEvent(EventKind::Open, 0));
    }

    void startElement(const xmlChar *name, const xmlChar **attributes)
    {
        std::uint32_t parent = m_open.empty() ? 0 : m_open.back();
        if (m_open.empty()) {
            if (m_firstChild == FirstChild::Element && m_pendingRoot != 0) {
                parent = m_pendingRoot;
            } else {
                closePendingRoot();
                if (m_firstChild == FirstChild::None)
                    m_firstChild = FirstChild::Element;
            }
        }
        const auto index = std::uint32_t(m_d.nodes.size());
        if (index >= 0x3FFFFFFFu)
            throw std::length_error("too many elements");
        NodeInfo info;
        info.parent = parent;
        info.subtreeEnd = index;
        info.open = std::uint32_t(m_d.events.size());
        info.tag = cachedAtom(m_tagCache, m_d.tags, name, localName(name));
        info.classBegin = std::uint32_t(m_d.classAtoms.size());
        info.attributeBegin = std::uint32_t(m_d.attributes.size());
        m_tagPairs.push_back(info.tag);
        m_tagPairs.push_back(index);
        for (const xmlChar **a = attributes; a && a[0]; a += 2)
            addAttribute(info, index, a[0], a[1]);
        info.attributeCount = std::uint32_t(m_d.attributes.size()) - info.attributeBegin;
        info.classCount = std::uint32_t(m_d.classAtoms.size()) - info.classBegin;
        m_d.nodes.push_back(info);
        m_d.events.push_back(makeEvent(EventKind::Open, index));
        m_open.push_back(index);
    }

    void endElement()
    {
        if (m_open.empty())
            return;
        const std::uint32_t index = m_open.back();
        m_open.pop_back();
        if (m_d.nodes[index].parent == 0)
            m_pendingRoot = index; // later elements may still go into it
        else
            close(index);
    }

    void characters(const xmlChar *text, int length, bool raw)
    {
        if (m_open.empty() || length <= 0)
            return;
        const auto number = std::uint32_t(m_d.texts.size());
        m_d.texts.push_back(TextRun {
            m_d.arena.store(reinterpret_cast<const char *>(text), std::size_t(length)), raw });
        m_d.events.push_back(makeEvent(EventKind::Text, number));
    }

    void comment(const xmlChar *text)
    {
        if (m_open.empty()) {
            documentChild();
            return;
        }
        const std::string_view content = view(text);
        addComment(Comment { m_d.arena.store(content.data(), content.size()), false });
    }

    void processingInstruction(const xmlChar *target, const xmlChar *data)
    {
        if (m_open.empty()) {
            documentChild();
            return;
        }
        std::string text(view(target));
        if (data) {
            text += ' ';
            text += view(data);
        }
        addComment(Comment { m_d.arena.store(text.data(), text.size()), true });
    }

    // A doctype, processing instruction or comment at the top of the document.
    void documentChild()
    {
        if (m_firstChild == FirstChild::None)
            m_firstChild = FirstChild::Other;
    }
    // A doctype always becomes the document's first child.
    void doctype() { m_firstChild = FirstChild::Other; }

    void finish()
    {
        while (!m_open.empty())
            endElement();
        closePendingRoot();
        if (m_d.nodes.size() == 1) {
            // No element at all: an empty <html> root.
            startElement(BAD_CAST "html", nullptr);
            endElement();
            closePendingRoot();
        }
        m_d.nodes[0].subtreeEnd = std::uint32_t(m_d.nodes.size() - 1);
        m_d.nodes[0].close = std::uint32_t(m_d.events.size());
        m_d.events.push_back(makeEvent(EventKind::Close, 0));

        m_d.byTag.build(m_d.tags.size(), m_tagPairs);
        m_d.byId.build(m_d.ids.size(), m_idPairs);
        m_d.byClass.build(m_d.classes.size(), m_classPairs);
        m_d.byAttribute.build(m_d.attributeNames.size(), m_attributePairs);
        m_d.typeCounts.assign(m_d.tags.size(), 0);
    }

private:
    enum class FirstChild { None, Element, Other };

    // Names come from the parser's dictionary, so the same name is usually
    // the same pointer; a tiny cache skips the hashing.
    struct CacheSlot
    {
        const xmlChar *name = nullptr;
        std::uint32_t atom = noAtom;
    };
    static std::uint32_t cachedAtom(CacheSlot *cache, AtomTable &table, const xmlChar *name)
    {
        return cachedAtom(cache, table, name, view(name));
    }
    static std::uint32_t cachedAtom(CacheSlot *cache, AtomTable &table, const xmlChar *name,
                                    std::string_view text)
    {
        CacheSlot &slot = cache[(reinterpret_cast<std::uintptr_t>(name) >> 4) & 255];
        if (slot.name != name) {
            slot.name = name;
            slot.atom = table.intern(text);
        }
        return slot.atom;
    }

    // Element names drop a namespace prefix ("a:text" is a "text" element),
    // as in libxml2's own tree.
    static std::string_view localName(const xmlChar *name)
    {
        const std::string_view full = view(name);
        const std::size_t colon = full.find(':');
        if (colon == 0 || colon == std::string_view::npos || colon + 1 == full.size())
            return full;
        return full.substr(colon + 1);
    }

    void addAttribute(NodeInfo &info, std::uint32_t index, const xmlChar *name,
                      const xmlChar *value)
    {
        const std::uint32_t nameAtom = cachedAtom(m_attributeCache, m_d.attributeNames, name);
        for (std::uint32_t i = info.attributeBegin; i < m_d.attributes.size(); ++i) {
            if (m_d.attributes[i].name == nameAtom)
                return; // a repeated attribute: the first one counts
        }
        // Boolean attributes written bare read as their own name.
        if (!value && htmlIsBooleanAttr(name))
            value = name;
        const std::string_view text = view(value);
        Attribute attribute;
        attribute.name = nameAtom;
        attribute.value
            = text.empty() ? std::string_view() : m_d.arena.store(text.data(), text.size());
        attribute.written = value != nullptr;
        m_d.attributes.push_back(attribute);
        m_attributePairs.push_back(nameAtom);
        m_attributePairs.push_back(index);

        const std::string_view attributeName = view(name);
        if (attributeName == "id") {
            if (!text.empty()) {
                info.id = m_d.ids.intern(text);
                m_idPairs.push_back(info.id);
                m_idPairs.push_back(index);
            }
        } else if (attributeName == "class") {
            std::size_t i = 0;
            while (i < text.size()) {
                while (i < text.size() && isAsciiSpace(text[i]))
                    ++i;
                const std::size_t start = i;
                while (i < text.size() && !isAsciiSpace(text[i]))
                    ++i;
                if (i == start)
                    break;
                const std::uint32_t atom = m_d.classes.intern(text.substr(start, i - start));
                bool duplicate = false;
                for (std::uint32_t k = info.classBegin; k < m_d.classAtoms.size(); ++k)
                    duplicate = duplicate || m_d.classAtoms[k] == atom;
                if (duplicate)
                    continue;
                m_d.classAtoms.push_back(atom);
                m_classPairs.push_back(atom);
                m_classPairs.push_back(index);
            }
        }
    }

    void addComment(Comment comment)
    {
        const auto number = std::uint32_t(m_d.comments.size());
        m_d.comments.push_back(comment);
        m_d.events.push_back(makeEvent(EventKind::Comment, number));
    }

    void close(std::uint32_t index)
    {
        NodeInfo &info = m_d.nodes[index];
        info.subtreeEnd = std::uint32_t(m_d.nodes.size() - 1);
        info.close = std::uint32_t(m_d.events.size());
        m_d.events.push_back(makeEvent(EventKind::Close, index));
    }

    void closePendingRoot()
    {
        if (m_pendingRoot != 0)
            close(m_pendingRoot);
        m_pendingRoot = 0;
    }

    DocumentData &m_d;
    std::vector<std::uint32_t> m_open; // elements the parser has open
    std::uint32_t m_pendingRoot = 0; // a closed root whose end is not yet written
    FirstChild m_firstChild = FirstChild::None;
    std::vector<std::uint32_t> m_tagPairs, m_idPairs, m_classPairs, m_attributePairs;
    CacheSlot m_tagCache[256], m_attributeCache[256];
};

// The parser's callbacks. Exceptions (out of memory, too many elements)
// must not cross libxml2's C frames: the first one stops the parser and is
// thrown again once it has returned.
struct ParseState
{
    TreeBuilder builder;
    std::exception_ptr failure;
};

template<typename Work> void guarded(void *context, Work work)
{
    auto *parser = static_cast<htmlParserCtxtPtr>(context);
    auto *state = static_cast<ParseState *>(parser->_private);
    if (state->failure)
        return;
    try {
        work(state->builder);
    } catch (...) {
        state->failure = std::current_exception();
        xmlStopParser(parser);
    }
}

void onStartElement(void *context, const xmlChar *name, const xmlChar **attributes)
{
    guarded(context, [&](TreeBuilder &b) { b.startElement(name, attributes); });
}
void onEndElement(void *context, const xmlChar *)
{
    guarded(context, [&](TreeBuilder &b) { b.endElement(); });
}
void onCharacters(void *context, const xmlChar *text, int length)
{
    guarded(context, [&](TreeBuilder &b) { b.characters(text, length, false); });
}
void onRawText(void *context, const xmlChar *text, int length)
{
    guarded(context, [&](TreeBuilder &b) { b.characters(text, length, true); });
}
void onComment(void *context, const xmlChar *text)
{
    guarded(context, [&](TreeBuilder &b) { b.comment(text); });
}
void onProcessingInstruction(void *context, const xmlChar *target, const xmlChar *data)
{
    guarded(context, [&](TreeBuilder &b) { b.processingInstruction(target, data); });
}
void onDoctype(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    guarded(context, [&](TreeBuilder &b) { b.doctype(); });
}
void onIgnorableWhitespace(void *, const xmlChar *, int)
{ }

// Runs the parser over the input and builds the document. No encoding is
// named: the input is valid UTF-8, and naming it would make libxml2 convert
// it once more.
void buildFrom(xmlParserInputBufferPtr input, DocumentData &d)
{
    if (!input)
        throw std::bad_alloc();
    htmlParserCtxtPtr parser = htmlNewParserCtxt();
    xmlParserInputPtr stream
        = parser ? xmlNewIOInputStream(parser, input, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!stream) {
        xmlFreeParserInputBuffer(input);
        if (parser)
            htmlFreeParserCtxt(parser);
        throw std::bad_alloc();
    }
    inputPush(parser, stream);
    htmlSAXHandler handler {};
    xmlSAX2InitHtmlDefaultSAXHandler(&handler);
    handler.startDocument = nullptr;
    handler.endDocument = nullptr;
    handler.internalSubset = onDoctype;
    handler.startElement = onStartElement;
    handler.endElement = onEndElement;
    handler.characters = onCharacters;
    handler.cdataBlock = onRawText;
    handler.ignorableWhitespace = onIgnorableWhitespace;
    handler.comment = onComment;
    handler.processingInstruction = onProcessingInstruction;
    handler.reference = nullptr;
    handler.warning = nullptr;
    handler.error = nullptr;
    std::memcpy(parser->sax, &handler, sizeof(handler));

    ParseState state { TreeBuilder(d), nullptr };
    parser->_private = &state;
    htmlCtxtUseOptions(parser, parserOptions);
    // The input is UTF-8; left unsaid, the parser would read bytes above
    // 0x7F as Latin-1.
    parser->charset = XML_CHAR_ENCODING_UTF8;
    htmlParseDocument(parser);
    parser->_private = nullptr;
    htmlFreeParserCtxt(parser);
    if (state.failure)
        std::rethrow_exception(state.failure);
    state.builder.finish();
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
    if (size > largestBlock / 4) {
        m_blocks.push_back(std::make_unique<char[]>(size));
        std::memcpy(m_blocks.back().get(), data, size);
        return { m_blocks.back().get(), size };
    }
    if (size > m_left) {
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
        if (slot.hash == h && m_strings[slot.atom] == s)
            return slot.atom;
    }
}

std::uint32_t AtomTable::intern(std::string_view s)
{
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

void AtomTable::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot {});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.atom == noAtom)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].atom != noAtom)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void AtomIndex::build(std::uint32_t atomCount, const std::vector<std::uint32_t> &pairs)
{
    offsets.assign(std::size_t(atomCount) + 1, 0);
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        ++offsets[pairs[i] + 1];
    for (std::uint32_t a = 0; a < atomCount; ++a)
        offsets[a + 1] += offsets[a];
    elements.resize(pairs.size() / 2);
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

void DocumentData::ensurePositions(std::uint32_t parent)
{
    NodeInfo &p = nodes[parent];
    if (p.positionsStamp == generation)
        return;
    p.positionsStamp = generation;
    std::uint32_t count = 0;
    forEachChild(parent, [&](std::uint32_t c) {
        NodeInfo &info = nodes[c];
        info.childPos = ++count;
        info.typePos = ++typeCounts[info.tag];
    });
    forEachChild(parent, [&](std::uint32_t c) {
        NodeInfo &info = nodes[c];
        info.childPosFromEnd = count - info.childPos + 1;
        info.typePosFromEnd = typeCounts[info.tag] - info.typePos + 1;
    });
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

Document::~Document() = default;

std::unique_ptr<Document> Document::parse(const QString &html)
{
    QStringView text(html);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    if (text.isEmpty())
        return fromSlices(nullptr, nullptr);

    // libxml2 pulls the page in UTF-8 slices converted on demand, so a large
    // page never exists as a whole second copy.
    struct Reader
    {
        QStringView rest;
        QByteArray pending;
        qsizetype offset = 0;
    } reader { text, {}, 0 };
    const auto read = [](void *context, char *buffer, int length) -> int {
        auto *r = static_cast<Reader *>(context);
        constexpr qsizetype sliceLength = 64 * 1024;
        if (r->offset == r->pending.size()) {
            if (r->rest.isEmpty())
                return 0;
            qsizetype take = std::min(sliceLength, r->rest.size());
            // Never split a surrogate pair between two slices.
            if (take < r->rest.size() && r->rest.at(take - 1).isHighSurrogate())
                --take;
            r->pending = r->rest.first(take).toUtf8(); // lone surrogates become U+FFFD
            detail::replaceNulBytes(r->pending);
            r->rest = r->rest.sliced(take);
            r->offset = 0;
        }
        const qsizetype n = std::min<qsizetype>(length, r->pending.size() - r->offset);
        std::memcpy(buffer, r->pending.constData() + r->offset, size_t(n));
        r->offset += n;
        return int(n);
    };

    return fromSlices(read, &reader);
}

std::unique_ptr<Document> Document::parseUtf8(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    if (utf8.isEmpty())
        return fromSlices(nullptr, nullptr);

    // libxml2 pulls the page in slices, each checked on the way: valid UTF-8
    // without NUL bytes, the usual page, goes to the parser as it is; other
    // slices are mended first. A slice never ends inside a character, so
    // mending slice by slice gives what mending the whole page would.
    struct Reader
    {
        QByteArrayView rest;
        QByteArrayView current;
        QByteArray mended;
    } reader { utf8, {}, {} };
    const auto read = [](void *context, char *buffer, int length) -> int {
        auto *r = static_cast<Reader *>(context);
        constexpr qsizetype sliceLength = 64 * 1024;
        if (r->current.isEmpty()) {
            if (r->rest.isEmpty())
                return 0;
            qsizetype take = std::min(sliceLength, r->rest.size());
            while (take > 0 && take < r->rest.size()
                   && (static_cast<unsigned char>(r->rest[take]) & 0xC0) == 0x80)
                --take;
            if (take == 0)
                take = std::min(sliceLength, r->rest.size());
            const QByteArrayView slice = r->rest.first(take);
            r->rest = r->rest.sliced(take);
            if (slice.isValidUtf8() && !slice.contains('\0')) {
                r->current = slice;
            } else {
                r->mended = QString::fromUtf8(slice).toUtf8();
                detail::replaceNulBytes(r->mended);
                r->current = r->mended;
            }
        }
        const qsizetype n = std::min<qsizetype>(length, r->current.size());
        std::memcpy(buffer, r->current.data(), size_t(n));
        r->current = r->current.sliced(n);
        return int(n);
    };
    return fromSlices(read, &reader);
}

std::unique_ptr<Document> Document::fromSlices(int (*read)(void *, char *, int), void *context)
{
    std::unique_ptr<Document> document(new Document);
    if (!read) {
        // No input: just the empty <html> root.
        detail::TreeBuilder builder(*document->m_data);
        builder.finish();
        return document;
    }
    detail::QuietLibxml quiet;
    detail::buildFrom(xmlParserInputBufferCreateIO(read, nullptr, context, XML_CHAR_ENCODING_NONE),
                      *document->m_data);
    return document;
}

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
// them with ASCII letters in lower case.
std::string lowerUtf8Name(QStringView name)
{
    QByteArray utf8 = name.toUtf8();
    for (char &c : utf8) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return utf8.toStdString();
}

} // namespace

std::optional<QString> Element::attr(QStringView name) const
{
    if (isNull())
        return std::nullopt;
    const detail::Attribute *a = m_document->findAttribute(m_index, lowerUtf8Name(name));
    if (!a)
        return std::nullopt;
    return QString::fromUtf8(a->value.data(), qsizetype(a->value.size()));
}

bool Element::hasAttr(QStringView name) const
{
    return !isNull() && m_document->findAttribute(m_index, lowerUtf8Name(name));
}

namespace {

// Walks an element's subtree in document order, leaving out removed
// elements: `open` and `close` get each element's number, `text` each text
// run.
template<typename Open, typename Close, typename Text>
void walkSubtree(const detail::DocumentData &d, std::uint32_t element, Open open, Close close,
                 Text text)
{
    const std::uint32_t end = d.nodes[element].close;
    for (std::uint32_t pos = d.nodes[element].open + 1; pos < end; ++pos) {
        const std::uint32_t event = d.events[pos];
        const std::uint32_t index = detail::eventIndex(event);
        switch (detail::eventKind(event)) {
        case detail::EventKind::Open:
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
        std::array<std::uint32_t, 26> lengths {};
        for (const std::string_view name : inlineTags)
            lengths[size_t(name.front() - 'a')] |= 1u << name.size();
        return lengths;
    }();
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

QString Element::text() const
{
    if (isNull())
        return {};
    QByteArray bytes;
    walkSubtree(
        *m_document, m_index, [](std::uint32_t) {}, [](std::uint32_t) {},
        [&](const detail::TextRun &run) {
            bytes.append(run.text.data(), qsizetype(run.text.size()));
        });
    return QString::fromUtf8(bytes);
}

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
            if (run.raw)
                return;
            if (pendingSpace && !bytes.isEmpty())
                bytes.append(' ');
            pendingSpace = false;
            afterClose = false;
            bytes.append(run.text.data(), qsizetype(run.text.size()));
        });
    return QString::fromUtf8(bytes);
}

namespace {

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
                if (const std::size_t end = text.find("-->", i + 4);
                    end != std::string_view::npos) {
                    out += text.substr(i, end + 3 - i);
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
        const auto c = static_cast<unsigned char>(value[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || std::strchr("-_.!~*'()@/:=?;#%&,+", c) != nullptr;
        if (plain && c != 0) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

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

void appendAttribute(std::string &out, const detail::DocumentData &d, const detail::Attribute &a,
                     std::string_view element)
{
    const std::string_view name = d.attributeNames.string(a.name);
    out += ' ';
    out += name;
    const std::string nameText(name);
    if (!a.written || htmlIsBooleanAttr(BAD_CAST nameText.c_str()))
        return;
    out += '=';
    std::string value;
    appendEscaped(value, a.value, true);
    if (name == "href" || name == "src" || name == "action" || (name == "name" && element == "a")) {
        std::string address;
        appendAddress(address, value);
        value = std::move(address);
    }
    appendQuoted(out, value);
}

// Writes the events from..to (inclusive) as HTML, the way libxml2 writes its
// tree: void elements without an end tag, script and style content as it is.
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
            const htmlElemDesc *desc = htmlTagLookup(BAD_CAST name.c_str());
            std::uint32_t next = pos + 1;
            while (next < info.close && detail::eventKind(d.events[next]) == detail::EventKind::Open
                   && d.nodes[detail::eventIndex(d.events[next])].removed)
                next = d.nodes[detail::eventIndex(d.events[next])].close + 1;
            const bool empty = next >= info.close;
            if (desc && desc->empty) {
                out += '>';
                pos = info.close;
            } else if (empty) {
                if (desc && desc->saveEndTag && name != "html" && name != "body")
                    out += '>';
                else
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
            if (d.texts[index].raw)
                out += d.texts[index].text;
            else
                appendEscaped(out, d.texts[index].text);
            break;
        case detail::EventKind::Comment:
            if (d.comments[index].instruction) {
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
    return parent ? Element(m_document, parent) : Element();
}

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
    for (std::uint32_t i = m_index; i <= info.subtreeEnd; ++i)
        m_document->nodes[i].removed = true;
    ++m_document->generation;
}

bool Element::operator==(const Element &other) const
{
    return m_document == other.m_document && m_index == other.m_index;
}

} // namespace html
