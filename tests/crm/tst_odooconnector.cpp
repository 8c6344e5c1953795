/*
 * Runs the Odoo service and repository against a fake Odoo server over real HTTP on the local
 * machine. The first tests sign in and pin the texts shown when that is refused or the server
 * can't be reached. The rest save products through the repository and then look at what the fake
 * server stored, how often it was called, or which failure came back. For most save tests, init
 * prepares a server with one user and a service that already holds that user's credentials.
 */
#include "CountingProgress.h"
#include "FakeOdoo.h"
#include "TestSupport.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"

#include <QtTest>

using json = nlohmann::ordered_json;
// Lets the failure kind be a column of its own in the table of failed saves.
Q_DECLARE_METATYPE(SaveFailureKind)

Q_DECLARE_METATYPE(json)

namespace {

// Shared by the fake server's user and the service, so a sign-in with it succeeds.
const QString password = QStringLiteral("Odoo-Pa55word!");

// Gives the message of a refused sign-in, or an empty string when it succeeded. An unexpected
// success therefore fails the startsWith checks of the callers. Exceptions of another type are not
// caught and fail the test.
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
    // Shared with the repository, so credentials set here in init are the ones its calls use.
    std::shared_ptr<OdooDirectService> m_service;
    std::unique_ptr<OdooDirectRepository> m_repository;
    // The id the fake server gave the user. The service takes it as text, hence the conversions
    // with QString::number.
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

    // Saves through the repository and waits for the outcome. Keeping values and attributes apart
    // matches createProduct, which takes the attributes from the Product and the fields from the
    // json.
    json save(json values, ProductAttributes attributes = {})
    {
        auto progress = std::make_shared<CountingProgress>();
        const SaveOutcome outcome = await(m_repository->createProduct(
            std::move(values), withAttributes(std::move(attributes)), progress));
        // Merely warns, so the calling test still reports its own result. The table of failed
        // saves checks the same balance as a hard condition.
        if (!progress->balanced())
            qWarning("busy indicator shown %d, hidden %d times", progress->shown, progress->hidden);
        return render(outcome);
    }

private Q_SLOTS:
    // Runs before every test and data row. The address gets an extra slash to show that the
    // service copes with one. The limit of 300 ms keeps the time limit row short, and setting the
    // credentials directly saves a sign-in request per test.
    void init()
    {
        m_odoo = std::make_unique<FakeOdoo>();
        m_uid = m_odoo->addUser(QStringLiteral("admin"), password);
        m_service = std::make_shared<OdooDirectService>(
            m_odoo->url().toString() + u'/', m_odoo->dbName(), std::chrono::milliseconds(300));
        m_service->setCredentials(password, QString::number(m_uid));
        m_repository = std::make_unique<OdooDirectRepository>(m_service);
    }

    // Uses its own service, which starts without credentials, and follows it through three states:
    // none, valid after the sign-in, and invalid once the secret is replaced. The credential
    // returned is the password itself, and the user id comes back as text.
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

