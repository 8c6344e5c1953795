/*
 * Translates loosely typed product values into one productSet input, sends it through the shared
 * service, and looks up products that already exist. createProduct first turns every picture into
 * an address, uploading those held as data, because buildProductSet can only refer to pictures by
 * address. Building the input is static and works on values alone, while uploads, queries and the
 * token go through m_service. Creation and lookup report failures as result values instead of
 * letting exceptions out; checkCredentials lets them pass.
 */
#include "crm/shopify/ShopifyDirectRepository.h"

#include "common/TimeLimit.h"
#include "crm/CrmErrors.h"
#include "crm/JsonText.h"
#include "crm/shopify/ShopifyDirectService.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Each left-hand name is one literal key, brackets and dot included, not a path into nested JSON.
// normalizeVariantFields copies its value to the plain name on the right.
constexpr std::array<std::pair<const char *, const char *>, 6> variantFieldNames { {
    { "variants[0].price", "price" },
    { "variants[0].compare_at_price", "compare_at_price" },
    { "variants[0].sku", "sku" },
    { "variants[0].barcode", "barcode" },
    { "variants[0].weight", "weight" },
    { "variants[0].weight_unit", "weight_unit" },
} };

// The option a product without options has: Shopify gives every product at
// least one variant, under this option and value.
const char *const defaultOptionName = "Title";
// buildProductSet relies on this pair to recognise a product without real options, so the declared
// option and its single variant must both use it.
const char *const defaultOptionValue = "Default Title";

