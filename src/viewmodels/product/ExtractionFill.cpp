#include "viewmodels/product/ExtractionFill.h"

#include "clipboard/ClipboardItem.h"
#include "crm/CrmFieldMapper.h"
#include "crm/FieldSchema.h"
#include "crm/JsonText.h"
#include "extraction/PriceText.h"
#include "extraction/ProductMerge.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <algorithm>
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

// A web address in the raw data is a picture, a vocabulary term
// ("http://schema.org/InStock") or the page itself: nothing a user reads.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("//"));
}

// A text or number on its own; empty for anything else.
QString scalarText(const Json &value)
{
    if (value.is_string()) {
        QString text = QString::fromStdString(value.get_ref<const std::string &>()).trimmed();
        return isWebAddress(text) ? QString() : text;
    }
    if (value.is_number())
        return jsonTextForm(value);
    return QString();
}

// Each raw-data member with its readable text, in the record's order;
// members without one are left out.
std::vector<std::pair<QString, QString>> readableMembers(const Json &rawData)
{
    std::vector<std::pair<QString, QString>> texts;
    if (!rawData.is_object())
        return texts;
    for (const auto &[key, value] : rawData.items()) {
        if (key == imageUrlsKey || isJsonLdKeyword(key))
            continue;
        QString text = readableText(value);
        if (!text.isEmpty())
            texts.emplace_back(QString::fromStdString(key), std::move(text));
    }
    return texts;
}

// The price as a user reads it: the cleaned number with its currency code
// ("499 EUR", never the page's "499€499€499").
QString offeredPrice(const ExtractedProduct &product)
{
    const std::optional<QString> price = product.cleanPrice();
    if (!price || price->isEmpty())
        return QString();
    std::optional<QString> currency = product.currency;
    if (!currency || currency->isEmpty())
        currency = product.priceCurrency();
    if (!product.numericPrice() || !currency || currency->isEmpty())
        return *price;
    return *price + u' ' + *currency;
}

// The product's own values, in the order the clipboard shows them.
QStringList productTexts(const ExtractedProduct &product)
{
    QStringList texts;
    for (const std::optional<QString> &value :
         { product.name, product.description, product.sku,
           std::optional<QString>(offeredPrice(product)), product.brand, product.category }) {
        if (value && !value->trimmed().isEmpty())
            texts.append(value->trimmed());
    }
    return texts;
}

// How two offered texts are compared: white space runs count as one space.
QString comparable(const QString &text)
{
    return text.simplified();
}

