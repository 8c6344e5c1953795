/*
 * Steps a state machine over a UTF-8 buffer: run() loops on m_state, and a step reads at m_pos,
 * may hand text, a tag, a comment or a doctype to the sink, and picks the next state. Tags,
 * comments and doctypes are built in member buffers that later tokens overwrite, so a sink must
 * copy what it wants to keep from them. The sink can steer the machine from a tag callback through
 * setState(), and setLastStartTag() supplies the name that an end tag in a text state must match.
 * The input and the sink must outlive the tokenizer, which holds just a pointer and a reference to
 * them.
 */
#pragma once

// The HTML tokenizer: the states and transitions browsers use, read straight
// from UTF-8 bytes. Every byte that matters to a state is ASCII, so bytes of
// other characters pass through as they are. Line breaks are normalised
// before (CR LF and CR read as LF). Runs of text go to the sink as views
// into the input, found with wide comparisons; character references are
// decoded into a small buffer. A NUL in the data state reaches the sink as
// a run of its own, so the tree builder needs no scan for it.
//
// The sink is a template parameter so the token calls inline:
//     void characters(std::string_view);
//     void startTag(TagToken &);  void endTag(TagToken &);
//     void comment(std::string_view);  void doctype(DoctypeToken &);
//     void endOfFile();  bool cdataAllowed();

#include "extraction/html/ByteScan.h"
#include "extraction/html/CharacterReferences.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace html::detail {

// The states a caller may select. They are the places where plain content begins; the many states
// in the middle of a token stay private in S, because entering one from outside would find m_tag,
// m_temp or m_comment unprepared.
enum class TokenizerState : std::uint8_t {
    Data,
    Rcdata,
    Rawtext,
    ScriptData,
    Plaintext,
    CdataSection,
};

// Name and decoded value of one attribute. Name and value keep their buffers between tags, while
// verbatim points into the input and so stays usable as long as the input does.
struct TokenAttribute
{
    std::string name;
    std::string value;
    // The same value where the markup holds it, when it was written quoted
    // and needs no decoding; empty otherwise.
    std::string_view verbatim;
};

// One instance serves both start and end tags and is reused for the next tag. The vector does not
// shrink between tags, so entries from index count onwards hold leftovers from earlier ones; loop
// to count, not to attributes.size().
struct TagToken
{
    std::string name; // ASCII letters in lower case
    std::vector<TokenAttribute> attributes; // only the first `count` are live
    std::size_t count = 0;
    // Set when '/' stands directly before '>'. It can be set on an end tag too, since both kinds
    // run through the same attribute states.
    bool selfClosing = false;
};

// The flags tell a missing part from an empty one: PUBLIC "" gives hasPublic true with an empty
// publicId, while a doctype without the keyword leaves hasPublic false.
struct DoctypeToken
{
    std::string name, publicId, systemId;
    bool hasName = false, hasPublic = false, hasSystem = false, forceQuirks = false;
};

