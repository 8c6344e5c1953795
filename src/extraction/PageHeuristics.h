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

// Where the heuristics look for pictures: the product's image area only
// (gallery, main image, zoom, links to product pictures), or also the
// page-wide sweep of responsive and preloaded images, which also finds
// other products, logos and footer graphics.
enum class PictureScope { ProductArea, ProductAreaAndPage };

std::optional<ExtractedProduct> extractFromCssSelectors(const html::Document &document,
                                                        PictureScope pictures
                                                        = PictureScope::ProductAreaAndPage);

// The page-wide sweep alone, for a page whose markup and image area name no
// picture: each responsive image's largest candidate and preloaded images.
QStringList pageWidePictures(const html::Document &document);
std::optional<Specifications> extractSpecificationsFromHtml(const html::Document &document);

// The first price in a text (a currency sign before or after a number, or a
// decimal number followed by a currency code), found in time linear in the
// text's length; absent when there is none.
std::optional<QStringView> findPriceText(QStringView text);

// The candidate addresses of a srcset attribute.
QStringList parseSrcset(const QString &srcset);
// Its largest candidate: the widest ("1600w"), else the densest ("2x"); a
// candidate without a descriptor counts as "1x". The first among equals.
std::optional<QString> largestSrcsetCandidate(const QString &srcset);

} // namespace extraction
