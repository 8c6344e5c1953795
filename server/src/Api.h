#pragma once

#include "Accounts.h"
#include "Company.h"
#include "HttpServer.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

class Database;
class PasswordHasher;
class SecretBox;

struct ApiOptions
{
    // The address browsers reach this server at; identity providers send the
    // browser back to it.
    QUrl publicUrl;
    // Where the program waits for the end of an OAuth sign-in.
    QUrl appCallbackUrl{QStringLiteral("marbleweft://oauth/callback")};
    TokenLifetimes lifetimes;
    SignInThrottle::Policy accountThrottle;
    SignInThrottle::Policy addressThrottle{20, std::chrono::minutes(15), std::chrono::seconds(30),
                                           std::chrono::minutes(15)};
    std::chrono::milliseconds outboundTimeout{std::chrono::seconds(15)};
};

// Largest request bodies: products carry their pictures.
constexpr qsizetype productBodyLimit = 25 * 1024 * 1024;
constexpr qsizetype defaultBodyLimit = 1024 * 1024;
qsizetype bodyLimitFor(const QByteArray &method, const QString &path);

// Every endpoint of the backend service.
class Api
{
public:
    using Json = nlohmann::ordered_json;

    Api(Database &db, PasswordHasher &hasher, const SecretBox &box, ApiOptions options);
    ~Api();

    QCoro::Task<HttpResponse> handle(HttpRequest request);
    Accounts &accounts() { return m_accounts; }
    void setPublicUrl(QUrl url) { m_options.publicUrl = std::move(url); }
    CompanyStore &company() { return m_company; }

private:
    QCoro::Task<HttpResponse> route(const HttpRequest &request, const Json &body);
    QCoro::Task<HttpResponse> routeSignedIn(const HttpRequest &request, const Json &body, const Caller &caller);

    // Accounts
    QCoro::Task<HttpResponse> login(const HttpRequest &request, const Json &body);
    QCoro::Task<HttpResponse> registerAccount(const Json &body);
    QCoro::Task<HttpResponse> registerWithOAuth(const Json &body);
    HttpResponse verifyTwoFactor(const Json &body);
    HttpResponse refresh(const Json &body);
    HttpResponse consent(const Caller &caller);
    HttpResponse updateConsent(const Json &body, const Caller &caller);
    HttpResponse startTwoFactorSetup(const Caller &caller);
    HttpResponse enableTwoFactor(const Json &body, const Caller &caller);
    QCoro::Task<HttpResponse> disableTwoFactor(Json body, Caller caller);
    HttpResponse signInAnswer(const User &user, int status = 200);
    HttpResponse secondFactorOrSignIn(const User &user);
    std::optional<HttpResponse> registrationRefusal(const QString &email, QString &role);

    // OAuth
    HttpResponse oauthAuthorize(const HttpRequest &request, const QString &provider);
    QCoro::Task<HttpResponse> oauthReturn(const HttpRequest &request, const QString &provider);
    HttpResponse oauthCallback(const HttpRequest &request, const QString &provider);
    QCoro::Task<HttpResponse> shopifyExchange(const Json &body);
    QCoro::Task<Json> postForm(const QUrl &url, const QByteArray &form, QString *failure);
    QCoro::Task<Json> postJson(const QUrl &url, const Json &body, QString *failure);
    QCoro::Task<Json> getJson(const QUrl &url, const QByteArray &bearer, QString *failure);

    // Catalogue and support
    HttpResponse createProduct(const Json &body, const Caller &caller);
    HttpResponse listProducts(const HttpRequest &request);
    HttpResponse getProduct(const QString &id);
    Json productRecord(const QString &id);
    HttpResponse listTickets(const HttpRequest &request, const Caller &caller);
    HttpResponse getTicket(const QString &id, const Caller &caller);
    HttpResponse createTicket(const Json &body, const Caller &caller);
    HttpResponse replyToTicket(const QString &id, const Json &body, const Caller &caller);
    Json ticketRecord(const QString &id);
    bool mayAccessTicket(const QString &id, const Caller &caller);
    HttpResponse submitFeedback(const Json &body, const Caller &caller);
    HttpResponse trackAnalytics(const Json &body, const Caller &caller);
    HttpResponse reportErrors(const Json &body, const Caller &caller);

    Database &m_db;
    PasswordHasher &m_hasher;
    const SecretBox &m_box;
    ApiOptions m_options;
    Accounts m_accounts;
    CompanyStore m_company;
    SignInThrottle m_accountThrottle;
    SignInThrottle m_addressThrottle;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QString m_dummyHash;
};
