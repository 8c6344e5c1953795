#include "extraction/PriceText.h"

#include <QRegularExpression>

#include <cmath>

namespace extraction {

namespace {

// Shop pages use no-break and thin spaces inside prices, so "\s" must mean
// every Unicode space; digits stay ASCII.
constexpr auto unicodeSpaces = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;

// Decimal numbers as people type them: 12, 12.5, .5, 12., 1e3.
bool isDecimalNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Where both marks occur, the last one is the decimal mark and the other one
// groups thousands: "1.234,56" and "1,234.56" are both 1234.56.
QString normaliseDecimalMarks(QString text)
{
    const qsizetype points = text.count(QLatin1Char('.'));
    const qsizetype commas = text.count(QLatin1Char(','));
    if (commas == 1 && points == 0)
        return text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (points > 0 && commas > 0) {
        const bool commaIsDecimal = text.lastIndexOf(QLatin1Char(',')) > text.lastIndexOf(QLatin1Char('.'));
        if (commaIsDecimal) {
            text.remove(QLatin1Char('.'));
            return text.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        return text.remove(QLatin1Char(','));
    }
    return text;
}

} // namespace

std::optional<double> parseNumericPrice(const QString &text)
{
    static const QRegularExpression signs(QStringLiteral("[€$£¥₹]"));
    static const QRegularExpression codes(QStringLiteral("\\s*(EUR|USD|GBP|JPY|INR)\\s*"),
                                          anyCase | unicodeSpaces);
    QString value = text;
    value.remove(signs);
    value.remove(codes);
    value = value.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    value = normaliseDecimalMarks(std::move(value));
    if (!isDecimalNumber(value))
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString formatCleanPrice(double value)
{
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

QString cleanPriceText(const QString &text)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    static const QRegularExpression signs(QStringLiteral("[€$£¥₹]"));
    static const QRegularExpression codes(QStringLiteral("\\s*(EUR|USD|GBP|CHF|JPY)\\s*"),
                                          anyCase | unicodeSpaces);
    static const QRegularExpression spaces(QStringLiteral("\\s+"), unicodeSpaces);
    static const QRegularExpression labels(
        QStringLiteral("(Prix|Price|From|À partir de|Ab|Desde|Preis):?\\s*"), anyCase | unicodeSpaces);
    static const QRegularExpression taxNotes(
        QStringLiteral("\\s*(TTC|HT|incl\\.?\\s*TVA|excl\\.?\\s*TVA|inkl\\.?\\s*MwSt)"),
        anyCase | unicodeSpaces);

    QString value = text;
    value.remove(markup);
    value.remove(signs);
    value.remove(codes);
    value.replace(spaces, QStringLiteral(" "));
    value = value.trimmed();
    value.remove(labels);
    value.remove(taxNotes);
    return value.trimmed();
}

bool looksLikePrice(QStringView text)
{
    static const QRegularExpression pricePattern(QStringLiteral("[$€£¥]|[0-9]+[,.][0-9]{2}"));
    return pricePattern.match(text).hasMatch();
}

} // namespace extraction
