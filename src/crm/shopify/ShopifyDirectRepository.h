#pragma once

#include "crm/ProductRepository.h"

class ShopifyDirectService;

// Creates products directly in the company's Shopify store: one product
// with its options, variants and picture. The product's values may use
// Odoo's field names (categ_id, seller_ids, image_1920, list_price,
// default_code) or Shopify's (product_type, vendor, images, price, sku,
// compare_at_price, weight, weight_unit).
class ShopifyDirectRepository : public ProductRepository
{
public:
    explicit ShopifyDirectRepository(std::shared_ptr<ShopifyDirectService> service);

    QString kindName() const override { return QStringLiteral("ShopifyDirectRepository"); }
    // Keeps "active" whatever its value.
    nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const override;

    // The new product's id and its page in the shop's administration, or
    // the failure.
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;
    bool hasCredentials() const override;
    // False (and the token forgotten) when the shop refuses it.
    QCoro::Task<bool> checkCredentials() override;
    // Clears the service's access token.
    QCoro::Task<> logout() override;

    const std::shared_ptr<ShopifyDirectService> &service() const { return m_service; }

    // The Shopify product object for typed values and attributes.
    static nlohmann::ordered_json buildProduct(const nlohmann::ordered_json &typed,
                                               const ProductAttributes &attributes);
    // The values with variants[0].price and the like also under their plain names.
    static nlohmann::ordered_json normalizeVariantFields(const nlohmann::ordered_json &typed);
    // A price as Shopify takes it: a text with two decimals ("0.00" when unreadable).
    static QString formatPrice(const nlohmann::ordered_json &price);
    // One variant per combination of attribute values, the first attribute varying slowest.
    static nlohmann::ordered_json
    generateVariantsFromAttributes(const ProductAttributes &attributes, const QString &price,
                                   const QString &baseSku);
    static nlohmann::ordered_json convertAttributesToOptions(const ProductAttributes &attributes);

private:
    std::shared_ptr<ShopifyDirectService> m_service;
};
