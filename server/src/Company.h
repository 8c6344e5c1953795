#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

class Database;
class SecretBox;

// Who may create an account once the first (admin) account exists.
enum class RegistrationPolicy { Open, Domains, Invitation };

// The company's configuration as the server keeps it: settings, field
// schema, CRM connection, AI providers, identity providers, latest version.
// Secrets (AI keys, client secrets) are stored sealed and opened only when
// they are sent where they are needed.
//
// Every signed-in request reads some of it, so it is kept in memory once
// read, until this process changes it or the database reports a change from
// elsewhere (another server process, an administration command).
class CompanyStore
{
public:
    using Json = nlohmann::ordered_json;

    CompanyStore(Database &db, const SecretBox &box);

    std::optional<QString> setting(const QString &key);
    void setSetting(const QString &key, const QString &value);
    void removeSetting(const QString &key);

    // The company record of a sign-in answer.
    Json companyRecord();
    void setCompanyName(const QString &name);

    RegistrationPolicy registrationPolicy();
    QStringList registrationDomains();
    void setRegistrationPolicy(RegistrationPolicy policy, const QStringList &domains = {});
    static std::optional<RegistrationPolicy> policyFromName(const QString &name);
    static QString policyName(RegistrationPolicy policy);

    // {"fields": [...]} : the stored schema, else the default one.
    Json fieldSchema();
    void setFieldSchema(const Json &fields); // a list of field entries
    void resetFieldSchema();
    static Json defaultFieldSchema();
    // Checks a list of field entries; gives the first problem found.
    static std::optional<QString> checkFieldSchema(const Json &fields);

    // The company's price rules as stored (see crm/PriceRules.h), or null
    // when it set none. setPriceRules checks the whole set first and stores
    // nothing when a rule is not usable: it gives the problem then. The
    // command line, the API and the back office all set them through it.
    Json priceRules();
    [[nodiscard]] std::optional<QString> setPriceRules(const Json &rules);
    void resetPriceRules();

    // CRM connection: "type" none | odoo | shopify, with "url", "dbName",
    // "login", "apiKey" (sealed; the server's own Odoo credentials),
    // "shopDomain", "clientId", "clientSecret" (sealed), "accessToken"
    // (sealed; the server's Shopify Admin API token), "oauthCallbackUrl",
    // "shopifyBaseUrl" (where shops are reached; empty = https://SHOP).
    Json crmSettings();
    void setCrmSettings(const Json &settings); // secrets given in clear
    // A sealed member of the CRM settings, opened; throws CryptoError when
    // it was sealed with another key.
    std::optional<QString> crmSecret(const char *key);
    static const QStringList &crmSecretKeys();
    // One secret stored sealed (of any kind, an account's authenticator
    // secret included), to check that the server key opens them; nothing
    // when the database holds none.
    static std::optional<QString> oneSealedSecret(Database &db);
    // What /api/config/crm/connection-info answers (no secret).
    Json crmConnectionInfo();
    std::optional<QString> shopifyClientSecret();

    bool aiEnabled();
    void setAiEnabled(bool enabled);
    // Providers with their keys opened; `withKeys` false leaves keys out.
    Json aiProviders(bool withKeys);
    void upsertAiProvider(const Json &provider); // "apiKey" in clear
    bool removeAiProvider(const QString &id);

    struct OAuthProviderConfig
    {
        QString id;
        QString name;
        QString authorizationUrl;
        QString tokenUrl;
        QString userinfoUrl;
        QString clientId;
        QString clientSecret; // opened
        QString scopes;
    };
    QList<OAuthProviderConfig> oauthProviders();
    std::optional<OAuthProviderConfig> oauthProvider(const QString &id);
    void upsertOAuthProvider(const OAuthProviderConfig &provider);
    bool removeOAuthProvider(const QString &id);

    // {"version", "downloadUrl"} for a platform.
    Json latestVersion(const QString &platform);
    void setLatestVersion(const QString &platform, const QString &version,
                          const QString &downloadUrl);

private:
    // Drops what is kept when the data may have changed elsewhere.
    void revalidate();
    // After a change made here: drops what is kept and tells the others.
    void changed();
    const QHash<QString, QString> &settings();

    Database &m_db;
    const SecretBox &m_box;
    quint64 m_seenChanges = 0;
    std::optional<QHash<QString, QString>> m_settings;
    std::optional<Json> m_fieldSchema;
    std::optional<Json> m_aiProviders; // with keys opened
    std::optional<QList<OAuthProviderConfig>> m_oauthProviders;
};
