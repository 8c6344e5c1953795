#pragma once

#include "FakeHttpServer.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

// A Shopify store as its GraphQL Admin API (2025-07) and its OAuth show
// them, on 127.0.0.1 over plain HTTP (point ShopifyAddress::setOriginOverride
// at url()):
// - GET /admin/oauth/authorize redirects to redirect_uri with code, hmac,
//   host, shop, state and timestamp, the hmac signed with the app's secret
//   as Shopify signs it; POST /admin/oauth/access_token exchanges a code
//   (client id and secret) for an online access token.
// - POST /admin/api/2025-07/graphql.json answers the operations the program
//   sends: `shop { name }`, productSet (synchronous; userErrors for a blank
//   title, option values a variant names that the product's options do not
//   have, a file whose staged upload never arrived, a metafield of type url
//   whose value is no web address), stagedUploadsCreate (targets on this
//   fake, POST /staged-uploads/<n>, multipart form data), productVariants
//   and products searched by `sku:"…"` and `handle:"…"`. Every answer
//   carries extensions.cost.
// Every Admin call needs X-Shopify-Access-Token (else 401 with Shopify's
// text); rateLimitNext() makes the next calls answer 429 with Retry-After,
// throttleNext() makes them answer the cost limit's THROTTLED error.
class FakeShopify : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    enum class OAuthRedirect { Normal, WithoutCode, WrongState, WrongHmac };

    static inline const QString apiVersion = QStringLiteral("2025-07");

    explicit FakeShopify(QString shopDomain = QStringLiteral("weft-test.myshopify.com"),
                         QObject *parent = nullptr);

    FakeHttpServer &server() { return m_server; }
    QUrl url() const { return m_server.url(); }
    QString shopDomain() const { return m_shopDomain; }
    QString clientId() const { return m_clientId; }
    QString clientSecret() const { return m_clientSecret; }
    // The Admin API's one address.
    QString graphqlPath() const;

    // A token the Admin API accepts, as if granted earlier.
    QString issueAccessToken();
    void setOAuthRedirect(OAuthRedirect redirect) { m_oauthRedirect = redirect; }
    // What the store's token endpoint gives for a code (single use): the
    // answer of POST /admin/oauth/access_token, or nothing for an unknown code.
    std::optional<Json> exchangeCode(const QString &code);
    // Shopify's hmac of a callback query: HMAC-SHA256 with the app's secret
    // of the other parameters, sorted, as "key=value" joined by "&", in hex.
    static QString callbackHmac(const QUrlQuery &query, const QString &secret);

    // The next `count` Admin calls answer 429 with "Retry-After: <seconds>".
    void rateLimitNext(int count, const QByteArray &retryAfter = "2.0");
    // The next `count` GraphQL calls answer THROTTLED (HTTP 200), with a
    // bucket that refills in `refillMs`.
    void throttleNext(int count, int refillMs = 20);

    // Products created so far: the ProductSetInput as received, with "id"
    // (the number), "gid" and "handle" added.
    const Json &products() const { return m_products; }
    // Uploads that reached the staged targets: resource address -> bytes.
    const QHash<QString, QByteArray> &uploads() const { return m_uploads; }
    // Every GraphQL request body as received.
    const QList<Json> &operations() const { return m_operations; }
    int requestCount(const QString &path) const { return m_server.requestCount(path); }

private:
    FakeResponse authorize(const FakeRequest &request);
    FakeResponse accessToken(const FakeRequest &request);
    FakeResponse admin(const FakeRequest &request);
    FakeResponse stagedUpload(const FakeRequest &request);
    Json productSet(const Json &input);
    Json stagedUploadsCreate(const Json &input);
    Json duplicates(const Json &variables);
    Json cost(double available) const;

    FakeHttpServer m_server;
    QString m_shopDomain;
    QString m_clientId = QStringLiteral("fake-client-id");
    QString m_clientSecret = QStringLiteral("fake-client-secret");
    QSet<QString> m_tokens;
    QHash<QString, QString> m_codes; // code -> scope
    OAuthRedirect m_oauthRedirect = OAuthRedirect::Normal;
    int m_rateLimited = 0;
    QByteArray m_retryAfter;
    int m_throttled = 0;
    int m_refillMs = 20;
    qint64 m_lastId = 632910392;
    int m_stagedCount = 0;
    QHash<QString, QString> m_staged; // upload key -> resource address
    QHash<QString, QByteArray> m_uploads;
    QList<Json> m_operations;
    Json m_products = Json::array();
};
