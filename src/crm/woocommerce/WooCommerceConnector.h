#pragma once

#include "crm/CrmConnector.h"

// WooCommerce: the store's address (from the connection information, or
// typed), a REST API key in the form and, for uploading pictures, a
// WordPress application password; REST API v3 for everything else.
class WooCommerceConnector : public CrmConnector
{
public:
    static inline const QString storeUrlField = QStringLiteral("storeUrl");
    static inline const QString consumerKeyField = QStringLiteral("consumerKey");
    static inline const QString consumerSecretField = QStringLiteral("consumerSecret");
    // On: pictures held as data are uploaded with an application password.
    static inline const QString uploadPicturesField = QStringLiteral("uploadPictures");
    static inline const QString appUserField = QStringLiteral("appUser");
    static inline const QString appPasswordField = QStringLiteral("appPassword");
    // Where the credentials are kept in the secure store.
    static inline const QString storeUrlKey = QStringLiteral("woocommerce_store_url");
    static inline const QString consumerKeyKey = QStringLiteral("woocommerce_consumer_key");
    static inline const QString consumerSecretKey = QStringLiteral("woocommerce_consumer_secret");
    static inline const QString appUserKey = QStringLiteral("woocommerce_app_user");
    static inline const QString appPasswordKey = QStringLiteral("woocommerce_app_password");
    static inline const QString expiryKey = QStringLiteral("woocommerce_ttl");

    QString type() const override { return QStringLiteral("woocommerce"); }
    QString displayName() const override { return QStringLiteral("WooCommerce"); }
    CrmCapabilities capabilities() const override { return CrmCapabilities { true, true, true }; }
    QList<ConnectionField> connectionFields() const override;
    QString signInDescription() const override;
    CredentialKeys credentialKeys() const override;
    QString connectionLine(const nlohmann::ordered_json &info) const override;
    std::optional<QUrl> connectionLink(const nlohmann::ordered_json &info) const override;
    // Checks the key by reading one product.
    QCoro::Task<StoredCredentials> signIn(nlohmann::ordered_json info, ConnectionValues values,
                                          CrmSignInContext context) const override;
    // A key is only ever sent to the store it was made for.
    bool belongsTo(const StoredCredentials &stored,
                   const nlohmann::ordered_json &info) const override;
    std::shared_ptr<ProductRepository> open(const StoredCredentials &stored,
                                            const nlohmann::ordered_json &info) const override;
    QStringList serverSecretNames() const override
    {
        return { QStringLiteral("consumerSecret"), QStringLiteral("appPassword") };
    }
    bool canPushFromServer(const nlohmann::ordered_json &settings) const override;
    QCoro::Task<std::shared_ptr<ProductRepository>>
    openForServer(ServerConnection connection) const override;

    // The store's address as the key is used with: trimmed, without a
    // trailing "/"; empty unless it is an http or https address.
    static QString storeAddress(const QString &text);
};
