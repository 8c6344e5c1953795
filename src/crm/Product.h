#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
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

    // {"fieldValues": {...}, "attributes": {name: [values]},
    //  "variants": [{"options": {name: value}, "price": ..., ...}],
    //  "sourceUrl": ..., "sourceReadAt": ...}; variants and source members
    // only when there are any.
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
