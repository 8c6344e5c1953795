#include "crm/shopify/ShopifyDirectRepository.h"

#include "crm/CrmErrors.h"
#include "crm/JsonText.h"
#include "crm/shopify/ShopifyDirectService.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

constexpr std::array<std::pair<const char *, const char *>, 6> variantFieldNames { {
    { "variants[0].price", "price" },
    { "variants[0].compare_at_price", "compare_at_price" },
    { "variants[0].sku", "sku" },
    { "variants[0].barcode", "barcode" },
    { "variants[0].weight", "weight" },
    { "variants[0].weight_unit", "weight_unit" },
} };

// The value under the first of `keys` that is present and not null.
const json *firstPresent(const json &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const auto it = values.find(key);
        if (it != values.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

QString textOf(const json &values, std::initializer_list<const char *> keys)
{
    const json *value = firstPresent(values, keys);
    return value ? jsonTextForm(*value) : QString();
}

// The first present value whose text form is not empty.
QString nonEmptyText(const json &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text = textOf(values, { key });
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

json imageObject(const QString &image)
{
    if (image.startsWith(QLatin1String("http://")) || image.startsWith(QLatin1String("https://")))
        return json { { "src", jsonText(image) } };
    const qsizetype marker = image.indexOf(QLatin1String(";base64,"));
    return json { { "attachment", jsonText(marker >= 0 ? image.mid(marker + 8) : image) } };
}

json imagesOf(const json &values)
{
    json images = json::array();
    const json *source = firstPresent(values, { "image_1920", "images" });
    if (!source)
        return images;
    const auto add = [&images](const json &image) {
        const QString text = jsonTextForm(image);
        if (!image.is_null() && !text.isEmpty())
            images.push_back(imageObject(text));
    };
    if (source->is_array()) {
        for (const json &image : *source)
            add(image);
    } else {
        add(*source);
    }
    return images;
}

// compare_at_price, weight and weight_unit as a variant carries them.
void addVariantExtras(json &variant, const json &values)
{
    if (const json *compare = firstPresent(values, { "compare_at_price" }))
        variant["compare_at_price"] = ShopifyDirectRepository::formatPrice(*compare).toStdString();
    if (const json *weight = firstPresent(values, { "weight" })) {
        if (weight->is_number()) {
            variant["weight"] = *weight;
        } else {
            bool ok = false;
            const double number = jsonTextForm(*weight).trimmed().toDouble(&ok);
            if (ok && std::isfinite(number))
                variant["weight"] = number;
        }
    }
    if (const json *unit = firstPresent(values, { "weight_unit" }))
        variant["weight_unit"] = jsonTextForm(*unit).toStdString();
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
    if (price.is_number())
        return QString::number(price.get<double>(), 'f', 2);

    QString text = jsonTextForm(price).trimmed();
    text.remove(currencySigns);
    text.remove(whiteSpace);
    text = text.trimmed();
    if (text.isEmpty())
        return zero;
    const qsizetype commas = text.count(u',');
    const qsizetype dots = text.count(u'.');
    if (commas >= 1 && dots >= 1) {
        if (text.lastIndexOf(u',') > text.lastIndexOf(u'.')) {
            text.remove(u'.');
            text.replace(u',', u'.');
        } else {
            text.remove(u',');
        }
    } else if (commas == 1) {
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

json ShopifyDirectRepository::convertAttributesToOptions(const ProductAttributes &attributes)
{
    json options = json::array();
    for (const ProductAttribute &attribute : attributes) {
        json values = json::array();
        for (const QString &value : attribute.values)
            values.push_back(jsonText(value));
        options.push_back(
            json { { "name", jsonText(attribute.name) }, { "values", std::move(values) } });
    }
    return options;
}

json ShopifyDirectRepository::generateVariantsFromAttributes(const ProductAttributes &attributes,
                                                             const QString &price,
                                                             const QString &baseSku)
{
    json combinations = json::array({ json::object() });
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        const std::string option = "option" + std::to_string(i + 1);
        json next = json::array();
        for (const json &combination : combinations) {
            for (const QString &value : attributes.at(i).values) {
                json copy = combination;
                copy[option] = jsonText(value);
                next.push_back(std::move(copy));
            }
        }
        combinations = std::move(next);
    }
    json variants = json::array();
    for (std::size_t k = 0; k < combinations.size(); ++k) {
        json variant = combinations[k];
        variant["price"] = jsonText(price);
        variant["sku"] = baseSku.isEmpty()
            ? std::string()
            : (baseSku + u'-' + QString::number(k + 1)).toStdString();
        variant["inventory_management"] = "shopify";
        variants.push_back(std::move(variant));
    }
    return variants;
}

json ShopifyDirectRepository::buildProduct(const json &typed, const ProductAttributes &attributes)
{
    const json values = normalizeVariantFields(typed);
    json product = json::object();

    if (const QString title = nonEmptyText(values, { "title", "name" }); !title.isEmpty())
        product["title"] = jsonText(title);
    if (const QString body = nonEmptyText(values, { "body_html", "description" }); !body.isEmpty())
        product["body_html"] = jsonText(body);
    if (const json *type = firstPresent(values, { "categ_id", "product_type" }))
        product["product_type"] = type->is_string() ? *type : jsonText(jsonTextForm(*type));
    if (const json *vendor = firstPresent(values, { "seller_ids", "vendor" })) {
        if (vendor->is_array() && !vendor->empty())
            product["vendor"] = jsonText(jsonTextForm(vendor->front()));
        else if (vendor->is_string())
            product["vendor"] = *vendor;
    }
    if (const json *active = firstPresent(values, { "active" }))
        product["status"] = *active == json(true) ? "active" : "draft";
    if (const json *tags = firstPresent(values, { "tags" }))
        product["tags"] = *tags;

    const QString price = formatPrice(firstPresent(values, { "price", "list_price" })
                                          ? *firstPresent(values, { "price", "list_price" })
                                          : json());
    const QString baseSku = textOf(values, { "default_code", "sku" });
    json variants;
    if (attributes.isEmpty()) {
        variants = json::array({ json { { "price", jsonText(price) },
                                        { "sku", jsonText(baseSku) },
                                        { "barcode", jsonText(textOf(values, { "barcode" })) },
                                        { "inventory_management", "shopify" } } });
    } else {
        product["options"] = convertAttributesToOptions(attributes);
        variants = generateVariantsFromAttributes(attributes, price, baseSku);
    }
    for (json &variant : variants)
        addVariantExtras(variant, values);
    product["variants"] = std::move(variants);

    if (json images = imagesOf(values); !images.empty())
        product["images"] = std::move(images);
    return product;
}

QCoro::Task<SaveOutcome>
ShopifyDirectRepository::createProduct(json typed, Product product,
                                       std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    try {
        const qint64 id
            = co_await m_service->createProduct(buildProduct(typed, product.attributes));
        co_return CreatedProduct { json(id), std::nullopt };
    } catch (...) {
        co_return saveFailureOf(std::current_exception());
    }
}

bool ShopifyDirectRepository::hasCredentials() const
{
    return m_service->hasAccessToken();
}

QCoro::Task<bool> ShopifyDirectRepository::checkCredentials()
{
    // Kept by the task: the repository may be replaced while it waits.
    const auto service = m_service;
    const bool valid = co_await service->validateCredentials();
    if (!valid)
        service->clearAccessToken();
    co_return valid;
}

QCoro::Task<> ShopifyDirectRepository::logout()
{
    m_service->clearAccessToken();
    co_return;
}
