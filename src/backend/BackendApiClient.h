#pragma once

#include "backend/ApiClient.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QNetworkAccessManager;
class SecureStorage;
class SecureStore;

// The data-processing choices sent at registration. Technical processing
// cannot be refused.
struct ConsentRecord
{
    bool technical = true;
    bool analytics = false;
    bool marketing = false;

    nlohmann::ordered_json toJson() const;
};

// What registerWithOAuth sends: the provider's profile as prepared by the
// sign-in flow, the consent and the backend's verification token.
struct OAuthRegistration
{
    QString provider;
    QString providerId;
    QString email;
    QString name;
    std::optional<QString> firstName; // left out of the request when absent
    std::optional<QString> lastName;
    std::optional<QString> avatar;
    ConsentRecord consent;
    std::optional<QString> oauthVerificationToken; // sent as null when absent
};

// The identity of the signed-in user as last stored.
struct StoredUserInfo
{
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> role;
    // The account's id on the service (older sign-ins stored none).
    std::optional<QString> id;
};

// The program's only client of its backend service: every endpoint, the
// tokens in memory and in the secure store, the remembered e-mail.
//
// Failures: transport failures and statuses outside 200-299 throw ApiError
// (401 passes through AuthInterceptor first); an answer that lacks what an
// operation needs throws ApiError of kind BadResponse carrying the response;
// secure store failures throw SecureStoreError. getUserFriendlyErrorMessage
// (backend/ErrorMessages.h) turns any of them into a text for the user.
//
// Every operation that gives a JSON value gives the response body as
// decoded (an object) unless its comment says otherwise.
class BackendApiClient
{
public:
    static constexpr std::chrono::milliseconds defaultConnectTimeout
        = ApiClient::defaultConnectTimeout;
    static constexpr std::chrono::milliseconds defaultReceiveTimeout
        = ApiClient::defaultReceiveTimeout;

    // `baseUrl` is the service origin. Without a store the platform's
    // secure store is used (PlatformStorage::create()).
    explicit BackendApiClient(QUrl baseUrl, std::unique_ptr<SecureStore> store = nullptr,
                              QNetworkAccessManager *manager = nullptr);
    ~BackendApiClient();
    BackendApiClient(const BackendApiClient &) = delete;
    BackendApiClient &operator=(const BackendApiClient &) = delete;

    const QUrl &baseUrl() const { return m_baseUrl; }

