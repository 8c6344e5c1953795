/*
 * Compiles selector text into the form the matcher evaluates, or throws SelectorError naming the
 * reason and the position. Selector::compile hands the text to a Compiler: compileList splits it
 * at commas, complex joins compounds with combinators, and compound gathers the tag, ids, classes,
 * attribute tests, positions and negations that one element must meet. These methods share the
 * cursor m_pos; each leaves it just after what it consumed, so the next one picks up from there.
 * Names and values are stored as UTF-8 because the matcher compares them with the document's
 * bytes.
 */
#include "extraction/html/ByteScan.h"
#include "extraction/html/CharacterReferences.h"
#include "extraction/html/Html.h"
#include "extraction/html/SelectorData.h"

#include <limits>

// A recursive-descent compiler for the selector subset the extractors use.
// Anything outside the subset is rejected here, so a caller learns at compile
// time (once per selector, not per page) that a selector cannot be evaluated.

namespace html {
namespace {

using detail::AttrOp;
using detail::AttrTest;
using detail::Combinator;
using detail::Complex;
using detail::Compound;
using detail::PositionKind;
using detail::PositionTest;

// Bounds keep hostile selectors from costing unbounded time or stack.
constexpr qsizetype maxSelectorLength = 16 * 1024;
// The matcher recurses once for each compound to the left of the subject, so this also limits its
// stack depth. The 64th compound is accepted and the 65th refused.
constexpr int maxCompoundsPerComplex = 64;
// Each nested :not() adds a level of recursion, here and again when the matcher resolves the
// negations. Eight levels compile; a ninth is refused.
constexpr int maxNegationDepth = 8;
// The limit is checked after each digit, so the running value never exceeds about ten times this
// before the check and cannot overflow 64 bits. It also keeps the subtraction in matchesNth in
// range.
constexpr std::int64_t maxNthValue = 1'000'000'000;

bool isWhitespace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Works on UTF-16 code units. Everything from 0x80 up counts, which includes both halves of a
// surrogate pair, so characters outside the basic plane can appear in names.
bool isNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}

bool isNameChar(char16_t c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-';
}

// Zero, surrogates and values above 0x10FFFF have no valid encoding here and become U+FFFD. An
// escape such as "\0" or a lone surrogate in the text therefore still gives well-formed UTF-8.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    detail::appendUtf8(out, std::uint32_t(cp));
}

// Holds only a view, so the caller's text must outlive the compiler. The cursor is not reset
// between calls, so one object compiles one text once.
class Compiler
{
public:
    explicit Compiler(QStringView text)
        : m_text(text)
    { }

