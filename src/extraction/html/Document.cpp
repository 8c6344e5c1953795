#include "extraction/html/DocumentData.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <QByteArray>

#include <climits>
#include <cstring>

namespace html {
namespace detail {
namespace {

void ignoreGenericError(void *, const char *, ...) {}
void ignoreStructuredError(void *, xmlErrorPtr) {}

// libxml2 reports some problems through its global handlers even when the
// parser is told not to; pages are outside input, so nothing may reach the
// console. The previous handlers come back afterwards.
class QuietLibxml
{
public:
    QuietLibxml()
        : m_generic(xmlGenericError), m_genericContext(xmlGenericErrorContext),
          m_structured(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext)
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
// silently drop the rest of the page; the tree walks here iterate, so depth
// costs no stack. Declared encodings are ignored: the input is always UTF-8.
constexpr int parserOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
    | HTML_PARSE_NONET | HTML_PARSE_COMPACT | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;

void replaceNulBytes(QByteArray &utf8)
{
    if (utf8.contains('\0'))
        utf8.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
}

} // namespace

// ---------------------------------------------------------------------------
// AtomTable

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
            m_strings.push_back(s);
            return slot.atom;
        }
        if (slot.hash == h && m_strings[slot.atom] == s)
            return slot.atom;
    }
}

void AtomTable::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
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

DocumentData::~DocumentData()
{
    for (xmlNode *node : detached)
        xmlFreeNode(node);
    if (doc)
        xmlFreeDoc(doc);
}

void DocumentData::ensureIndexed()
{
    if (!indexed) {
        buildIndex();
        indexed = true;
    }
}

// One walk over the tree in document order numbers the elements (the number
// lives in the node's _private slot) and records what the selector engine
// starts from. It iterates rather than recurses: pages can nest very deeply.
void DocumentData::buildIndex()
{
    nodes.clear();
    nodes.push_back(NodeInfo{});
    nodes[0].node = reinterpret_cast<xmlNode *>(doc);
    doc->_private = nullptr;

    std::vector<std::uint32_t> tagPairs, idPairs, classPairs, attributePairs;

    // Element and attribute names come from the parser's dictionary, so the
    // same name is usually the same pointer; a tiny cache skips the hashing.
    struct CacheSlot { const xmlChar *name = nullptr; std::uint32_t atom = noAtom; };
    CacheSlot tagCache[256], attributeCache[256];
    auto cachedAtom = [](CacheSlot *cache, AtomTable &table, const xmlChar *name) {
        CacheSlot &slot = cache[(reinterpret_cast<std::uintptr_t>(name) >> 4) & 255];
        if (slot.name != name) {
            slot.name = name;
            slot.atom = table.intern(view(name));
        }
        return slot.atom;
    };

    auto addElement = [&](xmlNode *n) {
        const auto index = std::uint32_t(nodes.size());
        n->_private = reinterpret_cast<void *>(std::uintptr_t(index));
        NodeInfo info;
        info.node = n;
        info.parent = indexOf(n->parent);
        info.subtreeEnd = index;
        info.tag = cachedAtom(tagCache, tags, n->name);
        info.classBegin = std::uint32_t(classAtoms.size());
        tagPairs.push_back(info.tag);
        tagPairs.push_back(index);

        const std::size_t firstAttributePair = attributePairs.size();
        for (xmlAttr *a = n->properties; a; a = a->next) {
            const std::uint32_t nameAtom = cachedAtom(attributeCache, attributeNames, a->name);
            bool seen = false;
            for (std::size_t i = firstAttributePair; i < attributePairs.size(); i += 2)
                seen = seen || attributePairs[i] == nameAtom;
            if (seen)
                continue; // a repeated attribute: the first one counts
            attributePairs.push_back(nameAtom);
            attributePairs.push_back(index);

            const std::string_view name = view(a->name);
            if (name == "id") {
                const std::string_view value = attributeValue(a);
                if (!value.empty()) {
                    info.id = ids.intern(value);
                    idPairs.push_back(info.id);
                    idPairs.push_back(index);
                }
            } else if (name == "class") {
                const std::string_view value = attributeValue(a);
                std::size_t i = 0;
                while (i < value.size()) {
                    while (i < value.size() && isAsciiSpace(value[i]))
                        ++i;
                    const std::size_t start = i;
                    while (i < value.size() && !isAsciiSpace(value[i]))
                        ++i;
                    if (i == start)
                        break;
                    const std::uint32_t atom = classes.intern(value.substr(start, i - start));
                    bool duplicate = false;
                    for (std::uint32_t k = info.classBegin; k < classAtoms.size(); ++k)
                        duplicate = duplicate || classAtoms[k] == atom;
                    if (duplicate)
                        continue;
                    classAtoms.push_back(atom);
                    classPairs.push_back(atom);
                    classPairs.push_back(index);
                }
            }
        }
        info.classCount = std::uint32_t(classAtoms.size()) - info.classBegin;
        nodes.push_back(info);
        return index;
    };

    xmlNode *n = doc->children;
    while (n) {
        if (n->type == XML_ELEMENT_NODE) {
            addElement(n);
            if (n->children) {
                n = n->children;
                continue;
            }
        }
        for (;;) {
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
            if (!n || n->type != XML_ELEMENT_NODE) {
                n = nullptr;
                break;
            }
            nodes[indexOf(n)].subtreeEnd = std::uint32_t(nodes.size() - 1);
        }
    }
    nodes[0].subtreeEnd = std::uint32_t(nodes.size() - 1);

    byTag.build(tags.size(), tagPairs);
    byId.build(ids.size(), idPairs);
    byClass.build(classes.size(), classPairs);
    byAttribute.build(attributeNames.size(), attributePairs);
    typeCounts.assign(tags.size(), 0);
}

