#include "CountingProgress.h"
#include "FakeOdoo.h"
#include "TestSupport.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"

#include <QtTest>

using json = nlohmann::ordered_json;
Q_DECLARE_METATYPE(SaveFailureKind)

Q_DECLARE_METATYPE(json)

namespace {

const QString password = QStringLiteral("Odoo-Pa55word!");

QString signInFailure(OdooDirectService &service, const QString &login, const QString &pass)
{
    try {
        await(service.createApiKey(login, pass));
    } catch (const OdooApiKeyException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestOdooConnector : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeOdoo> m_odoo;
    std::shared_ptr<OdooDirectService> m_service;
    std::unique_ptr<OdooDirectRepository> m_repository;
    qint64 m_uid = 0;

    // The created id, or "Error: " + the reason.
    static json render(const SaveOutcome &outcome)
    {
        if (outcome.isCreated())
            return outcome.created().id;
        return json(("Error: " + outcome.failure().reason).toStdString());
    }

    static Product withAttributes(ProductAttributes attributes)
    {
        Product product;
        product.attributes = std::move(attributes);
        return product;
    }

    static Product fromPage(QString sourceUrl, ProductVariants variants = {})
    {
        Product product;
        product.sourceUrl = std::move(sourceUrl);
        product.variants = std::move(variants);
        return product;
    }

    json save(json values, ProductAttributes attributes = {})
    {
        auto progress = std::make_shared<CountingProgress>();
        const SaveOutcome outcome = await(m_repository->createProduct(
            std::move(values), withAttributes(std::move(attributes)), progress));
        if (!progress->balanced())
            qWarning("busy indicator shown %d, hidden %d times", progress->shown, progress->hidden);
        return render(outcome);
    }

private Q_SLOTS:
    void init()
    {
        m_odoo = std::make_unique<FakeOdoo>();
        m_uid = m_odoo->addUser(QStringLiteral("admin"), password);
        m_service = std::make_shared<OdooDirectService>(
            m_odoo->url().toString() + u'/', m_odoo->dbName(), std::chrono::milliseconds(300));
        m_service->setCredentials(password, QString::number(m_uid));
        m_repository = std::make_unique<OdooDirectRepository>(m_service);
    }

    void signInKeepsTheCredentials()
    {
        OdooDirectService service(m_odoo->url().toString(), m_odoo->dbName());
        QVERIFY(!await(service.validateCredentials()));
        const auto [credential, uid]
            = await(service.createApiKey(QStringLiteral("admin"), password));
        QCOMPARE(credential, password);
        QCOMPARE(uid, QString::number(m_uid));
        QVERIFY(await(service.validateCredentials()));
        service.setCredentials(QStringLiteral("wrong"), uid);
        QVERIFY(!await(service.validateCredentials()));
    }

    void refusedSignIns_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("uid false")
            << QByteArray(R"({"jsonrpc":"2.0","id":1,"result":{"uid":false}})") << 200
            << "Invalid username or password.\n\nPlease verify your credentials and try again.";
        QTest::newRow("Access Denied (Odoo 17)") << QByteArray(
            R"({"jsonrpc":"2.0","id":1,"error":{"code":200,"message":"Odoo Server Error","data":{"name":"odoo.exceptions.AccessDenied","message":"Access Denied"}}})")
                                                 << 200
                                                 << "Invalid username or password.\n\nPlease "
                                                    "verify your credentials and try again.";
        QTest::newRow("other error with data.message") << QByteArray(
            R"({"jsonrpc":"2.0","id":1,"error":{"code":200,"message":"Odoo Server Error","data":{"name":"odoo.exceptions.UserError","message":"Account locked"}}})")
                                                       << 200
                                                       << "Authentication failed: Account "
                                                          "locked\n\nPlease verify:\n1. Your "
                                                          "username and password are correct\n"
                                                          "2. The database name is correct: "
                                                          "weft\n3. Your account is active";
        QTest::newRow("error with message only")
            << QByteArray(
                   R"({"jsonrpc":"2.0","id":1,"error":{"code":200,"message":"Odoo Server Error"}})")
            << 200
            << "Authentication failed: Odoo Server Error\n\nPlease verify:\n1. Your username and "
               "password are correct\n"
               "2. The database name is correct: weft\n3. Your account is active";
        QTest::newRow("error with neither")
            << QByteArray(R"({"error":{"code":200}})") << 200
            << "Authentication failed: Authentication failed\n\nPlease verify:";
        QTest::newRow("HTTP 502")
            << QByteArray("Bad gateway") << 502
            << "Connection failed (HTTP 502).\n\nPlease check:\n1. The Odoo URL is correct: ";
        QTest::newRow("not JSON") << QByteArray("<html>login</html>") << 200
                                  << "Failed to connect to Odoo: Exception: Malformed JSON-RPC "
                                     "response\n\nPlease ensure:";
        QTest::newRow("not an object")
            << QByteArray("[1, 2]") << 200
            << "Failed to connect to Odoo: Exception: JSON-RPC response is not an object";
        QTest::newRow("too deep") << QByteArray(
            100000,
            '[') << 200 << "Failed to connect to Odoo: Exception: Malformed JSON-RPC response";
    }
    void refusedSignIns()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, expected);
        m_odoo->server().route("POST", QStringLiteral("/web/session/authenticate"),
                               FakeResponse::text(body, "application/json", status));
        OdooDirectService service(m_odoo->url().toString(), m_odoo->dbName());
        const QString message = signInFailure(service, QStringLiteral("admin"), password);
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        QVERIFY(!service.hasCredentials());
    }

    void fakeRefusesLikeOdoo()
    {
        OdooDirectService service(m_odoo->url().toString(), m_odoo->dbName());
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral("nope"))
                    .startsWith("Invalid username or password."));
        // The web sign-in takes passwords only, as Odoo's does.
        QVERIFY(signInFailure(service, QStringLiteral("admin"),
                              m_odoo->addApiKey(QStringLiteral("admin")))
                    .startsWith("Invalid username or password."));
        m_odoo->setRefusedSignIn(FakeOdoo::RefusedSignIn::UidFalse);
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral("nope"))
                    .startsWith("Invalid username or password."));
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral(""))
                    .startsWith("Invalid username"));
    }

    void unreachableServerGivesConnectionAdvice()
    {
        OdooDirectService service(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("weft"));
        const QString message = signInFailure(service, QStringLiteral("admin"), password);
        QVERIFY2(message.startsWith("Failed to connect to Odoo: Exception: "), qPrintable(message));
        QVERIFY(message.endsWith(
            "2. The database \"weft\" exists\n3. Network connectivity is available"));
    }

    void productWithAttributeLines()
    {
        const qint64 size
            = m_odoo->addRecord(QStringLiteral("product.attribute"), json { { "name", "Size" } });
        const qint64 small = m_odoo->addRecord(QStringLiteral("product.attribute.value"),
                                               json { { "attribute_id", size }, { "name", "S" } });
        const json result = save(json { { "name", "Shirt" },
                                        { "list_price", 19.9 },
                                        { "image_1920", "iVBORw0KGgo=" },
                                        { "image_128", "small" },
                                        { "__last_update", "2026-01-01" },
                                        { "categ_id", 3 },
                                        { "description_sale", "" },
                                        { "barcode", nullptr } },
                                 { { "Size", { "S", "M" } } });
        QVERIFY(result.is_number_integer());

        const json tmpl = m_odoo->record(QStringLiteral("product.template"), result.get<qint64>());
        QCOMPARE(
            QString::fromStdString(tmpl.dump()),
            QStringLiteral(
                R"({"name":"Shirt","list_price":19.9,"image_1920":"iVBORw0KGgo=","categ_id":3,"id":1})"));
        QCOMPARE(m_odoo->records(QStringLiteral("product.attribute")).size(), 1);
        const QList<json> values = m_odoo->records(QStringLiteral("product.attribute.value"));
        QCOMPARE(values.size(), 2);
        const qint64 medium = values.at(1)["id"].get<qint64>();
        QCOMPARE(values.at(1)["name"], json("M"));
        const QList<json> lines
            = m_odoo->records(QStringLiteral("product.template.attribute.line"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()["product_tmpl_id"], result);
        QCOMPARE(lines.first()["attribute_id"], json(size));
        QCOMPARE(lines.first()["value_ids"], json::array({ small, medium }));
        QCOMPARE(m_odoo->callCount(QStringLiteral("product.attribute"), QStringLiteral("search")),
                 1);
        QCOMPARE(m_odoo->callCount(QStringLiteral("product.attribute"), QStringLiteral("create")),
                 0);
    }

    void secondSaveReusesCreatedValues()
    {
        QVERIFY(save(json { { "name", "A" } }, { { "Colour", { "Teal" } } }).is_number_integer());
        QVERIFY(save(json { { "name", "B" } }, { { "Colour", { "Teal" } } }).is_number_integer());
        QCOMPARE(m_odoo->records(QStringLiteral("product.attribute")).size(), 1);
        QCOMPARE(m_odoo->records(QStringLiteral("product.attribute.value")).size(), 1);
        const QList<json> lines
            = m_odoo->records(QStringLiteral("product.template.attribute.line"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0)["value_ids"], lines.at(1)["value_ids"]);
    }

    void failedAttributeLineStillSaves()
    {
        m_odoo->server().route("POST", QStringLiteral("/jsonrpc"), [](const FakeRequest &request) {
            const json body = request.json();
            if (body["params"]["args"][3] == "product.attribute")
                return FakeResponse::text("down", "text/plain", 503);
            return FakeResponse::json(
                json { { "jsonrpc", "2.0" }, { "id", body["id"] }, { "result", 99 } });
        });
        QCOMPARE(save(json { { "name", "A" } }, { { "Colour", { "Teal" } } }), json(99));
    }

    void failuresBecomeErrorTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<SaveFailureKind>("kind");
        const QString wrapped
            = QStringLiteral("Error: Exception: Error during JSON-RPC call: Exception: ");
        QTest::newRow("HTTP 500") << QByteArray("{}") << 500 << 0
                                  << wrapped + "HTTP error! Status: 500"
                                  << SaveFailureKind::Rejected;
        QTest::newRow("HTTP 429") << QByteArray("{}") << 429 << 0
                                  << wrapped + "HTTP error! Status: 429"
                                  << SaveFailureKind::RateLimited;
        QTest::newRow("HTTP 502") << QByteArray("{}") << 502 << 0
                                  << wrapped + "HTTP error! Status: 502"
                                  << SaveFailureKind::Unreachable;
        QTest::newRow("RPC error")
            << QByteArray(R"({"error":{"message":"Odoo Server Error","data":{"message":"Boom"}}})")
            << 200 << 0 << wrapped + "RPC error: Boom" << SaveFailureKind::Rejected;
        QTest::newRow("RPC access denied: the session is over")
            << QByteArray(R"({"error":{"data":{"name":"odoo.exceptions.AccessDenied",)"
                          R"("message":"Access Denied"}}})")
            << 200 << 0 << wrapped + "RPC error: Access Denied" << SaveFailureKind::SessionExpired;
        QTest::newRow("RPC error without text")
            << QByteArray(R"({"error":{}})") << 200 << 0 << wrapped + "RPC error: Unknown error"
            << SaveFailureKind::Rejected;
        QTest::newRow("not JSON") << QByteArray("oops") << 200 << 0
                                  << wrapped + "Malformed JSON-RPC response"
                                  << SaveFailureKind::Rejected;
        QTest::newRow("not an object")
            << QByteArray("42") << 200 << 0 << wrapped + "JSON-RPC response is not an object"
            << SaveFailureKind::Rejected;
        QTest::newRow("id not an integer")
            << QByteArray(R"({"result":"7"})") << 200 << 0
            << "Error: Exception: Odoo gave no record id for the new product.template"
            << SaveFailureKind::Rejected;
        QTest::newRow("time limit")
            << QByteArray(R"({"result":7})") << 200 << 2000
            << wrapped + "Request to 127.0.0.1 timed out" << SaveFailureKind::Unreachable;
    }
    void failuresBecomeErrorTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        QFETCH(SaveFailureKind, kind);
        m_odoo->server().route("POST", QStringLiteral("/jsonrpc"),
                               FakeResponse::text(body, "application/json", status)
                                   .withDelay(std::chrono::milliseconds(delayMs)));
        auto progress = std::make_shared<CountingProgress>();
        const SaveOutcome outcome
            = await(m_repository->createProduct(json { { "name", "A" } }, {}, progress));
        QCOMPARE(QString::fromStdString(render(outcome).get<std::string>()), expected);
        QCOMPARE(outcome.failure().kind, kind);
        QVERIFY(progress->balanced());
    }

    void fieldsThisOdooLacksAreLeftOut()
    {
        const json first = save(json { { "name", "A" }, { "colour_code", "#fff" } });
        QVERIFY(first.is_number_integer());
        QCOMPARE(m_odoo->record(QStringLiteral("product.template"), first.get<qint64>()),
                 json({ { "name", "A" }, { "id", first } }));
        QVERIFY(save(json { { "name", "B" } }).is_number_integer());
        QCOMPARE(
            m_odoo->callCount(QStringLiteral("product.template"), QStringLiteral("fields_get")), 1);
        await(m_repository->logout());
        m_service->setCredentials(password, QString::number(m_uid));
        QVERIFY(save(json { { "name", "C" } }).is_number_integer());
        QCOMPARE(
            m_odoo->callCount(QStringLiteral("product.template"), QStringLiteral("fields_get")), 2);
    }

    void odooRefusalsReachTheUser()
    {
        QCOMPARE(save(json { { "name", "A" }, { "categ_id", "Furniture" } }),
                 json("Error: Exception: Error during JSON-RPC call: Exception: RPC error: "
                      "Wrong value for product.template.categ_id: \"Furniture\""));
        QVERIFY(m_odoo->records(QStringLiteral("product.template")).isEmpty());
    }

    void withoutCredentialsNothingIsSent()
    {
        await(m_repository->logout());
        const SaveOutcome outcome
            = await(m_repository->createProduct(json { { "name", "A" } }, {}, nullptr));
        QCOMPARE(render(outcome), json("Error: Exception: Not authenticated. Please login first."));
        QVERIFY(outcome.isFailure(SaveFailureKind::SessionExpired));
        QCOMPARE(m_odoo->server().requestCount(QStringLiteral("/jsonrpc")), 0);
    }

    void onlyWebAddressesAreUsed()
    {
        auto service = std::make_shared<OdooDirectService>(QStringLiteral("file:///tmp/odoo"),
                                                           QStringLiteral("weft"));
        service->setCredentials(password, QStringLiteral("2"));
        OdooDirectRepository repository(service);
        const json result
            = render(await(repository.createProduct(json { { "name", "A" } }, {}, nullptr)));
        QCOMPARE(result,
                 json("Error: Exception: Error during JSON-RPC call: Exception: Invalid Odoo "
                      "address: file:///tmp/odoo"));
    }

    void productTypeAcrossVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("inventory");
        QTest::addColumn<json>("given");
        QTest::addColumn<json>("sent");
        using V = FakeOdoo::Version;
        const json storable { { "detailed_type", "product" } };
        QTest::newRow("16 storable") << int(V::V16) << true << storable << storable;
        QTest::newRow("16 service")
            << int(V::V16) << true << json { { "detailed_type", "service" } }
            << json { { "detailed_type", "service" } };
        QTest::newRow("17 storable") << int(V::V17) << true << storable << storable;
        QTest::newRow("17 storable, no Inventory")
            << int(V::V17) << false << storable << json { { "detailed_type", "consu" } };
        QTest::newRow("17 from type")
            << int(V::V17) << true << json { { "type", "product" } } << storable;
        QTest::newRow("17 combo") << int(V::V17) << true << json { { "detailed_type", "combo" } }
                                  << json { { "detailed_type", "consu" } };
        QTest::newRow("18 storable") << int(V::V18) << true << storable
                                     << json { { "type", "consu" }, { "is_storable", true } };
        QTest::newRow("18 storable, no Inventory")
            << int(V::V18) << false << storable << json { { "type", "consu" } };
        QTest::newRow("18 service")
            << int(V::V18) << true << json { { "detailed_type", "service" } }
            << json { { "type", "service" } };
        QTest::newRow("18 combo") << int(V::V18) << true << json { { "type", "combo" } }
                                  << json { { "type", "combo" } };
        QTest::newRow("18 empty type")
            << int(V::V18) << true << json { { "detailed_type", "" } } << json::object();
        QTest::newRow("17 no type") << int(V::V17) << true << json::object() << json::object();
    }
    void productTypeAcrossVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, inventory);
        QFETCH(json, given);
        QFETCH(json, sent);
        m_odoo->setVersion(FakeOdoo::Version(version), inventory);
        given["name"] = "Lamp";
        const json result = save(given);
        QVERIFY2(result.is_number_integer(), result.dump().c_str());
        json stored = m_odoo->record(QStringLiteral("product.template"), result.get<qint64>());
        stored.erase("name");
        stored.erase("id");
        QCOMPARE(stored, sent);
    }

    void sourceAddressGoesToItsField()
    {
        const QString page = QStringLiteral("https://shop.example/lamp");
        json result = render(
            await(m_repository->createProduct(json { { "name", "A" } }, fromPage(page), nullptr)));
        QVERIFY(!m_odoo->record(QStringLiteral("product.template"), result.get<qint64>())
                     .contains("x_source_url"));
        m_odoo->addTemplateField(QStringLiteral("x_source_url"));
        await(m_repository->logout());
        m_service->setCredentials(password, QString::number(m_uid));
        result = render(
            await(m_repository->createProduct(json { { "name", "B" } }, fromPage(page), nullptr)));
        QCOMPARE(m_odoo->record(QStringLiteral("product.template"),
                                result.get<qint64>())["x_source_url"],
                 json(page.toStdString()));
    }

    void variantsBecomeLinesWithPriceExtras()
    {
        const auto variant = [](const char *size, const char *colour, const char *price) {
            ProductVariant v;
            v.options = { { QStringLiteral("Size"), QString::fromLatin1(size) },
                          { QStringLiteral("Colour"), QString::fromLatin1(colour) } };
            v.price = QString::fromLatin1(price);
            return v;
        };
        const ProductVariants variants { variant("S", "Red", "10"), variant("M", "Red", "15"),
                                         variant("S", "Blue", "12.5"),
                                         variant("M", "Blue", "17.5") };
        const json result = render(await(m_repository->createProduct(
            json { { "name", "Shirt" } }, fromPage(QString(), variants), nullptr)));
        QVERIFY2(result.is_number_integer(), result.dump().c_str());
        QCOMPARE(
            m_odoo->record(QStringLiteral("product.template"), result.get<qint64>())["list_price"],
            json(10.0));
        QCOMPARE(m_odoo->records(QStringLiteral("product.template.attribute.line")).size(), 2);
        QStringList extras;
        for (const json &value :
             m_odoo->records(QStringLiteral("product.template.attribute.value"))) {
            const json named = m_odoo->record(QStringLiteral("product.attribute.value"),
                                              value["product_attribute_value_id"].get<qint64>());
            extras.append(QString::fromStdString(named["name"].get<std::string>()) + u'='
                          + QString::number(value["price_extra"].get<double>()));
        }
        QCOMPARE(extras, QStringList({ "S=0", "M=5", "Red=0", "Blue=2.5" }));
    }

    void signInPaths_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("withKey");
        for (const auto &[name, version] :
             { std::pair("16", FakeOdoo::Version::V16), std::pair("17", FakeOdoo::Version::V17),
               std::pair("18", FakeOdoo::Version::V18) }) {
            QTest::addRow("%s password", name) << int(version) << false;
            QTest::addRow("%s API key", name) << int(version) << true;
        }
    }
    void signInPaths()
    {
        QFETCH(int, version);
        QFETCH(bool, withKey);
        m_odoo->setVersion(FakeOdoo::Version(version));
        auto service
            = std::make_shared<OdooDirectService>(m_odoo->url().toString(), m_odoo->dbName());
        const QString login = QStringLiteral("admin");
        if (withKey) {
            QCOMPARE(await(service->signInWithApiKey(login, m_odoo->addApiKey(login))),
                     QString::number(m_uid));
        } else {
            QCOMPARE(await(service->createApiKey(login, password)).second, QString::number(m_uid));
        }
        QVERIFY(await(service->validateCredentials()));
        OdooDirectRepository repository(service);
        QVERIFY(await(repository.createProduct(
                          json { { "name", "A" }, { "detailed_type", "product" } }, {}, nullptr))
                    .isCreated());

        OdooDirectService refused(m_odoo->url().toString(), m_odoo->dbName());
        try {
            await(refused.signInWithApiKey(login, QStringLiteral("not-a-key")));
            QFAIL("a wrong key signed in");
        } catch (const OdooApiKeyException &e) {
            QVERIFY2(e.message().startsWith("Odoo refused the login and API key"),
                     qPrintable(e.message()));
        }
    }

    void duplicatesFoundByReferenceThenBarcode()
    {
        const qint64 byReference = m_odoo->addRecord(
            QStringLiteral("product.template"),
            json { { "name", "A" }, { "default_code", "REF-1" }, { "barcode", "111" } });
        const qint64 byBarcode = m_odoo->addRecord(QStringLiteral("product.template"),
                                                   json { { "name", "B" }, { "barcode", "222" } });
        // Each match as "field:id", in the order found.
        const auto find = [this](const char *reference, const char *barcode) {
            DuplicateQuery query;
            query.reference = QString::fromUtf8(reference);
            query.barcode = QString::fromUtf8(barcode);
            const DuplicateLookup lookup = await(m_repository->findDuplicates(query));
            QStringList found;
            for (const DuplicateMatch &match : lookup.matches())
                found.append((match.matched == DuplicateMatch::Field::Reference
                                  ? QStringLiteral("reference:")
                                  : QStringLiteral("barcode:"))
                             + match.existingId);
            return lookup.succeeded() ? found : QStringList { QStringLiteral("failed") };
        };
        const QString a = QString::number(byReference);
        const QString b = QString::number(byBarcode);
        QCOMPARE(find("REF-1", "222"), QStringList({ "reference:" + a, "barcode:" + b }));
        QCOMPARE(find("REF-1", "111"), QStringList({ "reference:" + a }));
        QCOMPARE(find(" ", "222 "), QStringList({ "barcode:" + b }));
        QCOMPARE(find("REF-9", ""), QStringList());
        await(m_repository->logout());
        QCOMPARE(find("REF-1", ""), QStringList({ "failed" }));
    }

    void redirectsStayOnTheHost()
    {
        FakeHttpServer front;
        const QString target = m_odoo->url().toString();
        front.route("POST", QStringLiteral("/*"), [target](const FakeRequest &request) {
            return FakeResponse::text("", "text/html", 301)
                .withHeader("Location", (target + request.path).toUtf8());
        });
        OdooDirectService service(front.url().toString(), m_odoo->dbName());
        QCOMPARE(await(service.createApiKey(QStringLiteral("admin"), password)).second,
                 QString::number(m_uid));
        QCOMPARE(service.url(), target);
        QVERIFY(await(service.validateCredentials()));
        QCOMPARE(front.requestCount(QStringLiteral("/jsonrpc")), 0);

        FakeHttpServer elsewhere;
        const QString away = QStringLiteral("http://localhost:%1").arg(m_odoo->url().port());
        elsewhere.route("POST", QStringLiteral("/*"), [away](const FakeRequest &request) {
            return FakeResponse::text("", "text/html", 302)
                .withHeader("Location", (away + request.path).toUtf8());
        });
        OdooDirectService moved(elsewhere.url().toString(), m_odoo->dbName());
        const QString message = signInFailure(moved, QStringLiteral("admin"), password);
        QVERIFY2(message.contains("redirects to another address (http://localhost:"),
                 qPrintable(message));
        QCOMPARE(m_odoo->server().requestCount(QStringLiteral("/web/session/authenticate")), 1);
    }
};

QTEST_GUILESS_MAIN(TestOdooConnector)
#include "tst_odooconnector.moc"
