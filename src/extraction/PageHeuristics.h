#pragma once

#include "extraction/ExtractedProduct.h"

#include <QString>
#include <QStringList>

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

// The candidate addresses of a srcset attribute.
QStringList parseSrcset(const QString &srcset);

} // namespace extraction