// The value under the first of `keys` that is present and not null.
const json *firstPresent(const json &values, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority. The pointer returned refers into the given object
    // and is valid only while that object lives unchanged.
    for (const char *key : keys) {
        const auto it = values.find(key);
        if (it != values.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

QString textOf(const json &values, std::initializer_list<const char *> keys)
{
    // The first key that is not null decides, even if its text is empty; later keys are then not
    // consulted. nonEmptyText is the variant that moves on.
    const json *value = firstPresent(values, keys);
    return value ? jsonTextForm(*value) : QString();
}

// The first present value whose text form is not empty.
QString nonEmptyText(const json &values, std::initializer_list<const char *> keys)
{
    // Keys are tried one at a time, so with an empty "title" and a "name" of "Mug" the result is
    // "Mug".
    for (const char *key : keys) {
        const QString text = textOf(values, { key });
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// The type of a picture by its first bytes; PNG when unknown.
QString sniffedMimeType(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    // A RIFF container has its size in bytes 4 to 7 and its format name in bytes 8 to 11, so both
    // places are needed to tell WebP from other RIFF files.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return QStringLiteral("image/png");
}

// Accepts three forms: a web address, which is kept as it is, a data URL, and bare Base64 without
// a header. The result has either an address or decoded data, never both, and pictureSources uses
// that to decide what to upload.
ShopifyDirectRepository::Picture pictureOf(const QString &text)
{
    if (isWebAddress(text))
        return { text, {}, {} };
    QString mimeType;
    QString encoded = text;
    if (text.startsWith(QLatin1String("data:"))) {
        // In "data:image/png;base64,AAAA" the marker is at 14, so the type is the 9 characters
        // from position 5 and the payload starts at 14 + 8 = 22.
        const qsizetype marker = text.indexOf(QLatin1String(";base64,"));
        if (marker < 0)
            throw CrmException(QStringLiteral("A picture held as data is not Base64"));
        mimeType = text.mid(5, marker - 5).trimmed();
        encoded = text.mid(marker + 8);
    }
    // Base64 is a third longer than what it holds: refused before decoding.
    if (encoded.size() / 4 * 3 > ShopifyDirectRepository::largestPictureBytes)
        throw CrmException(QStringLiteral("A picture is larger than 20 MB"));
    // Decoding stops at the first illegal character instead of skipping it, so damaged text is
    // refused rather than uploaded as a broken picture.
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw CrmException(QStringLiteral("A picture held as data is not Base64"));
    // Bare Base64 has no declared type, and a declared type that is not an image is not used; the
    // bytes decide in both cases.
    if (!mimeType.startsWith(QLatin1String("image/")))
        mimeType = sniffedMimeType(decoded.decoded);
    return { {}, decoded.decoded, mimeType };
}

QString fileExtension(const QString &mimeType)
{
    // The part after the slash serves as the extension, so "image/webp" gives "webp"; only "jpeg"
    // is changed, to "jpg".
    const QString subtype = mimeType.section(u'/', 1);
    return subtype == QLatin1String("jpeg") ? QStringLiteral("jpg") : subtype;
}

// Tags as a list: a list as it is, a text split at its commas.
json tagsOf(const json &tags)
{
    json list = json::array();
    // Trims each tag and drops blank ones, so "red, ,blue" becomes "red" and "blue".
    const auto add = [&list](const QString &tag) {
        if (!tag.trimmed().isEmpty())
            list.push_back(tag.trimmed().toStdString());
    };
    if (tags.is_array()) {
        for (const json &tag : tags)
            add(jsonTextForm(tag));
    } else {
        for (const QString &tag : jsonTextForm(tags).split(u','))
            add(tag);
    }
    return list;
}

// Shopify's weight units by the usual short names.
std::optional<std::string> weightUnit(const QString &unit)
{
    const QString name = unit.trimmed().toLower();
    if (name == QLatin1String("kg"))
        return "KILOGRAMS";
    if (name == QLatin1String("g"))
        return "GRAMS";
    if (name == QLatin1String("lb"))
        return "POUNDS";
    if (name == QLatin1String("oz"))
        return "OUNCES";
    return std::nullopt;
}

// The variant's inventory item: tracked, with the product's weight.
json inventoryItem(const json &values)
{
    json item { { "tracked", true } };
    const json *weight = firstPresent(values, { "weight" });
    if (!weight)
        return item;
    // The weight may be a JSON number or a text. Text is read with a decimal point, so "1.5" is
    // taken and "1,5" is not. Whatever cannot be read as a finite number leaves the item tracked
    // but without a weight.
    bool ok = weight->is_number();
    const double number
        = ok ? weight->get<double>() : jsonTextForm(*weight).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return item;
    // Indexing with [] creates the nested objects as it goes. A missing weight unit counts as
    // kilograms.
    item["measurement"]["weight"]["value"] = number;
    item["measurement"]["weight"]["unit"]
        = weightUnit(textOf(values, { "weight_unit" })).value_or("KILOGRAMS");
    return item;
}

json imageFile(const QString &source)
{
    return json { { "originalSource", jsonText(source) }, { "contentType", "IMAGE" } };
}

json optionValue(const QString &option, const QString &value)
{
    return json { { "optionName", jsonText(option) }, { "name", jsonText(value) } };
}

// The options and their values in order: the attributes' first, then what
// only the variants name.
QList<ProductAttribute> optionsOf(const Product &product)
{
    QList<ProductAttribute> options;
    // An attribute without values is skipped, so every option returned has at least one value;
    // combinationsOf depends on that, since one empty option would leave it with no combinations
    // at all.
    for (const ProductAttribute &attribute : product.attributes) {
        if (!attribute.values.isEmpty())
            options.append(attribute);
    }
    for (const ProductVariant &variant : product.variants) {
        for (const auto &[name, value] : variant.options) {
            // Adds what the variants use but the attributes do not declare. With attribute Color
            // holding Red and a variant of Color Blue, Size M, the result is Color with Red and
            // Blue, then Size with M.
            qsizetype at = attributeIndex(options, name);
            if (at < 0) {
                options.append({ name, {} });
                at = options.size() - 1;
            }
            if (!options[at].values.contains(value))
                options[at].values.append(value);
        }
    }
    return options;
}

// Every combination of the options' values, the first option varying slowest.
QList<ProductVariant> combinationsOf(const QList<ProductAttribute> &options)
{
    // Starts from one variant without options, because each round extends the existing
    // combinations and an empty list would stay empty. Color (Red, Blue) and Size (S, M) give
    // Red/S, Red/M, Blue/S, Blue/M, so the count is the product of the value counts.
    QList<ProductVariant> combinations { ProductVariant {} };
    for (const ProductAttribute &option : options) {
        QList<ProductVariant> next;
        for (const ProductVariant &combination : std::as_const(combinations)) {
            for (const QString &value : option.values) {
                ProductVariant variant = combination;
                variant.options.append({ option.name, value });
                next.append(std::move(variant));
            }
        }
        combinations = std::move(next);
    }
    return combinations;
}

json productOptions(const QList<ProductAttribute> &options)
{
    json list = json::array();
    for (const ProductAttribute &option : options) {
        json values = json::array();
        for (const QString &value : option.values)
            values.push_back(json { { "name", jsonText(value) } });
        list.push_back(json { { "name", jsonText(option.name) }, { "values", std::move(values) } });
    }
    return list;
}

DuplicateLookup::FailureKind lookupFailureKindOf(std::exception_ptr failure)
{
    // Rethrowing is how the type behind an exception_ptr is examined. The empty handler swallows
    // everything but a time limit, so control reaches the general classification below.
    try {
        std::rethrow_exception(failure);
    } catch (const TimeLimitExceeded &) {
        return DuplicateLookup::FailureKind::TimedOut;
    } catch (...) { }
    return lookupFailureKind(saveFailureOf(failure).kind);
}

// A value in Shopify's search syntax: quoted, with quotes and backslashes escaped.
QString searchTerm(const char *field, QString value)
{
    // Backslashes are doubled first; in the other order the ones added before quotes would be
    // doubled too. A SKU of a"b becomes sku:"a\"b".
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return QString::fromLatin1(field) + QStringLiteral(":\"") + value + u'"';
}

} // namespace

ShopifyDirectRepository::ShopifyDirectRepository(std::shared_ptr<ShopifyDirectService> service)
    : m_service(std::move(service))
{ }

json ShopifyDirectRepository::filterProduct(const json &fieldValues) const
{
    return filterWithAlwaysKept(fieldValues, "active");
}

json ShopifyDirectRepository::normalizeVariantFields(const json &typed)
{
    json values = typed.is_object() ? typed : json::object();
    // A plain name already present wins, even when its value is null. The bracketed key stays
    // beside the copy.
    for (const auto &[source, plain] : variantFieldNames) {
        if (values.contains(source) && !values.contains(plain))
            values[plain] = values[source];
    }
    return values;
}

QString ShopifyDirectRepository::formatPrice(const json &price)
{
    static const QRegularExpression currencySigns(QStringLiteral("[\\$€£¥₹]"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QString zero = QStringLiteral("0.00");
    if (price.is_null())
        return zero;
    // JSON numbers need no guess about separators and skip the text rules below.
    if (price.is_number())
        return QString::number(price.get<double>(), 'f', 2);

    QString text = jsonTextForm(price).trimmed();
    text.remove(currencySigns);
    text.remove(whiteSpace);
    text = text.trimmed();
    if (text.isEmpty())
        return zero;
    // A separator may mark decimals or thousands, so the counts and positions of commas and dots
    // decide how the text is read.
    const qsizetype commas = text.count(u',');
    const qsizetype dots = text.count(u'.');
    if (commas >= 1 && dots >= 1) {
        // With both present, the one further right is the decimal mark: "1.234,56" and "1,234.56"
        // both become 1234.56.
        if (text.lastIndexOf(u',') > text.lastIndexOf(u'.')) {
            text.remove(u'.');
            text.replace(u',', u'.');
        } else {
            text.remove(u',');
        }
    } else if (commas == 1) {
        // A lone comma is judged by the characters after it. "12,5" has one, so it reads as 12.50;
        // "1,234" has three, so it reads as 1234.00.
        const qsizetype comma = text.indexOf(u',');
        if (text.size() - comma - 1 <= 2)
            text.replace(u',', u'.');
        else
            text.remove(u',');
    } else if (commas > 1) {
        text.remove(u',');
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return zero;
    return QString::number(number, 'f', 2);
}

qint64 ShopifyDirectRepository::idNumber(const QString &gid)
{
    bool ok = false;
    // The last section of a text without slashes is the whole text, so a bare "42" gives 42 as
    // well.
    const qint64 number = gid.section(u'/', -1).toLongLong(&ok);
    return ok ? number : 0;
}

QList<ShopifyDirectRepository::Picture> ShopifyDirectRepository::picturesOf(const json &typed)
{
    QList<Picture> pictures;
    // Only one of the two fields is read: when image_1920 is present and not null, images is
    // ignored.
    const json *source = firstPresent(typed, { "image_1920", "images" });
    if (!source)
        return pictures;
    const auto add = [&pictures](const json &image) {
        const QString text = jsonTextForm(image).trimmed();
        if (!image.is_null() && !text.isEmpty())
            pictures.append(pictureOf(text));
    };
    if (source->is_array()) {
        // A list may mix plain texts with objects that hold their picture under "src". An object
        // without it yields null, which add skips.
        for (const json &image : *source)
            add(image.is_object() ? image.value("src", json()) : image);
    } else {
        add(*source);
    }
    return pictures;
}

json ShopifyDirectRepository::buildProductSet(const json &typed, const Product &product,
                                              const QStringList &fileSources)
{
    // From here on the plain field names are enough, since values given only under variants[0]
    // names have been copied to them.
    const json values = normalizeVariantFields(typed);
    json input = json::object();

    // Empty texts are left out of the input instead of being sent as blank values; the description
    // below follows the same rule.
    if (const QString title = nonEmptyText(values, { "title", "name" }); !title.isEmpty())
        input["title"] = jsonText(title);
    if (const QString body = nonEmptyText(values, { "body_html", "description" }); !body.isEmpty())
        input["descriptionHtml"] = jsonText(body);
    if (const json *vendor = firstPresent(values, { "seller_ids", "vendor" })) {
        // A list contributes its first entry only, and a text is taken as it is. Other kinds of
        // value set no vendor.
        if (vendor->is_array() && !vendor->empty())
            input["vendor"] = jsonText(jsonTextForm(vendor->front()));
        else if (vendor->is_string())
            input["vendor"] = *vendor;
    }
    if (const json *type = firstPresent(values, { "categ_id", "product_type" }))
        input["productType"] = jsonText(jsonTextForm(*type));
    // Only the JSON value true activates the product; a number 1 or the text "true" gives DRAFT.
    // An absent or null value sends no status.
    if (const json *active = firstPresent(values, { "active" }))
        input["status"] = *active == json(true) ? "ACTIVE" : "DRAFT";
    if (const json *tags = firstPresent(values, { "tags" }); tags && !tagsOf(*tags).empty())
        input["tags"] = tagsOf(*tags);

    const json *basePrice = firstPresent(values, { "price", "list_price" });
    // A missing price is passed on as null, which formatPrice turns into "0.00", so every variant
    // ends up with a price.
    const QString price = formatPrice(basePrice ? *basePrice : json());
    const json *baseCompare = firstPresent(values, { "compare_at_price" });
    const QString baseSku = textOf(values, { "default_code", "sku" });
    const QString baseBarcode = textOf(values, { "barcode" });

    QStringList sources = fileSources;
    QList<ProductAttribute> options = optionsOf(product);
    QList<ProductVariant> variants = product.variants;
    // Variants come from one of three places: the product's own list, else all combinations of its
    // options, else a single default variant. The flag is set for the last two and later allows
    // SKUs to be derived from the product's.
    const bool generated = variants.isEmpty();
    if (generated)
        variants = options.isEmpty() ? QList<ProductVariant> {} : combinationsOf(options);
    // Reached only when there are neither variants nor options. The single variant takes over the
    // product's own SKU and barcode; generated combinations get no barcode, as one code cannot
    // identify several variants.
    if (variants.isEmpty()) {
        options = { { QString::fromLatin1(defaultOptionName),
                      { QString::fromLatin1(defaultOptionValue) } } };
        ProductVariant only;
        only.options = { { options[0].name, options[0].values[0] } };
        only.reference = baseSku;
        only.barcode = baseBarcode;
        variants = { only };
    }
    // Written after the default option may have replaced the list, so the declared options match
    // those the variants name.
    input["productOptions"] = productOptions(options);

    json variantList = json::array();
    for (qsizetype k = 0; k < variants.size(); ++k) {
        const ProductVariant &variant = variants.at(k);
        json entry = json::object();
        json optionValues = json::array();
        for (const auto &[name, value] : variant.options)
            optionValues.push_back(optionValue(name, value));
        entry["optionValues"] = std::move(optionValues);
        // A variant's own price goes before the product's, and the compare-at price below follows
        // the same order but is left out when neither has one.
        entry["price"]
            = jsonText(variant.price.isEmpty() ? price : formatPrice(jsonText(variant.price)));
        if (!variant.compareAtPrice.isEmpty())
            entry["compareAtPrice"] = jsonText(formatPrice(jsonText(variant.compareAtPrice)));
        else if (baseCompare)
            entry["compareAtPrice"] = jsonText(formatPrice(*baseCompare));
        QString sku = variant.reference;
        // Generated variants get numbered SKUs to stay distinct: "TEE" with four combinations
        // gives TEE-1 to TEE-4. A single variant under the default option name keeps "TEE"
        // unchanged. Variants supplied by the product without a reference get no SKU, because
        // nothing is invented for them.
        if (sku.isEmpty() && generated && !baseSku.isEmpty())
            sku = variants.size() == 1 && options.size() == 1
                    && options[0].name == QLatin1String(defaultOptionName)
                ? baseSku
                : baseSku + u'-' + QString::number(k + 1);
        if (!sku.isEmpty())
            entry["sku"] = jsonText(sku);
        if (!variant.barcode.isEmpty())
            entry["barcode"] = jsonText(variant.barcode);
        // The weight comes from the product's values, so all variants carry the same one.
        entry["inventoryItem"] = inventoryItem(values);
        // A variant's own picture by its address; the product lists it too.
        if (isWebAddress(variant.imageUrl)) {
            // Only web addresses are used here, so pictures held as data must have been through
            // withStagedVariantPictures before. The address is added to the product's files once,
            // even when several variants share it.
            entry["file"] = imageFile(variant.imageUrl);
            if (!sources.contains(variant.imageUrl))
                sources.append(variant.imageUrl);
        }
        variantList.push_back(std::move(entry));
    }
    input["variants"] = std::move(variantList);

    // The product's own pictures come first in their given order, followed by those only variants
    // use.
    if (!sources.isEmpty()) {
        json files = json::array();
        for (const QString &source : std::as_const(sources))
            files.push_back(imageFile(source));
        input["files"] = std::move(files);
    }
    if (!product.sourceUrl.isEmpty())
        input["metafields"] = json::array({ json { { "namespace", "marbleweft" },
                                                   { "key", "source_url" },
                                                   { "type", "url" },
                                                   { "value", jsonText(product.sourceUrl) } } });
    return input;
}

QCoro::Task<QStringList> ShopifyDirectRepository::pictureSources(QList<Picture> pictures)
{
    QStringList sources;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        Picture &picture = pictures[i];
        if (!picture.address.isEmpty()) {
            sources.append(picture.address);
            continue;
        }
        // The number is the position in the whole list, web addresses included, so an upload after
        // one address is named picture-2.
        const QString filename
            = QStringLiteral("picture-%1.%2").arg(i + 1).arg(fileExtension(picture.mimeType));
        // Uploads run one after another, which keeps the sources in picture order. The bytes are
        // moved out, not copied, because a picture can be many megabytes.
        sources.append(
            co_await m_service->uploadPicture(std::move(picture.data), picture.mimeType, filename));
    }
    co_return sources;
}

QCoro::Task<QList<ProductVariant>>
ShopifyDirectRepository::withStagedVariantPictures(QList<ProductVariant> variants)
{
    QHash<QString, QString> staged;
    for (qsizetype i = 0; i < variants.size(); ++i) {
        // This reference stays valid across the upload below because the coroutine owns the list
        // and does not resize it.
        QString &image = variants[i].imageUrl;
        if (!image.startsWith(QLatin1String("data:")))
            continue;
        // Keyed by the complete data text, so ten variants with the same embedded picture cause
        // one upload and share its address.
        if (const auto known = staged.constFind(image); known != staged.cend()) {
            image = *known;
            continue;
        }
        Picture picture = pictureOf(image);
        const QString filename
            = QStringLiteral("variant-%1.%2").arg(i + 1).arg(fileExtension(picture.mimeType));
        const QString source = co_await m_service->uploadPicture(std::move(picture.data),
                                                                 picture.mimeType, filename);
        // Must come before the assignment: image still holds the data text that serves as the key,
        // and afterwards it holds the address.
        staged.insert(image, source);
        image = source;
    }
    co_return variants;
}

std::optional<QUrl> ShopifyDirectRepository::productLink(qint64 id) const
{
    // idNumber gives 0 for an unreadable id, so such a product gets no link. The domain is checked
    // because it becomes the host of the address.
    if (id <= 0 || !ShopifyAddress::isValidShopDomain(m_service->shopDomain()))
        return std::nullopt;
    return QUrl(
        QStringLiteral("https://%1/admin/products/%2").arg(m_service->shopDomain()).arg(id));
}

QCoro::Task<SaveOutcome>
ShopifyDirectRepository::createProduct(json typed, Product product,
                                       std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    // Kept by the task: the repository may be replaced while it waits.
    const auto service = m_service;
    try {
        // Reading the pictures happens inside the try block, so a malformed or oversized one is
        // returned as a failed save. Both picture steps finish before buildProductSet, which needs
        // their addresses.
        const QStringList sources = co_await pictureSources(picturesOf(typed));
        product.variants = co_await withStagedVariantPictures(std::move(product.variants));
        const QString gid
            = co_await service->createProduct(buildProductSet(typed, product, sources));
        const qint64 number = idNumber(gid);
        // When the GID ends in no number, the whole GID text is kept as the id and the link is
        // empty.
        co_return CreatedProduct { number > 0 ? json(number) : json(gid.toStdString()),
                                   productLink(number) };
    } catch (...) {
        co_return saveFailureOf(std::current_exception());
    }
}

QCoro::Task<DuplicateLookup> ShopifyDirectRepository::findDuplicates(DuplicateQuery query)
{
    try {
        // Awaited here rather than handed on as a task, so that a timeout or a failed query is
        // caught below and becomes a failed lookup.
        co_return co_await withTimeLimit(lookUp(std::move(query)), m_lookupLimit,
                                         QStringLiteral("Shopify did not answer in time"));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        co_return DuplicateLookup::failed(lookupFailureKindOf(failure), failureText(failure));
    }
}

QCoro::Task<DuplicateLookup> ShopifyDirectRepository::lookUp(DuplicateQuery query)
{
    const auto service = m_service;
    const QString sku = query.reference.trimmed();
    const QString handle = query.handle.trimmed();
    // With nothing to search for, the answer is an empty result without a request; the query built
    // below would otherwise have empty parentheses and no fields.
    if (sku.isEmpty() && handle.isEmpty())
        co_return DuplicateLookup::found({});
    QStringList parameters;
    QStringList fields;
    json variables = json::object();
    // Each search adds its parameter, field and variable together, because GraphQL refuses a
    // declared variable that is unused or a required one that is missing. With only a SKU, the
    // operation declares just $sku and asks just for bySku.
    if (!sku.isEmpty()) {
        parameters.append(QStringLiteral("$sku: String!"));
        fields.append(QStringLiteral(
            "bySku: productVariants(first: 5, query: $sku) { nodes { sku product { id } } }"));
        variables["sku"] = searchTerm("sku", sku).toStdString();
    }
    if (!handle.isEmpty()) {
        parameters.append(QStringLiteral("$handle: String!"));
        fields.append(
            QStringLiteral("byHandle: products(first: 5, query: $handle) { nodes { id handle } }"));
        variables["handle"] = searchTerm("handle", handle).toStdString();
    }
    const QString operation = QStringLiteral("query duplicates(") + parameters.join(u',')
        + QStringLiteral(") { ") + fields.join(u' ') + QStringLiteral(" }");
    const json data = co_await service->graphql(operation, variables);

    QList<DuplicateMatch> matches;
    // Gives an empty list when the alias is absent or has another shape, so both loops below can
    // run even if only one search was sent.
    const auto nodes = [&data](const char *alias) {
        const json connection = data.value(alias, json());
        const json list = connection.is_object() ? connection.value("nodes", json()) : json();
        return list.is_array() ? list : json::array();
    };
    for (const json &variant : nodes("bySku")) {
        // The store's search is by prefix and word: only the same SKU counts.
        if (!variant.is_object() || jsonTextForm(variant.value("sku", json())) != sku)
            continue;
        const json owner = variant.value("product", json());
        // A variant without a readable product still counts as a match, with the id "0" and no
        // link.
        const QString id = owner.is_object() ? jsonTextForm(owner.value("id", json())) : QString();
        matches.append({ DuplicateMatch::Field::Reference, QString::number(idNumber(id)),
                         productLink(idNumber(id)) });
    }
    for (const json &found : nodes("byHandle")) {
        // The handle must equal the trimmed one exactly, as with the SKU. A product found by both
        // searches appears twice, once for each field.
        if (!found.is_object() || jsonTextForm(found.value("handle", json())) != handle)
            continue;
        const QString id = jsonTextForm(found.value("id", json()));
        matches.append({ DuplicateMatch::Field::Handle, QString::number(idNumber(id)),
                         productLink(idNumber(id)) });
    }
    co_return DuplicateLookup::found(std::move(matches));
}

bool ShopifyDirectRepository::hasCredentials() const
{
    return m_service->hasAccessToken();
}

QCoro::Task<bool> ShopifyDirectRepository::checkCredentials()
{
    // Kept by the task: the repository may be replaced while it waits.
    const auto service = m_service;
    // If this throws, the exception goes to the caller and the token is kept; only a definite
    // refusal clears it.
    const bool valid = co_await service->validateCredentials();
    if (!valid)
        service->clearAccessToken();
    co_return valid;
}

QCoro::Task<> ShopifyDirectRepository::logout()
{
    // The service is shared, so every holder of it loses the token, not just this repository.
    m_service->clearAccessToken();
    co_return;
}
