#include "extraction/SiteSelectorReader.h"

#include "extraction/BrandText.h"
#include "extraction/CurrencyText.h"
#include "extraction/ElementChecks.h"
#include "extraction/PriceText.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QSet>
#include <algorithm>
#include <exception>

namespace extraction {

namespace {

// A shop selector the engine cannot evaluate makes the shop's reading fail
// as a whole (except for pictures), so a broken table entry is noticed
// instead of silently giving half a product.
struct UnusableSelector : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Throws for a piece that did not compile, which ends the shop's whole reading. The callers stop
// at their first hit, so a piece standing behind that hit is not reached and cannot throw.
html::Element firstOf(const html::Document &document, const FixedSelector &piece)
{
    if (!piece.compiled)
        throw UnusableSelector(piece.text.toStdString());
    return document.first(*piece.compiled);
}

std::optional<QString> firstText(const html::Document &document,
                                 const SiteSelectors::Pieces &pieces)
{
    for (const FixedSelector &piece : pieces) {
        if (auto text = elementText(firstOf(document, piece)))
            return text;
    }
    return std::nullopt;
}

struct ShopPrice
{
    std::optional<QString> price;
    std::optional<QString> currency; // as the price text writes it
};

// The first match outside the blocks of other products (a related
// product's price comes first on many pages); the first few matches only.
html::Element firstOwnOf(const html::Document &document, const FixedSelector &piece)
{
    constexpr qsizetype maxCandidates = 8;
    const html::Element first = firstOf(document, piece);
    if (!first || !isInOtherProducts(first))
        return first;
    const QList<html::Element> all = document.all(*piece.compiled);
    for (qsizetype i = 1; i < std::min(all.size(), maxCandidates); ++i) {
        if (!isInOtherProducts(all[i]))
            return all[i];
    }
    return {};
}

ShopPrice readPrice(const html::Document &document, const SiteSelectors::Pieces &pieces)
{
    for (const FixedSelector &piece : pieces) {
        const html::Element element = firstOwnOf(document, piece);
        if (!element)
            continue;
        if (const auto text = elementText(element); text && looksLikePrice(*text))
            return { cleanPriceText(*text), currencyInPriceText(*text) };
        if (auto content = elementAttr(element, u"content"))
            return { content, std::nullopt };
    }
    return {};
}

std::optional<QString> readBrand(const html::Document &document,
                                 const SiteSelectors::Pieces &pieces)
{
    for (const FixedSelector &piece : pieces) {
        if (const auto text = elementText(firstOf(document, piece))) {
            if (auto brand = brandFromText(*text))
                return brand;
        }
    }
    return std::nullopt;
}

std::optional<QString> readSku(const html::Document &document, const SiteSelectors::Pieces &pieces)
{
    for (const FixedSelector &piece : pieces) {
        const html::Element element = firstOf(document, piece);
        if (!element)
            continue;
        // An element that carries its product's id in data-asin is a widget
        // (ratings, offers) whose text is anything but the id.
        if (auto asin = elementAttr(element, u"data-asin"))
            return asin;
        // An input has no text of its own, so a hidden field passes this step and is read from its
        // value below.
        if (auto text = elementText(element))
            return text;
        if (auto content = elementAttr(element, u"content"))
            return content;
        // Shops keep the id in a hidden form field.
        if (element.tagName() == QLatin1String("input")) {
            if (auto value = elementAttr(element, u"value"))
                return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> pictureOf(const html::Element &element)
{
    const QString tag = element.tagName();
    if (tag == QLatin1String("link"))
        return elementAttr(element, u"href");
    if (tag == QLatin1String("meta"))
        return elementAttr(element, u"content");
    // The full-size forms a shop keeps beside the shown picture come first,
    // and a lazily loaded picture's address before its placeholder.
    for (const QStringView attribute : { u"data-old-hires", u"data-zoom-image", u"data-large",
                                         u"data-src", u"data-lazy-src", u"src", u"data-image" }) {
        const auto value = elementAttr(element, attribute);
        if (value && isValidImageUrl(*value))
            return value;
    }
    return std::nullopt;
}

QStringList readImages(const html::Document &document, const SiteSelectors::Pieces &pieces)
{
    QStringList images;
    QSet<QString> seen;
    for (const FixedSelector &piece : pieces) {
        if (!piece.compiled)
            continue;
        // A failure costs just this piece: pictures already gathered stay, and the next piece is
        // tried.
        try {
            for (const html::Element &element : document.all(*piece.compiled)) {
                const auto picture = pictureOf(element);
                // Addresses of link and meta elements come from pictureOf unchecked, so the check
                // is needed here for them.
                if (picture && isValidImageUrl(*picture) && !seen.contains(*picture)) {
                    seen.insert(*picture);
                    images.append(*picture);
                }
            }
        } catch (const std::exception &) {
            continue;
        }
    }
    return images;
}

} // namespace

std::optional<ExtractedProduct> extractWithSiteSelectors(const html::Document &document,
                                                         const SiteSelectors &selectors)
{
    try {
        ExtractedProduct record;
        record.name = firstText(document, selectors.namePieces());
        ShopPrice price = readPrice(document, selectors.pricePieces());
        record.price = std::move(price.price);
        record.currency = std::move(price.currency);
        const QStringList images = readImages(document, selectors.imagePieces());
        if (selectors.skuSelectors())
            record.sku = readSku(document, selectors.skuPieces());
        if (selectors.brandSelectors())
            record.brand = readBrand(document, selectors.brandPieces());
        if (selectors.descriptionSelectors())
            record.description = firstText(document, selectors.descriptionPieces());
        record.imageUrls = UrlProductExtractor::deduplicateImages(images);
        // Brand, description or currency alone do not make a product; one of these four must be
        // there.
        if (!record.name && !record.price && !record.sku && record.imageUrls.isEmpty())
            return std::nullopt;
        return record;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace extraction
