/*
 * Builds a document tree from HTML tokens, following the tree construction rules of the HTML
 * standard, and then flattens it into the arrays and indexes of DocumentData. Input first has its
 * line breaks turned into line feeds; the tokenizer then feeds tags, text, comments and the
 * doctype to the builder, which sends them to the foreign-content rules or to the current
 * insertion mode. The modes share a stack of open elements, a list of active formatting elements
 * and an append-only store of nodes, attributes and text, and a mode that cannot take a token
 * changes the state and processes the token again. The builder also switches the tokenizer's state
 * for content such as scripts and titles, so the two must be joined before the run. Laying out
 * moves the text and attributes away and frees the nodes, so it comes last, and a dump has to be
 * taken instead of it, not after it.
 */
#include "extraction/html/TreeBuilder.h"

#include "extraction/html/Tokenizer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace html::detail {
namespace {

// The tag names tree construction treats by name. They are interned first,
// so a known tag's atom is its number here.
// clang-format off
#define MARBLEWEFT_KNOWN_TAGS(X) \
    X(A, "a") \
    X(Address, "address") \
    X(Applet, "applet") \
    X(Area, "area") \
    X(Article, "article") \
    X(Aside, "aside") \
    X(B, "b") \
    X(Base, "base") \
    X(Basefont, "basefont") \
    X(Bgsound, "bgsound") \
    X(Big, "big") \
    X(Blockquote, "blockquote") \
    X(Body, "body") \
    X(Br, "br") \
    X(Button, "button") \
    X(Caption, "caption") \
    X(Center, "center") \
    X(Code, "code") \
    X(Col, "col") \
    X(Colgroup, "colgroup") \
    X(Dd, "dd") \
    X(Details, "details") \
    X(Dialog, "dialog") \
    X(Dir, "dir") \
    X(Div, "div") \
    X(Dl, "dl") \
    X(Dt, "dt") \
    X(Em, "em") \
    X(Embed, "embed") \
    X(Fieldset, "fieldset") \
    X(Figcaption, "figcaption") \
    X(Figure, "figure") \
    X(Font, "font") \
    X(Footer, "footer") \
    X(Form, "form") \
    X(Frame, "frame") \
    X(Frameset, "frameset") \
    X(H1, "h1") \
    X(H2, "h2") \
    X(H3, "h3") \
    X(H4, "h4") \
    X(H5, "h5") \
    X(H6, "h6") \
    X(Head, "head") \
    X(Header, "header") \
    X(Hgroup, "hgroup") \
    X(Hr, "hr") \
    X(Html, "html") \
    X(I, "i") \
    X(Iframe, "iframe") \
    X(Image, "image") \
    X(Img, "img") \
    X(Input, "input") \
    X(Keygen, "keygen") \
    X(Li, "li") \
    X(Link, "link") \
    X(Listing, "listing") \
    X(Main, "main") \
    X(Marquee, "marquee") \
    X(Menu, "menu") \
    X(Meta, "meta") \
    X(Nav, "nav") \
    X(Nobr, "nobr") \
    X(Noembed, "noembed") \
    X(Noframes, "noframes") \
    X(Noscript, "noscript") \
    X(Object, "object") \
    X(Ol, "ol") \
    X(Optgroup, "optgroup") \
    X(Option, "option") \
    X(P, "p") \
    X(Param, "param") \
    X(Plaintext, "plaintext") \
    X(Pre, "pre") \
    X(Rb, "rb") \
    X(Rp, "rp") \
    X(Rt, "rt") \
    X(Rtc, "rtc") \
    X(Ruby, "ruby") \
    X(S, "s") \
    X(Script, "script") \
    X(Search, "search") \
    X(Section, "section") \
    X(Select, "select") \
    X(Small, "small") \
    X(Source, "source") \
    X(Span, "span") \
    X(Strike, "strike") \
    X(Strong, "strong") \
    X(Style, "style") \
    X(Sub, "sub") \
    X(Summary, "summary") \
    X(Sup, "sup") \
    X(Table, "table") \
    X(Tbody, "tbody") \
    X(Td, "td") \
    X(Template, "template") \
    X(Textarea, "textarea") \
    X(Tfoot, "tfoot") \
    X(Th, "th") \
    X(Thead, "thead") \
    X(Title, "title") \
    X(Tr, "tr") \
    X(Track, "track") \
    X(Tt, "tt") \
    X(U, "u") \
    X(Ul, "ul") \
    X(Var, "var") \
    X(Wbr, "wbr") \
    X(Xmp, "xmp") \
    X(Math, "math") \
    X(Svg, "svg") \
    X(Mi, "mi") \
    X(Mo, "mo") \
    X(Mn, "mn") \
    X(Ms, "ms") \
    X(Mtext, "mtext") \
    X(AnnotationXml, "annotation-xml") \
    X(Foreignobject, "foreignobject") \
    X(Desc, "desc") \
    X(Malignmark, "malignmark") \
    X(Mglyph, "mglyph") \
    X(Menuitem, "menuitem") \
    X(Selectedcontent, "selectedcontent")
// clang-format on

enum Tag : std::uint32_t {
// Pastes a T before each name, so A becomes TA with value 0, Address becomes TAddress with value
// 1, and so on in list order. The order matters beyond this enum: popUntilHeading and the heading
// start tags compare against the range TH1 to TH6, which works because those six stand next to
// each other in the list.
#define MARBLEWEFT_TAG_ENUM(id, text) T##id,
    MARBLEWEFT_KNOWN_TAGS(MARBLEWEFT_TAG_ENUM)
#undef MARBLEWEFT_TAG_ENUM
        KnownTagCount
};

// Made from the same list as the enum, so the name at position n belongs to the tag with number n.
// The TreeBuilder constructor interns them in this order to make atoms and enum values agree.
constexpr std::string_view knownTagNames[] = {
#define MARBLEWEFT_TAG_NAME(id, text) text,
    MARBLEWEFT_KNOWN_TAGS(MARBLEWEFT_TAG_NAME)
#undef MARBLEWEFT_TAG_NAME
};

// Document is node 0 alone. Text, Comment and Doctype nodes use begin and count for their content,
// and Element nodes use them for their attributes.
enum class Kind : std::uint8_t { Document, Element, Text, Comment, Doctype };

// Stands for a missing node index and also for a missing stack or list position. Positions held in
// a std::size_t are compared with this same 32-bit value, not with -1. newNode stops far below it,
// so a real node index cannot collide with it.
constexpr std::uint32_t none = 0xFFFFFFFFu;
// Active formatting elements kept after the last marker, at most.
constexpr std::size_t maxFormattingEntries = 64;

// A tree node linked by indexes into the NodeStore instead of pointers. A new node has no links;
// insertBefore and detach are what keep parent, first, last, next and prev consistent with each
// other.
struct Node
{
    std::uint32_t parent = none, first = none, last = none, next = none, prev = none;
    Kind kind = Kind::Element;
    Namespace ns = Namespace::Html;
    // Set by createElement for certain SVG elements and for annotation-xml with an HTML encoding:
    // start tags and text inside such an element follow the HTML rules although the element itself
    // is foreign.
    bool htmlIntegrationPoint : 1 = false;
    bool skipText : 1 = false; // script or style content the readers never read
    // Kept by markOpen and markClosed, so reconstructFormatting can ask whether an element is open
    // without searching the stack.
    bool open : 1 = false; // on the stack of open elements
    bool inMarkup : 1 = false; // text: its slice is of the markup, not of the text store
    // For a tag in the known list this equals its Tag value; other tags get higher atoms from the
    // document's tag table.
    std::uint32_t name = noAtom; // element: tag atom
    // Element: its attributes; text, comment, doctype: its slice of the text store.
    std::uint32_t begin = 0, count = 0;
};

// The nodes of the tree being built, in blocks of a fixed size: the store
// never moves or doubles, so it holds hardly more than the nodes the page
// makes, where a reserved or doubled array held up to twice that beside the
// document being laid out.
class NodeStore
{
public:
    // The high bits of the index choose the block and the low nine bits the slot: node 1000 is
    // slot 488 of block 1, since 1000 = 512 + 488. A reference stays valid while nodes are added,
    // because growth moves the pointers to the blocks and not the nodes. Several methods hold such
    // references across newNode.
    Node &operator[](std::uint32_t i) { return m_blocks[i >> blockShift][i & blockMask]; }
    const Node &operator[](std::uint32_t i) const
    {
        return m_blocks[i >> blockShift][i & blockMask];
    }
    std::size_t size() const { return m_size; }
    void push_back(const Node &node)
    {
        // The size is a multiple of 512 when the last block is full or there is none yet, so
        // blocks are added at sizes 0, 512, 1024 and so on.
        if ((m_size & blockMask) == 0)
            m_blocks.push_back(std::make_unique<Node[]>(blockSize));
        m_blocks[m_size >> blockShift][m_size & blockMask] = node;
        ++m_size;
    }
    // Frees every block.
    void release()
    {
        // Swapping with an empty vector also gives back the vector's own memory, which clear would
        // keep.
        std::vector<std::unique_ptr<Node[]>>().swap(m_blocks);
        m_size = 0;
    }

private:
    // A shift of 9 makes blocks of 512 nodes. Size and mask are derived from it, so this is the
    // one number to change.
    static constexpr std::size_t blockShift = 9;
    static constexpr std::size_t blockSize = std::size_t(1) << blockShift;
    static constexpr std::size_t blockMask = blockSize - 1;

    std::vector<std::unique_ptr<Node[]>> m_blocks;
    std::size_t m_size = 0;
};

// The builder's attributes become the document's as they are: elements
// keep their ranges, whatever order they end up in.
using BuildAttribute = Attribute;

// The insertion modes of the HTML standard. They decide how the next token is treated when the
// foreign-content rules do not apply. Text and InTableText are temporary: they go back to the mode
// saved in m_originalMode.
enum class Mode : std::uint8_t {
    Initial,
    BeforeHtml,
    BeforeHead,
    InHead,
    InHeadNoscript,
    AfterHead,
    InBody,
    Text,
    InTable,
    InTableText,
    InCaption,
    InColumnGroup,
    InTableBody,
    InRow,
    InCell,
    InTemplate,
    AfterBody,
    InFrameset,
    AfterFrameset,
    AfterAfterBody,
    AfterAfterFrameset,
};

// The five characters HTML counts as whitespace. Vertical tab and the no-break space are not among
// them, so they count as visible text.
bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Returns the length of the whitespace at the start. A result equal to s.size() means the text is
// nothing but whitespace, which is how several callers use it; empty text gives 0 and passes that
// test too.
std::size_t leadingSpaces(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && isSpaceByte(s[i]))
        ++i;
    return i;
}

// Folds just A to Z, where adding 32 turns 'A' (65) into 'a' (97). Other bytes, including those of
// multi-byte UTF-8 characters, must match exactly, and the result does not depend on a locale.
bool asciiCaseEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

bool asciiCaseStartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && asciiCaseEqual(s.substr(0, prefix.size()), prefix);
}

// Whether a doctype puts the document in quirks mode (where a <table>
// does not close an open <p>): the legacy public and system identifiers.
bool isQuirksDoctype(const DoctypeToken &token)
{
    // A doctype the tokenizer flagged as broken, or one whose name is not html, decides the matter
    // before the identifiers are looked at.
    if (token.forceQuirks || token.name != "html")
        return true;
    // An absent identifier reads as empty here. Absent and present-but-empty still differ for the
    // tests below, which is why they ask hasPublic and hasSystem as well.
    const std::string_view publicId = token.hasPublic ? token.publicId : std::string_view();
    const std::string_view systemId = token.hasSystem ? token.systemId : std::string_view();
    if (token.hasPublic
        && (asciiCaseEqual(publicId, "-//W3O//DTD W3 HTML Strict 3.0//EN//")
            || asciiCaseEqual(publicId, "-/W3C/DTD HTML 4.0 Transitional/EN")
            || asciiCaseEqual(publicId, "HTML")))
        return true;
    if (token.hasSystem
        && asciiCaseEqual(systemId, "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd"))
        return true;
    // The remaining rules look at the public identifier, so a plain <!DOCTYPE html> leaves here
    // with false and keeps its paragraphs closing before tables.
    if (!token.hasPublic)
        return false;
    static constexpr std::string_view prefixes[] = {
        "+//Silmaril//dtd html Pro v0r11 19970101//",
        "-//AS//DTD HTML 3.0 asWedit + extensions//",
        "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//",
        "-//IETF//DTD HTML 2.0 Level 1//",
        "-//IETF//DTD HTML 2.0 Level 2//",
        "-//IETF//DTD HTML 2.0 Strict Level 1//",
        "-//IETF//DTD HTML 2.0 Strict Level 2//",
        "-//IETF//DTD HTML 2.0 Strict//",
        "-//IETF//DTD HTML 2.0//",
        "-//IETF//DTD HTML 2.1E//",
        "-//IETF//DTD HTML 3.0//",
        "-//IETF//DTD HTML 3.2 Final//",
        "-//IETF//DTD HTML 3.2//",
        "-//IETF//DTD HTML 3//",
        "-//IETF//DTD HTML Level 0//",
        "-//IETF//DTD HTML Level 1//",
        "-//IETF//DTD HTML Level 2//",
        "-//IETF//DTD HTML Level 3//",
        "-//IETF//DTD HTML Strict Level 0//",
        "-//IETF//DTD HTML Strict Level 1//",
        "-//IETF//DTD HTML Strict Level 2//",
        "-//IETF//DTD HTML Strict Level 3//",
        "-//IETF//DTD HTML Strict//",
        "-//IETF//DTD HTML//",
        "-//Metrius//DTD Metrius Presentational//",
        "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//",
        "-//Microsoft//DTD Internet Explorer 2.0 HTML//",
        "-//Microsoft//DTD Internet Explorer 2.0 Tables//",
        "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//",
        "-//Microsoft//DTD Internet Explorer 3.0 HTML//",
        "-//Microsoft//DTD Internet Explorer 3.0 Tables//",
        "-//Netscape Comm. Corp.//DTD HTML//",
        "-//Netscape Comm. Corp.//DTD Strict HTML//",
        "-//O'Reilly and Associates//DTD HTML 2.0//",
        "-//O'Reilly and Associates//DTD HTML Extended 1.0//",
        "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//",
        "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//",
        "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//",
        "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//",
        "-//Spyglass//DTD HTML 2.0 Extended//",
        "-//Sun Microsystems Corp.//DTD HotJava HTML//",
        "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//",
        "-//W3C//DTD HTML 3 1995-03-24//",
        "-//W3C//DTD HTML 3.2 Draft//",
        "-//W3C//DTD HTML 3.2 Final//",
        "-//W3C//DTD HTML 3.2//",
        "-//W3C//DTD HTML 3.2S Draft//",
        "-//W3C//DTD HTML 4.0 Frameset//",
        "-//W3C//DTD HTML 4.0 Transitional//",
        "-//W3C//DTD HTML Experimental 19960712//",
        "-//W3C//DTD HTML Experimental 970421//",
        "-//W3C//DTD W3 HTML//",
        "-//W3O//DTD W3 HTML 3.0//",
        "-//WebTechs//DTD Mozilla HTML 2.0//",
        "-//WebTechs//DTD Mozilla HTML//",
    };
    // A prefix match lets an identifier with a different ending, such as another language code
    // after the last slashes, count the same.
    for (const std::string_view prefix : prefixes) {
        if (asciiCaseStartsWith(publicId, prefix))
            return true;
    }
    // These two HTML 4.01 families mean quirks just when the system identifier is missing. With a
    // system identifier present the result is false.
    return !token.hasSystem
        && (asciiCaseStartsWith(publicId, "-//W3C//DTD HTML 4.01 Frameset//")
            || asciiCaseStartsWith(publicId, "-//W3C//DTD HTML 4.01 Transitional//"));
}

// An entry in the list of active formatting elements. It keeps the name and attribute range
// besides the node, so that an equal element can be made again after the first one was closed. The
// range stays readable because m_attributes only grows while parsing.
struct FormattingEntry
{
    std::uint32_t node = none; // none: a marker
    std::uint32_t name = noAtom;
    std::uint32_t attributeBegin = 0, attributeCount = 0;
};

// Receives tokens, edits the tree and finally lays it out. It writes into the DocumentData given
// to it, and keeps references to that and to the options, so both must outlive the builder.
class TreeBuilder
{
public:
    TreeBuilder(DocumentData &d, const ParseOptions &options)
        : m_d(d)
        , m_options(options)
    {
        // Interning the known names first, in list order, gives them the atoms 0, 1, 2 and so on,
        // equal to their Tag values. That needs a tag table that is still empty; with other names
        // in it the switches on tag values would match the wrong tags.
        for (std::string_view name : knownTagNames)
            m_d.tags.intern(name);
        // Attribute names compared on elements are interned once here, so later lookups compare
        // numbers instead of strings.
        m_idAtom = m_d.attributeNames.intern("id");
        m_classAtom = m_d.attributeNames.intern("class");
        m_typeAtom = m_d.attributeNames.intern("type");
        m_encodingAtom = m_d.attributeNames.intern("encoding");
        m_multipleAtom = m_d.attributeNames.intern("multiple");
        m_selectedAtom = m_d.attributeNames.intern("selected");
        // The document takes index 0, which the rest of the code writes as a literal 0. It goes in
        // without newNode, so the element, text and comment counts leave it out.
        m_nodes.push_back(Node { .kind = Kind::Document });
    }

    // The builder and the tokenizer refer to each other, so this link is set after both exist. It
    // must be set before startFragment and before the first token, because tags such as <title>
    // change the tokenizer's state through it.
    void setTokenizer(Tokenizer<TreeBuilder> *tokenizer) { m_tokenizer = tokenizer; }
    // The markup the document keeps, where text runs may be viewed.
    void setKeptMarkup(std::string_view markup)
    {
        // Offsets into the markup are kept in 32-bit fields under the same limit as text lengths.
        // Larger markup leaves m_markup empty; inMarkup then answers false and text is copied into
        // m_text instead.
        if (markup.size() < 0x3FFFFFF0u)
            m_markup = markup;
    }
    void startFragment();

    // Token entry points (the tokenizer's sink).
    void characters(std::string_view text);
    // startTag, endTag, characters, comment and doctype take one token each; endOfFile ends the
    // run. They choose between foreign and HTML rules and handle the line feed skipped after
    // <pre>, leaving the rest to the process methods.
    void startTag(TagToken &token);
    void endTag(TagToken &token);
    void comment(std::string_view text);
    void doctype(DoctypeToken &token);
    void endOfFile();
    bool cdataAllowed() const
    {
        // CDATA sections have a meaning just inside SVG and MathML. For a fragment with nothing
        // but its root open, the context element answers, so a fragment parsed inside an svg
        // element allows them from the start.
        const std::uint32_t n = adjustedCurrentNode();
        return n != none && m_nodes[n].ns != Namespace::Html;
    }

    void layOut();
    std::string dump() const;

private:
    // A start tag reduced to what the rules need. The name is already an atom, and it can differ
    // from the token's name: <image> is handled again with the name TImg and the same token.
    struct StartTag
    {
        std::uint32_t name;
        TagToken *token; // null for the tags the algorithm makes up
        bool selfClosing;
    };

