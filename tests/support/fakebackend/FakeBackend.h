#pragma once

#include "FakeHttpServer.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// The program's backend service, scripted, on 127.0.0.1. Speaks every
// endpoint the backend client uses: accounts with expiring access tokens and
// refresh, two-factor sign-in, OAuth authorisation that redirects to the
// program's callback address, configuration, products, tickets, feedback,
// analytics and error reports. Switches make any path slow, failing,
// malformed or dropped.
//
//   FakeBackend backend;
//   backend.addAccount("ada@example.com", "pw");
//   BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
//
// Requests need "Authorization: Bearer <valid access token>" except sign-in,
// registration, OAuth, two-factor, providers, token refresh and app version.
class FakeBackend : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    struct Account
    {
        QString email;
        QString password;
        QString name = QStringLiteral("Ada Lovelace");
        QString role = QStringLiteral("admin");
        QString id; // made up when empty
        // When set, sign-in asks for a second factor delivered this way
        // ("authenticator", "email"); the code is twoFactorCode().
        std::optional<QString> twoFactorMethod;
    };

    // How the OAuth authorisation page sends the browser back.
    enum class OAuthRedirect {
        Normal, // callback with code and the state it was given
        WithoutCode,
        WithoutState,
        WrongState,
    };

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    FakeHttpServer &server() { return m_server; }
    QUrl url() const { return m_server.url(); }

    // --- Accounts and tokens ---------------------------------------------
    void addAccount(Account account);
    void addAccount(const QString &email, const QString &password,
                    std::optional<QString> twoFactorMethod = std::nullopt);
    QString twoFactorCode() const { return m_twoFactorCode; }
    Json userRecord(const QString &email) const;
    Json companyRecord() const { return m_company; }
    void setCompany(Json company) { m_company = std::move(company); }

    // Issues a token pair for an account without a sign-in, as if restored
    // from an earlier run. Gives {access, refresh}.
    QPair<QString, QString> issueTokens(const QString &email);
    // Every access token issued so far stops being accepted.
    void expireAccessTokens();
    void setAccessTokenLifetime(std::chrono::milliseconds lifetime) { m_accessLifetime = lifetime; }
    // Whether a renewal also hands out a new refresh token (default true).
    void setRotateRefreshTokens(bool rotate) { m_rotateRefreshTokens = rotate; }
    bool isAccessTokenValid(const QString &token) const;
    bool isRefreshTokenValid(const QString &token) const;
    int refreshCount() const { return m_refreshCount; }
    QString lastAccessToken() const { return m_lastAccessToken; }

    // --- OAuth -----------------------------------------------------------
    // The profile the provider reports for the next authorisation: "email",
    // "providerId", "name", "firstName", "lastName", "avatar" (any may be
    // left out). Without one, the provider knows "oauth.user@example.com".
    void setOAuthProfile(const QString &provider, Json profile);
    void setOAuthRedirect(OAuthRedirect redirect) { m_oauthRedirect = redirect; }
    void setOAuthCallbackUrl(QUrl url) { m_oauthCallbackUrl = std::move(url); }
    QUrl oauthCallbackUrl() const { return m_oauthCallbackUrl; }
    // How /api/auth/shopify/direct-exchange turns a code into a token: the
    // store's token answer (access_token, scope), or nothing for a refused
    // code. Without one, every code gives a made-up token.
    using ShopifyExchange
        = std::function<std::optional<Json>(const QString &code, const QString &shop)>;
    void setShopifyExchange(ShopifyExchange exchange) { m_shopifyExchange = std::move(exchange); }
    // With the app's secret set, only callbacks Shopify signed are exchanged.
    void setShopifySecret(QString secret) { m_shopifySecret = std::move(secret); }
    int shopifyExchangeCount() const
    {
        return m_server.requestCount(QStringLiteral("/api/auth/shopify/direct-exchange"));
    }
    // Whether the callback reports "provider" in its "oauthProfile".
    void setOAuthProfileReportsProvider(bool reports) { m_profileReportsProvider = reports; }

    // --- Content ---------------------------------------------------------
    void setProviders(Json providers) { m_providers = std::move(providers); }
    void setConsent(bool required, bool analytics, bool marketing);
    Json consent() const { return m_consent; }
    bool consentRequired() const { return m_consentRequired; }
    void setAIConfig(Json config) { m_aiConfig = std::move(config); }
    void setFieldSchema(Json schema) { m_fieldSchema = std::move(schema); }
    // The answer of GET /api/config/fields for a furniture and clothing shop
    // on Odoo: required and other text, number, selection, many2one and
    // boolean fields, two pictures, optional fields and the record id.
    static Json catalogueFieldSchema();
    void setCrmConnectionInfo(Json info) { m_crmInfo = std::move(info); }
    void setLatestVersion(Json version) { m_version = std::move(version); }
    // A ticket the backend already holds (listed in the order added).
    void addTicket(Json ticket) { m_tickets.push_back(std::move(ticket)); }
    // Configuration answers come as {"success": true, "data": ...} unless off.
    void setEnvelope(bool enveloped) { m_envelope = enveloped; }

    // Products the backend refuses: the check gives the refusal's message
    // (answered with status 400) or nothing for a product it accepts.
    using ProductCheck = std::function<std::optional<QString>(const Json &product)>;
    void setProductCheck(ProductCheck check) { m_productCheck = std::move(check); }

    // What the program sent.
    const Json &products() const { return m_products; }
    // A product already in the catalogue, found by the duplicate lookup
    // (GET /api/products?source_url=&reference=) by "sourceUrl" and
    // "default_code" or "sku".
    void addStoredProduct(Json product)
    {
        product["id"] = m_products.size() + 1;
        m_products.push_back(std::move(product));
    }
    const Json &tickets() const { return m_tickets; }
    const Json &feedback() const { return m_feedback; }
    const Json &analyticsEvents() const { return m_analytics; }
    const Json &errorReports() const { return m_errorReports; } // every record of every batch
    const Json &registrations() const { return m_registrations; }
    int requestCount(const QString &path) const { return m_server.requestCount(path); }

    // --- Switches (a path may end in "*" to match a prefix) ---------------
    void setSlow(const QString &path, std::chrono::milliseconds delay);
    // Answers on the path wait until the gate is released.
    void setHeld(const QString &path, std::shared_ptr<ResponseGate> gate);
    void setFailing(const QString &path, int status, Json body = Json::object());
    void setMalformed(const QString &path,
                      QByteArray body = QByteArrayLiteral("{\"success\": tru"));
    void setDropped(const QString &path);
    void clearSwitches();