    // Time limits of the main client (tests shorten them).
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive);

    // --- Accounts -------------------------------------------------------
    // Stores the tokens and identity unless a second factor is requested
    // ("requiresTwoFactor" = true); then the response comes back untouched.
    // Without `rememberMe` the sign-in (and the second factor's that
    // follows) lasts for this run only: tokens and identity stay in memory
    // and nothing reaches the secure store, so the next start asks again.
    QCoro::Task<nlohmann::ordered_json> login(QString email, QString password, bool rememberMe);
    // POST /api/auth/register ("register" is a reserved word in C++). Both
    // registrations store the new account's identity with its tokens, as a
    // sign-in does: the main window names the user, tells an administrator
    // from a member and keeps prepared products by e-mail.
    // An empty `invitationCode` is not sent.
    QCoro::Task<nlohmann::ordered_json> registerAccount(ConsentRecord consent, QString email,
                                                        QString name, QString password,
                                                        QString invitationCode = {});
    QCoro::Task<nlohmann::ordered_json> registerWithOAuth(OAuthRegistration registration);
    QCoro::Task<nlohmann::ordered_json> handleOAuthCallback(QString code, QString provider,
                                                            QString state);
    QCoro::Task<nlohmann::ordered_json> verify2FA(QString code, QString tempToken);
    QCoro::Task<nlohmann::ordered_json> getCurrentUser();
    // Clears the tokens whether or not the request succeeds, then passes a
    // failure on.
    QCoro::Task<> logout();
    QCoro::Task<nlohmann::ordered_json> getOAuthProviders();
    QCoro::Task<nlohmann::ordered_json> getConsent();
    QCoro::Task<nlohmann::ordered_json> updateConsent(bool analytics, bool marketing);
    // The whole query of Shopify's OAuth callback (code, shop, state,
    // timestamp, hmac): the backend checks Shopify's signature with the
    // app's secret before it exchanges the code.
    QCoro::Task<nlohmann::ordered_json> exchangeShopifyCallback(QString callbackQuery);

    // --- Configuration (enveloped answers are unwrapped) -----------------
    QCoro::Task<nlohmann::ordered_json> getAIConfig();
    QCoro::Task<nlohmann::ordered_json> getFieldSchema();
    QCoro::Task<nlohmann::ordered_json> getCrmConnectionInfo();
    // The value of "data" when present, else the body.
    QCoro::Task<nlohmann::ordered_json> getLatestVersion();

    // --- Products, support, feedback, telemetry -------------------------
    QCoro::Task<nlohmann::ordered_json> createProduct(nlohmann::ordered_json product);
    // GET /api/products?source_url=...&reference=...: the stored products
    // with that source address or reference ({"products": [{id, name,
    // reference, sourceUrl, createdAt, matched: [...]}]}); an empty one is
    // left out of the lookup.
    QCoro::Task<nlohmann::ordered_json> findProducts(QString sourceUrl, QString reference);
    QCoro::Task<nlohmann::ordered_json> getTickets(std::optional<QString> status = std::nullopt);
    QCoro::Task<nlohmann::ordered_json> getTicket(QString id);
    QCoro::Task<nlohmann::ordered_json> createTicket(QString category, QString message,
                                                     QString priority, QString subject);
    QCoro::Task<nlohmann::ordered_json> replyToTicket(QString message, QString id);
    QCoro::Task<nlohmann::ordered_json> submitFeedback(QString message, int rating);
    QCoro::Task<nlohmann::ordered_json> trackAnalytics(nlohmann::ordered_json environment);
    // `errors` is the list of error report records.
    QCoro::Task<nlohmann::ordered_json> reportErrors(nlohmann::ordered_json errors);

    // --- Sources learned on shops' pages, shared by the company ---------
    // {"success", "data": [{host, field, kind, path, attribute, ...}]}
    QCoro::Task<nlohmann::ordered_json> getLearnedSources();
    // `source` is {host, field, kind, path, attribute}.
    QCoro::Task<nlohmann::ordered_json> learnSource(nlohmann::ordered_json source);
    // The shop's sources, of one field when `field` is not empty.
    QCoro::Task<nlohmann::ordered_json> forgetLearnedSources(QString host, QString field);

    // --- Tokens and identity --------------------------------------------
    const std::optional<QString> &accessToken() const { return m_accessToken; }
    const std::optional<QString> &refreshToken() const { return m_refreshToken; }

    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken,
                             std::optional<QString> email = std::nullopt,
                             std::optional<QString> name = std::nullopt,
                             std::optional<QString> role = std::nullopt,
                             std::optional<QString> id = std::nullopt);
    // False after a sign-in that is to last for this run only.
    bool keepsSignIn() const { return m_keepSignIn; }
    QCoro::Task<> loadTokens();
    QCoro::Task<> clearTokens();
    // Renews the access token with the refresh token on the separate refresh
    // client. Throws UserFacingError "No refresh token available" without one.
    // Tokens saved, loaded or cleared while it waits win: the renewal then
    // fails and stores nothing more.
    QCoro::Task<> refreshAccessToken();

    QCoro::Task<std::optional<QString>> getRememberedEmail();
    QCoro::Task<> clearRememberedCredentials();
    QCoro::Task<StoredUserInfo> getStoredUserInfo();

private:
    friend class AuthInterceptor;

    QCoro::Task<nlohmann::ordered_json> sendForObject(ApiRequest request);
    QCoro::Task<nlohmann::ordered_json> sendForUnwrapped(ApiRequest request);
    QCoro::Task<nlohmann::ordered_json> sendIgnoringBody(ApiRequest request);
    QCoro::Task<> storeSignIn(const nlohmann::ordered_json &response, const ApiRequest &request,
                              bool withIdentity,
                              std::optional<QString> fallbackEmail = std::nullopt);
    QCoro::Task<> deleteStoredSignIn();

    QUrl m_baseUrl;
    std::unique_ptr<SecureStorage> m_storage;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ApiClient> m_refreshClient;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    // Changes whenever a sign-in, a sign-out or a load replaces the tokens, so
    // a renewal that suspended meanwhile can tell they are no longer its own.
    quint64 m_tokenSession = 0;
    // Whether tokens and identity go to the secure store; the identity is
    // also held here, which is all there is of it for a run-only sign-in.
    bool m_keepSignIn = true;
    StoredUserInfo m_identity;
};
