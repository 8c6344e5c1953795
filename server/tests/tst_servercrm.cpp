// Products pushed on to the company's outside CRM (a fake Odoo, Shopify or WooCommerce
// on 127.0.0.1) under the credentials the operator stored on the server.

#include "CrmPush.h"
#include "FakeOdoo.h"
#include "FakeShopify.h"
#include "FakeWooCommerce.h"
#include "ServerProcess.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// Registration in init() and the back office sign-in in pushingAgainCarriesTheSourcePage() both
// send this value, so the two must go on sharing it.
const char *const password = "correct horse";

// A value that is no object, a missing key and a member that is not a string all give an empty
// QString instead of an exception. A wrong answer therefore shows up as a failed comparison with
// both values printed. A number also reads as empty here, so numeric members have to be fetched
// with get().
QString text(const Json &value, const char *key)
{
    return value.is_object() && value.contains(key) && value[key].is_string()
        ? QString::fromStdString(value[key].get<std::string>())
        : QString();
}

// A chair with two attributes and a picture, as the program sends it.
Json chair()
{
    // The expectations further down are worked out from these values. Two colours times one size
    // give two variants, the price 149.5 arrives in the shops as "149.50", and the reference OAK-1
    // gives the second variant the SKU OAK-1-2. A change here has to be carried into the tests
    // that compare against them.
    return Json { { "name", "Oak chair" },
                  { "list_price", 149.5 },
                  { "default_code", "OAK-1" },
                  { "image_1920", "data:image/png;base64,iVBORw0KGgo=" },
                  { "attributes",
                    Json { { "Colour", Json::array({ "Oak", "Walnut" }) },
                           { "Size", Json::array({ "S" }) } } } };
}

} // namespace

// Runs a real server process between the test and a fake CRM. A test builds its fake, stores the
// credentials through the server's command line with one of the use...() helpers, and posts a
// product over HTTP with the token from init(). It then compares three views of the result: the
// answer, the record the fake received and the server's own catalogue. The fakes are locals of the
// test while the server belongs to the fixture, so a fake is gone before cleanup() stops the
// server.
class ServerCrmTest : public QObject
{
    Q_OBJECT

private:
    // Owned by the fixture: made in init(), deleted in cleanup() and null in between. The helpers
    // use it without a check, so they may be called only from within a test.
    ServerProcess *m_server = nullptr;
    // Access token of the account that init() registers. It goes with the calls to the program's
    // own endpoints, whereas the back office routes are called with a cookie.
    QString m_token;

    // Hands back the whole answer without judging its status, because callers expect 201 when the
    // product is taken and 424 when the CRM fails.
    Answer postProduct(const Json &product)
    {
        return call(m_server->url(QStringLiteral("/api/products")), "POST", product, m_token);
    }

    // The key is passed as input and not as an argument, ended by a newline. An explicit url
    // replaces the fake's address while the database name still comes from the fake, which is how
    // the "odoo unreachable" case gets its closed port. A QCOMPARE that fails in a helper like
    // this one marks the test as failed but returns from the helper alone, so the test itself runs
    // on.
    void useOdoo(const FakeOdoo &odoo, const QString &login, const QString &apiKey,
                 const QString &url = {})
    {
        const auto result
            = m_server->admin({ "crm", "odoo", "--url", url.isEmpty() ? odoo.url().toString() : url,
                                "--db", odoo.dbName(), "--login", login },
                              apiKey.toUtf8() + '\n');
        QCOMPARE(result.exitCode, 0);
    }

    // The shop's connection, then the access token that belongs to it.
    void useShopify(const FakeShopify &shop, const QString &token)
    {
        // The shop's domain and the address to call are given separately: the domain names the
        // shop, while the base URL leads the requests to the fake on this machine.
        const auto connection
            = m_server->admin({ "crm", "shopify", "--shop", shop.shopDomain(), "--client-id",
                                shop.clientId(), "--shop-base-url", shop.url().toString() },
                              shop.clientSecret().toUtf8() + '\n');
        QCOMPARE(connection.exitCode, 0);
        // The token has a command of its own and comes second, since it belongs to the connection
        // stored just before.
        QCOMPARE(m_server->admin({ "crm", "shopify-token" }, token.toUtf8() + '\n').exitCode, 0);
    }

