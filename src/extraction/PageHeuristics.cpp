/*
 * Builds a product record from a parsed page by trying lists of fixed CSS selectors in order of
 * preference and taking the first usable value for each text field. extractFromCssSelectors runs
 * the field getters and returns nothing for a page without a name, price, SKU or picture. When no
 * price selector helps, findPriceText scans the text of the main content block, where
 * struck-through amounts can become the list price. Pictures and specifications are gathered from
 * many matches instead. The compiled selectors are function-local statics kept for later calls,
 * and a selector that did not compile matches nothing.
 */
#include "extraction/PageHeuristics.h"

#include "extraction/BrandText.h"
#include "extraction/CurrencySigns.h"
#include "extraction/CurrencyText.h"
#include "extraction/ElementChecks.h"
#include "extraction/PriceText.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <bitset>
#include <exception>
#include <vector>

namespace extraction {

namespace {

using Selectors = std::vector<FixedSelector>;

// Gives a null element both when nothing matches and when the selector did not compile, so callers
// have one case to test.
html::Element firstMatch(const html::Document &document, const FixedSelector &selector)
{
    return selector.compiled ? document.first(*selector.compiled) : html::Element();
}

QList<html::Element> allMatches(const html::Document &document, const FixedSelector &selector)
{
    return selector.compiled ? document.all(*selector.compiled) : QList<html::Element>();
}

html::Element firstIn(const html::Element &scope, const FixedSelector &selector)
{
    return selector.compiled ? scope.first(*selector.compiled) : html::Element();
}

QList<html::Element> allIn(const html::Element &scope, const FixedSelector &selector)
{
    return selector.compiled ? scope.all(*selector.compiled) : QList<html::Element>();
}

// The first match that is not in a block of other products; the first few
// matches only.
html::Element firstOwnMatch(const html::Document &document, const FixedSelector &selector)
{
    // Counts the first match too, so at most seven further matches are checked after it.
    constexpr qsizetype maxCandidates = 8;
    // The usual page is settled by this single lookup; the full list of matches is gathered only
    // when the first one sits among other products.
    const html::Element first = firstMatch(document, selector);
    if (!first || !isInOtherProducts(first))
        return first;
    const QList<html::Element> all = allMatches(document, selector);
    for (qsizetype i = 1; i < std::min(all.size(), maxCandidates); ++i) {
        if (!isInOtherProducts(all[i]))
            return all[i];
    }
    // When every checked match belongs to other products the result is null, not the first match,
    // so getPrice moves on to its next selector.
    return {};
}

// Texts in this order of preference; each selector's first match only.
template<typename Accept>
std::optional<QString> firstAcceptedText(const html::Document &document, const Selectors &selectors,
                                         Accept accept)
{
    // A rejected text leads to the next selector, not to the next match of the same one. An
    // exception likewise costs only the selector that raised it.
    for (const FixedSelector &selector : selectors) {
        try {
            const auto text = elementText(firstMatch(document, selector));
            if (text && accept(*text))
                return text;
        } catch (const std::exception &) {
            continue;
        }
    }
    return std::nullopt;
}

bool isAsciiDigit(QChar c)
{
    // Narrower than QChar::isDigit, which also accepts the decimal digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The signs that mark a number beside them as a price; asked for every
// character of a page, so looked up by code unit.
const std::bitset<0x10000> pageCurrencySigns = [] {
    // One bit for each UTF-16 code unit, 8 KB in all, filled during static initialisation.
    // currencySignTexts therefore runs before main and must not rely on globals that another
    // source file initialises dynamically.
    std::bitset<0x10000> found;
    for (const QStringView sign : currencySignTexts(PriceMark)) {
        // A sign of several code units cannot be tested one character at a time, so it is left out
        // of the set.
        if (sign.size() == 1)
            found.set(sign.front().unicode());
    }
    return found;
}();

bool isCurrencySign(QChar c)
{
    return pageCurrencySigns.test(c.unicode());
}

bool isGroupMark(QChar c, bool spacesGroup)
{
    // QChar::isSpace covers the no-break space that often separates thousands, but also tabs and
    // line breaks.
    return c == QLatin1Char('.') || c == QLatin1Char(',') || (spacesGroup && c.isSpace());
}

// Where a number written as digit groups ("1 299,00", "1.234.567") that
// starts at `from` ends; `spacesGroup` lets spaces separate the groups.
qsizetype numberEnd(QStringView text, qsizetype from, bool spacesGroup, bool *grouped = nullptr)
{
    qsizetype i = from;
    bool hasGroups = false;
    while (true) {
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        // A mark is taken only with a digit right after it, so closing punctuation and double
        // spaces end the number. For "19.99." read from 0, the first point joins the groups, the
        // second has no digit behind it, and the result is 5.
        if (i + 1 < text.size() && isGroupMark(text[i], spacesGroup) && isAsciiDigit(text[i + 1])) {
            hasGroups = true;
            ++i;
            continue;
        }
        break;
    }
    // Set for any joined digits, whether the mark separates thousands or decimals: true for
    // "19.99" and "1.299", false for "2024".
    if (grouped)
        *grouped = hasGroups;
    return i;
}

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    // Returns text.size() when only spaces are left, so callers must check the bound before they
    // read the character at the result.
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

bool startsWithPriceCode(QStringView text, qsizetype i)
{
    // The views are kept for the rest of the program, so the texts they point to must live as
    // long.
    static const std::vector<QStringView> codes = currencySignTexts(PageCode);
    // The codes must be three code units long, since findPriceText ends its result at code + 3.
    // Near the end of the text mid() returns a shorter view instead of failing.
    const QStringView rest = text.mid(i, 3);
    return std::any_of(codes.begin(), codes.end(), [&](QStringView code) {
        return rest.compare(code, Qt::CaseInsensitive) == 0;
    });
}

// Whether a number may start here, rather than continue one begun earlier.
bool startsNumber(QStringView text, qsizetype i, bool spacesGroup)
{
    // The first test rejects the inside of a digit run, the second a later group of the same
    // number. In "1.299" the 2 follows a point that follows a digit, so only the 1 is a start. In
    // "3 19.99" the first 1 is a start only when spaces do not group.
    if (i > 0 && isAsciiDigit(text[i - 1]))
        return false;
    return !(i > 1 && isGroupMark(text[i - 1], spacesGroup) && isAsciiDigit(text[i - 2]));
}

} // namespace

// The first price in a text: a currency sign before or after a number with
// optional digit groups, or a decimal number followed by a currency code
// (the leftmost of "[€$£¥]\s*\d+(?:[\s.,]\d+)*", "\d+(?:[\s.,]\d+)*\s*[€$£¥]"
// and "\d+(?:[.,]\d+)+\s*(EUR|USD|GBP|CHF)", case-insensitive; the signs
// and codes are the currency table's page-wide ones). Scanned
// in one pass: every number is read once from its first digit, so a page-long
// run of digits and commas (an inline script array) costs its length, where
// a backtracking pattern engine costs its square or gives up.
std::optional<QStringView> findPriceText(QStringView text)
{
    // Going left to right and returning at once is what makes the result the leftmost price. The
    // returned view points into `text`, and callers use its position there.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isCurrencySign(c)) {
            // For "€ 1 299,00 each" the first digit is at 2 and the number ends at 10, so the
            // result is "€ 1 299,00". A sign with no digit behind it is passed over.
            const qsizetype digits = skipSpaces(text, i + 1);
            if (digits < text.size() && isAsciiDigit(text[digits]))
                return text.sliced(i, numberEnd(text, digits, true) - i);
            continue;
        }
        if (!isAsciiDigit(c))
            continue;
        // A number that continues one begun earlier ends where that one ends,
        // so it fares no better: only number starts need a look.
        if (startsNumber(text, i, true)) {
            // In "1 299,00 €" the number ends at 8 and the sign stands at 9, so ten characters are
            // returned, sign included.
            const qsizetype end = skipSpaces(text, numberEnd(text, i, true));
            if (end < text.size() && isCurrencySign(text[end]))
                return text.sliced(i, end + 1 - i);
        }
        // The code form is tried apart because its groups may not contain spaces, which moves the
        // possible starts. In "3 19.99 EUR" the sign form reads "3 19.99" from the 3 and finds no
        // sign. Here the 3 stands alone without groups, and the scan goes on to the 1, which gives
        // "19.99 EUR".
        if (startsNumber(text, i, false)) {
            bool grouped = false;
            const qsizetype numberStop = numberEnd(text, i, false, &grouped);
            const qsizetype code = skipSpaces(text, numberStop);
            // A plain whole number before a code is not enough: "2024 EUR" is passed over, while
            // "1.299 EUR" is taken.
            if (grouped && startsWithPriceCode(text, code))
                return text.sliced(i, code + 3 - i);
        }
    }
    return std::nullopt;
}

