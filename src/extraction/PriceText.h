#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Reading prices as shops write them: "1 299,00 €", "Preis: 49,90 EUR",
// "$1,234.56", "CHF 1'049.95", "12€99".
namespace extraction {

// What a person reads in a price text.
struct PriceReading
{
    std::optional<double> amount;
    // The currency sign or code as the text writes it ("€", "US$", "Kč",
    // "руб."); empty when the text names none.
    QString currency;
};

// Reads the amount and the currency of a price text. `currencyHint` is a
// separate text of the page that may name the currency (read when the price
// text names none). `decimalMark` ('.', ',' or '€') is the shop's own
// convention where it is known; a null QChar lets the text decide. "Free"
// without any number reads as 0.
PriceReading readPrice(QStringView text, QStringView currencyHint = {}, QChar decimalMark = {});

// The number a price text stands for; absent when it holds none.
std::optional<double> parseNumericPrice(QStringView text);

// The ISO 4217 code of the first currency sign or code in a text ("zł" gives
// PLN, "US$" USD, "$" USD); absent when there is none or the sign stands for
// several currencies ("kr").
std::optional<QString> currencyCodeFromText(QStringView text);

// 12 for a whole number, otherwise two decimals with a point (12.50).
QString formatCleanPrice(double value);

// Strips markup, currency signs and codes, "Prix:"-style labels and tax
// notes, keeping the page's own grouping and decimal mark.
QString cleanPriceText(const QString &text);

// A currency sign, or digits with a two-digit decimal part.
bool looksLikePrice(QStringView text);

} // namespace extraction
