/*
 * Converts products to JSON and back, along with their attributes, variants and the origin of
 * their price. Product::toJson leaves out optional parts that are empty, and Product::fromJson
 * accepts their absence, skipping or defaulting many parts of the wrong type instead of failing.
 * Both directions share the variantTexts table and the names from priceKindName, so the written
 * and the read keys stay the same. attributesOfVariants works apart from this and derives an
 * attribute list from the variants' options.
 */
#include "crm/Product.h"

#include "crm/JsonText.h"

using json = nlohmann::ordered_json;

// Names are compared exactly, including case, so "Size" and "size" are two attributes. Returns -1
// when there is no match.
qsizetype attributeIndex(const ProductAttributes &attributes, const QString &name)
{
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (attributes.at(i).name == name)
            return i;
    }
    return -1;
}

json attributesToJson(const ProductAttributes &attributes)
{
    json result = json::object();
    for (const ProductAttribute &attribute : attributes) {
        json values = json::array();
        for (const QString &value : attribute.values)
            values.push_back(jsonText(value));
        // Names are keys here: if two attributes share a name, the values of the later one replace
        // those of the earlier one.
        result[attribute.name.toStdString()] = std::move(values);
    }
    return result;
}

namespace {

// Pairs a JSON key with the ProductVariant member it fills, so that one loop can handle all the
// text members.
struct VariantText
{
    const char *key;
    QString ProductVariant::*member;
};

// Used by variantsToJson and variantsFromJson alike; a row added here is both written and read.
// The order of the rows is the order of the keys in the output.
constexpr VariantText variantTexts[] = {
    { "price", &ProductVariant::price },
    { "compareAtPrice", &ProductVariant::compareAtPrice },
    { "reference", &ProductVariant::reference },
    { "barcode", &ProductVariant::barcode },
    { "imageUrl", &ProductVariant::imageUrl },
};

} // namespace

json variantsToJson(const ProductVariants &variants)
{
    json result = json::array();
    for (const ProductVariant &variant : variants) {
        json options = json::object();
        for (const auto &[name, value] : variant.options)
            options[name.toStdString()] = jsonText(value);
        // "options" is written even when empty, while the texts below appear only when they hold
        // something.
        json entry { { "options", std::move(options) } };
        for (const VariantText &text : variantTexts) {
            if (!(variant.*text.member).isEmpty())
                entry[text.key] = jsonText(variant.*text.member);
        }
        result.push_back(std::move(entry));
    }
    return result;
}

ProductVariants variantsFromJson(const json &source)
{
    ProductVariants variants;
    if (!source.is_array())
        return variants;
    for (const json &entry : source) {
        // Counts the variants taken so far, not the entries seen, so skipped entries do not use up
        // the limit. Whatever follows once it is reached is ignored.
        if (variants.size() >= maxProductVariants)
            break;
        if (!entry.is_object())
            continue;
        ProductVariant variant;
        if (const auto options = entry.find("options");
            options != entry.end() && options->is_object()) {
            // Values pass through jsonTextForm, so an option given as the number 42 becomes the
            // text "42".
            for (const auto &[name, value] : options->items())
                variant.options.append({ QString::fromStdString(name), jsonTextForm(value) });
        }
        for (const VariantText &text : variantTexts) {
            if (const auto value = entry.find(text.key); value != entry.end())
                variant.*text.member = jsonTextForm(*value);
        }
        variants.append(std::move(variant));
    }
    return variants;
}

