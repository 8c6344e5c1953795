#pragma once

#include "crm/ProductRepository.h"
#include "crm/odoo/OdooDirectService.h"

#include <QSet>
#include <optional>

// What one attribute value adds to the template's price (Odoo's
// price_extra of the template's attribute value).
struct OdooPriceExtra
{
    QString attribute;
    QString value;
    double extra = 0;

    bool operator==(const OdooPriceExtra &) const = default;
};

// Creates products directly in the company's Odoo database: a product
// template, then one attribute line per attribute.
class OdooDirectRepository : public ProductRepository
{
public:
    explicit OdooDirectRepository(std::shared_ptr<OdooDirectService> service);

    QString kindName() const override { return QStringLiteral("OdooDirectRepository"); }
    // Keeps "detailed_type" whatever its value.
    nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const override;

    // The new template's id and its form in Odoo, or the failure: the
    // template with only the fields this Odoo has, an attribute line per
    // attribute (or per option the variants use), price extras where
    // variants cost more than the template, the source address in its field.
    // Attribute lines and extras that fail are skipped: the template exists
    // and the save counts.
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;
    // A consumable that can be sold and bought.
    nlohmann::ordered_json newProductDefaults() const override;
    bool hasCredentials() const override;
    // False (and the credentials forgotten) when Odoo refuses them.
    QCoro::Task<bool> checkCredentials() override;
    QCoro::Task<> logout() override;

    const std::shared_ptr<OdooDirectService> &service() const { return m_service; }

    // Fields Odoo computes or keeps for itself; never sent on create.
    static const QSet<QString> &fieldsNeverSent();

    // Product templates with the query's internal reference (default_code)
    // or barcode.
    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override;

    // The template's values for an Odoo with `fields` (empty: unknown, sent
    // as they are): the product type in this version's terms, fields it
    // lacks left out, the source address in its field when there is one.
    static nlohmann::ordered_json templateValues(const nlohmann::ordered_json &typed,
                                                 const OdooFields &fields,
                                                 const QString &sourceUrl);
    // Odoo 16/17 detailed_type, Odoo 18 type + is_storable; a storable
    // product becomes a consumable where Inventory is not installed, and a
    // product without a type is left to Odoo's default (consumable).
    static void mapProductType(nlohmann::ordered_json &values, const OdooFields &fields);
    // Fields that may hold the page a product was read from.
    static const QStringList &sourceUrlFields();
    // Each value's extra over `basePrice`, when variants' prices differ:
    // the least a variant with that value costs above the base, so prices
    // that add up per attribute come out exactly. Zero extras are left out.
    static QList<OdooPriceExtra> priceExtras(double basePrice, const ProductAttributes &attributes,
                                             const ProductVariants &variants);

private:
    QCoro::Task<QList<DuplicateMatch>> matchingTemplates(DuplicateQuery query);

    // Attribute name -> (attribute id, value name -> value id).
    using CreatedValues = QHash<QString, QPair<qint64, QHash<QString, qint64>>>;

    QCoro::Task<CreatedValues> createProductAttributes(qint64 templateId,
                                                       ProductAttributes attributes);
    QCoro::Task<QPair<qint64, QHash<QString, qint64>>>
    createAttributeLine(qint64 templateId, ProductAttribute attribute);
    QCoro::Task<> setPriceExtras(qint64 templateId, QList<OdooPriceExtra> extras,
                                 CreatedValues created);

    std::shared_ptr<OdooDirectService> m_service;
};
