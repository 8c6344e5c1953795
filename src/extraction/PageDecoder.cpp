#include "extraction/PageDecoder.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <cstring>

namespace extraction {

namespace {

enum class Encoding { None, Utf8, Utf16LE, Utf16BE, Windows1252, Other, Unsupported };

struct Choice
{
    Encoding encoding = Encoding::None;
    QByteArray name; // for Encoding::Other
};

// Labels as browsers read them. Latin-1 and ASCII labels mean windows-1252 on
// the web: pages that say iso-8859-1 use the 0x80-0x9F range for € and quotes.
Choice chooseEncoding(QByteArray label)
{
    label = label.trimmed().toLower();
    if (label.isEmpty())
        return {};
    static const QList<QByteArray> utf8 = { "utf-8",         "utf8",          "unicode-1-1-utf-8",
                                            "unicode11utf8", "unicode20utf8", "x-unicode20utf8" };
    static const QList<QByteArray> utf16le = { "utf-16",     "utf-16le",  "ucs-2",
                                               "unicode",    "csunicode", "iso-10646-ucs-2",
                                               "unicodefeff" };
    static const QList<QByteArray> utf16be = { "utf-16be", "unicodefffe" };
    static const QList<QByteArray> windows1252
        = { "windows-1252", "cp1252",         "x-cp1252",        "iso-8859-1",  "iso8859-1",
            "iso88591",     "iso_8859-1",     "iso_8859-1:1987", "latin1",      "l1",
            "cp819",        "ibm819",         "iso-ir-100",      "csisolatin1", "ascii",
            "us-ascii",     "ansi_x3.4-1968", "iso646-us",       "csascii",     "x-user-defined" };
    if (utf8.contains(label))
        return { Encoding::Utf8, {} };
    if (utf16le.contains(label))
        return { Encoding::Utf16LE, {} };
    if (utf16be.contains(label))
        return { Encoding::Utf16BE, {} };
    if (windows1252.contains(label))
        return { Encoding::Windows1252, {} };
    // Everything else (ISO-8859-2/-15, windows-1250, Shift_JIS, ...) is
    // decoded by Qt's ICU-backed converters when it knows the name.
    if (QStringDecoder(label.constData()).isValid())
        return { Encoding::Other, label };
    return { Encoding::Unsupported, {} };
}

QString decodeWindows1252(QByteArrayView body)
{
    static constexpr std::array<char16_t, 32> high
        = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
    QString text(body.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// Only the Unicode encodings can be malformed; the single-byte ones map
// every byte to something.
std::optional<QString> decodeStrict(QStringConverter::Encoding encoding, QByteArrayView body)
{
    // A dangling half code unit is malformed too; Qt replaces it without
    // reporting an error.
    if (encoding != QStringConverter::Utf8 && body.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// As browsers decode: each malformed sequence becomes U+FFFD.
QString decodeWithReplacement(QStringConverter::Encoding encoding, QByteArrayView body)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(body);
}

// A body that only the transport names an encoding for must be valid in it;
// an encoding named by the page itself (a byte-order mark, a <meta>) is read
// as browsers read it, a stray byte costing one character, not the page.
enum class Malformed { Refuse, Replace };

std::optional<QString> decodeUnicode(QStringConverter::Encoding encoding, QByteArrayView body,
                                     Malformed malformed)
{
    if (malformed == Malformed::Replace)
        return decodeWithReplacement(encoding, body);
    return decodeStrict(encoding, body);
}

std::optional<QString> decodeAs(const Choice &choice, QByteArrayView body, Malformed malformed)
{
    switch (choice.encoding) {
    case Encoding::Utf8:
        return decodeUnicode(QStringConverter::Utf8, body, malformed);
    case Encoding::Utf16LE:
        return decodeUnicode(QStringConverter::Utf16LE, body, malformed);
    case Encoding::Utf16BE:
        return decodeUnicode(QStringConverter::Utf16BE, body, malformed);
    case Encoding::Other: {
        QStringDecoder decoder(choice.name.constData(), QStringConverter::Flag::Stateless);
        return decoder.decode(body);
    }
    case Encoding::None:
    case Encoding::Windows1252:
        return decodeWindows1252(body);
    case Encoding::Unsupported:
        break;
    }
    return std::nullopt;
}

QByteArray attributeValue(const QRegularExpressionMatch &match)
{
    for (int group = 2; group <= 4; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group).toLatin1();
    }
    return {};
}

} // namespace

QByteArray charsetFromContentType(QByteArrayView contentType)
{
    static const QRegularExpression charset(
        QStringLiteral("(?:^|;)\\s*charset\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^;\\s]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(contentType));
    if (!match.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group).trimmed().toLower().toLatin1();
    }
    return {};
}

namespace {

// Where the document head ends, bounded so a page without one is not
// scanned as a whole for declarations.
qsizetype indexOfHeadEnd(QByteArrayView body)
{
    constexpr qsizetype limit = 512 * 1024;
    const QByteArrayView scope = body.first(std::min(body.size(), limit));
    // glibc's memmem is several times faster than QByteArrayMatcher here,
    // which scanned a long head twice for each page read.
    const auto find = [&](const char *needle) -> qsizetype {
        const void *at = memmem(scope.data(), std::size_t(scope.size()), needle, 6);
        return at ? static_cast<const char *>(at) - scope.data() : -1;
    };
    qsizetype end = find("</head");
    if (end < 0)
        end = find("</HEAD");
    return end < 0 ? scope.size() : end;
}

} // namespace

namespace {

bool isAsciiSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The head without its comments ("<!--" to the next "-->", or to the end):
// a copy only when it has one.
QByteArrayView withoutComments(QByteArrayView head, QByteArray &scratch)
{
    qsizetype comment = head.indexOf("<!--");
    if (comment < 0)
        return head;
    scratch.reserve(head.size());
    qsizetype from = 0;
    while (comment >= 0) {
        scratch.append(head.sliced(from, comment - from));
        const qsizetype end = head.indexOf("-->", comment + 4);
        if (end < 0)
            return scratch;
        from = end + 3;
        comment = head.indexOf("<!--", from);
    }
    scratch.append(head.sliced(from));
    return scratch;
}

// The <meta> tags of the head in order: what "<meta[\s/][^>]*>" finds,
// case-insensitively, scanned over the bytes, where converting a head of
// hundreds of kilobytes to text and running the pattern over it took more
// time than parsing the page.
QList<QByteArrayView> metaTagsIn(QByteArrayView head)
{
    QList<QByteArrayView> tags;
    qsizetype at = head.indexOf('<');
    while (at >= 0 && at + 5 < head.size()) {
        const QByteArrayView name = head.sliced(at + 1, 4);
        const char after = head[at + 5];
        if (name.compare("meta", Qt::CaseInsensitive) != 0
            || !(isAsciiSpaceByte(after) || after == '/')) {
            at = head.indexOf('<', at + 1);
            continue;
        }
        const qsizetype end = head.indexOf('>', at + 6);
        if (end < 0)
            break; // no later tag can be closed either
        tags.append(head.sliced(at, end - at + 1));
        at = head.indexOf('<', end + 1);
    }
    return tags;
}

} // namespace

QByteArray charsetFromMeta(QByteArrayView body)
{
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s=/>]+)(?:\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+)))?"));