namespace {

const char *priceKindName(RuledPriceKind kind)
{
    switch (kind) {
    case RuledPriceKind::Applied:
        return "applied";
    case RuledPriceKind::MissingRate:
        return "missingRate";
    case RuledPriceKind::NoCurrency:
        return "noCurrency";
    case RuledPriceKind::NotPositive:
        return "notPositive";
    case RuledPriceKind::TooLarge:
        // Leaves the switch for the return below, which also gives every path of the function a
        // result.
        break;
    }
    return "tooLarge";
}

// Searches by comparing with priceKindName, so the names are spelled in one place. A new kind must
// be added to this list too, or it would be written but not recognised when read.
std::optional<RuledPriceKind> priceKindOf(const json &name)
{
    for (RuledPriceKind kind :
         { RuledPriceKind::Applied, RuledPriceKind::MissingRate, RuledPriceKind::NoCurrency,
           RuledPriceKind::NotPositive, RuledPriceKind::TooLarge }) {
        if (name == priceKindName(kind))
            return kind;
    }
    return std::nullopt;
}

json priceOriginToJson(const PriceOrigin &origin)
{
    json result { { "sourcePrice", jsonText(origin.sourcePrice) },
                  { "sourceCurrency", jsonText(origin.sourceCurrency) },
                  { "kind", priceKindName(origin.kind) },
                  { "field", jsonText(origin.field) } };
    // Without applied rules there is no company price, so these keys are left out and
    // priceOriginFromJson reads them as empty texts.
    if (origin.kind == RuledPriceKind::Applied) {
        result["companyPrice"] = jsonText(origin.companyPrice);
        result["companyCurrency"] = jsonText(origin.companyCurrency);
        if (origin.staleRateDays > 0)
            result["staleRateDays"] = origin.staleRateDays;
    }
    return result;
}

// A kept origin of an unknown kind (a later version's) is left out.
std::optional<PriceOrigin> priceOriginFromJson(const json &source)
{
    if (!source.is_object())
        return std::nullopt;
    // A missing "kind" reads as null, which matches no name, so the whole origin is dropped.
    const std::optional<RuledPriceKind> kind = priceKindOf(source.value("kind", json()));
    if (!kind)
        return std::nullopt;
    PriceOrigin origin;
    origin.kind = *kind;
    origin.sourcePrice = jsonTextForm(source.value("sourcePrice", json("")));
    origin.sourceCurrency = jsonTextForm(source.value("sourceCurrency", json("")));
    origin.companyPrice = jsonTextForm(source.value("companyPrice", json("")));
    origin.companyCurrency = jsonTextForm(source.value("companyCurrency", json("")));
    origin.field = jsonTextForm(source.value("field", json("")));
    const json stale = source.value("staleRateDays", json(0));
    // A negative count becomes 0 and so does anything that is not an integer; 0 stands for a rate
    // that is not stale, matching the writer, which omits it.
    origin.staleRateDays = stale.is_number_integer() ? std::max(0, stale.get<int>()) : 0;
    return origin;
}

} // namespace

json Product::toJson() const
{
    json result { { "fieldValues", fieldValues }, { "attributes", attributesToJson(attributes) } };
    if (!variants.isEmpty())
        result["variants"] = variantsToJson(variants);
    if (!sourceUrl.isEmpty())
        result["sourceUrl"] = jsonText(sourceUrl);
    if (!sourceReadAt.isEmpty())
        result["sourceReadAt"] = jsonText(sourceReadAt);
    if (priceOrigin)
        result["priceOrigin"] = priceOriginToJson(*priceOrigin);
    return result;
}

Product Product::fromJson(const json &source)
{
    Product product;
    // Anything but an object gives a default product rather than an error.
    if (!source.is_object())
        return product;
    if (const auto values = source.find("fieldValues");
        values != source.end() && values->is_object())
        product.fieldValues = *values;
    if (const auto attrs = source.find("attributes"); attrs != source.end() && attrs->is_object()) {
        for (const auto &[name, values] : attrs->items()) {
            // The attribute is kept even when its values are not a list; it then has a name and no
            // values.
            ProductAttribute attribute { QString::fromStdString(name), {} };
            if (values.is_array()) {
                for (const json &value : values)
                    attribute.values.append(jsonTextForm(value));
            }
            product.attributes.append(std::move(attribute));
        }
    }
    if (const auto variants = source.find("variants"); variants != source.end())
        product.variants = variantsFromJson(*variants);
    // The type test matters because jsonTextForm would turn a null into the text "null", which
    // would pass for an address.
    if (const auto url = source.find("sourceUrl"); url != source.end() && url->is_string())
        product.sourceUrl = jsonTextForm(*url);
    if (const auto readAt = source.find("sourceReadAt");
        readAt != source.end() && readAt->is_string())
        product.sourceReadAt = jsonTextForm(*readAt);
    // priceOriginFromJson may itself return nothing, in which case the product has no origin, as
    // if the key were absent.
    if (const auto origin = source.find("priceOrigin"); origin != source.end())
        product.priceOrigin = priceOriginFromJson(*origin);
    return product;
}

// Attributes that are already there win as a whole and nothing is merged into them; the variants
// are consulted only when the list is empty.
ProductAttributes attributesOfVariants(const ProductAttributes &attributes,
                                       const ProductVariants &variants)
{
    if (!attributes.isEmpty())
        return attributes;
    ProductAttributes derived;
    for (const ProductVariant &variant : variants) {
        for (const auto &[name, value] : variant.options) {
            // Names and values keep the order of their first appearance, each once. Variants
            // {Size: S, Color: Red} and {Size: M, Color: Red} give Size with S and M, and Color
            // with Red.
            qsizetype index = attributeIndex(derived, name);
            if (index < 0) {
                derived.append({ name, {} });
                // Points at the attribute just added, so the lines below handle new and known
                // names alike.
                index = derived.size() - 1;
            }
            if (!derived[index].values.contains(value))
                derived[index].values.append(value);
        }
    }
    return derived;
}