    // -- nodes --------------------------------------------------------------
    bool is(std::uint32_t n, std::uint32_t tag) const
    {
        // Compares namespace and name together. An SVG title or a MathML element with an HTML name
        // therefore does not pass for the HTML element, which the scope and stack methods rely on.
        return m_nodes[n].ns == Namespace::Html && m_nodes[n].name == tag;
    }
    // The element that new content goes into, or none while nothing is open.
    std::uint32_t current() const { return m_open.empty() ? none : m_open.back(); }
    // Markup set as a select element's content, which takes no other select
    // and no input.
    bool inSelectFragment() const { return m_options.fragment && is(m_context, TSelect); }
    std::uint32_t adjustedCurrentNode() const
    {
        if (m_options.fragment && m_open.size() == 1)
            return m_context;
        return current();
    }
    // Where an attribute's value is kept for the document: in the markup
    // when it may be viewed there, else in the document's own arena.
    std::string_view storedValue(const TokenAttribute &a)
    {
        // An empty verbatim view means the value cannot be shown from the markup, and the decoded
        // value is then copied. An empty value takes that path as well.
        if (m_options.markupOutlivesDocument && !a.verbatim.empty())
            return a.verbatim;
        return m_d.arena.store(a.value.data(), a.value.size());
    }
    bool inMarkup(std::string_view text) const
    {
        // Tests the addresses, not the content: the whole of the text has to lie within the kept
        // markup. Decoded or assembled strings live elsewhere and fail the test, so insertText
        // copies them.
        return !m_markup.empty() && text.data() >= m_markup.data()
            && text.data() + text.size() <= m_markup.data() + m_markup.size();
    }
    std::string_view nodeText(const Node &node) const
    {
        // Reads m_text for stored runs, so it gives the right answer just until layOut moves that
        // string away.
        return node.inMarkup ? m_markup.substr(node.begin, node.count)
                             : std::string_view(m_text).substr(node.begin, node.count);
    }
    std::uint32_t newNode(Node node)
    {
        // The limit keeps node indexes far from the value of none and within 30 bits. Exceeding it
        // throws, and the document is left unfinished.
        if (m_nodes.size() >= 0x3FFFFFF0u)
            throw std::length_error("too many nodes");
        // The counts size the arrays in layOut. Nodes that are detached later stay counted, so
        // they are upper bounds and not exact numbers.
        if (node.kind == Kind::Element)
            ++m_elementCount;
        else if (node.kind == Kind::Text)
            ++m_textCount;
        else if (node.kind == Kind::Comment)
            ++m_commentCount;
        // The node is stored but not yet linked; the caller places it with insertBefore or
        // appendChild. The fragment's context element is left unlinked on purpose.
        m_nodes.push_back(node);
        return std::uint32_t(m_nodes.size() - 1);
    }
    void appendChild(std::uint32_t parent, std::uint32_t child)
    {
        insertBefore(parent, child, none);
    }
    void insertBefore(std::uint32_t parent, std::uint32_t child, std::uint32_t before);
    void detach(std::uint32_t child);
    std::uint32_t createElement(std::uint32_t name, Namespace ns, const TagToken *token,
                                std::uint32_t copyBegin = 0, std::uint32_t copyCount = 0);
    void addAttributesIfMissing(std::uint32_t element, const TagToken &token);
    bool hasAttribute(std::uint32_t element, std::uint32_t name) const;
    std::string_view attributeValue(std::uint32_t element, std::uint32_t name) const;

    // -- insertion ----------------------------------------------------------
    struct Place
    {
        // Where a new node goes: as a child of parent, in front of before, or at the end when
        // before is none. This has to be worked out before the node is inserted, since it depends
        // on the current stack.
        std::uint32_t parent;
        std::uint32_t before;
    };
    // Works out that position from the current node, or from the given target instead when one is
    // passed.
    Place appropriatePlace(std::uint32_t overrideTarget = none) const;
    std::uint32_t insertElement(const StartTag &tag, Namespace ns = Namespace::Html);
    std::uint32_t insertHtml(std::uint32_t name)
    {
        return insertElement(StartTag { name, nullptr, false });
    }
    void insertForeign(const StartTag &tag, Namespace ns);
    void insertText(std::string_view text);
    void insertComment(std::string_view text, Place place);
    // Open elements are counted per HTML tag and flagged, so the checks of
    // whether one is open cost no walk down a deep stack.
    void markOpen(std::uint32_t n)
    {
        Node &node = m_nodes[n];
        node.open = true;
        // SVG and MathML elements share one table, apart from the HTML counts, so openCount
        // answers for HTML elements and foreignEndTag can ask about the foreign ones.
        std::vector<std::uint32_t> &counts
            = node.ns == Namespace::Html ? m_openCount : m_foreignOpenCount;
        // Tags outside the known list have atoms past the table's first size, so the table grows
        // when such an element is opened.
        if (node.name >= counts.size())
            counts.resize(std::size_t(node.name) + 1, 0);
        ++counts[node.name];
    }
    void markClosed(std::uint32_t n)
    {
        // Takes back exactly one markOpen for the same node. Calling it for a node that is not
        // open would wrap the unsigned count, and the tag would seem open from then on.
        Node &node = m_nodes[n];
        node.open = false;
        --(node.ns == Namespace::Html ? m_openCount : m_foreignOpenCount)[node.name];
    }
    std::uint32_t openCount(std::uint32_t tag) const
    {
        return tag < m_openCount.size() ? m_openCount[tag] : 0;
    }
    // The element goes on the stack before the index is told, because indexPushed reads it from
    // m_open. While the index is marked dirty nothing is updated, as the next question rebuilds it
    // whole.
    void push(std::uint32_t n)
    {
        m_open.push_back(n);
        markOpen(n);
        if (!m_stackIndexDirty)
            indexPushed(m_open.size() - 1);
    }
    // Needs an open element. It is the common way off the stack, so the work tied to closing an
    // element is done here; code that removes from the middle has to repeat it, as removeFromStack
    // does.
    void pop()
    {
        // The option's content is complete at this moment, so this is when it can be copied into
        // the selectedcontent element.
        if (m_open.back() == m_selectedOption)
            showSelectedOption();
        // Must run before pop_back, since it looks up the element at this position to undo its
        // entries.
        if (!m_stackIndexDirty)
            indexPopping(m_open.size() - 1);
        markClosed(m_open.back());
        m_open.pop_back();
    }
    // Where on the stack the topmost open element of each HTML tag and the
    // topmost boundary of each scope are, so scope checks and resetting
    // the insertion mode take no walk down a deep stack. Kept up as
    // elements are pushed and popped; a change inside the stack (the
    // adoption agency) has it rebuilt at the next question.
    void indexPushed(std::size_t position);
    void indexPopping(std::size_t position);
    void ensureStackIndex();
    std::size_t topmost(std::uint32_t tag) // none when no such element is open
    {
        ensureStackIndex();
        // Stored positions are one too high so that 0 can mean none open: a stored 3 is stack
        // position 2. Atoms past the end of the table belong to tags that were not pushed.
        return tag < m_topOf.size() && m_topOf[tag] ? m_topOf[tag] - 1 : none;
    }
    // Pops up to and including the nearest HTML element with this tag: from html, body, div, p,
    // asking for div leaves html, body. With no such element open it would empty the stack, so
    // callers first make sure one is there.
    void popUntilTag(std::uint32_t tag)
    {
        while (!m_open.empty()) {
            const bool found = is(current(), tag);
            pop();
            if (found)
                break;
        }
    }
    void popUntilNode(std::uint32_t node)
    {
        while (!m_open.empty()) {
            const bool found = current() == node;
            pop();
            if (found)
                break;
        }
    }
    void popUntilHeading();
    void removeFromStack(std::uint32_t node);

    // -- a select's selectedcontent -----------------------------------------
    // A customizable select shows a copy of its selected option inside its
    // <selectedcontent>; the copy is made as the option is closed.
    void noteSelectPart(std::uint32_t element);
    void showSelectedOption();
    void copyChildren(std::uint32_t from, std::uint32_t to);

    // -- scopes -------------------------------------------------------------
    enum class Scope { Default, ListItem, Button, Table };
    // The values of Scope also serve as positions in m_boundaries, where Default is 0 and Table is
    // 3. A new scope needs a larger array there and a higher loop limit in indexPushed.
    bool isScopeBoundary(std::uint32_t n, Scope scope) const;
    bool inScope(std::uint32_t tag, Scope scope = Scope::Default);
    bool nodeInScope(std::uint32_t node, Scope scope = Scope::Default) const;
    bool headingInScope();
    // True when at least one of the tags is in table scope. The table body rules use it to find
    // out whether there is a section to close.
    bool anyInTableScope(std::initializer_list<std::uint32_t> tags)
    {
        for (std::uint32_t t : tags) {
            if (inScope(t, Scope::Table))
                return true;
        }
        return false;
    }
    bool isSpecial(std::uint32_t n) const;
    void generateImpliedEndTags(std::uint32_t except = noAtom);
    void generateAllImpliedEndTagsThoroughly();
    void closePElement();
    void closeCell();
    void clearStackBackTo(std::initializer_list<std::uint32_t> tags);

    // -- active formatting elements ----------------------------------------
    void pushFormatting(std::uint32_t node, const StartTag &tag);
    void reconstructFormatting();
    void clearFormattingToMarker();
    std::size_t formattingIndexOf(std::uint32_t node) const;
    bool adoptionAgency(std::uint32_t tag);
    void anyOtherEndTag(std::uint32_t tag);

    // -- modes --------------------------------------------------------------
    void resetInsertionMode();
    void resetInsertionModeFromIndex();
    void processStartTag(const StartTag &tag);
    void processEndTag(std::uint32_t tag);
    void processCharacters(std::string_view text);
    void processComment(std::string_view text);
    bool processEof();
    void startTagInBody(const StartTag &tag);
    void endTagInBody(std::uint32_t tag);
    void startTagInHead(const StartTag &tag);
    void endTagInHead(std::uint32_t tag);
    void startTagInTable(const StartTag &tag);
    void endTagInTable(std::uint32_t tag);
    void startTagInTemplate(const StartTag &tag);
    void charactersInBody(std::string_view text);
    void charactersInTable(std::string_view text);
    void flushTableText();
    void foreignStartTag(const StartTag &tag);
    void foreignEndTag(std::uint32_t tag);
    void foreignCharacters(std::string_view text);
    bool usesForeignRules(bool startTag, std::uint32_t name) const;
    void genericText(const StartTag &tag, TokenizerState state);
    void startTagInHeadNoscript(const StartTag &tag);
    void afterHeadStartTag(const StartTag &tag);
    // The five MathML elements that hold plain text. Inside them, text and nearly all start tags
    // follow the HTML rules.
    bool isMathMlTextIntegrationPoint(std::uint32_t n) const
    {
        if (m_nodes[n].ns != Namespace::MathMl)
            return false;
        const std::uint32_t t = m_nodes[n].name;
        return t == TMi || t == TMo || t == TMn || t == TMs || t == TMtext;
    }

    DocumentData &m_d;
    const ParseOptions &m_options;
    Tokenizer<TreeBuilder> *m_tokenizer = nullptr;
    // Nodes are appended and not removed one by one: a detached node keeps its slot and its index,
    // so indexes kept elsewhere stay meaningful until release.
    NodeStore m_nodes;
    std::size_t m_elementCount = 0;
    std::size_t m_textCount = 0; // text nodes made, some of them later detached
    std::size_t m_commentCount = 0;
    // Grows at the end and is not shortened while parsing. Elements and formatting entries refer
    // to it by position, so removing or reordering entries would give them the wrong attributes.
    std::vector<BuildAttribute> m_attributes;
    // Append-only as well, because nodes hold offsets into it. It also carries the packed doctype.
    std::string m_text; // text and comment content
    std::string_view m_markup; // set when the document keeps the markup
    // Position 0 is the root <html> and the last is the current node. The body, when there is one,
    // is looked for at position 1.
    std::vector<std::uint32_t> m_open;
    std::vector<std::uint32_t> m_openCount = std::vector<std::uint32_t>(KnownTagCount, 0);
    std::vector<std::uint32_t> m_foreignOpenCount; // per tag atom, SVG and MathML elements
    std::vector<std::uint32_t> m_prevSame; // per position: 1 + that of the next lower same tag
    std::vector<std::uint32_t> m_topOf; // per HTML tag atom: 1 + the topmost position
    std::vector<std::uint32_t> m_boundaries[4]; // per scope: positions, rising
    // Set when something is removed from or inserted into the middle of the stack, which shifts
    // the positions above it. topmost repairs the index before answering.
    bool m_stackIndexDirty = false;
    // Oldest first, with markers where a table cell, caption, template, applet, marquee or object
    // begins. Searches by tag stop at the last marker, so formatting from outside is not closed or
    // reopened within such an element.
    std::vector<FormattingEntry> m_formatting;
    // The mode to use inside each open template, innermost last. Going back to a template's
    // content reads the last one in resetInsertionMode.
    std::vector<Mode> m_templateModes;
    Mode m_mode = Mode::Initial;
    // Where Text and InTableText return to. One field is enough because both are left before the
    // other can be entered: pending table text is flushed before a tag is handled.
    Mode m_originalMode = Mode::Initial;
    // m_head is the head element, needed again for tags that come after it was closed. m_form is
    // the open form that blocks a nested one, and m_context is a fragment's context element, which
    // is not part of the tree.
    std::uint32_t m_head = none, m_form = none, m_context = none;
    // The select whose options are being read, its first selectedcontent and
    // the option it has selected so far (none: no copy to keep up).
    std::uint32_t m_select = none, m_selectedContent = none, m_selectedOption = none;
    // True while nothing has been seen that a page must keep, which is what lets a late <frameset>
    // throw the body away. Visible text and many start tags clear it for good.
    bool m_framesetOk = true;
    // On while content that does not belong in a table is handled; appropriatePlace then puts it
    // in front of the table. Whoever sets it also clears it straight afterwards.
    bool m_fosterParenting = false;
    bool m_skipNewline = false; // right after <pre>, <listing>, <textarea>
    // Looked at in one place: outside quirks mode a <table> closes an open paragraph.
    bool m_quirks = false;
    // Characters met directly in a table wait here until another kind of token arrives, because
    // whether they may stay in the table depends on the run as a whole.
    std::string m_tableText;
    bool m_tableTextHasNonSpace = false;
    // Atoms from the document's attribute name table, set in the constructor.
    std::uint32_t m_idAtom, m_classAtom, m_typeAtom, m_encodingAtom, m_multipleAtom, m_selectedAtom;
    std::vector<std::uint32_t> m_tagPairs, m_idPairs, m_classPairs, m_attributePairs;
};

// ---------------------------------------------------------------------------
// Nodes

void TreeBuilder::insertBefore(std::uint32_t parent, std::uint32_t child, std::uint32_t before)
{
    // The child must not be linked anywhere, as its old links are simply overwritten; callers
    // detach it first. When before is given it must be a child of parent. The reference to the
    // child survives because nodes do not move.
    Node &c = m_nodes[child];
    c.parent = parent;
    // Appending: the old last child, if there is one, gets this node as its next. In an empty
    // parent the node becomes both first and last.
    if (before == none) {
        c.prev = m_nodes[parent].last;
        c.next = none;
        if (c.prev != none)
            m_nodes[c.prev].next = child;
        else
            m_nodes[parent].first = child;
        m_nodes[parent].last = child;
    } else {
        // Putting the node in front of a sibling. The parent's last child cannot change here, and
        // first changes just when that sibling had nothing before it.
        c.next = before;
        c.prev = m_nodes[before].prev;
        m_nodes[before].prev = child;
        if (c.prev != none)
            m_nodes[c.prev].next = child;
        else
            m_nodes[parent].first = child;
    }
}

// Takes a node out of its parent's list and leaves the node's own children attached, so a whole
// subtree can be moved. It does not touch the stack of open elements: an element can be out of the
// tree and still open.
void TreeBuilder::detach(std::uint32_t child)
{
    Node &c = m_nodes[child];
    // A node without a parent has no neighbours to mend, so detaching twice does no harm.
    if (c.parent == none)
        return;
    Node &p = m_nodes[c.parent];
    if (c.prev != none)
        m_nodes[c.prev].next = c.next;
    else
        p.first = c.next;
    if (c.next != none)
        m_nodes[c.next].prev = c.prev;
    else
        p.last = c.prev;
    c.parent = c.next = c.prev = none;
}

// Makes an element without placing or opening it. Attributes come from the token when there is
// one, and otherwise are copied from a range already in the list, which is how formatting elements
// and the selected option are duplicated.
std::uint32_t TreeBuilder::createElement(std::uint32_t name, Namespace ns, const TagToken *token,
                                         std::uint32_t copyBegin, std::uint32_t copyCount)
{
    Node node;
    node.kind = Kind::Element;
    node.ns = ns;
    node.name = name;
    // The element's range starts at the present end of the list. Nothing else may add attributes
    // until the loop below is finished, or the range would take in foreign entries.
    node.begin = std::uint32_t(m_attributes.size());
    const std::uint32_t index = newNode(node);
    if (token) {
        for (std::size_t i = 0; i < token->count; ++i) {
            const TokenAttribute &a = token->attributes[i];
            m_attributes.emplace_back(m_d.attributeNames.intern(a.name), storedValue(a), true);
        }
    } else {
        // Copies entries from an earlier part of the same list by index, since the list may move
        // in memory as it grows. Copied entries do not store the value's characters again.
        for (std::uint32_t i = 0; i < copyCount; ++i)
            m_attributes.push_back(m_attributes[copyBegin + i]);
    }
    Node &n = m_nodes[index];
    n.count = std::uint32_t(m_attributes.size()) - n.begin;
    // annotation-xml holds HTML when its encoding attribute says so. A missing attribute reads as
    // empty and matches neither name, leaving the element under the foreign rules.
    if (ns == Namespace::MathMl && name == TAnnotationXml) {
        const std::string_view encoding = attributeValue(index, m_encodingAtom);
        n.htmlIntegrationPoint = asciiCaseEqual(encoding, "text/html")
            || asciiCaseEqual(encoding, "application/xhtml+xml");
    } else if (ns == Namespace::Svg) {
        n.htmlIntegrationPoint = name == TForeignobject || name == TDesc || name == TTitle;
    }
    // Decided once, when the element is made, so insertText can drop the content without looking
    // at attributes again. With keepAllText the content of scripts and styles is kept like other
    // text.
    if (!m_options.keepAllText && ns == Namespace::Html && (name == TScript || name == TStyle)) {
        // JSON blocks (ld+json among them) are data the readers read; the
        // rest is code and styling.
        const std::string_view type = attributeValue(index, m_typeAtom);
        bool json = false;
        // Looks for json anywhere in the type, ignoring case. In application/ld+json it is found
        // at i = 15, the last position the limit allows for 19 characters; a type shorter than
        // four characters skips the loop.
        for (std::size_t i = 0; i + 4 <= type.size() && !json; ++i)
            json = asciiCaseEqual(type.substr(i, 4), "json");
        // A style is skipped whatever its type says, and a script unless its type mentions json.
        n.skipText = name == TStyle || !json;
    }
    return index;
}

// A walk over the element's own attributes, comparing atoms. An attribute with an empty value
// counts as present.
bool TreeBuilder::hasAttribute(std::uint32_t element, std::uint32_t name) const
{
    const Node &n = m_nodes[element];
    for (std::uint32_t i = 0; i < n.count; ++i) {
        if (m_attributes[n.begin + i].name == name)
            return true;
    }
    return false;
}