    // Without appUser the connection has the consumer key and secret alone. With it, the input
    // holds two lines in a fixed order, the consumer secret first and the application password
    // second.
    void useWooCommerce(const QString &url, const QString &key, const QString &secret,
                        const QString &appUser = {}, const QString &appPassword = {})
    {
        QStringList arguments { "crm", "woocommerce", "--url", url, "--consumer-key", key };
        QByteArray input = secret.toUtf8() + '\n';
        // The option and its input line are added together, so that the number of lines sent
        // matches what the arguments announce.
        if (!appUser.isEmpty()) {
            arguments << "--app-password-user" << appUser;
            input += appPassword.toUtf8() + '\n';
        }
        const auto result = m_server->admin(arguments, input);
        QVERIFY2(result.exitCode == 0, qPrintable(result.out));
    }

    // Neither the command line, nor an endpoint, nor the log shows a secret.
    void checkSecretsStayHidden(const QStringList &secrets)
    {
        // Meant to be called after a push, when the credentials have been used and have had their
        // chance to turn up in an answer or in the log. The places to search are read once here,
        // except the log, which is read again for every secret.
        const QString shown = m_server->admin({ "crm", "show" }).out;
        // The raw bytes are searched, not the parsed body, so a secret is found under whatever
        // member it might appear.
        const QByteArray info
            = call(m_server->url(QStringLiteral("/api/config/crm/connection-info")), "GET", nullptr,
                   m_token)
                  .raw;
        const QByteArray me
            = call(m_server->url(QStringLiteral("/api/auth/me")), "GET", nullptr, m_token).raw;
        // Reads the settings row straight from the database. The server has to be able to use the
        // secret later, so this checks that it is stored in a form that does not contain the plain
        // text.
        const auto stored = m_server->sql(
            QStringLiteral("SELECT value FROM settings WHERE key = 'crm.connection'"));
        // The failure messages name a secret by its position in the list, which keeps the secret
        // itself out of the test's output.
        for (int i = 0; i < secrets.size(); ++i) {
            const QString &secret = secrets[i];
            QVERIFY2(!shown.contains(secret),
                     qPrintable(QStringLiteral("secret %1 in crm show").arg(i)));
            QVERIFY2(!info.contains(secret.toUtf8()),
                     qPrintable(QStringLiteral("secret %1 in connection-info").arg(i)));
            QVERIFY2(!me.contains(secret.toUtf8()),
                     qPrintable(QStringLiteral("secret %1 in /me").arg(i)));
            QVERIFY2(!m_server->output().contains(secret),
                     qPrintable(QStringLiteral("secret %1 in the log").arg(i)));
            QVERIFY2(!stored.value(0).value(0).toString().contains(secret),
                     qPrintable(QStringLiteral("secret %1 stored in clear").arg(i)));
        }
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so products and
    // credentials left by one case do not reach the next.
    void init()
    {
        m_server = new ServerProcess;
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        // The products endpoint is called with an account's token, so one is registered first. The
        // address and the password are used again for the back office session.
        const Answer first = call(m_server->url(QStringLiteral("/api/auth/register")), "POST",
                                  Json { { "email", "admin@example.com" },
                                         { "password", password },
                                         { "name", "Ada" },
                                         { "consent",
                                           Json { { "technical", true },
                                                  { "analytics", false },
                                                  { "marketing", false } } } });
        QCOMPARE(first.status, 201);
        m_token = text(first.body, "accessToken");
    }

    void cleanup()
    {
        // The pointer is cleared as well, so nothing can reach a deleted server before the next
        // init().
        delete m_server;
        m_server = nullptr;
    }

    void withoutServerCredentialsOnlyTheOwnCatalogueTakesIt()
    {
        FakeOdoo odoo;
        // The address and the database are stored, but neither a login nor a key. That is a valid
        // state: the command ends with 0, and the product is later accepted with 201.
        QCOMPARE(
            m_server
                ->admin({ "crm", "odoo", "--url", odoo.url().toString(), "--db", odoo.dbName() })
                .exitCode,
            0);
        const Answer created = postProduct(chair());
        QCOMPARE(created.status, 201);
        // With no push attempted, the answer has no "crm" member at all. A failed push looks
        // different, as it leaves a "crm" member with an error in it.
        QVERIFY(!created.body["product"].contains("crm"));
        // Asked of the fake itself, so a push that the answer failed to mention would still be
        // noticed.
        QCOMPARE(odoo.callCount(QStringLiteral("product.template"), QStringLiteral("create")), 0);
    }

    void odooReceivesTheProduct()
    {
        FakeOdoo odoo;
        // The user comes first, because the key is then issued for that login.
        odoo.addUser(QStringLiteral("robot"), QStringLiteral("robot password"));
        const QString apiKey = odoo.addApiKey(QStringLiteral("robot"));
        useOdoo(odoo, QStringLiteral("robot"), apiKey);

        const Answer created = postProduct(chair());
        QVERIFY2(created.status == 201,
                 qPrintable(text(created.body, "message") + m_server->output()));
        const Json &product = created.body["product"];
        // The id in the answer is the one the CRM gave. Looking the record up under it shows that
        // the server reports the right record, and not merely that some record was made.
        const qint64 templateId = product["crm"]["id"].get<qint64>();
        QCOMPARE(text(product["crm"], "type"), QStringLiteral("odoo"));
        const Json stored = odoo.record(QStringLiteral("product.template"), templateId);
        QCOMPARE(text(stored, "name"), QStringLiteral("Oak chair"));
        QCOMPARE(stored["list_price"].get<double>(), 149.5);
        QCOMPARE(text(stored, "image_1920"),
                 QStringLiteral("iVBORw0KGgo=")); // bare Base64, as Odoo takes it
        // One line per attribute, Colour and Size, and not one per value, which would make three.
        QCOMPARE(odoo.records(QStringLiteral("product.template.attribute.line")).size(), 2);

        // A second product reuses the signed-in connection.
        QCOMPARE(postProduct(Json { { "name", "Walnut table" } }).status, 201);
        QCOMPARE(odoo.records(QStringLiteral("product.template")).size(), 2);
        // The server's own catalogue has both, with what became of them.
        const Answer listed
            = call(m_server->url(QStringLiteral("/api/products")), "GET", nullptr, m_token);
        QCOMPARE(listed.body["products"].size(), 2u);
        QVERIFY(listed.body["products"][1]["crm"]["id"].is_number_integer());
        // The robot's password is left out because the server was never given it; it signs in with
        // the key.
        checkSecretsStayHidden({ apiKey });
    }

    void shopifyReceivesTheProduct()
    {
        FakeShopify shop;
        // Issued by the fake, so the fake will accept it. The refusal test passes a made-up token
        // in its place.
        const QString token = shop.issueAccessToken();
        useShopify(shop, token);

        const Answer created = postProduct(chair());
        QCOMPARE(created.status, 201);
        QCOMPARE(text(created.body["product"]["crm"], "type"), QStringLiteral("shopify"));
        QCOMPARE(shop.products().size(), 1u);
        const Json &product = shop.products()[0];
        // Compared as JSON values, so the id must match in type as well as in content.
        QVERIFY(created.body["product"]["crm"]["id"] == product["id"]);
        QCOMPARE(text(product, "title"), QStringLiteral("Oak chair"));
        QCOMPARE(product["variants"].size(), 2u); // Oak/S, Walnut/S
        // The number 149.5 was sent, and the shop gets text with two decimals.
        QCOMPARE(text(product["variants"][0], "price"), QStringLiteral("149.50"));
        // The second variant has no reference of its own, so it takes the product's with its
        // position added: OAK-1 and 2 give OAK-1-2.
        QCOMPARE(text(product["variants"][1], "sku"), QStringLiteral("OAK-1-2"));
        // The picture held as data reached the store through a staged upload.
        QCOMPARE(product["files"].size(), 1u);
        QCOMPARE(shop.uploads().size(), 1);
        // Shows that the product did not take the REST route, which would also have left a record
        // in the shop.
        QCOMPARE(shop.requestCount(QStringLiteral("/admin/api/2024-01/products.json")), 0);
        checkSecretsStayHidden({ token, shop.clientSecret() });
    }

    void odoo18TakesTheStorableType()
    {
        FakeOdoo odoo;
        // Set before the connection is stored and used, so the server meets this version from its
        // first call on.
        odoo.setVersion(FakeOdoo::Version::V18);
        odoo.addUser(QStringLiteral("robot"), QStringLiteral("robot password"));
        useOdoo(odoo, QStringLiteral("robot"), odoo.addApiKey(QStringLiteral("robot")));
        Json product = chair();
        // The program sends the older member. The server has to turn "product" into type "consu"
        // plus is_storable, and must not pass detailed_type on, as the three checks below require.
        product["detailed_type"] = "product";
        const Answer created = postProduct(product);
        QVERIFY2(created.status == 201, qPrintable(text(created.body, "message")));
        const Json stored = odoo.record(QStringLiteral("product.template"),
                                        created.body["product"]["crm"]["id"].get<qint64>());
        QCOMPARE(text(stored, "type"), QStringLiteral("consu"));
        // The default of false makes a missing member fail the comparison instead of throwing.
        QCOMPARE(stored.value("is_storable", false), true);
        QVERIFY(!stored.contains("detailed_type"));
    }

    void wooCommerceReceivesTheProduct()
    {
        FakeWooCommerce store;
        const auto [key, secret] = store.addApiKey();
        // The blanks are part of the password, so the whole input line has to be taken as one
        // value.
        const QString appPassword = QStringLiteral("abcd EFGH 1234 ijkl");
        // This store gets an application password as well, and its product carries a picture to
        // upload. The shelf in the test after this one has neither.
        store.addApplicationPassword(QStringLiteral("editor"), appPassword);
        useWooCommerce(store.url().toString(), key, secret, QStringLiteral("editor"), appPassword);
        // Read before anything is posted: the stored connection alone decides which kind of CRM is
        // reported.
        const Json info = call(m_server->url(QStringLiteral("/api/config/crm/connection-info")),
                               "GET", nullptr, m_token)
                              .body;
        QCOMPARE(text(info["data"]["connectionInfo"], "crmType"), QStringLiteral("woocommerce"));

        Json chairFromPage = chair();
        chairFromPage["sourceUrl"] = "https://shop.example/oak-chair";
        const Answer created = postProduct(chairFromPage);
        QVERIFY2(created.status == 201,
                 qPrintable(text(created.body, "message") + m_server->output()));
        QCOMPARE(text(created.body["product"]["crm"], "type"), QStringLiteral("woocommerce"));
        QCOMPARE(store.products().size(), 1);
        const Json product = store.products().first();
        QVERIFY(created.body["product"]["crm"]["id"] == product["id"]);
        QCOMPARE(text(product, "type"), QStringLiteral("variable"));
        QCOMPARE(text(product, "sku"), QStringLiteral("OAK-1"));
        // The variations are fetched by the parent's id, as the fake keeps them apart from the
        // product record. The price is checked on the variation and not on the parent.
        QCOMPARE(store.variations(product["id"].get<qint64>()).size(), 2); // Oak/S, Walnut/S
        QCOMPARE(text(store.variations(product["id"].get<qint64>()).first(), "regular_price"),
                 QStringLiteral("149.50"));
        QCOMPARE(store.media().size(), 1); // the picture held as data, uploaded
        QCOMPARE(text(product["meta_data"][0], "value"),
                 QStringLiteral("https://shop.example/oak-chair"));
        QCOMPARE(store.authMethods().first(), QStringLiteral("oauth")); // plain http
        checkSecretsStayHidden({ secret, appPassword });
    }

    // "Send to CRM again" from the back office sends what the first push
    // sent, the page the product was read from with it.
    void pushingAgainCarriesTheSourcePage()
    {
        FakeWooCommerce store;
        const auto [key, secret] = store.addApiKey();
        useWooCommerce(store.url().toString(), key, secret);
        // No picture and no attributes, so the consumer key and secret are enough and one product
        // record results from a push.
        const Json shelf { { "name", "Pine shelf" },
                           { "list_price", 35 },
                           { "sourceUrl", "https://shop.example/pine-shelf" },
                           { "sourceReadAt", "2026-12-01T10:00:00Z" } };
        const Answer created = postProduct(shelf);
        QVERIFY2(created.status == 201, qPrintable(text(created.body, "message")));
        // This is the id in the server's own catalogue, which the push route below expects, and
        // not the id in the store.
        const QString id = text(created.body["product"], "id");

        // The back office does not use the bearer token. It has a session of its own, made of a
        // cookie and a CSRF token, and the push below sends both.
        const Answer session
            = call(m_server->url(QStringLiteral("/api/admin/session")), "POST",
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(session.status, 200);
        // The header holds the cookie followed by its attributes, as in "name=value; Path=/". A
        // client sends back just the part before the first semicolon, hence the cut below.
        const QByteArray setCookie = session.header("Set-Cookie");
        const Answer again
            = callWithHeaders(m_server->url(QStringLiteral("/api/admin/products/%1/push").arg(id)),
                              "POST", Json::object(),
                              { { "Cookie", setCookie.left(setCookie.indexOf(';')) },
                                { "X-CSRF-Token", text(session.body, "csrfToken").toLatin1() } });
        QVERIFY2(again.status == 200 || again.status == 201,
                 qPrintable(QString::number(again.status) + u' ' + text(again.body, "message")));

        // Pushing again creates a second record and does not update the first, so the loop
        // compares the first push and the repeated one against the same expectations.
        QCOMPARE(store.products().size(), 2);
        for (const Json &product : store.products()) {
            QCOMPARE(text(product, "name"), QStringLiteral("Pine shelf"));
            const Json meta = product.value("meta_data", Json::array());
            QVERIFY2(meta.is_array() && !meta.empty(), "no source page sent");
            QCOMPARE(text(meta[0], "value"), QStringLiteral("https://shop.example/pine-shelf"));
            // Searches the serialised record, which finds the member at any depth, inside
            // meta_data too.
            QVERIFY(product.dump().find("sourceReadAt") == std::string::npos);
        }
    }

    void variantsAndTheSourcePageReachShopify()
    {
        FakeShopify shop;
        useShopify(shop, shop.issueAccessToken());
        Json product = chair();
        // These explicit variants take the place of references derived from the position. The
        // first has its own price. The second has none and falls back to the product's 149.5,
        // which is checked below as "149.50". In "options", a list made up of pairs that start
        // with a string becomes a JSON object, not an array.
        product["variants"]
            = Json::array({ Json { { "options", { { "Colour", "Oak" }, { "Size", "S" } } },
                                   { "price", "149.50" },
                                   { "compareAtPrice", "199" },
                                   { "reference", "OAK-S" } },
                            Json { { "options", { { "Colour", "Walnut" }, { "Size", "S" } } },
                                   { "reference", "WAL-S" },
                                   { "barcode", "4006381333931" } } });
        product["sourceUrl"] = "https://shop.example/oak-chair";
        product["sourceReadAt"] = "2026-12-29T20:00:00Z";

        const Answer created = postProduct(product);
        QCOMPARE(created.status, 201);
        QCOMPARE(shop.products().size(), 1u);
        const Json &stored = shop.products()[0];
        QCOMPARE(text(stored["variants"][0], "sku"), QStringLiteral("OAK-S"));
        // Prices given as text are brought to two decimals too: "199" becomes "199.00".
        QCOMPARE(text(stored["variants"][0], "compareAtPrice"), QStringLiteral("199.00"));
        QCOMPARE(text(stored["variants"][1], "barcode"), QStringLiteral("4006381333931"));
        QCOMPARE(text(stored["variants"][1], "price"), QStringLiteral("149.50"));
        QCOMPARE(text(stored["metafields"][0], "value"),
                 QStringLiteral("https://shop.example/oak-chair"));
        // The product's own members are no fields of the shop's record.
        QVERIFY(!stored.contains("sourceReadAt"));
    }

    void aStalledCrmIsGivenUpWithinItsLimit()
    {
        // Starts the server again with a limit of 300 ms, before the connection is stored. The
        // token from init() is still used afterwards, so the account has to outlive the restart.
        QVERIFY(m_server->start({ QStringLiteral("--crm-time-limit-ms"), QStringLiteral("300") }));
        FakeOdoo odoo;
        odoo.addUser(QStringLiteral("robot"), QStringLiteral("robot password"));
        useOdoo(odoo, QStringLiteral("robot"), odoo.addApiKey(QStringLiteral("robot")));
        // Odoo takes the request and never answers.
        auto gate = std::make_shared<ResponseGate>();
        // The route is replaced after useOdoo(), so the calls held back are those from here on.
        // The response shares the gate, which stays closed until release().
        odoo.server().route("POST", QStringLiteral("/jsonrpc"),
                            FakeResponse::json(Json::object()).heldBy(gate));

        QElapsedTimer clock;
        clock.start();
        const Answer refused = postProduct(chair());
        QCOMPARE(refused.status, 424);
        // The call's limit or the whole one, whichever comes first.
        const QString message = text(refused.body, "message");
        // Two limits run side by side and either may end the wait, so both wordings count as a
        // pass.
        QVERIFY2(message.contains(QLatin1String("timed out"))
                     || message.contains(QLatin1String("did not answer in time")),
                 qPrintable(message));
        // Far above the 300 ms limit, to leave room for a slow machine, yet short enough to tell a
        // limit that holds from a wait without end.
        QVERIFY2(clock.elapsed() < 5000, "the limit did not hold");
        // Lets the held response go before the fake leaves scope at the end of the test.
        gate->release();
    }

    void failuresAreReadAsRefusalsOnlyByTheirKind_data()
    {
        // The kind travels as an int and is cast back in the test, which spares the enum a meta
        // type declaration.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("refusal");
        QTest::newRow("expired token")
            << int(SaveFailureKind::SessionExpired) << "Invalid token (HTTP 401)" << true;
        QTest::newRow("refused key")
            << int(SaveFailureKind::CredentialsRefused) << "Odoo refused the key" << true;
        // The text is full of words such as "Access Denied" and 403, but the kind says the product
        // was rejected. A message built by searching the text would get this row wrong.
        QTest::newRow("words of a refusal in a rejected product")
            << int(SaveFailureKind::Rejected) << "Access Denied (HTTP 403) unauthorized" << false;
        QTest::newRow("unreachable")
            << int(SaveFailureKind::Unreachable)
            << "Connection refused: http://127.0.0.1:40137/jsonrpc" << false;
        QTest::newRow("rate limited") << int(SaveFailureKind::RateLimited) << "Throttled" << false;
    }

    void failuresAreReadAsRefusalsOnlyByTheirKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, failure);
        QFETCH(bool, refusal);
        // Calls the function directly; no product is posted and no CRM is involved.
        const QString message = crmFailureMessage(
            QStringLiteral("Odoo"), SaveFailure { SaveFailureKind(kind), failure, std::nullopt });
        // The two checks are opposites. A refusal gets the fixed sentence and drops the original
        // text, while any other failure keeps the text, so "Throttled" must still be readable in
        // the message.
        QCOMPARE(message.contains(QLatin1String("refused the server's credentials")), refusal);
        QCOMPARE(message.contains(failure), !refusal);
    }

