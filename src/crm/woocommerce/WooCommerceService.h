#pragma once

#include "crm/CrmErrors.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

class HttpClient;
struct HttpRequest;

// A failed WooCommerce call, of the kind its status says: 401/403 a key
// that no longer works, 429 the rate limit (with Retry-After), another 4xx
// the store's refusal with its reason, and no answer, a server failure or a
// move elsewhere as unreachable.
class WooCommerceException : public CrmException
{
public:
    WooCommerceException(SaveFailureKind kind, const QString &message,
                         std::optional<int> status = std::nullopt, QString code = {},
                         std::optional<std::chrono::seconds> retryAfter = std::nullopt);
    std::optional<int> status() const { return m_status; }
    // WooCommerce's error code ("woocommerce_rest_authentication_error").
    const QString &code() const { return m_code; }
    // The store's own words, as the user reads them.
    QString toString() const override { return message(); }

private:
    std::optional<int> m_status;
    QString m_code;
};

// What a WooCommerce connection needs: the store's address, a REST API key
// (WooCommerce > Settings > Advanced > REST API) and, for uploading
// pictures, a WordPress user's application password.
struct WooCommerceConnection
{
    QString storeUrl;
    QString consumerKey;
    QString consumerSecret;
    QString appUser;
    QString appPassword;

    bool hasAppPassword() const { return !appUser.isEmpty() && !appPassword.isEmpty(); }
};

// Request signing as WooCommerce's REST API documentation describes it:
// over https the key and secret go as HTTP Basic credentials; over plain
// http they never travel, and the request carries a one-legged OAuth 1.0a
// signature in its query instead.
namespace WooCommerceSigning {

enum class Method { HmacSha1, HmacSha256 };

// The text WooCommerce signs: METHOD&encoded base address&parameters, each
// name and value percent-encoded, sorted by name, joined with %3D and %26
// (WooCommerce encodes the parameters once, not twice as RFC 5849 would).
QByteArray signatureBase(const QByteArray &method, const QUrl &url,
                         QList<QPair<QString, QString>> parameters);
// Base64 of the HMAC of the base with the key secret + "&".
QString signature(const QByteArray &base, const QString &consumerSecret, Method method);
// `url` with oauth_consumer_key, oauth_nonce, oauth_signature_method,
// oauth_timestamp and oauth_signature added to its query.
QUrl signedUrl(const QByteArray &method, const QUrl &url, const QString &consumerKey,
               const QString &consumerSecret, const QString &nonce, qint64 timestamp,
               Method signatureMethod = Method::HmacSha256);
QByteArray basicAuthorization(const QString &user, const QString &password);
// Basic over https, a fresh signature over http.
void authorize(HttpRequest &request, const WooCommerceConnection &connection);

} // namespace WooCommerceSigning

// A small client of WooCommerce's REST API v3 (/wp-json/wc/v3) and, for
// pictures, of WordPress's media endpoint. Secrets never reach a log line or
// a message.
class WooCommerceService
{
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30000 };
    static inline const QString apiPath = QStringLiteral("/wp-json/wc/v3");
    static inline const QString mediaPath = QStringLiteral("/wp-json/wp/v2/media");

    explicit WooCommerceService(WooCommerceConnection connection,
                                std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~WooCommerceService();
    WooCommerceService(const WooCommerceService &) = delete;
    WooCommerceService &operator=(const WooCommerceService &) = delete;

    const WooCommerceConnection &connection() const { return m_connection; }
    bool hasCredentials() const
    {
        return !m_connection.consumerKey.isEmpty() && !m_connection.consumerSecret.isEmpty();
    }
    void clearCredentials();

    // One call below /wp-json/wc/v3: the decoded answer. Throws
    // WooCommerceException.
    QCoro::Task<nlohmann::ordered_json>
    call(QByteArray method, QString path, QList<QPair<QString, QString>> query = {},
         std::optional<nlohmann::ordered_json> body = std::nullopt);
    // True when the key and secret may read products. Never throws.
    QCoro::Task<bool> validateCredentials();
    // Uploads a picture to the media library; gives its attachment id.
    // Needs the application password; throws WooCommerceException.
    QCoro::Task<qint64> uploadMedia(QByteArray bytes, QString mimeType, QString fileName);

private:
    QCoro::Task<nlohmann::ordered_json> send(HttpRequest request);
    QUrl address(const QString &path) const;

    WooCommerceConnection m_connection;
    std::chrono::milliseconds m_timeLimit;
    std::unique_ptr<HttpClient> m_http;
};
