/*
 * Tests of the WooCommerce connector, from request signing up to whole product saves, run against
 * a fake store inside the test process. Each test builds a WooCommerceService from the shared
 * connection settings, usually wraps it in a WooCommerceRepository, waits for the coroutine to
 * finish and then reads back what the store holds. The store and the settings are made anew before
 * each test and each data row, so ids, nonces and references never carry over. Tests provoke
 * failures by changing the settings or by giving the store a fixed answer for a route, and a
 * change to the settings must come before the service that should use it is built.
 */
#include "CountingProgress.h"
#include "FakeWooCommerce.h"
#include "TestSupport.h"
#include "crm/woocommerce/WooCommerceRepository.h"
#include "crm/woocommerce/WooCommerceService.h"
#include "l10n/Translations.h"
#include "net/HttpClient.h"

#include <QtTest>

using json = nlohmann::ordered_json;

// QTest::addColumn and QFETCH pass values through QVariant, so the types used as columns need to
// be known to the meta-type system.
Q_DECLARE_METATYPE(json)
Q_DECLARE_METATYPE(ProductAttributes)
Q_DECLARE_METATYPE(ProductVariants)

namespace {

// A one-pixel PNG, as a picture held as data.
const QString pixel = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                                     "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// An empty compareAt means the variant has no higher former price, and an empty reference means it
// has no SKU.
ProductVariant variant(QList<std::pair<QString, QString>> options, QString price,
                       QString reference = {}, QString compareAt = {})
{
    ProductVariant v;
    v.options = std::move(options);
    v.price = std::move(price);
    v.reference = std::move(reference);
    v.compareAtPrice = std::move(compareAt);
    return v;
}

// Works on its own copy of the product. The two fields are set by the store and differ from run to
// run (the link holds the server's address), so they cannot stand in an expected value.
json withoutStoreFields(json product)
{
    product.erase("id");
    product.erase("permalink");
    return product;
}

// Runs the task to its end and turns its exception into a value that QCOMPARE can check. A task
// that succeeds gives -1 cast to the enum, so a test that expects a named kind fails instead of
// passing by accident. Exceptions of other types pass through.
SaveFailureKind failureKind(QCoro::Task<json> task)
{
    try {
        await(std::move(task));
    } catch (const WooCommerceException &e) {
        return e.kind();
    }
    return SaveFailureKind(-1);
}

// Wraps the parts in a Product, so that a test names just what it needs and leaves the rest at its
// defaults.
Product productOf(ProductAttributes attributes, ProductVariants variants = {},
                  QString sourceUrl = {})
{
    Product product;
    product.attributes = std::move(attributes);
    product.variants = std::move(variants);
    product.sourceUrl = std::move(sourceUrl);
    return product;
}

// The new product's id in the store; fails the test for a failure.
qint64 createdId(const SaveOutcome &outcome)
{
    // The reason goes to the log and -1 comes back, which is why callers that depend on the
    // product check for an id above 0.
    if (!outcome.isCreated()) {
        qWarning() << "not created:" << outcome.failure().reason;
        return -1;
    }
    return outcome.created().id.get<qint64>();
}

// Creates the product with the texts of `language` in place.
SaveOutcome createIn(const QString &language, WooCommerceRepository &repository, json values,
                     Product product = {})
{
    // Texts are translated while the save runs, so the translator has to be installed before the
    // coroutine starts and stay until await returns. Removing it afterwards keeps the language
    // from leaking into later tests. Missing compiled texts abort the whole run, since a
    // comparison with untranslated text would mislead.
    QTranslator translator;
    if (!translator.load(Translations::compiledTextsPath(language)))
        qFatal("no compiled texts for %s", qPrintable(language));
    QCoreApplication::installTranslator(&translator);
    SaveOutcome outcome
        = await(repository.createProduct(std::move(values), std::move(product), nullptr));
    QCoreApplication::removeTranslator(&translator);
    return outcome;
}

} // namespace