std::string_view DocumentData::attributeValue(xmlAttr *attribute)
{
    xmlNode *child = attribute->children;
    if (!child)
        return {};
    if (!child->next && (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE))
        return view(child->content);
    // Not produced by the HTML parser, but a value split over several nodes
    // is still read correctly (and kept for the document's lifetime).
    auto found = composedValues.find(attribute);
    if (found == composedValues.end()) {
        xmlChar *joined = xmlNodeListGetString(doc, child, 1);
        found = composedValues.emplace(attribute, joined ? reinterpret_cast<const char *>(joined) : "").first;
        xmlFree(joined);
    }
    return found->second;
}

void DocumentData::ensurePositions(std::uint32_t parent)
{
    NodeInfo &p = nodes[parent];
    if (p.positionsStamp == generation)
        return;
    p.positionsStamp = generation;
    std::uint32_t count = 0;
    for (xmlNode *c = p.node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        NodeInfo &info = nodes[indexOf(c)];
        info.childPos = ++count;
        info.typePos = ++typeCounts[info.tag];
    }
    for (xmlNode *c = p.node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        NodeInfo &info = nodes[indexOf(c)];
        info.childPosFromEnd = count - info.childPos + 1;
        info.typePosFromEnd = typeCounts[info.tag] - info.typePos + 1;
    }
    for (xmlNode *c = p.node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            typeCounts[nodes[indexOf(c)].tag] = 0;
    }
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

Document::Document() : m_data(std::make_unique<detail::DocumentData>()) {}

Document::~Document() = default;

std::unique_ptr<Document> Document::parse(const QString &html)
{
    QStringView text(html);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    if (text.isEmpty())
        return fromValidUtf8(QByteArray());

    // libxml2 pulls the page in UTF-8 slices converted on demand, so a large
    // page never exists as a whole second copy beside the growing tree.
    struct Reader
    {
        QStringView rest;
        QByteArray pending;
        qsizetype offset = 0;
    } reader{text, {}, 0};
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

    std::unique_ptr<Document> document(new Document);
    detail::QuietLibxml quiet;
    xmlDoc *doc = htmlReadIO(read, nullptr, &reader, nullptr, "UTF-8", detail::parserOptions);
    document->adopt(doc);
    return document;
}

std::unique_ptr<Document> Document::parseUtf8(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    QByteArray bytes = utf8.isValidUtf8() ? utf8.toByteArray() : QString::fromUtf8(utf8).toUtf8();
    detail::replaceNulBytes(bytes);
    return fromValidUtf8(bytes);
}

std::unique_ptr<Document> Document::fromValidUtf8(const QByteArray &input)
{
    std::unique_ptr<Document> document(new Document);
    detail::QuietLibxml quiet;
    // No encoding is named: the input is valid UTF-8 (the parser's default),
    // and naming it would make libxml2 convert the page into another copy.
    xmlDoc *doc = nullptr;
    if (!input.isEmpty() && input.size() <= INT_MAX)
        doc = htmlReadMemory(input.constData(), int(input.size()), nullptr, nullptr,
                             detail::parserOptions);
    document->adopt(doc);
    return document;
}

// Takes a parsed tree, or makes an empty one when the parser gave up, so a
// document always has an <html> root.
void Document::adopt(xmlDoc *doc)
{
    if (!doc)
        doc = htmlNewDocNoDtD(nullptr, nullptr);
    if (!doc)
        throw std::bad_alloc();
    if (!xmlDocGetRootElement(doc))
        xmlDocSetRootElement(doc, xmlNewDocNode(doc, nullptr, BAD_CAST "html", nullptr));
    m_data->doc = doc;
}

Element Document::root() const
{
    m_data->ensureIndexed();
    xmlNode *root = xmlDocGetRootElement(m_data->doc);
    return root ? Element(m_data.get(), m_data->indexOf(root)) : Element();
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
    return QString::fromUtf8(reinterpret_cast<const char *>(m_document->nodes[m_index].node->name));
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

xmlAttr *findAttribute(xmlNode *node, const std::string &lowerName)
{
    for (xmlAttr *a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char *>(a->name), lowerName.c_str()) == 0)
            return a;
    }
    return nullptr;
}

} // namespace

