#pragma once

#include "extraction/ExtractedProduct.h"

#include <QList>
#include <QStringView>
#include <QUrl>

namespace html {
class Document;
}

// Readers of the variants a product page lists: the sizes and colours one
// product is sold in, each with what it has of its own (price, reference,
// barcode, picture). Only data the page states is read, none of its scripts
// is run: JSON is parsed from script blocks and attributes.
namespace extraction {

class PageText;

// The most variants read from one page: shop systems cap variants per
// product at about this (Shopify: 2048), and a page listing more is not one
// product.
inline constexpr qsizetype maxPageVariants = 2048;
// The most attributes one product varies by: shop systems take three to a
// few dozen; more are a page's filters, not its product's options.
inline constexpr qsizetype maxVariantAttributes = 16;

struct PageVariants
{
    QList<ExtractedAttribute> attributes;
    QList<ExtractedVariant> variants;

    bool isEmpty() const { return variants.isEmpty(); }
};

// The variants of the page's product, from the first of these that lists
// at least one variant with an option: JSON-LD (a ProductGroup's hasVariant
// with variesBy, or a product's offers that differ by size, colour or
// another property), a shop system's product object in the page (Shopify's
// product JSON, WooCommerce's variations form), microdata offers or
// variants. Variants with the same options are listed once; at most
// maxPageVariants.
PageVariants readPageVariants(const html::Document &document, QStringView pageText);
// The same decoding the page's text only when a reader must scan it.
PageVariants readPageVariants(const html::Document &document, const PageText &pageText);

// Puts `variants` into `product`, keeping per variant only what differs from
// the product (a price, reference, barcode or picture equal to the
// product's own is left out), with picture addresses resolved against
// `page`. The product takes the first variant's price when it has none.
void attachVariants(ExtractedProduct &product, PageVariants variants, const QUrl &page);

} // namespace extraction