// Gives the value of the first attribute with that name. Missing and empty look the same to the
// caller; hasAttribute tells them apart.
std::string_view TreeBuilder::attributeValue(std::uint32_t element, std::uint32_t name) const
{
    const Node &n = m_nodes[element];
    for (std::uint32_t i = 0; i < n.count; ++i) {
        if (m_attributes[n.begin + i].name == name)
            return m_attributes[n.begin + i].value();
    }
    return {};
}

// A second <html> or <body> tag lends the element the attributes it lacks.
// The element's attributes move to the end of the list to grow there.
void TreeBuilder::addAttributesIfMissing(std::uint32_t element, const TagToken &token)
{
    bool moved = false;
    // Attributes added in this loop are seen by the next check too, so a name repeated in the
    // token is added once.
    for (std::size_t i = 0; i < token.count; ++i) {
        const std::uint32_t name = m_d.attributeNames.intern(token.attributes[i].name);
        if (hasAttribute(element, name))
            continue;
        Node &n = m_nodes[element];
        // An element whose attributes already end the list can grow where it is. Otherwise they
        // are copied to the end; the old entries stay behind unused, since removing them would
        // shift the ranges of other elements.
        if (!moved && n.begin + n.count != m_attributes.size()) {
            const std::uint32_t begin = std::uint32_t(m_attributes.size());
            for (std::uint32_t k = 0; k < n.count; ++k)
                m_attributes.push_back(m_attributes[n.begin + k]);
            n.begin = begin;
        }
        // From here on the range ends where the list ends, because nothing else adds to it during
        // this loop, so the remaining attributes follow directly without another move.
        moved = true;
        const std::string &value = token.attributes[i].value;
        m_attributes.emplace_back(name, m_d.arena.store(value.data(), value.size()), true);
        ++m_nodes[element].count;
    }
}

// ---------------------------------------------------------------------------
// Insertion

TreeBuilder::Place TreeBuilder::appropriatePlace(std::uint32_t overrideTarget) const
{
    // Usually the new node simply goes at the end of the target. The branch below is for stray
    // content in tables, such as the text in <table>x<tr>, which is shown before the table instead
    // of inside it.
    const std::uint32_t target = overrideTarget != none ? overrideTarget : current();
    // Foster parenting concerns just the elements that may not hold such content. Once a cell or a
    // stray element within the table is the target, content goes into it as usual.
    if (m_fosterParenting
        && (is(target, TTable) || is(target, TTbody) || is(target, TTfoot) || is(target, TThead)
            || is(target, TTr))) {
        std::size_t lastTemplate = none, lastTable = none;
        // Goes down from the top and notes the highest template and the highest table, stopping as
        // soon as both are known. The sentinel keeps a later, lower match from replacing the
        // first.
        for (std::size_t i = m_open.size(); i-- > 0;) {
            if (lastTemplate == none && is(m_open[i], TTemplate))
                lastTemplate = i;
            if (lastTable == none && is(m_open[i], TTable))
                lastTable = i;
            if (lastTemplate != none && lastTable != none)
                break;
        }
        // A template opened above the table, or without a table, holds the content itself, so it
        // is appended there.
        if (lastTemplate != none && (lastTable == none || lastTemplate > lastTable))
            return { m_open[lastTemplate], none };
        // Possible when a fragment has table parts as its context: with no table on the stack the
        // root element takes the content.
        if (lastTable == none)
            return { m_open[0], none };
        // The usual case: the content becomes the sibling just before the table, in whatever
        // element holds the table now.
        const std::uint32_t table = m_open[lastTable];
        if (m_nodes[table].parent != none)
            return { m_nodes[table].parent, table };
        // The table has been taken out of the tree but is still open, so the element beneath it on
        // the stack takes the content. Position lastTable - 1 exists because the root <html> lies
        // below a table.
        return { m_open[lastTable - 1], none };
    }
    return { target, none };
}

// The common way to open an element: find the place, make the element, link it and push it.
// Callers that want a void element, such as <br>, pop it again at once.
std::uint32_t TreeBuilder::insertElement(const StartTag &tag, Namespace ns)
{
    const Place place = appropriatePlace();
    const std::uint32_t element = createElement(tag.name, ns, tag.token);
    insertBefore(place.parent, element, place.before);
    if (ns == Namespace::Html
        && (tag.name == TSelect || tag.name == TOption || tag.name == TSelectedcontent))
        noteSelectPart(element);
    push(element);
    return element;
}

// Keeps track of which select, option and selectedcontent belong together as they are inserted. It
// is called for these three tags alone.
void TreeBuilder::noteSelectPart(std::uint32_t element)
{
    const std::uint32_t tag = m_nodes[element].name;
    // A new single-choice select starts afresh and forgets what was noted for the one before.
    if (tag == TSelect) {
        // A multiple-choice select shows no single option.
        m_select = hasAttribute(element, m_multipleAtom) ? none : element;
        m_selectedContent = m_selectedOption = none;
        return;
    }
    // The part counts just when the nearest open select is the one being followed. Options in a
    // multiple select or outside a select change nothing.
    const std::size_t position = topmost(TSelect);
    if (m_select == none || position == none || m_open[position] != m_select)
        return;
    if (tag == TSelectedcontent) {
        // One inside an option is that option's content, not the select's.
        if (m_selectedContent == none && openCount(TOption) == 0)
            m_selectedContent = element;
        return;
    }
    // The first option is selected until one says it is.
    if (m_selectedOption == none || hasAttribute(element, m_selectedAtom))
        m_selectedOption = element;
}

// Replaces the content of the selectedcontent element with a copy of the selected option's
// children. With options A, B selected and C, the copy of A is made when A closes and is then
// replaced by B's; C is not selected, so closing it copies nothing.
void TreeBuilder::showSelectedOption()
{
    if (m_selectedContent == none)
        return;
    Node &target = m_nodes[m_selectedContent];
    // An earlier option may have been copied here already, so its copy goes first. The detached
    // nodes keep their place in the store.
    while (target.first != none)
        detach(target.first);
    copyChildren(m_selectedOption, m_selectedContent);
}

// A deep copy without recursion: each copied element's children are copied
// when the walk reaches it.
void TreeBuilder::copyChildren(std::uint32_t from, std::uint32_t to)
{
    // Each pair holds an element and its copy whose children are still to be made. The order in
    // which pairs are taken affects just which subtree is filled first, as the children of one
    // element are appended in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending { { from, to } };
    while (!pending.empty()) {
        const auto [source, copy] = pending.back();
        pending.pop_back();
        for (std::uint32_t child = m_nodes[source].first; child != none;
             child = m_nodes[child].next) {
            // A copy of the node by value, because the fields are needed after new nodes have been
            // made.
            const Node original = m_nodes[child];
            std::uint32_t made;
            if (original.kind == Kind::Element) {
                // Goes through createElement so that the flags for skipped text and integration
                // points are worked out for the copy too. The copies are not pushed on the stack
                // and are not noted as select parts.
                made = createElement(original.name, original.ns, nullptr, original.begin,
                                     original.count);
                pending.emplace_back(child, made);
            } else {
                // Text and comments share the original's slice.
                Node node = original;
                // The links must be cleared, or the copy would point at the original's siblings.
                // Sharing the slice works because the stores are append-only: if the original run
                // grows later, the copy still sees the characters it had.
                node.parent = node.first = node.last = node.next = node.prev = none;
                made = newNode(node);
            }
            appendChild(copy, made);
        }
    }
}

// In SVG and MathML a slash really closes the element, so <path/> is taken off the stack at once.
// For HTML elements the flag is not looked at.
void TreeBuilder::insertForeign(const StartTag &tag, Namespace ns)
{
    insertElement(tag, ns);
    if (tag.selfClosing)
        pop();
}

// Adds text at the current place and joins it to a text node standing directly before that place,
// so neighbouring pieces make one run.
void TreeBuilder::insertText(std::string_view text)
{
    const Place place = appropriatePlace();
    if (m_nodes[place.parent].kind == Kind::Document)
        return;
    // Content of scripts and styles the readers do not want is dropped before it costs any memory.
    if (m_nodes[place.parent].skipText)
        return;
    // A text run's length has 30 bits in the document.
    constexpr std::size_t maxText = 0x3FFFFFF0u;
    // Checked against the whole store plus the new text, so offsets fit as well as lengths. Text
    // viewed in the markup is checked too, although it adds nothing to the store.
    if (m_text.size() + text.size() >= maxText)
        throw std::length_error("text too long");
    // The node that would be the new one's left neighbour: the last child when appending, or the
    // one before the table with foster parenting. If it is text, no new node is needed.
    const std::uint32_t previous
        = place.before == none ? m_nodes[place.parent].last : m_nodes[place.before].prev;
    if (previous != none && m_nodes[previous].kind == Kind::Text) {
        Node &t = m_nodes[previous];
        // With kept markup, suppose "a", a decoded "&" and "b" arrive in turn. The first is a view
        // of one byte; the "&" is not in the markup, so "a" is copied to the store and the "&"
        // added to it; "b" then follows in the store, giving one run of three.
        if (t.inMarkup) {
            // Text that goes on where the run stands in the markup extends it.
            if (inMarkup(text) && text.data() == m_markup.data() + t.begin + t.count) {
                if (t.count + text.size() >= maxText)
                    throw std::length_error("text too long");
                t.count += std::uint32_t(text.size());
                return;
            }
            // The run cannot go on as a view, so what it covers is copied to the end of the store,
            // where the new text follows it directly.
            const std::size_t begin = m_text.size();
            m_text.append(m_markup.substr(t.begin, t.count));
            t.begin = std::uint32_t(begin);
            t.inMarkup = false;
        } else if (t.begin + t.count != m_text.size()) {
            // Not the last text written: it moves to the end to grow there.
            const std::size_t begin = m_text.size();
            // Appends a part of the string to itself, which std::string allows. The old characters
            // stay where they were, since other nodes may share them.
            m_text.append(m_text, t.begin, t.count);
            t.begin = std::uint32_t(begin);
        }
        // By now the run ends exactly where the store ends, so appending the text and raising the
        // count keeps the slice in one piece.
        m_text.append(text);
        t.count += std::uint32_t(text.size());
        return;
    }
    Node node;
    node.kind = Kind::Text;
    node.count = std::uint32_t(text.size());
    // A new run: a view when the text lies in the kept markup, and otherwise a copy in the store.
    // inMarkup on the node tells later readers which of the two strings begin refers to.
    if (inMarkup(text)) {
        // Text written as it reads is viewed where the markup holds it.
        node.inMarkup = true;
        node.begin = std::uint32_t(text.data() - m_markup.data());
    } else {
        node.begin = std::uint32_t(m_text.size());
        m_text.append(text);
    }
    // The place was found before the node was made and is still right, since nothing has been
    // linked in between.
    insertBefore(place.parent, newNode(node), place.before);
}

// Comments are copied into m_text even when the markup is kept, so their readers need not ask
// which string to use. Unlike text, neighbouring comments stay separate nodes.
void TreeBuilder::insertComment(std::string_view text, Place place)
{
    Node node;
    node.kind = Kind::Comment;
    node.begin = std::uint32_t(m_text.size());
    node.count = std::uint32_t(text.size());
    m_text.append(text);
    insertBefore(place.parent, newNode(node), place.before);
}

// Pops up to and including the nearest heading, whichever level it has. The end tag rules check
// headingInScope first, so there is one to find.
void TreeBuilder::popUntilHeading()
{
    while (!m_open.empty()) {
        const std::uint32_t n = current();
        // A range test on the Tag values, which depends on H1 to H6 being neighbours in the known
        // tag list.
        const bool heading
            = m_nodes[n].ns == Namespace::Html && m_nodes[n].name >= TH1 && m_nodes[n].name <= TH6;
        pop();
        if (heading)
            break;
    }
}

// Closes one element and leaves those above it open, as misnested forms and formatting need. The
// node stays in the tree, and nothing happens when it is not on the stack.
void TreeBuilder::removeFromStack(std::uint32_t node)
{
    for (std::size_t i = m_open.size(); i-- > 0;) {
        if (m_open[i] != node)
            continue;
        // The top element can use the ordinary way out, which keeps the index up to date and
        // avoids a rebuild.
        if (i + 1 == m_open.size()) {
            pop();
            return;
        }
        // The same closing step pop takes, repeated because erasing from the middle goes around
        // it.
        if (node == m_selectedOption)
            showSelectedOption();
        markClosed(node);
        m_open.erase(m_open.begin() + std::ptrdiff_t(i));
        // The elements above moved down by one, so their stored positions are wrong until the next
        // rebuild.
        m_stackIndexDirty = true;
        return;
    }
}

// ---------------------------------------------------------------------------
// Scopes

bool TreeBuilder::isScopeBoundary(std::uint32_t n, Scope scope) const
{
    // A boundary ends the search for an element: what lies below it on the stack cannot be closed
    // from above. The html element is a boundary in each of the four scopes.
    const Node &node = m_nodes[n];
    const std::uint32_t t = node.name;
    if (node.ns == Namespace::Html) {
        // Table scope looks through cells, captions and other content, so an end tag such as
        // </table> can close what is open inside the table.
        if (scope == Scope::Table)
            return t == THtml || t == TTable || t == TTemplate;
        if (t == TApplet || t == TCaption || t == THtml || t == TTable || t == TTd || t == TTh
            || t == TMarquee || t == TObject || t == TSelect || t == TTemplate)
            return true;
        // List item and button scope are the default set and a little more: ol and ul keep </li>
        // within its own list, and button keeps a block inside a button from closing a paragraph
        // outside it.
        if (scope == Scope::ListItem && (t == TOl || t == TUl))
            return true;
        if (scope == Scope::Button && t == TButton)
            return true;
        return false;
    }
    // Foreign elements do not limit table scope; in the other scopes the integration points do.
    if (scope == Scope::Table)
        return false;
    if (node.ns == Namespace::MathMl)
        return t == TMi || t == TMo || t == TMn || t == TMs || t == TMtext || t == TAnnotationXml;
    return t == TForeignobject || t == TDesc || t == TTitle;
}

// Enters the element at this position into the index. For html, div, div the second div is
// position 2: its m_prevSame takes the old top 2 (position 1 plus one), and m_topOf for div
// becomes 3. Popping it puts the 2 back.
void TreeBuilder::indexPushed(std::size_t position)
{
    const std::uint32_t n = m_open[position];
    m_prevSame.resize(position + 1);
    // Foreign elements keep this 0 and are left out of m_topOf, since topmost answers for HTML
    // elements.
    m_prevSame[position] = 0;
    if (m_nodes[n].ns == Namespace::Html) {
        const std::uint32_t tag = m_nodes[n].name;
        if (tag >= m_topOf.size())
            m_topOf.resize(std::size_t(tag) + 1, 0);
        m_prevSame[position] = m_topOf[tag];
        m_topOf[tag] = std::uint32_t(position + 1);
    }
    // Positions come in rising order, so the last entry of each list is the boundary nearest the
    // top.
    for (int scope = 0; scope < 4; ++scope) {
        if (isScopeBoundary(n, Scope(scope)))
            m_boundaries[scope].push_back(std::uint32_t(position));
    }
}

// The exact reverse of indexPushed, for the top position and called while the element is still on
// the stack. Taking entries back in another order would restore the wrong earlier position.
void TreeBuilder::indexPopping(std::size_t position)
{
    const std::uint32_t n = m_open[position];
    if (m_nodes[n].ns == Namespace::Html)
        m_topOf[m_nodes[n].name] = m_prevSame[position];
    for (std::vector<std::uint32_t> &boundaries : m_boundaries) {
        // The position is on the list just when the element was a boundary of that scope, so
        // comparing it saves asking isScopeBoundary again.
        if (!boundaries.empty() && boundaries.back() == position)
            boundaries.pop_back();
    }
}

// Rebuilds the index from the bottom of the stack after a change in its middle. Doing it on demand
// means that several changes in one step, as in the adoption agency, cost one rebuild.
void TreeBuilder::ensureStackIndex()
{
    if (!m_stackIndexDirty)
        return;
    // The table keeps its size and just forgets its positions; indexPushed fills them in again and
    // sets m_prevSame as it goes.
    for (std::uint32_t &top : m_topOf)
        top = 0;
    for (std::vector<std::uint32_t> &boundaries : m_boundaries)
        boundaries.clear();
    m_stackIndexDirty = false;
    for (std::size_t i = 0; i < m_open.size(); ++i)
        indexPushed(i);
}

// Whether an element with this tag is open with no boundary of the scope above it, found from the
// index without a walk.
bool TreeBuilder::inScope(std::uint32_t tag, Scope scope)
{
    // Most checks are for elements that are not open at all.
    if (openCount(tag) == 0)
        return false;
    // This call also repairs the index, so it must come before the boundary list is read.
    const std::size_t top = topmost(tag);
    const std::vector<std::uint32_t> &boundaries = m_boundaries[int(scope)];
    // For html, body, p, button the p is at 2. In button scope the last boundary is the button at
    // 3, so p is out of scope; in default scope it is html at 0, so p is in scope. Equality counts
    // as in scope, because a table is itself a boundary of table scope.
    return top != none && (boundaries.empty() || top >= boundaries.back());
}

// Asks about one particular element and not a tag, which matters for the noted form and for
// formatting elements, where another element of the same name may be open above. The node is
// compared before the boundary test, so a boundary element is in its own scope.
bool TreeBuilder::nodeInScope(std::uint32_t node, Scope scope) const
{
    for (std::size_t i = m_open.size(); i-- > 0;) {
        const std::uint32_t n = m_open[i];
        if (n == node)
            return true;
        if (isScopeBoundary(n, scope))
            return false;
    }
    return false;
}

bool TreeBuilder::headingInScope()
{
    return inScope(TH1) || inScope(TH2) || inScope(TH3) || inScope(TH4) || inScope(TH5)
        || inScope(TH6);
}

// Special elements hold structure, and the code treats them as obstacles: an unknown or inline end
// tag does not close past them, and in the adoption agency the first one above the formatting
// element is the block that gets moved. Formatting tags, option and tags outside the known list
// are not special.
bool TreeBuilder::isSpecial(std::uint32_t n) const
{
    const Node &node = m_nodes[n];
    const std::uint32_t t = node.name;
    if (node.ns == Namespace::MathMl)
        return t == TMi || t == TMo || t == TMn || t == TMs || t == TMtext || t == TAnnotationXml;
    if (node.ns == Namespace::Svg)
        return t == TForeignobject || t == TDesc || t == TTitle;
    switch (t) {
    case TAddress:
    case TApplet:
    case TArea:
    case TArticle:
    case TAside:
    case TBase:
    case TBasefont:
    case TBgsound:
    case TBlockquote:
    case TBody:
    case TBr:
    case TButton:
    case TCaption:
    case TCenter:
    case TCol:
    case TColgroup:
    case TDd:
    case TDetails:
    case TDir:
    case TDiv:
    case TDl:
    case TDt:
    case TEmbed:
    case TFieldset:
    case TFigcaption:
    case TFigure:
    case TFooter:
    case TForm:
    case TFrame:
    case TFrameset:
    case TH1:
    case TH2:
    case TH3:
    case TH4:
    case TH5:
    case TH6:
    case THead:
    case THeader:
    case THgroup:
    case THr:
    case THtml:
    case TIframe:
    case TImg:
    case TInput:
    case TKeygen:
    case TLi:
    case TLink:
    case TListing:
    case TMain:
    case TMarquee:
    case TMenu:
    case TMeta:
    case TNav:
    case TNoembed:
    case TNoframes:
    case TNoscript:
    case TObject:
    case TOl:
    case TP:
    case TParam:
    case TPlaintext:
    case TPre:
    case TScript:
    case TSearch:
    case TSection:
    case TSelect:
    case TSource:
    case TStyle:
    case TSummary:
    case TTable:
    case TTbody:
    case TTd:
    case TTemplate:
    case TTextarea:
    case TTfoot:
    case TTh:
    case TThead:
    case TTitle:
    case TTr:
    case TTrack:
    case TUl:
    case TWbr:
    case TXmp:
        return true;
    default:
        return false;
    }
}

