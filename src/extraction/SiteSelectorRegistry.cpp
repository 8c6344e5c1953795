/*
 * Finds a shop's CSS selectors from a page address. The first look-up to need the table builds it,
 * which cuts and compiles the selector lists of all rows, and later look-ups share that one
 * constant table. Both public questions go through the same search: it takes the host from the
 * address, tries the exact domains, then falls back to the first row whose name word fits. Row
 * order therefore decides which row serves a host that has none of its own. An address without a
 * host, or of an unknown shop, ends as an absent value or false.
 */
#include "extraction/SiteSelectorRegistry.h"

#include <QUrl>

namespace {

using Lists = SiteSelectors::Lists;
// Gives the last value of a row a readable name; rows that can be read without running the page's
// scripts write false there.
constexpr bool scripted = true;

std::vector<SiteSelectorRegistry::Entry> buildTable()
{
    // An absent sku, brand or description list makes the reader leave that field unset. Name,
    // price and picture lists have no such form, so each row must give them.
    const auto none = std::optional<QString>();
    // fromUtf16 gets no length here and reads up to the terminating zero, so only zero-terminated
    // text such as a literal may be passed.
    const auto s = [](const char16_t *text) { return QString::fromUtf16(text); };
    const auto o
        = [](const char16_t *text) { return std::optional<QString>(QString::fromUtf16(text)); };

    std::vector<SiteSelectorRegistry::Entry> table;
    // The braces of a row fill Lists by position: name, price, image, sku, brand, description,
    // then the script flag. The three optional lists share one type, so two of them swapped still
    // compile and would put, say, a brand into the sku.
    const auto add = [&table](const char *key, Lists lists) {
        table.emplace_back(QString::fromLatin1(key), SiteSelectors(std::move(lists)));
    };

    // Also serves the Amazon hosts without a row, such as amazon.co.uk. The price list is two
    // literals joined by the compiler: the ", " ending the first keeps #priceblock_ourprice and
    // .a-price .a-offscreen apart, and without it they would fuse into one selector.
    add("amazon.com",
        { s(u"#productTitle, #title span"),
          // The buy box's own price before the page's other ones: the
          // carousels of related items come earlier in the page.
          s(u"#price_inside_buybox, #priceblock_dealprice, #priceblock_ourprice, "
            u".a-price .a-offscreen, .a-price-whole"),
          // The main picture's block only: the page's other dynamic
          // images are other products.
          s(u"#landingImage, #imgBlkFront, #main-image-container .a-dynamic-image, "
            u"#digitalMusicProductImage_feature_div img"),
          o(u"#ASIN, [data-asin]"), o(u"#bylineInfo, .po-brand .a-span9"), none, scripted });
    // Must stay after amazon.com, or its shorter lists would become the fallback for the other
    // Amazon hosts.
    add("amazon.fr",
        { s(u"#productTitle, #title span"),
          s(u"#price_inside_buybox, #priceblock_dealprice, #priceblock_ourprice, "
            u".a-price .a-offscreen"),
          s(u"#landingImage, #imgBlkFront"), o(u"#ASIN"), o(u"#bylineInfo"), none, scripted });
    // Without sku and brand lists, a product read through this row has neither field; other
    // readers have to supply them.
    add("amazon.de",
        { s(u"#productTitle"), s(u".a-price .a-offscreen"), s(u"#landingImage"), none, none, none,
          scripted });
    add("zara.com",
        { s(u".product-detail-info__header-name, h1.product-detail-info__name"),
          s(u".money-amount__main, .price__amount-current"),
          s(u".media-image__image, .product-detail-image img"),
          o(u".product-detail-info__reference"), none, none, scripted });
    add("ikea.com",
        { s(u".pip-header-section h1, [data-testid=\"product-title\"]"),
          s(u".pip-price__integer, [data-testid=\"product-price\"]"),
          s(u".pip-image img, [data-testid=\"product-image\"] img"),
          o(u".pip-product-identifier__value"), none, none, false });
    // Classes chained without spaces must all stand on the same span for the first price piece to
    // match; the data-testid piece is tried when that one gives no price.
    add("nordstrom.com",
        { s(u"h1.dls-t8nrr7, [data-testid=\"product-title\"]"),
          s(u"span.qHz0a.EhCiu.dls-1n7v84y, [data-testid=\"product-price\"]"),
          s(u".td7Hr .LUNts img, [data-testid=\"product-image\"]"), none,
          o(u"[data-testid=\"product-brand\"]"), none, false });
    add("anthropologie.com",
        { s(u".c-pwa-product-meta-heading, h1.c-pwa-product-meta__name"),
          s(u".c-pwa-product-price__current, .c-pwa-product-price"), s(u".c-pwa-image-viewer img"),
          none, none, none, false });
    add("westelm.com",
        { s(u".pip-summary h1, .product-name"),
          s(u"li[data-test-id=\"product-pricing-list-sale-range\"], .product-price"),
          s(u".pip-image-carousel img, .product-image img"), none, none, none, false });
    add("cb2.com",
        { s(u".header-container .product-name, h1.product-name"), s(u".salePrice, .price-amount"),
          s(u".showcase-item img[data-testid=\"image\"], .product-image img"), none, none, none,
          false });
    add("crateandbarrel.com",
        { s(u".product-name h1, [data-testid=\"product-name\"]"),
          s(u".price-amount, [data-testid=\"product-price\"]"), s(u".product-image img"), none,
          none, none, false });
    add("wayfair.com",
        { s(u"[data-hb-id=\"Heading\"] h1, .ProductDetailInfoBlock-header"),
          s(u"[data-test-id=\"PriceDisplay\"], .BasePriceBlock"),
          s(u".ProductDetailImageCarousel img, [data-hb-id=\"Image\"] img"), none,
          o(u"[data-hb-id=\"Heading\"] a"), none, scripted });
    add("fnac.com",
        { s(u".f-productHeader-Title, h1.productTitle"),
          s(u".f-productHeader-Price, .userPrice .finalPrice"),
          s(u".f-productVisuals-mainMedia img, .productVisuals img"), none,
          o(u".f-productHeader-Brand a"), none, false });
    // The itemprop pieces can also match a meta element, which has no text: the price reader then
    // takes its content attribute, and the picture reader does the same for a meta tag.
    add("cdiscount.com",
        { s(u".fpDesCol h1, [itemprop=\"name\"]"),
          s(u".fpPrice .fpPriceMain, [itemprop=\"price\"]"),
          s(u".fpVisuImg img, [itemprop=\"image\"]"), none, none, none, scripted });
    // A link element gives its picture through href. For the [data-image] piece the reader tries
    // the larger forms and src first, and data-image itself last.
    add("silvera.fr",
        { s(u"h1.product-title, [itemprop=\"name\"]"), s(u".product-price, [itemprop=\"price\"]"),
          s(u"link[itemprop=\"image\"], [data-image]"), none,
          o(u"[itemprop=\"brand\"] [itemprop=\"name\"]"), none, false });
    // The one row with a description list, so the description step of the reader runs for this
    // shop alone.
    add("sklum.com",
        { s(u"h1.product-name, .product-title"), s(u".product-price, [itemprop=\"price\"]"),
          s(u".product-image img, [itemprop=\"image\"]"), none, o(u".product-brand"),
          o(u".product-description, .description-content"), scripted });
    add("flos.com",
        { s(u".product-name h1, .pdp-product-name"), s(u".price-sales, .product-price"),
          s(u".primary-image img, .product-image img"), o(u".product-id, .product-sku"), none, none,
          false });
    add("made.com",
        { s(u"[data-testid=\"product-title\"], h1.product-title"),
          s(u"[data-testid=\"product-price\"], .product-price"),
          s(u"[data-testid=\"product-image\"] img"), none, none, none, false });
    add("habitat.fr",
        { s(u".product-name h1, [itemprop=\"name\"]"), s(u".product-price, [itemprop=\"price\"]"),
          s(u".product-image img"), none, none, none, false });
    add("laredoute.fr",
        { s(u".productName h1, [data-testid=\"product-title\"]"),
          s(u".productPrice, [data-testid=\"product-price\"]"), s(u".productImage img"), none, none,
          none, false });
    add("maisonsdumonde.com",
        { s(u".product-name h1, [itemprop=\"name\"]"), s(u".product-price, [itemprop=\"price\"]"),
          s(u".product-image img, [itemprop=\"image\"]"), none, none, none, false });
    add("ebay.com",
        { s(u".x-item-title__mainTitle, h1.it-ttl"), s(u".x-price-primary .ux-textspans, #prcIsum"),
          s(u".ux-image-carousel-item img, #icImg"), none, none, none, false });
    add("ebay.fr",
        { s(u".x-item-title__mainTitle, h1.it-ttl"), s(u".x-price-primary .ux-textspans"),
          s(u".ux-image-carousel-item img"), none, none, none, false });
    add("aliexpress.com",
        { s(u".product-title-text, h1.product-title"),
          s(u".product-price-value, .uniform-banner-box-price"),
          s(u".magnifier-image img, .product-image img"), none, none, none, scripted });
    add("etsy.com",
        { s(u"[data-buy-box-listing-title] h1, .listing-page-title"),
          s(u"[data-buy-box-region=\"price\"] .wt-text-title-03, .listing-price"),
          s(u"[data-carousel-pane] img, .listing-page-image img"), none, o(u"[data-shop-name]"),
          none, scripted });
    add("target.com",
        { s(u"[data-test=\"product-title\"], h1.Heading"),
          s(u"[data-test=\"product-price\"], .style__PriceFontSize"),
          s(u"[data-test=\"product-image\"] img"), none, none, none, scripted });
    add("bestbuy.com",
        { s(u".sku-title h1, [data-testid=\"product-title\"]"),
          s(u".priceView-customer-price span, [data-testid=\"customer-price\"]"),
          s(u".primary-image img, [data-testid=\"product-image\"]"),
          o(u".sku-value, [data-testid=\"sku-value\"]"), none, none, false });
    add("homedepot.com",
        { s(u".product-details__title h1, [data-testid=\"product-title\"]"),
          s(u".price-format__main-price, [data-testid=\"product-price\"]"),
          s(u".mediagallery__mainimage img"), o(u".product-info-bar__detail--sku-value"),
          o(u".product-details__brand"), none, false });
    add("lowes.com",
        { s(u".main-header h1, [data-selector=\"product-title\"]"),
          s(u".main-price, [data-selector=\"product-price\"]"), s(u".product-image img"), none,
          none, none, false });
    add("walmart.com",
        { s(u"[data-testid=\"item-title\"] h1, #main-title"),
          s(u"[data-testid=\"price-wrap\"] .f2, .price-main .price-characteristic"),
          s(u"[data-testid=\"hero-image\"] img"), none, none, none, scripted });
    add("apple.com",
        { s(u".rf-bfe-header h1, .as-producttile-title"),
          s(u".rf-bfe-currentprice, .as-price-currentprice"),
          s(u".rf-bfe-image img, .as-producttile-image img"), none, none, none, false });
    add("samsung.com",
        { s(u".pd-g-title h1, [data-testid=\"product-title\"]"),
          s(u".pd-price-info__current, [data-testid=\"product-price\"]"),
          s(u".pd-gallery-carousel img"), none, none, none, false });
    add("decathlon.fr",
        { s(u".product-name h1, [data-testid=\"product-title\"]"),
          s(u".prc-sales, [data-testid=\"product-price\"]"),
          s(u".product-gallery img, [data-testid=\"product-image\"]"), none, o(u".brand-name"),
          none, false });
    add("decathlon.com",
        { s(u".product-name h1"), s(u".prc-sales"), s(u".product-gallery img"), none, none, none,
          false });
    add("leroymerlin.fr",
        { s(u".product-title h1, [itemprop=\"name\"]"), s(u".product-price, [itemprop=\"price\"]"),
          s(u".product-image img, [itemprop=\"image\"]"), none, none, none, false });
    add("conforama.fr",
        { s(u".product-name h1"), s(u".product-price"), s(u".product-image img"), none, none, none,
          false });
    add("boulanger.com",
        { s(u".product-info h1, [itemprop=\"name\"]"), s(u".product-price, [itemprop=\"price\"]"),
          s(u".product-image img"), none, none, none, false });
    add("darty.com",
        { s(u".product-title h1"), s(u".product-price"), s(u".product-image img"), none, none, none,
          false });
    return table;
}

} // namespace

