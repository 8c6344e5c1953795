/*
 * Turns the text of one page into the list of products it links, or into an empty result when the
 * page is a single product or lists too few. JSON-LD lists are tried first; product cards are
 * looked for in the markup only when those yield too few entries. Both paths feed the same
 * collector, which resolves, filters and deduplicates addresses, so its size is the number of
 * usable products and decides which path wins. The next page is looked up last, and only for a
 * page that has proved to be a listing.
 */
#include "extraction/ListingReader.h"

#include "extraction/PageSignals.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace extraction {

namespace {

// How far above a link its card may begin, and how long a card's text may
// be: a product card is short, a page section is not.
constexpr int cardDepth = 5;
constexpr qsizetype maximumCardText = 800;
// Links looked at on one page; a listing of 200 products has far fewer.
constexpr qsizetype maximumLinks = 5000;
// JSON-LD records walked per page.
constexpr int maximumRecords = 20000;

// A price as listings print it: an amount with a currency sign or code
// before or after it.
const QRegularExpression &priceText()
{
    // Built once, on the first call. The first branch takes a currency before the amount ("€
    // 12.50"), the second one after it ("1.299,00 €"). The word boundaries keep a code from
    // matching inside a longer word.
    static const QRegularExpression pattern(
        QStringLiteral("(?:[€$£¥₹]|\\b(?:EUR|USD|GBP|CHF|PLN|SEK|NOK|DKK|CZK)\\b)\\s?\\d[\\d.,']*"
                       "|\\d[\\d.,']*\\s?(?:[€$£¥₹]|zł|Kč|\\b(?:EUR|USD|GBP|CHF|PLN|SEK|NOK|"
                       "DKK|CZK|kr)\\b)"));
    return pattern;
}

// Gives the first price in the text as printed, with its currency, so "Mug €12.50 in stock" yields
// "€12.50". nameOf also uses it to tell a name from text that includes a price.
std::optional<QString> priceIn(const QString &text)
{
    const QRegularExpressionMatch match = priceText().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0).simplified();
}

// Accepts string members only: a number, object or list under the key counts as absent, as does a
// string of nothing but white space. Callers can therefore chain fallbacks without checking for
// empty text.
std::optional<QString> textOf(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>()).simplified();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// "@type" may be one string or a list of them; in a list one match is enough. On a value that is
// not an object find() returns end(), so the answer is false.
bool hasType(const Json &object, const char *type)
{
    const auto it = object.find("@type");
    if (it == object.end())
        return false;
    if (it->is_string())
        return it->get_ref<const std::string &>() == type;
    if (it->is_array())
        return std::any_of(it->begin(), it->end(), [type](const Json &entry) {
            return entry.is_string() && entry.get_ref<const std::string &>() == type;
        });
    return false;
}

// Collects the page's entries, each address once, up to the maximum.
class Entries
{
public:
    explicit Entries(const QUrl &page)
        : m_page(page)
    { }