// Elements whose end tag may be left out, so that another tag can close them silently.
bool impliesEndTag(std::uint32_t t)
{
    return t == TDd || t == TDt || t == TLi || t == TOptgroup || t == TOption || t == TP || t == TRb
        || t == TRp || t == TRt || t == TRtc;
}

// Pops elements with optional end tags until another kind, or the excepted tag, is on top. For
// </li> with ul, li, p open, the p is popped and the walk stops at the li, which the caller then
// closes itself.
void TreeBuilder::generateImpliedEndTags(std::uint32_t except)
{
    while (!m_open.empty()) {
        const Node &n = m_nodes[current()];
        if (n.ns != Namespace::Html || n.name == except || !impliesEndTag(n.name))
            return;
        pop();
    }
}

// As above, with table parts added and no exception. It is used when a template ends, by its end
// tag or by the end of the input.
void TreeBuilder::generateAllImpliedEndTagsThoroughly()
{
    while (!m_open.empty()) {
        const Node &n = m_nodes[current()];
        const std::uint32_t t = n.name;
        if (n.ns != Namespace::Html
            || !(impliesEndTag(t) || t == TCaption || t == TColgroup || t == TTbody || t == TTd
                 || t == TTfoot || t == TTh || t == TThead || t == TTr))
            return;
        pop();
    }
}

// Closes the nearest open paragraph and what is inside it. Callers make sure there is one, by
// checking button scope or by inserting an empty one first.
void TreeBuilder::closePElement()
{
    generateImpliedEndTags(TP);
    popUntilTag(TP);
}

// Leaves the current cell when something outside it begins or ends, whether it is a td or a th.
// The formatting list is cut back to the marker that was added when the cell was opened, and the
// mode goes back to the row.
void TreeBuilder::closeCell()
{
    generateImpliedEndTags();
    while (!m_open.empty()) {
        const bool cell = is(current(), TTd) || is(current(), TTh);
        pop();
        if (cell)
            break;
    }
    clearFormattingToMarker();
    m_mode = Mode::InRow;
}

// Pops until one of the given tags is on top and leaves that one open. Reaching html or template
// stops it as well, which is how table parts directly inside a template work without their usual
// parents.
void TreeBuilder::clearStackBackTo(std::initializer_list<std::uint32_t> tags)
{
    while (!m_open.empty()) {
        const std::uint32_t n = current();
        if (is(n, THtml) || is(n, TTemplate))
            return;
        for (std::uint32_t t : tags) {
            if (is(n, t))
                return;
        }
        pop();
    }
}

// ---------------------------------------------------------------------------
// Active formatting elements

void TreeBuilder::pushFormatting(std::uint32_t node, const StartTag &)
{
    // Enters a freshly inserted formatting element. The list may drop an old entry to make room;
    // the element of that entry stays in the tree and, if open, on the stack.
    const Node &n = m_nodes[node];
    // At most three equal entries after the last marker: the earliest goes.
    std::size_t equal = 0, earliest = none, scanned = 0;
    for (std::size_t i = m_formatting.size(); i-- > 0;) {
        const FormattingEntry &e = m_formatting[i];
        if (e.node == none)
            break;
        ++scanned;
        const Node &other = m_nodes[e.node];
        // A cheap test first: a different tag, namespace or number of attributes cannot be equal.
        if (other.name != n.name || other.ns != n.ns || e.attributeCount != n.count)
            continue;
        bool same = true;
        // Attributes match in whatever order they were written. Since both elements have the same
        // number, finding each of this element's among the other's is enough.
        for (std::uint32_t a = 0; a < n.count && same; ++a) {
            const BuildAttribute &mine = m_attributes[n.begin + a];
            bool found = false;
            for (std::uint32_t b = 0; b < e.attributeCount && !found; ++b) {
                const BuildAttribute &theirs = m_attributes[e.attributeBegin + b];
                found = theirs.name == mine.name && theirs.value() == mine.value();
            }
            same = found;
        }
        if (same) {
            ++equal;
            // The walk goes from newest to oldest, so the last assignment leaves the oldest equal
            // entry.
            earliest = i;
        }
    }
    // With three equal entries already there, the oldest goes and the new one makes three again.
    // In <b><b><b><b> the fourth pushes out the first, so a new paragraph reopens three and not
    // four.
    if (equal >= 3) {
        m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(earliest));
    } else if (scanned == maxFormattingEntries) {
        // Beyond any real page: the earliest entry goes, so reopening
        // formatting after a block never makes more than this many
        // elements per text run (markup cannot multiply the tree).
        m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(m_formatting.size() - scanned));
    }
    m_formatting.push_back(FormattingEntry { node, n.name, n.begin, n.count });
}

// Reopens formatting that was closed by a block ending. In <p><b><i>x</p><p>y the list still holds
// b and i after </p>, both closed, so before y is inserted new b and i elements are made inside
// the second paragraph.
void TreeBuilder::reconstructFormatting()
{
    if (m_formatting.empty())
        return;
    const auto isOpen = [this](std::uint32_t node) { return bool(m_nodes[node].open); };
    const FormattingEntry &last = m_formatting.back();
    // When the newest entry is a marker or still open there is nothing to reopen, which is the
    // quick way out for ordinary text.
    if (last.node == none || isOpen(last.node))
        return;
    std::size_t i = m_formatting.size() - 1;
    // Steps back to the oldest closed entry that follows a marker or an open element. In the
    // example above i goes from 1 to 0.
    while (i > 0) {
        const FormattingEntry &e = m_formatting[i - 1];
        if (e.node == none || isOpen(e.node))
            break;
        --i;
    }
    // Then forward again, oldest first, so the new elements nest as the old ones did. The place is
    // found anew each time, because the element just pushed is now the current node.
    for (; i < m_formatting.size(); ++i) {
        FormattingEntry &e = m_formatting[i];
        const Place place = appropriatePlace();
        const std::uint32_t element
            = createElement(e.name, Namespace::Html, nullptr, e.attributeBegin, e.attributeCount);
        insertBefore(place.parent, element, place.before);
        push(element);
        // The entry now stands for the new element, so a later end tag finds the one that is open.
        e.node = element;
    }
}

// Drops the entries added since the last marker, and the marker with them. Without a marker the
// list is emptied.
void TreeBuilder::clearFormattingToMarker()
{
    while (!m_formatting.empty()) {
        const bool marker = m_formatting.back().node == none;
        m_formatting.pop_back();
        if (marker)
            break;
    }
}

// Searched from the end, by node and not by name. Markers have none as their node, so the argument
// should be a real element.
std::size_t TreeBuilder::formattingIndexOf(std::uint32_t node) const
{
    for (std::size_t i = m_formatting.size(); i-- > 0;) {
        if (m_formatting[i].node == node)
            return i;
    }
    return none;
}

// Returns false when the end tag is to be handled as "any other end tag".
bool TreeBuilder::adoptionAgency(std::uint32_t tag)
{
    // Handles end tags of formatting elements that may be wrongly nested. For <b>1<p>2</b>3 the
    // result is b with 1, followed by p holding a new b with 2 and then plain 3.
    const std::uint32_t cur = current();
    // The current element has this tag but its entry was already dropped from the list, so it is
    // simply closed.
    if (is(cur, tag) && formattingIndexOf(cur) == none) {
        pop();
        return true;
    }
    // Each round moves one block out of the formatting element. The limit of eight bounds the work
    // on deeply misnested markup.
    for (int outer = 0; outer < 8; ++outer) {
        std::size_t formattingIndex = none;
        for (std::size_t i = m_formatting.size(); i-- > 0;) {
            if (m_formatting[i].node == none)
                break;
            if (m_formatting[i].name == tag) {
                formattingIndex = i;
                break;
            }
        }
        // Also reached in a later round, when the entry was used up before; the caller then
        // applies the general end tag rules.
        if (formattingIndex == none)
            return false;
        const std::uint32_t formatting = m_formatting[formattingIndex].node;
        std::size_t stackIndex = none;
        for (std::size_t i = m_open.size(); i-- > 0;) {
            if (m_open[i] == formatting) {
                stackIndex = i;
                break;
            }
        }
        // Listed as active but no longer open: the entry goes, so it is not reopened, and the end
        // tag is done.
        if (stackIndex == none) {
            m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(formattingIndex));
            return true;
        }
        // Open but behind a scope boundary, for example outside a table cell: the end tag is
        // ignored and nothing changes.
        if (!nodeInScope(formatting))
            return true;
        // Looks for the first special element above the formatting element. In the example it is
        // the p, at position 3 over b at position 2.
        std::size_t furthestIndex = none;
        for (std::size_t i = stackIndex + 1; i < m_open.size(); ++i) {
            if (isSpecial(m_open[i])) {
                furthestIndex = i;
                break;
            }
        }
        // Nothing special lies inside, which is the ordinary well-nested case: close everything
        // from the top down to and including the formatting element, then drop its entry.
        if (furthestIndex == none) {
            while (m_open.size() > stackIndex)
                pop();
            m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(formattingIndex));
            return true;
        }
        const std::uint32_t furthest = m_open[furthestIndex];
        // The element right below the formatting element on the stack, which takes over the moved
        // block. There is one, since the root <html> is at the bottom and is not a formatting
        // element.
        const std::uint32_t commonAncestor = m_open[stackIndex - 1];
        // Remembers where in the formatting list the new copy has to go, so that the order of
        // formatting is kept. Each removal in front of it has to be followed by lowering it.
        std::size_t bookmark = formattingIndex;
        std::uint32_t node = furthest;
        std::uint32_t lastNode = furthest;
        std::size_t nodeIndex = furthestIndex;
        for (int inner = 1;; ++inner) {
            // Goes down the stack from the block towards the formatting element. Removing an
            // element at this position leaves those below it in place, so counting down stays
            // right.
            --nodeIndex;
            node = m_open[nodeIndex];
            if (node == formatting)
                break;
            std::size_t nodeFormatting = formattingIndexOf(node);
            // From the fourth element on, entries are dropped instead of copied, which limits how
            // many elements one end tag can make.
            if (inner > 3 && nodeFormatting != none) {
                m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(nodeFormatting));
                if (nodeFormatting < bookmark)
                    --bookmark;
                nodeFormatting = none;
            }
            // Not, or no longer, an active formatting element: it is closed but stays where it is
            // in the tree, and the walk goes on to the next one down.
            if (nodeFormatting == none) {
                removeFromStack(node);
                continue;
            }
            FormattingEntry &entry = m_formatting[nodeFormatting];
            // The element is split: the original stays with the content before the block, and a
            // copy with the same name and attributes will hold the block.
            const std::uint32_t replacement = createElement(
                entry.name, Namespace::Html, nullptr, entry.attributeBegin, entry.attributeCount);
            entry.node = replacement;
            // The replacement takes the node's place on the stack.
            markClosed(node);
            // The stack index needs no rebuild here, because the copy has the same tag and stands
            // at the same position as the element it replaces.
            m_open[nodeIndex] = replacement;
            markOpen(replacement);
            node = replacement;
            // Right after the first copy, the place for the final element is just behind it in the
            // list.
            if (lastNode == furthest)
                bookmark = nodeFormatting + 1;
            // Moves the part built so far into the copy, which is then the part to move on the
            // next step.
            detach(lastNode);
            appendChild(node, lastNode);
            lastNode = node;
        }
        detach(lastNode);
        // Entries may have been removed in the loop above, so the position found at the start can
        // be out of date.
        formattingIndex = formattingIndexOf(formatting);
        // With foster parenting on and a table part as the ancestor, the block goes in front of
        // the table.
        const Place place = appropriatePlace(commonAncestor);
        insertBefore(place.parent, lastNode, place.before);
        // A copy by value, since the list is changed below while these fields are still needed.
        const FormattingEntry old = m_formatting[formattingIndex];
        const std::uint32_t element = createElement(old.name, Namespace::Html, nullptr,
                                                    old.attributeBegin, old.attributeCount);
        // The furthest block's children move into the new element.
        while (m_nodes[furthest].first != none) {
            // Each pass takes what is now the first child and appends it, so the order of the
            // children is kept.
            const std::uint32_t child = m_nodes[furthest].first;
            detach(child);
            appendChild(element, child);
        }
        appendChild(furthest, element);
        // The old entry goes and the new one is put in at the remembered place. If the old one
        // stood in front of that place, the place moves down by one.
        m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(formattingIndex));
        if (bookmark > formattingIndex)
            --bookmark;
        m_formatting.insert(
            m_formatting.begin() + std::ptrdiff_t(bookmark),
            FormattingEntry { element, old.name, old.attributeBegin, old.attributeCount });
        // In the example the stack goes from html, body, b, p to html, body, p, and the new b is
        // then put above the p. The next round finds that b with nothing special inside, closes it
        // and is finished.
        removeFromStack(formatting);
        for (std::size_t i = 0; i < m_open.size(); ++i) {
            if (m_open[i] == furthest) {
                // The new element belongs directly above the block whose children it took, so
                // later content goes on inside it.
                m_open.insert(m_open.begin() + std::ptrdiff_t(i) + 1, element);
                m_stackIndexDirty = true;
                markOpen(element);
                break;
            }
        }
    }
    return true;
}

void TreeBuilder::anyOtherEndTag(std::uint32_t tag)
{
    if (openCount(tag) == 0)
        return; // no element to close: the walk would end at a special one
    // Goes down until an element with this tag is found and closes it together with what is above
    // it. For <span><div></span> the div is special, so the walk stops there and the end tag is
    // ignored.
    for (std::size_t i = m_open.size(); i-- > 0;) {
        const std::uint32_t node = m_open[i];
        if (is(node, tag)) {
            // The tag itself is excepted, so an element with an optional end tag is left for the
            // loop below. Position i stays right, as just elements above it are popped.
            generateImpliedEndTags(tag);
            while (m_open.size() > i)
                pop();
            return;
        }
        if (isSpecial(node))
            return;
    }
}

// ---------------------------------------------------------------------------
// Modes

void TreeBuilder::resetInsertionMode()
{
    // A whole document can use the index. For a fragment the walk is needed, because the bottom
    // element is replaced by the context element, which is not on the stack.
    if (!m_options.fragment) {
        resetInsertionModeFromIndex();
        return;
    }
    for (std::size_t i = m_open.size(); i-- > 0;) {
        std::uint32_t node = m_open[i];
        const bool last = i == 0;
        if (last && m_options.fragment)
            node = m_context;
        const Node &n = m_nodes[node];
        // Foreign elements do not decide a mode. If the context itself is foreign, the walk ends
        // in the body mode.
        if (n.ns != Namespace::Html) {
            if (last) {
                m_mode = Mode::InBody;
                return;
            }
            continue;
        }
        switch (n.name) {
        case TTd:
        case TTh:
            // A cell as the context is not an open cell that could be closed, so it falls to the
            // end and gives the body mode. The same holds for head below.
            if (!last) {
                m_mode = Mode::InCell;
                return;
            }
            break;
        case TTr:
            m_mode = Mode::InRow;
            return;
        case TTbody:
        case TThead:
        case TTfoot:
            m_mode = Mode::InTableBody;
            return;
        case TCaption:
            m_mode = Mode::InCaption;
            return;
        case TColgroup:
            m_mode = Mode::InColumnGroup;
            return;
        case TTable:
            m_mode = Mode::InTable;
            return;
        case TTemplate:
            m_mode = m_templateModes.empty() ? Mode::InTemplate : m_templateModes.back();
            return;
        case THead:
            if (!last) {
                m_mode = Mode::InHead;
                return;
            }
            break;
        case TBody:
            m_mode = Mode::InBody;
            return;
        case TFrameset:
            m_mode = Mode::InFrameset;
            return;
        case THtml:
            // No head yet means one is still to come; otherwise the head is past.
            m_mode = m_head == none ? Mode::BeforeHead : Mode::AfterHead;
            return;
        default:
            break;
        }
        // The context was none of the deciding elements, a div for example, so its content is read
        // as body content.
        if (last) {
            m_mode = Mode::InBody;
            return;
        }
    }
    m_mode = Mode::InBody;
}

// The mode the topmost of the elements that decide it gives, found from
// the stack index (what the walk down the stack would meet first).
void TreeBuilder::resetInsertionModeFromIndex()
{
    static constexpr Tag deciders[]
        = { TTd,       TTh,    TTr,       TTbody, TThead, TTfoot,    TCaption,
            TColgroup, TTable, TTemplate, THead,  TBody,  TFrameset, THtml };
    // Keeps the highest position among the deciding tags. With html, body, table, tbody, tr, td
    // open, the td at 5 beats the others and the mode is InCell.
    std::size_t best = none;
    Tag decider = THtml;
    for (const Tag tag : deciders) {
        const std::size_t position = topmost(tag);
        if (position != none && (best == none || position > best)) {
            best = position;
            decider = tag;
        }
    }
    switch (decider) {
    case TTd:
    case TTh:
        m_mode = Mode::InCell;
        return;
    case TTr:
        m_mode = Mode::InRow;
        return;
    case TTbody:
    case TThead:
    case TTfoot:
        m_mode = Mode::InTableBody;
        return;
    case TCaption:
        m_mode = Mode::InCaption;
        return;
    case TColgroup:
        m_mode = Mode::InColumnGroup;
        return;
    case TTable:
        m_mode = Mode::InTable;
        return;
    case TTemplate:
        m_mode = m_templateModes.empty() ? Mode::InTemplate : m_templateModes.back();
        return;
    case THead:
        m_mode = Mode::InHead;
        return;
    case TFrameset:
        m_mode = Mode::InFrameset;
        return;
    case THtml:
        // Nothing open at all gives the body mode; this has to be told apart from a real html
        // element, because THtml is also the starting value of decider.
        m_mode = best == none ? Mode::InBody : m_head == none ? Mode::BeforeHead : Mode::AfterHead;
        return;
    // Reached for an open body.
    default:
        m_mode = Mode::InBody;
        return;
    }
}

// Opens an element whose content is text and not markup. The tokenizer is switched to the given
// state, and the mode is saved before it changes, so that the matching end tag can restore it in
// the Text mode.
void TreeBuilder::genericText(const StartTag &tag, TokenizerState state)
{
    insertElement(tag);
    m_tokenizer->setState(state);
    m_originalMode = m_mode;
    m_mode = Mode::Text;
}