class TestWooCommerceConnector : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeWooCommerce> m_store;
    // Shared by the test and service(). Tests edit it to bring about wrong keys or dead addresses,
    // and init() resets it.
    WooCommerceConnection m_connection;

    // Builds a new service from the settings as they are at this moment. A service made earlier
    // keeps the settings it was given, so after a change to m_connection a test has to call this
    // again.
    std::shared_ptr<WooCommerceService> service(std::chrono::milliseconds limit
                                                = std::chrono::milliseconds(2000))
    {
        return std::make_shared<WooCommerceService>(m_connection, limit);
    }

    // A product in the store that holds the reference TAKEN.
    bool seedTakenReference()
    {
        // Uses the current connection, so it has to run before a test swaps in a wrong secret;
        // otherwise the seed itself is refused and the result is false.
        WooCommerceRepository seed(service());
        return createdId(await(seed.createProduct(json { { "name", "Seed" }, { "sku", "TAKEN" } },
                                                  {}, nullptr)))
            > 0;
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row.
    void init()
    {
        // A new store starts with no products, categories or used nonces. Rows that expect a fixed
        // id, such as 11, rely on this.
        m_store = std::make_unique<FakeWooCommerce>();
        const auto [key, secret] = m_store->addApiKey();
        // The slash at the end is deliberate: the expected links and paths are built from the
        // store's address without it, so the connector has to join the parts without doubling the
        // slash. No application password is set here; productShapes() adds one for the row that
        // needs it.
        m_connection = { m_store->url().toString() + u'/', key, secret, {}, {} };
    }

    void httpsTakesBasicAndHttpASignature()
    {
        // Over https the key and secret travel in one Basic header and the address stays as it
        // was, with no query added.
        HttpRequest overTls;
        overTls.method = "POST";
        overTls.url = QUrl(QStringLiteral("https://shop.example/wp-json/wc/v3/products"));
        WooCommerceSigning::authorize(overTls, m_connection);
        QCOMPARE(overTls.url.query(), QString());
        QCOMPARE(overTls.headers.size(), 1);
        QCOMPARE(overTls.headers.first().second,
                 WooCommerceSigning::basicAuthorization(m_connection.consumerKey,
                                                        m_connection.consumerSecret));

        // Over http nothing goes into the headers. The signature parameters join the query, the
        // sku already there must still decode to "A B", and the secret itself must not appear in
        // the address, since it serves only as the key of the HMAC.
        HttpRequest plain;
        plain.method = "GET";
        plain.url = QUrl(QStringLiteral("http://shop.example/wp-json/wc/v3/products?sku=A%20B"));
        WooCommerceSigning::authorize(plain, m_connection);
        QVERIFY(plain.headers.isEmpty());
        const QUrlQuery query(plain.url);
        QCOMPARE(query.queryItemValue(QStringLiteral("sku"), QUrl::FullyDecoded), "A B");
        QCOMPARE(query.queryItemValue(QStringLiteral("oauth_signature_method")), "HMAC-SHA256");
        QVERIFY(!plain.url.toString().contains(m_connection.consumerSecret));
    }

    void signatureBaseFollowsTheDocumentation()
    {
        // The input is chosen so that each rule shows. "get" becomes "GET", the address loses its
        // own query (ignored=1), and the parameters are sorted by name, so sku moves from first to
        // last. The value "A B/ä" becomes A%20B%2F%C3%A4, encoded once as UTF-8: the space is %20
        // and not %2520. A change in any of these gives another signature.
        const QByteArray base = WooCommerceSigning::signatureBase(
            "get", QUrl(QStringLiteral("http://shop.example/wp-json/wc/v3/products?ignored=1")),
            { { QStringLiteral("sku"), QStringLiteral("A B/ä") },
              { QStringLiteral("oauth_nonce"), QStringLiteral("n1") },
              { QStringLiteral("oauth_consumer_key"), QStringLiteral("ck_1") } });
        QCOMPARE(base,
                 QByteArray("GET&http%3A%2F%2Fshop.example%2Fwp-json%2Fwc%2Fv3%2Fproducts&"
                            "oauth_consumer_key%3Dck_1%26oauth_nonce%3Dn1%26sku%3DA%20B%2F%C3%A4"));
        // The key is the secret with "&" appended (no token secret).
        QCOMPARE(WooCommerceSigning::signature("base", QStringLiteral("secret"),
                                               WooCommerceSigning::Method::HmacSha1),
                 QStringLiteral("I7DNJ3D2axnaif2L46WhNrchDp0="));
        // Same base and secret as above, so only the hash differs: 32 bytes give 44 Base64
        // characters here, against 20 bytes and 28 characters for SHA-1.
        QCOMPARE(WooCommerceSigning::signature("base", QStringLiteral("secret"),
                                               WooCommerceSigning::Method::HmacSha256),
                 QStringLiteral("26pQ9X/BrUEfYRxqauj0v5mCrSqoA6L/V3Ycvlmm0gM="));
    }

    void storeChecksSignatures_data()
    {
        // An empty secret stands for the right one from the connection. The age is in seconds and
        // is taken off the current time.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<int>("status");
        QTest::newRow("SHA-256") << int(WooCommerceSigning::Method::HmacSha256) << QString() << 0LL
                                 << 200;
        QTest::newRow("SHA-1") << int(WooCommerceSigning::Method::HmacSha1) << QString() << 0LL
                               << 200;
        QTest::newRow("wrong secret") << int(WooCommerceSigning::Method::HmacSha256)
                                      << QStringLiteral("cs_wrong") << 0LL << 401;
        // Signed with the right secret but dated an hour back, so the 401 can come only from the
        // age of the timestamp.
        QTest::newRow("stale timestamp")
            << int(WooCommerceSigning::Method::HmacSha256) << QString() << 3600LL << 401;
    }
    void storeChecksSignatures()
    {
        QFETCH(int, method);
        QFETCH(QString, secret);
        QFETCH(qint64, age);
        QFETCH(int, status);
        HttpClient http;
        HttpRequest request;
        // Signs by hand instead of going through the service, because the test has to choose the
        // secret, the time and the nonce. The fixed nonce is unused at the start of each row, as
        // init() has made a new store.
        request.url = WooCommerceSigning::signedUrl(
            "GET",
            QUrl(m_store->url().toString() + QStringLiteral("/wp-json/wc/v3/products?sku=x%20y")),
            m_connection.consumerKey, secret.isEmpty() ? m_connection.consumerSecret : secret,
            QStringLiteral("nonce1"), QDateTime::currentSecsSinceEpoch() - age,
            WooCommerceSigning::Method(method));
        QCOMPARE(await(http.send(request)).status, status);
        if (status == 200) // the same nonce again is a replay
            QCOMPARE(await(http.send(request)).status, 401);
    }

    void productShapes_data()
    {
        // The product and variations columns hold the full JSON the store should have, without the
        // fields it sets itself. An ordered_json object compares its keys in order, so an expected
        // value must list its fields in the order the connector writes them, not just hold the
        // same ones.
        QTest::addColumn<json>("values");
        QTest::addColumn<ProductAttributes>("attributes");
        QTest::addColumn<ProductVariants>("variants");
        QTest::addColumn<bool>("appPassword");
        QTest::addColumn<json>("product");
        QTest::addColumn<json>("variations");
        QTest::addColumn<QString>("notice");

        // Values under names like list_price, default_code and categ_id end up in WooCommerce's
        // own fields. The number 19.9 becomes the text "19.90". The 3 in categ_id is not passed
        // on: the category gets the id it has in this store, here 11.
        QTest::newRow("simple") << json { { "name", "Lamp" },
                                          { "list_price", 19.9 },
                                          { "default_code", "L-1" },
                                          { "description", "<p>Bright</p>" },
                                          { "categ_id", json::array({ 3, "All / Lighting" }) } }
                                << ProductAttributes() << ProductVariants() << false
                                << json { { "name", "Lamp" },
                                          { "type", "simple" },
                                          { "description", "<p>Bright</p>" },
                                          { "sku", "L-1" },
                                          { "regular_price", "19.90" },
                                          { "categories", json::array({ { { "id", 11 } } }) } }
                                << json::array() << QString();
        // With a compare-at price the two swap roles: the higher 20 becomes the regular price and
        // the 15 actually asked becomes the sale price. Both are written with two decimals.
        QTest::newRow("compare-at price")
            << json { { "name", "Lamp" }, { "price", "15" }, { "compare_at_price", "20" } }
            << ProductAttributes() << ProductVariants() << false
            << json { { "name", "Lamp" },
                      { "type", "simple" },
                      { "regular_price", "20.00" },
                      { "sale_price", "15.00" } }
            << json::array() << QString();
        // Attributes without variants make a variable product with one variation for each value.
        // The price of 10 is not set on the product itself but repeated on each variation.
        QTest::newRow("attributes")
            << json { { "name", "Shirt" }, { "list_price", "10" } }
            << ProductAttributes { { "Size", { "S", "M" } } } << ProductVariants() << false
            << json { { "name", "Shirt" },
                      { "type", "variable" },
                      { "attributes",
                        json::array({ { { "name", "Size" },
                                        { "position", 0 },
                                        { "visible", true },
                                        { "variation", true },
                                        { "options", { "S", "M" } } } }) } }
            << json::array(
                   { { { "attributes", json::array({ { { "name", "Size" }, { "option", "S" } } }) },
                       { "regular_price", "10.00" } },
                     { { "attributes", json::array({ { { "name", "Size" }, { "option", "M" } } }) },
                       { "regular_price", "10.00" } } })
            << QString();
        // Here the attributes are not given but gathered from the variants' options, in the order
        // they are met: Red, then Blue. Red costs 12 with a compare-at price of 14, so it gets a
        // regular price of 14.00 and a sale price of 12.00. Blue has no compare-at price, so its
        // sale_price is absent rather than empty.
        QTest::newRow("variants")
            << json { { "name", "Shirt" } } << ProductAttributes()
            << ProductVariants { variant({ { "Colour", "Red" } }, "12", "S-R", "14"),
                                 variant({ { "Colour", "Blue" } }, "13", "S-B") }
            << false
            << json { { "name", "Shirt" },
                      { "type", "variable" },
                      { "attributes",
                        json::array({ { { "name", "Colour" },
                                        { "position", 0 },
                                        { "visible", true },
                                        { "variation", true },
                                        { "options", { "Red", "Blue" } } } }) } }
            << json::array({ { { "attributes",
                                 json::array({ { { "name", "Colour" }, { "option", "Red" } } }) },
                               { "regular_price", "14.00" },
                               { "sale_price", "12.00" },
                               { "sku", "S-R" } },
                             { { "attributes",
                                 json::array({ { { "name", "Colour" }, { "option", "Blue" } } }) },
                               { "regular_price", "13.00" },
                               { "sku", "S-B" } } })
            << QString();
        // Addresses are handed on as they are, in order, with no upload and so no application
        // password.
        QTest::newRow("pictures by address")
            << json { { "name", "Lamp" },
                      { "images", { "https://cdn.example/a.jpg", "https://cdn.example/b.jpg" } } }
            << ProductAttributes() << ProductVariants() << false
            << json { { "name", "Lamp" },
                      { "type", "simple" },
                      { "images",
                        json::array({ { { "src", "https://cdn.example/a.jpg" } },
                                      { { "src", "https://cdn.example/b.jpg" } } }) } }
            << json::array() << QString();
        // The picture is bare Base64 without a data: prefix. It is uploaded first, and the product
        // then refers to it by the id the store gave it, not by an address.
        QTest::newRow("picture as data, uploaded")
            << json { { "name", "Lamp" }, { "image_1920", pixel.toStdString() } }
            << ProductAttributes() << ProductVariants() << true
            << json { { "name", "Lamp" },
                      { "type", "simple" },
                      { "images", json::array({ { { "id", 11 } } }) } }
            << json::array() << QString();
        // The same picture, this time with a data: prefix. Without an application password it
        // cannot be uploaded, yet the product is still created: the images field is left out and
        // the user gets a notice.
        QTest::newRow("picture as data, no application password")
            << json { { "name", "Lamp" },
                      { "image_1920", ("data:image/png;base64," + pixel).toStdString() } }
            << ProductAttributes() << ProductVariants() << false
            << json { { "name", "Lamp" }, { "type", "simple" } } << json::array()
            << QStringLiteral("1 picture held as data was left out: WooCommerce takes pictures by "
                              "web address, and uploading it needs a WordPress application "
                              "password in the connection.");
    }
    void productShapes()
    {
        QFETCH(json, values);
        QFETCH(ProductAttributes, attributes);
        QFETCH(ProductVariants, variants);
        QFETCH(bool, appPassword);
        QFETCH(json, product);
        QFETCH(json, variations);
        QFETCH(QString, notice);
        // The account has to exist in the store as well as in the connection, and both have to be
        // in place before service() reads the settings below.
        if (appPassword) {
            m_store->addApplicationPassword(QStringLiteral("editor"),
                                            QStringLiteral("abcd efgh ijkl"));
            m_connection.appUser = QStringLiteral("editor");
            m_connection.appPassword = QStringLiteral("abcd efgh ijkl");
        }
        WooCommerceRepository repository(service());
        const SaveOutcome outcome
            = await(repository.createProduct(values, productOf(attributes, variants), nullptr));
        const qint64 id = createdId(outcome);
        QVERIFY(id > 0);
        QCOMPARE(withoutStoreFields(m_store->product(id)), product);
        // The loop works on copies, so removing the ids leaves the store's own data alone. The
        // order of the variations counts in the comparison.
        json stored = json::array();
        for (json variation : m_store->variations(id)) {
            variation.erase("id");
            stored.push_back(variation);
        }
        QCOMPARE(stored, variations);
        // A save without notices joins to an empty text, which equals the null QString the other
        // rows expect.
        QCOMPARE(outcome.created().notices.join(u' '), notice);
        // The link leads to the product's edit page in the WordPress admin, not to its public
        // page. It has a single slash after the host even though the connection's address ends in
        // one.
        QCOMPARE(outcome.created().link,
                 std::optional(
                     QUrl(m_store->url().toString()
                          + QStringLiteral("/wp-admin/post.php?post=%1&action=edit").arg(id))));
    }

    // "lighting" has to match the existing "Lighting" whatever the case, while "Garden" is unknown
    // and gets created. One found and one new make two categories; a third would mean that the
    // lookup had missed.
    void categoriesAreFoundOrCreated()
    {
        const qint64 lighting = m_store->addCategory(QStringLiteral("Lighting"));
        WooCommerceRepository repository(service());
        const qint64 id = createdId(await(repository.createProduct(
            json { { "name", "Lamp" }, { "categories", { "lighting", "Garden" } } },
            productOf({}, {}, QStringLiteral("https://shop.example/lamp")), nullptr)));
        const json product = m_store->product(id);
        QCOMPARE(m_store->categories().size(), 2);
        QCOMPARE(product["categories"],
                 json::array(
                     { { { "id", lighting } }, { { "id", m_store->categories().last()["id"] } } }));
        // The source address comes from the Product and not from the values, and it is kept as a
        // meta_data entry.
        QCOMPARE(
            product["meta_data"],
            json::array({ { { "key", "source_url" }, { "value", "https://shop.example/lamp" } } }));
    }

    // The reference holds a space, a slash and a letter outside ASCII, so the lookup finds the
    // product only if all three survive being sent as a query value.
    void duplicateLookupBySku()
    {
        WooCommerceRepository repository(service());
        const qint64 id = createdId(await(repository.createProduct(
            json { { "name", "Lamp" }, { "sku", "L 1/ä" } }, {}, nullptr)));
        DuplicateQuery query;
        query.reference = QStringLiteral("L 1/ä");
        DuplicateLookup lookup = await(repository.findDuplicates(query));
        QVERIFY(lookup.succeeded());
        QCOMPARE(lookup.matches().size(), 1);
        QCOMPARE(lookup.matches().first().existingId, QString::number(id));
        QCOMPARE(lookup.matches().first().matched, DuplicateMatch::Field::Reference);
        query.reference = QStringLiteral("L-2");
        QVERIFY(await(repository.findDuplicates(query)).matches().isEmpty());
        // A refused key has to come back as a failure and not as an empty list, because an empty
        // list would tell the user that there is no duplicate.
        m_connection.consumerSecret = QStringLiteral("cs_wrong");
        WooCommerceRepository refused(service());
        query.reference = QStringLiteral("L 1/ä");
        lookup = await(refused.findDuplicates(query));
        QVERIFY(!lookup.succeeded());
        QCOMPARE(lookup.failure().kind, DuplicateLookup::FailureKind::SessionExpired);
        // The first service still holds the right secret, so its settings serve to restore the
        // connection. They are confirmed as valid before the secret is spoiled again for the
        // opposite check.
        m_connection = repository.service()->connection();
        QVERIFY(await(repository.service()->validateCredentials()));
        m_connection.consumerSecret = QStringLiteral("cs_wrong");
        QVERIFY(!await(service()->validateCredentials()));
    }

    // The steps build on each other: each one changes the store or the connection further, so
    // their order matters.
    void failuresByKind()
    {
        const QString path = QStringLiteral("/products");
        const QByteArray post = "POST";
        const json body { { "name", "Lamp" }, { "sku", "L-1" } };
        // The first call takes the SKU L-1, which is what makes the same body a rejected duplicate
        // in the next line.
        QVERIFY(await(service()->call(post, path, {}, body)).contains("id"));
        QCOMPARE(failureKind(service()->call(post, path, {}, body)), SaveFailureKind::Rejected);

        m_connection.consumerSecret = QStringLiteral("cs_wrong");
        QCOMPARE(failureKind(service()->call(post, path, {}, body)),
                 SaveFailureKind::SessionExpired);

        // From here on the store gives this fixed answer to product posts. The connection still
        // has the wrong secret, so the test also relies on this answer coming before the key is
        // checked.
        m_store->server().route(
            "POST", QStringLiteral("/wp-json/wc/v3/products"),
            FakeResponse::json(json { { "code", "too_many" }, { "message", "Slow down" } }, 429)
                .withHeader("Retry-After", "7"));
        // Written out instead of using failureKind(), because the wait taken from Retry-After has
        // to be read from the exception too: "7" becomes 7 seconds.
        try {
            await(service()->call(post, path, {}, body));
            QFAIL("no failure");
        } catch (const WooCommerceException &e) {
            QCOMPARE(e.kind(), SaveFailureKind::RateLimited);
            QCOMPARE(e.wait(), std::optional(std::chrono::seconds(7)));
        }

        // Nothing is expected to listen on port 1 of the local machine, so the connection fails at
        // once without an outside network. This comes last because it takes the connection away
        // from the fake store.
        m_connection.storeUrl = QStringLiteral("http://127.0.0.1:1");
        QCOMPARE(failureKind(service()->call(post, path, {}, body)), SaveFailureKind::Unreachable);
    }

    void failuresReachTheUserWithoutSecrets_data()
    {
        // An empty secret keeps the right key. The expected texts are compared in full, so a
        // change of wording in the connector has to be made here as well.
        QTest::addColumn<QString>("secret");
        QTest::addColumn<json>("values");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused key")
            << QStringLiteral("cs_wrong") << json { { "name", "A" } }
            << int(SaveFailureKind::SessionExpired)
            << "WooCommerce refused the REST API key: Invalid signature - provided signature does "
               "not match.";
        QTest::newRow("the store's reason")
            << QString() << json { { "name", "A" }, { "sku", "TAKEN" } }
            << int(SaveFailureKind::Rejected)
            << "WooCommerce refused the request: Invalid or duplicated SKU.";
    }
    void failuresReachTheUserWithoutSecrets()
    {
        QFETCH(QString, secret);
        QFETCH(json, values);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // The seed needs the working key, so it has to come before the secret is replaced. It also
        // takes the reference that the second row collides with.
        QVERIFY(seedTakenReference());
        if (!secret.isEmpty())
            m_connection.consumerSecret = secret;
        WooCommerceRepository repository(service());
        auto progress = std::make_shared<CountingProgress>();
        const SaveOutcome outcome = await(repository.createProduct(values, {}, progress));
        QVERIFY(!outcome.isCreated());
        QCOMPARE(int(outcome.failure().kind), kind);
        QCOMPARE(outcome.failure().reason, expected);
        // A save that fails must still leave the progress balanced, and the message must not
        // repeat the secret that was used.
        QVERIFY(progress->balanced());
        QVERIFY(!outcome.failure().reason.contains(m_connection.consumerSecret));
    }

    // WooCommerce takes at most 100 items in a batch by default. Two attributes with 15 values
    // each give 15 × 15 = 225 variations, which split into batches of 100, 100 and 25.
    void manyVariantsGoInBatches()
    {
        ProductAttributes attributes { { "Size", {} }, { "Colour", {} } };
        for (int i = 0; i < 15; ++i) {
            attributes[0].values.append(QStringLiteral("S%1").arg(i));
            attributes[1].values.append(QStringLiteral("C%1").arg(i));
        }
        const QList<json> batches
            = WooCommerceRepository::variationBatches(json { { "price", "5" } }, attributes, {});
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches.at(0)["create"].size(), 100u);
        QCOMPARE(batches.at(2)["create"].size(), 25u);
        // The same grid goes through a real save, to show that the split is also what is sent: all
        // 225 variations arrive, in exactly three requests to the batch route.
        WooCommerceRepository repository(service());
        const qint64 id = createdId(await(
            repository.createProduct(json { { "name", "Grid" } }, productOf(attributes), nullptr)));
        QCOMPARE(m_store->variations(id).size(), 225);
        QCOMPARE(m_store->server().requestCount(QStringLiteral("/wp-json/wc/v3/products/")
                                                + QString::number(id)
                                                + QStringLiteral("/variations/batch")),
                 3);
    }

    // The store's own words stay as it wrote them, inside a sentence in the
    // user's language.
    void failuresReadInTheUsersLanguage_data()
    {
        // Every row meets the same refusal, so only the sentence around the store's English words
        // may differ.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("de") << "de"
                            << "WooCommerce hat die Anfrage abgelehnt: Invalid or duplicated SKU.";
        QTest::newRow("fr") << "fr"
                            << "WooCommerce a refusé la requête : Invalid or duplicated SKU.";
        QTest::newRow("pl") << "pl"
                            << "WooCommerce odrzucił żądanie: Invalid or duplicated SKU.";
    }
    void failuresReadInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QVERIFY(seedTakenReference());
        WooCommerceRepository repository(service());
        const SaveOutcome outcome
            = createIn(language, repository, json { { "name", "A" }, { "sku", "TAKEN" } });
        QVERIFY(!outcome.isCreated());
        QCOMPARE(outcome.failure().reason, expected);
    }

    // Once the product exists it is kept: variations the store refuses,
    // one by one or a whole batch, are left out and the user is told.
    void refusedVariationsLeaveTheProductWithANotice_data()
    {
        // The created column is the number of variations the store should hold in the end, out of
        // the three that are sent.
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("batchFails");
        QTest::addColumn<int>("created");
        QTest::addColumn<QString>("notice");
        QTest::newRow("one refused") << "en" << false << 2
                                     << "WooCommerce refused 1 variation, which was left out: "
                                        "Invalid or duplicated SKU.";
        // Polish has separate plural forms for 1 and for 2 to 4, so the counts 1 ("wariant") and 3
        // ("warianty") in these rows check two different forms.
        QTest::newRow("one refused, Polish")
            << "pl" << false << 2
            << "WooCommerce odrzucił 1 wariant, który pominięto: Invalid or duplicated SKU.";
        // The whole request fails with status 500, so all three variations count as refused, and
        // the reason inside the notice is itself a translated sentence around the store's message.
        QTest::newRow("the batch fails")
            << "en" << true << 0
            << "WooCommerce refused 3 variations, which were left out: The store reported an "
               "error: Database gone away";
        QTest::newRow("the batch fails, Polish")
            << "pl" << true << 0
            << "WooCommerce odrzucił 3 warianty, które pominięto: Sklep zgłosił błąd: Database "
               "gone away";
    }
    void refusedVariationsLeaveTheProductWithANotice()
    {
        QFETCH(QString, language);
        QFETCH(bool, batchFails);
        QFETCH(int, created);
        QFETCH(QString, notice);
        QVERIFY(seedTakenReference());
        // The pattern covers only paths below /products/, which includes the variation batch.
        // Creating the product posts to /products itself and still works, so the failure strikes
        // once the product exists.
        if (batchFails)
            m_store->server().route(
                "POST", QStringLiteral("/wp-json/wc/v3/products/*"),
                FakeResponse::json(
                    json { { "code", "db_error" }, { "message", "Database gone away" } }, 500));
        WooCommerceRepository repository(service());
        // Blue carries the reference that the seed has taken, so in a working batch it alone is
        // refused while Red and Green are stored.
        const SaveOutcome outcome
            = createIn(language, repository, json { { "name", "Shirt" } },
                       productOf({},
                                 { variant({ { "Colour", "Red" } }, "12", "S-R"),
                                   variant({ { "Colour", "Blue" } }, "12", "TAKEN"),
                                   variant({ { "Colour", "Green" } }, "12", "S-G") }));
        // The save counts as created although variations are missing. There must be exactly one
        // notice, even when three variations were refused.
        const qint64 id = createdId(outcome);
        QVERIFY(id > 0);
        QCOMPARE(m_store->variations(id).size(), created);
        QCOMPARE(outcome.created().notices, QStringList { notice });
    }
};

// The tests need an event loop for the network and an application object for the translators, but
// no window system. The moc file is included after it because the class with Q_OBJECT is defined
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWooCommerceConnector)
#include "tst_woocommerceconnector.moc"