private:
    struct Session
    {
        QString email;
        QDateTime expires;
    };
    struct Switch
    {
        QString path;
        std::optional<std::chrono::milliseconds> delay;
        std::optional<FakeResponse> response;
        std::shared_ptr<ResponseGate> gate;
    };
    struct PendingOAuth
    {
        QString provider;
        QString state;
        Json profile;
    };

    FakeResponse dispatch(const FakeRequest &request);
    FakeResponse answer(const FakeRequest &request);
    std::optional<QString> signedInEmail(const FakeRequest &request) const;
    const Switch *findSwitch(const QString &path) const;
    Json signInResponse(const QString &email);
    Json configAnswer(const Json &content) const;
    const Account *account(const QString &email) const;
    void addNewUser(const QString &email, const QString &password, const QString &name);

    FakeResponse login(const FakeRequest &request);
    FakeResponse registerAccount(const FakeRequest &request);
    FakeResponse registerWithOAuth(const FakeRequest &request);
    FakeResponse verify2FA(const FakeRequest &request);
    FakeResponse refresh(const FakeRequest &request);
    FakeResponse authorize(const FakeRequest &request, const QString &provider);
    FakeResponse oauthCallback(const FakeRequest &request, const QString &provider);
    FakeResponse authorized(const FakeRequest &request, const QString &email);
    FakeResponse shopifyExchange(const FakeRequest &request, const QString &email);

    FakeHttpServer m_server;
    QList<Account> m_accounts;
    QHash<QString, Session> m_accessTokens;
    QHash<QString, QString> m_refreshTokens; // token -> e-mail
    QHash<QString, QString> m_tempTokens; // two-factor token -> e-mail
    QHash<QString, PendingOAuth> m_oauthCodes;
    QHash<QString, Json> m_oauthVerifications; // verification token -> profile
    QHash<QString, Json> m_oauthProfiles; // provider -> profile
    QList<Switch> m_switches;
    QString m_twoFactorCode = QStringLiteral("123456");
    QString m_lastAccessToken;
    std::chrono::milliseconds m_accessLifetime { std::chrono::hours(1) };
    bool m_rotateRefreshTokens = true;
    int m_refreshCount = 0;
    int m_counter = 0;
    OAuthRedirect m_oauthRedirect = OAuthRedirect::Normal;
    QUrl m_oauthCallbackUrl { QStringLiteral("marbleweft://oauth/callback") };
    bool m_profileReportsProvider = true;
    ShopifyExchange m_shopifyExchange;
    QString m_shopifySecret;
    ProductCheck m_productCheck;
    bool m_envelope = true;
    bool m_consentRequired = false;

    Json m_company;
    Json m_providers;
    Json m_consent;
    Json m_aiConfig;
    Json m_fieldSchema;
    Json m_crmInfo;
    Json m_version;
    Json m_products = Json::array();
    Json m_tickets = Json::array();
    Json m_feedback = Json::array();
    Json m_analytics = Json::array();
    Json m_errorReports = Json::array();
    Json m_registrations = Json::array();
};
