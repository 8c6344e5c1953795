#include "extraction/CurrencyText.h"

#include "extraction/CurrencySigns.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace extraction {

namespace {

struct Sign
{
    QStringView text;
    QStringView reading; // ISO code, or the sign itself while the country decides
};

// The signs a price text shows, longer ones first, so "NT$" is not read as "$".
const std::vector<Sign> &signs()
{
    static const std::vector<Sign> list = [] {
        std::vector<Sign> found;
        for (const CurrencySign &sign : currencySigns()) {
            if (sign.uses & QuickSign)
                found.push_back(
                    { sign.text, isSharedCurrencySign(sign.text) ? sign.text : sign.code });
        }
        std::stable_sort(found.begin(), found.end(), [](const Sign &a, const Sign &b) {
            return a.text.size() > b.text.size();
        });
        return found;
    }();
    return list;
}

// Three capital letters standing alone, as written beside amounts.
const QRegularExpression &isoCode()
{
    static const QRegularExpression pattern = [] {
        QStringList codes;
        for (const QStringView code : currencySignTexts(QuickCode))
            codes.append(code.toString());
        return QRegularExpression(u"(?<![A-Za-z])("_qs + codes.join(u'|') + u")(?![A-Za-z])"_qs,
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern;
}

// The code a sign found in a text stands for when the page's country does
// not decide: the dollar of a page without one is the US dollar, the other
// shared signs stay unknown.
std::optional<QString> defaultReading(QStringView sign)
{
    for (const CurrencySign &row : currencySigns()) {
        if ((row.uses & QuickSign) && row.text == sign && !row.code.isEmpty())
            return row.code.toString();
    }
    return std::nullopt;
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
    for (const Sign &sign : signs()) {
        const qsizetype at = text.indexOf(sign.text);
        // The earliest sign wins; at the same place the longer one, listed first.
        if (at >= 0 && (bestAt < 0 || at < bestAt)) {
            bestAt = at;
            bestCode = sign.reading;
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
    // A shared sign: the page's country decides.
    const QStringView country = host.sliced(host.lastIndexOf(QLatin1Char('.')) + 1);
    if (const std::optional<QStringView> code = sharedSignCurrency(*found, country))
        return code->toString();
    return defaultReading(*found);
}

} // namespace extraction
