#pragma once

#include "crm/CrmConnector.h"

// Odoo: a server address and database from the connection information, a
// user name and password in the form, JSON-RPC for everything else.
class OdooConnector : public CrmConnector
{
public:
    static inline const QString notConfiguredMessage = QStringLiteral(
        "CRM connection not configured. Please configure CRM in the Admin Portal.");
    static inline const QString userNameField = QStringLiteral("username");
    static inline const QString passwordField = QStringLiteral("password");
    // Where the credentials are kept (names older versions wrote too).
    static inline const QString apiKeyKey = QStringLiteral("crm_api_key");
    static inline const QString uidKey = QStringLiteral("crm_uid");
    static inline const QString urlKey = QStringLiteral("crm_url");
    static inline const QString dbNameKey = QStringLiteral("crm_db_name");
    static inline const QString expiryKey = QStringLiteral("crm_ttl");

    QString type() const override { return QStringLiteral("odoo"); }
    QString displayName() const override { return QStringLiteral("Odoo"); }
    CrmCapabilities capabilities() const override;
    QList<ConnectionField> connectionFields() const override;
    QString signInDescription() const override;
    CredentialKeys credentialKeys() const override;
    QString connectionLine(const nlohmann::ordered_json &info) const override;
    std::optional<QUrl> connectionLink(const nlohmann::ordered_json &info) const override;
    QCoro::Task<StoredCredentials> signIn(nlohmann::ordered_json info, ConnectionValues values,
                                          CrmSignInContext context) const override;
    bool belongsTo(const StoredCredentials &stored,
                   const nlohmann::ordered_json &info) const override;
    std::shared_ptr<ProductRepository> open(const StoredCredentials &stored,
                                            const nlohmann::ordered_json &info) const override;
    QStringList serverSecretNames() const override { return { QStringLiteral("apiKey") }; }
    bool canPushFromServer(const nlohmann::ordered_json &settings) const override;
    QCoro::Task<std::shared_ptr<ProductRepository>>
    openForServer(ServerConnection connection) const override;
    // Odoo takes a picture as bare Base64 in image_1920: a data address
    // loses its prefix, a web address (which Odoo would not fetch) is left out.
    nlohmann::ordered_json serverFields(nlohmann::ordered_json fields) const override;
};