// Decides between foreign and HTML rules for a tag. In <svg><title><b> the SVG title is an
// integration point, so the b is handled as HTML; a </title> after it, with the title current,
// goes to the foreign rules.
bool TreeBuilder::usesForeignRules(bool startTag, std::uint32_t name) const
{
    if (m_open.empty())
        return false;
    const std::uint32_t n = adjustedCurrentNode();
    const Node &node = m_nodes[n];
    if (node.ns == Namespace::Html)
        return false;
    if (isMathMlTextIntegrationPoint(n)) {
        // mglyph and malignmark are the two start tags that stay MathML inside a MathML text
        // element.
        if (startTag && name != TMglyph && name != TMalignmark)
            return false;
    }
    // An svg directly in annotation-xml starts as the HTML rules would start it, which puts it in
    // the SVG namespace instead of MathML.
    if (node.ns == Namespace::MathMl && node.name == TAnnotationXml && startTag && name == TSvg)
        return false;
    if (node.htmlIntegrationPoint && startTag)
        return false;
    return true;
}

void TreeBuilder::startTag(TagToken &token)
{
    const StartTag tag { m_d.tags.intern(token.name), &token, token.selfClosing };
    // Cleared before the tag is processed and not after, because <pre>, <listing> and <textarea>
    // set it while they are processed.
    m_skipNewline = false;
    if (usesForeignRules(true, tag.name))
        foreignStartTag(tag);
    else
        processStartTag(tag);
}

void TreeBuilder::endTag(TagToken &token)
{
    const std::uint32_t name = m_d.tags.intern(token.name);
    m_skipNewline = false;
    if (usesForeignRules(false, name))
        foreignEndTag(name);
    else
        processEndTag(name);
}

void TreeBuilder::characters(std::string_view text)
{
    // The flag lasts for the next token alone. A single line feed straight after <pre> is
    // formatting of the source and is not part of the text.
    if (m_skipNewline) {
        m_skipNewline = false;
        // Looks at the first byte, so the text passed in must not be empty. CRLF pairs have
        // already become one line feed here.
        if (text.front() == '\n') {
            text.remove_prefix(1);
            if (text.empty())
                return;
        }
    }
    // Text in SVG or MathML goes to the foreign rules, except at the two kinds of integration
    // points, where it is treated as HTML.
    if (!m_open.empty()) {
        const std::uint32_t n = adjustedCurrentNode();
        const Node &node = m_nodes[n];
        if (node.ns != Namespace::Html && !isMathMlTextIntegrationPoint(n)
            && !node.htmlIntegrationPoint) {
            foreignCharacters(text);
            return;
        }
    }
    processCharacters(text);
}

void TreeBuilder::comment(std::string_view text)
{
    m_skipNewline = false;
    processComment(text);
}

void TreeBuilder::doctype(DoctypeToken &token)
{
    m_skipNewline = false;
    // A doctype counts just as the first thing in a document, apart from comments and whitespace.
    if (m_mode != Mode::Initial)
        return; // ignored everywhere else
    Node node;
    node.kind = Kind::Doctype;
    node.begin = std::uint32_t(m_text.size());
    // name \0 public \0 system, with a flag byte per identifier
    m_text += token.name;
    m_text += '\0';
    m_text += token.hasPublic ? '1' : '0';
    m_text += token.publicId;
    m_text += '\0';
    m_text += token.hasSystem ? '1' : '0';
    m_text += token.systemId;
    // For <!DOCTYPE html> the slice is html, NUL, 0, NUL, 0, which is eight bytes. dump takes it
    // apart again in the same order, so the two must be changed together.
    node.count = std::uint32_t(m_text.size() - node.begin);
    appendChild(0, newNode(node));
    // Without a doctype the Initial mode sets quirks itself when another token arrives.
    m_quirks = isQuirksDoctype(token);
    m_mode = Mode::BeforeHtml;
}

void TreeBuilder::endOfFile()
{
    // processEof does one step at a time and returns false while it changes the mode. An empty
    // page goes from Initial through the head modes to InBody and so still gets html, head and
    // body.
    while (!processEof()) { }
    // Parsing stops with elements still open; an open selected option is
    // complete now.
    if (m_selectedOption != none && m_nodes[m_selectedOption].open)
        showSelectedOption();
}

void TreeBuilder::processComment(std::string_view text)
{
    switch (m_mode) {
    case Mode::Initial:
    case Mode::BeforeHtml:
    case Mode::AfterAfterBody:
    case Mode::AfterAfterFrameset:
        // Before <html> and after </html> a comment belongs to the document itself, node 0.
        insertComment(text, { 0, none });
        return;
    case Mode::AfterBody:
        // After </body> comments are put at the end of the html element, not into the body that is
        // still open on the stack.
        insertComment(text, { m_open[0], none });
        return;
    case Mode::InTableText:
        // The waiting characters come before the comment, so they are inserted first. That
        // restores the earlier mode, and the second call then takes another branch.
        flushTableText();
        processComment(text);
        return;
    default:
        insertComment(text, appropriatePlace());
        return;
    }
}

void TreeBuilder::processCharacters(std::string_view text)
{
    // Each pass either uses up text or changes the mode and tries the rest again. Text as the
    // first thing in a page goes through six modes this way, making html, head and body before it
    // is inserted.
    while (!text.empty()) {
        switch (m_mode) {
        case Mode::Initial:
        case Mode::BeforeHtml:
        case Mode::BeforeHead: {
            // Whitespace before the head is dropped without making an element.
            const std::size_t spaces = leadingSpaces(text);
            text.remove_prefix(spaces);
            if (text.empty())
                return;
            // Visible text with no doctype before it means quirks mode, as with tags.
            if (m_mode == Mode::Initial) {
                m_quirks = true;
                m_mode = Mode::BeforeHtml;
            } else if (m_mode == Mode::BeforeHtml) {
                const std::uint32_t html = createElement(THtml, Namespace::Html, nullptr);
                appendChild(0, html);
                push(html);
                m_mode = Mode::BeforeHead;
            } else {
                // The head is made even though nothing goes into it; the next pass closes it
                // again.
                m_head = insertHtml(THead);
                m_mode = Mode::InHead;
            }
            break;
        }
        case Mode::InHead:
        case Mode::InHeadNoscript:
        case Mode::AfterHead: {
            const std::size_t spaces = leadingSpaces(text);
            if (spaces) {
                // From the head on, leading whitespace is kept where it stands, while the first
                // other character ends the head.
                insertText(text.substr(0, spaces));
                text.remove_prefix(spaces);
            }
            if (text.empty())
                return;
            if (m_mode == Mode::InHead) {
                pop();
                m_mode = Mode::AfterHead;
            } else if (m_mode == Mode::InHeadNoscript) {
                // Visible text does not belong in a head's noscript, so that is closed, and the
                // head after it on the next pass.
                pop();
                m_mode = Mode::InHead;
            } else {
                insertHtml(TBody);
                m_mode = Mode::InBody;
            }
            break;
        }
        case Mode::InBody:
        case Mode::InCaption:
        case Mode::InCell:
        case Mode::InTemplate:
            charactersInBody(text);
            return;
        case Mode::Text:
            // In an element read as raw text the characters go straight in, with no formatting
            // reopened.
            if (!m_nodes[current()].skipText)
                insertText(text);
            return;
        case Mode::InTable:
        case Mode::InTableBody:
        case Mode::InRow: {
            // Directly inside a table or one of its parts, characters are collected first. The
            // next pass finds the InTableText mode and stores them.
            const std::uint32_t n = current();
            if (is(n, TTable) || is(n, TTbody) || is(n, TTemplate) || is(n, TTfoot) || is(n, TThead)
                || is(n, TTr)) {
                m_tableText.clear();
                m_tableTextHasNonSpace = false;
                m_originalMode = m_mode;
                m_mode = Mode::InTableText;
                break;
            }
            // Something else is open although the mode is a table mode, for instance a stray
            // element put in front of the table, so the text needs no collecting.
            charactersInTable(text);
            return;
        }
        case Mode::InTableText:
            // A NUL that arrives as a piece of its own is dropped, here as in the body.
            if (text.size() == 1 && text[0] == '\0')
                return;
            // One visible character anywhere in the run decides for the whole run, so the flag is
            // set and not reset until a new run starts.
            if (leadingSpaces(text) != text.size())
                m_tableTextHasNonSpace = true;
            m_tableText += text;
            return;
        case Mode::InColumnGroup: {
            const std::size_t spaces = leadingSpaces(text);
            if (spaces) {
                insertText(text.substr(0, spaces));
                text.remove_prefix(spaces);
            }
            if (text.empty())
                return;
            // The current element can be something other than a colgroup, such as a template; then
            // the remaining text is dropped.
            if (!is(current(), TColgroup))
                return;
            pop();
            m_mode = Mode::InTable;
            break;
        }
        case Mode::AfterBody:
        case Mode::AfterAfterBody: {
            const std::size_t spaces = leadingSpaces(text);
            if (spaces) {
                // Processed as in body: it may reopen formatting elements.
                charactersInBody(text.substr(0, spaces));
                text.remove_prefix(spaces);
            }
            if (text.empty())
                return;
            // Visible text after </body> goes back into the body, which works because the body was
            // not taken off the stack.
            m_mode = Mode::InBody;
            break;
        }
        case Mode::InFrameset:
        case Mode::AfterFrameset:
        case Mode::AfterAfterFrameset: {
            // Only the whitespace counts; everything else is ignored.
            std::string spaces;
            // The whitespace is gathered into a string of its own, so "a b c" leaves two spaces.
            for (const char c : text) {
                if (isSpaceByte(c))
                    spaces += c;
            }
            if (!spaces.empty()) {
                if (m_mode == Mode::AfterAfterFrameset)
                    charactersInBody(spaces);
                else
                    insertText(spaces);
            }
            return;
        }
        }
    }
}

void TreeBuilder::charactersInBody(std::string_view text)
{
    if (text.size() == 1 && text[0] == '\0')
        return;
    // Must come before the text is inserted, as the reopened elements are to contain it.
    reconstructFormatting();
    insertText(text);
    // Whitespace alone keeps the chance for a <frameset>; other text ends it.
    if (m_framesetOk && leadingSpaces(text) != text.size())
        m_framesetOk = false;
}

void TreeBuilder::charactersInTable(std::string_view text)
{
    // Anything else in a table: as in body, with foster parenting.
    m_fosterParenting = true;
    // The flag covers the reopening of formatting as well, so those elements too are placed in
    // front of the table.
    charactersInBody(text);
    m_fosterParenting = false;
}

void TreeBuilder::flushTableText()
{
    // The text is moved out first, since the calls below may lead to new table text. The explicit
    // clear is needed because a moved-from string has no promised content.
    const std::string pending = std::move(m_tableText);
    m_tableText.clear();
    // Restored before the text goes in and before the caller processes its token again, or that
    // token would come back to this mode.
    m_mode = m_originalMode;
    if (pending.empty())
        return;
    // Whitespace between table tags stays in the table. A run such as " x" goes in front of the
    // table as a whole, its space included.
    if (m_tableTextHasNonSpace)
        charactersInTable(pending);
    else
        insertText(pending);
}

void TreeBuilder::foreignCharacters(std::string_view text)
{
    // A NUL reads as U+FFFD but, unlike other characters, leaves frameset-ok.
    bool visible = false;
    for (const char c : text)
        visible = visible || (c != '\0' && !isSpaceByte(c));
    if (visible)
        m_framesetOk = false;
    // Without a NUL the original view is passed on, so the run can still be viewed in the markup
    // instead of copied.
    if (text.find('\0') == std::string_view::npos) {
        insertText(text);
        return;
    }
    std::string replaced;
    for (const char c : text) {
        if (c == '\0')
            replaced += "\xEF\xBF\xBD";
        else
            replaced += c;
    }
    insertText(replaced);
}

// HTML start tags that end SVG or MathML content when they turn up inside it. Font is not here, as
// it depends on the attributes.
bool breaksOutOfForeignContent(std::uint32_t t)
{
    switch (t) {
    case TB:
    case TBig:
    case TBlockquote:
    case TBody:
    case TBr:
    case TCenter:
    case TCode:
    case TDd:
    case TDiv:
    case TDl:
    case TDt:
    case TEm:
    case TEmbed:
    case TH1:
    case TH2:
    case TH3:
    case TH4:
    case TH5:
    case TH6:
    case THead:
    case THr:
    case TI:
    case TImg:
    case TLi:
    case TListing:
    case TMenu:
    case TMeta:
    case TNobr:
    case TOl:
    case TP:
    case TPre:
    case TRuby:
    case TS:
    case TSmall:
    case TSpan:
    case TStrong:
    case TStrike:
    case TSub:
    case TSup:
    case TTable:
    case TTt:
    case TU:
    case TUl:
    case TVar:
        return true;
    default:
        return false;
    }
}

void TreeBuilder::foreignStartTag(const StartTag &tag)
{
    bool breakOut = breaksOutOfForeignContent(tag.name);
    // Font breaks out just when it has one of its old HTML attributes; without them it is taken as
    // a foreign element of that name.
    if (tag.name == TFont && tag.token) {
        for (std::size_t i = 0; i < tag.token->count; ++i) {
            const std::string &a = tag.token->attributes[i].name;
            if (a == "color" || a == "face" || a == "size")
                breakOut = true;
        }
    }
    if (breakOut) {
        // Closes foreign elements until HTML or an integration point is reached. In <svg><g><p>
        // both g and svg are closed and the p goes into the body after them.
        while (!m_open.empty()) {
            const std::uint32_t n = current();
            const Node &node = m_nodes[n];
            if (node.ns == Namespace::Html || isMathMlTextIntegrationPoint(n)
                || node.htmlIntegrationPoint)
                break;
            pop();
        }
        processStartTag(tag);
        return;
    }
    // A new foreign element takes the namespace it is in. In a fragment with an svg context the
    // first element is SVG as well, though its parent is the root <html>.
    const Namespace ns = m_nodes[adjustedCurrentNode()].ns;
    insertForeign(tag, ns);
}

void TreeBuilder::foreignEndTag(std::uint32_t tag)
{
    // The names were read in lower case, so the case-insensitive match of
    // the foreign end tag rules is a plain comparison.
    if (tag == TBr || tag == TP) {
        // As in the foreign start tag rules: leave foreign content first.
        while (!m_open.empty()) {
            const std::uint32_t n = current();
            const Node &node = m_nodes[n];
            if (node.ns == Namespace::Html || isMathMlTextIntegrationPoint(n)
                || node.htmlIntegrationPoint)
                break;
            pop();
        }
        processEndTag(tag);
        return;
    }
    // The count covers SVG and MathML together, so a nonzero value means the walk below may find
    // one, not that it will.
    if (tag >= m_foreignOpenCount.size() || m_foreignOpenCount[tag] == 0) {
        // No foreign element of that name is open: the walk down the stack
        // would end at the first HTML element below, or at the root.
        if (m_open.size() > 1)
            processEndTag(tag);
        return;
    }
    std::size_t i = m_open.size() - 1;
    std::uint32_t node = m_open[i];
    for (;;) {
        // The root is not closed by a foreign end tag.
        if (i == 0)
            return;
        if (m_nodes[node].name == tag) {
            // Closes the matching element and what is open inside it.
            while (m_open.size() > i)
                pop();
            return;
        }
        --i;
        node = m_open[i];
        // The walk has left the foreign content without a match, so the end tag is judged by the
        // HTML rules of the current mode.
        if (m_nodes[node].ns == Namespace::Html) {
            processEndTag(tag);
            return;
        }
    }
}

// Also called from other modes for tags that belong to the head wherever they appear. Those
// callers pass just tags named below, so the default case, which closes the head, is reached in
// the InHead mode alone.
void TreeBuilder::startTagInHead(const StartTag &tag)
{
    switch (tag.name) {
    case THtml:
        startTagInBody(tag);
        return;
    case TBase:
    case TBasefont:
    case TBgsound:
    case TLink:
    case TMeta:
        // These have no content and no end tag, so they are opened and closed in one go.
        insertElement(tag);
        pop();
        return;
    case TTitle:
        // In this state character references are decoded but tags are not recognised until the
        // matching end tag.
        genericText(tag, TokenizerState::Rcdata);
        return;
    case TNoscript:
        // Scripting is off: noscript content is markup.
        insertElement(tag);
        m_mode = Mode::InHeadNoscript;
        return;
    case TNoframes:
    case TStyle:
        genericText(tag, TokenizerState::Rawtext);
        return;
    case TScript: {
        // The same steps as in genericText, written out, with the tokenizer state for scripts.
        const Place place = appropriatePlace();
        const std::uint32_t element = createElement(tag.name, Namespace::Html, tag.token);
        insertBefore(place.parent, element, place.before);
        push(element);
        m_tokenizer->setState(TokenizerState::ScriptData);
        m_originalMode = m_mode;
        m_mode = Mode::Text;
        return;
    }
    case TTemplate:
        insertElement(tag);
        // The empty entry is a marker: formatting open outside the template is not reopened inside
        // it. The end tag removes it through clearFormattingToMarker.
        m_formatting.push_back(FormattingEntry {});
        m_framesetOk = false;
        m_mode = Mode::InTemplate;
        // Pushed along with the element and popped with it, so the list has one mode per open
        // template.
        m_templateModes.push_back(Mode::InTemplate);
        return;
    case THead:
        return; // ignored
    default:
        // A tag that does not belong in the head ends it, and is looked at again as if the head
        // had been closed properly.
        pop(); // the head
        m_mode = Mode::AfterHead;
        processStartTag(tag);
        return;
    }
}

void TreeBuilder::endTagInHead(std::uint32_t tag)
{
    switch (tag) {
    case THead:
        pop();
        m_mode = Mode::AfterHead;
        return;
    // These end tags close the head and are then processed as coming after it; other unknown ones
    // are ignored.
    case TBody:
    case THtml:
    case TBr:
        pop();
        m_mode = Mode::AfterHead;
        processEndTag(tag);
        return;
    case TTemplate:
        // Without an open template the tag is ignored; the steps below would otherwise empty the
        // stack.
        if (!openCount(TTemplate))
            return;
        generateAllImpliedEndTagsThoroughly();
        popUntilTag(TTemplate);
        clearFormattingToMarker();
        // The template's own mode must go before the reset, which reads the last one left for an
        // enclosing template.
        if (!m_templateModes.empty())
            m_templateModes.pop_back();
        resetInsertionMode();
        return;
    default:
        return; // ignored
    }
}

void TreeBuilder::startTagInHeadNoscript(const StartTag &tag)
{
    switch (tag.name) {
    case THtml:
        startTagInBody(tag);
        return;
    case TBasefont:
    case TBgsound:
    case TLink:
    case TMeta:
    case TNoframes:
    case TStyle:
        startTagInHead(tag);
        return;
    case THead:
    case TNoscript:
        return;
    default:
        // Other content ends the noscript, and the tag is tried again in the head, which may then
        // close as well.
        pop();
        m_mode = Mode::InHead;
        processStartTag(tag);
        return;
    }
}

void TreeBuilder::afterHeadStartTag(const StartTag &tag)
{
    switch (tag.name) {
    case THtml:
        startTagInBody(tag);
        return;
    case TBody:
        insertElement(tag);
        // A written <body> rules out a later <frameset>, whereas the body made up in the default
        // case leaves it possible.
        m_framesetOk = false;
        m_mode = Mode::InBody;
        return;
    case TFrameset:
        insertElement(tag);
        m_mode = Mode::InFrameset;
        return;
    case TBase:
    case TBasefont:
    case TBgsound:
    case TLink:
    case TMeta:
    case TNoframes:
    case TScript:
    case TStyle:
    case TTemplate:
    case TTitle:
        // The head is already closed, so it goes back on the stack for a moment to receive the
        // element.
        push(m_head);
        startTagInHead(tag);
        // The new element may still be open above the head, as a title or template is, so the head
        // is taken from the middle of the stack and not popped.
        removeFromStack(m_head);
        return;
    case THead:
        return;
    default:
        insertHtml(TBody);
        m_mode = Mode::InBody;
        processStartTag(tag);
        return;
    }
}

