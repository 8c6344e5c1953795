#include "CountingProgress.h"
#include "FakeBackend.h"
#include "FakeShopify.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "auth/FakeWebAuthSession.h"
#include "backend/BackendApiClient.h"
#include "crm/shopify/ShopifyDirectRepository.h"
#include "crm/shopify/ShopifyDirectService.h"
#include "crm/shopify/ShopifyOAuthService.h"

#include <QtTest>

using json = nlohmann::ordered_json;

class TestShopifyConnector : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeShopify> m_shop;
    std::shared_ptr<ShopifyDirectService> m_service;
    std::unique_ptr<ShopifyDirectRepository> m_repository;

    json save(json values, ProductAttributes attributes = {})
    {
        auto progress = std::make_shared<CountingProgress>();
        Product product;
        product.attributes = std::move(attributes);
        const SaveOutcome outcome
            = await(m_repository->createProduct(std::move(values), product, progress));
        json result = outcome.isCreated()
            ? outcome.created().id
            : json(("Error: " + outcome.failure().reason).toStdString());
        if (!progress->balanced())
            qWarning("busy indicator shown %d, hidden %d times", progress->shown, progress->hidden);
        return result;
    }
    QString saveError(json values)
    {
        const json result = save(std::move(values));
        return result.is_string() ? QString::fromStdString(result.get<std::string>()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<FakeShopify>();
        ShopifyAddress::setOriginOverride(m_shop->url());
        m_service = std::make_shared<ShopifyDirectService>(
            m_shop->shopDomain(), ShopifyDirectService::defaultApiVersion,
            m_shop->issueAccessToken(), std::chrono::milliseconds(300));
        m_repository = std::make_unique<ShopifyDirectRepository>(m_service);
    }
    void cleanup() { ShopifyAddress::setOriginOverride(QUrl()); }

    void realStoresAreReachedOverHttps()
    {
        ShopifyAddress::setOriginOverride(QUrl());
        QCOMPARE(ShopifyAddress::shopOrigin(QStringLiteral("weft.myshopify.com")),
                 QUrl("https://weft.myshopify.com"));
        QVERIFY_THROWS_EXCEPTION(ShopifyApiException,
                                 ShopifyAddress::shopOrigin(QStringLiteral("evil.example/x?")));
        QVERIFY_THROWS_EXCEPTION(ShopifyApiException,
                                 ShopifyAddress::shopOrigin(QStringLiteral("user@evil.example")));
    }

    void credentialsAreChecked()
    {
        QVERIFY(await(m_service->validateCredentials()));
        m_service->setAccessToken(QStringLiteral("shpua_wrong"));
        QVERIFY(!await(m_service->validateCredentials()));
        m_service->clearAccessToken();
        QVERIFY(!await(m_service->validateCredentials()));
    }

    void productWithVariantsReachesTheStore()
    {
        const json id = save(json { { "name", "Shirt" },
                                    { "description", "Cotton" },
                                    { "list_price", "19,90" },
                                    { "default_code", "SH" },
                                    { "active", true },
                                    { "image_1920", "data:image/png;base64,iVBORw0KGgo=" } },
                             { { "Size", { "S", "M" } }, { "Colour", { "Red" } } });
        QVERIFY(id.is_number_integer());
        QCOMPARE(m_shop->products().size(), 1u);
        const json &product = m_shop->products()[0];
        QCOMPARE(product["id"], id);
        QCOMPARE(product["title"], json("Shirt"));
        QCOMPARE(product["body_html"], json("Cotton"));
        QCOMPARE(product["status"], json("active"));
        QCOMPARE(product["options"].size(), 2u);
        QCOMPARE(product["options"][1]["values"], json::array({ "Red" }));
        QCOMPARE(product["variants"].size(), 2u);
        QCOMPARE(product["variants"][0]["title"], json("S / Red"));
        QCOMPARE(product["variants"][1]["sku"], json("SH-2"));
        QCOMPARE(product["variants"][1]["price"], json("19.90"));
        QVERIFY(product["variants"][0]["id"] != product["variants"][1]["id"]);
        QCOMPARE(product["images"].size(), 1u);
        const json sent = m_shop->server().requests().last().json();
        QCOMPARE(sent["product"]["images"][0], json({ { "attachment", "iVBORw0KGgo=" } }));
        QCOMPARE(m_shop->server().requests().last().header("Content-Type"),
                 QByteArray("application/json"));
    }

    void storeRefusalsBecomeErrorTexts()
    {
        QCOMPARE(saveError(json { { "description", "no title" } }),
                 QStringLiteral("Error: ShopifyApiException: title: [can't be blank] (HTTP 422)"));
        m_shop->rateLimitNext(1, "2.0");
        QCOMPARE(saveError(json { { "name", "A" } }),
                 QStringLiteral("Error: ShopifyApiException: Rate limited. Please retry after 2 "
                                "seconds. (HTTP 429)"));
        QCOMPARE(m_shop->requestCount(QStringLiteral("/admin/api/2024-01/products.json")), 2);
        m_service->setAccessToken(QStringLiteral("shpua_wrong"));
        QCOMPARE(saveError(json { { "name", "A" } }),
                 QStringLiteral("Error: ShopifyApiException: [API] Invalid API key or access token "
                                "(unrecognized login or wrong password) (HTTP 401)"));
        m_service->clearAccessToken();
        QCOMPARE(
            saveError(json { { "name", "A" } }),
            QStringLiteral("Error: ShopifyApiException: Not authenticated. Please login first."));
        QCOMPARE(m_shop->products().size(), 0u);
    }

    void badAnswersBecomeErrorTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        const QString failed
            = QStringLiteral("Error: ShopifyApiException: API call failed: Exception: ");
        const QString missingId
            = QStringLiteral("Error: ShopifyApiException: Invalid response: missing product ID");
        QTest::newRow("500 without errors") << QByteArray("oops") << 500 << QByteArray() << 0
                                            << "Error: ShopifyApiException: HTTP 500 (HTTP 500)";
        QTest::newRow("errors as text")
            << QByteArray(R"({"errors":"Not Found"})") << 404 << QByteArray() << 0
            << "Error: ShopifyApiException: Not Found (HTTP 404)";
        QTest::newRow("errors as list") << QByteArray(R"({"errors":["x"]})") << 400 << QByteArray()
                                        << 0 << "Error: ShopifyApiException: HTTP 400 (HTTP 400)";
        QTest::newRow("429 without wait")
            << QByteArray("{}") << 429 << QByteArray() << 0
            << "Error: ShopifyApiException: Rate limited. Please retry after 1 seconds. (HTTP 429)";
        QTest::newRow("429 with odd wait")
            << QByteArray("{}") << 429 << QByteArray("soon <b>now</b>") << 0
            << "Error: ShopifyApiException: Rate limited. Please retry after 1 seconds. (HTTP 429)";
        QTest::newRow("not JSON") << QByteArray("<html>") << 201 << QByteArray() << 0
                                  << failed + "Malformed JSON response";
        QTest::newRow("too deep") << QByteArray(100000, '{') << 201 << QByteArray() << 0
                                  << failed + "Malformed JSON response";
        QTest::newRow("not an object") << QByteArray("[]") << 201 << QByteArray() << 0
                                       << failed + "Response is not a JSON object";
        QTest::newRow("empty body") << QByteArray() << 201 << QByteArray() << 0 << missingId;
        QTest::newRow("no id") << QByteArray(R"({"product":{}})") << 201 << QByteArray() << 0
                               << missingId;
        QTest::newRow("id as text")
            << QByteArray(R"({"product":{"id":"7"}})") << 201 << QByteArray() << 0 << missingId;
        QTest::newRow("time limit") << QByteArray(R"({"product":{"id":7}})") << 201 << QByteArray()
                                    << 2000 << failed + "Request to 127.0.0.1 timed out";
    }
    void badAnswersBecomeErrorTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        FakeResponse response = FakeResponse::text(body, "application/json", status)
                                    .withDelay(std::chrono::milliseconds(delayMs));
        if (!retryAfter.isEmpty())
            response.withHeader("Retry-After", retryAfter);
        m_shop->server().route("POST", QStringLiteral("/admin/api/2024-01/products.json"),
                               response);
        QCOMPARE(saveError(json { { "name", "A" } }), expected);
    }

    void authorisationThroughTheBrowser()
    {
        FakeBackend backend;
        backend.addAccount("ada@example.com", "pw");
        BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
        const auto [access, refresh] = backend.issueTokens("ada@example.com");
        await(client.saveTokens(access, refresh));
        backend.setShopifyExchange(
            [this](const QString &code, const QString &) { return m_shop->exchangeCode(code); });
        auto browser = std::make_shared<FakeWebAuthSession>();
        ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"), browser);

        const ShopifyOAuthResult result = await(oauth.authenticate(
            std::nullopt, m_shop->clientId(), QStringLiteral("https://Weft-Test/")));
        QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.shopDomain, std::optional(m_shop->shopDomain()));
        QCOMPARE(result.scope, std::optional(ShopifyOAuthService::scopes));
        const QUrlQuery asked(browser->authUrls.first());
        QCOMPARE(browser->authUrls.first().path(), QStringLiteral("/admin/oauth/authorize"));
        QCOMPARE(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded),
                 QStringLiteral("marbleweft://shopify/callback"));
        QCOMPARE(asked.queryItemValue("scope", QUrl::FullyDecoded),
                 QStringLiteral("write_products,read_locations"));
        QCOMPARE(asked.queryItemValue("grant_options[]", QUrl::FullyDecoded),
                 QStringLiteral("per-user"));
        QCOMPARE(asked.queryItemValue("state").size(), 43);

        ShopifyDirectService service(*result.shopDomain, ShopifyDirectService::defaultApiVersion,
                                     result.accessToken);
        QVERIFY(await(service.validateCredentials()));
    }

    void unusableShopDomainOpensNoBrowser()
    {
        BackendApiClient client(QUrl(QStringLiteral("http://127.0.0.1:1")),
                                std::make_unique<InMemorySecureStore>());
        auto browser = std::make_shared<FakeWebAuthSession>();
        ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"), browser);
        const ShopifyOAuthResult result = await(oauth.authenticate(
            std::nullopt, m_shop->clientId(), QStringLiteral("evil.example/path?x=")));
        QCOMPARE(result.error.value_or(QString()), QStringLiteral("Invalid shop domain"));
        QVERIFY(browser->authUrls.isEmpty());
    }

    void refusedAuthorisations_data()
    {
        QTest::addColumn<int>("redirect");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("forgetCode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("exchanges");
        QTest::newRow("wrong state") << int(FakeShopify::OAuthRedirect::WrongState) << false
                                     << false << "State mismatch - possible CSRF attack" << 0;
        QTest::newRow("no code") << int(FakeShopify::OAuthRedirect::WithoutCode) << false << false
                                 << "No authorization code received" << 0;
        QTest::newRow("cancelled") << int(FakeShopify::OAuthRedirect::Normal) << true << false
                                   << "Authentication cancelled" << 0;
        QTest::newRow("exchange refused")
            << int(FakeShopify::OAuthRedirect::Normal) << false << true
            << "POST /api/auth/shopify/direct-exchange failed with status 400" << 1;
    }
    void refusedAuthorisations()
    {
        QFETCH(int, redirect);
        QFETCH(bool, cancel);
        QFETCH(bool, forgetCode);
        QFETCH(QString, expected);
        QFETCH(int, exchanges);
        FakeBackend backend;
        backend.addAccount("ada@example.com", "pw");
        BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
        const auto [access, refresh] = backend.issueTokens("ada@example.com");
        await(client.saveTokens(access, refresh));
        backend.setShopifyExchange(
            [&](const QString &code, const QString &) -> std::optional<json> {
                return forgetCode ? std::nullopt : m_shop->exchangeCode(code);
            });
        m_shop->setOAuthRedirect(FakeShopify::OAuthRedirect(redirect));
        auto browser = std::make_shared<FakeWebAuthSession>();
        browser->userCancels = cancel;
        ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"), browser);

        const ShopifyOAuthResult result
            = await(oauth.authenticate(std::nullopt, m_shop->clientId(), m_shop->shopDomain()));
        QVERIFY(!result.success);
        QVERIFY(!result.accessToken);
        QCOMPARE(result.error.value_or(QString()), expected);
        QCOMPARE(backend.shopifyExchangeCount(), exchanges);
    }
};

QTEST_GUILESS_MAIN(TestShopifyConnector)
#include "tst_shopifyconnector.moc"