    QByteArray scratch;
    const QByteArrayView head = withoutComments(body, scratch);
    for (const QByteArrayView tagBytes : metaTagsIn(head)) {
        const QString tag = QString::fromLatin1(tagBytes);
        QByteArray charset;
        QByteArray content;
        bool contentTypeEquiv = false;
        auto attributes = attribute.globalMatch(QStringView(tag).mid(5));
        while (attributes.hasNext()) {
            const QRegularExpressionMatch match = attributes.next();
            const QString name = match.captured(1).toLower();
            const QByteArray value = attributeValue(match);
            if (name == QLatin1String("charset") && charset.isEmpty())
                charset = value.trimmed();
            else if (name == QLatin1String("http-equiv"))
                contentTypeEquiv = value.trimmed().toLower() == "content-type";
            else if (name == QLatin1String("content") && content.isEmpty())
                content = value;
        }
        if (charset.isEmpty() && contentTypeEquiv)
            charset = charsetFromContentType(content);
        if (charset.isEmpty())
            continue;
        const Choice choice = chooseEncoding(charset);
        // A declaration inside the document cannot be UTF-16 (the parser read
        // it as ASCII), so browsers take it as UTF-8; unknown names are ignored.
        if (choice.encoding == Encoding::Utf16LE || choice.encoding == Encoding::Utf16BE)
            return "utf-8";
        if (choice.encoding != Encoding::Unsupported)
            return charset.toLower();
    }
    return {};
}

std::optional<QString> decodePage(QByteArrayView body, QByteArrayView contentType)
{
    if (body.startsWith("\xEF\xBB\xBF"))
        return decodeAs({ Encoding::Utf8, {} }, body.sliced(3), Malformed::Replace);
    if (body.startsWith("\xFE\xFF"))
        return decodeAs({ Encoding::Utf16BE, {} }, body.sliced(2), Malformed::Replace);
    if (body.startsWith("\xFF\xFE"))
        return decodeAs({ Encoding::Utf16LE, {} }, body.sliced(2), Malformed::Replace);

    // Browsers ignore a label they do not know ("utf8mb4") and go on
    // detecting as if none were named.
    if (const Choice header = chooseEncoding(charsetFromContentType(contentType));
        header.encoding != Encoding::None && header.encoding != Encoding::Unsupported)
        return decodeAs(header, body, Malformed::Refuse);

    if (const QByteArray declared
        = charsetFromMeta(body.first(std::min<qsizetype>(body.size(), 1024)));
        !declared.isEmpty())
        return decodeAs(chooseEncoding(declared), body, Malformed::Replace);

    // Browsers switch encoding when the parser meets a declaration later in
    // the head, and detect UTF-8 in pages that declare nothing (saved pages
    // lose the header that named it).
    const qsizetype headEnd = indexOfHeadEnd(body);
    if (const QByteArray declared = charsetFromMeta(body.first(headEnd)); !declared.isEmpty())
        return decodeAs(chooseEncoding(declared), body, Malformed::Replace);
    if (auto text = decodeStrict(QStringConverter::Utf8, body))
        return text;
    return decodeWindows1252(body);
}

