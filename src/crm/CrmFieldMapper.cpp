#include "crm/CrmFieldMapper.h"

#include <array>

namespace {

struct Row
{
    const char *generic;
    const char *odoo;
    const char *shopify;
};

constexpr std::array<Row, 7> table { {
    { "name", "name", "title" },
    { "description", "description_sale", "body_html" },
    { "sku", "default_code", "sku" },
    { "price", "list_price", "price" },
    { "imageUrl", "image_1920", "images" },
    { "brand", "brand_id", "vendor" },
    { "category", "categ_id", "product_type" },
} };

} // namespace

std::optional<QString> CrmFieldMapper::getCrmFieldName(const QString &crmType,
                                                       const QString &genericName)
{
    const QString type = crmType.toLower();
    const bool odoo = type == QLatin1String("odoo");
    if (!odoo && type != QLatin1String("shopify"))
        return std::nullopt;
    for (const Row &row : table) {
        if (genericName == QLatin1String(row.generic))
            return QString::fromLatin1(odoo ? row.odoo : row.shopify);
    }
    return std::nullopt;
}