    void aRefusalKeepsTheProductAndSaysWhy_data()
    {
        // The test picks its setup by comparing this text, partly by its beginning and its ending,
        // and what matches nothing ends in the Shopify branch. A row renamed here needs the same
        // change there.
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("says");
        QTest::newRow("Odoo refuses the key") << "odoo wrong key"
                                              << "Odoo refused the server's credentials";
        QTest::newRow("Odoo refuses a value") << "odoo wrong value"
                                              << "Odoo did not accept the product";
        QTest::newRow("Odoo unreachable") << "odoo unreachable"
                                          << "Odoo did not accept the product";
        QTest::newRow("Shopify refuses the token") << "shopify wrong token"
                                                   << "Shopify refused the server's credentials";
        QTest::newRow("Shopify rate limit") << "shopify 429"
                                            << "Shopify did not accept the product";
        QTest::newRow("WooCommerce refuses the key")
            << "woocommerce wrong secret"
            << "WooCommerce refused the server's credentials";
        // Expects the store's own reason at the end of the message, so that the user learns which
        // value to change.
        QTest::newRow("WooCommerce refuses the product")
            << "woocommerce duplicate sku"
            << "WooCommerce did not accept the product: WooCommerce refused the request: Invalid "
               "or duplicated SKU.";
        QTest::newRow("WooCommerce unreachable") << "woocommerce unreachable"
                                                 << "WooCommerce did not accept the product";
    }

