#pragma once

#include "extraction/ExtractedProduct.h"

#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>

namespace html {
class Document;
}

// Rules that check and complete the readers' merged product against what
// the page says about itself beyond its product markup: its title and
// Open Graph title, its site name, its language and country, labelled
// texts beside the product and the address it was read from.
namespace extraction {

class PageText;

struct PageSignals
{
    QUrl address;
    std::optional<QString> title; // the <title> element, whitespace collapsed
    std::optional<QString> ogTitle;
    std::optional<QString> siteName; // og:site_name
    std::optional<QString> locale; // og:locale, else <html lang>
    std::optional<QString> description; // og:description, else the description meta
};

PageSignals readPageSignals(const html::Document &document, const QUrl &address);

// What the page's text and buy box label beside the product, read only
// when the product lacks what they give; the labels from the page's
// markup text.
struct PageLabels
{
    // Values the page labels in its text ("Brand: X", "Art.-Nr.: 123"), the
    // first of each kind.
    std::optional<QString> brand;
    std::optional<QString> reference;
    // A product number the buy box carries in a data- attribute.
    std::optional<QString> buyBoxReference;
};

PageLabels readPageLabels(const html::Document &document, QStringView pageText);
// The same scanning a page's UTF-8 bytes when it has them.
PageLabels readPageLabels(const html::Document &document, const PageText &pageText);

// The title without the segments that name the site ("X | eBay" gives X,
// "Shop: X - Category" keeps what is not the shop); absent when nothing is left.
std::optional<QString> titleWithoutSite(const QString &title, const PageSignals &page);

// The name a heading, title and Open Graph title agree on: label prefixes
// ("Details about X"), control text after the name ("X Details"), a
// trailing code ("X Код: 73556") and a site's or category's name in the
// name's place are corrected; absent only when there is no name at all.
// A brand after the name ("X MONT BLANC") stays.
std::optional<QString> agreedName(const std::optional<QString> &name, const PageSignals &page,
                                  const std::optional<QString> &category,
                                  const std::optional<QString> &brand);

// The product number an address carries: a query member that names one
// (sku, pid, productId, ...), a ten-character catalogue code after /dp/,
// a path member after products_id/, else a number of at least five digits
// in the last path segment ("/itm/123808916008", "...-iid-1024643167",
// "/item/93133869_title"), or a code of capitals and digits that makes
// the whole segment ("/M67296549.htm").
std::optional<QString> referenceFromAddress(const QUrl &address);

// A reference as a page shows it, cleaned: a label before it goes, and a
// code followed by words ("TE502955-1293415 Housse de canapé") keeps the
// code. Absent when no code is left.
std::optional<QString> cleanReference(const QString &text);

// Whether a number is a GTIN (EAN-8, UPC-A, EAN-13, GTIN-14) by its length
// and check digit; all zeros are a placeholder, not one.
bool isGtin(QStringView text);

// The country whose currency the page's prices are in, as a lower-case
// top-level domain: the address's country domain, a Saudi sub-domain, else
// the region of the page's locale; absent for none.
std::optional<QString> pageCountry(const PageSignals &page);

// The currency of a country's shops (ISO 4217), by top-level domain.
std::optional<QString> countryCurrency(QStringView country);

// What a page's inline script state says of the product: the members of the
// object ("dataLayer" products, a shop platform's product state) whose
// "name" is the product's name.
struct ScriptState
{
    std::optional<QString> price;
    std::optional<QString> currency;
    std::optional<QString> sku;
    std::optional<QString> brand;
};

std::optional<ScriptState> readScriptState(QStringView pageText, const QString &name);

// Whether the page's buy box says the item is not on sale from it: an
// out-of-stock notice in the buy box's place, or only a link to other
// sellers' offers. The prices such a page shows belong to other products
// or other sellers, not to the item.
bool buyBoxOffersNothing(const html::Document &document);

// The price the page's description opens with after a price label
// ("直購價：$294。…", "Price: 15,00 €"), as its number; absent for none.
// Shops that print the price only as bare figures beside other figures
// (instalments, discounts) state it there.
std::optional<QString> priceLabelledInDescription(const PageSignals &page);

// Applies the rules above to a merged product; the page's labels are read
// when the product lacks a brand or a reference of the shop's own.
// The page's text is decoded only for the rules that read it.
void applyPageRules(ExtractedProduct &product, const PageSignals &page,
                    const html::Document &document, const PageText &pageText);

} // namespace extraction
