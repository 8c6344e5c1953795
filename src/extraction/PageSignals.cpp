#include "extraction/PageSignals.h"

#include "extraction/BrandText.h"
#include "extraction/ElementChecks.h"
#include "extraction/PageDecoder.h"
#include "extraction/PriceText.h"
#include "extraction/html/Html.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <exception>

namespace extraction {

namespace {

constexpr auto caseless
    = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// Labels and the values beside them are short; longer texts are sentences.
constexpr qsizetype longestLabel = 40;
constexpr qsizetype longestValue = 80;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool hasDigit(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isAsciiDigit);
}

// Invisible direction and format marks shops put around labels
// ("Manufacturer ‏ : ‎ X") go, runs of space become one.
QString plainText(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Format)
            kept.append(c);
    }
    return collapseWhitespace(kept);
}

// The words shops label a brand with.
const QString &brandLabels()
{
    static const QString words = QStringLiteral(
        "brand|brand name|marke|marque|marca|бренд|торговая марка|manufacturer|hersteller|"
        "fabricant|fabricante|výrobca|výrobce|proizvajalec|proizvođač|producent|produttore|"
        "tootja|производитель|make ?/ ?manufacturer|merk|märke|gyártó|valmistaja|kaubamärk|"
        "zīmols|prekės ženklas|marka|značka|znamka|márka|merkki|μάρκα");
    return words;
}

// The words shops label their own product number with.
const QString &referenceLabels()
{
    static const QString words = QStringLiteral(
        "item number|item no\\.?|item #|ebay item number|product code|product no\\.?|"
        "product number|art\\.?-?nr\\.?|artikelnummer|artikel-nr\\.?|artikelnr\\.?|réf\\.?|"
        "ref\\.?|nr ref\\.?|référence|reference|kod produktu|kod towaru|código|codigo|"
        "código do produto|артикул|код|код товара|sku|šifra|asin|codice|codice articolo|"
        "cod\\.? produs|numer katalogowy|número de artículo|item code|style number|style #|"
        "商品編號|商品编号|品番|상품번호");
    return words;
}

const QRegularExpression &brandLabel()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:") + brandLabels() + QStringLiteral(")\\s*[:：]?$"), caseless);
    return pattern;
}

const QRegularExpression &referenceLabel()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:") + referenceLabels() + QStringLiteral(")\\s*[:：#]?$"), caseless);
    return pattern;
}

// "Label: value" in one text.
const QRegularExpression &labelAndValue()
{
    static const QRegularExpression pattern(QStringLiteral("^([^:：]{2,40}?)\\s*[:：]\\s*(.+)$"),
                                            caseless);
    return pattern;
}

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class LabelKind { None, Brand, Reference };

LabelKind labelKind(const QString &label)
{
    if (label.size() > longestLabel)
        return LabelKind::None;
    if (brandLabel().match(label).hasMatch())
        return LabelKind::Brand;
    if (referenceLabel().match(label).hasMatch())
        return LabelKind::Reference;
    return LabelKind::None;
}

// A text of the page's markup that begins with a label, and the value
// beside it: after a colon in the same text ("<li>Brand: X</li>"), or the
// next text after a few tags ("<dt>Marke</dt><dd>X</dd>",
// "<td><b>Brand</b></td><td><a href=...>X</a></td>"). A label without a
// colon must end its text ("Brand Outlet" is a link, not a label).
// Scanned over the page's text in one pass: walking every element of a
// large page costs more than the rest of the rules together.
const QRegularExpression &labelledMarkup()
{
    static const QRegularExpression pattern = [] {
        const QString gap
            = QStringLiteral("(?:\\s|\\x{200e}|\\x{200f}|&nbsp;|&#160;|&lrm;|&rlm;)*");
        const QString tag = QStringLiteral("<[^<>]{0,160}>");
        return QRegularExpression(
            QStringLiteral(">") + gap + QStringLiteral("(?:(?<brand>") + brandLabels()
                + QStringLiteral(")|(?<reference>") + referenceLabels() + QStringLiteral("))") + gap
                + QStringLiteral("(?:[:：#]") + gap + QStringLiteral("(?:") + tag + gap
                + QStringLiteral("){0,6}|(?:") + tag + gap + QStringLiteral("){1,6}(?:[:：]") + gap
                + QStringLiteral(")?)(?<value>[^<>\\s][^<>]{0,119})<"),
            caseless);
    }();
    return pattern;
}

// The start of labelledMarkup() alone: a label, then a colon or a tag.
const QRegularExpression &labelledStart()
{
    static const QRegularExpression pattern(
        QStringLiteral(">(?:\\s|\\x{200e}|\\x{200f})*(?:") + brandLabels() + QStringLiteral("|")
            + referenceLabels()
            + QStringLiteral(")(?:\\s|\\x{200e}|\\x{200f}|&nbsp;|&#160;|&lrm;|&rlm;)*[:：#<]"),
        caseless);
    return pattern;
}

// The few character references label values carry ("B&amp;S").
QString decodeReferences(QStringView text)
{
    static const std::pair<QStringView, QStringView> named[]
        = { { u"&amp;", u"&" }, { u"&lt;", u"<" },   { u"&gt;", u">" },   { u"&quot;", u"\"" },
            { u"&#39;", u"'" }, { u"&apos;", u"'" }, { u"&nbsp;", u" " }, { u"&#160;", u" " },
            { u"&lrm;", u"" },  { u"&rlm;", u"" } };
    QString decoded = text.toString();
    if (!decoded.contains(QLatin1Char('&')))
        return decoded;
    for (const auto &[reference, character] : named)
        decoded.replace(reference.toString(), character.toString(), Qt::CaseInsensitive);
    return decoded;
}

