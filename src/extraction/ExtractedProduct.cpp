/*
 * Keeps the values read from one product page and converts them to a JSON record and back. The
 * price stays the text that was found; the number, the clean text and the currency code are worked
 * out from it at each call and not stored. Writing and reading mirror each other member by member,
 * so a new field has to be added to both toJson and fromJson. Reading is lenient: a member of the
 * wrong type is treated as absent or skipped, and the rest of the record still loads.
 */
#include "extraction/ExtractedProduct.h"

#include "extraction/PriceText.h"

// The entry list holds the data and the hash maps each name to its index there. Entries are not
// removed or reordered, so a stored index stays right; code that erased one would have to renumber
// those after it.
void Specifications::set(const QString &name, const QString &value)
{
    const auto it = m_positions.constFind(name);
    if (it != m_positions.constEnd()) {
        m_entries[size_t(*it)].second = value;
        return;
    }
    // The index is taken before the entry is added: with two entries present the new one gets
    // position 2. After emplace_back the size would point one past it.
    m_positions.insert(name, qsizetype(m_entries.size()));
    m_entries.emplace_back(name, value);
}

std::optional<QString> Specifications::value(const QString &name) const
{
    const auto it = m_positions.constFind(name);
    if (it == m_positions.constEnd())
        return std::nullopt;
    return m_entries[size_t(*it)].second;
}

bool Specifications::operator==(const Specifications &other) const
{
    // The positions follow from the entries, so comparing them would add nothing. Order counts:
    // the same pairs set in another order are not equal.
    return m_entries == other.m_entries;
}

bool ExtractedProduct::hasData() const
{
    // These test presence, not content, so a name set to an empty text already counts; only the
    // picture list is tested for being empty.
    return name || description || sku || price || !imageUrls.isEmpty();
}

std::optional<double> ExtractedProduct::numericPrice() const
{
    if (!price)
        return std::nullopt;
    return extraction::parseNumericPrice(*price);
}

std::optional<QString> ExtractedProduct::cleanPrice() const
{
    if (!price)
        return std::nullopt;
    const std::optional<double> value = numericPrice();
    // A text without a readable number is handed back as it stands, so the result is absent only
    // when the price itself is.
    if (!value)
        return price;
    return extraction::formatCleanPrice(*value);
}

std::optional<QString> ExtractedProduct::priceCurrency() const
{
    if (!price)
        return std::nullopt;
    // Reads the price text alone; the separate currency member is neither consulted nor changed.
    return extraction::currencyCodeFromText(*price);
}

