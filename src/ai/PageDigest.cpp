/*
 * Turns the raw text of a product page into a PageContent. digest runs the extractors one after
 * another: JSON-LD, Open Graph tags and the meta description come from TagScanner walks over the
 * source text, and only the visible text needs a parsed document. The Open Graph result feeds the
 * picture search, so it has to be ready first. The extractors share no state; their views point
 * into the caller's page text, and whatever is returned is an owned copy.
 */
#include "ai/PageDigest.h"

#include "ai/TagScanner.h"
#include "common/BoundedJson.h"
#include "extraction/html/Html.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <string_view>
#include <unordered_set>

namespace PageDigest {

namespace {

using Json = nlohmann::ordered_json;
using ai::ScannedTag;
using ai::TagScanner;

// findProductInJsonLd descends through lists and "@graph"; real markup is
// never this deep.
constexpr int maxJsonLdDepth = 32;

// Depth-first search that gives back a copy of the first match in document order. The object
// itself is tested before its "@graph", and other members are not followed: a product nested under
// some other key is not found.
std::optional<Json> findProduct(const Json &value, int depth)
{
    // The outermost value has depth 0, so values down to depth 32 are examined and one at depth 33
    // counts as holding no product.
    if (depth > maxJsonLdDepth)
        return std::nullopt;
    if (value.is_object()) {
        const auto type = value.find("@type");
        std::string typeText;
        // "@type" may also be a list. Dumping it gives text such as ["Thing","Product"], so the
        // single substring test below covers both forms; it also accepts longer names such as
        // "ProductGroup".
        if (type != value.end())
            typeText = type->is_string() ? type->get<std::string>() : type->dump();
        if (QString::fromStdString(typeText).toLower().contains(QLatin1String("product")))
            return value;
        const auto graph = value.find("@graph");
        if (graph != value.end() && graph->is_array()) {
            for (const Json &entry : *graph) {
                if (auto found = findProduct(entry, depth + 1))
                    return found;
            }
        }
        return std::nullopt;
    }
    if (value.is_array()) {
        for (const Json &entry : value) {
            if (auto found = findProduct(entry, depth + 1))
                return found;
        }
    }
    return std::nullopt;
}

// The colon and both slashes are required, so relative and protocol-relative addresses fail this
// test.
bool hasHttpScheme(QStringView address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// An absent attribute counts as different, so a script tag without a type is passed over.
bool equalsIgnoringCase(const std::optional<QStringView> &value, QLatin1StringView expected)
{
    return value && value->compare(expected, Qt::CaseInsensitive) == 0;
}

// The Open Graph or product key of a meta tag ("og:title"), with the
// attribute that names it; absent for other tags.
std::optional<QPair<QString, qsizetype>> ogKey(const ScannedTag &tag)
{
    // The first attribute that qualifies wins. A name attribute with an unrelated value does not
    // end the search, because a later property attribute may still hold the key.
    for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
        const auto &[attrName, value] = tag.attributes[i];
        if (attrName.compare(QLatin1String("property"), Qt::CaseInsensitive) != 0
            && attrName.compare(QLatin1String("name"), Qt::CaseInsensitive) != 0)
            continue;
        for (QLatin1StringView prefix :
             { QLatin1StringView("og:"), QLatin1StringView("product:") }) {
            // The size test refuses a bare "og:" with nothing after the prefix. The key keeps the
            // letter case of the page, and later lookups compare it exactly.
            if (value.startsWith(prefix, Qt::CaseInsensitive) && value.size() > prefix.size())
                return QPair<QString, qsizetype>(value.toString(), i);
        }
    }
    return std::nullopt;
}

// Keeps insertion order in the list and membership in the set; add must change both together. Once
// maxImages entries are in, further additions are silently dropped, so sources added earlier take
// precedence.
class OrderedSet
{
public:
    bool isFull() const { return m_list.size() >= maxImages; }
    void add(const QString &address)
    {
        if (isFull() || m_seen.contains(address))
            return;
        m_seen.insert(address);
        m_list.append(address);
    }
    QStringList list() const { return m_list; }

private:
    QStringList m_list;
    QSet<QString> m_seen;
};

// The last src, href or content holding an http(s) address on the requested
// side of the itemprop attribute, as a greedy pattern would find it.
std::optional<QString> itempropImageAddress(const ScannedTag &tag, qsizetype itemprop, bool after)
{
    std::optional<QString> found;
    for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
        // Both directions skip the itemprop attribute itself. With attributes src, itemprop,
        // content, the index is 1: "after" looks at content only and "before" at src only.
        if (after ? i <= itemprop : i >= itemprop)
            continue;
        const auto &[attrName, value] = tag.attributes[i];
        const bool addressAttribute
            = attrName.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0
            || attrName.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0
            || attrName.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0;
        if (addressAttribute && hasHttpScheme(value) && value.size() > 8)
            found = value.toString();
    }
    return found;
}

// A marker counts anywhere in the address, including the host name and the query.
bool looksLikeTrackingPixel(QStringView address)
{
    for (const char *marker : { "pixel", "tracking", "beacon", "1x1", "spacer" }) {
        if (address.contains(QLatin1String(marker), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// Public entry that starts the depth count at zero; callers cannot shift the nesting limit.
std::optional<Json> findProductInJsonLd(const Json &value)
{
    return findProduct(value, 0);
}

// Returns the first product in page order. Blocks that are empty, malformed or without a product
// are passed over, and the walk goes on with the next script.
std::optional<Json> extractJsonLdForAI(const QString &html)
{
    try {
        TagScanner scanner(html, { QLatin1StringView("script") });
        while (const auto tag = scanner.next()) {
            if (!equalsIgnoringCase(tag->attr(QLatin1StringView("type")),
                                    QLatin1StringView("application/ld+json")))
                continue;
            // The search starts behind the start tag. A JSON-LD block that is never closed ends
            // the whole search, since no end can be found for its content.
            const qsizetype close
                = ai::findCaseInsensitive(html, QLatin1StringView("</script>"), tag->end);
            if (close < 0)
                return std::nullopt;
            // "</script>" has 9 characters. Jumping behind it before parsing keeps the walk from
            // looking for tags inside the JSON text, and holds even when the block is then skipped
            // or throws.
            scanner.seek(close + 9);
            const QString content
                = QStringView(html).mid(tag->end, close - tag->end).trimmed().toString();
            if (content.isEmpty())
                continue;
            try {
                // The inner try covers one block only. Were the exception left to the outer
                // handler, one broken block would hide all later ones.
                if (auto product = findProductInJsonLd(BoundedJson::parseOrThrow(content)))
                    return product;
            } catch (const std::exception &) {
                // A broken block is skipped; the next may hold the product.
            }
        }
    } catch (const std::exception &) { }
    return std::nullopt;
}

// Gives one entry per key, or absent when no usable tag exists. Tags with a missing or empty
// content are ignored, so an empty repeat does not erase a value found earlier.
std::optional<QList<QPair<QString, QString>>> extractOgTagsForAI(const QString &html)
{
    QList<QPair<QString, QString>> tags;
    const auto indexOfKey = [&tags](const QString &key) {
        for (qsizetype i = 0; i < tags.size(); ++i) {
            if (tags[i].first == key)
                return i;
        }
        return qsizetype(-1);
    };
    // Tags that name the key before the content set it (the later wins);
    // tags written the other way round only add keys not seen yet.
    QList<QPair<QString, QString>> contentFirst;
    TagScanner scanner(html, { QLatin1StringView("meta") });
    while (const auto tag = scanner.next()) {
        const auto key = ogKey(*tag);
        const qsizetype content = tag->indexOf(QLatin1StringView("content"));
        if (!key || content < 0)
            continue;
        const QString value = tag->attributes[content].second.toString();
        if (value.isEmpty())
            continue;
        // Overwriting in place keeps the position where the key was first seen: og:title "A",
        // og:image "x", og:title "B" gives og:title "B" followed by og:image "x".
        if (content > key->second) {
            const qsizetype existing = indexOfKey(key->first);
            if (existing >= 0)
                tags[existing].second = value;
            else
                tags.append({ key->first, value });
        } else {
            contentFirst.append({ key->first, value });
        }
    }
    // Runs after the walk so that a key-first tag wins even if it stands later in the page. Among
    // content-first tags the first one wins, because the lookup also sees the entries appended
    // here.
    for (const auto &[key, value] : std::as_const(contentFirst)) {
        if (indexOfKey(key) < 0)
            tags.append({ key, value });
    }
    if (tags.isEmpty())
        return std::nullopt;
    return tags;
}

// Prefers a tag that writes name before content, wherever it stands, and falls back to the reverse
// order. The result is trimmed; blank descriptions count as absent.
std::optional<QString> extractMetaDescription(const QString &html)
{
    std::optional<QString> nameFirst;
    std::optional<QString> contentFirst;
    TagScanner scanner(html, { QLatin1StringView("meta") });
    while (const auto tag = scanner.next()) {
        const qsizetype name = tag->indexOf(QLatin1StringView("name"));
        const qsizetype content = tag->indexOf(QLatin1StringView("content"));
        if (name < 0 || content < 0
            || tag->attributes[name].second.compare(QLatin1String("description"),
                                                    Qt::CaseInsensitive)
                != 0)
            continue;
        auto &slot = content > name ? nameFirst : contentFirst;
        // Only the first tag of each attribute order is kept, even when its content is blank.
        if (!slot)
            slot = tag->attributes[content].second.toString();
        // Stops as soon as later tags cannot change the outcome: either the preferred slot has
        // real text, or both slots are taken. A blank preferred slot alone keeps the walk going to
        // find a fallback.
        if (nameFirst && (contentFirst || !nameFirst->trimmed().isEmpty()))
            break;
    }
    for (const auto &candidate : { nameFirst, contentFirst }) {
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate->trimmed();
    }
    return std::nullopt;
}

bool isTrackingPixel(const QString &address)
{
    return looksLikeTrackingPixel(address);
}

// Fills the ten places by rank: the first non-empty og:image, then itemprop addresses written
// after the attribute, those written before it, and last the img sources. The pixel filter applies
// to img sources only.
QStringList extractImageUrlsForAI(const QString &html, const QString &url,
                                  const std::optional<QList<QPair<QString, QString>>> &ogTags)
{
    OrderedSet images;
    if (ogTags) {
        for (const auto &[key, value] : *ogTags) {
            if (key == QLatin1String("og:image") && !value.isEmpty()) {
                images.add(value);
                break;
            }
        }
    }

    // One walk collects what the three passes need, in page order.
    QStringList itempropAfter;
    QStringList itempropBefore;
    QList<QStringView> pictures; // distinct, in page order
    std::unordered_set<std::u16string_view> seenPictures;
    TagScanner scanner(
        html, { QLatin1StringView("img"), QLatin1StringView("link"), QLatin1StringView("meta") });
    while (const auto tag = scanner.next()) {
        // One tag can contribute to both itemprop lists, and an img tag with itemprop is also
        // considered as an ordinary picture below. The set removes the repeat if both give the
        // same address.
        const qsizetype itemprop = tag->indexOf(QLatin1StringView("itemprop"));
        if (itemprop >= 0
            && tag->attributes[itemprop].second.compare(QLatin1String("image"), Qt::CaseInsensitive)
                == 0) {
            if (auto address = itempropImageAddress(*tag, itemprop, true))
                itempropAfter.append(*address);
            if (auto address = itempropImageAddress(*tag, itemprop, false))
                itempropBefore.append(*address);
        }
        if (tag->is(QLatin1StringView("img"))) {
            const auto source = tag->attr(QLatin1StringView("src"));
            // The tests run from cheap to costly, and insert comes last so that only accepted
            // sources are remembered. Its second member is false for a source already seen.
            if (source && !source->isEmpty()
                && !source->startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
                && !looksLikeTrackingPixel(*source)
                && seenPictures.insert(std::u16string_view(source->utf16(), size_t(source->size())))
                       .second) {
                pictures.append(*source);
            }
        }
    }

    for (const QString &address : std::as_const(itempropAfter))
        images.add(address);
    for (const QString &address : std::as_const(itempropBefore))
        images.add(address);
    // Resolving is the costly step: each written address once, and a page
    // of endless distinct pictures stops after a bounded number.
    constexpr int maxResolved = 1000;
    const QUrl base(url);
    int resolved = 0;
    for (const QStringView source : std::as_const(pictures)) {
        // The counter rises for every picture tried, including those whose resolved address turns
        // out to be a duplicate, so at most 1000 are handled even if the set never fills.
        if (images.isFull() || resolved++ >= maxResolved)
            break;
        // Sources starting with "http" are kept as written. Others are resolved against the page:
        // for a page path of /p/1, "img/a.jpg" becomes /p/img/a.jpg and "/img/a.jpg" stays at the
        // root.
        images.add(source.startsWith(QLatin1String("http"), Qt::CaseInsensitive)
                       ? source.toString()
                       : base.resolved(QUrl(source.toString())).toString());
    }
    return images.list();
}

QString visibleText(html::Document &document)
{
    // Static, so each selector is compiled once, on first use.
    static const html::Selector hidden = html::Selector::compile(u"script, style, noscript");
    static const html::Selector body = html::Selector::compile(u"body");
    // Removal has to come before text() is read, otherwise script source and style rules could end
    // up among the words given to the AI.
    for (html::Element element : document.all(hidden))
        element.remove();
    const html::Element bodyElement = document.first(body);
    if (!bodyElement)
        return QString();
    return bodyElement.text().simplified();
}

PageContent digest(const QString &pageText, const QString &url)
{
    PageContent content;
    content.jsonLd = extractJsonLdForAI(pageText);
    content.ogTags = extractOgTagsForAI(pageText);
    content.imageUrls = extractImageUrlsForAI(pageText, url, content.ogTags);
    content.metaDescription = extractMetaDescription(pageText);
    // Parsing comes last and has its own handler: if it fails, textContent stays empty while the
    // fields filled above are kept.
    try {
        if (const auto document = html::Document::parse(pageText))
            content.textContent = visibleText(*document);
    } catch (const std::exception &) { }
    return content;
}

} // namespace PageDigest
