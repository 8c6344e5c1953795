#include "crm/CrmFieldMapper.h"

#include <array>

namespace {

struct Row
{
    const char *generic;
    const char *odoo;
    const char *shopify; // null: Shopify has no such product field
};

constexpr std::array<Row, 9> table { {
    { "name", "name", "title" },
    { "description", "description_sale", "body_html" },
    { "sku", "default_code", "sku" },
    { "price", "list_price", "price" },
    // Odoo keeps no price before a reduction on a product.
    { "compareAtPrice", nullptr, "compare_at_price" },
    // Shopify keeps one currency for the whole shop.
    { "currency", "currency_id", nullptr },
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
        if (genericName != QLatin1String(row.generic))
            continue;
        const char *name = odoo ? row.odoo : row.shopify;
        if (!name)
            return std::nullopt;
        return QString::fromLatin1(name);
    }
    return std::nullopt;
}