namespace {

QString orNull(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

nlohmann::ordered_json toJsonValue(const std::optional<QString> &value)
{
    if (!value)
        return nullptr;
    return value->toStdString();
}

// Only JSON strings are taken. A number is not converted, so {"price": 12} reads as absent, the
// same as null or a missing key.
std::optional<QString> textMember(const nlohmann::ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Leaves the key out when there is no value, unlike toJsonValue, which gives an explicit null.
// Variants use this one, so a stored variant lists only what it has of its own.
void putText(nlohmann::ordered_json &json, const char *key, const std::optional<QString> &value)
{
    if (value)
        json[key] = value->toStdString();
}

nlohmann::ordered_json variantToJson(const ExtractedVariant &variant)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json options = nlohmann::ordered_json::object();
    // ordered_json keeps the keys as inserted, and with them the attributes' order; a plain
    // nlohmann::json object would sort them by name. Keys are unique, so a repeated attribute name
    // keeps its first place and takes the last value.
    for (const auto &[attribute, value] : variant.options)
        options[attribute.toStdString()] = value.toStdString();
    json["options"] = std::move(options);
    putText(json, "price", variant.price);
    putText(json, "listPrice", variant.listPrice);
    putText(json, "sku", variant.sku);
    putText(json, "barcode", variant.barcode);
    putText(json, "imageUrl", variant.imageUrl);
    return json;
}

ExtractedVariant variantFromJson(const nlohmann::ordered_json &json)
{
    ExtractedVariant variant;
    // Anything but an object gives an empty variant, which fromJson still appends, so the list
    // keeps its length and the later variants their places.
    if (!json.is_object())
        return variant;
    if (const auto options = json.find("options"); options != json.end() && options->is_object()) {
        for (const auto &[attribute, value] : options->items()) {
            if (value.is_string())
                variant.options.append({ QString::fromStdString(attribute),
                                         QString::fromStdString(value.get<std::string>()) });
        }
    }
    variant.price = textMember(json, "price");
    variant.listPrice = textMember(json, "listPrice");
    variant.sku = textMember(json, "sku");
    variant.barcode = textMember(json, "barcode");
    variant.imageUrl = textMember(json, "imageUrl");
    return variant;
}

// Accepts any JSON value: one that is not an array gives an empty list, and entries that are not
// strings are dropped without a gap.
QStringList textList(const nlohmann::ordered_json &json)
{
    QStringList texts;
    if (!json.is_array())
        return texts;
    for (const auto &entry : json) {
        if (entry.is_string())
            texts.append(QString::fromStdString(entry.get<std::string>()));
    }
    return texts;
}

nlohmann::ordered_json textListToJson(const QStringList &texts)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

} // namespace

QString ExtractedProduct::toString() const
{
    return QStringLiteral("ExtractedProduct(name: ") + orNull(name) + QStringLiteral(", price: ")
        + orNull(price) + QStringLiteral(", sku: ") + orNull(sku) + QStringLiteral(", brand: ")
        + orNull(brand) + QStringLiteral(", imageUrls: ") + QString::number(imageUrls.size())
        + QStringLiteral(" images, specs: ")
        + QString::number(specifications ? specifications->size() : 0) + QLatin1Char(')');
}

// The members up to rawData are written each time, as null, an empty list or an empty object where
// nothing was read. listPrice and barcode are the exceptions.
nlohmann::ordered_json ExtractedProduct::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = toJsonValue(name);
    json["description"] = toJsonValue(description);
    json["sku"] = toJsonValue(sku);
    json["price"] = toJsonValue(price);
    // Only when read, so records written before these members existed and
    // readers that compare whole records keep their shape.
    if (listPrice)
        json["listPrice"] = toJsonValue(listPrice);
    if (barcode)
        json["barcode"] = toJsonValue(barcode);
    json["currency"] = toJsonValue(currency);
    json["brand"] = toJsonValue(brand);
    json["category"] = toJsonValue(category);
    nlohmann::ordered_json images = nlohmann::ordered_json::array();
    for (const QString &image : imageUrls)
        images.push_back(image.toStdString());
    json["imageUrls"] = std::move(images);
    json["url"] = toJsonValue(url);
    // Null means no specifications were read, {} that a set was read and is empty. fromJson keeps
    // the two apart, which equality after a round trip depends on.
    if (specifications) {
        nlohmann::ordered_json specs = nlohmann::ordered_json::object();
        for (const auto &[specName, specValue] : specifications->entries())
            specs[specName.toStdString()] = specValue.toStdString();
        json["specifications"] = std::move(specs);
    } else {
        json["specifications"] = nullptr;
    }
    // Raw data that is not an object is replaced by {}, so readers of the record can rely on
    // finding an object here.
    json["rawData"] = rawData.is_object() ? rawData : nlohmann::ordered_json::object();
    if (!attributes.isEmpty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::object();
        // Stored as an object keyed by attribute name, so two attributes of one name would end as
        // a single member with the later values.
        for (const ExtractedAttribute &attribute : attributes)
            list[attribute.name.toStdString()] = textListToJson(attribute.values);
        json["attributes"] = std::move(list);
    }
    if (!variants.isEmpty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ExtractedVariant &variant : variants)
            list.push_back(variantToJson(variant));
        json["variants"] = std::move(list);
    }
    if (!learnedFields.isEmpty())
        json["learnedFields"] = textListToJson(learnedFields);
    return json;
}

ExtractedProduct ExtractedProduct::fromJson(const nlohmann::ordered_json &json)
{
    ExtractedProduct product;
    // A record that is not an object gives a default product, for which hasData() is false; no
    // error is reported.
    if (!json.is_object())
        return product;
    product.name = textMember(json, "name");
    product.description = textMember(json, "description");
    product.sku = textMember(json, "sku");
    product.price = textMember(json, "price");
    product.listPrice = textMember(json, "listPrice");
    product.barcode = textMember(json, "barcode");
    product.currency = textMember(json, "currency");
    product.brand = textMember(json, "brand");
    product.category = textMember(json, "category");
    product.url = textMember(json, "url");
    if (const auto images = json.find("imageUrls"); images != json.end() && images->is_array()) {
        for (const auto &image : *images) {
            if (image.is_string())
                product.imageUrls.append(QString::fromStdString(image.get<std::string>()));
        }
    }
    if (const auto specs = json.find("specifications"); specs != json.end() && specs->is_object()) {
        Specifications map;
        for (const auto &[specName, specValue] : specs->items()) {
            if (specValue.is_string())
                map.set(QString::fromStdString(specName),
                        QString::fromStdString(specValue.get<std::string>()));
        }
        // Set even when no entry was a string, so an object in the record gives a present,
        // possibly empty, set.
        product.specifications = std::move(map);
    }
    // Otherwise the member's default, an empty object, stays in place.
    if (const auto raw = json.find("rawData"); raw != json.end() && raw->is_object())
        product.rawData = *raw;
    if (const auto list = json.find("attributes"); list != json.end() && list->is_object()) {
        // An attribute whose values are not an array is kept by name with an empty value list.
        for (const auto &[attributeName, values] : list->items())
            product.attributes.append({ QString::fromStdString(attributeName), textList(values) });
    }
    if (const auto list = json.find("variants"); list != json.end() && list->is_array()) {
        for (const auto &variant : *list)
            product.variants.append(variantFromJson(variant));
    }
    // Needs no type check of its own, since textList gives an empty list for anything but an
    // array.
    if (const auto list = json.find("learnedFields"); list != json.end())
        product.learnedFields = textList(*list);
    return product;
}
