#pragma once

#include "crm/PriceRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

// One attribute of a product (size, colour) with its values in the order
// entered.
struct ProductAttribute
{
    QString name;
    QStringList values;

    bool operator==(const ProductAttribute &) const = default;
};

// Attribute name -> values, in insertion order.
using ProductAttributes = QList<ProductAttribute>;

// One purchasable variant of a product: a value for each attribute it varies
// by (in the product's attribute order), and what differs from the product
// itself. Empty texts mean "as the product".
struct ProductVariant
{
    // Attribute name -> value, e.g. {"Size", "M"}, {"Colour", "Red"}.
    QList<std::pair<QString, QString>> options;
    QString price;
    QString compareAtPrice;
    QString reference;
    QString barcode;
    QString imageUrl;

    bool operator==(const ProductVariant &) const = default;
};

using ProductVariants = QList<ProductVariant>;

// How a page filled the price field: the price the page showed and what the
// company's price rules made of it (or why they could not), so the form can
// show both. Kept as it was when the page was read: an edit of the price is
// the user's and is never recomputed.
struct PriceOrigin
{
    QString sourcePrice; // "49.90"
    QString sourceCurrency; // "EUR"; empty when the page named none
    RuledPriceKind kind = RuledPriceKind::Applied;
    QString companyPrice; // Applied: "59.99"
    QString companyCurrency; // Applied: "CHF"
    int staleRateDays = 0; // Applied with a rate older than the rules allow
    QString field; // the field the price went into

    bool operator==(const PriceOrigin &) const = default;
};

// One product being prepared in the product list.
struct Product
{
    // CRM field name -> value, in insertion order: text from the form, a
    // typed default from the schema, or null for a known but empty field.
    nlohmann::ordered_json fieldValues = nlohmann::ordered_json::object();
    ProductAttributes attributes;
    // Empty when the product is sold as one item (or its variants are
    // simply every combination of its attributes at the product's price).
    ProductVariants variants;
    // The page the product was read from and when (ISO 8601, UTC); empty for
    // a product typed in by hand. Kept with the created product and used to
    // find it again.
    QString sourceUrl;
    QString sourceReadAt;
    // Set when the company's price rules were looked at for the page's price.
    std::optional<PriceOrigin> priceOrigin;

    // {"fieldValues": {...}, "attributes": {name: [values]},
    //  "variants": [{"options": {name: value}, "price": ..., ...}],
    //  "sourceUrl": ..., "sourceReadAt": ..., "priceOrigin": {...}};
    // variants and source members only when there are any.
    nlohmann::ordered_json toJson() const;
    // Members of the wrong type read as empty.
    static Product fromJson(const nlohmann::ordered_json &json);

    bool operator==(const Product &) const = default;
};

// The position of `name` in `attributes`, or -1.
qsizetype attributeIndex(const ProductAttributes &attributes, const QString &name);

// `attributes`, or when there are none those the variants' options name,
// with their values in the order the variants first use them.
ProductAttributes attributesOfVariants(const ProductAttributes &attributes,
                                       const ProductVariants &variants);

// {name: [values]} in order.
nlohmann::ordered_json attributesToJson(const ProductAttributes &attributes);

// [{"options": {name: value}, "price": ..., ...}]: empty texts left out.
nlohmann::ordered_json variantsToJson(const ProductVariants &variants);
// Members of the wrong type read as empty; at most maxProductVariants kept.
ProductVariants variantsFromJson(const nlohmann::ordered_json &json);

// Shop systems cap variants per product (Shopify: 2048, WooCommerce: 100 per
// batch); a page listing more is not a product we can create as one.
inline constexpr qsizetype maxProductVariants = 2048;