    // The expected texts are beginnings only, as the advice after them is long. The texts depend
    // on where the sign-in failed: a refusal, an HTTP error, or an answer that can't be read as
    // JSON-RPC.
    void refusedSignIns_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("uid false")
            << QByteArray(R"({"jsonrpc":"2.0","id":1,"result":{"uid":false}})") << 200
            << "Invalid username or password.\n\nPlease verify your credentials and try again.";
        // The detailed text in "data" is preferred to the general "Odoo Server Error". The next
        // two rows remove first the detail and then both, which leads to the general message and
        // finally to a built-in one.
        QTest::newRow("error with data.message") << QByteArray(
            R"({"jsonrpc":"2.0","id":1,"error":{"code":200,"message":"Odoo Server Error","data":{"name":"odoo.exceptions.AccessDenied","message":"Access Denied"}}})")
                                                 << 200
                                                 << "Authentication failed: Access "
                                                    "Denied\n\nPlease verify:\n1. Your username "
                                                    "and password are correct\n"
                                                    "2. The database name is correct: weft\n3. "
                                                    "Your account is active";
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
        // A body of 100000 opening brackets must end as an ordinary malformed answer, with the
        // same text as any other body that isn't JSON.
        QTest::newRow("too deep") << QByteArray(
            100000,
            '[') << 200 << "Failed to connect to Odoo: Exception: Malformed JSON-RPC response";
    }
    void refusedSignIns()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, expected);
        // Replaces the fake server's own sign-in handling, so the row's body and status are the
        // answer whatever login is sent.
        m_odoo->server().route("POST", QStringLiteral("/web/session/authenticate"),
                               FakeResponse::text(body, "application/json", status));
        OdooDirectService service(m_odoo->url().toString(), m_odoo->dbName());
        const QString message = signInFailure(service, QStringLiteral("admin"), password);
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        // A refused sign-in must leave nothing behind, or later calls would go out with
        // credentials that don't work.
        QVERIFY(!service.hasCredentials());
    }

    // Checks the fake server itself. Odoo can refuse a sign-in with an error or with a uid of
    // false; the fake offers both, and the service has to give the matching message for each.
    void fakeRefusesLikeOdoo()
    {
        OdooDirectService service(m_odoo->url().toString(), m_odoo->dbName());
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral("nope"))
                    .startsWith("Authentication failed: Access Denied"));
        m_odoo->setRefusedSignIn(FakeOdoo::RefusedSignIn::UidFalse);
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral("nope"))
                    .startsWith("Invalid username or password."));
        QVERIFY(signInFailure(service, QStringLiteral("admin"), QStringLiteral(""))
                    .startsWith("Invalid username"));
    }

    // Port 1 on the local machine normally has no listener, so the connection is refused at once.
    // The text in the middle comes from the network layer and may vary, so only the beginning and
    // the end are compared.
    void unreachableServerGivesConnectionAdvice()
    {
        OdooDirectService service(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("weft"));
        const QString message = signInFailure(service, QStringLiteral("admin"), password);
        QVERIFY2(message.startsWith("Failed to connect to Odoo: Exception: "), qPrintable(message));
        QVERIFY(message.endsWith(
            "2. The database \"weft\" exists\n3. Network connectivity is available"));
    }

    // The server already knows the attribute "Size" and its value "S", but not "M". The save must
    // reuse the first two, create the third and join them to the product in one attribute line.
    void productWithAttributeLines()
    {
        const qint64 size
            = m_odoo->addRecord(QStringLiteral("product.attribute"), json { { "name", "Size" } });
        const qint64 small = m_odoo->addRecord(QStringLiteral("product.attribute.value"),
                                               json { { "attribute_id", size }, { "name", "S" } });
        // Four of these fields must not arrive: "image_128" and "__last_update", the empty
        // description and the null barcode. The stored record below therefore holds the other four
        // and the id.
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
        // Comparing the whole dump catches an extra field as well as a missing one, and shows that
        // the fields kept their order and types.
        QCOMPARE(
            QString::fromStdString(tmpl.dump()),
            QStringLiteral(
                R"({"name":"Shirt","list_price":19.9,"image_1920":"iVBORw0KGgo=","categ_id":3,"id":1})"));
        QCOMPARE(m_odoo->records(QStringLiteral("product.attribute")).size(), 1);
        const QList<json> values = m_odoo->records(QStringLiteral("product.attribute.value"));
        QCOMPARE(values.size(), 2);
        // The seeded "S" is the first stored value, so the second one is what the save created.
        const qint64 medium = values.at(1)["id"].get<qint64>();
        QCOMPARE(values.at(1)["name"], json("M"));
        const QList<json> lines
            = m_odoo->records(QStringLiteral("product.template.attribute.line"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()["product_tmpl_id"], result);
        QCOMPARE(lines.first()["attribute_id"], json(size));
        // The ids stand in the order of the values in the product, S before M, whether found or
        // newly created.
        QCOMPARE(lines.first()["value_ids"], json::array({ small, medium }));
        // One lookup by name and no create call: the existing attribute was found and not made
        // again.
        QCOMPARE(m_odoo->callCount(QStringLiteral("product.attribute"), QStringLiteral("search")),
                 1);
        QCOMPARE(m_odoo->callCount(QStringLiteral("product.attribute"), QStringLiteral("create")),
                 0);
    }

    // The first save creates the attribute and its value, the second has to find them. One
    // attribute and one value remain, used by two lines with the same value ids.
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
        // The fourth argument of the call is the model name. Requests for attributes fail with
        // HTTP 503, while anything else is answered with 99, which becomes the product's id.
        m_odoo->server().route("POST", QStringLiteral("/jsonrpc"), [](const FakeRequest &request) {
            const json body = request.json();
            if (body["params"]["args"][3] == "product.attribute")
                return FakeResponse::text("down", "text/plain", 503);
            return FakeResponse::json(
                json { { "jsonrpc", "2.0" }, { "id", body["id"] }, { "result", 99 } });
        });
        // The product exists in Odoo by the time its attributes fail, so the save counts as a
        // success and returns the id. Reporting an error would invite the user to save again and
        // create a duplicate.
        QCOMPARE(save(json { { "name", "A" } }, { { "Colour", { "Teal" } } }), json(99));
    }

    // Each row gives the server's raw answer, the text the user sees and the kind of failure. The
    // kind is what code can act on: HTTP 429 is RateLimited, 502 is Unreachable and 500 is
    // Rejected, although their texts differ only in the number.
    void failuresBecomeErrorTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<SaveFailureKind>("kind");
        // Failures inside the JSON-RPC call carry this prefix. The row with the unusable id has a
        // shorter one, because there the call succeeded and the result was refused afterwards.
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
        // Arrives with HTTP 200 like other RPC errors, but has to be told apart from them: the
        // remedy is to sign in again, not to change the product.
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
        // The answer itself would be valid, but it comes after 2000 ms while init set a limit of
        // 300 ms. The text names the host that did not answer.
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
        // A created product renders as a number, for which get<std::string>() throws, so an
        // unexpected success can't pass unnoticed.
        QCOMPARE(QString::fromStdString(render(outcome).get<std::string>()), expected);
        QCOMPARE(outcome.failure().kind, kind);
        // The busy indicator must be hidden as often as it was shown on failing paths too, or it
        // would stay on the screen after an error.
        QVERIFY(progress->balanced());
    }

    // The fake server checks fields and values as Odoo does: an unknown field and a text in place
    // of a category id are both refused. Its message must reach the user complete, and no product
    // may be stored.
    void odooRefusalsReachTheUser()
    {
        QCOMPARE(save(json { { "name", "A" }, { "colour_code", "#fff" } }),
                 json("Error: Exception: Error during JSON-RPC call: Exception: RPC error: "
                      "Invalid field 'colour_code' on model 'product.template'"));
        QCOMPARE(save(json { { "name", "A" }, { "categ_id", "Furniture" } }),
                 json("Error: Exception: Error during JSON-RPC call: Exception: RPC error: "
                      "Wrong value for product.template.categ_id: \"Furniture\""));
        QVERIFY(m_odoo->records(QStringLiteral("product.template")).isEmpty());
    }

    // After logout the save must stop before the network, which the request count of 0 shows. The
    // failure is SessionExpired, the same kind as for a session the server has ended. A null
    // progress is accepted here.
    void withoutCredentialsNothingIsSent()
    {
        await(m_repository->logout());
        const SaveOutcome outcome
            = await(m_repository->createProduct(json { { "name", "A" } }, {}, nullptr));
        QCOMPARE(render(outcome), json("Error: Exception: Not authenticated. Please login first."));
        QVERIFY(outcome.isFailure(SaveFailureKind::SessionExpired));
        QCOMPARE(m_odoo->server().requestCount(QStringLiteral("/jsonrpc")), 0);
    }

    // Credentials are set so that the save gets past the sign-in check and fails on the address
    // alone. A file address is refused by its scheme, and the text repeats it so the user can see
    // what was entered.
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
};

QTEST_GUILESS_MAIN(TestOdooConnector)
#include "tst_odooconnector.moc"