    void aRefusalKeepsTheProductAndSaysWhy()
    {
        QFETCH(QString, problem);
        QFETCH(QString, says);
        // All three fakes exist in every row, although one row uses one of them. That lets the
        // closing checks on the Odoo and WooCommerce records run without asking which case it was.
        FakeOdoo odoo;
        FakeShopify shop;
        FakeWooCommerce store;
        QTcpServer closed; // a port nobody answers on once closed
        // Listening without a port number lets the system choose a free one. Closing it afterwards
        // leaves a port that refuses connections at once, so these rows do not wait for a time
        // limit.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString closedUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        odoo.addUser(QStringLiteral("robot"), QStringLiteral("robot password"));
        // Created for every row, since the checks on the message and the log look for it each
        // time.
        const QString apiKey = odoo.addApiKey(QStringLiteral("robot"));
        Json product = chair();
        if (problem == QLatin1String("odoo wrong key")) {
            useOdoo(odoo, QStringLiteral("robot"), QStringLiteral("not-the-key"));
        } else if (problem == QLatin1String("odoo wrong value")) {
            useOdoo(odoo, QStringLiteral("robot"), apiKey);
            product["uom_id"] = "Pieces"; // a many2one takes an id
        } else if (problem.startsWith(QLatin1String("woocommerce"))) {
            const auto [key, secret] = store.addApiKey();
            useWooCommerce(
                problem.endsWith(QLatin1String("unreachable")) ? closedUrl : store.url().toString(),
                key,
                problem.endsWith(QLatin1String("wrong secret")) ? QStringLiteral("cs_wrong")
                                                                : secret);
            // A product with the reference OAK-1 is pushed first and must succeed. The chair has
            // the same reference, so it is the one the store refuses.
            if (problem.endsWith(QLatin1String("duplicate sku"))) {
                const Answer first
                    = postProduct(Json { { "name", "Taken" }, { "default_code", "OAK-1" } });
                QCOMPARE(first.status, 201);
            }
        } else if (problem == QLatin1String("odoo unreachable")) {
            useOdoo(odoo, QStringLiteral("robot"), apiKey, closedUrl);
        } else {
            useShopify(shop,
                       problem == QLatin1String("shopify wrong token")
                           ? QStringLiteral("shpat_wrong")
                           : shop.issueAccessToken());
            // Set after the connection is stored, so the one limited request falls into the push.
            if (problem == QLatin1String("shopify 429"))
                shop.rateLimitNext(1);
        }

        const Answer refused = postProduct(product);
        QCOMPARE(refused.status, 424);
        QCOMPARE(refused.body["success"].get<bool>(), false);
        const QString message = text(refused.body, "message");
        QVERIFY2(message.startsWith(QLatin1String(
                     "The product was saved on the server, but not in the company's CRM.")),
                 qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
        // 424, never 401: the program keeps its own session.
        QVERIFY2(!message.contains(apiKey), "the API key reached the message");
        // Kept in the server's catalogue, marked as not in the CRM.
        const QString id = text(refused.body["product"], "id");
        // The refusal still carries the product with its catalogue id. Reading it back in a
        // separate call shows that it was really stored and not just echoed.
        const Answer stored
            = call(m_server->url(QStringLiteral("/api/products/") + id), "GET", nullptr, m_token);
        QCOMPARE(stored.status, 200);
        QCOMPARE(text(stored.body["product"], "name"), QStringLiteral("Oak chair"));
        // An error and no id is how the catalogue marks a product that did not reach the CRM.
        QVERIFY(!text(stored.body["product"]["crm"], "error").isEmpty());
        QVERIFY(!stored.body["product"]["crm"].contains("id"));
        QCOMPARE(odoo.records(QStringLiteral("product.template")).size(), 0);
        QVERIFY(store.products().size() <= 1); // only the one taking the SKU first
        QVERIFY2(!m_server->output().contains(apiKey), "the API key reached the log");
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ServerCrmTest)
#include "tst_servercrm.moc"
