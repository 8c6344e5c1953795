/*
 * Checks how a field schema is fetched from the backend and turned into records keyed by field
 * name. Every test gets its own fake backend and a client that already holds tokens for it. A test
 * sets the backend's answer, delay or failure first, then calls the load helper, which waits for
 * the fetch to finish. Whatever goes wrong on the way, the result is an empty schema and not an
 * exception.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "crm/FieldSchema.h"

#include <QtTest>

using json = nlohmann::ordered_json;

Q_DECLARE_METATYPE(json)

namespace {

// Adds the envelope that the client expects around the fields. The parameter is plain json, so a
// test can also pass something that isn't a list.
json schemaAnswer(json fields)
{
    return json { { "fieldSchema", { { "fields", std::move(fields) } } } };
}

} // namespace

class TestFieldSchema : public QObject
{
    Q_OBJECT

    FakeBackend *m_backend = nullptr;
    // Owned by the test class and valid between init and cleanup only.
    BackendApiClient *m_client = nullptr;

    // Not a slot, because QTest would run it as a test. The defaults stand for a normal start with
    // a configured CRM; std::nullopt switches the time limit off.
    FieldSchema load(bool crmConfigured = true,
                     std::optional<std::chrono::milliseconds> limit = fieldSchemaTimeLimit)
    {
        return await(fetchFieldSchema(m_client, crmConfigured, limit));
    }

private Q_SLOTS:
    // QTest calls this before every test function and every data row, so answers, delays and
    // request counts never carry over. The account has to exist before tokens are issued for it,
    // and the tokens are saved before a test sends its request.
    void init()
    {
        m_backend = new FakeBackend;
        m_backend->addAccount("ada@example.com", "pw");
        m_client = new BackendApiClient(m_backend->url(), std::make_unique<InMemorySecureStore>());
        const auto [access, refresh] = m_backend->issueTokens("ada@example.com");
        await(m_client->saveTokens(access, refresh));
    }
    // Deletes in reverse order of creation, so the client is gone before the server it talks to.
    void cleanup()
    {
        delete m_client;
        delete m_backend;
    }

    // Four records go in: a plain one, a hidden one, a many2one with options and labels, and one
    // whose labels and options have the wrong shape. Three come out, as the hidden one is removed
    // entirely.
    void recordsAreNormalised()
    {
        m_backend->setFieldSchema(schemaAnswer(json::array({
            json { { "name", "name" },
                   { "label", "Name" },
                   { "type", "char" },
                   { "required", true },
                   { "order", 1 } },
            json { { "name", "secret_note" },
                   { "label", "Hidden" },
                   { "type", "char" },
                   { "visible", false } },
            json { { "name", "uom_id" },
                   { "label", "Unit" },
                   { "labels", json { { "de", "Einheit" }, { "pl", "Jednostka" } } },
                   { "type", "many2one" },
                   { "relation", "uom.uom" },
                   { "help", "Unit of measure" },
                   { "options", json::array({ json { { "value", 7 }, { "label", "Units" } } }) },
                   { "defaultValue", json::array({ 7, "Units" }) } },
            json { { "name", "state" },
                   { "type", "selection" },
                   { "labels", "not an object" },
                   { "description", "Preferred help" },
                   { "help", "Other" },
                   { "options", json::array({ json::array({ "a", "A" }) }) } },
        })));
        const FieldSchema schema = load();
        QCOMPARE(schema.size(), 3u);
        QVERIFY(!schema.contains("secret_note"));
        // The dump shows the full record: "label" becomes "string", and what the backend did not
        // send is present as null or, for "optional", as false. Readers of the schema can thus
        // rely on the keys being there.
        QCOMPARE(
            QString::fromStdString(schema["name"].dump()),
            QStringLiteral(
                R"({"string":"Name","type":"char","required":true,"optional":false,"help":null,)"
                R"("relation":null,"selection":null,"options":null,"order":1,"defaultValue":null})"));
        // Options are renamed from value and label to id and name, while "selection" below keeps
        // the form the backend sent.
        QCOMPARE(QString::fromStdString(schema["uom_id"]["options"].dump()),
                 QStringLiteral(R"([{"id":7,"name":"Units"}])"));
        QCOMPARE(schema["uom_id"]["selection"],
                 json::array({ json { { "value", 7 }, { "label", "Units" } } }));
        // A record without an order gets 0, not null, so orders can be compared as numbers.
        QCOMPARE(schema["uom_id"]["order"], json(0));
        // When both texts are present, "description" wins over "help".
        QCOMPARE(schema["state"]["help"], json("Preferred help"));
        QCOMPARE(schema["state"]["options"], json());
        // Labels per language travel with the record; anything else is dropped.
        QCOMPARE(schema["uom_id"]["strings"],
                 (json { { "de", "Einheit" }, { "pl", "Jednostka" } }));
        QVERIFY(!schema["state"].contains("strings"));
    }

    // One bad entry makes the whole answer unusable: in the first row the field "a" is valid, yet
    // the schema must be empty because its neighbour has no name.
    void unusableAnswersGiveNoSchema_data()
    {
        QTest::addColumn<json>("answer");
        QTest::newRow("entry without name")
            << schemaAnswer(json::array({ json { { "name", "a" } }, json { { "label", "b" } } }));
        QTest::newRow("name not text") << schemaAnswer(json::array({ json { { "name", 5 } } }));
        QTest::newRow("fields not a list") << schemaAnswer(json { { "a", 1 } });
        QTest::newRow("entry not an object") << schemaAnswer(json::array({ "name" }));
        QTest::newRow("no fieldSchema") << json { { "other", 1 } };
    }
    void unusableAnswersGiveNoSchema()
    {
        QFETCH(json, answer);
        m_backend->setFieldSchema(answer);
        QVERIFY(load().empty());
    }

    // An empty schema alone would not show that the backend was left alone, so the request count
    // is checked as well.
    void noRequestWithoutCrm()
    {
        QVERIFY(load(false).empty());
        QCOMPARE(m_backend->requestCount(QStringLiteral("/api/config/fields")), 0);
    }

    void slowAnswerGivesNoSchemaAtStartOnly()
    {
        // The answer is valid, so the time limit is the sole reason for the empty result: 400 ms
        // of delay exceeds the 50 ms allowed. The second load has no limit, waits the delay out
        // and gets its one field.
        m_backend->setFieldSchema(schemaAnswer(json::array({ json { { "name", "name" } } })));
        m_backend->setSlow(QStringLiteral("/api/config/fields"), std::chrono::milliseconds(400));
        QVERIFY(load(true, std::chrono::milliseconds(50)).empty());
        // After a sign-in the request has no limit of its own.
        QCOMPARE(load(true, std::nullopt).size(), 1u);
    }

    void failingRequestGivesNoSchema()
    {
        m_backend->setFailing(QStringLiteral("/api/config/fields"), 500);
        QVERIFY(load().empty());
    }
};

QTEST_GUILESS_MAIN(TestFieldSchema)
#include "tst_fieldschema.moc"
