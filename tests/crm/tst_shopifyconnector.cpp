/*
 * Runs the Shopify connector against a fake store and a fake backend and checks both what the
 * caller gets and what arrived at the store. Before each test init() builds a new store, points
 * the connector's address override at it and puts a service and a repository on top; cleanup()
 * takes the override away. Saves and duplicate lookups go from the repository through the service
 * to the store, which records operations, products and uploads for the tests to read. Failures are
 * compared as one text of kind and reason. The authorisation tests add a fake browser session and
 * a backend that exchanges the code for a token.
 */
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
    // Shared with the repository, so a token changed or cleared here also applies to the
    // repository's next call.
    std::shared_ptr<ShopifyDirectService> m_service;
    // Declared last and so destroyed first, before the service and the store it works with.
    std::unique_ptr<ShopifyDirectRepository> m_repository;

    // Runs one save to its end and returns the outcome, failed or not. A busy indicator shown and
    // hidden unequally often is only warned about; it does not fail the test.
    SaveOutcome create(json values, Product product = {})
    {
        auto progress = std::make_shared<CountingProgress>();
        const SaveOutcome outcome
            = await(m_repository->createProduct(std::move(values), std::move(product), progress));
        if (!progress->balanced())
            qWarning("busy indicator shown %d, hidden %d times", progress->shown, progress->hidden);
        return outcome;
    }
    // The failure's kind and reason as "kind|reason"; "created" for a product.
    QString failureOf(json values)
    {
        const SaveOutcome outcome = create(std::move(values));
        // failure() is read only once a product is ruled out. "created" cannot be mistaken for a
        // failure, as those texts start with a number.
        if (outcome.isCreated())
            return QStringLiteral("created");
        return QString::number(int(outcome.failure().kind)) + u'|' + outcome.failure().reason;
    }
    // Builds the expected text in the same form as failureOf(), so a table needs one plain text
    // column for both kind and reason. The two have to change together.
    static QString failure(SaveFailureKind kind, const QString &reason)
    {
        return QString::number(int(kind)) + u'|' + reason;
    }
    // Counts the save attempts the store recorded, the throttled ones included. Each match adds
    // true as 1, and an operation without a "query" counts as 0 because of the empty default.
    int productSetCalls() const
    {
        int calls = 0;
        for (const json &operation : m_shop->operations())
            calls += QString::fromStdString(operation.value("query", std::string()))
                         .contains(QLatin1String("productSet("));
        return calls;
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<FakeShopify>();
        // The override is static and not part of the service, so it holds for every service made
        // during the test, such as the second one in authorisationThroughTheBrowser().
        ShopifyAddress::setOriginOverride(m_shop->url());
        // The limit of 300 ms is far below the two seconds the fake store waits in the "time
        // limit" row, so that row ends quickly and in a timeout.
        m_service = std::make_shared<ShopifyDirectService>(
            m_shop->shopDomain(), ShopifyDirectService::defaultApiVersion,
            m_shop->issueAccessToken(), std::chrono::milliseconds(300));
        m_repository = std::make_unique<ShopifyDirectRepository>(m_service);
    }
    // Runs after each test, a failed one too, so no address of a store that is gone stays behind.
    void cleanup() { ShopifyAddress::setOriginOverride(QUrl()); }

    void realStoresAreReachedOverHttps()
    {
        // init() has set the override; without taking it away here the real address would not be
        // built.
        ShopifyAddress::setOriginOverride(QUrl());
        QCOMPARE(ShopifyAddress::shopOrigin(QStringLiteral("weft.myshopify.com")),
                 QUrl("https://weft.myshopify.com"));
        // The domain becomes the host of an address. A slash would end the host early, and text
        // before an "@" would be read as a user name with only the rest as host, so both have to
        // be refused and not merely escaped.
        QVERIFY_THROWS_EXCEPTION(ShopifyApiException,
                                 ShopifyAddress::shopOrigin(QStringLiteral("evil.example/x?")));
        QVERIFY_THROWS_EXCEPTION(ShopifyApiException,
                                 ShopifyAddress::shopOrigin(QStringLiteral("user@evil.example")));
    }

    // A wrong token and a missing one both answer false; neither comes out as an exception, which
    // would fail the test.
    void credentialsAreChecked()
    {
        QVERIFY(await(m_service->validateCredentials()));
        m_service->setAccessToken(QStringLiteral("shpua_wrong"));
        QVERIFY(!await(m_service->validateCredentials()));
        m_service->clearAccessToken();
        QVERIFY(!await(m_service->validateCredentials()));
    }

    void productSetReachesTheStore()
    {
        Product product;
        // Two sizes times one colour make the two variants expected below. No variants are given,
        // so they have to come from the attributes.
        product.attributes = { { "Size", { "S", "M" } }, { "Colour", { "Red" } } };
        product.sourceUrl = QStringLiteral("https://shop.example/shirt");
        const SaveOutcome outcome
            = create(json { { "name", "Shirt" },
                            { "description", "Cotton" },
                            { "list_price", "19,90" },
                            { "default_code", "SH" },
                            { "active", true },
                            { "image_1920", "data:image/png;base64,iVBORw0KGgo=" } },
                     product);
        QVERIFY(outcome.isCreated());
        // Checked before the first product is read, since index 0 of an empty list would be
        // undefined.
        QCOMPARE(m_shop->products().size(), 1u);
        const json &created = m_shop->products()[0];
        QCOMPARE(outcome.created().id, created["id"]);
        // The link is put together from the shop's domain and the numeric id, and leads to the
        // product's page in the store's admin.
        QCOMPARE(outcome.created().link,
                 std::optional(QUrl(QStringLiteral("https://%1/admin/products/%2")
                                        .arg(m_shop->shopDomain())
                                        .arg(created["id"].get<qint64>()))));
        QCOMPARE(created["title"], json("Shirt"));
        QCOMPARE(created["descriptionHtml"], json("Cotton"));
        QCOMPARE(created["status"], json("ACTIVE"));
        QCOMPARE(created["productOptions"].size(), 2u);
        QCOMPARE(created["variants"].size(), 2u);
        // Each variant's SKU is the product's code with a number counted from 1: "SH" gives SH-1
        // and, at index 1, SH-2.
        QCOMPARE(created["variants"][1]["sku"], json("SH-2"));
        // The price was given as "19,90"; the decimal comma has to become a point on the way.
        QCOMPARE(created["variants"][1]["price"], json("19.90"));
        QCOMPARE(created["metafields"][0]["value"], json("https://shop.example/shirt"));
        // The picture held as data went to the staged target, then by its address.
        QCOMPARE(m_shop->uploads().size(), 1);
        const QString resource = QString::fromStdString(created["files"][0]["originalSource"]);
        // The upload holds the decoded bytes, not the Base64 text or the "data:" prefix. The key
        // is the address the product names as its source, which ties the two together.
        QCOMPARE(m_shop->uploads().value(resource), QByteArray::fromBase64("iVBORw0KGgo="));
        // Every Admin call went to the one GraphQL address, with the token.
        for (const FakeRequest &request : m_shop->server().requests()) {
            // Only requests below this prefix are held to the one path and the token; others are
            // passed over.
            if (request.path.startsWith(QLatin1String("/admin/api/"))) {
                QCOMPARE(request.path, m_shop->graphqlPath());
                QVERIFY(!request.header("X-Shopify-Access-Token").isEmpty());
            }
        }
    }

    void variantPicturesHeldAsDataAreStaged()
    {
        const QString red = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
        Product product;
        product.attributes = { { "Colour", { "Red", "Blue", "Green" } } };
        // Red and Blue carry the very same picture data, while Green has a web address, so one
        // product covers both the sharing of an upload and a picture that needs none.
        product.variants = { { { { "Colour", "Red" } }, "10", {}, "R", {}, red },
                             { { { "Colour", "Blue" } }, "10", {}, "B", {}, red },
                             { { { "Colour", "Green" } },
                               "10",
                               {},
                               "G",
                               {},
                               QStringLiteral("https://cdn.example/green.png") } };
        const SaveOutcome outcome = create(json { { "name", "Shirt" } }, product);
        QVERIFY(outcome.isCreated());
        const json &created = m_shop->products()[0];
        // The same data staged once; each variant takes the picture by its address.
        QCOMPARE(m_shop->uploads().size(), 1);
        // Safe to take the first key only because the size was just checked to be 1.
        const QString staged = m_shop->uploads().keys().first();
        QCOMPARE(QString::fromStdString(created["variants"][0]["file"]["originalSource"]), staged);
        QCOMPARE(QString::fromStdString(created["variants"][1]["file"]["originalSource"]), staged);
        QCOMPARE(created["variants"][2]["file"]["originalSource"],
                 json("https://cdn.example/green.png"));
        // Three variants but two files: the staged picture shared by Red and Blue, and Green's
        // address, which is passed on as it is.
        QCOMPARE(created["files"].size(), 2u);
    }

    void failuresHaveTheirKind_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("expected");
        QTest::newRow("store refuses the product")
            << "no title"
            << failure(SaveFailureKind::Rejected,
                       "ShopifyApiException: input.title: Title can't be blank");
        // A single 429 is enough for this failure. It is not tried again, or the second attempt
        // would have succeeded; this differs from the throttled answer in the next row.
        QTest::newRow("rate limited") << "429"
                                      << failure(SaveFailureKind::RateLimited,
                                                 "ShopifyApiException: Rate limited. Please retry "
                                                 "after 2 seconds. (HTTP 429)");
        QTest::newRow("throttled past the retries")
            << "throttled"
            << failure(SaveFailureKind::RateLimited,
                       "ShopifyApiException: Throttled. Please retry after 1 seconds.");
        // A token the store refuses and a missing one end in the same kind, so the caller can
        // react to both alike. Only the refused one has an HTTP status in its text.
        QTest::newRow("token refused")
            << "wrong token"
            << failure(SaveFailureKind::SessionExpired,
                       "ShopifyApiException: [API] Invalid API key or access token "
                       "(unrecognized login or wrong password) (HTTP 401)");
        QTest::newRow("no token") << "no token"
                                  << failure(SaveFailureKind::SessionExpired,
                                             "ShopifyApiException: Not authenticated. Please "
                                             "login first.");
        // Only the beginning of the message is given, since what follows comes from the network
        // layer and can differ between systems.
        QTest::newRow("unreachable")
            << "closed"
            << failure(SaveFailureKind::Unreachable,
                       "ShopifyApiException: API call failed: Exception: ");
    }
    void failuresHaveTheirKind()
    {
        QFETCH(QString, problem);
        QFETCH(QString, expected);
        json values { { "name", "A" } };
        // Leaves out "name", from which the title is made; the text in "description" does not
        // stand in for it.
        if (problem == QLatin1String("no title"))
            values = json { { "description", "no title" } };
        else if (problem == QLatin1String("429"))
            m_shop->rateLimitNext(1, "2.0");
        else if (problem == QLatin1String("throttled"))
            m_shop->throttleNext(ShopifyDirectService::throttleRetries + 1);
        else if (problem == QLatin1String("wrong token"))
            m_service->setAccessToken(QStringLiteral("shpua_wrong"));
        else if (problem == QLatin1String("no token"))
            m_service->clearAccessToken();
        else if (problem == QLatin1String("closed"))
            ShopifyAddress::setOriginOverride(QUrl(QStringLiteral("http://127.0.0.1:1")));
        const QString got = failureOf(values);
        if (problem == QLatin1String("closed"))
            QVERIFY2(got.startsWith(expected), qPrintable(got));
        else
            QCOMPARE(got, expected);
        // Holds for every row: whatever the kind of failure, no product is left in the store.
        QCOMPARE(m_shop->products().size(), 0u);
    }

    void throttledCallsAreTriedAgain()
    {
        // One throttled answer fewer than in the failure row above, so the last permitted attempt
        // gets through. With n retries that makes n + 1 calls but one product, as a throttled call
        // stores nothing.
        m_shop->throttleNext(ShopifyDirectService::throttleRetries);
        QVERIFY(create(json { { "name", "A" } }).isCreated());
        QCOMPARE(productSetCalls(), ShopifyDirectService::throttleRetries + 1);
        QCOMPARE(m_shop->products().size(), 1u);
    }

    // The rows replace the store's answer to show how a reply is judged. Not all end as Rejected:
    // a 503 and a timeout are Unreachable, as the store may answer later, while the other rows are
    // answers that cannot be used.
    void badAnswersAreRejections_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        const QString missingId = failure(
            SaveFailureKind::Rejected, "ShopifyApiException: Invalid response: missing product ID");
        // The body is not JSON, so there is no message to quote and the status takes its place;
        // the status is then added at the end as usual, hence "HTTP 500 (HTTP 500)".
        QTest::newRow("500 without errors")
            << QByteArray("oops") << 500 << 0
            << failure(SaveFailureKind::Rejected, "ShopifyApiException: HTTP 500 (HTTP 500)");
        QTest::newRow("503") << QByteArray(R"({"errors":"Service Unavailable"})") << 503 << 0
                             << failure(SaveFailureKind::Unreachable,
                                        "ShopifyApiException: Service Unavailable (HTTP 503)");
        QTest::newRow("GraphQL errors")
            << QByteArray("{\"errors\":[{\"message\":\"Field \\u0027x\\u0027 is unknown\"}]}")
            << 200 << 0
            << failure(SaveFailureKind::Rejected, "ShopifyApiException: Field 'x' is unknown");
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << 0
                                  << failure(SaveFailureKind::Rejected,
                                             "ShopifyApiException: Malformed JSON response");
        QTest::newRow("too deep") << QByteArray(100000, '{') << 200 << 0
                                  << failure(SaveFailureKind::Rejected,
                                             "ShopifyApiException: Malformed JSON response");
        // Valid JSON, so it passes the parser and has to be caught by a check of its own.
        QTest::newRow("not an object")
            << QByteArray("[]") << 200 << 0
            << failure(SaveFailureKind::Rejected,
                       "ShopifyApiException: Response is not a JSON object");
        QTest::newRow("no product")
            << QByteArray(R"({"data":{"productSet":{}}})") << 200 << 0 << missingId;
        // A number where text is expected counts as no id at all, and gives the same message as a
        // missing product.
        QTest::newRow("id not text")
            << QByteArray(R"({"data":{"productSet":{"product":{"id":7},"userErrors":[]}}})") << 200
            << 0 << missingId;
        // The answer is well formed but comes after 2000 ms, when the service's 300 ms are over.
        QTest::newRow("time limit")
            << QByteArray(R"({"data":{}})") << 200 << 2000
            << failure(SaveFailureKind::Unreachable,
                       "ShopifyApiException: API call failed: Exception: Request to 127.0.0.1 "
                       "timed out");
    }
    void badAnswersAreRejections()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        // Has to come before the save: from here on the store's GraphQL address gives this fixed
        // answer instead of handling the product.
        m_shop->server().route("POST", m_shop->graphqlPath(),
                               FakeResponse::text(body, "application/json", status)
                                   .withDelay(std::chrono::milliseconds(delayMs)));
        QCOMPARE(failureOf(json { { "name", "A" } }), expected);
    }

    void picturesHeldAsDataMustBeBase64()
    {
        QCOMPARE(
            failureOf(json { { "name", "A" }, { "image_1920", "data:image/png;base64,@@@" } }),
            failure(SaveFailureKind::Rejected, "Exception: A picture held as data is not Base64"));
        // The data is checked before anything is sent, so a bad picture costs no call and leaves
        // no half-made product.
        QVERIFY(m_shop->operations().isEmpty());
    }

    void duplicatesBySkuAndHandle_data()
    {
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("handle");
        // The order counts: a match by reference is expected before one by handle, and a product
        // that matches both ways is listed twice.
        QTest::addColumn<QStringList>("matched"); // "reference" / "handle"
        QTest::newRow("same SKU") << "SH-1"
                                  << "" << QStringList { "reference" };
        QTest::newRow("same handle") << ""
                                     << "oak-shirt" << QStringList { "handle" };
        QTest::newRow("both") << "SH-2"
                              << "oak-shirt" << QStringList { "reference", "handle" };
        // The product has the SKUs SH-1 and SH-2. "SH" is the start of both but equal to neither,
        // so it must not count as a duplicate.
        QTest::newRow("a SKU that only starts alike") << "SH"
                                                      << "" << QStringList {};
        // The quote must neither break the search nor widen it: the lookup still succeeds and
        // finds nothing.
        QTest::newRow("quotes in the SKU") << "SH\"-1"
                                           << "" << QStringList {};
        // With neither a SKU nor a handle the lookup succeeds with no matches; it is not a
        // failure.
        QTest::newRow("nothing asked") << ""
                                       << "" << QStringList {};
    }
    void duplicatesBySkuAndHandle()
    {
        QFETCH(QString, sku);
        QFETCH(QString, handle);
        QFETCH(QStringList, matched);
        Product product;
        product.attributes = { { "Size", { "S", "M" } } };
        // No handle is given: "Oak Shirt" ends up as "oak-shirt", which the rows ask for. Two
        // sizes turn "SH" into SH-1 and SH-2.
        const SaveOutcome created
            = create(json { { "name", "Oak Shirt" }, { "default_code", "SH" } }, product);
        QVERIFY(created.isCreated());
        const DuplicateLookup lookup
            = await(m_repository->findDuplicates(DuplicateQuery { sku, {}, {}, {}, handle }));
        QVERIFY(lookup.succeeded());
        QStringList found;
        for (const DuplicateMatch &match : lookup.matches()) {
            found.append(match.matched == DuplicateMatch::Field::Reference ? "reference"
                                                                           : "handle");
            // The match carries the id as text, while the save returned a number, so one is
            // converted. Id and link have to be those of the product just saved.
            QCOMPARE(match.existingId, QString::number(created.created().id.get<qint64>()));
            QCOMPARE(match.link, created.created().link);
        }
        QCOMPARE(found, matched);
    }

    // A lookup that could not be done has to be told apart from one that found nothing, so both
    // cases check succeeded() before the kind.
    void duplicateLookupFailures()
    {
        m_service->clearAccessToken();
        DuplicateLookup lookup
            = await(m_repository->findDuplicates(DuplicateQuery { "SH", {}, {}, {}, {} }));
        QVERIFY(!lookup.succeeded());
        QCOMPARE(lookup.failure().kind, DuplicateLookup::FailureKind::SessionExpired);

        // A valid token is put back so that the second lookup can fail only for its time.
        m_service->setAccessToken(m_shop->issueAccessToken());
        m_shop->server().route("POST", m_shop->graphqlPath(),
                               FakeResponse::json(json { { "data", json::object() } })
                                   .withDelay(std::chrono::milliseconds(2000)));
        // The lookup's own 50 ms run out before the service's 300 ms and long before the answer at
        // 2000 ms, so it is this limit that gives TimedOut.
        m_repository->setDuplicateLookupLimit(std::chrono::milliseconds(50));
        lookup = await(m_repository->findDuplicates(DuplicateQuery { "SH", {}, {}, {}, {} }));
        QVERIFY(!lookup.succeeded());
        QCOMPARE(lookup.failure().kind, DuplicateLookup::FailureKind::TimedOut);
    }

    void callbacksAreSignedAsShopifyDocumentsIt()
    {
        // Shopify's own example of a signed callback (app secret "hush").
        const QUrlQuery callback(QStringLiteral(
            "code=0907a61c0c8d55e99db179b68161bc00&hmac="
            "4712bf92ffc2917d15a2f5a273e39f0116667419aa4b6ac0b3baaf26fa3c4d20&shop=some-shop."
            "myshopify.com&timestamp=1337178173"));
        // The expected value is itself part of the query, so callbackHmac() has to leave "hmac"
        // out of what it signs. The authorisation tests rest on this: a fake store that signed
        // differently would prove nothing about real callbacks.
        QCOMPARE(FakeShopify::callbackHmac(callback, QStringLiteral("hush")),
                 callback.queryItemValue(QStringLiteral("hmac")));
    }

    // Follows a whole authorisation: the browser is sent to the store, the callback comes back
    // with a code, the backend exchanges the code, and the token received is then used for a call.
    void authorisationThroughTheBrowser()
    {
        FakeBackend backend;
        backend.addAccount("ada@example.com", "pw");
        BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
        const auto [access, refresh] = backend.issueTokens("ada@example.com");
        // Signs the client in with tokens the backend issued, before the code exchange goes
        // through it.
        await(client.saveTokens(access, refresh));
        // The backend asks the fake store to redeem the code, so only a code that this store
        // handed out gives a token.
        backend.setShopifyExchange(
            [this](const QString &code, const QString &) { return m_shop->exchangeCode(code); });
        // The backend needs the store's own secret to check the callback's signature; with another
        // one it would refuse the exchange.
        backend.setShopifySecret(m_shop->clientSecret());
        auto browser = std::make_shared<FakeWebAuthSession>();
        // Takes a plain pointer to the client, so the client has to be declared first and outlive
        // it. The browser is shared, which lets the test read the addresses it was sent to
        // afterwards.
        ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"), browser);

        // The shop is given as a web address with capitals and a slash at the end; the result has
        // to be the store's plain domain.
        const ShopifyOAuthResult result = await(oauth.authenticate(
            std::nullopt, m_shop->clientId(), QStringLiteral("https://Weft-Test/")));
        QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.shopDomain, std::optional(m_shop->shopDomain()));
        QCOMPARE(result.scope, std::optional(ShopifyOAuthService::scopes));
        const QUrlQuery asked(browser->authUrls.first());
        QCOMPARE(browser->authUrls.first().path(), QStringLiteral("/admin/oauth/authorize"));
        // FullyDecoded undoes the percent encoding, so the value can be compared as it was before
        // it went into the query.
        QCOMPARE(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded),
                 QStringLiteral("marbleweft://shopify/callback"));
        QCOMPARE(asked.queryItemValue("scope", QUrl::FullyDecoded),
                 QStringLiteral("write_products,read_locations"));
        QCOMPARE(asked.queryItemValue("grant_options[]", QUrl::FullyDecoded),
                 QStringLiteral("per-user"));
        QCOMPARE(asked.queryItemValue("state").size(), 43);

        // Uses only what the result returned, so it shows that the domain and the token belong
        // together and work. The override from init() still leads to the fake store.
        ShopifyDirectService service(*result.shopDomain, ShopifyDirectService::defaultApiVersion,
                                     result.accessToken);
        QVERIFY(await(service.validateCredentials()));
    }

    void unusableShopDomainOpensNoBrowser()
    {
        // Nothing is expected to answer at this address. The error below is about the domain and
        // not the connection, so the domain is checked before the backend is needed.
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
        // Tells where an attempt was stopped: 0 when the app ended it itself, 1 when the backend
        // was asked and refused.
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
        // The app does not notice the wrong signature and passes the callback on; the refusal
        // comes from the backend, which is why one exchange is counted.
        QTest::newRow("callback not signed by Shopify")
            << int(FakeShopify::OAuthRedirect::WrongHmac) << false << false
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
        // Returning nothing stands for a code the store does not know, which the backend turns
        // into status 400. The lambda refers to forgetCode, which is declared before the backend
        // and so outlives it.
        backend.setShopifyExchange(
            [&](const QString &code, const QString &) -> std::optional<json> {
                return forgetCode ? std::nullopt : m_shop->exchangeCode(code);
            });
        backend.setShopifySecret(m_shop->clientSecret());
        // The enum travels through the table as an int, which needs no metatype, and is turned
        // back here. It has to be set before authenticate(), when the store sends its redirect.
        m_shop->setOAuthRedirect(FakeShopify::OAuthRedirect(redirect));
        auto browser = std::make_shared<FakeWebAuthSession>();
        browser->userCancels = cancel;
        ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"), browser);

        const ShopifyOAuthResult result
            = await(oauth.authenticate(std::nullopt, m_shop->clientId(), m_shop->shopDomain()));
        QVERIFY(!result.success);
        // A refused attempt must not hand over a token, even where the exchange was reached.
        QVERIFY(!result.accessToken);
        QCOMPARE(result.error.value_or(QString()), expected);
        QCOMPARE(backend.shopifyExchangeCount(), exchanges);
    }
};

// Gives the tests an event loop for their network calls and timers without needing a display. The
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestShopifyConnector)
#include "tst_shopifyconnector.moc"