// The vector is never changed after it is built, so pointers to its entries stay valid; lookup
// relies on this when it hands them out.
const std::vector<SiteSelectorRegistry::Entry> &SiteSelectorRegistry::entries()
{
    // A local static is initialised once even when several threads arrive together, and the later
    // ones wait until the table is complete.
    static const std::vector<Entry> table = buildTable();
    return table;
}

// Returns a pointer into the shared table, or null when no row fits. The caller must not delete
// it.
const SiteSelectors *SiteSelectorRegistry::lookup(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return nullptr;
    const QString host = parsed.host().toLower();
    if (host.isEmpty())
        return nullptr;

    const std::vector<Entry> &table = entries();
    for (const auto &[key, selectors] : table) {
        if (host == key || host == QLatin1String("www.") + key)
            return &selectors;
    }
    for (const auto &[key, selectors] : table) {
        // "amazon.com" gives "amazon", which is found in "smile.amazon.fr" and leads to the
        // amazon.com row. A key must not begin with a dot: its word would be empty, and every host
        // contains the empty text.
        const QStringView nameWord = QStringView(key).left(key.indexOf(QLatin1Char('.')));
        if (host.contains(nameWord))
            return &selectors;
    }
    return nullptr;
}

// Copies the whole record, lists and pieces alike, so the result belongs to the caller; use lookup
// where a pointer will do.
std::optional<SiteSelectors> SiteSelectorRegistry::getSelectorsForUrl(const QString &url)
{
    if (const SiteSelectors *selectors = lookup(url))
        return *selectors;
    return std::nullopt;
}

// False means either that the shop's row does not ask for scripts or that no row fits; ask lookup
// to tell the two apart.
bool SiteSelectorRegistry::requiresJavaScript(const QString &url)
{
    const SiteSelectors *selectors = lookup(url);
    return selectors && selectors->requiresJavaScript();
}
