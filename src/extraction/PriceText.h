#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reading prices as shops write them: "1 299,00 €", "Preis: 49,90 EUR",
// "$1,234.56".
namespace extraction {

// The number a price text stands for; absent when it is not one.
std::optional<double> parseNumericPrice(const QString &text);

// 12 for a whole number, otherwise two decimals with a point (12.50).
QString formatCleanPrice(double value);

// Strips markup, currency signs and codes, "Prix:"-style labels and tax
// notes, keeping the page's own grouping and decimal mark.
QString cleanPriceText(const QString &text);

// A currency sign, or digits with a two-digit decimal part.
bool looksLikePrice(QStringView text);

} // namespace extraction