void noteLabelled(PageLabels &labels, LabelKind kind, const QString &value)
{
    if (value.isEmpty() || value.size() > longestValue)
        return;
    if (kind == LabelKind::Brand && !labels.brand) {
        if (auto brand = brandFromText(value); brand && brand->size() <= 60)
            labels.brand = brand;
    } else if (kind == LabelKind::Reference && !labels.reference) {
        if (auto reference = cleanReference(value); reference && hasDigit(*reference))
            labels.reference = reference;
    }
}

// The first words of the labels ("art" of "Art.-Nr.", "make" of "make /
// manufacturer"), lower case, sorted: a text that starts with another word
// is no label, which most of a page's texts show at once.
const std::vector<QString> &labelFirstWords()
{
    static const std::vector<QString> words = [] {
        std::vector<QString> found;
        for (const QString &labels : { brandLabels(), referenceLabels() }) {
            for (const QStringView label : QStringView(labels).split(QLatin1Char('|'))) {
                qsizetype end = 0;
                while (end < label.size() && label[end].isLetter())
                    ++end;
                if (end > 0)
                    found.push_back(label.first(end).toString().toLower());
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }();
    return words;
}

bool beginsLikeLabel(QStringView text)
{
    // No label's first word is longer.
    constexpr qsizetype longestWord = 16;
    QChar word[longestWord];
    qsizetype length = 0;
    while (length < text.size() && text[length].isLetter()) {
        if (length == longestWord)
            return false;
        word[length] = text[length].toLower();
        ++length;
    }
    if (length == 0)
        return false;
    const QStringView first(word, length);
    const std::vector<QString> &words = labelFirstWords();
    const auto it = std::lower_bound(words.begin(), words.end(), first,
                                     [](const QString &a, QStringView b) { return a < b; });
    return it != words.end() && *it == first;
}

bool isGap(QChar c)
{
    return c.isSpace() || c.unicode() == 0x200E || c.unicode() == 0x200F;
}

// A label and what ends it fit in the first window, the longest labelled
// value the pattern takes in the second.
constexpr qsizetype labelWindow = 80;
constexpr qsizetype labelledWindow = 1200;
// A page of filters names many brands; the product's own labels come among
// the first.
constexpr int maxLabels = 200;

// Whether a label and what ends it open `markup` (a '>' and what follows,
// at least labelWindow long unless the page ends).
bool opensLabel(QStringView markup)
{
    return labelledStart()
        .match(markup.first(std::min(labelWindow, markup.size())), 0,
               QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

// Reads the labelled value whose markup starts at `markup` (as for
// opensLabel, at least labelledWindow long); false when there is none.
bool readLabelledAt(QStringView markup, PageLabels &labels)
{
    const QRegularExpressionMatch match = labelledMarkup().match(
        markup.first(std::min(labelledWindow, markup.size())), 0, QRegularExpression::NormalMatch,
        QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return false;
    const QString value = plainText(decodeReferences(match.capturedView(u"value")));
    noteLabelled(labels,
                 match.capturedStart(u"brand") >= 0 ? LabelKind::Brand : LabelKind::Reference,
                 value);
    return true;
}

void readLabelledValues(QStringView pageText, PageLabels &labels)
{
    int seen = 0;
    for (qsizetype at = pageText.indexOf(QLatin1Char('>'));
         at >= 0 && seen < maxLabels && !(labels.brand && labels.reference);
         at = pageText.indexOf(QLatin1Char('>'), at + 1)) {
        qsizetype i = at + 1;
        while (i < pageText.size() && isGap(pageText[i]))
            ++i;
        if (i >= pageText.size() || !beginsLikeLabel(pageText.sliced(i)))
            continue;
        if (opensLabel(pageText.sliced(at)) && readLabelledAt(pageText.sliced(at), labels))
            ++seen;
    }
}

// The text of valid UTF-8 from byte `from` (a character's start), its first
// `units` UTF-16 units or up to the end: a character takes at most three
// bytes a unit, and a character cut at the end of the bytes decoded falls
// beyond them.
QString decodedPrefix(QByteArrayView utf8, qsizetype from, qsizetype units)
{
    const qsizetype bytes = std::min(utf8.size() - from, 3 * units + 3);
    QString text = QString::fromUtf8(utf8.sliced(from, bytes));
    if (from + bytes < utf8.size())
        text.truncate(units);
    return text;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiGap(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether what follows the '>' at byte `at` starts like a label, as
// beginsLikeLabel judges the text after the gap; ASCII gaps and a first ASCII
// character that is no letter, what most of a page's '>' show, are judged on
// the bytes.
bool beginsLikeLabelAfter(QByteArrayView utf8, qsizetype at)
{
    qsizetype i = at + 1;
    while (i < utf8.size() && isAsciiGap(utf8[i]))
        ++i;
    if (i >= utf8.size())
        return false;
    // A first word of ASCII letters ended by an ASCII character (or the
    // page's end) is judged as it stands: beginsLikeLabel reads no further.
    constexpr qsizetype longestRead = 17; // a longer first word is no label's
    QChar word[longestRead + 1];
    qsizetype length = 0;
    qsizetype j = i;
    while (j < utf8.size() && length < longestRead && isAsciiLetter(utf8[j]))
        word[length++] = QLatin1Char(utf8[j++]);
    if (j == utf8.size() || length == longestRead || static_cast<unsigned char>(utf8[j]) < 0x80) {
        if (j < utf8.size() && length < longestRead)
            word[length++] = QLatin1Char(utf8[j]);
        return beginsLikeLabel(QStringView(word, length));
    }
    // A label's first word and the gap before it fit in a few dozen units;
    // a longer gap takes a longer piece.
    for (qsizetype units = 64;; units *= 2) {
        const QString text = decodedPrefix(utf8, i, units);
        const bool whole = i + 3 * units + 3 >= utf8.size(); // up to the page's end
        qsizetype start = 0;
        while (start < text.size() && isGap(text[start]))
            ++start;
        // The word's letters, and the one after them, must all be there.
        if (whole || text.size() - start >= longestRead)
            return start < text.size() && beginsLikeLabel(QStringView(text).sliced(start));
    }
}

void readLabelledValues(const PageText &page, PageLabels &labels)
{
    if (!page.hasUtf8()) {
        readLabelledValues(page.text(), labels);
        return;
    }
    const QByteArrayView utf8 = page.utf8();
    int seen = 0;
    for (qsizetype at = utf8.indexOf('>');
         at >= 0 && seen < maxLabels && !(labels.brand && labels.reference);
         at = utf8.indexOf('>', at + 1)) {
        // The longer piece a value may take is decoded only after a label.
        if (!beginsLikeLabelAfter(utf8, at) || !opensLabel(decodedPrefix(utf8, at, labelWindow)))
            continue;
        if (readLabelledAt(decodedPrefix(utf8, at, labelledWindow), labels))
            ++seen;
    }
}

// The product number the buy box carries in a data- attribute or a
// reference element the shop marks for its tests.
std::optional<QString> readBuyBoxReference(const html::Document &document)
{
    static const FixedSelector marked(
        QStringLiteral("[data-qa-qualifier=\"product-reference\"], [data-testid=\"product-sku\"], "
                       "[data-test=\"product-sku\"], [data-product-reference]"));
    static const FixedSelector attributes(QStringLiteral("[data-product-sku], [data-sku]"));
    if (marked.compiled) {
        if (const html::Element element = document.first(*marked.compiled)) {
            auto value = elementAttr(element, u"data-product-reference");
            if (!value)
                value = elementText(element);
            if (value) {
                if (auto reference = cleanReference(*value))
                    return reference;
            }
        }
    }
    if (attributes.compiled) {
        if (const html::Element element = document.first(*attributes.compiled)) {
            auto value = elementAttr(element, u"data-product-sku");
            if (!value)
                value = elementAttr(element, u"data-sku");
            if (value)
                return cleanReference(*value);
        }
    }
    return std::nullopt;
}

// The words of a host that name the site: "manchester.craigslist.org"
// gives manchester and craigslist; "www", country and generic suffixes go.
QStringList hostWords(const QString &host)
{
    static const QStringList suffixes
        = { QStringLiteral("www"),  QStringLiteral("com"), QStringLiteral("co"),
            QStringLiteral("org"),  QStringLiteral("net"), QStringLiteral("shop"),
            QStringLiteral("store") };
    QStringList labels = host.toLower().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (!labels.isEmpty())
        labels.removeLast(); // the top-level domain
    QStringList words;
    for (const QString &label : std::as_const(labels)) {
        if (label.size() >= 3 && !suffixes.contains(label))
            words.append(label);
    }
    return words;
}

// Letters and digits only, folded: "Play.com (UK)" and "play.com" compare.
QString letters(QStringView text)
{
    QString kept;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            kept.append(c.toCaseFolded());
    }
    return kept;
}

qsizetype wordCount(QStringView text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
}

bool namesSite(QStringView segment, const PageSignals &page, const QStringList &words)
{
    // A site's part of a title is its name with a word or two ("ZARA
    // Belgium", "spletna trgovina Vsezaoci.si"), never a sentence.
    constexpr qsizetype mostWords = 4;
    if (wordCount(segment) > mostWords)
        return false;
    const QString plain = letters(segment);
    if (plain.isEmpty())
        return true;
    if (page.siteName) {
        const QString site = letters(*page.siteName);
        if (!site.isEmpty() && plain.contains(site))
            return true;
    }
    return std::any_of(words.begin(), words.end(),
                       [&](const QString &word) { return plain.contains(letters(word)); });
}

struct Segment
{
    qsizetype start;
    qsizetype end;
};

// The title's parts between separators (" | ", " - ", " – ", " — ", " : ",
// " :: ", " » ", " · ").
std::vector<Segment> titleSegments(QStringView title)
{
    static const QRegularExpression separator(
        QStringLiteral("\\s+(?:\\||-|–|—|::|:|»|·)\\s+|\\s*\\|\\s*"));
    std::vector<Segment> segments;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = separator.globalMatch(title);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        segments.push_back({ from, match.capturedStart(0) });
        from = match.capturedEnd(0);
    }
    segments.push_back({ from, title.size() });
    return segments;
}

bool isSeparatorChar(QChar c)
{
    static const QStringView separators = u"-–—|·:»/(,";
    return separators.contains(c);
}

// Text after `at` begins with a separator (spaces skipped), or ends there.
bool separatorOrEndAt(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at >= text.size() || isSeparatorChar(text[at]);
}

// A reference name stands for the whole name when it is long enough not to
// be a part of it (a brand, a line).
bool substantial(QStringView reference, QStringView name)
{
    return reference.size() >= 8
        && (wordCount(reference) >= 3 || reference.size() * 5 >= name.size() * 2);
}

// The name corrected by one reference name, or absent when they do not agree.
std::optional<QString> agreeWith(const QString &name, const QString &reference,
                                 const std::optional<QString> &brand)
{
    if (sameText(name, reference) || !substantial(reference, name))
        return std::nullopt;
    const auto boundaryAt = [&](qsizetype at) {
        return at >= name.size() || name[at].isSpace() || isSeparatorChar(name[at]);
    };
    // Control text after the name in the heading: "X Details", "X See More
    // by Y"; the brand after it ("X MONT BLANC") and a short size or model
    // ("X 120 cm", "X 90") are part of the name.
    if (name.startsWith(reference, Qt::CaseInsensitive) && boundaryAt(reference.size())) {
        const QString rest = name.sliced(reference.size()).trimmed();
        constexpr qsizetype mostSizeWords = 3;
        if ((brand && sameText(rest, *brand))
            || (hasDigit(rest) && wordCount(rest) <= mostSizeWords))
            return std::nullopt;
        return name.first(reference.size()).trimmed();
    }
    // A label before it: "Details about X".
    constexpr qsizetype longestPrefix = 30;
    if (name.endsWith(reference, Qt::CaseInsensitive)
        && name.size() - reference.size() <= longestPrefix
        && name[name.size() - reference.size() - 1].isSpace())
        return name.last(reference.size()).trimmed();
    // Both go on differently after a separator: "X - £50 (Salford)" and
    // "X - appliances - by owner".
    qsizetype common = 0;
    while (common < name.size() && common < reference.size()
           && name[common].toCaseFolded() == reference[common].toCaseFolded())
        ++common;
    qsizetype end = common;
    while (end > 0 && (name[end - 1].isSpace() || isSeparatorChar(name[end - 1])))
        --end;
    const QStringView agreed = QStringView(name).first(end);
    if (end < common && substantial(agreed, name) && separatorOrEndAt(name, end)
        && separatorOrEndAt(reference, end))
        return agreed.toString();
    return std::nullopt;
}

QString withoutLabelPrefix(const QString &name)
{
    static const QRegularExpression prefix(
        QStringLiteral("^(?:details about|détails sur|dettagli su|details zu|detalles de|"
                       "detalhes sobre|szczegóły dotyczące|подробнее о)\\s+"),
        caseless);
    const QRegularExpressionMatch match = prefix.match(name);
    return match.hasMatch() ? name.sliced(match.capturedEnd(0)) : name;
}

QString withoutCodeSuffix(const QString &name)
{
    static const QRegularExpression suffix(
        QStringLiteral("[\\s,|–-]+(?:код|код товара|артикул|art\\.?-?nr\\.?|artikelnummer|sku|"
                       "réf\\.?|ref\\.?|item number|product code|kod produktu|código)"
                       "\\s*[:：#]?\\s*[\\w./-]*\\d[\\w./-]*$"),
        caseless);
    const QRegularExpressionMatch match = suffix.match(name);
    return match.hasMatch() && match.capturedStart(0) > 0 ? name.first(match.capturedStart(0))
                                                          : name;
}

// Gulf shops serve Saudi Arabia from a sub-domain of a generic one
// ("sa.example.com", "saudi.example.com", "ksa.example.com").
bool isSaudiHost(const QString &host)
{
    const QStringList labels = host.toLower().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < labels.size(); ++i) {
        const QString &label = labels[i];
        if (label == QLatin1String("sa") || label == QLatin1String("saudi")
            || label == QLatin1String("ksa"))
            return true;
    }
    return false;
}

} // namespace

PageSignals readPageSignals(const html::Document &document, const QUrl &address)
{
    static const FixedSelector titleElement(QStringLiteral("title"));
    static const FixedSelector meta(QStringLiteral("meta[property], meta[name]"));
    PageSignals page;
    page.address = address;
    try {
        if (titleElement.compiled)
            page.title = elementText(document.first(*titleElement.compiled));
        if (meta.compiled) {
            for (const html::Element &element : document.all(*meta.compiled)) {
                std::optional<QString> property = element.attr(u"property");
                if (!property)
                    property = element.attr(u"name");
                if (!property)
                    continue;
                const auto note = [&](QStringView key, std::optional<QString> &slot) {
                    if (!slot && sameText(*property, key))
                        slot = elementAttr(element, u"content");
                };
                note(u"og:title", page.ogTitle);
                note(u"og:site_name", page.siteName);
                note(u"og:locale", page.locale);
                note(u"og:description", page.description);
            }
        }
        if (page.ogTitle)
            page.ogTitle = plainText(*page.ogTitle);
        if (!page.locale)
            page.locale = elementAttr(document.root(), u"lang");
    } catch (const std::exception &) {
        // What was read so far stands.
    }
    return page;
}

PageLabels readPageLabels(const html::Document &document, QStringView pageText)
{
    return readPageLabels(document, PageText(pageText));
}

PageLabels readPageLabels(const html::Document &document, const PageText &pageText)
{
    PageLabels labels;
    try {
        readLabelledValues(pageText, labels);
        labels.buyBoxReference = readBuyBoxReference(document);
    } catch (const std::exception &) {
        // What was read so far stands.
    }
    return labels;
}

namespace {

QStringView firstWord(QStringView text)
{
    text = text.trimmed();
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.first(space);
}

// The brand of a brand's own shop: the product's name begins with the
// site's name ("TEMPUR Deluxe Mattress" on tempur.co.uk, or titled
// "... | Tempur"), written as the name writes it.
std::optional<QString> brandOfOwnShop(const QString &name, const PageSignals &page)
{
    const QStringView word = firstWord(name);
    constexpr qsizetype shortestBrand = 3;
    if (word.size() < shortestBrand || hasDigit(word))
        return std::nullopt;
    QStringList sites = hostWords(page.address.host());
    if (page.siteName)
        sites.append(*page.siteName);
    if (page.title) {
        const std::vector<Segment> segments = titleSegments(*page.title);
        if (segments.size() > 1)
            sites.append(
                page.title
                    ->sliced(segments.back().start, segments.back().end - segments.back().start)
                    .trimmed());
    }
    const QString plain = letters(word);
    if (std::any_of(sites.begin(), sites.end(),
                    [&](const QString &site) { return letters(site) == plain; }))
        return word.toString();
    return std::nullopt;
}

// The brand as the product's name writes it ("Korg" in "KORG SV-2 73"
// gives "KORG"): shops list makers in title case while the name keeps the
// maker's own spelling. Unchanged when the name does not hold it as words.
QString brandAsNameWritesIt(const QString &brand, const QString &name)
{
    const qsizetype at = name.indexOf(brand, 0, Qt::CaseInsensitive);
    if (at < 0 || name.sliced(at, brand.size()) == brand)
        return brand;
    const qsizetype end = at + brand.size();
    const bool startsWord = at == 0 || !name[at - 1].isLetterOrNumber();
    const bool endsWord = end == name.size() || !name[end].isLetterOrNumber();
    return startsWord && endsWord ? name.sliced(at, brand.size()) : brand;
}

// The maker without its sub-line: "adidas Performance", "Nike Sportswear"
// and "adidas Originals" are lines of one brand that shops list as their
// own; the maker is the brand the catalogue knows.
QString brandWithoutSubLine(const QString &brand)
{
    static const QRegularExpression subLine(
        QStringLiteral("^(.+?)\\s+(?:performance|originals|sportswear|essentials)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = subLine.match(brand);
    return match.hasMatch() ? match.captured(1) : brand;
}

} // namespace

std::optional<QString> titleWithoutSite(const QString &title, const PageSignals &page)
{
    const QStringList words = hostWords(page.address.host());
    std::vector<Segment> segments = titleSegments(title);
    const auto textOf = [&](const Segment &segment) {
        return QStringView(title).sliced(segment.start, segment.end - segment.start);
    };
    while (segments.size() > 1 && namesSite(textOf(segments.back()), page, words))
        segments.pop_back();
    // A brand's own shop ends its titles with its name, which the product's
    // name begins with: "TEMPUR Deluxe Mattress | Tempur".
    if (segments.size() > 1 && sameText(textOf(segments.back()), firstWord(textOf(segments[0]))))
        segments.pop_back();
    size_t first = 0;
    while (segments.size() - first > 1 && namesSite(textOf(segments[first]), page, words))
        ++first;
    const QString kept
        = title.sliced(segments[first].start, segments.back().end - segments[first].start)
              .trimmed();
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

std::optional<QString> agreedName(const std::optional<QString> &found, const PageSignals &page,
                                  const std::optional<QString> &category,
                                  const std::optional<QString> &brand)
{
    QStringList references;
    const auto addReference = [&](const std::optional<QString> &text) {
        if (!text)
            return;
        std::optional<QString> reference = titleWithoutSite(*text, page);
        if (reference && !references.contains(*reference))
            references.append(*reference);
    };
    addReference(page.ogTitle);
    addReference(page.title);

    if (!found || found->trimmed().isEmpty()) {
        if (references.isEmpty())
            return found;
        return references.first();
    }
    QString name = withoutCodeSuffix(withoutLabelPrefix(plainText(*found)));
    // A site's or category's name where the product's should be.
    const QStringList words = hostWords(page.address.host());
    const bool namesPlace = (category && sameText(name, *category))
        || (page.siteName && sameText(name, *page.siteName)) || sameText(name, page.address.host())
        || sameText(letters(name), letters(page.address.host()))
        || std::any_of(words.begin(), words.end(),
                       [&](const QString &word) { return sameText(name, word); });
    // The last breadcrumb is often the product itself: a name the title
    // also begins with stays.
    const bool titleHasName
        = std::any_of(references.begin(), references.end(), [&](const QString &reference) {
              return reference.startsWith(name, Qt::CaseInsensitive);
          });
    if (namesPlace && !titleHasName && !references.isEmpty())
        return references.first();
    for (const QString &reference : std::as_const(references)) {
        if (auto agreed = agreeWith(name, reference, brand))
            return agreed;
    }
    return name;
}

std::optional<QString> cleanReference(const QString &text)
{
    QString value = plainText(text);
    if (const QRegularExpressionMatch match = labelAndValue().match(value);
        match.hasMatch() && labelKind(match.captured(1)) == LabelKind::Reference)
        value = match.captured(2).trimmed();
    // A code followed by words: the code.
    if (value.contains(QLatin1Char(' '))) {
        const QString first = value.section(QLatin1Char(' '), 0, 0);
        const QString rest = value.section(QLatin1Char(' '), 1);
        const bool restIsWords = !rest.isEmpty() && !hasDigit(rest)
            && std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isLower(); });
        if (hasDigit(first) && restIsWords)
            value = first;
    }
    constexpr qsizetype longestReference = 60;
    if (value.isEmpty() || value.size() > longestReference)
        return std::nullopt;
    return value;
}

bool isGtin(QStringView text)
{
    const qsizetype length = text.size();
    if (length != 8 && length != 12 && length != 13 && length != 14)
        return false;
    if (!std::all_of(text.begin(), text.end(), isAsciiDigit))
        return false;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('0'); }))
        return false;
    // From the right, excluding the check digit: weights 3, 1, 3, ...
    int sum = 0;
    for (qsizetype i = length - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (text[i].unicode() - '0') * int(weight);
    return (10 - sum % 10) % 10 == text[length - 1].unicode() - '0';
}

std::optional<QString> referenceFromAddress(const QUrl &address)
{
    static const QStringList queryKeys = {
        QStringLiteral("sku"),        QStringLiteral("pid"),         QStringLiteral("productid"),
        QStringLiteral("product_id"), QStringLiteral("products_id"), QStringLiteral("itemid"),
        QStringLiteral("item_id"),    QStringLiteral("articleid"),   QStringLiteral("artnr")
    };
    static const QRegularExpression codeValue(QStringLiteral("^[A-Za-z0-9._-]{2,40}$"));
    static const QRegularExpression catalogueCode(QStringLiteral("^[A-Z0-9]{10}$"));
    static const QRegularExpression capitalCode(QStringLiteral("^[A-Z]{1,3}[0-9]{5,20}$"));
    static const QRegularExpression extension(QStringLiteral("\\.(?:html?|php|aspx?|jsp|cfm)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tokenSeparator(QStringLiteral("[-_.,~+ ]"));

    const QUrlQuery query(address);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (queryKeys.contains(key.toLower()) && hasDigit(value)
            && codeValue.match(value).hasMatch())
            return value;
    }
    const QStringList segments
        = address.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        const QString key = segments[i].toLower();
        if ((key == QLatin1String("dp") || key == QLatin1String("product"))
            && catalogueCode.match(segments[i + 1]).hasMatch())
            return segments[i + 1];
        if (queryKeys.contains(key) && hasDigit(segments[i + 1])
            && codeValue.match(segments[i + 1]).hasMatch())
            return segments[i + 1];
    }
    if (segments.isEmpty())
        return std::nullopt;
    QString last = segments.last();
    last.remove(extension);
    if (capitalCode.match(last).hasMatch())
        return last;
    // Addresses are written in lower case: a code in capitals and digits
    // among the words stands out as the product's ("...-ultra-MKI6IKW1N4").
    static const QRegularExpression mixedCode(
        QStringLiteral("^(?=.*[0-9])(?=.*[A-Z])[A-Z0-9]{6,20}$"));
    std::optional<QString> number;
    std::optional<QString> code;
    for (const QString &token : last.split(tokenSeparator, Qt::SkipEmptyParts)) {
        if (token.size() >= 5 && token.size() <= 20
            && std::all_of(token.begin(), token.end(), isAsciiDigit))
            number = token;
        else if (mixedCode.match(token).hasMatch())
            code = token;
    }
    return number ? number : code;
}

std::optional<QString> pageCountry(const PageSignals &page)
{
    // Top-level domains that sites take for their look, not their country.
    static const QStringList generic
        = { QStringLiteral("io"), QStringLiteral("ai"), QStringLiteral("co"), QStringLiteral("tv"),
            QStringLiteral("me"), QStringLiteral("fm"), QStringLiteral("cc"), QStringLiteral("ly"),
            QStringLiteral("to"), QStringLiteral("gg"), QStringLiteral("eu") };
    const QString host = page.address.host().toLower();
    const QString top = host.section(QLatin1Char('.'), -1);
    if (top.size() == 2 && !generic.contains(top))
        return top == QLatin1String("uk") ? QStringLiteral("gb") : top;
    if (isSaudiHost(host))
        return QStringLiteral("sa");
    if (page.locale) {
        static const QRegularExpression region(
            QStringLiteral("^[A-Za-z]{2,3}[-_]([A-Za-z]{2})\\b"));
        if (const QRegularExpressionMatch match = region.match(*page.locale); match.hasMatch())
            return match.captured(1).toLower();
    }
    return std::nullopt;
}

std::optional<QString> countryCurrency(QStringView country)
{
    struct Row
    {
        QStringView countries; // space-separated top-level domains
        QStringView code;
    };
    static const Row rows[] = {
        { u"de fr es it nl be at pt ie fi sk si ee lv lt gr lu mt cy hr", u"EUR" },
        { u"gb", u"GBP" },
        { u"us", u"USD" },
        { u"ca", u"CAD" },
        { u"au", u"AUD" },
        { u"nz", u"NZD" },
        { u"ch li", u"CHF" },
        { u"pl", u"PLN" },
        { u"cz", u"CZK" },
        { u"hu", u"HUF" },
        { u"ro", u"RON" },
        { u"bg", u"BGN" },
        { u"se", u"SEK" },
        { u"no", u"NOK" },
        { u"dk", u"DKK" },
        { u"ru", u"RUB" },
        { u"by", u"BYN" },
        { u"ua", u"UAH" },
        { u"kz", u"KZT" },
        { u"tr", u"TRY" },
        { u"il", u"ILS" },
        { u"sa", u"SAR" },
        { u"ae", u"AED" },
        { u"pk", u"PKR" },
        { u"in", u"INR" },
        { u"kr", u"KRW" },
        { u"jp", u"JPY" },
        { u"cn", u"CNY" },
        { u"tw", u"TWD" },
        { u"hk", u"HKD" },
        { u"sg", u"SGD" },
        { u"ar", u"ARS" },
        { u"cl", u"CLP" },
        { u"mx", u"MXN" },
        { u"br", u"BRL" },
        { u"pe", u"PEN" },
        { u"za", u"ZAR" },
    };
    for (const Row &row : rows) {
        for (const QStringView code : row.countries.split(QLatin1Char(' '))) {
            if (code == country)
                return row.code.toString();
        }
    }
    return std::nullopt;
}

namespace {

// A value of the address's query stands at the start of the reference:
// the reference is the chosen variant's ("?v1=84518927" and
// "84518927-040-35"), not the product's.
bool isVariantOfQuery(const QString &reference, const QUrl &address)
{
    const QUrlQuery query(address);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (value.size() >= 5 && reference.size() > value.size() && reference.startsWith(value)
            && isSeparatorChar(reference[value.size()]))
            return true;
    }
    return false;
}

// The product's number with a short variant suffix ("MKI6IKW1N4-1" where
// the address names MKI6IKW1N4).
bool isVariantOf(const QString &reference, const QString &product)
{
    constexpr qsizetype longestSuffix = 4;
    return reference.size() > product.size() + 1
        && reference.size() - product.size() - 1 <= longestSuffix
        && reference.startsWith(product, Qt::CaseInsensitive)
        && (reference[product.size()] == QLatin1Char('-')
            || reference[product.size()] == QLatin1Char('_'));
}

std::optional<QString> barcodeInRecord(const nlohmann::ordered_json &record)
{
    if (!record.is_object())
        return std::nullopt;
    for (const char *key : { "gtin13", "gtin", "gtin12", "gtin14", "gtin8", "ean", "upc" }) {
        const auto it = record.find(key);
        if (it == record.end())
            continue;
        QString text;
        if (it->is_string())
            text = QString::fromStdString(it->get_ref<const std::string &>()).trimmed();
        else if (it->is_number_unsigned() || it->is_number_integer())
            text = QString::fromStdString(it->dump());
        if (isGtin(text))
            return text;
    }
    return std::nullopt;
}

// Whether the reference rules need the page's labels: there is no
// reference, or one that may give way to the shop's own number.
bool needsShopNumber(const ExtractedProduct &product, const PageSignals &page)
{
    return !product.sku || isGtin(*product.sku) || isVariantOfQuery(*product.sku, page.address);
}

void applyReferenceRules(ExtractedProduct &product, const PageSignals &page,
                         const PageLabels &labels)
{
    const std::optional<QString> fromAddress = referenceFromAddress(page.address);
    const std::optional<QString> shopNumber
        = labels.reference ? labels.reference : labels.buyBoxReference;
    if (product.sku && isGtin(*product.sku)) {
        // The GTIN is the barcode; the shop's own number, where it shows
        // one, is the reference.
        if (!product.barcode)
            product.barcode = product.sku;
        for (const std::optional<QString> &own : { shopNumber, fromAddress }) {
            if (own && !isGtin(*own)) {
                product.sku = own;
                break;
            }
        }
    }
    if (product.sku && isVariantOfQuery(*product.sku, page.address) && shopNumber)
        product.sku = shopNumber;
    if (product.sku && fromAddress && isVariantOf(*product.sku, *fromAddress))
        product.sku = fromAddress;
    if (!product.sku)
        product.sku = shopNumber ? shopNumber : fromAddress;
    // A page that names no number of the shop's own is found by its GTIN.
    if (!product.sku)
        product.sku = product.barcode;
}

} // namespace

namespace {

// Shorter names are words that many objects carry.
constexpr qsizetype shortestStateName = 8;
// A product object of a page's state is a line or two of members.
constexpr qsizetype widestStateObject = 2000;

// The members a state object names its product's name by, either spacing.
std::array<QString, 2> stateNameNeedles(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return { u"\"name\":\""_qs + escaped + u'"', u"\"name\": \""_qs + escaped + u'"' };
}

// The price, number, brand and currency members of a state object's text.
ScriptState stateOfObject(QStringView object)
{
    static const QRegularExpression member(
        QStringLiteral("\"(price|salePrice|finalPrice|sku|productSku|mpn|brand|currency|"
                       "priceCurrency|currencyCode)\"\\s*:\\s*(?:\"([^\"\\\\]{1,80})\"|"
                       "(\\d{1,12}(?:\\.\\d{1,4})?)\\b)"));
    ScriptState state;
    QRegularExpressionMatchIterator it = member.globalMatch(object);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString key = match.captured(1);
        const QString value
            = match.capturedStart(2) >= 0 ? match.captured(2).trimmed() : match.captured(3);
        if (value.isEmpty())
            continue;
        std::optional<QString> &slot = key.endsWith(u"rice"_qs) ? state.price
            : key.endsWith(u"ku"_qs) || key == u"mpn"_qs        ? state.sku
            : key == u"brand"_qs                                ? state.brand
                                                                : state.currency;
        if (!slot)
            slot = value;
    }
    return state;
}

// The UTF-16 length of valid UTF-8: one unit a character, two for those
// beyond the basic plane.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        units += byte >= 0xF0 ? 1 : 0;
    }
    return units;
}

