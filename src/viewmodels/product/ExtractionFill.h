#pragma once

#include "crm/PriceRules.h"
#include "crm/Product.h"
#include "extraction/ExtractedProduct.h"
#include "viewmodels/product/ProductImageLoader.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

class ClipboardViewModel;
class ProductViewModel;

// What a read product page gives the user: its values offered as clipboard
// items, and the current product filled by the CRM's field names.
//
// The referenced objects must outlive the returned tasks; callers that may
// go away meanwhile hold them by shared pointer across the await. Both steps
// of one fetch get the same `loaded`, so each picture address is downloaded
// once.

// The text a user reads in one raw-data value: a text or number as itself,
// a named record (a brand) as its name, a list as the readable texts of its
// items one per line; "" for anything else: other records (offers, ratings,
// reviews), yes/no values, null, and web addresses, which are pictures,
// vocabulary terms ("http://schema.org/InStock") or the page itself.
QString readableText(const nlohmann::ordered_json &value);

// Offers the product's values as text items: name, description, reference,
// the cleaned price with its currency ("499 EUR"), brand, category, then the
// readable raw-data members. Each text is offered once, and none that the
// clipboard already lists, so fetching a page again adds nothing. Then one
// picture item per distinct picture of the product's first
// `extraction::maxProductPictures` addresses, again none already listed. The
// pictures are loaded a few at a time but added in the order of the
// addresses, each as soon as it and all before it are settled.
QCoro::Task<> addExtractedFieldsToClipboard(ClipboardViewModel &clipboard, ExtractedProduct product,
                                            ProductImageLoader &images,
                                            std::shared_ptr<LoadedPictures> loaded);

// Writes the values read from the page (name, description, reference,
// cleaned price, currency, brand, category) into the current product under
// the CRM's names for `crmType`, then the readable raw-data members whose
// names are further fields of the schema; a raw-data member never replaces a
// value read. Many2one fields are never filled from a page. The page's
// attributes join the product's and its variants (at most
// maxProductVariants) replace them. Then the first usable picture goes into
// the image field when the schema has it.
// With the company's price `rules`, the price field gets the company's price
// (read on `today` for the age of the rates), the currency the rules'
// one, and, when the rules say so, a reduced price's list price becomes the
// compare-at price; the product keeps the page's price beside it
// (Product::priceOrigin). A price the rules cannot price stays as read,
// and its origin says why.
QCoro::Task<> populateFormFromExtractedProduct(ProductViewModel &products, ExtractedProduct product,
                                               QString crmType, ProductImageLoader &images,
                                               std::shared_ptr<LoadedPictures> loaded,
                                               std::optional<PriceRules> rules = std::nullopt,
                                               QDate today = QDate::currentDate());

// The values a page's price gives under the rules: the price (and currency,
// compare-at price) by their generic names, and where the price came from.
struct RuledValues
{
    std::vector<std::pair<const char *, QString>> values;
    std::optional<PriceOrigin> origin;
};
RuledValues ruledPriceValues(const ExtractedProduct &product, const PriceRules &rules, QDate today);

// What the form shows under a price filled by the rules:
// "Source: 49.90 EUR → 59.99 CHF by your company's rules", or why the
// price was filled as read.
QString priceOriginText(const PriceOrigin &origin);
