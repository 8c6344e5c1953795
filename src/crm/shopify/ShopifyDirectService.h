#pragma once

#include "crm/CrmErrors.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// A failed Shopify Admin API call: a message and, when the store answered,
// the HTTP status.
// Its kind follows the status (401/403: the token no longer works, 429: the
// rate limit) unless given.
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

// A small client of the Shopify Admin REST API. The access token travels in
// the X-Shopify-Access-Token header only, never in a log line or message.
class ShopifyDirectService
{
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30000 };
    static inline const QString defaultApiVersion = QStringLiteral("2024-01");

    ShopifyDirectService(QString shopDomain, QString apiVersion = defaultApiVersion,
                         std::optional<QString> accessToken = std::nullopt,
                         std::chrono::milliseconds timeLimit = defaultTimeLimit);

    const QString &shopDomain() const { return m_shopDomain; }
    const QString &apiVersion() const { return m_apiVersion; }
    bool hasAccessToken() const { return m_accessToken.has_value(); }
    void setAccessToken(QString token) { m_accessToken = std::move(token); }
    void clearAccessToken() { m_accessToken.reset(); }

    // True when a token is set and GET /shop.json succeeds. Never throws.
    QCoro::Task<bool> validateCredentials();

    // One call below /admin/api/<version>: the decoded answer object, or
    // {"success": true} for an empty success. Throws ShopifyApiException.
    QCoro::Task<nlohmann::ordered_json> restCall(QString method, QString path,
                                                 std::optional<nlohmann::ordered_json> body
                                                 = std::nullopt);

    // POST /products.json; the new product's id.
    QCoro::Task<qint64> createProduct(nlohmann::ordered_json product);

private:
    QCoro::Task<nlohmann::ordered_json> send(QByteArray method, QString path,
                                             std::optional<nlohmann::ordered_json> body);

    QString m_shopDomain;
    QString m_apiVersion;
    std::optional<QString> m_accessToken;
    std::chrono::milliseconds m_timeLimit;
};
