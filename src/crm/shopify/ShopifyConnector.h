#pragma once

#include "crm/CrmConnector.h"

// Shopify: the shop domain and the app's client id from the connection
// information, a staff account authorised in the browser, and the Admin
// API with the access token the backend obtains for it.
class ShopifyConnector : public CrmConnector
{
public:
    static inline const QString shopDomainMissingMessage
        = QStringLiteral("Shopify store domain not configured");
    static inline const QString clientIdMissingMessage
        = QStringLiteral("Shopify client ID not configured");
    static inline const QString failedMessage = QStringLiteral("Shopify authentication failed");
    static inline const QString missingTokenMessage
        = QStringLiteral("Missing access token or shop domain");
    static inline const QString accessTokenKey = QStringLiteral("shopify_access_token");
    static inline const QString shopDomainKey = QStringLiteral("shopify_shop_domain");
    static inline const QString scopeKey = QStringLiteral("shopify_scope");
    static inline const QString expiryKey = QStringLiteral("shopify_ttl");

    QString type() const override { return QStringLiteral("shopify"); }
    QString displayName() const override { return QStringLiteral("Shopify"); }
    CrmCapabilities capabilities() const override { return CrmCapabilities { true, true, true }; }
    QList<ConnectionField> connectionFields() const override { return {}; }
    QString signInDescription() const override;
    QString browserButtonText() const override;
    CredentialKeys credentialKeys() const override;
    QString connectionLine(const nlohmann::ordered_json &info) const override;
    std::optional<QUrl> connectionLink(const nlohmann::ordered_json &info) const override;
    QCoro::Task<StoredCredentials> signIn(nlohmann::ordered_json info, ConnectionValues values,
                                          CrmSignInContext context) const override;
    // A token is only ever sent to the shop it was granted for.
    bool belongsTo(const StoredCredentials &stored,
                   const nlohmann::ordered_json &info) const override;
    std::shared_ptr<ProductRepository> open(const StoredCredentials &stored,
                                            const nlohmann::ordered_json &info) const override;
    QStringList serverSecretNames() const override { return { QStringLiteral("accessToken") }; }
    bool canPushFromServer(const nlohmann::ordered_json &settings) const override;
    QCoro::Task<std::shared_ptr<ProductRepository>>
    openForServer(ServerConnection connection) const override;
};
