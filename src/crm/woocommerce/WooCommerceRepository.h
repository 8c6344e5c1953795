#pragma once

#include "crm/ProductRepository.h"

#include <QStringList>
#include <optional>

class WooCommerceService;

// A picture as a product's values hold it: a web address the store fetches
// itself, or bytes (a data address or bare Base64) to upload first.
struct WooCommercePicture
{
    QString url;
    QByteArray bytes;
    QString mimeType;
};

// Creates products in the company's WooCommerce store: a simple product, or
// a variable one with its attributes and then its variations in batches.
// The values may use Odoo's field names (list_price, default_code, categ_id,
// description_sale, image_1920) or WooCommerce's (regular_price, sku,
// categories, images).
class WooCommerceRepository : public ProductRepository
{
public:
    // WooCommerce takes at most this many variations in one batch call.
    static constexpr qsizetype batchSize = 100;

    explicit WooCommerceRepository(std::shared_ptr<WooCommerceService> service);

    QString kindName() const override { return QStringLiteral("WooCommerceRepository"); }

    // The new product's id and its page in the store's administration, with
    // a notice for pictures left out; or the failure.
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;
    // Products with the query's SKU.
    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override;
    bool hasCredentials() const override;
    // False (and the credentials forgotten) when the store refuses them.
    QCoro::Task<bool> checkCredentials() override;
    QCoro::Task<> logout() override;

    // The id of a product with this SKU, if the store has one. Throws
    // WooCommerceException.
    QCoro::Task<std::optional<qint64>> findBySku(QString sku);
    // The product's page in the store's administration.
    static std::optional<QUrl> adminLink(const QString &storeUrl, qint64 productId);

    const std::shared_ptr<WooCommerceService> &service() const { return m_service; }

    // The product object, without categories and pictures (added once found
    // or uploaded).
    static nlohmann::ordered_json productBody(const nlohmann::ordered_json &typed,
                                              const ProductAttributes &attributes,
                                              const QString &sourceUrl);
    // The variation batches ({"create": [...]}, at most batchSize each):
    // the variants given, else one per combination of the attributes at the
    // product's price.
    static QList<nlohmann::ordered_json> variationBatches(const nlohmann::ordered_json &typed,
                                                          const ProductAttributes &attributes,
                                                          const ProductVariants &variants);
    // regular_price, and sale_price when a higher compare-at price applies.
    static void setPrices(nlohmann::ordered_json &target, const QString &price,
                          const QString &compareAtPrice);
    static QStringList categoryNames(const nlohmann::ordered_json &typed);
    static QList<WooCommercePicture> pictures(const nlohmann::ordered_json &typed);

private:
    QCoro::Task<QList<DuplicateMatch>> matchesBySku(QString sku);
    QCoro::Task<nlohmann::ordered_json> categoryIds(QStringList names);
    QCoro::Task<nlohmann::ordered_json> images(QList<WooCommercePicture> pictures, QString *notice);
    QCoro::Task<QString> createVariations(qint64 productId, QList<nlohmann::ordered_json> batches);

    std::shared_ptr<WooCommerceService> m_service;
};