    std::vector<Complex> compileList()
    {
        if (m_text.size() > maxSelectorLength)
            fail(QStringLiteral("selector is longer than %1 characters").arg(maxSelectorLength));
        std::vector<Complex> list;
        skipWhitespace();
        if (atEnd())
            fail(QStringLiteral("empty selector"));
        // A comma must be followed by another selector, so "a," fails instead of yielding an empty
        // entry. A stray ')' that ended complex() is reported here as unexpected.
        for (;;) {
            list.push_back(complex());
            skipWhitespace();
            if (atEnd())
                break;
            if (peek() != u',')
                fail(QStringLiteral("unexpected '%1'").arg(QChar(peek())));
            ++m_pos;
            skipWhitespace();
            if (atEnd())
                fail(QStringLiteral("selector list ends with ','"));
        }
        return list;
    }

private:
    // Reports m_pos as it stands, counted from 0 in UTF-16 units, so callers that want the error
    // to point at an earlier place move the cursor back first. Long selectors are cut to 200 units
    // in the message.
    [[noreturn]] void fail(const QString &reason) const
    {
        QString shown = m_text.size() > 200 ? m_text.left(200).toString() + QStringLiteral("...")
                                            : m_text.toString();
        throw SelectorError(QStringLiteral("Invalid selector \"%1\": %2 at position %3")
                                .arg(shown, reason)
                                .arg(m_pos)
                                .toStdString());
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Gives 0 past the end, which is no name character, digit or delimiter, so lookahead needs no
    // bounds check. Where the end needs its own message, atEnd() is asked as well.
    char16_t peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead].unicode() : u'\0';
    }

    bool skipWhitespace()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isWhitespace(peek()))
            ++m_pos;
        return m_pos != start;
    }

    // Keeps one combinator fewer than compounds: combinators[k] joins compounds[k] to compounds[k
    // + 1]. "ul > li a" gives ul, li, a with Child, Descendant. The matcher indexes both lists on
    // this basis.
    Complex complex()
    {
        Complex result;
        result.compounds.push_back(compound(0));
        for (;;) {
            // Whitespace is a combinator only if another compound follows. The end, ',' and ')'
            // are therefore tested first, and "a , b" does not read the space after "a" as a
            // descendant step.
            const bool hadSpace = skipWhitespace();
            if (atEnd() || peek() == u',' || peek() == u')')
                break;
            Combinator combinator = Combinator::Descendant;
            switch (peek()) {
            case u'>':
                combinator = Combinator::Child;
                ++m_pos;
                break;
            case u'+':
                combinator = Combinator::NextSibling;
                ++m_pos;
                break;
            case u'~':
                combinator = Combinator::LaterSibling;
                ++m_pos;
                break;
            default:
                // Without a space, two compounds cannot be neighbours: in "a*" the '*' is an
                // error, while "a *" means any descendant of a.
                if (!hadSpace)
                    fail(QStringLiteral("unexpected '%1'").arg(QChar(peek())));
            }
            skipWhitespace();
            if (atEnd() || peek() == u',')
                fail(QStringLiteral("a combinator must be followed by a selector"));
            if (int(result.compounds.size()) >= maxCompoundsPerComplex)
                fail(QStringLiteral("more than %1 compound selectors in a row")
                         .arg(maxCompoundsPerComplex));
            result.combinators.push_back(combinator);
            result.compounds.push_back(compound(0));
        }
        return result;
    }

    // Reads the simple selectors that apply to a single element, with the tag or '*' first and the
    // rest in whatever order they come. It throws rather than return without having read
    // something, so each complex selector has at least one compound, which the matcher needs to
    // find its subject.
    Compound compound(int negationDepth)
    {
        Compound result;
        // Tracked apart from the result because '*' is a valid compound that stores nothing: an
        // empty tag means no tag test to the matcher.
        bool empty = true;
        if (peek() == u'*') {
            ++m_pos;
            empty = false;
            if (peek() == u'|')
                fail(QStringLiteral("namespaces are not supported"));
        } else if (startsName()) {
            result.tag = name();
            // Tags, attribute names and pseudo-class names are lowered in ASCII only; ids, classes
            // and attribute values keep their case and are compared exactly.
            detail::lowerAscii(result.tag);
            empty = false;
            if (peek() == u'|' && peek(1) != u'=')
                fail(QStringLiteral("namespaces are not supported"));
        } else if (peek() == u'|') {
            fail(QStringLiteral("namespaces are not supported"));
        }
        for (;;) {
            const char16_t c = peek();
            if (c == u'#') {
                ++m_pos;
                // Digits are let through this first test only so that "#5" gets the more exact
                // message below. Such an id can still be written with an escape, as "#\35".
                if (!startsNameOrDigits())
                    fail(QStringLiteral("expected an id after '#'"));
                if (startsDigitName())
                    fail(QStringLiteral("an id selector cannot start with a digit"));
                // Repeated ids are all kept. The matcher treats "#a#b" as impossible, since an
                // element has one id, and "#a#a" as "#a".
                result.ids.push_back(name());
            } else if (c == u'.') {
                ++m_pos;
                if (!startsName())
                    fail(QStringLiteral("expected a class name after '.'"));
                result.classes.push_back(name());
            } else if (c == u'[') {
                ++m_pos;
                result.attributes.push_back(attribute());
            } else if (c == u':') {
                ++m_pos;
                pseudoClass(result, negationDepth);
            } else {
                break;
            }
            empty = false;
        }
        if (empty) {
            if (atEnd())
                fail(QStringLiteral("expected a selector"));
            fail(QStringLiteral("unexpected '%1'").arg(QChar(peek())));
        }
        return result;
    }

    // Tells whether an identifier can begin here, without moving the cursor. A single '-' is not
    // enough: "-x" and "--x" start a name, "-5" does not. A backslash counts, and escape() then
    // decides whether what follows is valid.
    bool startsName() const
    {
        const char16_t c = peek();
        if (isNameStart(c) || c == u'\\')
            return true;
        if (c == u'-') {
            const char16_t d = peek(1);
            return isNameStart(d) || d == u'-' || d == u'\\';
        }
        return false;
    }

    bool startsNameOrDigits() const { return startsName() || startsDigitName(); }

    bool startsDigitName() const
    {
        const char16_t c = peek();
        return (c >= u'0' && c <= u'9') || (c == u'-' && peek(1) >= u'0' && peek(1) <= u'9');
    }

    // An identifier with CSS escapes resolved, as UTF-8.
    std::string name()
    {
        // Does not check the first character itself: it would accept a leading digit, so callers
        // test startsName() or startsDigitName() beforehand.
        std::string out;
        while (!atEnd()) {
            const char16_t c = peek();
            if (c == u'\\') {
                escape(out);
            } else if (isNameChar(c)) {
                appendCodeUnit(out);
            } else {
                break;
            }
        }
        if (out.empty())
            fail(QStringLiteral("expected a name"));
        return out;
    }

    void appendCodeUnit(std::string &out)
    {
        const char16_t c = peek();
        // Both halves of a surrogate pair must be taken together, as each half converted alone
        // would become U+FFFD. This is why the cursor moves by two here.
        if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(peek(1))) {
            appendUtf8(out, QChar::surrogateToUcs4(c, peek(1)));
            m_pos += 2;
        } else {
            appendUtf8(out, c);
            ++m_pos;
        }
    }

    void escape(std::string &out)
    {
        ++m_pos; // backslash
        if (atEnd())
            fail(QStringLiteral("selector ends inside an escape"));
        // A numeric escape takes at most six hex digits, so the value stays within 0xFFFFFF, and
        // appendUtf8 replaces what lies beyond Unicode.
        if (isHexDigit(peek())) {
            char32_t cp = 0;
            int digits = 0;
            while (digits < 6 && isHexDigit(peek())) {
                const char16_t h = peek();
                // Setting bit 0x20 maps 'A'..'F' onto 'a'..'f', so 'C' and 'c' both give 12.
                cp = cp * 16 + char32_t(h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10);
                ++digits;
                ++m_pos;
            }
            // One whitespace character after the digits ends the escape and is not part of the
            // name. In "#\31 23" the escape gives "1", the space is dropped and the id is "123".
            if (!atEnd() && isWhitespace(peek()))
                ++m_pos;
            appendUtf8(out, cp);
            return;
        }
        if (peek() == u'\n' || peek() == u'\r' || peek() == u'\f')
            fail(QStringLiteral("a line break cannot be escaped here"));
        // Any other escaped character stands for itself, so ".a\.b" is the single class "a.b" and
        // an escaped quote does not end a string.
        appendCodeUnit(out);
    }

    // Returns the content without its quotes. The other kind of quote is plain content, and the
    // end of the text before the closing quote is an error.
    std::string quoted()
    {
        const char16_t quote = peek();
        ++m_pos;
        std::string out;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("unterminated string"));
            const char16_t c = peek();
            if (c == quote) {
                ++m_pos;
                return out;
            }
            if (c == u'\n' || c == u'\r' || c == u'\f')
                fail(QStringLiteral("line break inside a string"));
            if (c == u'\\') {
                // Escaped line breaks are handled before escape() is called, because that refuses
                // them. They add nothing to the value, and "\r\n" is skipped as one break.
                const char16_t next = peek(1);
                if (next == u'\n' || next == u'\f') { // escaped line break continues the string
                    m_pos += 2;
                    continue;
                }
                if (next == u'\r') {
                    m_pos += peek(2) == u'\n' ? 3 : 2;
                    continue;
                }
                escape(out);
                continue;
            }
            appendCodeUnit(out);
        }
    }

    // Starts just after '[' and consumes the ']'. A bare name such as [href] returns early with
    // the operator and value that AttrTest starts with.
    AttrTest attribute()
    {
        AttrTest test;
        skipWhitespace();
        if (peek() == u'|' || peek() == u'*')
            fail(QStringLiteral("namespaces are not supported"));
        if (!startsName())
            fail(QStringLiteral("expected an attribute name"));
        test.name = name();
        detail::lowerAscii(test.name);
        // A '|' directly before '=' belongs to the "|=" operator, as in [lang|=en]; before
        // anything else it would separate a namespace.
        if (peek() == u'|' && peek(1) != u'=')
            fail(QStringLiteral("namespaces are not supported"));
        skipWhitespace();
        const char16_t c = peek();
        if (c == u']') {
            ++m_pos;
            return test;
        }
        if (c == u'=') {
            test.op = AttrOp::Equals;
            ++m_pos;
        } else if (peek(1) == u'=') {
            switch (c) {
            case u'~':
                test.op = AttrOp::Includes;
                break;
            case u'|':
                test.op = AttrOp::DashMatch;
                break;
            case u'^':
                test.op = AttrOp::Prefix;
                break;
            case u'$':
                test.op = AttrOp::Suffix;
                break;
            case u'*':
                test.op = AttrOp::Substring;
                break;
            default:
                fail(QStringLiteral("unknown attribute operator"));
            }
            m_pos += 2;
        } else if (atEnd()) {
            fail(QStringLiteral("unterminated attribute selector"));
        } else {
            fail(QStringLiteral("unexpected '%1' in attribute selector").arg(QChar(c)));
        }
        skipWhitespace();
        // An unquoted value must be an identifier, so [width=5] is refused and [width="5"]
        // accepted.
        if (peek() == u'"' || peek() == u'\'')
            test.value = quoted();
        else if (startsName())
            test.value = name();
        else if (atEnd())
            fail(QStringLiteral("unterminated attribute selector"));
        else
            fail(QStringLiteral("an attribute value must be a name or a quoted string"));
        skipWhitespace();
        if (atEnd())
            fail(QStringLiteral("unterminated attribute selector"));
        if (peek() != u']') {
            // A name after the value would be a flag, as in [type="a" i]. It is refused rather
            // than ignored, since ignoring it would change what the selector matches.
            if (startsName())
                fail(QStringLiteral("attribute selector flags are not supported"));
            fail(QStringLiteral("unexpected '%1' in attribute selector").arg(QChar(peek())));
        }
        ++m_pos;
        return test;
    }

    // Starts just after the first ':' and adds its tests to the compound being built. An element
    // must pass all positions and fail every negation.
    void pseudoClass(Compound &into, int negationDepth)
    {
        if (peek() == u':')
            fail(QStringLiteral("pseudo-elements are not supported"));
        const qsizetype start = m_pos;
        if (!startsName())
            fail(QStringLiteral("expected a pseudo-class name after ':'"));
        std::string pseudo = name();
        detail::lowerAscii(pseudo);
        const bool functional = peek() == u'(';
        // Taken from the source text rather than the decoded name, so messages show escapes and
        // letter case as they were written.
        const QString shown = m_text.mid(start, m_pos - start).toString();

        auto simple = [&](PositionKind kind) {
            if (functional)
                fail(QStringLiteral("':%1' takes no argument").arg(shown));
            // With a step of 0 the matcher asks for exactly position b, so { kind, 0, 1 } means
            // the first place counted from the side that the kind selects.
            into.positions.push_back(PositionTest { kind, 0, 1 });
        };
        auto nth = [&](PositionKind kind) {
            if (!functional)
                fail(QStringLiteral("':%1' needs an argument such as 2n+1").arg(shown));
            ++m_pos;
            PositionTest test = nthArgument();
            // nthArgument() cannot know which pseudo-class it serves and returns Child as a
            // placeholder, which must be replaced here.
            test.kind = kind;
            into.positions.push_back(test);
        };

        if (pseudo == "first-child") {
            simple(PositionKind::Child);
        } else if (pseudo == "last-child") {
            simple(PositionKind::LastChild);
        } else if (pseudo == "only-child") {
            // An only child is both first and last, so this adds two tests that must hold
            // together.
            simple(PositionKind::Child);
            into.positions.push_back(PositionTest { PositionKind::LastChild, 0, 1 });
        } else if (pseudo == "first-of-type") {
            simple(PositionKind::OfType);
        } else if (pseudo == "last-of-type") {
            simple(PositionKind::LastOfType);
        } else if (pseudo == "nth-child") {
            nth(PositionKind::Child);
        } else if (pseudo == "nth-last-child") {
            nth(PositionKind::LastChild);
        } else if (pseudo == "nth-of-type") {
            nth(PositionKind::OfType);
        } else if (pseudo == "nth-last-of-type") {
            nth(PositionKind::LastOfType);
        } else if (pseudo == "not") {
            if (!functional)
                fail(QStringLiteral("':not' needs a selector argument"));
            if (negationDepth >= maxNegationDepth)
                fail(QStringLiteral(":not() nested too deeply"));
            ++m_pos;
            skipWhitespace();
            if (atEnd() || peek() == u')')
                fail(QStringLiteral("':not()' needs a selector argument"));
            // Parses one compound, not a whole selector. What stops it must be ')' after optional
            // space; in ":not(a b)" the "b" found there gives the error about combinators.
            into.negations.push_back(compound(negationDepth + 1));
            skipWhitespace();
            if (peek() == u',')
                fail(QStringLiteral("':not()' takes a single compound selector, not a list"));
            if (atEnd())
                fail(QStringLiteral("':not(' is not closed"));
            if (peek() != u')')
                fail(QStringLiteral(
                    "':not()' takes a single compound selector, without combinators"));
            ++m_pos;
        } else {
            // Moves back to the start of the name so that the error points at it: "a:hover"
            // reports position 2.
            m_pos = start;
            fail(QStringLiteral("unsupported pseudo-class ':%1'").arg(shown));
        }
    }

    // The an+b micro-syntax, plus "odd" and "even"; the opening parenthesis
    // is already consumed, the closing one is consumed here.
    PositionTest nthArgument()
    {
        skipWhitespace();
        const qsizetype start = m_pos;
        while (!atEnd() && peek() != u')')
            ++m_pos;
        if (atEnd())
            fail(QStringLiteral("argument is not closed with ')'"));
        QString arg = m_text.mid(start, m_pos - start).toString().trimmed().toLower();
        ++m_pos; // ')'
        // Inner spaces are removed so that "2n + 1" reads like "2n+1"; lowering the case above
        // lets "2N+1" and "ODD" through as well.
        arg.remove(u' ');
        arg.remove(u'\t');
        arg.remove(u'\n');
        arg.remove(u'\r');
        arg.remove(u'\f');
        if (arg == u"odd")
            return PositionTest { PositionKind::Child, 2, 1 };
        if (arg == u"even")
            return PositionTest { PositionKind::Child, 2, 0 };

        qsizetype i = 0;
        // Reads digits from i on and tells whether there were some. The caller needs that to tell
        // "n", where the step is 1, from "0n", where it is 0.
        auto number = [&](std::int64_t &value) {
            const qsizetype first = i;
            value = 0;
            while (i < arg.size() && arg[i] >= u'0' && arg[i] <= u'9') {
                value = value * 10 + (arg[i].unicode() - u'0');
                if (value > maxNthValue)
                    fail(QStringLiteral("number in an+b is too large"));
                ++i;
            }
            return i != first;
        };
        // By now the cursor is past ')', so errors in the argument report that position and not
        // the faulty character.
        auto badArgument
            = [&]() { fail(QStringLiteral("expected an argument of the form an+b, odd or even")); };
        if (arg.isEmpty())
            badArgument();

        std::int64_t sign = 1;
        if (arg[i] == u'+' || arg[i] == u'-') {
            sign = arg[i] == u'-' ? -1 : 1;
            ++i;
        }
        std::int64_t value = 0;
        const bool hasNumber = number(value);
        PositionTest test;
        if (i < arg.size() && arg[i] == u'n') {
            ++i;
            // The sign applies to the step even when its number is left out. "-n+3" gives a = -1,
            // b = 3, which matchesNth accepts for positions 1 to 3: position 1 gives -2 / -1 = 2,
            // while position 4 gives 1 / -1 = -1 and fails.
            test.a = sign * (hasNumber ? value : 1);
            test.b = 0;
            if (i < arg.size()) {
                if (arg[i] != u'+' && arg[i] != u'-')
                    badArgument();
                const std::int64_t bSign = arg[i] == u'-' ? -1 : 1;
                ++i;
                std::int64_t b = 0;
                // A sign after 'n' needs digits, so "2n+" and "2n+-1" are refused.
                if (!number(b))
                    badArgument();
                test.b = bSign * b;
            }
        } else {
            if (!hasNumber)
                badArgument();
            // A plain number is a fixed position: "5" gives a = 0, b = 5.
            test.a = 0;
            test.b = sign * value;
        }
        // Catches leftovers after a valid beginning, such as "2n+1x".
        if (i != arg.size())
            badArgument();
        return test;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

Selector::Selector(std::shared_ptr<const detail::SelectorData> data)
    : m_data(std::move(data))
{ }

Selector Selector::compile(QStringView text)
{
    auto data = std::make_shared<detail::SelectorData>();
    data->list = Compiler(text).compileList();
    // Keeps its own copy of the text as given, outer whitespace included, since the view may not
    // outlive this call. From here on the data is shared as const.
    data->text = text.toString();
    return Selector(std::move(data));
}

std::optional<Selector> Selector::tryCompile(QStringView text) noexcept
{
    try {
        return compile(text);
    } catch (...) {
        return std::nullopt;
    }
}

const detail::SelectorData &detail::dataOf(const Selector &selector)
{
    // A moved-from Selector has no data. It then reads as an empty list, in line with the matcher,
    // which finds nothing for it.
    static const SelectorData empty;
    return selector.m_data ? *selector.m_data : empty;
}

QString Selector::text() const
{
    return m_data ? m_data->text : QString();
}

} // namespace html