// Sends a start tag to the rules of the current mode. A case that first has to close or make an
// element does so, sets the next mode and calls this method again with the same tag.
void TreeBuilder::processStartTag(const StartTag &tag)
{
    switch (m_mode) {
    case Mode::Initial:
        // A page that starts with a tag has no doctype. The tag then runs on through the cases
        // below, making the elements it lacks.
        m_quirks = true;
        m_mode = Mode::BeforeHtml;
        [[fallthrough]];
    case Mode::BeforeHtml: {
        if (tag.name == THtml) {
            const std::uint32_t html = createElement(THtml, Namespace::Html, tag.token);
            appendChild(0, html);
            push(html);
            m_mode = Mode::BeforeHead;
            return;
        }
        // The page left out <html>, so an empty one is made and the tag goes on as the first thing
        // in it.
        const std::uint32_t html = createElement(THtml, Namespace::Html, nullptr);
        appendChild(0, html);
        push(html);
        m_mode = Mode::BeforeHead;
        [[fallthrough]];
    }
    case Mode::BeforeHead:
        if (tag.name == THtml) {
            startTagInBody(tag);
            return;
        }
        if (tag.name == THead) {
            m_head = insertElement(tag);
            m_mode = Mode::InHead;
            return;
        }
        // Likewise for the head. A <p> as first tag gets a head here, which startTagInHead closes
        // again at once because a p does not belong in it.
        m_head = insertHtml(THead);
        m_mode = Mode::InHead;
        startTagInHead(tag);
        return;
    case Mode::InHead:
        startTagInHead(tag);
        return;
    case Mode::InHeadNoscript:
        startTagInHeadNoscript(tag);
        return;
    case Mode::AfterHead:
        afterHeadStartTag(tag);
        return;
    case Mode::InBody:
        startTagInBody(tag);
        return;
    case Mode::Text:
        return; // cannot happen: the tokenizer gives text only
    case Mode::InTable:
        startTagInTable(tag);
        return;
    case Mode::InTableText:
        flushTableText();
        processStartTag(tag);
        return;
    case Mode::InCaption:
        switch (tag.name) {
        case TCaption:
        case TCol:
        case TColgroup:
        case TTbody:
        case TTd:
        case TTfoot:
        case TTh:
        case TThead:
        case TTr:
            // A new table part ends the caption. If no caption is open, which a fragment with a
            // caption as context allows, the tag is ignored.
            if (!inScope(TCaption, Scope::Table))
                return;
            generateImpliedEndTags();
            popUntilTag(TCaption);
            // Removes the marker and the formatting that was added when the caption was opened.
            clearFormattingToMarker();
            m_mode = Mode::InTable;
            processStartTag(tag);
            return;
        default:
            startTagInBody(tag);
            return;
        }
    case Mode::InColumnGroup:
        switch (tag.name) {
        case THtml:
            startTagInBody(tag);
            return;
        case TCol:
            insertElement(tag);
            pop();
            return;
        case TTemplate:
            startTagInHead(tag);
            return;
        default:
            // Other tags end the column group. The check fails for a template or a fragment's
            // root, where there is no group to close.
            if (!is(current(), TColgroup))
                return;
            pop();
            m_mode = Mode::InTable;
            processStartTag(tag);
            return;
        }
    case Mode::InTableBody:
        switch (tag.name) {
        case TTr:
            clearStackBackTo({ TTbody, TTfoot, TThead });
            insertElement(tag);
            m_mode = Mode::InRow;
            return;
        case TTh:
        case TTd:
            clearStackBackTo({ TTbody, TTfoot, TThead });
            // A cell without a row gets one, and is then handled again in the row mode.
            insertHtml(TTr);
            m_mode = Mode::InRow;
            processStartTag(tag);
            return;
        case TCaption:
        case TCol:
        case TColgroup:
        case TTbody:
        case TTfoot:
        case TThead:
            // A new section or column tag closes the open section first; with none open the tag is
            // ignored.
            if (!anyInTableScope({ TTbody, TThead, TTfoot }))
                return;
            clearStackBackTo({ TTbody, TTfoot, TThead });
            pop();
            m_mode = Mode::InTable;
            processStartTag(tag);
            return;
        default:
            startTagInTable(tag);
            return;
        }
    case Mode::InRow:
        switch (tag.name) {
        case TTh:
        case TTd:
            clearStackBackTo({ TTr });
            insertElement(tag);
            m_mode = Mode::InCell;
            // The marker keeps formatting inside the cell from leaking out and outer formatting
            // from being reopened within it.
            m_formatting.push_back(FormattingEntry {});
            return;
        case TCaption:
        case TCol:
        case TColgroup:
        case TTbody:
        case TTfoot:
        case TThead:
        case TTr:
            // The next row or section closes this row. In a fragment with a tr as context there is
            // no open row, so the tag is dropped.
            if (!inScope(TTr, Scope::Table))
                return;
            clearStackBackTo({ TTr });
            pop();
            m_mode = Mode::InTableBody;
            processStartTag(tag);
            return;
        default:
            startTagInTable(tag);
            return;
        }
    case Mode::InCell:
        switch (tag.name) {
        case TCaption:
        case TCol:
        case TColgroup:
        case TTbody:
        case TTd:
        case TTfoot:
        case TTh:
        case TThead:
        case TTr:
            // The test takes either kind of cell, as closeCell does; with neither open there is
            // nothing to close.
            if (!inScope(TTd, Scope::Table) && !inScope(TTh, Scope::Table))
                return;
            closeCell();
            processStartTag(tag);
            return;
        default:
            startTagInBody(tag);
            return;
        }
    case Mode::InTemplate:
        startTagInTemplate(tag);
        return;
    case Mode::AfterBody:
    case Mode::AfterAfterBody:
        if (tag.name == THtml) {
            startTagInBody(tag);
            return;
        }
        // Content after </body> goes on in the body as if it had not been closed.
        m_mode = Mode::InBody;
        processStartTag(tag);
        return;
    case Mode::InFrameset:
        switch (tag.name) {
        case THtml:
            startTagInBody(tag);
            return;
        case TFrameset:
            insertElement(tag);
            return;
        case TFrame:
            insertElement(tag);
            pop();
            return;
        case TNoframes:
            startTagInHead(tag);
            return;
        default:
            return;
        }
    case Mode::AfterFrameset:
    case Mode::AfterAfterFrameset:
        if (tag.name == THtml)
            startTagInBody(tag);
        else if (tag.name == TNoframes)
            startTagInHead(tag);
        return;
    }
}

// The first telling tag inside a template shows what kind of content it holds, and the mode is
// switched to fit. A <td> gives the row mode, where the cell is inserted right into the template
// without a row around it.
void TreeBuilder::startTagInTemplate(const StartTag &tag)
{
    Mode next;
    switch (tag.name) {
    case TBase:
    case TBasefont:
    case TBgsound:
    case TLink:
    case TMeta:
    case TNoframes:
    case TScript:
    case TStyle:
    case TTemplate:
    case TTitle:
        startTagInHead(tag);
        return;
    case TCaption:
    case TColgroup:
    case TTbody:
    case TTfoot:
    case TThead:
        next = Mode::InTable;
        break;
    case TCol:
        next = Mode::InColumnGroup;
        break;
    case TTr:
        next = Mode::InTableBody;
        break;
    case TTd:
    case TTh:
        next = Mode::InRow;
        break;
    default:
        next = Mode::InBody;
        break;
    }
    // Replaces the template's mode in the list too, so that returning to the template later
    // restores the mode chosen here.
    if (!m_templateModes.empty())
        m_templateModes.back() = next;
    m_mode = next;
    processStartTag(tag);
}

void TreeBuilder::startTagInTable(const StartTag &tag)
{
    switch (tag.name) {
    case TCaption:
        clearStackBackTo({ TTable });
        // The marker goes in before the caption, and leaving the caption clears back to it.
        m_formatting.push_back(FormattingEntry {});
        insertElement(tag);
        m_mode = Mode::InCaption;
        return;
    case TColgroup:
        clearStackBackTo({ TTable });
        insertElement(tag);
        m_mode = Mode::InColumnGroup;
        return;
    case TCol:
        clearStackBackTo({ TTable });
        // A col on its own gets a colgroup around it, and is handled again in that mode.
        insertHtml(TColgroup);
        m_mode = Mode::InColumnGroup;
        processStartTag(tag);
        return;
    case TTbody:
    case TTfoot:
    case TThead:
        clearStackBackTo({ TTable });
        insertElement(tag);
        m_mode = Mode::InTableBody;
        return;
    case TTd:
    case TTh:
    case TTr:
        clearStackBackTo({ TTable });
        // For <table><td> this makes the tbody; the table body mode then makes the tr and the row
        // mode takes the cell.
        insertHtml(TTbody);
        m_mode = Mode::InTableBody;
        processStartTag(tag);
        return;
    case TTable:
        // Tables nest just through cells, so a table directly in a table closes the first one and
        // then starts next to it.
        if (!inScope(TTable, Scope::Table))
            return;
        popUntilTag(TTable);
        resetInsertionMode();
        processStartTag(tag);
        return;
    case TStyle:
    case TScript:
    case TTemplate:
        startTagInHead(tag);
        return;
    case TInput:
        if (tag.token) {
            // A hidden input shows nothing, so it may stay in the table. Other inputs are moved in
            // front of it by the code after the switch.
            bool hidden = false;
            for (std::size_t i = 0; i < tag.token->count; ++i) {
                if (tag.token->attributes[i].name == "type")
                    hidden = asciiCaseEqual(tag.token->attributes[i].value, "hidden");
            }
            if (hidden) {
                insertElement(tag);
                pop();
                return;
            }
        }
        break;
    case TForm:
        if (openCount(TTemplate) || m_form != none)
            return;
        // The form becomes an empty element in the table but stays noted in m_form, so later ones
        // are still refused until </form>.
        m_form = insertElement(tag);
        pop();
        return;
    default:
        break;
    }
    // What does not belong in a table is handled as in the body, with appropriatePlace moving it
    // in front of the table. The flag is cleared at once, so it covers this tag alone.
    m_fosterParenting = true;
    startTagInBody(tag);
    m_fosterParenting = false;
}

void TreeBuilder::startTagInBody(const StartTag &tag)
{
    switch (tag.name) {
    case THtml:
        // Inside a template a further <html> has no effect on the page's root element.
        if (openCount(TTemplate))
            return;
        // The tag makes no second element; it just adds attributes the root does not have yet.
        if (tag.token && !m_open.empty())
            addAttributesIfMissing(m_open[0], *tag.token);
        return;
    case TBase:
    case TBasefont:
    case TBgsound:
    case TLink:
    case TMeta:
    case TNoframes:
    case TScript:
    case TStyle:
    case TTemplate:
    case TTitle:
        startTagInHead(tag);
        return;
    case TBody:
        // Needs the body in its usual place at position 1; a fragment without one, or an open
        // template, makes the tag void.
        if (m_open.size() < 2 || !is(m_open[1], TBody) || openCount(TTemplate))
            return;
        m_framesetOk = false;
        if (tag.token)
            addAttributesIfMissing(m_open[1], *tag.token);
        return;
    case TFrameset: {
        // The frameset replaces the body, which is allowed just as long as nothing worth keeping
        // was seen.
        if (m_open.size() < 2 || !is(m_open[1], TBody) || !m_framesetOk)
            return;
        const std::uint32_t body = m_open[1];
        // The body is taken out of the tree while still open; the loop then closes everything
        // above the root, so the frameset becomes a child of <html>.
        detach(body);
        while (m_open.size() > 1)
            pop();
        insertElement(tag);
        m_mode = Mode::InFrameset;
        return;
    }
    case TAddress:
    case TArticle:
    case TAside:
    case TBlockquote:
    case TCenter:
    case TDetails:
    case TDialog:
    case TDir:
    case TDiv:
    case TDl:
    case TFieldset:
    case TFigcaption:
    case TFigure:
    case TFooter:
    case THeader:
    case THgroup:
    case TMain:
    case TMenu:
    case TNav:
    case TOl:
    case TP:
    case TSearch:
    case TSection:
    case TSummary:
    case TUl:
        // A block cannot stand in a paragraph, so an open one ends first. Button scope keeps a
        // paragraph outside a button from being closed by a block within it.
        if (inScope(TP, Scope::Button))
            closePElement();
        insertElement(tag);
        return;
    case TH1:
    case TH2:
    case TH3:
    case TH4:
    case TH5:
    case TH6:
        if (inScope(TP, Scope::Button))
            closePElement();
        // Headings do not nest directly: <h1>a<h2>b closes the h1 and puts the h2 beside it.
        if (m_nodes[current()].ns == Namespace::Html && m_nodes[current()].name >= TH1
            && m_nodes[current()].name <= TH6)
            pop();
        insertElement(tag);
        return;
    case TPre:
    case TListing:
        if (inScope(TP, Scope::Button))
            closePElement();
        insertElement(tag);
        // Set after the element is inserted; characters then drops a line feed that follows
        // directly.
        m_skipNewline = true;
        m_framesetOk = false;
        return;
    case TForm:
        // One form inside another is ignored, except in a template, where forms are not tracked.
        if (m_form != none && !openCount(TTemplate))
            return;
        if (inScope(TP, Scope::Button))
            closePElement();
        {
            // Inserted first and noted after, as the element is needed for m_form.
            const std::uint32_t form = insertElement(tag);
            if (!openCount(TTemplate))
                m_form = form;
        }
        return;
    case TLi:
    case TDd:
    case TDt: {
        m_framesetOk = false;
        // Looks for an earlier item that this one ends. In <ul><li>a<li>b the first li is found
        // and closed; in a list nested inside that item, the inner ul is special and stops the
        // search, so the outer item stays open.
        for (std::size_t i = m_open.size(); i-- > 0;) {
            const std::uint32_t node = m_open[i];
            if (tag.name == TLi ? is(node, TLi) : (is(node, TDd) || is(node, TDt))) {
                const std::uint32_t name = m_nodes[node].name;
                generateImpliedEndTags(name);
                popUntilTag(name);
                break;
            }
            // These three are special but often wrap item content, so the search goes through
            // them.
            if (isSpecial(node) && !is(node, TAddress) && !is(node, TDiv) && !is(node, TP))
                break;
        }
        if (inScope(TP, Scope::Button))
            closePElement();
        insertElement(tag);
        return;
    }
    case TPlaintext:
        if (inScope(TP, Scope::Button))
            closePElement();
        insertElement(tag);
        // There is no way back from this state by a tag: the rest of the page is text.
        m_tokenizer->setState(TokenizerState::Plaintext);
        return;
    case TButton:
        // A button inside a button ends the first one.
        if (inScope(TButton)) {
            generateImpliedEndTags();
            popUntilTag(TButton);
        }
        reconstructFormatting();
        insertElement(tag);
        m_framesetOk = false;
        return;
    case TA: {
        // Links do not nest. An earlier link still in the list, back to the last marker, is ended
        // before the new one starts.
        for (std::size_t i = m_formatting.size(); i-- > 0;) {
            const FormattingEntry &e = m_formatting[i];
            if (e.node == none)
                break;
            if (e.name == TA) {
                // Saved before the call, because adoptionAgency changes the list and the reference
                // may no longer be valid.
                const std::uint32_t a = e.node;
                if (!adoptionAgency(TA))
                    anyOtherEndTag(TA);
                // The steps above can leave the old link in the list or on the stack, for example
                // when it is out of scope, so it is removed from both.
                const std::size_t k = formattingIndexOf(a);
                if (k != none)
                    m_formatting.erase(m_formatting.begin() + std::ptrdiff_t(k));
                removeFromStack(a);
                break;
            }
        }
        reconstructFormatting();
        // The element goes into the tree first and then into the list, which needs its node.
        pushFormatting(insertElement(tag), tag);
        return;
    }
    case TB:
    case TBig:
    case TCode:
    case TEm:
    case TFont:
    case TI:
    case TS:
    case TSmall:
    case TStrike:
    case TStrong:
    case TTt:
    case TU:
        reconstructFormatting();
        pushFormatting(insertElement(tag), tag);
        return;
    case TNobr:
        reconstructFormatting();
        // A second nobr ends the first. That may close other formatting too, so it is reopened
        // before the new element goes in.
        if (inScope(TNobr)) {
            if (!adoptionAgency(TNobr))
                anyOtherEndTag(TNobr);
            reconstructFormatting();
        }
        pushFormatting(insertElement(tag), tag);
        return;
    case TApplet:
    case TMarquee:
    case TObject:
        reconstructFormatting();
        insertElement(tag);
        m_formatting.push_back(FormattingEntry {});
        m_framesetOk = false;
        return;
    case TTable:
        // In quirks mode the table stays inside the open paragraph.
        if (!m_quirks && inScope(TP, Scope::Button))
            closePElement();
        insertElement(tag);
        m_framesetOk = false;
        m_mode = Mode::InTable;
        return;
    case TArea:
    case TBr:
    case TEmbed:
    case TImg:
    case TKeygen:
    case TWbr:
        reconstructFormatting();
        // No content can follow inside these, so the element is closed again at once.
        insertElement(tag);
        pop();
        m_framesetOk = false;
        return;
    case TInput: {
        if (inSelectFragment())
            return;
        // An input cannot be inside a select, so the select is closed and the input follows it.
        if (inScope(TSelect))
            popUntilTag(TSelect);
        reconstructFormatting();
        insertElement(tag);
        pop();
        bool hidden = false;
        if (tag.token) {
            for (std::size_t i = 0; i < tag.token->count; ++i) {
                if (tag.token->attributes[i].name == "type")
                    hidden = asciiCaseEqual(tag.token->attributes[i].value, "hidden");
            }
        }
        // A hidden input is no visible content and still allows a <frameset>.
        if (!hidden)
            m_framesetOk = false;
        return;
    }
    case TParam:
    case TSource:
    case TTrack:
        // These neither reopen formatting nor rule out a frameset, as they show nothing
        // themselves.
        insertElement(tag);
        pop();
        return;
    case THr:
        if (inScope(TP, Scope::Button))
            closePElement();
        // A separator between a select's options and groups.
        if (inScope(TSelect))
            generateImpliedEndTags();
        insertElement(tag);
        pop();
        m_framesetOk = false;
        return;
    case TImage:
        // The common misspelling is read as img, with its attributes kept.
        startTagInBody(StartTag { TImg, tag.token, tag.selfClosing });
        return;
    case TTextarea:
        // Like genericText with the first line feed skipped as well; the mode to return to is
        // saved before it is changed.
        insertElement(tag);
        m_skipNewline = true;
        m_tokenizer->setState(TokenizerState::Rcdata);
        m_originalMode = m_mode;
        m_framesetOk = false;
        m_mode = Mode::Text;
        return;
    case TXmp:
        if (inScope(TP, Scope::Button))
            closePElement();
        reconstructFormatting();
        m_framesetOk = false;
        genericText(tag, TokenizerState::Rawtext);
        return;
    case TIframe:
        m_framesetOk = false;
        genericText(tag, TokenizerState::Rawtext);
        return;
    case TNoembed:
        genericText(tag, TokenizerState::Rawtext);
        return;
    case TSelect:
        // Selects do not nest: a second one closes the first.
        if (inSelectFragment())
            return;
        // The second tag serves as an end tag and makes no element itself.
        if (inScope(TSelect)) {
            popUntilTag(TSelect);
            return;
        }
        reconstructFormatting();
        insertElement(tag);
        m_framesetOk = false;
        return;
    case TOption:
        // In a select a new option ends the one before it but stays in the open group, which is
        // why optgroup is excepted. A new group, below, ends both.
        if (inScope(TSelect))
            generateImpliedEndTags(TOptgroup);
        else if (is(current(), TOption))
            pop();
        reconstructFormatting();
        insertElement(tag);
        return;
    case TOptgroup:
        if (inScope(TSelect))
            generateImpliedEndTags();
        else if (is(current(), TOption))
            pop();
        reconstructFormatting();
        insertElement(tag);
        return;
    case TRb:
    case TRtc:
        if (inScope(TRuby))
            generateImpliedEndTags();
        insertElement(tag);
        return;
    case TRp:
    case TRt:
        // The rtc element is excepted because it may hold the rt and rp that follow.
        if (inScope(TRuby))
            generateImpliedEndTags(TRtc);
        insertElement(tag);
        return;
    case TMath:
        // The root of the foreign content; from the next tag on, its namespace makes
        // usesForeignRules choose the other rules.
        reconstructFormatting();
        insertForeign(tag, Namespace::MathMl);
        return;
    case TSvg:
        reconstructFormatting();
        insertForeign(tag, Namespace::Svg);
        return;
    case TCaption:
    case TCol:
    case TColgroup:
    case TFrame:
    case THead:
    case TTbody:
    case TTd:
    case TTfoot:
    case TTh:
    case TThead:
    case TTr:
        return; // ignored
    default:
        // Ordinary and unknown elements: formatting is reopened around them, and the element is
        // opened with no further effect.
        reconstructFormatting();
        insertElement(tag);
        return;
    }
}

