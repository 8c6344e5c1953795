#pragma once

#include "crm/ProductRepository.h"

#include <QSet>

class OdooDirectService;

// Creates products directly in the company's Odoo database: a product
// template, then one attribute line per attribute.
class OdooDirectRepository : public ProductRepository
{
public:
    explicit OdooDirectRepository(std::shared_ptr<OdooDirectService> service);

    QString kindName() const override { return QStringLiteral("OdooDirectRepository"); }
    // Keeps "detailed_type" whatever its value.
    nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const override;

    // The new template's id and its form in Odoo, or the failure. Attribute
    // lines that fail are skipped: the template exists and the save counts.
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

private:
    QCoro::Task<> createProductAttributes(qint64 templateId, ProductAttributes attributes);
    QCoro::Task<> createAttributeLine(qint64 templateId, ProductAttribute attribute);

    std::shared_ptr<OdooDirectService> m_service;
};
