#pragma once

#include "extraction/ExtractedProduct.h"

#include <QString>
#include <QUrl>
#include <optional>

// How reader results are combined and picture addresses tidied.
namespace extraction {

// The most pictures one product brings: a shop's gallery rarely has more,
// and each one is a download.
inline constexpr qsizetype maxProductPictures = 12;

// `primary` wins every field it has; pictures of both, primary's first.
// Takes both records by value: pass them moved, they can be large.
std::optional<ExtractedProduct> mergeProducts(std::optional<ExtractedProduct> primary,
                                              std::optional<ExtractedProduct> secondary);

// Absolute and data addresses unchanged; others resolved against the page.
QString resolveImageUrl(const QString &image, const QUrl &page);

// The address without query and without a "-300x300" size suffix.
QString normalizeImageUrl(const QString &url);

// Width times height read from the address; 0 when it names no size.
qint64 extractSizeFromUrl(const QString &url);

} // namespace extraction
