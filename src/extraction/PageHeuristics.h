#pragma once

#include "extraction/ExtractedProduct.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace html {
class Document;
}

// Guesses product data from the class names and structures common shop
// systems use (WooCommerce, Shopify themes, French, German, Spanish and
// Italian templates) when a page carries no usable markup.
namespace extraction {

std::optional<ExtractedProduct> extractFromCssSelectors(const html::Document &document);
std::optional<Specifications> extractSpecificationsFromHtml(const html::Document &document);

// The first price in a text (a currency sign before or after a number, or a
// decimal number followed by a currency code), found in time linear in the
// text's length; absent when there is none.
std::optional<QStringView> findPriceText(QStringView text);

// The candidate addresses of a srcset attribute.
QStringList parseSrcset(const QString &srcset);

} // namespace extraction