// The texts one fetch offers, each once and none the clipboard already
// lists (the same page fetched again adds nothing). The price's other
// spellings ("129.00" beside "129.00 EUR") count as offered.
QStringList textsToOffer(const ExtractedProduct &product, const QList<ClipboardItem> &listed)
{
    QSet<QString> seen;
    for (const ClipboardItem &item : listed) {
        if (item.type() == ClipboardItemType::Text && item.text())
            seen.insert(comparable(*item.text()));
    }
    QStringList offered;
    const auto offer = [&](const QString &text) {
        const QString key = comparable(text);
        if (key.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        offered.append(text);
    };
    const QStringList own = productTexts(product);
    for (const QString &text : own)
        offer(text);
    for (const std::optional<QString> &price : { product.price, product.cleanPrice() }) {
        if (price)
            seen.insert(comparable(*price));
    }
    for (const auto &[key, text] : readableMembers(product.rawData))
        offer(text);
    return offered;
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

bool listsPicture(const QList<ClipboardItem> &items, const QByteArray &bytes)
{
    const ImageFingerprint fingerprint = ImageFingerprint::of(bytes);
    return std::any_of(items.cbegin(), items.cend(), [&](const ClipboardItem &item) {
        return item.hasSameImage(bytes, fingerprint);
    });
}

// Only data and web addresses can give a picture (the loader checks the
// rest: a data address without data, a download that is no picture); the
// product's first ones only.
QStringList pictureAddresses(const QStringList &imageUrls)
{
    QStringList addresses;
    for (const QString &address : imageUrls) {
        if (addresses.size() == extraction::maxProductPictures)
            break;
        if (address.startsWith(QLatin1String("data:image/"))
            || address.startsWith(QLatin1String("http://"))
            || address.startsWith(QLatin1String("https://")))
            addresses.append(address);
    }
    return addresses;
}

void writeValue(ProductViewModel &products, const QString &fieldName, const QString &text)
{
    // Straight into the current product: a page's unit must not drag the
    // purchase unit along as a form edit would.
    products.updateProduct(fieldName, jsonText(text));
}

// The values read from the page under their generic names.
std::vector<std::pair<const char *, std::optional<QString>>>
genericValues(const ExtractedProduct &product)
{
    return { { "name", product.name },         { "description", product.description },
             { "sku", product.sku },           { "price", product.cleanPrice() },
             { "currency", product.currency }, { "brand", product.brand },
             { "category", product.category } };
}

// A variant's price as the product's price is written: the plain number.
QString cleanVariantPrice(const std::optional<QString> &price)
{
    if (!price)
        return QString();
    if (const std::optional<double> value = extraction::parseNumericPrice(*price))
        return extraction::formatCleanPrice(*value);
    return price->trimmed();
}

ProductVariant productVariantOf(const ExtractedVariant &read)
{
    ProductVariant variant;
    variant.options = read.options;
    variant.price = cleanVariantPrice(read.price);
    variant.compareAtPrice = cleanVariantPrice(read.listPrice);
    variant.reference = read.sku.value_or(QString()).trimmed();
    variant.barcode = read.barcode.value_or(QString()).trimmed();
    variant.imageUrl = read.imageUrl.value_or(QString()).trimmed();
    return variant;
}

// The page's attributes join those the product has (values added, none
// removed); its variants replace the product's, which came from an earlier
// reading of the page at most.
void writeVariants(ProductViewModel &products, const ExtractedProduct &product)
{
    if (product.variants.isEmpty())
        return;
    const int index = products.currentProductIndex();
    for (const ExtractedAttribute &attribute : product.attributes)
        products.addAttribute(index, attribute.name, attribute.values);
    ProductVariants variants;
    for (const ExtractedVariant &variant : product.variants) {
        if (variants.size() == maxProductVariants)
            break;
        variants.append(productVariantOf(variant));
    }
    products.setVariants(index, std::move(variants));
}

// The currency the page's price is in: the one the page names, else the
// sign or code in the price text.
QString pageCurrency(const ExtractedProduct &product)
{
    if (product.currency && !product.currency->trimmed().isEmpty())
        return product.currency->trimmed().toUpper();
    return product.priceCurrency().value_or(QString());
}

// A list price above the price: the price before a reduction.
std::optional<double> reducedFrom(const ExtractedProduct &product, double price)
{
    if (!product.listPrice)
        return std::nullopt;
    const std::optional<double> listPrice = extraction::parseNumericPrice(*product.listPrice);
    if (!listPrice || *listPrice <= price)
        return std::nullopt;
    return listPrice;
}

} // namespace

RuledValues ruledPriceValues(const ExtractedProduct &product, const PriceRules &rules, QDate today)
{
    RuledValues ruled;
    const std::optional<double> price = product.numericPrice();
    if (!price)
        return ruled;
    const QString currency = pageCurrency(product);
    const RuledPrice companyPrice = applyPriceRules(rules, *price, currency, today);
    PriceOrigin origin;
    origin.sourcePrice = product.cleanPrice().value_or(QString());
    origin.sourceCurrency = currency;
    origin.kind = companyPrice.kind;
    ruled.origin = origin;
    if (!companyPrice.applied())
        return ruled;
    ruled.origin->companyPrice = companyPrice.amountText();
    ruled.origin->companyCurrency = companyPrice.currency;
    ruled.origin->staleRateDays = companyPrice.staleRateDays.value_or(0);
    ruled.values.emplace_back("price", companyPrice.amountText());
    ruled.values.emplace_back("currency", companyPrice.currency);
    if (const std::optional<double> listPrice = reducedFrom(product, *price);
        listPrice && rules.listPriceAsCompareAt) {
        if (const RuledPrice compareAt = applyPriceRules(rules, *listPrice, currency, today);
            compareAt.applied() && compareAt.cents > companyPrice.cents)
            ruled.values.emplace_back("compareAtPrice", compareAt.amountText());
    }
    return ruled;
}

QString priceOriginText(const PriceOrigin &origin)
{
    const QString source = origin.sourceCurrency.isEmpty()
        ? origin.sourcePrice
        : origin.sourcePrice + u' ' + origin.sourceCurrency;
    switch (origin.kind) {
    case RuledPriceKind::Applied: {
        //% "Source: %1 → %2 by your company's rules"
        QString text = qtTrId("catalogue_price_source_ruled")
                           .arg(source, origin.companyPrice + u' ' + origin.companyCurrency);
        if (origin.staleRateDays > 0)
            text += u'\n' + /*% "The %1 rate is %n days old." */ qtTrId(
                                "catalogue_price_rate_stale", origin.staleRateDays)
                                .arg(origin.sourceCurrency);
        return text;
    }
    case RuledPriceKind::MissingRate:
        //% "Filled as read (%1): your company's rules have no rate for %2."
        return qtTrId("catalogue_price_no_rate").arg(source, origin.sourceCurrency);
    case RuledPriceKind::NoCurrency:
        //% "Filled as read (%1): the page names no currency for your company's rules."
        return qtTrId("catalogue_price_no_currency").arg(source);
    case RuledPriceKind::NotPositive:
        //% "Filled as read (%1): your company's rules price only amounts above zero."
        return qtTrId("catalogue_price_not_positive").arg(source);
    case RuledPriceKind::TooLarge:
        break;
    }
    //% "Filled as read (%1): too large for your company's rules."
    return qtTrId("catalogue_price_too_large").arg(source);
}

QString readableText(const Json &value)
{
    if (value.is_object()) {
        // A named thing (a brand, a seller) reads as its name; any other
        // record (an offer, a rating, a review) is no value of its own.
        const auto name = value.find("name");
        return name == value.end() ? QString() : scalarText(*name);
    }
    if (value.is_array()) {
        QStringList lines;
        for (const Json &item : value) {
            if (QString text = item.is_object() ? readableText(item) : scalarText(item);
                !text.isEmpty())
                lines.append(std::move(text));
        }
        return lines.join(u'\n');
    }
    return scalarText(value);
}

QCoro::Task<> addExtractedFieldsToClipboard(ClipboardViewModel &clipboard, ExtractedProduct product,
                                            ProductImageLoader &images,
                                            std::shared_ptr<LoadedPictures> loaded)
{
    QList<ClipboardItem> texts;
    for (const QString &text : textsToOffer(product, clipboard.clipboardItems()))
        texts.append(ClipboardItem::fromText(text));
    clipboard.addClipboardItems(texts);

    ClipboardViewModel *target = &clipboard;
    co_await images.loadInOrder(
        pictureAddresses(product.imageUrls),
        [target](const QString &, const std::optional<QString> &picture) {
            if (!picture)
                return true;
            // Two addresses of one picture, or a picture an earlier fetch of
            // the page already offered, are listed once.
            if (std::optional<QByteArray> bytes = decodedPicture(*picture);
                bytes && !listsPicture(target->clipboardItems(), *bytes))
                target->addClipboardItem(ClipboardItem::fromImage(*bytes));
            return true;
        },
        std::move(loaded));
}

QCoro::Task<> populateFormFromExtractedProduct(ProductViewModel &products, ExtractedProduct product,
                                               QString crmType, ProductImageLoader &images,
                                               std::shared_ptr<LoadedPictures> loaded,
                                               std::optional<PriceRules> rules, QDate today)
{
    const FieldSchema &schema = products.fieldSchema();
    // What the readers found comes first, by the CRM's names for it; the raw
    // data's members may then fill further fields of the schema, never one
    // already written. The company's prices come before the page's.
    QSet<QString> written;
    const auto writeGeneric = [&](const char *genericName, const QString &value) {
        const std::optional<QString> fieldName
            = CrmFieldMapper::getCrmFieldName(crmType, QString::fromLatin1(genericName));
        if (!fieldName || written.contains(*fieldName) || !isFillableField(schema, *fieldName))
            return std::optional<QString>();
        writeValue(products, *fieldName, value);
        written.insert(*fieldName);
        return fieldName;
    };
    if (rules) {
        RuledValues ruled = ruledPriceValues(product, *rules, today);
        for (const auto &[genericName, value] : ruled.values)
            writeGeneric(genericName, value);
        if (ruled.origin) {
            ruled.origin->field = CrmFieldMapper::getCrmFieldName(crmType, QStringLiteral("price"))
                                      .value_or(QString());
            products.setCurrentPriceOrigin(std::move(ruled.origin));
        }
    }
    for (const auto &[genericName, value] : genericValues(product)) {
        if (value && !value->trimmed().isEmpty())
            writeGeneric(genericName, value->trimmed());
    }
    for (const auto &[fieldName, text] : readableMembers(product.rawData)) {
        if (!written.contains(fieldName) && isFillableField(schema, fieldName)) {
            writeValue(products, fieldName, text);
            written.insert(fieldName);
        }
    }

    writeVariants(products, product);

    if (product.imageUrls.isEmpty())
        co_return;
    const std::optional<QString> imageField
        = CrmFieldMapper::getCrmFieldName(crmType, QStringLiteral("imageUrl"));
    if (!imageField || !fieldRecord(products.fieldSchema(), *imageField))
        co_return;
    ProductViewModel *target = &products;
    const QString field = *imageField;
    if (std::optional<QString> picture
        = co_await images.firstPicture(pictureAddresses(product.imageUrls), std::move(loaded)))
        target->updateProduct(field, jsonText(*picture));
}
