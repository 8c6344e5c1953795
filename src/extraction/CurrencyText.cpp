#include "extraction/CurrencyText.h"

#include <QRegularExpression>

namespace extraction {

namespace {

struct Sign
{
    QStringView text;
    QStringView code;
};

// Longer signs first, so "NT$" is not read as "$".
constexpr Sign signs[] = {
    {u"US$", u"USD"}, {u"NT$", u"TWD"}, {u"CA$", u"CAD"}, {u"AU$", u"AUD"}, {u"NZ$", u"NZD"}, {u"HK$", u"HKD"},
    {u"MX$", u"MXN"}, {u"R$", u"BRL"},  {u"C$", u"CAD"},  {u"A$", u"AUD"},  {u"S$", u"SGD"},  {u"zł", u"PLN"},
    {u"Kč", u"CZK"},  {u"€", u"EUR"},   {u"£", u"GBP"},   {u"₹", u"INR"},   {u"₽", u"RUB"},   {u"₴", u"UAH"},
    {u"₩", u"KRW"},   {u"₺", u"TRY"},   {u"₪", u"ILS"},
    // Signs several currencies share stay signs until the page's country
    // tells them apart.
    {u"$", u"$"},     {u"¥", u"¥"},     {u"kr", u"kr"},
};

struct SharedSign
{
    QStringView sign;
    QStringView country; // top-level domain of the page
    QStringView code;
};

constexpr SharedSign sharedSigns[] = {
    {u"$", u"ca", u"CAD"}, {u"$", u"au", u"AUD"}, {u"$", u"nz", u"NZD"}, {u"$", u"mx", u"MXN"},
    {u"$", u"cl", u"CLP"}, {u"$", u"tw", u"TWD"}, {u"$", u"ar", u"ARS"}, {u"$", u"co", u"COP"},
    {u"$", u"sg", u"SGD"}, {u"$", u"hk", u"HKD"}, {u"$", u"uy", u"UYU"}, {u"$", u"br", u"BRL"},
    {u"¥", u"jp", u"JPY"}, {u"¥", u"cn", u"CNY"}, {u"kr", u"se", u"SEK"}, {u"kr", u"no", u"NOK"},
    {u"kr", u"dk", u"DKK"}, {u"kr", u"is", u"ISK"},
};

// Three capital letters standing alone, as written beside amounts.
const QRegularExpression &isoCode()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![A-Za-z])(EUR|USD|GBP|CHF|PLN|CZK|SEK|NOK|DKK|HUF|RON|BGN|JPY|CNY|INR|CAD|AUD|NZD|"
                       "BRL|MXN|CLP|TWD|HKD|SGD|RUB|UAH|TRY|ILS|ZAR|KRW|BYN)(?![A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

std::optional<QString> currencyInPriceText(QStringView text)
{
    // Price texts are short; a long one is a whole block, not a price.
    if (text.size() > 200)
        text = text.first(200);
    if (const QRegularExpressionMatch code = isoCode().match(text); code.hasMatch())
        return code.captured(1).toUpper();
    qsizetype bestAt = -1;
    QStringView bestCode;
    for (const Sign &sign : signs) {
        const qsizetype at = text.indexOf(sign.text);
        // The earliest sign wins; at the same place the longer one, listed first.
        if (at >= 0 && (bestAt < 0 || at < bestAt)) {
            bestAt = at;
            bestCode = sign.code;
        }
    }
    if (bestAt < 0)
        return std::nullopt;
    return bestCode.toString();
}

std::optional<QString> currencyCode(const QString &currency, QStringView host)
{
    const QString trimmed = currency.trimmed();
    if (trimmed.size() == 3 && isoCode().match(trimmed).hasMatch())
        return trimmed.toUpper();
    const std::optional<QString> found = currencyInPriceText(trimmed);
    if (!found)
        return std::nullopt;
    if (found->size() == 3)
        return found;
    // A shared sign: the page's country decides; the dollar of a page
    // without one is the US dollar, the others stay unknown.
    const QStringView country = host.sliced(host.lastIndexOf(QLatin1Char('.')) + 1);
    for (const SharedSign &shared : sharedSigns) {
        if (*found == shared.sign && country.compare(shared.country, Qt::CaseInsensitive) == 0)
            return shared.code.toString();
    }
    if (*found == QLatin1String("$"))
        return QStringLiteral("USD");
    return std::nullopt;
}

} // namespace extraction