QString decodeUtf8Page(QByteArrayView body)
{
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    return decodeWithReplacement(QStringConverter::Utf8, body);
}

bool isUtf8Page(QByteArrayView body, QByteArrayView contentType)
{
    if (!body.isValidUtf8())
        return false;
    const auto isUtf8Label = [](const QByteArray &label) {
        const QByteArray name = label.trimmed().toLower();
        return name == "utf-8" || name == "utf8";
    };
    if (body.startsWith("\xEF\xBB\xBF"))
        return true;
    if (const QByteArray header = charsetFromContentType(contentType); !header.isEmpty())
        return isUtf8Label(header);
    QByteArray declared = charsetFromMeta(body.first(std::min<qsizetype>(body.size(), 1024)));
    if (declared.isEmpty())
        declared = charsetFromMeta(body.first(indexOfHeadEnd(body)));
    return declared.isEmpty() || isUtf8Label(declared);
}

namespace {

// How often a byte stands in a page's markup, roughly: the needle is looked
// for by its rarest byte, which the processor's byte search skips to.
int markupFrequency(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
        return 0;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return 1;
    if (c >= 'a' && c <= 'z')
        return 3;
    switch (c) {
    case '"':
    case ' ':
    case '<':
    case '>':
    case '=':
    case '/':
    case '-':
    case '\n':
        return 4;
    default:
        return 2;
    }
}

} // namespace

qsizetype indexOfBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    if (from < 0 || from > haystack.size())
        return -1;
    if (needle.isEmpty())
        return from;
    qsizetype anchor = 0;
    for (qsizetype i = 1; i < needle.size() && markupFrequency(needle[anchor]) > 0; ++i) {
        if (markupFrequency(needle[i]) < markupFrequency(needle[anchor]))
            anchor = i;
    }
    const char *data = haystack.data();
    const std::size_t length = std::size_t(needle.size());
    // The anchor byte of a match stands at or after this one, before `last`.
    const char *at = data + from + anchor;
    const char *last = data + haystack.size() - (needle.size() - 1 - anchor);
    while (at < last) {
        const auto *found
            = static_cast<const char *>(std::memchr(at, needle[anchor], std::size_t(last - at)));
        if (!found)
            return -1;
        const char *start = found - anchor;
        if (std::memcmp(start, needle.data(), length) == 0)
            return qsizetype(start - data);
        at = found + 1;
    }
    return -1;
}

qsizetype indexOfAsciiCaseless(QByteArrayView haystack, QByteArrayView word, qsizetype from)
{
    if (word.isEmpty())
        return from >= 0 && from <= haystack.size() ? from : -1;
    const auto startsHere = [&](qsizetype at) {
        if (haystack.size() - at < word.size())
            return false;
        for (qsizetype i = 1; i < word.size(); ++i) {
            const char c = haystack[at + i];
            if ((c >= 'A' && c <= 'Z' ? char(c + 0x20) : c) != word[i])
                return false;
        }
        return true;
    };
    for (qsizetype at = haystack.indexOf(word[0], std::max<qsizetype>(0, from)); at >= 0;
         at = haystack.indexOf(word[0], at + 1)) {
        if (startsHere(at))
            return at;
    }
    return -1;
}

PageText::PageText(QStringView text)
    : m_view(text)
{ }

PageText PageText::fromUtf8(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    PageText page;
    page.m_utf8 = utf8;
    page.m_fromUtf8 = true;
    return page;
}

QStringView PageText::text() const
{
    if (!m_fromUtf8)
        return m_view;
    if (!m_decoded)
        m_decoded = decodeUtf8Page(m_utf8);
    return *m_decoded;
}

bool PageText::utf8FoldsToAscii() const
{
    // U+017F LATIN SMALL LETTER LONG S and U+212A KELVIN SIGN
    return indexOfBytes(m_utf8, "\xC5\xBF") >= 0 || indexOfBytes(m_utf8, "\xE2\x84\xAA") >= 0;
}

QString PageText::takeText()
{
    QString text = m_fromUtf8 ? (m_decoded ? std::move(*m_decoded) : decodeUtf8Page(m_utf8))
                              : m_view.toString();
    m_decoded.reset();
    m_view = {};
    m_utf8 = {};
    m_fromUtf8 = false;
    return text;
}

} // namespace extraction
