#pragma once

#include <QString>
#include <optional>

// Maps the generic names of an extracted product (name, description, sku,
// price, currency, imageUrl, brand, category) onto the field names of a CRM.
class CrmFieldMapper
{
public:
    // `crmType` is compared in lower case ("odoo", "shopify"); another type
    // or a generic name outside the table gives nothing.
    static std::optional<QString> getCrmFieldName(const QString &crmType,
                                                  const QString &genericName);
};