namespace {

struct FoundPrice
{
    QString price;
    // Absent when no currency could be read near the price; the price is still used.
    std::optional<QString> currency;
    // Set only by priceInText when it is given struck amounts, which happens in getPrice's scan of
    // the content block. A price found through a selector has none.
    std::optional<QString> listPrice;
};

// The currency written around a price: its sign or code, or a sign beside
// the number that the price pattern does not know ("1 299,00 zł").
std::optional<QString> currencyAround(QStringView text, QStringView price)
{
    constexpr qsizetype margin = 6;
    // `price` must be a view into the same buffer as `text`, because its offset comes from
    // subtracting the two data pointers. Six characters on either side are added and clamped to
    // the text: in "Only € 25 today" the price spans 5 to 9, so the window runs from 0 to 15.
    const qsizetype start = std::max<qsizetype>(0, (price.data() - text.data()) - margin);
    const qsizetype end
        = std::min(text.size(), (price.data() - text.data()) + price.size() + margin);
    return currencyInPriceText(text.sliced(start, end - start));
}

// A price that reads as zero is a placeholder (an empty basket, a price on
// request), never the product's price.
bool isZeroPrice(const QString &price)
{
    const std::optional<double> number = parseNumericPrice(price);
    // A text that cannot be read as a number is not zero, so callers keep it as a price.
    return number && *number == 0;
}

// The amounts of the prices struck through in a scope (the prices before a
// reduction), the first few.
std::vector<double> struckPrices(const html::Element &scope)
{
    static const FixedSelector struck(QStringLiteral("del, s, strike"));
    constexpr qsizetype maxStruck = 16;
    std::vector<double> amounts;
    if (!struck.compiled)
        return amounts;
    for (const html::Element &element : scope.all(*struck.compiled)) {
        // The limit counts the amounts collected, not the elements visited; struck elements
        // without a readable price do not use it up.
        if (qsizetype(amounts.size()) >= maxStruck)
            break;
        const QString text = element.text();
        // Passes over struck passages too long to be just a price.
        if (text.size() > 60)
            continue;
        if (const std::optional<QStringView> found = findPriceText(text)) {
            // Cleaned and parsed by the same two functions as in priceInText, so that equal prices
            // give identical doubles there.
            if (const auto amount = parseNumericPrice(cleanPriceText(found->toString())))
                amounts.push_back(*amount);
        }
    }
    return amounts;
}

// The first price in the text that is not zero and not one of the struck
// amounts, which becomes the list price when it is the higher.
std::optional<FoundPrice> priceInText(const QString &text, const std::vector<double> &struck = {})
{
    // A moving view over `text`. The string itself stays in place, so the views that findPriceText
    // returns remain valid after `rest` is reassigned, and currencyAround can still locate them in
    // the whole text.
    QStringView rest(text);
    std::optional<QString> listPrice;
    while (const std::optional<QStringView> found = findPriceText(rest)) {
        const QString price = cleanPriceText(found->toString());
        const std::optional<double> amount = parseNumericPrice(price);
        // Moves past the found price before any of the checks below can continue the loop. A found
        // price is never empty, so each turn shortens the rest and the loop ends.
        rest = rest.sliced((found->data() - rest.data()) + found->size());
        if (isZeroPrice(price))
            continue;
        // Exact comparison of doubles works because both sides come from the same cleaning and
        // parsing. The first struck price met is kept as the candidate for the list price, and
        // later ones are only skipped.
        if (amount && std::find(struck.begin(), struck.end(), *amount) != struck.end()) {
            if (!listPrice)
                listPrice = price;
            continue;
        }
        FoundPrice result { price, currencyAround(text, *found), std::nullopt };
        // With 129 struck, "129,00 € 99,00 €" first stores 129,00 as the candidate, then returns
        // 99,00 with it as list price. A struck amount that is not higher than the price is
        // dropped.
        if (listPrice && amount && parseNumericPrice(*listPrice) > *amount)
            result.listPrice = listPrice;
        return result;
    }
    // Reached also when every price was zero or struck; the candidate list price is never returned
    // by itself.
    return std::nullopt;
}

// How far a heading's text and the page's title agree from their start.
qsizetype agreementWithTitle(const QString &heading, const std::optional<QString> &title)
{
    if (!title)
        return 0;
    // Counts matching UTF-16 code units, ignoring case. "Blue Mug" against the title "Blue mug -
    // Shop" gives 8, while a heading that starts with another letter gives 0.
    qsizetype common = 0;
    while (common < heading.size() && common < title->size()
           && heading[common].toCaseFolded() == (*title)[common].toCaseFolded())
        ++common;
    return common;
}

// Of the page's main headings, the one whose text the title begins with
// (a page heads its logo, breadcrumb or site name with <h1> too), else the
// first with text.
std::optional<QString> mainHeading(const html::Document &document)
{
    static const FixedSelector headings(QStringLiteral("h1"));
    static const FixedSelector title(QStringLiteral("title"));
    constexpr qsizetype maxHeadings = 8;
    const QList<html::Element> found = allMatches(document, headings);
    std::optional<QString> best;
    // Below the lowest possible agreement, so the first usable heading is taken even when it
    // shares nothing with the title.
    qsizetype bestAgreement = -1;
    std::optional<QString> titleText;
    for (qsizetype i = 0; i < std::min(found.size(), maxHeadings); ++i) {
        const auto text = elementText(found[i]);
        // Headings of three characters or fewer are passed over, the same limit getName applies to
        // its selectors.
        if (!text || text->size() <= 3)
            continue;
        // A page with one heading leaves nothing to compare, so the title is not looked up.
        if (!best && found.size() == 1)
            return text;
        // Looked up once at most: a missing title is stored as an empty string, which keeps later
        // headings from searching for it again.
        if (!titleText)
            titleText = elementText(firstMatch(document, title)).value_or(QString());
        const qsizetype agreement = agreementWithTitle(*text, titleText);
        // Strictly greater, so of two headings that agree equally the earlier one stays.
        if (agreement > bestAgreement) {
            best = text;
            bestAgreement = agreement;
        }
    }
    return best;
}

std::optional<QString> getName(const html::Document &document)
{
    static const Selectors selectors = compileSelectors(
        { QStringLiteral("h1.product-title"), QStringLiteral("h1.product-name"),
          QStringLiteral("h1.product_title"), QStringLiteral(".product-title h1"),
          QStringLiteral(".product-name h1"), QStringLiteral("[data-product-title]"),
          QStringLiteral(".pdp-title h1"), QStringLiteral(".product-info h1"),
          QStringLiteral("#product-title") });
    // There is no try block here as in most other getters, so an exception from a lookup reaches
    // extractFromCssSelectors and ends the whole extraction.
    for (const FixedSelector &selector : selectors) {
        const auto text = elementText(firstMatch(document, selector));
        if (text && text->size() > 3)
            return text;
    }
    return mainHeading(document);
}

std::optional<FoundPrice> getPrice(const html::Document &document)
{
    // Explicit price markup comes first and the broad ".price" last. The loop below recognises two
    // kinds of entry by their text, the itemprop one by its exact spelling and the meta one by its
    // prefix, so changing those strings changes how they are read.
    static const Selectors selectors = compileSelectors(
        { QStringLiteral("[itemprop=\"price\"]"),
          QStringLiteral("meta[property=\"product:price:amount\"]"),
          QStringLiteral(".price-current"), QStringLiteral(".current-price"),
          QStringLiteral(".product-price .amount"), QStringLiteral(".price .amount"),
          QStringLiteral("[data-price]"), QStringLiteral(".price-box .price"),
          QStringLiteral(".sale-price"), QStringLiteral(".final-price"),
          QStringLiteral("span.price"), QStringLiteral(".price") });
    static const Selectors containers = compileSelectors(
        { QStringLiteral("main"), QStringLiteral(".product"), QStringLiteral("#content") });
    static const FixedSelector body(QStringLiteral("body"));

    for (const FixedSelector &selector : selectors) {
        try {
            // Uses firstOwnMatch where the other getters use firstMatch, because related products
            // on the page carry the same price classes as the product itself.
            const html::Element element = firstOwnMatch(document, selector);
            if (!element)
                continue;
            if (selector.text.startsWith(QLatin1String("meta"))) {
                const auto content = elementAttr(element, u"content");
                if (content && findPriceText(*content)) {
                    const QString price = cleanPriceText(*content);
                    if (!isZeroPrice(price))
                        return FoundPrice { price, currencyInPriceText(*content), std::nullopt };
                }
                // A meta element has no text to scan, so the element text below is not tried for
                // it.
                continue;
            }
            if (selector.text == QLatin1String("[itemprop=\"price\"]")) {
                // The attribute value is returned as written, without cleanPriceText, and the
                // currency comes from the element's visible text. A missing or zero value falls
                // through to the scan of that text.
                if (auto content = elementAttr(element, u"content");
                    content && !isZeroPrice(*content))
                    return FoundPrice { *content, currencyInPriceText(element.text()),
                                        std::nullopt };
            }
            // Called without struck amounts, so the first price that is not zero wins and no list
            // price is set.
            if (auto price = priceInText(element.text()))
                return price;
        } catch (const std::exception &) {
            continue;
        }
    }

    html::Element scope;
    // The first container present on the page decides the scope. If it holds no price, the next
    // container is not tried.
    for (const FixedSelector &container : containers) {
        if ((scope = firstMatch(document, container)))
            break;
    }
    if (!scope)
        scope = firstMatch(document, body);
    // The last resort for a document in which no body element is found.
    if (!scope)
        scope = document.root();
    // Struck amounts are collected from the same element whose text is scanned, so an old price
    // elsewhere on the page cannot hide a current one here.
    return priceInText(scope.text(), struckPrices(scope));
}

std::optional<QString> getDescription(const html::Document &document)
{
    // Entries ending in "p" pick a single paragraph and come before the entry for the whole block
    // where both are listed.
    static const Selectors selectors
        = compileSelectors({ QStringLiteral(".product-description p"),
                             QStringLiteral(".product-description"),
                             QStringLiteral(".product-details"),
                             QStringLiteral("[data-product-description]"),
                             QStringLiteral(".description p"),
                             QStringLiteral("#product-description"),
                             QStringLiteral(".pdp-description"),
                             QStringLiteral(".woocommerce-product-details__short-description"),
                             QStringLiteral(".woocommerce-Tabs-panel--description"),
                             QStringLiteral("#tab-description"),
                             QStringLiteral(".product-single__description"),
                             QStringLiteral(".product__description"),
                             QStringLiteral("[data-product-description]"),
                             QStringLiteral(".descriptif"),
                             QStringLiteral(".description-produit"),
                             QStringLiteral(".fiche-technique"),
                             QStringLiteral("#description-produit"),
                             QStringLiteral(".produktbeschreibung"),
                             QStringLiteral(".beschreibung"),
                             QStringLiteral("#beschreibung"),
                             QStringLiteral(".descripcion-producto"),
                             QStringLiteral(".descripcion"),
                             QStringLiteral(".descrizione-prodotto"),
                             QStringLiteral(".descrizione"),
                             QStringLiteral("[itemprop=\"description\"]"),
                             QStringLiteral("[class*=\"product-description\"]"),
                             QStringLiteral("[class*=\"description\"] p:first-of-type"),
                             QStringLiteral("[id*=\"description\"]") });
    static const FixedSelector metaDescription(QStringLiteral("meta[name=\"description\"]"));

    if (auto text
        = firstAcceptedText(document, selectors, [](const QString &t) { return t.size() > 20; }))
        return text;
    // The page's own summary is used only when no selector gave a text of more than 20 characters,
    // and it must pass the same limit.
    const auto content = elementAttr(firstMatch(document, metaDescription), u"content");
    if (content && content->size() > 20)
        return content;
    return std::nullopt;
}

std::optional<QString> getSku(const html::Document &document)
{
    static const Selectors selectors = compileSelectors(
        { QStringLiteral(".product-sku"), QStringLiteral(".sku-value"),
          QStringLiteral("#product-sku"), QStringLiteral(".product-reference"),
          QStringLiteral(".reference-value"), QStringLiteral(".reference-produit"),
          QStringLiteral(".ref-produit"), QStringLiteral(".artikelnummer"),
          QStringLiteral(".art-nr"), QStringLiteral("[itemprop=\"sku\"]"),
          QStringLiteral("[itemprop=\"productID\"]") });
    for (const FixedSelector &selector : selectors) {
        try {
            const html::Element element = firstMatch(document, selector);
            if (!element)
                continue;
            // A text of 50 characters or more is not taken as an article number. The element's
            // data-sku attribute is tried next, and after that the following selector.
            if (auto text = elementText(element); text && text->size() < 50)
                return text;
            if (auto sku = elementAttr(element, u"data-sku"))
                return sku;
        } catch (const std::exception &) {
            continue;
        }
    }
    return std::nullopt;
}

std::optional<QString> getBrand(const html::Document &document)
{
    static const Selectors selectors
        = compileSelectors({ QStringLiteral(".product-brand a"),
                             QStringLiteral(".product-brand"),
                             QStringLiteral(".brand a"),
                             QStringLiteral(".brand-name"),
                             QStringLiteral("[data-brand]"),
                             QStringLiteral(".manufacturer a"),
                             QStringLiteral("[itemprop=\"brand\"] [itemprop=\"name\"]"),
                             QStringLiteral("[itemprop=\"brand\"]"),
                             QStringLiteral("a[href*=\"/brand/\"]"),
                             QStringLiteral("a[href*=\"/marque/\"]"),
                             QStringLiteral("a[href*=\"/marken/\"]"),
                             QStringLiteral("a[href*=\"/marca/\"]"),
                             QStringLiteral("a[href*=\"-brand\"]"),
                             QStringLiteral(".woocommerce-product-attributes-item--brand a"),
                             QStringLiteral(".woocommerce-product-attributes-item--pa_brand a"),
                             QStringLiteral(".marque a"),
                             QStringLiteral(".marque-produit"),
                             QStringLiteral(".hersteller a"),
                             QStringLiteral(".marke a"),
                             QStringLiteral("[class*=\"brand\"] a"),
                             QStringLiteral("[class*=\"manufacturer\"]") });
    for (const FixedSelector &selector : selectors) {
        try {
            const auto text = elementText(firstMatch(document, selector));
            // The length is checked on the raw text first, which keeps whole blocks matched by the
            // broad selectors away from brandFromText. What is left once a label is removed is
            // checked again for the minimum.
            if (!text || text->size() < 2 || text->size() >= 50)
                continue;
            // Labels come off ("Brand: X"); navigation ("All brands") is passed over.
            if (auto brand = brandFromText(*text); brand && brand->size() >= 2)
                return brand;
        } catch (const std::exception &) {
            continue;
        }
    }
    return std::nullopt;
}

std::optional<QString> getCategory(const html::Document &document)
{
    // The last breadcrumb item is often the product itself without a link. For Home, Shoes and an
    // unlinked Runner the first selector finds nothing, and the second one gives "Shoes".
    static const Selectors selectors = compileSelectors(
        { QStringLiteral(".breadcrumb li:last-child a"),
          QStringLiteral(".breadcrumb li:nth-last-child(2) a"),
          QStringLiteral("nav.breadcrumb a:last-of-type"),
          QStringLiteral(".breadcrumbs li:last-child a"),
          QStringLiteral(".breadcrumbs a:last-of-type"), QStringLiteral("[itemprop=\"category\"]"),
          QStringLiteral(".product-category a"), QStringLiteral("[data-product-category]"),
          QStringLiteral(".posted_in a"), QStringLiteral(".product_meta .posted_in a:last-of-type"),
          QStringLiteral(".breadcrumb__link:last-of-type"),
          QStringLiteral(".fil-ariane li:last-child a"), QStringLiteral(".ariane a:last-of-type"),
          QStringLiteral(".breadcrumb-navigation a:last-of-type"),
          QStringLiteral(".brotkrumen a:last-of-type"),
          QStringLiteral("[class*=\"breadcrumb\"] a:last-of-type"),
          QStringLiteral("[class*=\"category\"] a") });
    // Anchored at both ends, so only a text that is nothing but such a word is refused: "Shop" is
    // rejected and "Shop lighting" kept.
    static const QRegularExpression genericWord(
        QStringLiteral(
            "^(home|accueil|products?|produits?|shop|boutique|catalog|catalogue|all|tous|start"
            "|startseite|inicio|accueil)$"),
        QRegularExpression::CaseInsensitiveOption);
    return firstAcceptedText(document, selectors, [](const QString &t) {
        return t.size() >= 3 && t.size() < 100 && !genericWord.match(t).hasMatch();
    });
}

// Each address once, in order of discovery.
class OrderedAddresses
{
public:
    void addIfValid(const std::optional<QString> &address)
    {
        // Only identical strings count as repeats. Other variants are left to deduplicateImages,
        // which both callers run afterwards.
        if (address && isValidImageUrl(*address) && !m_seen.contains(*address)) {
            m_seen.insert(*address);
            m_list.append(*address);
        }
    }
    const QStringList &list() const { return m_list; }

private:
    QStringList m_list;
    // Holds the same addresses as m_list, for a quick lookup; the two must be changed together.
    QSet<QString> m_seen;
};

// The pictures of the product's own image area: gallery, main image and
// zoom elements (each with its largest form), then the pictures the page
// marks as the product's.
// One address per element: its largest form (a zoom or full size, the
// widest responsive candidate) before the shown one or a thumbnail.
std::optional<QString> largestPictureOf(const html::Element &element)
{
    static const QStringView attributes[]
        = { u"data-zoom-image",  u"data-large", u"data-full",     u"data-src",
            u"data-lazy-src",    u"data-lazy",  u"data-original", u"data-image",
            u"data-splide-lazy", u"src" };
    std::optional<QString> picture;
    // A valid srcset candidate is final: the loop below stops before it reads any attribute.
    if (const auto srcset = elementAttr(element, u"srcset"))
        picture = largestSrcsetCandidate(*srcset);
    // The check comes before each read, so an invalid address is replaced by the next attribute's
    // value. The value of src, the last one, leaves unchecked, and callers rely on addIfValid to
    // test it.
    for (const QStringView attribute : attributes) {
        if (picture && isValidImageUrl(*picture))
            break;
        picture = elementAttr(element, attribute);
    }
    return picture;
}

void addPicturesOf(const html::Document &document, const Selectors &selectors,
                   OrderedAddresses &images)
{
    // Unlike the text getters this keeps every match of every selector. Pictures added before an
    // exception stay in the list.
    for (const FixedSelector &selector : selectors) {
        try {
            for (const html::Element &element : allMatches(document, selector))
                images.addIfValid(largestPictureOf(element));
        } catch (const std::exception &) {
            continue;
        }
    }
}

// The pictures of the product's own image area: gallery, main image and
// zoom elements, then the pictures the page marks as the product's; plain
// sliders and carousels (which also show related products and banners)
// only when nothing more specific names one.
QStringList productAreaPictures(const html::Document &document)
{
    static const Selectors gallery = compileSelectors(
        { QStringLiteral(".product-image img"), QStringLiteral(".product-gallery img"),
          QStringLiteral("#product-image img"), QStringLiteral(".main-image img"),
          QStringLiteral("[data-product-image]"), QStringLiteral(".pdp-image img"),
          QStringLiteral(".product-media img"), QStringLiteral("img[data-zoom-image]") });
    static const Selectors carousels
        = compileSelectors({ QStringLiteral(".gallery img"), QStringLiteral(".slider img"),
                             QStringLiteral(".carousel img") });
    // Gallery thumbnails' data-image values, image links, and links to
    // product pictures (zoom views).
    static const FixedSelector dataImage(QStringLiteral("[data-image]"));
    static const FixedSelector linkImage(QStringLiteral("link[itemprop=\"image\"]"));
    static const FixedSelector pictureLinks(
        QStringLiteral("a[href*=\".jpg\"], a[href*=\".png\"], a[href*=\".webp\"]"));

    // The order of the steps below is the order of the result, so gallery pictures stay ahead of
    // bare data-image values and links.
    OrderedAddresses images;
    addPicturesOf(document, gallery, images);
    for (const html::Element &element : allMatches(document, dataImage))
        images.addIfValid(elementAttr(element, u"data-image"));
    for (const html::Element &element : allMatches(document, linkImage))
        images.addIfValid(elementAttr(element, u"href"));
    for (const html::Element &element : allMatches(document, pictureLinks)) {
        const auto href = elementAttr(element, u"href");
        // The selector accepts a link to any picture file; this keeps only those with "product" in
        // the address, compared case-sensitively.
        if (href && href->contains(QLatin1String("product")))
            images.addIfValid(href);
    }
    if (images.list().isEmpty())
        addPicturesOf(document, carousels, images);
    return images.list();
}

// Every responsive image of the page (the largest candidate of each) and
// the preloaded ones: other products, logos and banners among them.
QStringList pageWideAddresses(const html::Document &document)
{
    static const FixedSelector responsive(QStringLiteral("img[srcset]"));
    static const FixedSelector preloaded(QStringLiteral("link[rel=\"preload\"][as=\"image\"]"));

    OrderedAddresses images;
    for (const html::Element &element : allMatches(document, responsive)) {
        // Only the srcset is read here. An image whose best candidate is invalid is left out, with
        // no fallback to its src.
        if (const auto srcset = elementAttr(element, u"srcset"))
            images.addIfValid(largestSrcsetCandidate(*srcset));
    }
    for (const html::Element &element : allMatches(document, preloaded))
        images.addIfValid(elementAttr(element, u"href"));
    return images.list();
}

QStringList getAllImages(const html::Document &document, PictureScope scope)
{
    // The product's own pictures go in first and lead the joined list. The two lists are built
    // separately and can share addresses, so deduplication has to come after the append.
    QStringList images = productAreaPictures(document);
    if (scope == PictureScope::ProductAreaAndPage)
        images.append(pageWideAddresses(document));
    return UrlProductExtractor::deduplicateImages(images);
}

void setPair(Specifications &specs, const std::optional<QString> &name,
             const std::optional<QString> &value)
{
    // A pair with either half missing is dropped, so callers can pass the results of failed
    // lookups directly.
    if (name && value)
        specs.set(*name, *value);
}

} // namespace