    void add(const QString &address, std::optional<QString> name, std::optional<QString> price)
    {
        // Checked before any parsing, so further calls on a full collector cost almost nothing.
        if (m_entries.size() >= ListingPage::maximumEntries)
            return;
        QUrl url = m_page.resolved(QUrl(address.trimmed()));
        // Dropped before the address becomes a key: "/p/7" and "/p/7#reviews" are one product.
        url.setFragment(QString());
        if (!url.isValid() || url.host().isEmpty()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return;
        // A link to the listing itself is no product. The trailing slash is ignored for this
        // comparison only; the entry keeps its address as resolved.
        if (url.adjusted(QUrl::StripTrailingSlash) == m_page.adjusted(QUrl::StripTrailingSlash))
            return;
        const QString key = url.toString();
        if (m_seen.contains(key))
            return;
        // The first entry for an address stands; a later one is dropped even when it carries a
        // name or price the first lacks.
        m_seen.insert(key);
        m_entries.append(ListingEntry { url, std::move(name), std::move(price) });
    }

    // Moves the list out, so call it once, when nothing more will be added.
    QList<ListingEntry> take() { return std::move(m_entries); }
    qsizetype size() const { return m_entries.size(); }

private:
    QUrl m_page;
    QSet<QString> m_seen;
    QList<ListingEntry> m_entries;
};

// One ListItem or Offer of an ItemList / OfferCatalog.
void addListElement(const Json &element, Entries &entries)
{
    if (element.is_string()) {
        entries.add(QString::fromStdString(element.get<std::string>()), std::nullopt, std::nullopt);
        return;
    }
    if (!element.is_object())
        return;
    // contains() must come before the subscript: on a const JSON object, operator[] with a missing
    // key is undefined behaviour. Without either member the element is itself the product record.
    const Json item = element.contains("item") ? element["item"]
        : element.contains("itemOffered")      ? element["itemOffered"]
                                               : element;
    std::optional<QString> url = textOf(item, "url");
    if (!url)
        url = textOf(item, "@id");
    if (!url)
        url = textOf(element, "url");
    if (!url)
        return;
    std::optional<QString> name = textOf(item, "name");
    if (!name)
        name = textOf(element, "name");
    std::optional<QString> price;
    // value() throws on anything but an object, and "item" may be a plain string, hence the check.
    Json offers = item.is_object() ? item.value("offers", Json()) : Json();
    // An Offer in a catalog carries its price directly, next to "itemOffered", so the element then
    // serves as its own offer.
    if (offers.is_null() && element.contains("price"))
        offers = element;
    const Json offer = offers.is_array() && !offers.empty() ? offers[0] : offers;
    if (offer.is_object()) {
        // The offer is wrapped in a record of its own because the price reader looks under
        // "offers". An amount of 19.90 with priceCurrency "EUR" becomes "19.90 EUR"; without a
        // currency the amount stands alone.
        if (const auto amount = extractJsonLdPrice(Json { { "offers", offer } })) {
            const std::optional<QString> currency = textOf(offer, "priceCurrency");
            price = currency ? *amount + u' ' + *currency : *amount;
        }
    }
    entries.add(*url, std::move(name), std::move(price));
}

// Walks a JSON-LD value for ItemList and OfferCatalog records.
void walkJsonLd(const Json &value, Entries &entries, int &budget)
{
    // The budget is shared by reference across the recursion and all blocks of the page, so many
    // small blocks cannot add up to more work than one large one. Once it is spent, each remaining
    // call returns at once.
    if (--budget < 0)
        return;
    if (value.is_array()) {
        for (const Json &entry : value)
            walkJsonLd(entry, entries, budget);
        return;
    }
    if (!value.is_object())
        return;
    if (hasType(value, "ItemList") || hasType(value, "OfferCatalog")) {
        const Json elements = value.value("itemListElement", Json::array());
        if (elements.is_array()) {
            for (const Json &element : elements)
                addListElement(element, entries);
        }
        // A list that was found is not searched for further lists inside it.
        return;
    }
    for (const char *nested : { "@graph", "mainEntity", "hasOfferCatalog" }) {
        if (const auto it = value.find(nested); it != value.end())
            walkJsonLd(*it, entries, budget);
    }
}

void readStructuredData(const QString &pageText, Entries &entries)
{
    int budget = maximumRecords;
    for (const QStringView block : jsonLdBlocks(pageText)) {
        // A block that does not parse is skipped and the others are still read.
        const std::optional<Json> value = parseJsonLdBlock(block.trimmed());
        if (value)
            walkJsonLd(*value, entries, budget);
    }
}

// A card: the nearest element around a link that holds a picture and a
// price in a short text.
struct Card
{
    html::Element element;
    // For example "li.card item". A card with an extra class, such as "li.card item sale", falls
    // into another group.
    QString signature; // tag and class: cards of one listing share it
    std::optional<QString> price;
};

// Climbs from the link itself (depth 0) through at most five ancestors. An element without a
// picture, or with one but no price, sends the search one level up.
std::optional<Card> cardAround(const html::Element &link)
{
    static const html::Selector picture = html::Selector::compile(u"img");
    html::Element candidate = link;
    for (int depth = 0; depth <= cardDepth && candidate; ++depth, candidate = candidate.parent()) {
        if (candidate.tagName() == QLatin1String("body"))
            break;
        if (!candidate.first(picture) && candidate.tagName() != QLatin1String("img"))
            continue;
        const QString text = candidate.readableText();
        // An ancestor's text includes this one's, so climbing further could not bring it back
        // under the limit.
        if (text.size() > maximumCardText)
            return std::nullopt;
        if (std::optional<QString> price = priceIn(text))
            return Card { candidate,
                          candidate.tagName() + u'.'
                              + candidate.attr(u"class").value_or(QString()).simplified(),
                          std::move(price) };
    }
    return std::nullopt;
}

// Tries the link's own text, then a heading or title-like element in the card, then the picture's
// alternative text.
std::optional<QString> nameOf(const html::Element &link, const Card &card)
{
    static const html::Selector heading
        = html::Selector::compile(u"h1, h2, h3, h4, h5, [itemprop=name], [class*=title], "
                                  u"[class*=name]");
    static const html::Selector picture = html::Selector::compile(u"img[alt]");
    const QString own = link.readableText().simplified();
    // A link wrapped around the whole card reads like "Blue Mug €12.00"; such text is passed over
    // in favour of the card's heading.
    if (!own.isEmpty() && !priceIn(own))
        return own;
    if (const html::Element title = card.element.first(heading)) {
        const QString text = title.readableText().simplified();
        if (!text.isEmpty())
            return text;
    }
    if (const html::Element image = card.element.first(picture)) {
        const QString alt = image.attr(u"alt").value_or(QString()).simplified();
        if (!alt.isEmpty())
            return alt;
    }
    return std::nullopt;
}

// The product cards of the largest group of cards alike, when there are
// enough of them to be a listing.
void readCards(const html::Document &document, Entries &entries)
{
    static const html::Selector links = html::Selector::compile(u"a[href]");
    struct Found
    {
        QString href;
        std::optional<QString> name;
        std::optional<QString> price;
    };
    // Cards by signature, in page order within each group. The addresses seen are kept per group
    // too, so a product linked from a menu or a carousel still counts in the main grid.
    QHash<QString, QList<Found>> groups;
    QHash<QString, QSet<QString>> addresses;
    qsizetype looked = 0;
    for (const html::Element &link : document.all(links)) {
        // Counts every link, including those skipped below, so the limit bounds the whole loop.
        if (++looked > maximumLinks)
            break;
        const QString href = link.attr(u"href").value_or(QString()).trimmed();
        if (href.isEmpty() || href.startsWith(u'#')
            || href.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
            continue;
        const std::optional<Card> card = cardAround(link);
        if (!card)
            continue;
        QList<Found> &group = groups[card->signature];
        if (addresses[card->signature].contains(href)) {
            // The picture's link and the name's link of one card: the name wins.
            auto known = std::find_if(group.begin(), group.end(),
                                      [&](const Found &found) { return found.href == href; });
            // A repeated address only fills a name that is still missing; it adds no second card.
            if (known != group.end() && !known->name)
                known->name = nameOf(link, *card);
            continue;
        }
        addresses[card->signature].insert(href);
        group.append(Found { href, nameOf(link, *card), card->price });
    }
    // Points into groups, which must not change from here on; as_const also keeps the loop from
    // detaching the hash.
    const QList<Found> *best = nullptr;
    for (const QList<Found> &group : std::as_const(groups)) {
        if (!best || group.size() > best->size())
            best = &group;
    }
    // Counts raw addresses. Entries may still drop some while resolving them, which is why
    // readListing checks the size again.
    if (!best || best->size() < ListingPage::minimumEntries)
        return;
    for (const Found &found : *best)
        entries.add(found.href, found.name, found.price);
}

std::optional<QUrl> nextPageOf(const html::Document &document, const QUrl &pageUrl)
{
    static const html::Selector next = html::Selector::compile(
        u"link[rel~=next][href], a[rel~=next][href], a[aria-label=Next][href], "
        u"a[class*=next][href], li[class*=next] a[href]");
    const html::Element element = document.first(next);
    if (!element)
        return std::nullopt;
    const QUrl url = pageUrl.resolved(QUrl(element.attr(u"href").value_or(QString()).trimmed()));
    // A link back to this very page is no next page; following it would read the same listing
    // again.
    if (!url.isValid() || url.host().isEmpty() || url == pageUrl)
        return std::nullopt;
    return url;
}

// A page the product readers read as one product with a price, or as a
// named product its buy box says is not on sale: its carousels of related
// products are not a listing.
bool isProductPage(const html::Document &document, const QString &pageText, const QUrl &pageUrl)
{
    const auto product = UrlProductExtractor::extractFromPage(pageText, pageUrl.toString());
    // The buy box is consulted only when no price was found.
    return product && product->hasData() && product->name
        && (product->price || buyBoxOffersNothing(document));
}

} // namespace

ListingPage readListing(const QString &pageText, const QUrl &pageUrl)
{
    ListingPage page;
    try {
        const std::unique_ptr<html::Document> document = html::Document::parse(pageText);
        // Must come before any collecting, since a product page's related items could pass for a
        // listing.
        if (!document || isProductPage(*document, pageText, pageUrl))
            return page;
        Entries entries(pageUrl);
        readStructuredData(pageText, entries);
        if (entries.size() < ListingPage::minimumEntries) {
            // Starts afresh rather than adding to the few records found: the addresses already
            // seen would otherwise block the cards for the same products, and the two sources
            // would mix.
            entries = Entries(pageUrl);
            readCards(*document, entries);
        }
        page.entries = entries.take();
        if (page.isListing())
            page.nextPage = nextPageOf(*document, pageUrl);
        else
            page.entries.clear();
    } catch (const std::exception &) {
        // Whatever was filled in before the exception is dropped, so a caller gets a complete
        // listing or an empty page.
        page = ListingPage();
    }
    return page;
}

} // namespace extraction