void TreeBuilder::processEndTag(std::uint32_t tag)
{
    switch (m_mode) {
    case Mode::Initial:
        m_quirks = true;
        m_mode = Mode::BeforeHtml;
        [[fallthrough]];
    case Mode::BeforeHtml:
        // Four end tags imply that a document has begun; others are ignored before that, so a
        // stray </div> at the start makes nothing.
        if (tag != THead && tag != TBody && tag != THtml && tag != TBr)
            return;
        {
            const std::uint32_t html = createElement(THtml, Namespace::Html, nullptr);
            appendChild(0, html);
            push(html);
            m_mode = Mode::BeforeHead;
        }
        [[fallthrough]];
    case Mode::BeforeHead:
        if (tag != THead && tag != TBody && tag != THtml && tag != TBr)
            return;
        m_head = insertHtml(THead);
        m_mode = Mode::InHead;
        endTagInHead(tag);
        return;
    case Mode::InHead:
        endTagInHead(tag);
        return;
    case Mode::InHeadNoscript:
        if (tag == TNoscript) {
            pop();
            m_mode = Mode::InHead;
        } else if (tag == TBr) {
            pop();
            m_mode = Mode::InHead;
            processEndTag(tag);
        }
        return;
    case Mode::AfterHead:
        if (tag == TTemplate) {
            endTagInHead(tag);
            return;
        }
        if (tag != TBody && tag != THtml && tag != TBr)
            return;
        insertHtml(TBody);
        m_mode = Mode::InBody;
        processEndTag(tag);
        return;
    case Mode::InBody:
        endTagInBody(tag);
        return;
    case Mode::Text:
        // The end tag of a title, script or similar element. No name is compared, since in this
        // mode the current element is the one whose text was read.
        pop();
        m_mode = m_originalMode;
        return;
    case Mode::InTable:
        endTagInTable(tag);
        return;
    case Mode::InTableText:
        flushTableText();
        processEndTag(tag);
        return;
    case Mode::InCaption:
        if (tag == TCaption || tag == TTable) {
            if (!inScope(TCaption, Scope::Table))
                return;
            generateImpliedEndTags();
            popUntilTag(TCaption);
            clearFormattingToMarker();
            m_mode = Mode::InTable;
            // The caption is closed now, so </table> is processed again to close the table itself.
            if (tag == TTable)
                processEndTag(tag);
            return;
        }
        if (tag == TBody || tag == TCol || tag == TColgroup || tag == THtml || tag == TTbody
            || tag == TTd || tag == TTfoot || tag == TTh || tag == TThead || tag == TTr)
            return;
        endTagInBody(tag);
        return;
    case Mode::InColumnGroup:
        if (tag == TColgroup) {
            if (is(current(), TColgroup)) {
                pop();
                m_mode = Mode::InTable;
            }
            return;
        }
        if (tag == TCol)
            return;
        if (tag == TTemplate) {
            endTagInHead(tag);
            return;
        }
        if (!is(current(), TColgroup))
            return;
        // Another end tag closes the group and is then handled in the table mode.
        pop();
        m_mode = Mode::InTable;
        processEndTag(tag);
        return;
    case Mode::InTableBody:
        switch (tag) {
        case TTbody:
        case TTfoot:
        case TThead:
            // Closing a section that is not open must not touch another: </thead> inside a tbody
            // is ignored.
            if (!inScope(tag, Scope::Table))
                return;
            clearStackBackTo({ TTbody, TTfoot, TThead });
            pop();
            m_mode = Mode::InTable;
            return;
        case TTable:
            if (!anyInTableScope({ TTbody, TThead, TTfoot }))
                return;
            clearStackBackTo({ TTbody, TTfoot, TThead });
            pop();
            m_mode = Mode::InTable;
            processEndTag(tag);
            return;
        case TBody:
        case TCaption:
        case TCol:
        case TColgroup:
        case THtml:
        case TTd:
        case TTh:
        case TTr:
            return;
        default:
            endTagInTable(tag);
            return;
        }
    case Mode::InRow:
        switch (tag) {
        case TTr:
            if (!inScope(TTr, Scope::Table))
                return;
            clearStackBackTo({ TTr });
            pop();
            m_mode = Mode::InTableBody;
            return;
        case TTable:
            if (!inScope(TTr, Scope::Table))
                return;
            // </table> works its way outwards: the row is closed here, the section in the table
            // body mode and the table in the table mode, each step by processing the same tag
            // again.
            clearStackBackTo({ TTr });
            pop();
            m_mode = Mode::InTableBody;
            processEndTag(tag);
            return;
        case TTbody:
        case TTfoot:
        case TThead:
            if (!inScope(tag, Scope::Table))
                return;
            // Both have to be open: the section named by the tag and the row that must be closed
            // before it.
            if (!inScope(TTr, Scope::Table))
                return;
            clearStackBackTo({ TTr });
            pop();
            m_mode = Mode::InTableBody;
            processEndTag(tag);
            return;
        case TBody:
        case TCaption:
        case TCol:
        case TColgroup:
        case THtml:
        case TTd:
        case TTh:
            return;
        default:
            endTagInTable(tag);
            return;
        }
    case Mode::InCell:
        switch (tag) {
        case TTd:
        case TTh:
            if (!inScope(tag, Scope::Table))
                return;
            // A </td> does not close a th, as the scope check looks for the exact tag.
            generateImpliedEndTags();
            popUntilTag(tag);
            clearFormattingToMarker();
            m_mode = Mode::InRow;
            return;
        case TBody:
        case TCaption:
        case TCol:
        case TColgroup:
        case THtml:
            return;
        case TTable:
        case TTbody:
        case TTfoot:
        case TThead:
        case TTr:
            // The element named by the end tag must be open outside the cell; then the cell is
            // closed and the tag tried again.
            if (!inScope(tag, Scope::Table))
                return;
            closeCell();
            processEndTag(tag);
            return;
        default:
            endTagInBody(tag);
            return;
        }
    case Mode::InTemplate:
        // While no other tag has chosen a mode for the template, its own end tag is the one that
        // counts.
        if (tag == TTemplate)
            endTagInHead(tag);
        return;
    case Mode::AfterBody:
        if (tag == THtml) {
            if (m_options.fragment)
                return;
            m_mode = Mode::AfterAfterBody;
            return;
        }
        m_mode = Mode::InBody;
        processEndTag(tag);
        return;
    case Mode::InFrameset:
        if (tag == TFrameset) {
            // The root alone is open, as in a fragment with a frameset context, and it must stay.
            if (m_open.size() == 1 && is(current(), THtml))
                return;
            pop();
            // Nested framesets stay in this mode until the outermost is closed.
            if (!m_options.fragment && !is(current(), TFrameset))
                m_mode = Mode::AfterFrameset;
        }
        return;
    case Mode::AfterFrameset:
        if (tag == THtml)
            m_mode = Mode::AfterAfterFrameset;
        return;
    case Mode::AfterAfterBody:
        m_mode = Mode::InBody;
        processEndTag(tag);
        return;
    case Mode::AfterAfterFrameset:
        return;
    }
}

void TreeBuilder::endTagInTable(std::uint32_t tag)
{
    switch (tag) {
    case TTable:
        if (!inScope(TTable, Scope::Table))
            return;
        // After the table is closed, the mode depends on where it stood: in a cell of another
        // table this gives the cell mode, otherwise usually the body.
        popUntilTag(TTable);
        resetInsertionMode();
        return;
    case TBody:
    case TCaption:
    case TCol:
    case TColgroup:
    case THtml:
    case TTbody:
    case TTd:
    case TTfoot:
    case TTh:
    case TThead:
    case TTr:
        return;
    case TTemplate:
        endTagInHead(tag);
        return;
    default:
        // Other end tags work as in the body; the flag matters when they make or move elements,
        // such as the empty paragraph for </p>.
        m_fosterParenting = true;
        endTagInBody(tag);
        m_fosterParenting = false;
        return;
    }
}

void TreeBuilder::endTagInBody(std::uint32_t tag)
{
    switch (tag) {
    case TTemplate:
        endTagInHead(tag);
        return;
    case TBody:
    case THtml:
        if (!inScope(TBody))
            return;
        // Just the mode changes. The body and what is open in it stay on the stack, so later
        // content can still be added.
        m_mode = Mode::AfterBody;
        // </html> first does what </body> does and then ends the document in the next mode.
        if (tag == THtml)
            processEndTag(tag);
        return;
    case TAddress:
    case TArticle:
    case TAside:
    case TBlockquote:
    case TButton:
    case TCenter:
    case TDetails:
    case TDialog:
    case TDir:
    case TDiv:
    case TDl:
    case TFieldset:
    case TFigcaption:
    case TFigure:
    case TFooter:
    case THeader:
    case THgroup:
    case TListing:
    case TMain:
    case TMenu:
    case TNav:
    case TOl:
    case TPre:
    case TSearch:
    case TSection:
    case TSelect:
    case TSummary:
    case TUl:
        if (!inScope(tag))
            return;
        // The matching element need not be on top. After the optional ends, whatever is still open
        // above it is closed along with it.
        generateImpliedEndTags();
        popUntilTag(tag);
        return;
    case TForm:
        if (!openCount(TTemplate)) {
            const std::uint32_t node = m_form;
            // Forgotten even when the form turns out not to be in scope, so a new form may start
            // from here on.
            m_form = none;
            if (node == none || !nodeInScope(node))
                return;
            generateImpliedEndTags();
            // Just the form is taken off the stack. In <form><div></form> the div stays open, and
            // what follows goes on inside it.
            removeFromStack(node);
        } else {
            if (!inScope(TForm))
                return;
            generateImpliedEndTags();
            popUntilTag(TForm);
        }
        return;
    case TP:
        // A </p> with no open paragraph leaves an empty one in the page, so closePElement has
        // something to close.
        if (!inScope(TP, Scope::Button))
            insertHtml(TP);
        closePElement();
        return;
    case TLi:
        if (!inScope(TLi, Scope::ListItem))
            return;
        // The li is excepted so that an inner li is not closed as an implied end; popUntilTag then
        // closes the nearest one.
        generateImpliedEndTags(TLi);
        popUntilTag(TLi);
        return;
    case TDd:
    case TDt:
        if (!inScope(tag))
            return;
        generateImpliedEndTags(tag);
        popUntilTag(tag);
        return;
    case TH1:
    case TH2:
    case TH3:
    case TH4:
    case TH5:
    case TH6:
        // Any heading will do: <h2>x</h3> closes the h2.
        if (!headingInScope())
            return;
        generateImpliedEndTags();
        popUntilHeading();
        return;
    case TA:
    case TB:
    case TBig:
    case TCode:
    case TEm:
    case TFont:
    case TI:
    case TNobr:
    case TS:
    case TSmall:
    case TStrike:
    case TStrong:
    case TTt:
    case TU:
        if (!adoptionAgency(tag))
            anyOtherEndTag(tag);
        return;
    case TApplet:
    case TMarquee:
    case TObject:
        if (!inScope(tag))
            return;
        generateImpliedEndTags();
        popUntilTag(tag);
        // Takes away the marker that the start tag put in the formatting list.
        clearFormattingToMarker();
        return;
    case TBr:
        // Read as a <br> without attributes, whatever the end tag carried.
        startTagInBody(StartTag { TBr, nullptr, false });
        return;
    default:
        anyOtherEndTag(tag);
        return;
    }
}

// Returns true once parsing is over.
bool TreeBuilder::processEof()
{
    // Does one step towards a finished document. The modes before the body make or close the
    // elements that are still missing, so a page with little in it gets the same frame as a full
    // one.
    switch (m_mode) {
    case Mode::Initial:
        m_quirks = true;
        m_mode = Mode::BeforeHtml;
        return false;
    case Mode::BeforeHtml: {
        const std::uint32_t html = createElement(THtml, Namespace::Html, nullptr);
        appendChild(0, html);
        push(html);
        m_mode = Mode::BeforeHead;
        return false;
    }
    case Mode::BeforeHead:
        m_head = insertHtml(THead);
        m_mode = Mode::InHead;
        return false;
    case Mode::InHead:
        pop();
        m_mode = Mode::AfterHead;
        return false;
    case Mode::InHeadNoscript:
        pop();
        m_mode = Mode::InHead;
        return false;
    case Mode::AfterHead:
        insertHtml(TBody);
        m_mode = Mode::InBody;
        return false;
    case Mode::Text:
        // The input ended within a script, title or similar element, which is closed with the text
        // it has so far.
        pop();
        m_mode = m_originalMode;
        return false;
    case Mode::InTableText:
        flushTableText();
        return false;
    case Mode::InColumnGroup:
    case Mode::InTemplate:
    case Mode::InBody:
    case Mode::InTable:
    case Mode::InCaption:
    case Mode::InTableBody:
    case Mode::InRow:
    case Mode::InCell:
        // Templates still open are closed one per call, innermost first, with the same steps as
        // for their end tag. Other open elements need no closing, since layOut works from the tree
        // and not from the stack.
        if (openCount(TTemplate)) {
            generateAllImpliedEndTagsThoroughly();
            popUntilTag(TTemplate);
            clearFormattingToMarker();
            if (!m_templateModes.empty())
                m_templateModes.pop_back();
            resetInsertionMode();
            return false;
        }
        return true;
    default:
        return true;
    }
}

void TreeBuilder::startFragment()
{
    // The context element stands apart from the tree; the root <html>
    // holds what is parsed.
    // Tag atoms are lower case, as the tokenizer gives names (SVG's camel
    // case names are restored when the tree is written out).
    std::string lowered(m_options.contextName);
    // The caller may write the name in mixed case, such as foreignObject; lowered, it meets the
    // atoms that the checks compare with.
    lowerAscii(lowered);
    const std::uint32_t name = m_d.tags.intern(lowered);
    // Made without a parent and not pushed, so layOut and dump do not reach it. It serves
    // adjustedCurrentNode and resetInsertionMode.
    m_context = createElement(name, m_options.contextNamespace, nullptr);
    const std::uint32_t html = createElement(THtml, Namespace::Html, nullptr);
    appendChild(0, html);
    push(html);
    // Text to be placed in such an element has to be read the way the element's own content would
    // be, for example without recognising tags in a title.
    if (m_options.contextNamespace == Namespace::Html) {
        switch (name) {
        case TTitle:
        case TTextarea:
            m_tokenizer->setState(TokenizerState::Rcdata);
            break;
        case TStyle:
        case TXmp:
        case TIframe:
        case TNoembed:
        case TNoframes:
            m_tokenizer->setState(TokenizerState::Rawtext);
            break;
        case TScript:
            m_tokenizer->setState(TokenizerState::ScriptData);
            break;
        case TPlaintext:
            m_tokenizer->setState(TokenizerState::Plaintext);
            break;
        default:
            break;
        }
        // An open template needs a mode of its own in the list, and as context it counts as one.
        if (name == TTemplate)
            m_templateModes.push_back(Mode::InTemplate);
    }
    // No start tag has been emitted yet, so no end tag is appropriate: in
    // a script or textarea context "</script>" is text.
    resetInsertionMode();
}

// ---------------------------------------------------------------------------
// Laying out the finished tree