QStringList pageWidePictures(const html::Document &document)
{
    // Callers outside get an empty list on failure. getAllImages uses pageWideAddresses directly
    // and leaves exceptions to extractFromCssSelectors.
    try {
        return UrlProductExtractor::deduplicateImages(pageWideAddresses(document));
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<QString> largestSrcsetCandidate(const QString &srcset)
{
    std::optional<QString> best;
    double bestWidth = -1;
    double bestDensity = -1;
    for (const QStringView piece : QStringView(srcset).split(QLatin1Char(','))) {
        const QStringView candidate = piece.trimmed();
        const qsizetype space = candidate.indexOf(QLatin1Char(' '));
        const QStringView address = space < 0 ? candidate : candidate.first(space);
        // Very short addresses and inline data are not usable picture links; parseSrcset applies
        // the same two tests.
        if (address.size() <= 10 || address.startsWith(u"data:"))
            continue;
        const QStringView descriptor
            = space < 0 ? QStringView() : candidate.sliced(space).trimmed();
        // A width of -1 means that no width was given, and a candidate without a descriptor counts
        // as 1x, the HTML default.
        double width = -1;
        double density = 1;
        if (descriptor.endsWith(QLatin1Char('w')))
            width = descriptor.chopped(1).toDouble();
        else if (descriptor.endsWith(QLatin1Char('x')))
            density = descriptor.chopped(1).toDouble();
        // Width decides and density only breaks ties. For "/img/small.jpg, /img/large.jpg 2x" both
        // widths are -1, so density 2 beats 1 and the large one wins. Any candidate with a width
        // beats one with a density, since even an unreadable width parses as 0, which is above -1.
        if (width > bestWidth || (width == bestWidth && density > bestDensity)) {
            best = address.toString();
            bestWidth = width;
            bestDensity = density;
        }
    }
    return best;
}

QStringList parseSrcset(const QString &srcset)
{
    // With Unicode properties on, \s and \S follow Unicode, so a no-break space also ends the
    // address.
    static const QRegularExpression firstRun(QStringLiteral("^\\s*(\\S+)"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QStringList addresses;
    for (const QStringView piece : QStringView(srcset).split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = firstRun.match(piece.trimmed());
        if (!match.hasMatch())
            continue;
        // Takes the address without its width or density. All accepted candidates are returned as
        // written, in order and with repeats.
        const QString address = match.captured(1);
        if (address.size() > 10 && !address.startsWith(QLatin1String("data:")))
            addresses.append(address);
    }
    return addresses;
}

namespace {

// The matches of `selector` that are not inside another of its matches, in
// document order. Reading only these visits every nested match once, through
// its outermost one, where reading each match would visit a nested one once
// per enclosing match.
template<typename Scope>
QList<html::Element> outermostMatches(const Scope &scope, const FixedSelector &selector)
{
    if (!selector.compiled)
        return {};
    const QList<html::Element> all = scope.all(*selector.compiled);
    QList<html::Element> outermost;
    qsizetype i = 0;
    while (i < all.size()) {
        // Whatever stands at `i` here lies outside every match already taken, because the loop
        // below has stepped over the nested ones.
        const html::Element top = all[i++];
        outermost.append(top);
        // The matches inside `top` follow it in document order.
        for (const html::Element &inner : allIn(top, selector)) {
            // Where A contains B and C follows, the full list is A, B, C. Taking A moves the index
            // to 1, its inner match B moves it to 2, and C is taken next. This needs both lists in
            // document order.
            if (i < all.size() && all[i] == inner)
                ++i;
        }
    }
    return outermost;
}

bool isCell(const html::Element &element)
{
    // Must accept the same tags as the selector passed to firstTwoCells, which uses both to
    // recognise a cell.
    const QString tag = element.tagName();
    return tag == QLatin1String("td") || tag == QLatin1String("th");
}

// The first two cells of a row in document order (nested cells count, as
// the selector "td, th" has it), found without listing the row's subtree.
std::pair<html::Element, html::Element> firstTwoCells(const html::Element &row,
                                                      const FixedSelector &cells)
{
    const html::Element first = firstIn(row, cells);
    if (!first)
        return {};
    // In document order a cell nested in the first one comes before any cell that follows it.
    if (const html::Element nested = firstIn(first, cells))
        return { first, nested };
    // Climbs from the first cell towards the row and looks at each level only at the siblings
    // after the current node, so cells are met in document order. For a th followed by a td, the
    // first sibling tried is already the second cell. Stopping at the row keeps cells of later
    // rows out.
    for (html::Element node = first; node && node != row; node = node.parent()) {
        const QList<html::Element> siblings = node.parent().children();
        for (qsizetype i = siblings.indexOf(node) + 1; i < siblings.size(); ++i) {
            if (isCell(siblings[i]))
                return { first, siblings[i] };
            if (const html::Element inner = firstIn(siblings[i], cells))
                return { first, inner };
        }
    }
    // A row with one cell gives a null second element, and the caller then skips the row.
    return { first, {} };
}

} // namespace

// Specification tables and lists are found through the blocks that hold
// them (".specifications table" is a table inside a ".specifications"
// block): each outermost block once, then its tables' rows and its lists.
std::optional<Specifications> extractSpecificationsFromHtml(const html::Document &document)
{
    static const FixedSelector attributeRows(QStringLiteral(".woocommerce-product-attributes tr"));
    static const FixedSelector th(QStringLiteral("th"));
    static const FixedSelector td(QStringLiteral("td"));
    static const FixedSelector tableBlocks(
        QStringLiteral(".product-specifications, .specifications, .product-attributes, "
                       "#specifications, .fiche-technique, "
                       ".produktdaten, .caracteristiques, [class*=\"spec\"]"));
    static const FixedSelector tableRows(QStringLiteral("table tr"));
    static const FixedSelector cells(QStringLiteral("td, th"));
    static const FixedSelector tr(QStringLiteral("tr"));
    static const FixedSelector listBlocks(
        QStringLiteral(".product-specifications, .specifications, .product-attributes, "
                       ".product-details, [class*=\"spec\"]"));
    static const FixedSelector dl(QStringLiteral("dl"));
    static const FixedSelector dt(QStringLiteral("dt"));
    static const FixedSelector dd(QStringLiteral("dd"));
    static const Selectors labelledItems
        = compileSelectors({ QStringLiteral(".product-attribute"), QStringLiteral(".spec-item"),
                             QStringLiteral(".characteristic"), QStringLiteral(".feature-item") });
    static const FixedSelector labels(QStringLiteral(".label, .name, .key, strong, b"));
    static const FixedSelector values(QStringLiteral(".value, span:last-child, p"));

    Specifications specs;
    // In these tables the th holds the name and the td the value, so the cells are found by tag
    // instead of by position.
    for (const html::Element &row : allMatches(document, attributeRows))
        setPair(specs, elementText(firstIn(row, th)), elementText(firstIn(row, td)));

    // The patterns overlap, and a block often contains another that matches too. Starting from the
    // outermost blocks keeps a nested table from being read once per enclosing block.
    for (const html::Element &block : outermostMatches(document, tableBlocks)) {
        for (const html::Element &row : allIn(block, tableRows)) {
            const auto [name, value] = firstTwoCells(row, cells);
            // A cell holding a table of its own is layout: its text is that
            // whole table, whose rows are read one by one anyway.
            if (name && value && !firstIn(name, tr) && !firstIn(value, tr))
                setPair(specs, elementText(name), elementText(value));
        }
    }

    for (const html::Element &block : outermostMatches(document, listBlocks)) {
        for (const html::Element &list : outermostMatches(block, dl)) {
            const QList<html::Element> terms = allIn(list, dt);
            const QList<html::Element> definitions = allIn(list, dd);
            // Terms and definitions are paired by position, which assumes one dd for each dt. With
            // three terms and two definitions, two pairs are stored and the third term is dropped.
            for (qsizetype i = 0; i < std::min(terms.size(), definitions.size()); ++i)
                setPair(specs, elementText(terms[i]), elementText(definitions[i]));
        }
    }

    for (const FixedSelector &item : labelledItems) {
        for (const html::Element &element : outermostMatches(document, item)) {
            const html::Element label = firstIn(element, labels);
            const html::Element value = firstIn(element, values);
            if (!label || !value)
                continue;
            const auto name = elementText(label);
            const auto text = elementText(value);
            // The label and value selectors can match the same element: a lone span with class
            // "name" is also a last-child span. Its text would then be stored as its own value, so
            // equal texts are dropped.
            if (name && text && *name != *text)
                specs.set(*name, *text);
        }
    }

    // Callers get either no value or at least one specification, never an empty set.
    if (specs.isEmpty())
        return std::nullopt;
    return specs;
}

std::optional<ExtractedProduct> extractFromCssSelectors(const html::Document &document,
                                                        PictureScope pictures)
{
    // An exception that a getter does not handle discards the whole record, including fields
    // already filled. That is why several getters catch errors for each selector.
    try {
        ExtractedProduct record;
        record.name = getName(document);
        if (auto found = getPrice(document)) {
            record.price = std::move(found->price);
            record.currency = std::move(found->currency);
            record.listPrice = std::move(found->listPrice);
        }
        record.description = getDescription(document);
        record.sku = getSku(document);
        record.brand = getBrand(document);
        record.category = getCategory(document);
        record.imageUrls = getAllImages(document, pictures);
        record.specifications = extractSpecificationsFromHtml(document);
        // A description, brand, category or specifications alone do not make a product, since
        // pages of other kinds can have them as well.
        if (!record.name && !record.price && !record.sku && record.imageUrls.isEmpty())
            return std::nullopt;
        return record;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace extraction
