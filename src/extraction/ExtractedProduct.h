#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

// Specification name to value, in the order the names were first found.
class Specifications
{
public:
    using Entry = std::pair<QString, QString>;

    // A name already present keeps its position and takes the new value.
    void set(const QString &name, const QString &value);
    std::optional<QString> value(const QString &name) const;

    bool isEmpty() const { return m_entries.empty(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    const std::vector<Entry> &entries() const { return m_entries; }

    bool operator==(const Specifications &other) const;

private:
    std::vector<Entry> m_entries;
    // Where each name sits in m_entries: pages list thousands of rows.
    QHash<QString, qsizetype> m_positions;
};

// One attribute a page's product varies by ("Size": S, M, L), its values in
// the page's order.
struct ExtractedAttribute
{
    QString name;
    QStringList values;

    bool operator==(const ExtractedAttribute &) const = default;
};

// One purchasable variant as the page lists it: its value for each
// attribute it varies by, in the attributes' order, and what the page gives
// it of its own. A member is absent where the variant is as the product.
struct ExtractedVariant
{
    QList<std::pair<QString, QString>> options;
    std::optional<QString> price; // as found
    std::optional<QString> listPrice;
    std::optional<QString> sku;
    std::optional<QString> barcode;
    std::optional<QString> imageUrl;

    bool operator==(const ExtractedVariant &) const = default;
};

// What one extractor read from one product page. Every field but imageUrls
// and rawData may be absent; an empty text still counts as present.
struct ExtractedProduct
{
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> sku;
    std::optional<QString> price; // as found on the page, never a number
    // The price before a reduction, when the page shows the buyer one (the
    // struck-through list price); as found, like price.
    std::optional<QString> listPrice;
    // GTIN/EAN/UPC when the page names one; sku stays the shop's own number.
    std::optional<QString> barcode;
    std::optional<QString> currency;
    std::optional<QString> brand;
    std::optional<QString> category;
    QStringList imageUrls; // best first
    std::optional<QString> url;
    std::optional<Specifications> specifications;
    nlohmann::ordered_json rawData = nlohmann::ordered_json::object();
    // The attributes and variants the page lists; empty for a product sold
    // as one item.
    QList<ExtractedAttribute> attributes;
    QList<ExtractedVariant> variants;
    // The fields ("name", "price", "sku", "brand") whose value came from a
    // source learned on this shop rather than from the usual readers.
    QStringList learnedFields;

    // Something a user would recognise as a product was found. Currency,
    // brand, category, specifications and raw data alone do not count.
    bool hasData() const;
    std::optional<double> numericPrice() const;
    // The price as a plain number text (12, 12.50); the found text when it
    // cannot be read as a number.
    std::optional<QString> cleanPrice() const;
    // The ISO 4217 code of the currency sign or code the price text carries
    // ("£12", "12 zł", "CHF 12"); absent when it carries none or an
    // ambiguous one ("kr").
    std::optional<QString> priceCurrency() const;

    // One line for the log.
    QString toString() const;

    // Record members; absent values as null. Attributes, variants and
    // learned fields only when there are any.
    nlohmann::ordered_json toJson() const;
    static ExtractedProduct fromJson(const nlohmann::ordered_json &json);

    bool operator==(const ExtractedProduct &other) const = default;
};
