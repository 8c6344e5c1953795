#pragma once

#include "Accounts.h"
#include "AiRelay.h"
#include "ClientAddress.h"
#include "Company.h"
#include "HttpServer.h"
#include "MailRelay.h"
#include "crm/Product.h"

#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

class AdminApi;
class CrmPush;
class HttpClient;
class MailRelay;
struct CrmPushOutcome;
class Database;
class PasswordHasher;
class SecretBox;

struct ApiOptions
{
    // The address browsers reach this server at; identity providers send the
    // browser back to it.
    QUrl publicUrl;
    // Where the program waits for the end of an OAuth sign-in.
    QUrl appCallbackUrl { QStringLiteral("marbleweft://oauth/callback") };
    TokenLifetimes lifetimes;
    // Wrong passwords are counted per account and address pair (so someone
    // else's guesses do not lock the owner out), per account from anywhere
    // (a slower limit, against guesses spread over many addresses), and per
    // address (one address trying many accounts).
    SignInThrottle::Policy pairThrottle;
    SignInThrottle::Policy accountThrottle { 50, std::chrono::hours(1), std::chrono::seconds(60),
                                             std::chrono::minutes(15) };
    SignInThrottle::Policy addressThrottle { 20, std::chrono::minutes(15), std::chrono::seconds(30),
                                             std::chrono::minutes(15) };
    // Wrong second-factor codes per account, whichever temporary token
    // they came with; a correct password does not clear them.
    SignInThrottle::Policy secondFactorThrottle;
    // Reverse proxies whose X-Forwarded-For names the client.
    TrustedProxies trustedProxies;
    // Where confirmation codes go out by mail; none when not set.
    MailRelayConfig mailRelay;
    // Mailed confirmation codes: how long one is good, and how many an
    // address or a client may ask for.
    std::chrono::seconds confirmationLifetime { std::chrono::hours(1) };
    SignInThrottle::Policy mailThrottle { 3, std::chrono::hours(1), std::chrono::minutes(5),
                                          std::chrono::hours(1) };
    // Sign-ins through an identity provider one client address may begin:
    // each leaves a record until it ends or expires.
    SignInThrottle::Policy oauthThrottle { 30, std::chrono::minutes(10), std::chrono::seconds(30),
                                           std::chrono::minutes(10) };
    std::chrono::milliseconds outboundTimeout { std::chrono::seconds(15) };
    // Creating a product in the company's outside CRM: each call, and the
    // whole (within the program's own 30 s for the request).
    std::chrono::milliseconds crmCallTimeout { std::chrono::seconds(10) };
    std::chrono::milliseconds crmPushTimeout { std::chrono::seconds(20) };
    // Provider calls relayed for the program, and how many a user may have
    // relayed (counted in the database, across server processes).
    AiRelayLimits aiRelay;
};

// Largest request bodies: products carry their pictures.
constexpr qsizetype productBodyLimit = 25 * 1024 * 1024;
constexpr qsizetype defaultBodyLimit = 1024 * 1024;
qsizetype bodyLimitFor(const QByteArray &method, const QString &path);
// When a client told that the database is unavailable or busy (503) may
// try again.
constexpr int databaseRetryAfterSeconds = 5;

// A sign-in step's outcome: the account, or the answer that refuses it.
struct SignInCheck
{
    std::optional<ServerResponse> refusal;
    User user;

    static SignInCheck refused(ServerResponse answer) { return { std::move(answer), {} }; }
    static SignInCheck passed(User user) { return { std::nullopt, std::move(user) }; }
};

// Every endpoint of the backend service.
class Api
{
public:
    using Json = nlohmann::ordered_json;

    Api(Database &db, PasswordHasher &hasher, const SecretBox &box, ApiOptions options);
    ~Api();

    QCoro::Task<ServerResponse> handle(ServerRequest request);
    // The answer to a request that needs no database (health, static
    // pages), which is given even while the database stalls.
    static std::optional<ServerResponse> answerWithoutDatabase(const ServerRequest &request);
    // Before a body is read: refuses one over its limit, and one over the
    // general limit from a caller who is not signed in.
    std::optional<ServerResponse> checkBody(const ServerRequest &head, qsizetype bodySize);
    Accounts &accounts() { return m_accounts; }
    // Expired tokens, abandoned sign-ins and failures that no longer count.
    void removeExpired();
    void setPublicUrl(QUrl url) { m_options.publicUrl = std::move(url); }
    CompanyStore &company() { return m_company; }

private:
    // The back office signs in with the same checks and serves the same records.
    friend class AdminApi;

    // route() and routeSignedIn() are plain functions that hand back the
    // chosen handler's task; a coroutine handler may keep references only to
    // the request and body (which live in handle()), and takes everything
    // else by value.
    QCoro::Task<ServerResponse> route(const ServerRequest &request, Json &body);
    QCoro::Task<ServerResponse> routeSignedIn(const ServerRequest &request, Json &body,
                                              const Caller &caller);

