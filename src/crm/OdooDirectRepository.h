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

    // The new template's id, or an "Error: " text. Attribute lines that
    // fail are skipped: the template exists and the save counts.
    QCoro::Task<nlohmann::ordered_json>
    createProduct(nlohmann::ordered_json typed, ProductAttributes attributes,
                  std::shared_ptr<ProgressIndicator> progress) override;
    QCoro::Task<> logout() override;

    const std::shared_ptr<OdooDirectService> &service() const { return m_service; }

    // Fields Odoo computes or keeps for itself; never sent on create.
    static const QSet<QString> &fieldsNeverSent();

private:
    QCoro::Task<> createProductAttributes(qint64 templateId, ProductAttributes attributes);
    QCoro::Task<> createAttributeLine(qint64 templateId, ProductAttribute attribute);

    std::shared_ptr<OdooDirectService> m_service;
};