// readScriptState over a page's UTF-8 bytes: the same object found the same
// way (its widths counted as in the text), only the object decoded.
// `searched` is false when the name cannot be looked for as bytes.
std::optional<ScriptState> scriptStateInBytes(QByteArrayView page, const QString &name,
                                              bool &searched)
{
    searched = true;
    if (name.size() < shortestStateName)
        return std::nullopt;
    const std::array<QString, 2> texts = stateNameNeedles(name);
    std::array<QByteArray, 2> needles;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        needles[i] = texts[i].toUtf8();
        // A name with a lone surrogate has no UTF-8 form to look for.
        if (QString::fromUtf8(needles[i]) != texts[i]) {
            searched = false;
            return std::nullopt;
        }
    }
    qsizetype at = -1;
    for (const QByteArray &needle : needles) {
        if ((at = indexOfBytes(page, needle)) >= 0)
            break;
    }
    if (at < 0)
        return std::nullopt;
    const qsizetype open = page.lastIndexOf('{', at);
    const qsizetype close = page.indexOf('}', at);
    if (open < 0 || close < 0)
        return std::nullopt;
    // Bytes are never fewer than the units they make: only a wide span
    // needs counting.
    const auto wider = [](QByteArrayView span) {
        return span.size() > widestStateObject && utf16Length(span) > widestStateObject;
    };
    if (wider(page.sliced(open, at - open)) || wider(page.sliced(at, close - at)))
        return std::nullopt;
    return stateOfObject(QString::fromUtf8(page.sliced(open, close - open + 1)));
}

