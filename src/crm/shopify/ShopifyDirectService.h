#pragma once

#include "crm/CrmErrors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// A failed Shopify Admin API call: a message and, when the store answered
// with a failing status, that status. Its kind follows the status (401/403:
// the token no longer works, 429: the rate limit) unless given.
class ShopifyApiException : public CrmException
{
public:
    explicit ShopifyApiException(const QString &message, std::optional<int> status = std::nullopt,
                                 std::optional<SaveFailureKind> kind = std::nullopt,
                                 std::optional<std::chrono::seconds> wait = std::nullopt);
    std::optional<int> status() const { return m_status; }
    // "ShopifyApiException: " + message [+ " (HTTP " + status + ")"].
    QString toString() const override;

private:
    std::optional<int> m_status;
};

// Where a shop is reached: "https://" + shop domain, unless the base-address
// setting replaces it (tests and local demos point it at a fake store).
namespace ShopifyAddress {

// An empty address restores the real one.
void setOriginOverride(const QUrl &origin);
QUrl originOverride();

// True for a plain host name (letters, digits, "-" and "."): the domain
// becomes part of every address, so nothing else may pass.
bool isValidShopDomain(const QString &shopDomain);

// The shop's origin; throws ShopifyApiException for an unusable domain.
QUrl shopOrigin(const QString &shopDomain);

} // namespace ShopifyAddress

// A small client of Shopify's GraphQL Admin API: every call is a POST to
// /admin/api/<version>/graphql.json. The access token travels in the
// X-Shopify-Access-Token header only, never in a log line or message.
// Calls the store throttles (its cost-based limit) are tried again after
// the wait the answer's cost figures give, a bounded number of times.
class ShopifyDirectService
{
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30000 };
    // A current stable version of the Admin API.
    static inline const QString defaultApiVersion = QStringLiteral("2025-07");
    // A throttled call is tried again at most this often, waiting at most
    // this long each time.
    static constexpr int throttleRetries = 3;
    static constexpr std::chrono::milliseconds longestThrottleWait { 10000 };

    ShopifyDirectService(QString shopDomain, QString apiVersion = defaultApiVersion,
                         std::optional<QString> accessToken = std::nullopt,
                         std::chrono::milliseconds timeLimit = defaultTimeLimit);

    const QString &shopDomain() const { return m_shopDomain; }
    const QString &apiVersion() const { return m_apiVersion; }
    bool hasAccessToken() const { return m_accessToken.has_value(); }
    void setAccessToken(QString token) { m_accessToken = std::move(token); }
    void clearAccessToken() { m_accessToken.reset(); }
    // Tests shorten the wait after a throttled call.
    void setLongestThrottleWait(std::chrono::milliseconds wait) { m_longestThrottleWait = wait; }

    // True when a token is set and the shop answers `{ shop { name } }`.
    // Never throws.
    QCoro::Task<bool> validateCredentials();

    // One GraphQL operation: the answer's "data". Throws ShopifyApiException
    // for a failing status, top-level errors, or a call still throttled
    // after the retries (RateLimited, with the wait).
    QCoro::Task<nlohmann::ordered_json>
    graphql(QString query, nlohmann::ordered_json variables = nlohmann::ordered_json::object());

    // productSet (synchronous) with a ProductSetInput; the product's id
    // ("gid://shopify/Product/…"). The store's userErrors are thrown as the
    // reason (Rejected).
    QCoro::Task<QString> createProduct(nlohmann::ordered_json productSetInput);

    // A picture held as data, uploaded through stagedUploadsCreate and the
    // staged target; the resource address that productSet's files take.
    QCoro::Task<QString> uploadPicture(QByteArray bytes, QString mimeType, QString filename);

private:
    QCoro::Task<nlohmann::ordered_json> post(nlohmann::ordered_json body);
    QCoro::Task<> uploadToTarget(nlohmann::ordered_json target, QByteArray bytes, QString mimeType,
                                 QString filename);

    QString m_shopDomain;
    QString m_apiVersion;
    std::optional<QString> m_accessToken;
    std::chrono::milliseconds m_timeLimit;
    std::chrono::milliseconds m_longestThrottleWait = longestThrottleWait;
};
