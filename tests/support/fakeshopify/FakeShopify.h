#pragma once

#include "FakeHttpServer.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

// A Shopify store as the Admin REST API 2024-01 and its OAuth show it, on
// 127.0.0.1 over plain HTTP (point ShopifyAddress::setOriginOverride at
// url()):
// - GET /admin/oauth/authorize redirects to redirect_uri with code, hmac,
//   host, shop, state and timestamp; POST /admin/oauth/access_token
//   exchanges a code (client id and secret) for an online access token.
// - GET /admin/api/2024-01/shop.json.
// - POST /admin/api/2024-01/products.json creates the product with ids for
//   it, its variants, options and images; a blank title gives 422
//   {"errors": {"title": ["can't be blank"]}}.
// Every Admin call needs X-Shopify-Access-Token (else 401 with Shopify's
// text); rateLimitNext() makes the next calls answer 429 with Retry-After.
class FakeShopify : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    enum class OAuthRedirect { Normal, WithoutCode, WrongState };

    explicit FakeShopify(QString shopDomain = QStringLiteral("weft-test.myshopify.com"),
                         QObject *parent = nullptr);

    FakeHttpServer &server() { return m_server; }
    QUrl url() const { return m_server.url(); }
    QString shopDomain() const { return m_shopDomain; }
    QString clientId() const { return m_clientId; }
    QString clientSecret() const { return m_clientSecret; }

    // A token the Admin API accepts, as if granted earlier.
    QString issueAccessToken();
    void setOAuthRedirect(OAuthRedirect redirect) { m_oauthRedirect = redirect; }
    // What the store's token endpoint gives for a code (single use): the
    // answer of POST /admin/oauth/access_token, or nothing for an unknown code.
    std::optional<Json> exchangeCode(const QString &code);

    // The next `count` Admin calls answer 429 with "Retry-After: <seconds>".
    void rateLimitNext(int count, const QByteArray &retryAfter = "2.0");

    // Products created so far, as the store answered them.
    const Json &products() const { return m_products; }
    int requestCount(const QString &path) const { return m_server.requestCount(path); }

private:
    FakeResponse authorize(const FakeRequest &request);
    FakeResponse accessToken(const FakeRequest &request);
    FakeResponse admin(const FakeRequest &request);
    FakeResponse createProduct(const FakeRequest &request);
    qint64 nextId();

    FakeHttpServer m_server;
    QString m_shopDomain;
    QString m_clientId = QStringLiteral("fake-client-id");
    QString m_clientSecret = QStringLiteral("fake-client-secret");
    QSet<QString> m_tokens;
    QHash<QString, QString> m_codes; // code -> scope
    OAuthRedirect m_oauthRedirect = OAuthRedirect::Normal;
    int m_rateLimited = 0;
    QByteArray m_retryAfter;
    qint64 m_lastId = 632910392;
    int m_counter = 0;
    Json m_products = Json::array();
};
