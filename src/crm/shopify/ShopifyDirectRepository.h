#pragma once

#include "crm/ProductRepository.h"

#include <QByteArray>
#include <QStringList>

class ShopifyDirectService;

// Creates products directly in the company's Shopify store through the
// GraphQL Admin API: one productSet with its options, variants, pictures
// and the page it was read from. The product's values may use Odoo's field
// names (categ_id, seller_ids, image_1920, list_price, default_code) or
// Shopify's (product_type, vendor, images, price, sku, compare_at_price,
// weight, weight_unit).
class ShopifyDirectRepository : public ProductRepository
{
public:
    // A picture of the product: a web address the store fetches itself, or
    // data the program uploads first.
    struct Picture
    {
        QString address;
        QByteArray data;
        QString mimeType;

        bool operator==(const Picture &) const = default;
    };

    // The largest picture taken as data (Shopify's own limit for images).
    static constexpr qsizetype largestPictureBytes = 20 * 1024 * 1024;

    explicit ShopifyDirectRepository(std::shared_ptr<ShopifyDirectService> service);

    QString kindName() const override { return QStringLiteral("ShopifyDirectRepository"); }
    // Keeps "active" whatever its value.
    nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const override;

    // Uploads the pictures held as data, then productSet; the new product's
    // id (the number of its GID) and its page in the shop's administration,
    // or the failure (the store's userErrors as the reason).
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;
    // By SKU (a variant's) and by handle.
    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override;
    bool hasCredentials() const override;
    // False (and the token forgotten) when the shop refuses it.
    QCoro::Task<bool> checkCredentials() override;
    // Clears the service's access token.
    QCoro::Task<> logout() override;

    const std::shared_ptr<ShopifyDirectService> &service() const { return m_service; }
    // Tests shorten the duplicate lookup's limit.
    void setDuplicateLookupLimit(std::chrono::milliseconds limit) { m_lookupLimit = limit; }

    // The pictures in image_1920 or images; throws CrmException (Rejected)
    // for data that is not Base64 or larger than largestPictureBytes.
    static QList<Picture> picturesOf(const nlohmann::ordered_json &typed);
    // The ProductSetInput for typed values and the product's attributes,
    // variants and source address; `fileSources` are the pictures' addresses
    // (web addresses, or the staged uploads' resource addresses), in order.
    static nlohmann::ordered_json buildProductSet(const nlohmann::ordered_json &typed,
                                                  const Product &product,
                                                  const QStringList &fileSources);
    // The values with variants[0].price and the like also under their plain names.
    static nlohmann::ordered_json normalizeVariantFields(const nlohmann::ordered_json &typed);
    // A price as Shopify takes it: a text with two decimals ("0.00" when unreadable).
    static QString formatPrice(const nlohmann::ordered_json &price);
    // The number at the end of a GID ("gid://shopify/Product/42" -> 42); 0
    // when there is none.
    static qint64 idNumber(const QString &gid);

private:
    QCoro::Task<QStringList> pictureSources(QList<Picture> pictures);
    // The variants, each picture held as data staged like the product's own
    // and named by its upload's address (the same data staged once).
    QCoro::Task<QList<ProductVariant>> withStagedVariantPictures(QList<ProductVariant> variants);
    QCoro::Task<DuplicateLookup> lookUp(DuplicateQuery query);
    std::optional<QUrl> productLink(qint64 id) const;

    std::shared_ptr<ShopifyDirectService> m_service;
    std::chrono::milliseconds m_lookupLimit = DuplicateLookup::timeLimit;
};
