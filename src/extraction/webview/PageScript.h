#pragma once

#include "extraction/ExtractedProduct.h"
#include "extraction/SiteSelectors.h"

#include <QString>
#include <QVariant>
#include <optional>

// The script that reads a product inside a rendered page, and the reading of
// what it gives back.
namespace PageScript {

// Selector lists of the shop, or the generic ones; the script returns one
// JSON text.
QString build(const std::optional<SiteSelectors> &shop);

// The product in the script's value (JSON text or an object); absent for
// anything else. Relative picture addresses are resolved against `pageUrl`.
std::optional<ExtractedProduct> read(const QVariant &value, const QString &pageUrl);

} // namespace PageScript