std::optional<ScriptState> scriptStateOf(const PageText &page, const QString &name)
{
    if (page.hasUtf8()) {
        bool searched = false;
        std::optional<ScriptState> state = scriptStateInBytes(page.utf8(), name, searched);
        if (searched)
            return state;
    }
    return readScriptState(page.text(), name);
}

} // namespace

std::optional<ScriptState> readScriptState(QStringView pageText, const QString &name)
{
    if (name.size() < shortestStateName)
        return std::nullopt;
    qsizetype at = -1;
    for (const QString &needle : stateNameNeedles(name)) {
        if ((at = pageText.indexOf(needle)) >= 0)
            break;
    }
    if (at < 0)
        return std::nullopt;
    const qsizetype open = pageText.lastIndexOf(QLatin1Char('{'), at);
    const qsizetype close = pageText.indexOf(QLatin1Char('}'), at);
    if (open < 0 || close < 0 || at - open > widestStateObject || close - at > widestStateObject)
        return std::nullopt;
    return stateOfObject(pageText.sliced(open, close - open + 1));
}

namespace {

// Shops keep an out-of-stock notice hidden on every page and show it by
// script when the item sells out: a hidden one says nothing.
bool hiddenInMarkup(const html::Element &element)
{
    static const QRegularExpression hiding(
        QStringLiteral("display\\s*:\\s*none|visibility\\s*:\\s*hidden"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hiddenClass(
        QStringLiteral("(?:^|[\\s_-])(?:hidden|hide)(?:$|[\\s_-])"),
        QRegularExpression::CaseInsensitiveOption);
    return element.attr(u"hidden").has_value()
        || hiding.match(element.attr(u"style").value_or(QString())).hasMatch()
        || hiddenClass.match(element.attr(u"class").value_or(QString())).hasMatch();
}

} // namespace

std::optional<QString> priceLabelledInDescription(const PageSignals &page)
{
    if (!page.description)
        return std::nullopt;
    static const QRegularExpression labelled(
        QStringLiteral("^\\s*(?:直購價|售價|特價|price|preis|prix|precio|preço|prezzo|cena|цена)"
                       "\\s*[:：]\\s*(?:[$€£¥]|NT\\$|US\\$)?\\s*(\\d[\\d.,]{0,15})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = labelled.match(*page.description);
    if (!match.hasMatch())
        return std::nullopt;
    const QString amount = match.captured(1);
    if (parseNumericPrice(amount).value_or(0) <= 0)
        return std::nullopt;
    return amount;
}

bool buyBoxOffersNothing(const html::Document &document)
{
    static const html::Selector noOffer
        = html::Selector::compile(u"#outOfStock, #buybox-see-all-buying-choices");
    const html::Element notice = document.first(noOffer);
    return !notice.isNull() && !hiddenInMarkup(notice);
}

void applyPageRules(ExtractedProduct &product, const PageSignals &page,
                    const html::Document &document, const PageText &pageText)
{
    // Script-built pages keep the product in an inline state object; the
    // one that carries the product's name fills what the markup lacks.
    if (!product.price || !product.sku || !product.brand) {
        const std::optional<QString> name
            = agreedName(product.name, page, product.category, product.brand);
        if (const auto state = name ? scriptStateOf(pageText, *name) : std::nullopt) {
            if (!product.price && state->price
                && parseNumericPrice(*state->price).value_or(0) > 0) {
                product.price = state->price;
                product.currency = state->currency;
            }
            if (!product.sku && state->sku)
                product.sku = state->sku;
            if (!product.brand && state->brand)
                product.brand = brandFromText(*state->brand);
        }
    }
    if (!product.barcode)
        product.barcode = barcodeInRecord(product.rawData);
    if (product.sku)
        product.sku = cleanReference(*product.sku);
    // The page's labels cost a walk over its text elements: only when the
    // product lacks what they give.
    PageLabels labels;
    if (!product.brand || needsShopNumber(product, page))
        labels = readPageLabels(document, pageText);
    applyReferenceRules(product, page, labels);
    if (!product.brand && labels.brand)
        product.brand = labels.brand;
    product.name = agreedName(product.name, page, product.category, product.brand);
    if (!product.brand && product.name)
        product.brand = brandOfOwnShop(*product.name, page);
    if (product.brand)
        product.brand = brandWithoutSubLine(*product.brand);
    if (product.brand && product.name)
        product.brand = brandAsNameWritesIt(*product.brand, *product.name);
    if (product.price && !product.currency) {
        if (const std::optional<QString> country = pageCountry(page))
            product.currency = countryCurrency(*country);
    }
}

} // namespace extraction