void TreeBuilder::layOut()
{
    DocumentData &d = m_d;
    // Arrays that grew by doubling keep only what they hold: the copies
    // cost less now than their spare room would beside the laid-out tree.
    d.textStore = std::move(m_text);
    // Has to be done before the comments below take views into this string, because shrinking may
    // move its characters.
    d.textStore.shrink_to_fit();
    d.markup = m_markup;
    m_attributes.shrink_to_fit();
    d.nodes.clear();
    d.events.clear();
    // One more than the elements, for the document, which becomes number 0 here too.
    d.nodes.reserve(m_elementCount + 1);
    d.nodes.push_back(NodeInfo {});
    d.texts.reserve(m_textCount);
    d.comments.reserve(m_commentCount);
    // An upper bound: each node gives at most one opening, text or comment event, each element one
    // more for closing, and the document two.
    d.events.reserve(m_nodes.size() + m_elementCount + 2);
    d.events.push_back(makeEvent(EventKind::Open, 0));
    std::vector<std::uint32_t> tagPairs, idPairs, classPairs, attributePairs;
    std::vector<std::uint32_t> classSeen; // per class atom: the last element that had it
    tagPairs.reserve(m_elementCount * 2);
    attributePairs.reserve(m_attributes.size() * 2);
    // Document order by an explicit walk: depth never reaches the C++ stack.
    std::vector<std::uint32_t> open; // element numbers in d.nodes
    open.push_back(0);
    std::uint32_t n = m_nodes[0].first;
    // Ends the innermost open element. The newest element number is then the last one in its
    // subtree, so the descendants of number k are k + 1 up to subtreeEnd; a childless element has
    // subtreeEnd equal to its own number.
    const auto closeTop = [&] {
        const std::uint32_t index = open.back();
        open.pop_back();
        NodeInfo &info = d.nodes[index];
        info.subtreeEnd = std::uint32_t(d.nodes.size() - 1);
        info.close = std::uint32_t(d.events.size());
        d.events.push_back(makeEvent(EventKind::Close, index));
    };
    // Grows and shrinks together with open, so the builder's node for a text's parent can be
    // looked up. The document has no entry here, which is why open is one longer.
    std::vector<std::uint32_t> buildOpen; // the build nodes of `open`, but for the document
    while (n != none) {
        const Node &node = m_nodes[n];
        bool descend = false;
        switch (node.kind) {
        case Kind::Element: {
            // Elements are numbered in document order, as they are met. This can differ from the
            // order in which they were made, because the tree may have been rearranged.
            const auto index = std::uint32_t(d.nodes.size());
            NodeInfo info;
            info.parent = open.back();
            info.subtreeEnd = index;
            info.open = std::uint32_t(d.events.size());
            info.tag = node.name;
            info.classBegin = std::uint32_t(d.classAtoms.size());
            // The range is taken over unchanged, because the attribute list itself moves into the
            // document below.
            info.attributeBegin = node.begin;
            info.attributeCount = node.count;
            // The index input is a flat list of pairs, the atom followed by the element number, in
            // rising element order.
            tagPairs.push_back(info.tag);
            tagPairs.push_back(index);
            for (std::uint32_t i = 0; i < node.count; ++i) {
                const BuildAttribute &a = m_attributes[node.begin + i];
                attributePairs.push_back(a.name);
                attributePairs.push_back(index);
                // An empty id is no id and is not indexed. If two elements have the same id, both
                // pairs are recorded.
                if (a.name == m_idAtom && a.size != 0) {
                    info.id = d.ids.intern(a.value());
                    idPairs.push_back(info.id);
                    idPairs.push_back(index);
                } else if (a.name == m_classAtom) {
                    // A class written twice counts once; the stamp per class
                    // keeps an element with thousands of them linear.
                    anyToken(a.value(), [&](std::string_view name) {
                        const std::uint32_t atom = d.classes.intern(name);
                        if (atom >= classSeen.size())
                            classSeen.resize(std::size_t(atom) + 1, 0);
                        // Element numbers start at 1, as 0 is the document, so the initial 0 means
                        // not yet seen. For class "a b a" the second a finds its own element's
                        // number and is passed over.
                        if (classSeen[atom] == index)
                            return false;
                        classSeen[atom] = index;
                        d.classAtoms.push_back(atom);
                        classPairs.push_back(atom);
                        classPairs.push_back(index);
                        return false;
                    });
                }
            }
            // The classes of one element lie next to each other in the list, so a start and a
            // count describe them.
            info.classCount = std::uint32_t(d.classAtoms.size()) - info.classBegin;
            d.nodes.push_back(info);
            d.events.push_back(makeEvent(EventKind::Open, index));
            open.push_back(index);
            buildOpen.push_back(n);
            descend = true;
            break;
        }
        case Kind::Text:
            // Empty runs are left out, and so is text that is not inside an element.
            if (open.size() > 1 && node.count) {
                const auto number = std::uint32_t(d.texts.size());
                const Node &parent = m_nodes[buildOpen.back()];
                // Marks code and style text, so it can be told apart from text a page shows.
                const bool raw = parent.ns == Namespace::Html
                    && (parent.name == TScript || parent.name == TStyle);
                d.texts.push_back(TextRun { node.begin, node.count, raw, node.inMarkup });
                d.events.push_back(makeEvent(EventKind::Text, number));
            }
            break;
        case Kind::Comment:
            // Comments beside the root element, before <html> or after </html>, are not carried
            // over.
            if (open.size() > 1) {
                const auto number = std::uint32_t(d.comments.size());
                d.comments.push_back(Comment {
                    std::string_view(d.textStore).substr(node.begin, node.count), false });
                d.events.push_back(makeEvent(EventKind::Comment, number));
            }
            break;
        case Kind::Doctype:
        case Kind::Document:
            break;
        }
        // Goes down first; an element with children is closed later, on the way back up.
        if (descend && node.first != none) {
            n = node.first;
            continue;
        }
        if (descend) {
            closeTop();
            buildOpen.pop_back();
        }
        // Up until a node with a next sibling.
        std::uint32_t at = n;
        // Climbs while there is no next sibling and closes each parent it leaves. Reaching the
        // document, node 0, ends the walk, and by then the root has been closed as a parent too.
        while (m_nodes[at].next == none) {
            at = m_nodes[at].parent;
            if (at == none || at == 0) {
                at = none;
                break;
            }
            closeTop();
            buildOpen.pop_back();
        }
        n = at == none ? none : m_nodes[at].next;
    }
    while (open.size() > 1) {
        closeTop();
    }
    // The document spans everything, and its closing event is the last one.
    d.nodes[0].subtreeEnd = std::uint32_t(d.nodes.size() - 1);
    d.nodes[0].close = std::uint32_t(d.events.size());
    d.events.push_back(makeEvent(EventKind::Close, 0));
    // The build arrays go before the indexes are made, to keep the peak low.
    m_nodes.release();
    // Moved, not copied. The ranges stored with the elements keep pointing at the right entries.
    d.attributes = std::move(m_attributes);
    // Each index is sized by the number of atoms, so this has to wait until the walk has interned
    // the last id and class.
    d.byTag.build(d.tags.size(), tagPairs);
    d.byId.build(d.ids.size(), idPairs);
    d.byClass.build(d.classes.size(), classPairs);
    d.byAttribute.build(d.attributeNames.size(), attributePairs);
    d.typeCounts.assign(d.tags.size(), 0);
}

// ---------------------------------------------------------------------------
// The html5lib dump

std::string_view adjustedSvgTagName(std::string_view name)
{
    static constexpr std::string_view names[] = { "altGlyph",
                                                  "altGlyphDef",
                                                  "altGlyphItem",
                                                  "animateColor",
                                                  "animateMotion",
                                                  "animateTransform",
                                                  "clipPath",
                                                  "feBlend",
                                                  "feColorMatrix",
                                                  "feComponentTransfer",
                                                  "feComposite",
                                                  "feConvolveMatrix",
                                                  "feDiffuseLighting",
                                                  "feDisplacementMap",
                                                  "feDistantLight",
                                                  "feDropShadow",
                                                  "feFlood",
                                                  "feFuncA",
                                                  "feFuncB",
                                                  "feFuncG",
                                                  "feFuncR",
                                                  "feGaussianBlur",
                                                  "feImage",
                                                  "feMerge",
                                                  "feMergeNode",
                                                  "feMorphology",
                                                  "feOffset",
                                                  "fePointLight",
                                                  "feSpecularLighting",
                                                  "feSpotLight",
                                                  "feTile",
                                                  "feTurbulence",
                                                  "foreignObject",
                                                  "glyphRef",
                                                  "linearGradient",
                                                  "radialGradient",
                                                  "textPath" };
    // Tag names were lowered when read; SVG writes some in camel case, so clippath is given back
    // as clipPath. A name not listed stays as it is.
    for (std::string_view n : names) {
        if (asciiCaseEqual(n, name))
            return n;
    }
    return name;
}

std::string adjustedAttributeName(std::string_view name, Namespace ns)
{
    static constexpr std::string_view svgNames[] = { "attributeName",
                                                     "attributeType",
                                                     "baseFrequency",
                                                     "baseProfile",
                                                     "calcMode",
                                                     "clipPathUnits",
                                                     "diffuseConstant",
                                                     "edgeMode",
                                                     "filterUnits",
                                                     "glyphRef",
                                                     "gradientTransform",
                                                     "gradientUnits",
                                                     "kernelMatrix",
                                                     "kernelUnitLength",
                                                     "keyPoints",
                                                     "keySplines",
                                                     "keyTimes",
                                                     "lengthAdjust",
                                                     "limitingConeAngle",
                                                     "markerHeight",
                                                     "markerUnits",
                                                     "markerWidth",
                                                     "maskContentUnits",
                                                     "maskUnits",
                                                     "numOctaves",
                                                     "pathLength",
                                                     "patternContentUnits",
                                                     "patternTransform",
                                                     "patternUnits",
                                                     "pointsAtX",
                                                     "pointsAtY",
                                                     "pointsAtZ",
                                                     "preserveAlpha",
                                                     "preserveAspectRatio",
                                                     "primitiveUnits",
                                                     "refX",
                                                     "refY",
                                                     "repeatCount",
                                                     "repeatDur",
                                                     "requiredExtensions",
                                                     "requiredFeatures",
                                                     "specularConstant",
                                                     "specularExponent",
                                                     "spreadMethod",
                                                     "startOffset",
                                                     "stdDeviation",
                                                     "stitchTiles",
                                                     "surfaceScale",
                                                     "systemLanguage",
                                                     "tableValues",
                                                     "targetX",
                                                     "targetY",
                                                     "textLength",
                                                     "viewBox",
                                                     "viewTarget",
                                                     "xChannelSelector",
                                                     "yChannelSelector",
                                                     "zoomAndPan" };
    // HTML attributes stay in lower case. The changes below are for SVG and MathML.
    if (ns == Namespace::Html)
        return std::string(name);
    if (ns == Namespace::Svg) {
        for (std::string_view n : svgNames) {
            if (asciiCaseEqual(n, name))
                return std::string(n);
        }
    } else if (name == "definitionurl") {
        return "definitionURL";
    }
    // For both foreign namespaces, a prefix that stands for a namespace is separated by a space,
    // so xlink:href is written as xlink href. Other names with a colon are left alone.
    static constexpr std::pair<std::string_view, std::string_view> foreign[] = {
        { "xlink:actuate", "xlink actuate" }, { "xlink:arcrole", "xlink arcrole" },
        { "xlink:href", "xlink href" },       { "xlink:role", "xlink role" },
        { "xlink:show", "xlink show" },       { "xlink:title", "xlink title" },
        { "xlink:type", "xlink type" },       { "xml:lang", "xml lang" },
        { "xml:space", "xml space" },         { "xmlns", "xmlns" },
        { "xmlns:xlink", "xmlns xlink" },
    };
    for (const auto &[from, to] : foreign) {
        if (name == from)
            return std::string(to);
    }
    return std::string(name);
}

// Writes the tree as text in the format of the html5lib tests. It reads the node store, the
// attributes and m_text, which layOut takes away.
std::string TreeBuilder::dump() const
{
    std::string out;
    struct Frame
    {
        std::uint32_t node;
        int depth;
    };
    std::vector<Frame> stack;
    // A fragment's root <html> was made up, so its children are written and not the root itself.
    const std::uint32_t start = m_options.fragment ? m_nodes[0].first : 0;
    if (start == none)
        return out;
    // Children are pushed from last to first, so the first is taken off first and the output
    // follows document order. The explicit stack keeps deep trees from using the call stack.
    for (std::uint32_t c = m_nodes[start].last; c != none; c = m_nodes[c].prev)
        stack.push_back({ c, 0 });
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        const Node &node = m_nodes[f.node];
        // Each level adds two spaces after the bar, so a node at depth 2 starts with the bar and
        // five spaces, one of them the bar's own.
        std::string indent = "| " + std::string(std::size_t(f.depth) * 2, ' ');
        int childDepth = f.depth + 1;
        switch (node.kind) {
        case Kind::Element: {
            std::string_view name = m_d.tags.string(node.name);
            out += indent + '<';
            if (node.ns == Namespace::Svg) {
                out += "svg ";
                name = adjustedSvgTagName(name);
            } else if (node.ns == Namespace::MathMl) {
                out += "math ";
            }
            out += name;
            out += ">\n";
            std::vector<std::pair<std::string, std::string_view>> attributes;
            for (std::uint32_t i = 0; i < node.count; ++i) {
                const BuildAttribute &a = m_attributes[node.begin + i];
                attributes.emplace_back(
                    adjustedAttributeName(m_d.attributeNames.string(a.name), node.ns), a.value());
            }
            // The format wants attributes sorted by name, and they are sorted as written, after
            // the names have been adjusted.
            std::sort(attributes.begin(), attributes.end());
            for (const auto &[n, v] : attributes) {
                out += indent;
                out += "  ";
                out += n;
                out += "=\"";
                out += v;
                out += "\"\n";
            }
            // The tree keeps a template's children directly under it, but the format shows a
            // content line in between, so the children are written one level deeper.
            if (node.ns == Namespace::Html && node.name == TTemplate) {
                out += indent;
                out += "  content\n";
                ++childDepth;
            }
            break;
        }
        case Kind::Text:
            out += indent;
            out += '"';
            out.append(nodeText(node));
            out += "\"\n";
            break;
        case Kind::Comment:
            out += indent;
            out += "<!-- ";
            out.append(m_text, node.begin, node.count);
            out += " -->\n";
            break;
        case Kind::Doctype: {
            // For html, NUL, 0, NUL, 0 the separators are at a = 4 and b = 6. The flags are at 5
            // and 7, the public identifier has 6 - 4 - 2 = 0 characters, and the system identifier
            // starts at 8, the end.
            const std::string data = m_text.substr(node.begin, node.count);
            const std::size_t a = data.find('\0');
            const std::size_t b = data.find('\0', a + 1);
            const std::string name = data.substr(0, a);
            const bool hasPublic = data[a + 1] == '1';
            const std::string publicId = data.substr(a + 2, b - a - 2);
            const bool hasSystem = data[b + 1] == '1';
            const std::string systemId = data.substr(b + 2);
            out += indent;
            out += "<!DOCTYPE ";
            out += name;
            // If either identifier was given both are written, a missing one as an empty pair of
            // quotes.
            if (hasPublic || hasSystem) {
                out += " \"";
                out += publicId;
                out += "\" \"";
                out += systemId;
                out += '"';
            }
            out += ">\n";
            break;
        }
        case Kind::Document:
            break;
        }
        for (std::uint32_t c = node.last; c != none; c = m_nodes[c].prev)
            stack.push_back({ c, childDepth });
    }
    return out;
}

// Holds the two halves of a parse together. The builder is declared first because the tokenizer is
// constructed with a reference to it. As the builder also keeps the tokenizer's address, the
// object has to stay where it was made.
struct Parse
{
    TreeBuilder builder;
    Tokenizer<TreeBuilder> tokenizer;
    Parse(std::string_view text, const ParseOptions &options, DocumentData &d)
        : builder(d, options)
        , tokenizer(text, builder)
    {
        // Comes before startFragment, which may already switch the tokenizer's state for the
        // context element.
        builder.setTokenizer(&tokenizer);
        if (options.markupOutlivesDocument)
            builder.setKeptMarkup(text);
        if (options.fragment)
            builder.startFragment();
    }
};

} // namespace

std::string_view normaliseLineBreaks(std::string_view utf8, std::string &scratch)
{
    // Most text has no carriage return and is handed back as it is, with scratch untouched.
    // Otherwise the result is a view of scratch, which must then live as long as the result is
    // used.
    std::size_t cr = utf8.find('\r');
    if (cr == std::string_view::npos)
        return utf8;
    scratch.clear();
    // The result is not longer than the input, so one allocation is enough.
    scratch.reserve(utf8.size());
    std::size_t from = 0;
    // Turns CRLF and a lone CR into one line feed each: a CR LF b CR c becomes a LF b LF c. The
    // text between two breaks is copied in one piece.
    while (cr != std::string_view::npos) {
        scratch.append(utf8, from, cr - from);
        scratch += '\n';
        from = cr + 1;
        if (from < utf8.size() && utf8[from] == '\n')
            ++from;
        cr = utf8.find('\r', from);
    }
    scratch.append(utf8, from);
    return scratch;
}

// Converts UTF-16 to UTF-8 and normalises line breaks at the same time. The first pass counts
// bytes and the second writes them, so both must make the same choice for each character, or the
// writing would leave the counted space.
std::string utf8WithLineFeeds(QStringView text)
{
    const char16_t *p = text.utf16();
    const std::size_t n = std::size_t(text.size());
    // A high surrogate directly followed by a low one. The test on i + 1 keeps a high surrogate at
    // the very end from reading past the text.
    const auto surrogatePair = [&](std::size_t i) {
        return i + 1 < n && p[i] >= 0xD800 && p[i] <= 0xDBFF && p[i + 1] >= 0xDC00
            && p[i + 1] <= 0xDFFF;
    };
    std::size_t size = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Runs of plain ASCII are one byte per character and are counted in one go; the code after
        // it deals with the character that ended the run.
        const std::size_t plainEnd = plainAsciiEnd(p, i, n);
        size += plainEnd - i;
        i = plainEnd;
        if (i == n)
            break;
        const char16_t c = p[i];
        if (c < 0x80) {
            // A CR before an LF takes no space, because the LF that follows is counted on its own.
            size += c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 0 : 1;
        } else if (c < 0x800) {
            // Two bytes suffice below 0x800: 0xE9 is written as C3 A9.
            size += 2;
        } else if (surrogatePair(i)) {
            // A pair makes one character of four bytes, and the second half is stepped over.
            size += 4;
            ++i;
        } else {
            size += 3; // lone surrogates too, as U+FFFD
        }
    }
    std::string out(size, '\0');
    char *o = out.data();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t plainEnd = plainAsciiEnd(p, i, n);
        // Writes the plain run as bytes; the output pointer is moved on by the same length on the
        // next line.
        narrowAscii(p, i, plainEnd, o);
        o += plainEnd - i;
        i = plainEnd;
        if (i == n)
            break;
        const char16_t c = p[i];
        if (c < 0x80) {
            if (c == '\r') {
                // Leaves out the CR; the next turn writes the LF.
                if (i + 1 < n && p[i + 1] == '\n')
                    continue;
                *o++ = '\n';
            } else {
                *o++ = char(c);
            }
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (surrogatePair(i)) {
            // Puts the two halves together: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, which is written as F0 9F 98 80.
            const std::uint32_t u
                = 0x10000 + ((std::uint32_t(c) - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            // Half a pair has no UTF-8 form, so the replacement character is written, also three
            // bytes long, as the first pass counted.
            const std::uint32_t u = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Parses text that the caller keeps. With markupOutlivesDocument the document may hold views into
// it instead of copies, so it must then live as long as the document.
void buildDocument(std::string_view utf8, const ParseOptions &options, DocumentData &document)
{
    std::string scratch;
    std::string_view text = normaliseLineBreaks(utf8, scratch);
    // A non-empty scratch means the text being parsed is the corrected copy. It moves into the
    // document, and text is taken again from there, because moving a string can change where its
    // characters are.
    if (options.markupOutlivesDocument && !scratch.empty()) {
        // Views of the mended markup must outlive this call.
        document.keptMarkup = std::move(scratch);
        text = document.keptMarkup;
    }
    Parse parse(text, options, document);
    parse.tokenizer.run();
    // The tree no longer needs the markup: a copy made here goes before the
    // tree is laid out.
    std::string().swap(scratch);
    // The tokenizer has finished by now and is not used again, so the freed text is no longer
    // needed.
    parse.builder.layOut();
}

// Takes the text over, so that both it and a corrected copy can be freed before the tree is laid
// out, which keeps the memory in use at one time lower.
void buildDocument(std::string &&utf8, const ParseOptions &options, DocumentData &document)
{
    std::string owned = std::move(utf8);
    std::string scratch;
    const std::string_view text = normaliseLineBreaks(owned, scratch);
    Parse parse(text, options, document);
    parse.tokenizer.run();
    std::string().swap(scratch);
    std::string().swap(owned);
    parse.builder.layOut();
}

// Parses and returns the tree as text without laying it out. The document is local and serves for
// the tag and attribute names, which the dump reads; scratch stays alive until the dump is made.
std::string dumpTree(std::string_view utf8, const ParseOptions &options)
{
    DocumentData document;
    std::string scratch;
    const std::string_view text = normaliseLineBreaks(utf8, scratch);
    Parse parse(text, options, document);
    parse.tokenizer.run();
    return parse.builder.dump();
}

} // namespace html::detail