std::optional<QString> Element::attr(QStringView name) const
{
    if (isNull())
        return std::nullopt;
    xmlAttr *a = findAttribute(m_document->nodes[m_index].node, lowerUtf8Name(name));
    if (!a)
        return std::nullopt;
    const std::string_view value = m_document->attributeValue(a);
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

bool Element::hasAttr(QStringView name) const
{
    return !isNull() && findAttribute(m_document->nodes[m_index].node, lowerUtf8Name(name));
}

QString Element::text() const
{
    if (isNull())
        return {};
    xmlNode *top = m_document->nodes[m_index].node;
    QByteArray bytes;
    xmlNode *n = top->children;
    while (n) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content)
                bytes.append(reinterpret_cast<const char *>(n->content));
        } else if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        while (n && !n->next) {
            n = n->parent;
            if (n == top)
                n = nullptr;
        }
        if (n)
            n = n->next;
    }
    return QString::fromUtf8(bytes);
}

namespace {

QString serialise(xmlDoc *doc, xmlNode *first, bool siblingsToo)
{
    detail::QuietLibxml quiet;
    xmlOutputBuffer *out = xmlAllocOutputBuffer(nullptr);
    if (!out)
        return {};
    for (xmlNode *n = first; n; n = siblingsToo ? n->next : nullptr)
        htmlNodeDumpFormatOutput(out, doc, n, "UTF-8", 0);
    xmlOutputBufferFlush(out);
    const xmlChar *content = xmlOutputBufferGetContent(out);
    const QString result = QString::fromUtf8(reinterpret_cast<const char *>(content),
                                             qsizetype(xmlOutputBufferGetSize(out)));
    xmlOutputBufferClose(out);
    return result;
}

} // namespace

QString Element::outerHtml() const
{
    if (isNull())
        return {};
    return serialise(m_document->doc, m_document->nodes[m_index].node, false);
}

QString Element::innerHtml() const
{
    if (isNull())
        return {};
    return serialise(m_document->doc, m_document->nodes[m_index].node->children, true);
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
    for (xmlNode *c = m_document->nodes[m_index].node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            result.append(Element(m_document, m_document->indexOf(c)));
    }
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

// The subtree is unlinked but freed only with the document, so handles into
// it stay safe; they report null from now on. Element numbers are unchanged,
// so the indexes stay valid once removed entries are skipped.
void Element::remove()
{
    if (isNull())
        return;
    detail::NodeInfo &info = m_document->nodes[m_index];
    for (std::uint32_t i = m_index; i <= info.subtreeEnd; ++i)
        m_document->nodes[i].removed = true;
    xmlUnlinkNode(info.node);
    m_document->detached.push_back(info.node);
    ++m_document->generation;
}

bool Element::operator==(const Element &other) const
{
    return m_document == other.m_document && m_index == other.m_index;
}

} // namespace html
