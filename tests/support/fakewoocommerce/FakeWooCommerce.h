#pragma once

#include "FakeHttpServer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

// A WooCommerce store as its REST API v3 documentation describes it, on
// 127.0.0.1: products (GET with ?sku=, POST), variations through
// POST /products/<id>/variations/batch, categories (GET with ?search=,
// POST) and WordPress's POST /wp-json/wp/v2/media. Errors come as
// WooCommerce sends them: {"code", "message", "data": {"status"}}.
//
// Authentication as WooCommerce checks it: over plain http a one-legged
// OAuth 1.0a signature (HMAC-SHA1 or HMAC-SHA256 of the documented base
// text with the secret + "&", a fresh nonce, a timestamp within 15
// minutes); HTTP Basic only when the store is served over TLS (setBehindTls;
// the fake itself speaks plain http), since WooCommerce ignores Basic
// credentials otherwise. The media endpoint takes a WordPress user's
// application password as Basic credentials.
class FakeWooCommerce : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    explicit FakeWooCommerce(QObject *parent = nullptr);

    FakeHttpServer &server() { return m_server; }
    QUrl url() const { return m_server.url(); }

    // A REST API key with read/write rights: (consumer key, consumer secret).
    QPair<QString, QString> addApiKey();
    void addApplicationPassword(const QString &user, const QString &password);
    void setBehindTls(bool behindTls) { m_behindTls = behindTls; }

    qint64 addCategory(const QString &name);
    QList<Json> products() const { return m_products; }
    Json product(qint64 id) const;
    QList<Json> variations(qint64 productId) const { return m_variations.value(productId); }
    QList<Json> categories() const { return m_categories; }
    QList<Json> media() const { return m_media; }
    // How the requests so far signed in: "oauth", "basic" or "none", in order.
    const QStringList &authMethods() const { return m_authMethods; }

private:
    struct Refusal
    {
        int status;
        QString code;
        QString message;
    };

    FakeResponse handle(const FakeRequest &request);
    FakeResponse handleMedia(const FakeRequest &request);
    FakeResponse route(const FakeRequest &request, const QString &path);
    std::optional<Refusal> checkAuthentication(const FakeRequest &request);
    std::optional<Refusal> checkSignature(const FakeRequest &request);
    FakeResponse createProduct(const Json &body);
    FakeResponse batchVariations(qint64 productId, const Json &body);
    FakeResponse createCategory(const Json &body);
    std::optional<Refusal> variationProblem(const Json &product, const Json &variation) const;
    bool skuTaken(const QString &sku) const;

    FakeHttpServer m_server;
    QHash<QString, QString> m_keys; // consumer key -> secret
    QHash<QString, QString> m_appPasswords; // user -> password
    QSet<QString> m_nonces;
    bool m_behindTls = false;
    QList<Json> m_products;
    QHash<qint64, QList<Json>> m_variations;
    QList<Json> m_categories;
    QList<Json> m_media;
    QStringList m_authMethods;
    qint64 m_nextId = 10;
};
