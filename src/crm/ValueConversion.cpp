/*
 * Turns the values of a product form into the JSON types the field schema asks for. Each key's
 * record is looked up and convertValue applies the first rule that fits: price label, product type
 * label, then declared type. Prices go through the lenient reverseFormatNumber, other decimals
 * through the strict readDecimal.
 */
#include "crm/ValueConversion.h"

#include "crm/JsonText.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

using json = nlohmann::ordered_json;

namespace {

QString recordText(const json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return QString();
    return jsonTextForm(*it);
}

bool isPriceLabel(const QString &text)
{
    return text == QLatin1String("Prix de vente") || text == QLatin1String("Sales Price")
        || text == QLatin1String("list_price") || text == QLatin1String("price");
}

bool isProductTypeLabel(const QString &text)
{
    return text == QLatin1String("Type de produit") || text == QLatin1String("Product Type");
}

std::optional<double> readDecimal(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

double reverseFormatNumber(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString cleaned = text;
    cleaned.remove(whiteSpace);
    const qsizetype commas = cleaned.count(u',');
    const qsizetype dots = cleaned.count(u'.');
    if (commas >= 1 && dots >= 1) {
        // "1.234.567,89" has its last comma after its last dot, so the dots go and the comma
        // becomes the mark: 1234567.89. "1,234.56" takes the other branch and gives 1234.56.
        if (cleaned.lastIndexOf(u',') > cleaned.lastIndexOf(u'.')) {
            cleaned.remove(u'.');
            cleaned.replace(u',', u'.');
        } else {
            cleaned.remove(u',');
        }
    } else if (commas > 1) {
        // A number has one decimal mark at most, so repeated commas must be grouping: "1,234,567"
        // gives 1234567. A single comma is read as the mark: "49,90" gives 49.9.
        cleaned.remove(u',');
    } else if (commas == 1) {
        cleaned.replace(u',', u'.');
    }
    return readDecimal(cleaned).value_or(0.0);
}

json convertValue(const json &value, const json *record)
{
    if (!record || !record->is_object())
        return value;
    const QString label = recordText(*record, "string");
    const QString altLabel = recordText(*record, "label");
    const QString name = recordText(*record, "name");

    // Must stay ahead of the type rules: for a float field named list_price, "1 234,56" gives
    // 1234.56 here, while the float rule would give null.
    if (isPriceLabel(label) || isPriceLabel(altLabel) || isPriceLabel(name))
        return reverseFormatNumber(jsonTextForm(value));
    if ((isProductTypeLabel(label) || isProductTypeLabel(altLabel)) && value.is_null())
        return "product";

    const QString type = recordText(*record, "type");
    const QString text = jsonTextForm(value);
    if (type == QLatin1String("many2one") || type == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong number = text.trimmed().toLongLong(&ok);
        // The whole text must be an integer: "12" gives 12, "12.5" gives null.
        return ok ? json(number) : json();
    }
    if (type == QLatin1String("float") || type == QLatin1String("decimal")) {
        const auto number = readDecimal(text);
        return number ? json(*number) : json();
    }
    if (type == QLatin1String("boolean"))
        return text.toLower() == QLatin1String("true");
    return value;
}

json processProductDataWithFields(const json &fieldValues, const FieldSchema &schema)
{
    json typed = json::object();
    if (!fieldValues.is_object())
        return typed;
    for (const auto &[key, value] : fieldValues.items())
        typed[key] = convertValue(value, fieldRecord(schema, QString::fromStdString(key)));
    return typed;
}