template<typename Sink> class Tokenizer
{
public:
    Tokenizer(std::string_view input, Sink &sink)
        : m_in(input.data())
        , m_n(input.size())
        , m_sink(sink)
    { }

    // Call it before run() or from a tag callback. The tag states store Data in m_state before
    // they call the sink, so a choice made there survives. The text states choose their next state
    // after emitting, so a call from characters() can be overwritten.
    void setState(TokenizerState state)
    {
        switch (state) {
        case TokenizerState::Data:
            m_state = S::Data;
            break;
        case TokenizerState::Rcdata:
            m_state = S::Rcdata;
            break;
        case TokenizerState::Rawtext:
            m_state = S::Rawtext;
            break;
        case TokenizerState::ScriptData:
            m_state = S::ScriptData;
            break;
        case TokenizerState::Plaintext:
            m_state = S::Plaintext;
            break;
        case TokenizerState::CdataSection:
            m_state = S::CdataSection;
            break;
        }
    }
    // The last start tag's name, for the appropriate end tag in text states.
    void setLastStartTag(std::string_view name) { m_lastStartTag = name; }

    // Consumes the input to its end in one call, reporting tokens in document order. Each way out
    // calls endOfFile() just before returning.
    void run();

private:
    // On entry to a state m_pos is the next unread byte. A state that wants its successor to look
    // at the same byte again changes m_state without advancing m_pos; many branches depend on
    // this, so moving an increment changes what the next state sees.
    enum class S : std::uint8_t {
        Data,
        Rcdata,
        Rawtext,
        ScriptData,
        Plaintext,
        TagOpen,
        EndTagOpen,
        TagName,
        RcdataLessThan,
        RcdataEndTagOpen,
        RcdataEndTagName,
        RawtextLessThan,
        RawtextEndTagOpen,
        RawtextEndTagName,
        ScriptLessThan,
        ScriptEndTagOpen,
        ScriptEndTagName,
        ScriptEscapeStart,
        ScriptEscapeStartDash,
        ScriptEscaped,
        ScriptEscapedDash,
        ScriptEscapedDashDash,
        ScriptEscapedLessThan,
        ScriptEscapedEndTagOpen,
        ScriptEscapedEndTagName,
        ScriptDoubleEscapeStart,
        ScriptDoubleEscaped,
        ScriptDoubleEscapedDash,
        ScriptDoubleEscapedDashDash,
        ScriptDoubleEscapedLessThan,
        ScriptDoubleEscapeEnd,
        BeforeAttributeName,
        AttributeName,
        AfterAttributeName,
        BeforeAttributeValue,
        AttributeValueDouble,
        AttributeValueSingle,
        AttributeValueUnquoted,
        AfterAttributeValueQuoted,
        SelfClosingStartTag,
        BogusComment,
        MarkupDeclarationOpen,
        CommentStart,
        CommentStartDash,
        Comment,
        CommentLessThan,
        CommentLessThanBang,
        CommentLessThanBangDash,
        CommentLessThanBangDashDash,
        CommentEndDash,
        CommentEnd,
        CommentEndBang,
        Doctype,
        BeforeDoctypeName,
        DoctypeName,
        AfterDoctypeName,
        AfterDoctypePublicKeyword,
        BeforeDoctypePublicId,
        DoctypePublicIdDouble,
        DoctypePublicIdSingle,
        AfterDoctypePublicId,
        BetweenDoctypeIds,
        AfterDoctypeSystemKeyword,
        BeforeDoctypeSystemId,
        DoctypeSystemIdDouble,
        DoctypeSystemIdSingle,
        AfterDoctypeSystemId,
        BogusDoctype,
        CdataSection,
        CdataSectionBracket,
        CdataSectionEnd,
    };

    // Outside the range 0 to 255 that at() gives for real bytes, so a NUL or 0xFF in the input
    // cannot be taken for the end.
    static constexpr int eof = -1;
    // Setting bit 0x20 folds upper case onto lower: 'A' is 0x41 and becomes 0x61. For eof the
    // result stays -1, so the end of input is not a letter and callers need no separate test.
    static bool isAlpha(int c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
    static bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
    static char lower(int c) { return char(isUpper(c) ? c + 0x20 : c); }
    static bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f'; }

    // The cast to unsigned char matters where char is signed: without it byte 0xFF would read as
    // -1 and end the document early. Reading past the end is allowed and gives eof.
    int at(std::size_t i) const { return i < m_n ? static_cast<unsigned char>(m_in[i]) : eof; }

    // Drops empty runs, which are common: in "<b><i>" the data state finds nothing between the two
    // tags.
    void emitText(std::string_view s)
    {
        if (!s.empty())
            m_sink.characters(s);
    }
    // For ASCII only, because charBytes() masks to seven bits. Bytes of longer UTF-8 sequences
    // reach the sink through emitText() instead.
    void emitChar(char c) { m_sink.characters(std::string_view(charBytes(c), 1)); }
    // Gives a one-byte view static storage to point at. A view of the parameter c would dangle as
    // soon as the function returned. Entry i holds the byte i, so the table works as an identity
    // map.
    static const char *charBytes(char c)
    {
        static const char table[128]
            = { 0,   1,   2,   3,   4,   5,   6,   7,    8,   9,   10,  11,  12,   13,  14,  15,
                16,  17,  18,  19,  20,  21,  22,  23,   24,  25,  26,  27,  28,   29,  30,  31,
                ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',',  '-', '.', '/',
                '0', '1', '2', '3', '4', '5', '6', '7',  '8', '9', ':', ';', '<',  '=', '>', '?',
                '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G',  'H', 'I', 'J', 'K', 'L',  'M', 'N', 'O',
                'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',  'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
                '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h', 'i', 'j', 'k', 'l',  'm', 'n', 'o',
                'p', 'q', 'r', 's', 't', 'u', 'v', 'w',  'x', 'y', 'z', '{', '|',  '}', '~', 127 };
        return &table[static_cast<unsigned char>(c) & 127];
    }
    void emitReplacement() { m_sink.characters("\xEF\xBF\xBD"); }

    // Resets the shared tag without freeing its storage. m_attributeNames must be emptied here as
    // well, since finishAttributeName() takes an empty set to mean that this tag's names are not
    // in it yet.
    void startTagToken(bool end)
    {
        m_endTag = end;
        m_tag.name.clear();
        m_tag.count = 0;
        m_tag.selfClosing = false;
        m_attributeNames.clear();
    }
    void startAttribute()
    {
        // Grows the vector only when the live entries fill it; otherwise an entry left from an
        // earlier tag is taken over and its strings are cleared, which normally keeps their
        // capacity.
        if (m_tag.count == m_tag.attributes.size())
            m_tag.attributes.emplace_back();
        TokenAttribute &a = m_tag.attributes[m_tag.count++];
        a.name.clear();
        a.value.clear();
        a.verbatim = {};
        // Dropping applies to one attribute, so the flag must fall before the next name is read;
        // otherwise that attribute's value would land in the scratch string.
        m_attributeDropped = false;
    }
    // A repeated name drops the later attribute, as browsers do; a set
    // takes over from the linear check on tags with many attributes.
    void finishAttributeName()
    {
        const std::string &name = m_tag.attributes[m_tag.count - 1].name;
        bool repeated = false;
        // Up to 16 attributes each new name is compared with those before it. At the 17th the 16
        // earlier names are put into the set once, and from then on an insertion that fails marks
        // a repeat. This keeps a tag with thousands of attributes from costing quadratic time.
        if (m_tag.count > 16) {
            if (m_attributeNames.empty()) {
                // The bound k + 1 < count leaves out the newest entry. Including it would make the
                // insertion below fail and drop each attribute that triggers the filling.
                for (std::size_t k = 0; k + 1 < m_tag.count; ++k)
                    m_attributeNames.insert(m_tag.attributes[k].name);
            }
            repeated = !m_attributeNames.insert(name).second;
        } else {
            for (std::size_t k = 0; k + 1 < m_tag.count; ++k)
                repeated = repeated || m_tag.attributes[k].name == name;
        }
        // Lowering count frees the slot for the next attribute. For <a x=1 x=2> count goes 1, 2,
        // then back to 1, and the flag sends the value 2 to m_droppedValue, so x keeps the value
        // 1.
        if (repeated) {
            --m_tag.count;
            m_attributeDropped = true;
        }
    }
    std::string &attributeValue()
    {
        // A dropped attribute's value still has to be read; it lands in
        // scratch space.
        if (m_attributeDropped)
            return m_droppedValue;
        return m_tag.attributes[m_tag.count - 1].value;
    }
    // Callers set m_state before calling, so that a sink that selects a text state for the new
    // element is not overruled afterwards.
    void emitTag()
    {
        if (m_endTag) {
            m_sink.endTag(m_tag);
        } else {
            // Recorded before the sink runs, because the sink gets m_tag by mutable reference and
            // may alter its name. End tags leave it alone.
            m_lastStartTag = m_tag.name;
            m_sink.startTag(m_tag);
        }
    }
    // In RCDATA, RAWTEXT and script text an end tag counts only when it names the element that
    // opened the text: inside <title>, "</b>" stays text and "</title>" closes. With no start tag
    // recorded, nothing matches.
    bool appropriateEndTag() const
    {
        return !m_lastStartTag.empty() && m_tag.name == m_lastStartTag;
    }

    // Decodes the character reference after the '&' at m_pos into out;
    // m_pos moves past what it consumed. In attribute values a named
    // reference without ';' before '=' or an alphanumeric stays as written.
    void characterReference(std::string &out, bool inAttribute);

    // Text states with an end tag: "</name" seen at m_pos - 2 - name length.
    void emitTemporary(std::string_view prefix)
    {
        emitText(prefix);
        emitText(m_temp);
    }

    // Borrowed input. m_pos does not go beyond m_n, which the subtractions m_n - m_pos further
    // down rely on, since they are unsigned.
    const char *m_in;
    std::size_t m_n;
    std::size_t m_pos = 0;
    Sink &m_sink;
    S m_state = S::Data;
    S m_returnState = S::Data;
    TagToken m_tag;
    bool m_endTag = false;
    bool m_attributeDropped = false;
    std::string m_droppedValue;
    // Stays empty until a tag has more than 16 attributes.
    std::unordered_set<std::string> m_attributeNames;
    std::string m_lastStartTag;
    // While an end tag name is read in a text state it keeps the spelling of the input, so that it
    // can be given back as text. In the script double-escape states it holds a lower-cased name
    // for the comparison with "script".
    std::string m_temp; // the temporary buffer
    std::string m_comment;
    std::string m_reference;
    DoctypeToken m_doctype;
};

template<typename Sink> void Tokenizer<Sink>::characterReference(std::string &out, bool inAttribute)
{
    // m_pos is just past '&'.
    const int c = at(m_pos);
    // Numeric form. For "&#x41;" the digits 4 and 1 give 4 * 16 + 1 = 65, which is 'A', and m_pos
    // ends behind the ';'.
    if (c == '#') {
        std::size_t i = m_pos + 1;
        bool hex = false;
        if (at(i) == 'x' || at(i) == 'X') {
            hex = true;
            ++i;
        }
        const std::size_t digitsStart = i;
        std::uint32_t value = 0;
        bool overflow = false;
        for (;; ++i) {
            const int d = at(i);
            int digit;
            if (d >= '0' && d <= '9')
                digit = d - '0';
            else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f')
                digit = (d | 0x20) - 'a' + 10;
            else
                break;
            value = value * (hex ? 16 : 10) + std::uint32_t(digit);
            // Holding the value at 0x110000, one past the last code point, keeps long digit
            // strings from wrapping around 32 bits: the next step is at most 0x110000 * 16 + 15,
            // which fits. Without it a wrapped number could look like a valid character. Remaining
            // digits are still consumed.
            if (value > 0x10FFFF) {
                overflow = true;
                value = 0x110000;
            }
        }
        if (i == digitsStart) {
            out += '&'; // "&#" or "&#x" without digits stays as written
            return;
        }
        // The semicolon is optional in the numeric form, so "&#65 " decodes as well and the space
        // stays in the input.
        if (at(i) == ';')
            ++i;
        m_pos = i;
        appendUtf8(out, numericReferenceValue(overflow ? 0x110000 : value));
        return;
    }
    // A '&' before a space, another '&' or the end of input is literal. m_pos stays put, so the
    // following byte is read in the caller's state.
    if (!(c >= '0' && c <= '9') && !isAlpha(c)) {
        out += '&';
        return;
    }
    std::size_t length = 0;
    const NamedReference *match = longestNamedReference(m_in + m_pos, m_n - m_pos, length);
    if (!match) {
        out += '&';
        return;
    }
    // The longest match need not end in ';'. In text "&notit;" matches "not" and leaves "it;" to
    // be read as text.
    const bool endsWithSemicolon = m_in[m_pos + length - 1] == ';';
    if (inAttribute && !endsWithSemicolon) {
        // Protects query strings in links: in href="?a=1&copy=2" the match "copy" is followed by
        // '=', so just '&' is added and "copy=2" is then read as plain value. Returning before
        // m_pos moves is what makes this work.
        const int next = at(m_pos + length);
        if (next == '=' || isAlpha(next) || (next >= '0' && next <= '9')) {
            out += '&';
            return;
        }
    }
    m_pos += length;
    out += match->value;
}

template<typename Sink> void Tokenizer<Sink>::run()
{
    std::string &comment = m_comment;
    for (;;) {
        switch (m_state) {
        case S::Data: {
            const std::size_t start = m_pos;
            // Jumps over ordinary text to the next byte that matters. The code below takes a
            // position at the end of the input to mean that none was found, so the last run is
            // emitted before endOfFile().
            m_pos = scanFor3(m_in, m_pos, m_n, '<', '&', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '<') {
                m_state = S::TagOpen;
            } else if (c == '&') {
                // Decoded text goes through a buffer because it differs from the input bytes. The
                // next reference overwrites it, so a sink cannot keep this view as it could one
                // into the input.
                m_reference.clear();
                characterReference(m_reference, false);
                emitText(m_reference);
            } else {
                // The explicit length is needed: a view built from the literal alone would stop at
                // the NUL and be empty.
                emitText(std::string_view("\0", 1));
            }
            break;
        }
        // Like Data, but '<' opens nothing except a possible matching end tag, and NUL becomes
        // U+FFFD, whose UTF-8 bytes are EF BF BD.
        case S::Rcdata: {
            const std::size_t start = m_pos;
            m_pos = scanFor3(m_in, m_pos, m_n, '<', '&', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '<') {
                m_state = S::RcdataLessThan;
            } else if (c == '&') {
                m_reference.clear();
                characterReference(m_reference, false);
                emitText(m_reference);
            } else {
                emitReplacement();
            }
            break;
        }
        // '&' is not searched for here, so references in scripts and styles stay as written.
        case S::Rawtext:
        case S::ScriptData: {
            const std::size_t start = m_pos;
            m_pos = scanFor2(m_in, m_pos, m_n, '<', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '<')
                m_state = m_state == S::Rawtext ? S::RawtextLessThan : S::ScriptLessThan;
            else
                emitReplacement();
            break;
        }
        // No transition leads out of this state; the rest of the input is text. The scan takes two
        // bytes to look for, and passing NUL twice makes it a search for one.
        case S::Plaintext: {
            const std::size_t start = m_pos;
            m_pos = scanFor2(m_in, m_pos, m_n, '\0', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            if (m_pos >= m_n) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            emitReplacement();
            break;
        }
        // Decides what a '<' starts. For a letter m_pos stays on it so that TagName collects the
        // whole name; for anything unexpected the '<' becomes text, as in "a < b", and the next
        // byte is read again as data.
        case S::TagOpen: {
            const int c = at(m_pos);
            if (c == '!') {
                ++m_pos;
                m_state = S::MarkupDeclarationOpen;
            } else if (c == '/') {
                ++m_pos;
                m_state = S::EndTagOpen;
            } else if (isAlpha(c)) {
                startTagToken(false);
                m_state = S::TagName;
            } else if (c == '?') {
                // The '?' is not consumed, so it becomes part of the comment: "<?xml?>" yields the
                // comment "?xml?".
                comment.clear();
                m_state = S::BogusComment;
            } else {
                emitChar('<');
                m_state = S::Data;
            }
            break;
        }
        // "</>" produces no token at all, "</" at the end of input is text, and "</" before any
        // other non-letter begins a bogus comment.
        case S::EndTagOpen: {
            const int c = at(m_pos);
            if (isAlpha(c)) {
                startTagToken(true);
                m_state = S::TagName;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
            } else if (c == eof) {
                emitText("</");
                m_state = S::Data;
            } else {
                comment.clear();
                m_state = S::BogusComment;
            }
            break;
        }
        case S::TagName: {
            // The common case, a name of letters and digits, in one go.
            std::size_t i = m_pos;
            // Takes the bytes that need no change in bulk, with 0x80 and above included so that
            // multi-byte characters stay whole. Anything else, such as an upper-case letter, is
            // handled singly below and the state is entered again: "DIV" takes one round per
            // letter.
            while (i < m_n) {
                const auto b = static_cast<unsigned char>(m_in[i]);
                if (b >= 'a' && b <= 'z') {
                    ++i;
                    continue;
                }
                if ((b >= '0' && b <= '9') || b == '-' || b >= 0x80) {
                    ++i;
                    continue;
                }
                break;
            }
            m_tag.name.append(m_in + m_pos, i - m_pos);
            m_pos = i;
            const int c = at(m_pos);
            // A tag cut off by the end of input is discarded rather than reported; the attribute
            // states do the same.
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (isSpace(c))
                m_state = S::BeforeAttributeName;
            else if (c == '/')
                m_state = S::SelfClosingStartTag;
            else if (c == '>') {
                m_state = S::Data;
                emitTag();
            } else if (c == 0)
                m_tag.name += "\xEF\xBF\xBD";
            else
                m_tag.name += lower(c);
            break;
        }
        // The '<' has been consumed but not emitted, so a branch that finds no tag must give it
        // back as text.
        case S::RcdataLessThan:
        case S::RawtextLessThan:
        case S::ScriptLessThan: {
            const int c = at(m_pos);
            if (c == '/') {
                ++m_pos;
                m_temp.clear();
                m_state = m_state == S::RcdataLessThan ? S::RcdataEndTagOpen
                    : m_state == S::RawtextLessThan    ? S::RawtextEndTagOpen
                                                       : S::ScriptEndTagOpen;
            } else if (c == '!' && m_state == S::ScriptLessThan) {
                // In script text "<!" may begin an escaped section. Both bytes are text in any
                // case and are emitted at once, so the following states need not give them back.
                ++m_pos;
                emitText("<!");
                m_state = S::ScriptEscapeStart;
            } else {
                emitChar('<');
                m_state = m_state == S::RcdataLessThan ? S::Rcdata
                    : m_state == S::RawtextLessThan    ? S::Rawtext
                                                       : S::ScriptData;
            }
            break;
        }
        case S::RcdataEndTagOpen:
        case S::RawtextEndTagOpen:
        case S::ScriptEndTagOpen:
        case S::ScriptEscapedEndTagOpen: {
            const S text = m_state == S::RcdataEndTagOpen ? S::Rcdata
                : m_state == S::RawtextEndTagOpen         ? S::Rawtext
                : m_state == S::ScriptEndTagOpen          ? S::ScriptData
                                                          : S::ScriptEscaped;
            // Nothing is consumed here; the name state reads the letter again. If no letter
            // follows, "</" is returned to the text state that the end tag was tried from.
            if (isAlpha(at(m_pos))) {
                startTagToken(true);
                m_state = text == S::Rcdata ? S::RcdataEndTagName
                    : text == S::Rawtext    ? S::RawtextEndTagName
                    : text == S::ScriptData ? S::ScriptEndTagName
                                            : S::ScriptEscapedEndTagName;
            } else {
                emitText("</");
                m_state = text;
            }
            break;
        }
        // Collects the name twice, lower-cased in m_tag.name for matching and as written in m_temp
        // for giving back. In a textarea, "</TEXTAREA>" matches, while "</Bx" comes out as "</Bx"
        // with its case kept.
        case S::RcdataEndTagName:
        case S::RawtextEndTagName:
        case S::ScriptEndTagName:
        case S::ScriptEscapedEndTagName: {
            const S text = m_state == S::RcdataEndTagName ? S::Rcdata
                : m_state == S::RawtextEndTagName         ? S::Rawtext
                : m_state == S::ScriptEndTagName          ? S::ScriptData
                                                          : S::ScriptEscaped;
            const int c = at(m_pos);
            if (isAlpha(c)) {
                m_tag.name += lower(c);
                m_temp += char(c);
                ++m_pos;
                break;
            }
            if (appropriateEndTag()) {
                if (isSpace(c)) {
                    ++m_pos;
                    // A matching end tag may carry attributes, so it joins the ordinary tag
                    // states. m_endTag is still true, so emitTag() later reports it as an end tag.
                    m_state = S::BeforeAttributeName;
                    break;
                }
                if (c == '/') {
                    ++m_pos;
                    m_state = S::SelfClosingStartTag;
                    break;
                }
                if (c == '>') {
                    ++m_pos;
                    m_state = S::Data;
                    emitTag();
                    break;
                }
            }
            // Reached for a wrong name or for a byte that cannot end one, including the end of
            // input. The byte at m_pos stays unread, since it may itself be a '<' that starts the
            // real end tag.
            emitTemporary("</");
            m_state = text;
            break;
        }
        // Two dashes after "<!" enter the escaped section. The second leads straight to
        // ScriptEscapedDashDash, so in "<!-->" the same dashes also serve for the closing "-->"
        // and the section ends at once.
        case S::ScriptEscapeStart:
        case S::ScriptEscapeStartDash: {
            if (at(m_pos) == '-') {
                ++m_pos;
                emitChar('-');
                m_state = m_state == S::ScriptEscapeStart ? S::ScriptEscapeStartDash
                                                          : S::ScriptEscapedDashDash;
            } else {
                m_state = S::ScriptData;
            }
            break;
        }
        case S::ScriptEscaped: {
            const std::size_t start = m_pos;
            m_pos = scanFor3(m_in, m_pos, m_n, '-', '<', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '-') {
                emitChar('-');
                m_state = S::ScriptEscapedDash;
            } else if (c == '<') {
                m_state = S::ScriptEscapedLessThan;
            } else {
                emitReplacement();
            }
            break;
        }
        // Remembers how many dashes came just before. Two or more followed by '>' close the
        // section; further dashes keep the second state, so "--->" closes it too.
        case S::ScriptEscapedDash:
        case S::ScriptEscapedDashDash: {
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '-') {
                emitChar('-');
                m_state = S::ScriptEscapedDashDash;
            } else if (c == '<') {
                m_state = S::ScriptEscapedLessThan;
            } else if (c == '>' && m_state == S::ScriptEscapedDashDash) {
                emitChar('>');
                m_state = S::ScriptData;
            } else if (c == 0) {
                emitReplacement();
                m_state = S::ScriptEscaped;
            } else {
                // Steps back so that the byte joins the bulk scan of ScriptEscaped and goes out
                // with the run it begins.
                --m_pos;
                m_state = S::ScriptEscaped;
            }
            break;
        }
        // Before '/' the '<' is held back, because it may belong to the end tag that closes the
        // script. Before a letter it is plain text, but the word that follows must be checked for
        // "script".
        case S::ScriptEscapedLessThan: {
            const int c = at(m_pos);
            if (c == '/') {
                ++m_pos;
                m_temp.clear();
                m_state = S::ScriptEscapedEndTagOpen;
            } else if (isAlpha(c)) {
                m_temp.clear();
                emitChar('<');
                m_state = S::ScriptDoubleEscapeStart;
            } else {
                emitChar('<');
                m_state = S::ScriptEscaped;
            }
            break;
        }
        // The bytes are emitted as they pass, since they are script text whatever the word turns
        // out to be; m_temp merely gathers the word. The start case enters the double-escaped
        // state on "script", and the end case leaves it on the same word.
        case S::ScriptDoubleEscapeStart:
        case S::ScriptDoubleEscapeEnd: {
            const int c = at(m_pos);
            const bool start = m_state == S::ScriptDoubleEscapeStart;
            if (isSpace(c) || c == '/' || c == '>') {
                ++m_pos;
                emitChar(char(c));
                // In "<!--<script>x</script>" the inner pair switches into the double-escaped
                // state and back, so that "</script>" does not close the element. For another
                // word, such as "span", the state stays on the side it came from.
                if (m_temp == "script")
                    m_state = start ? S::ScriptDoubleEscaped : S::ScriptEscaped;
                else
                    m_state = start ? S::ScriptEscaped : S::ScriptDoubleEscaped;
            } else if (isAlpha(c)) {
                ++m_pos;
                m_temp += lower(c);
                emitChar(char(c));
            } else {
                m_state = start ? S::ScriptEscaped : S::ScriptDoubleEscaped;
            }
            break;
        }
        case S::ScriptDoubleEscaped: {
            const std::size_t start = m_pos;
            m_pos = scanFor3(m_in, m_pos, m_n, '-', '<', '\0');
            emitText(std::string_view(m_in + start, m_pos - start));
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '-') {
                emitChar('-');
                m_state = S::ScriptDoubleEscapedDash;
            } else if (c == '<') {
                // Emitted at once, unlike in ScriptEscaped, because no end tag can be recognised
                // in here.
                emitChar('<');
                m_state = S::ScriptDoubleEscapedLessThan;
            } else {
                emitReplacement();
            }
            break;
        }
        case S::ScriptDoubleEscapedDash:
        case S::ScriptDoubleEscapedDashDash: {
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '-') {
                emitChar('-');
                m_state = S::ScriptDoubleEscapedDashDash;
            } else if (c == '<') {
                emitChar('<');
                m_state = S::ScriptDoubleEscapedLessThan;
            } else if (c == '>' && m_state == S::ScriptDoubleEscapedDashDash) {
                // "-->" ends both levels together and returns to plain script text, even if the
                // inner "</script>" was not seen.
                emitChar('>');
                m_state = S::ScriptData;
            } else if (c == 0) {
                emitReplacement();
                m_state = S::ScriptDoubleEscaped;
            } else {
                --m_pos;
                m_state = S::ScriptDoubleEscaped;
            }
            break;
        }
        case S::ScriptDoubleEscapedLessThan: {
            if (at(m_pos) == '/') {
                ++m_pos;
                // Cleared so that ScriptDoubleEscapeEnd compares just the word after "</" and not
                // the one that opened the section.
                m_temp.clear();
                emitChar('/');
                m_state = S::ScriptDoubleEscapeEnd;
            } else {
                m_state = S::ScriptDoubleEscaped;
            }
            break;
        }
        case S::BeforeAttributeName: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            // The byte is left for AfterAttributeName, which handles the end of a tag for both
            // states.
            if (c == '/' || c == '>' || c == eof) {
                m_state = S::AfterAttributeName;
            } else if (c == '=') {
                // A '=' where a name should begin is the first byte of the name: <a =x> has an
                // attribute called "=x". Left to AttributeName, it would end an empty name.
                ++m_pos;
                startAttribute();
                m_tag.attributes[m_tag.count - 1].name += '=';
                m_state = S::AttributeName;
            } else {
                startAttribute();
                m_state = S::AttributeName;
            }
            break;
        }
        case S::AttributeName: {
            std::string &name = m_tag.attributes[m_tag.count - 1].name;
            std::size_t i = m_pos;
            while (i < m_n) {
                const auto b = static_cast<unsigned char>(m_in[i]);
                // Bytes outside this set are taken one at a time below and join the name as well,
                // quotes and '<' included, with letters lower-cased.
                if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_'
                    || b == ':' || b >= 0x80)
                    ++i;
                else
                    break;
            }
            name.append(m_in + m_pos, i - m_pos);
            m_pos = i;
            const int c = at(m_pos);
            if (isSpace(c) || c == '/' || c == '>' || c == eof) {
                // The duplicate check must wait for the whole name and must come before any value
                // is read, as it decides where attributeValue() puts that value.
                finishAttributeName();
                m_state = S::AfterAttributeName;
            } else if (c == '=') {
                ++m_pos;
                finishAttributeName();
                m_state = S::BeforeAttributeValue;
            } else {
                ++m_pos;
                if (c == 0)
                    name += "\xEF\xBF\xBD";
                else
                    name += lower(c);
            }
            break;
        }
        // Spaces may stand between a name and its '='. m_attributeDropped still holds for the name
        // just read, so the value of a repeated attribute in "x = 1" goes to scratch space as
        // well.
        case S::AfterAttributeName: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            if (c == '/') {
                ++m_pos;
                m_state = S::SelfClosingStartTag;
            } else if (c == '=') {
                ++m_pos;
                m_state = S::BeforeAttributeValue;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                emitTag();
            } else {
                startAttribute();
                m_state = S::AttributeName;
            }
            break;
        }
        case S::BeforeAttributeValue: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == '"') {
                ++m_pos;
                m_state = S::AttributeValueDouble;
            } else if (c == '\'') {
                ++m_pos;
                m_state = S::AttributeValueSingle;
            } else if (c == '>') {
                // <a x=> ends the tag here, leaving x with an empty value.
                ++m_pos;
                m_state = S::Data;
                emitTag();
            } else {
                m_state = S::AttributeValueUnquoted;
            }
            break;
        }
        // Comes back to itself after a '&' or NUL, adding one piece per pass. "a&amp;b" is built
        // as "a", then "&", then "b".
        case S::AttributeValueDouble:
        case S::AttributeValueSingle: {
            const char quote = m_state == S::AttributeValueDouble ? '"' : '\'';
            std::string &value = attributeValue();
            const std::size_t start = m_pos;
            m_pos = scanFor3(m_in, m_pos, m_n, quote, '&', '\0');
            // True on the first pass, before anything has been added. If the closing quote then
            // ends that same pass, the input holds the value unchanged; on a later pass the view
            // would cover just the tail.
            const bool whole = value.empty();
            value.append(m_in + start, m_pos - start);
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            // m_pos is already behind the quote, hence the - 1. For x="ab" the quote lies at start
            // + 2, m_pos is start + 3, and the length is 2. A dropped attribute must be left out,
            // since count - 1 would then name a different attribute or none.
            if (c == quote && whole && !m_attributeDropped)
                m_tag.attributes[m_tag.count - 1].verbatim
                    = std::string_view(m_in + start, m_pos - 1 - start);
            if (c == quote)
                m_state = S::AfterAttributeValueQuoted;
            else if (c == '&')
                characterReference(value, true);
            else
                value += "\xEF\xBF\xBD";
            break;
        }
        // '/' is an ordinary byte here: <a href=/x/> has the value "/x/" and is not self-closing.
        case S::AttributeValueUnquoted: {
            std::string &value = attributeValue();
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (isSpace(c)) {
                m_state = S::BeforeAttributeName;
            } else if (c == '&') {
                characterReference(value, true);
            } else if (c == '>') {
                m_state = S::Data;
                emitTag();
            } else if (c == 0) {
                value += "\xEF\xBF\xBD";
            } else {
                value += char(c);
            }
            break;
        }
        case S::AfterAttributeValueQuoted: {
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            if (isSpace(c)) {
                ++m_pos;
                m_state = S::BeforeAttributeName;
            } else if (c == '/') {
                ++m_pos;
                m_state = S::SelfClosingStartTag;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                emitTag();
            } else {
                // Space is missing after the closing quote, as in a="1"b="2"; the byte is read
                // again as the start of the next name.
                m_state = S::BeforeAttributeName;
            }
            break;
        }
        case S::SelfClosingStartTag: {
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.endOfFile();
                return;
            }
            if (c == '>') {
                ++m_pos;
                m_tag.selfClosing = true;
                m_state = S::Data;
                emitTag();
            } else {
                // A '/' that is not directly before '>' is ignored, and the tag goes on as if it
                // were a space.
                m_state = S::BeforeAttributeName;
            }
            break;
        }
        // Ends at the first '>', whatever dashes come before it. The end of input still delivers
        // the comment, unlike an unfinished tag.
        case S::BogusComment: {
            const std::size_t start = m_pos;
            m_pos = scanFor2(m_in, m_pos, m_n, '>', '\0');
            comment.append(m_in + start, m_pos - start);
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '>') {
                m_state = S::Data;
                m_sink.comment(comment);
            } else {
                comment += "\xEF\xBF\xBD";
            }
            break;
        }
        case S::MarkupDeclarationOpen: {
            // Tests the input at m_pos without consuming anything. The length check comes first so
            // that a word cut off by the end of input is refused rather than read past. With
            // caseless set, word must be given in lower case.
            const auto startsWith = [&](std::string_view word, bool caseless) {
                if (m_n - m_pos < word.size())
                    return false;
                for (std::size_t k = 0; k < word.size(); ++k) {
                    const char ch = m_in[m_pos + k];
                    if (caseless ? lower(ch) != word[k] : ch != word[k])
                        return false;
                }
                return true;
            };
            comment.clear();
            if (startsWith("--", false)) {
                m_pos += 2;
                m_state = S::CommentStart;
            } else if (startsWith("doctype", true)) {
                m_pos += 7;
                m_state = S::Doctype;
            } else if (startsWith("[CDATA[", false)) {
                m_pos += 7;
                // Asked at the moment the marker is met, because the answer may depend on what the
                // sink has built so far. If refused, the marker becomes the beginning of a bogus
                // comment.
                if (m_sink.cdataAllowed()) {
                    m_state = S::CdataSection;
                } else {
                    comment = "[CDATA[";
                    m_state = S::BogusComment;
                }
            } else {
                m_state = S::BogusComment;
            }
            break;
        }
        // "<!-->" and "<!--->" are complete, empty comments; this state and the next catch them.
        // Otherwise the byte is read again as comment text.
        case S::CommentStart: {
            const int c = at(m_pos);
            if (c == '-') {
                ++m_pos;
                m_state = S::CommentStartDash;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.comment(comment);
            } else {
                m_state = S::Comment;
            }
            break;
        }
        case S::CommentStartDash: {
            const int c = at(m_pos);
            if (c == '-') {
                ++m_pos;
                m_state = S::CommentEnd;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.comment(comment);
            } else if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            } else {
                comment += '-';
                m_state = S::Comment;
            }
            break;
        }
        // Dashes are held back and not appended, since they may belong to the closing "-->". The
        // states that follow put them back when the comment goes on.
        case S::Comment: {
            const std::size_t start = m_pos;
            m_pos = scanFor3(m_in, m_pos, m_n, '-', '<', '\0');
            comment.append(m_in + start, m_pos - start);
            const int c = at(m_pos);
            if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == '<') {
                comment += '<';
                m_state = S::CommentLessThan;
            } else if (c == '-') {
                m_state = S::CommentEndDash;
            } else {
                comment += "\xEF\xBF\xBD";
            }
            break;
        }
        case S::CommentLessThan: {
            const int c = at(m_pos);
            if (c == '!') {
                ++m_pos;
                comment += '!';
                m_state = S::CommentLessThanBang;
            } else if (c == '<') {
                // Stays in this state, so in "<<!--" the last '<' is still the one that counts.
                ++m_pos;
                comment += '<';
            } else {
                m_state = S::Comment;
            }
            break;
        }
        case S::CommentLessThanBang:
            if (at(m_pos) == '-') {
                ++m_pos;
                m_state = S::CommentLessThanBangDash;
            } else {
                m_state = S::Comment;
            }
            break;
        case S::CommentLessThanBangDash:
            if (at(m_pos) == '-') {
                ++m_pos;
                m_state = S::CommentLessThanBangDashDash;
            } else {
                // One dash is pending and not yet in the comment. CommentEndDash adds it, so
                // "<!-b" keeps its dash.
                m_state = S::CommentEndDash;
            }
            break;
        case S::CommentLessThanBangDashDash:
            // Nothing is consumed: the two dashes after "<!" count as a possible end, so
            // <!--a<!--> closes with the text "a<!".
            m_state = S::CommentEnd;
            break;
        case S::CommentEndDash: {
            const int c = at(m_pos);
            if (c == '-') {
                ++m_pos;
                m_state = S::CommentEnd;
            } else if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            } else {
                comment += '-';
                m_state = S::Comment;
            }
            break;
        }
        // Two dashes are pending. A third makes the oldest one text and keeps two pending, so
        // <!--a---> yields "a-". Any other byte puts both back: <!--a--b--> yields "a--b".
        case S::CommentEnd: {
            const int c = at(m_pos);
            if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.comment(comment);
            } else if (c == '!') {
                ++m_pos;
                m_state = S::CommentEndBang;
            } else if (c == '-') {
                ++m_pos;
                comment += '-';
            } else if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            } else {
                comment += "--";
                m_state = S::Comment;
            }
            break;
        }
        // "--!>" closes a comment too, and the three bytes before '>' are then dropped. If the
        // comment goes on they are restored first; a '-' here may start a new ending and therefore
        // counts as the first dash of it.
        case S::CommentEndBang: {
            const int c = at(m_pos);
            if (c == '-') {
                ++m_pos;
                comment += "--!";
                m_state = S::CommentEndDash;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.comment(comment);
            } else if (c == eof) {
                m_sink.comment(comment);
                m_sink.endOfFile();
                return;
            } else {
                comment += "--!";
                m_state = S::Comment;
            }
            break;
        }
        case S::Doctype: {
            // Clears names, ids and flags of an earlier doctype before anything new is collected.
            m_doctype = DoctypeToken {};
            const int c = at(m_pos);
            if (isSpace(c)) {
                ++m_pos;
                m_state = S::BeforeDoctypeName;
            } else if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            } else {
                // The space after the keyword may be missing; the byte is read again, so
                // "<!doctypehtml>" has the name "html".
                m_state = S::BeforeDoctypeName;
            }
            break;
        }
        case S::BeforeDoctypeName: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            }
            // The first byte of the name is taken here. For "<!DOCTYPE>" there is none, so hasName
            // is taken back and quirks mode is forced.
            ++m_pos;
            m_doctype.hasName = true;
            if (c == '>') {
                m_doctype.hasName = false;
                m_doctype.forceQuirks = true;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else {
                if (c == 0)
                    m_doctype.name += "\xEF\xBF\xBD";
                else
                    m_doctype.name += lower(c);
                m_state = S::DoctypeName;
            }
            break;
        }
        case S::DoctypeName: {
            const int c = at(m_pos);
            if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (isSpace(c)) {
                m_state = S::AfterDoctypeName;
            } else if (c == '>') {
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else if (c == 0) {
                m_doctype.name += "\xEF\xBF\xBD";
            } else {
                m_doctype.name += lower(c);
            }
            break;
        }
        case S::AfterDoctypeName: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            }
            if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
                break;
            }
            // Ignores case in the input, so word must be in lower case. What follows the keyword
            // is not checked here but by the next state.
            const auto keyword = [&](std::string_view word) {
                if (m_n - m_pos < word.size())
                    return false;
                for (std::size_t k = 0; k < word.size(); ++k) {
                    if (lower(m_in[m_pos + k]) != word[k])
                        return false;
                }
                return true;
            };
            if (keyword("public")) {
                m_pos += 6;
                m_state = S::AfterDoctypePublicKeyword;
            } else if (keyword("system")) {
                m_pos += 6;
                m_state = S::AfterDoctypeSystemKeyword;
            } else {
                // An unknown word after the name forces quirks, and the rest up to '>' is skipped.
                m_doctype.forceQuirks = true;
                m_state = S::BogusDoctype;
            }
            break;
        }
        case S::AfterDoctypePublicKeyword:
        case S::AfterDoctypeSystemKeyword: {
            const bool isPublic = m_state == S::AfterDoctypePublicKeyword;
            const int c = at(m_pos);
            if (isSpace(c)) {
                ++m_pos;
                m_state = isPublic ? S::BeforeDoctypePublicId : S::BeforeDoctypeSystemId;
                break;
            }
            // Without a space the same byte is handled by the block below. m_state still names the
            // keyword state, which is why isPublic there tests two states.
            [[fallthrough]];
        }
        case S::BeforeDoctypePublicId:
        case S::BeforeDoctypeSystemId: {
            const bool isPublic
                = m_state == S::AfterDoctypePublicKeyword || m_state == S::BeforeDoctypePublicId;
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == '"' || c == '\'') {
                ++m_pos;
                if (isPublic) {
                    // Set at the opening quote, so an id that is empty or cut off still counts as
                    // present.
                    m_doctype.hasPublic = true;
                    m_state = c == '"' ? S::DoctypePublicIdDouble : S::DoctypePublicIdSingle;
                } else {
                    m_doctype.hasSystem = true;
                    m_state = c == '"' ? S::DoctypeSystemIdDouble : S::DoctypeSystemIdSingle;
                }
            } else if (c == '>') {
                ++m_pos;
                m_doctype.forceQuirks = true;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            } else {
                m_doctype.forceQuirks = true;
                m_state = S::BogusDoctype;
            }
            break;
        }
        case S::DoctypePublicIdDouble:
        case S::DoctypePublicIdSingle:
        case S::DoctypeSystemIdDouble:
        case S::DoctypeSystemIdSingle: {
            const bool isPublic
                = m_state == S::DoctypePublicIdDouble || m_state == S::DoctypePublicIdSingle;
            const char quote
                = m_state == S::DoctypePublicIdDouble || m_state == S::DoctypeSystemIdDouble ? '"'
                                                                                             : '\'';
            std::string &target = isPublic ? m_doctype.publicId : m_doctype.systemId;
            const int c = at(m_pos);
            if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            if (c == quote) {
                m_state = isPublic ? S::AfterDoctypePublicId : S::AfterDoctypeSystemId;
            } else if (c == '>') {
                m_doctype.forceQuirks = true;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else if (c == 0) {
                target += "\xEF\xBF\xBD";
            } else {
                target += char(c);
            }
            break;
        }
        // A system id may follow the public one, with or without a space between them. Ending here
        // with '>' is valid and does not force quirks.
        case S::AfterDoctypePublicId:
        case S::BetweenDoctypeIds: {
            const bool after = m_state == S::AfterDoctypePublicId;
            const int c = at(m_pos);
            if (isSpace(c)) {
                ++m_pos;
                m_state = S::BetweenDoctypeIds;
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else if (c == '"' || c == '\'') {
                (void)after;
                ++m_pos;
                m_doctype.hasSystem = true;
                m_state = c == '"' ? S::DoctypeSystemIdDouble : S::DoctypeSystemIdSingle;
            } else if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            } else {
                m_doctype.forceQuirks = true;
                m_state = S::BogusDoctype;
            }
            break;
        }
        case S::AfterDoctypeSystemId: {
            while (isSpace(at(m_pos)))
                ++m_pos;
            const int c = at(m_pos);
            if (c == '>') {
                ++m_pos;
                m_state = S::Data;
                m_sink.doctype(m_doctype);
            } else if (c == eof) {
                m_doctype.forceQuirks = true;
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            } else {
                m_state = S::BogusDoctype; // no force-quirks here
            }
            break;
        }
        case S::BogusDoctype: {
            // Just '>' matters in this state. The flags are left as the earlier states set them,
            // also at the end of input.
            m_pos = scanFor2(m_in, m_pos, m_n, '>', '>');
            if (m_pos >= m_n) {
                m_sink.doctype(m_doctype);
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            m_state = S::Data;
            m_sink.doctype(m_doctype);
            break;
        }
        // The content goes out as text with no references decoded and no tags recognised. A ']' is
        // held back until it is clear whether "]]>" follows.
        case S::CdataSection: {
            const std::size_t start = m_pos;
            m_pos = scanFor2(m_in, m_pos, m_n, ']', ']');
            emitText(std::string_view(m_in + start, m_pos - start));
            if (m_pos >= m_n) {
                m_sink.endOfFile();
                return;
            }
            ++m_pos;
            m_state = S::CdataSectionBracket;
            break;
        }
        case S::CdataSectionBracket:
            if (at(m_pos) == ']') {
                ++m_pos;
                m_state = S::CdataSectionEnd;
            } else {
                // A single ']' was text. The byte after it stays unread and is scanned again.
                emitChar(']');
                m_state = S::CdataSection;
            }
            break;
        // Two brackets are pending. A third releases one and keeps two, so "a]]]>" gives the text
        // "a]". Any other byte, or the end of input, releases both, and CdataSection goes on from
        // there.
        case S::CdataSectionEnd: {
            const int c = at(m_pos);
            if (c == ']') {
                ++m_pos;
                emitChar(']');
            } else if (c == '>') {
                ++m_pos;
                m_state = S::Data;
            } else {
                emitText("]]");
                m_state = S::CdataSection;
            }
            break;
        }
        }
    }
}

} // namespace html::detail
