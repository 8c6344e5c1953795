#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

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

// One product being prepared in the product list.
struct Product
{
    // CRM field name -> value, in insertion order: text from the form, a
    // typed default from the schema, or null for a known but empty field.
    nlohmann::ordered_json fieldValues = nlohmann::ordered_json::object();
    ProductAttributes attributes;

    // {"fieldValues": {...}, "attributes": {name: [values]}}.
    nlohmann::ordered_json toJson() const;
    // Members of the wrong type read as empty.
    static Product fromJson(const nlohmann::ordered_json &json);

    bool operator==(const Product &) const = default;
};

// The position of `name` in `attributes`, or -1.
qsizetype attributeIndex(const ProductAttributes &attributes, const QString &name);

// {name: [values]} in order.
nlohmann::ordered_json attributesToJson(const ProductAttributes &attributes);
