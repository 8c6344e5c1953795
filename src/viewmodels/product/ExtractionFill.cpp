#include "viewmodels/product/ExtractionFill.h"

#include "clipboard/ClipboardItem.h"
#include "crm/CrmFieldMapper.h"
#include "crm/FieldSchema.h"
#include "crm/JsonText.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The raw data keeps the image addresses as a member too; they are offered
// as pictures, not as a line of text.
constexpr const char *imageUrlsKey = "imageUrls";

bool isMany2one(const Json &record)
{
    return record.is_object() && record.contains("type") && record["type"] == "many2one";
}

// The schema's field of that name, unless it is one a page must not fill.
bool isFillableField(const FieldSchema &schema, const QString &fieldName)
{
    const Json *record = fieldRecord(schema, fieldName);
    return record && !isMany2one(*record);
}

// JSON-LD's own keywords ("@context", "@type", "@id") describe the record,
// not the product: offered, they would only be noise ("https://schema.org"
// as a fetchable address card, "Offer" as a value).
bool isJsonLdKeyword(const std::string &key)
{
    return key.starts_with('@');
}

// Each raw-data member with its text, in the record's order; members without
// text are left out.
std::vector<std::pair<QString, QString>> rawDataTexts(const Json &rawData)
{
    std::vector<std::pair<QString, QString>> texts;
    if (!rawData.is_object())
        return texts;
    for (const auto &[key, value] : rawData.items()) {
        if (key == imageUrlsKey || isJsonLdKeyword(key) || value.is_null())
            continue;
        QString text = rawDataText(value);
        if (!text.isEmpty())
            texts.emplace_back(QString::fromStdString(key), std::move(text));
    }
    return texts;
}

bool hasRawData(const ExtractedProduct &product)
{
    return product.rawData.is_object() && !product.rawData.empty();
}

// The values a plain reading offers, in the order the clipboard shows them.
QStringList genericTexts(const ExtractedProduct &product)
{
    QString price;
    if (product.price && !product.price->isEmpty())
        price = product.currency && !product.currency->isEmpty()
            ? *product.price + u' ' + *product.currency
            : *product.price;
    QStringList texts;
    for (const std::optional<QString> &value :
         { product.name, product.description, product.sku, std::optional<QString>(price),
           product.brand, product.category }) {
        if (value && !value->isEmpty())
            texts.append(*value);
    }
    return texts;
}

// The picture bytes behind Base64 text; nothing when the text is not Base64.
std::optional<QByteArray> decodedPicture(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

void writeValue(ProductViewModel &products, const QString &fieldName, const QString &text)
{
    // Straight into the current product: a page's unit must not drag the
    // purchase unit along as a form edit would.
    products.updateProduct(fieldName, jsonText(text));
}

} // namespace

QString rawDataText(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_object()) {
        if (value.empty())
            return QString();
        for (const auto &[key, member] : value.items()) {
            if (!isJsonLdKeyword(key) && member.is_string()
                && !member.get_ref<const std::string &>().empty())
                return QString::fromStdString(member.get<std::string>());
        }
        return jsonTextForm(value.begin().value());
    }
    if (value.is_array()) {
        QStringList lines;
        for (const Json &item : value) {
            if (!item.is_null())
                lines.append(jsonTextForm(item));
        }
        return lines.join(u'\n');
    }
    return jsonTextForm(value);
}

QCoro::Task<> addExtractedFieldsToClipboard(ClipboardViewModel &clipboard, ExtractedProduct product,
                                            ProductImageLoader &images,
                                            std::shared_ptr<LoadedPictures> loaded)
{
    QStringList texts;
    if (hasRawData(product)) {
        for (auto &[key, text] : rawDataTexts(product.rawData))
            texts.append(std::move(text));
    } else {
        texts = genericTexts(product);
    }
    for (const QString &text : std::as_const(texts))
        clipboard.addClipboardItem(ClipboardItem::fromText(text));

    // Only data and web addresses can give a picture; the loader checks the
    // rest (a data address without data, a download that is no picture).
    QStringList addresses;
    for (const QString &address : std::as_const(product.imageUrls)) {
        if (address.startsWith(QLatin1String("data:image/"))
            || address.startsWith(QLatin1String("http://"))
            || address.startsWith(QLatin1String("https://")))
            addresses.append(address);
    }
    ClipboardViewModel *target = &clipboard;
    co_await images.loadInOrder(
        std::move(addresses),
        [target](const QString &, const std::optional<QString> &picture) {
            if (picture) {
                if (std::optional<QByteArray> bytes = decodedPicture(*picture))
                    target->addClipboardItem(ClipboardItem::fromImage(*bytes));
            }
            return true;
        },
        std::move(loaded));
}

QCoro::Task<> populateFormFromExtractedProduct(ProductViewModel &products, ExtractedProduct product,
                                               QString crmType, ProductImageLoader &images,
                                               std::shared_ptr<LoadedPictures> loaded)
{
    const FieldSchema &schema = products.fieldSchema();
    if (hasRawData(product)) {
        for (const auto &[fieldName, text] : rawDataTexts(product.rawData)) {
            if (isFillableField(schema, fieldName))
                writeValue(products, fieldName, text);
        }
    } else {
        const std::pair<const char *, std::optional<QString>> generic[] = {
            { "name", product.name },   { "description", product.description },
            { "sku", product.sku },     { "price", product.cleanPrice() },
            { "brand", product.brand }, { "category", product.category },
        };
        for (const auto &[genericName, value] : generic) {
            if (!value || value->isEmpty())
                continue;
            const std::optional<QString> fieldName
                = CrmFieldMapper::getCrmFieldName(crmType, QString::fromLatin1(genericName));
            if (fieldName && isFillableField(schema, *fieldName))
                writeValue(products, *fieldName, *value);
        }
    }

    if (product.imageUrls.isEmpty())
        co_return;
    const std::optional<QString> imageField
        = CrmFieldMapper::getCrmFieldName(crmType, QStringLiteral("imageUrl"));
    if (!imageField || !fieldRecord(products.fieldSchema(), *imageField))
        co_return;
    ProductViewModel *target = &products;
    const QString field = *imageField;
    if (std::optional<QString> picture
        = co_await images.firstPicture(product.imageUrls, std::move(loaded)))
        target->updateProduct(field, jsonText(*picture));
}