    // Accounts
    QCoro::Task<ServerResponse> login(const ServerRequest &request, const Json &body);
    QCoro::Task<ServerResponse> registerAccount(const ServerRequest &request, const Json &body);
    QCoro::Task<ServerResponse> registerWithOAuth(const Json &body);
    ServerResponse verifyTwoFactor(const Json &body);
    ServerResponse refresh(const Json &body);
    ServerResponse consent(const Caller &caller);
    ServerResponse updateConsent(const Json &body, const Caller &caller);
    ServerResponse startTwoFactorSetup(const Caller &caller);
    ServerResponse enableTwoFactor(const Json &body, const Caller &caller);
    QCoro::Task<ServerResponse> disableTwoFactor(const ServerRequest &request, Json body,
                                                 Caller caller);
    // A password sign-in's check, with its lockouts. Shared by the API and
    // the back office.
    QCoro::Task<SignInCheck> checkPassword(const ServerRequest &request, QString email,
                                           QString password);
    // The second step: the temporary token and authenticator code.
    SignInCheck checkSecondFactor(const QString &tempToken, const QString &code);
    ServerResponse signInAnswer(const User &user, int status = 200);
    ServerResponse secondFactorOrSignIn(const User &user);
    // Whether `email` may register, and as what. `vouched`: an identity
    // provider confirmed the address.
    struct Admission
    {
        std::optional<ServerResponse> refusal;
        QString role;
        // A password registration with an address of the company's
        // domains: a code goes to the address first.
        bool confirmByMail = false;
    };
    Admission admission(const QString &email, const QString &code, bool vouched);
    ServerResponse mailConfirmationCode(const ServerRequest &request, const QString &email);

    // The throttle keys of a password attempt on `email` from the request's client.
    struct PasswordAttempt
    {
        QString account;
        QString address;
        QString pair;
    };
    PasswordAttempt passwordAttempt(const QString &email, const ServerRequest &request) const;
    // The request's client as the limits per address count it.
    QString clientKey(const ServerRequest &request) const;
    // Seconds until the attempt may go ahead; 0 when it may now.
    qint64 passwordWait(const PasswordAttempt &attempt);
    void recordWrongPassword(const PasswordAttempt &attempt);

    // OAuth
    ServerResponse oauthAuthorize(const ServerRequest &request, const QString &provider);
    QCoro::Task<ServerResponse> oauthReturn(const ServerRequest &request, QString provider);
    ServerResponse oauthCallback(const ServerRequest &request, const QString &provider);
    QCoro::Task<ServerResponse> shopifyExchange(const Json &body);
    QCoro::Task<Json> postForm(const QUrl &url, const QByteArray &form, QString *failure);
    QCoro::Task<Json> postJson(const QUrl &url, const Json &body, QString *failure);
    QCoro::Task<Json> getJson(const QUrl &url, const QByteArray &bearer, QString *failure);

    // Catalogue and support
    // Each stored picture's field and content (inside the pushed product).
    using StoredPictures = QList<QPair<QString, Json *>>;
    std::optional<ServerResponse> storeProduct(Json &body, const Caller &caller, QString &id,
                                               Json &pushed, ProductAttributes &pushedAttributes,
                                               StoredPictures &pictures);
    QCoro::Task<ServerResponse> createProduct(Json body, Caller caller);
    // Moves the product's own members (variants, source page) out of the
    // fields a CRM is sent, into `product`.
    static void takeProductMembers(Json &fields, Product &product);
    ServerResponse productAnswer(const QString &id, const CrmPushOutcome &outcome,
                                 const StoredPictures &pictures);
    ServerResponse listProducts(const ServerRequest &request);
    // The products stored with this source address or this reference, for
    // the program's check before it creates a product again.
    ServerResponse findProducts(const QString &sourceUrl, const QString &reference);
    ServerResponse getProduct(const QString &id);
    // With `pictures` given, those instead of the stored ones (which they
    // are, just stored): a product's pictures are not read back at once.
    Json productRecord(const QString &id, const StoredPictures *pictures = nullptr);
    ServerResponse listTickets(const ServerRequest &request, const Caller &caller);
    ServerResponse getTicket(const QString &id, const Caller &caller);
    ServerResponse createTicket(const Json &body, const Caller &caller);
    ServerResponse replyToTicket(const QString &id, const Json &body, const Caller &caller);
    Json ticketRecord(const QString &id);
    bool mayAccessTicket(const QString &id, const Caller &caller);
    ServerResponse submitFeedback(const Json &body, const Caller &caller);
    ServerResponse trackAnalytics(const Json &body, const Caller &caller);
    ServerResponse reportErrors(const Json &body, const Caller &caller);
    // The company's AI configuration for the program: no keys, calls go
    // through the relay.
    ServerResponse aiConfig();

    Database &m_db;
    PasswordHasher &m_hasher;
    const SecretBox &m_box;
    ApiOptions m_options;
    Accounts m_accounts;
    CompanyStore m_company;
    SignInThrottle m_pairThrottle;
    SignInThrottle m_accountThrottle;
    SignInThrottle m_addressThrottle;
    SignInThrottle m_secondFactorThrottle;
    SignInThrottle m_mailThrottle;
    SignInThrottle m_oauthThrottle;
    std::unique_ptr<MailRelay> m_mail;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<CrmPush> m_crmPush;
    std::unique_ptr<HttpClient> m_relayClient;
    std::unique_ptr<AiRelay> m_aiRelay;
    QString m_dummyHash;
    std::unique_ptr<AdminApi> m_admin;
};
