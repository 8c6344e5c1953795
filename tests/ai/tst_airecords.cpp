// The AI configuration as the backend sends it, the field list, the
// rule-based result and the fallback decision.

#include "ai/AIConfig.h"
#include "ai/AIFieldDefinition.h"
#include "ai/AIProviderException.h"
#include "ai/ExtractionResult.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// A complete provider record in the backend's form. The key starts with "sk-" so that
// logCopyLeavesOutEveryKey can search for leftovers by that prefix.
Json provider(const char *id, const char *type, int priority, bool enabled = true)
{
    return { { "id", id },
             { "provider", type },
             { "name", std::string("P ") + id },
             { "apiKey", "sk-secret-1" },
             { "model", "m-1" },
             { "enabled", enabled },
             { "priority", priority } };
}

} // namespace

// Checks the value types of the AI code on their own, with no server or client: JSON or plain
// values go in, and the parsed record, text or decision is compared.
class TestAIRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Of the priorities 2, 1, 0 and 1, the 0 belongs to a disabled entry and drops out although it
    // would sort first. The two entries with 1 follow in list order, then the one with 2, giving
    // b, d, a.
    void enabledProvidersRunByPriority()
    {
        const AIConfig config = AIConfig::fromJson(
            { { "enabled", true },
              { "providers",
                Json::array({ provider("a", "openai", 2), provider("b", "gemini", 1),
                              provider("c", "claude", 0, false),
                              provider("d", "mistral", 1) }) } });
        const auto enabled = config.enabledProviders();
        QCOMPARE(enabled.size(), 3);
        QCOMPARE(enabled[0].id, QStringLiteral("b"));
        QCOMPARE(enabled[1].id, QStringLiteral("d")); // equal priorities keep the backend's order
        QCOMPARE(enabled[2].id, QStringLiteral("a"));
        QCOMPARE(enabled[0].provider, AIProviderType::Gemini);
        QVERIFY(config.isAvailable());
    }

    // The defaults differ by level: a configuration without "enabled" is off, while a provider
    // without it is on. A provider name that is not known is read as Claude instead of being
    // refused, and a missing priority counts as 0.
    void defaultsAndUnknownProvider()
    {
        Json entry = { { "id", "x" },
                       { "provider", "grok" },
                       { "name", "X" },
                       { "apiKey", "k" },
                       { "model", "m" } };
        const AIConfig config = AIConfig::fromJson({ { "providers", Json::array({ entry }) } });
        QVERIFY(!config.enabled);
        QVERIFY(!config.isAvailable());
        const AIProviderConfig &read = config.providers.first();
        QCOMPARE(read.provider, AIProviderType::Claude);
        QVERIFY(read.enabled);
        QCOMPARE(read.priority, 0);
        QVERIFY(!read.baseUrl);
        // Being switched on is not enough, as there must also be a provider to ask.
        QVERIFY(!AIConfig::fromJson({ { "enabled", true } }).isAvailable());
        QCOMPARE(aiProviderTypeText(AIProviderType::Mistral),
                 QStringLiteral("AIProviderType.mistral"));
        QCOMPARE(extractionMethodText(ExtractionMethod::RuleBased),
                 QStringLiteral("ExtractionMethod.ruleBased"));
    }

    // A backend that keeps the keys sends none and says it relays.
    void relayedConfigurationHasNoKeys()
    {
        // Has no apiKey, which is accepted only because the configuration says it relays. The same
        // gap without "relay" is one of the rows in unreadableConfiguration_data.
        const Json entry
            = { { "id", "a" }, { "provider", "openai" }, { "name", "A" }, { "model", "m" } };
        const AIConfig config = AIConfig::fromJson(
            { { "enabled", true }, { "relay", true }, { "providers", Json::array({ entry }) } });
        QVERIFY(config.relay);
        QVERIFY(config.isAvailable());
        QVERIFY(config.providers.first().apiKey.isEmpty());
        // A backend that does not mention relaying is taken as one that does not relay.
        QVERIFY(!AIConfig::fromJson({ { "enabled", true } }).relay);
    }

    // Every row is well-formed JSON that breaks one rule of the configuration, so the error has to
    // come from reading the values and not from parsing the text.
    void unreadableConfiguration_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("missing model")
            << QByteArray("{\"enabled\":true,\"providers\":[{\"id\":\"a\",\"provider\":\"claude\","
                          "\"name\":\"A\",\"apiKey\":\"k\"}]}");
        // A fraction must be refused, not cut down to 1, which would quietly change the order of
        // the providers.
        QTest::newRow("priority 1.5")
            << QByteArray("{\"providers\":[{\"id\":\"a\",\"provider\":\"claude\",\"name\":\"A\","
                          "\"apiKey\":\"k\",\"model\":\"m\",\"priority\":1.5}]}");
        QTest::newRow("key not text")
            << QByteArray("{\"providers\":[{\"id\":\"a\",\"provider\":\"claude\",\"name\":\"A\","
                          "\"apiKey\":7,\"model\":\"m\"}]}");
        QTest::newRow("no key from a backend that does not relay")
            << QByteArray("{\"providers\":[{\"id\":\"a\",\"provider\":\"claude\",\"name\":\"A\","
                          "\"model\":\"m\"}]}");
        // The number 1 does not pass for true. Flags must be real booleans, as the "yes" in the
        // next row shows for text.
        QTest::newRow("relay not boolean")
            << QByteArray("{\"enabled\":true,\"relay\":1,\"providers\":[]}");
        QTest::newRow("enabled not boolean")
            << QByteArray("{\"enabled\":\"yes\",\"providers\":[]}");
        QTest::newRow("provider not an object")
            << QByteArray("{\"enabled\":true,\"providers\":[\"claude\"]}");
        QTest::newRow("providers not a list") << QByteArray("{\"enabled\":true,\"providers\":{}}");
        QTest::newRow("not an object") << QByteArray("[]");
    }

    void unreadableConfiguration()
    {
        QFETCH(QByteArray, config);
        // Only AIConfigError counts. An exception of the JSON library that escaped from fromJson
        // would fail the row.
        QVERIFY_THROWS_EXCEPTION(AIConfigError,
                                 AIConfig::fromJson(Json::parse(config.toStdString())));
    }

    // One key sits outside the provider list, inside "extra", so removal has to search the whole
    // document and not just the known places.
    void logCopyLeavesOutEveryKey()
    {
        const Json config
            = { { "enabled", true },
                { "providers",
                  Json::array({ provider("a", "openai", 1), provider("b", "claude", 2) }) },
                { "extra", { { "apiKey", "sk-deep" } } } };
        const std::string logged = AIConfig::withoutApiKeys(config).dump();
        QVERIFY(logged.find("apiKey") == std::string::npos);
        // Looks for the values too, in case one were kept under another name.
        QVERIFY(logged.find("sk-") == std::string::npos);
        // The other settings must survive, or the logged copy would be of no use.
        QVERIFY(logged.find("\"model\":\"m-1\"") != std::string::npos);
    }

    // The decision rests on the message text alone, which is what is left when a failure arrives
    // as a plain exception. Limits, overload, timeouts and authentication problems are worth
    // another provider; a wrong model name or an unparsable answer is not.
    void fallbackDecision_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("rate limit") << "Rate limit reached for requests" << true;
        QTest::newRow("quota") << "You exceeded your current quota: insufficient_quota" << true;
        QTest::newRow("overloaded") << "Overloaded" << true;
        QTest::newRow("timeout") << "Request to api.example timed out" << true;
        // The status number is enough, with no word such as "overloaded" beside it.
        QTest::newRow("status 529 in text") << "HTTP 529" << true;
        QTest::newRow("authentication") << "authentication_error: invalid x-api-key" << true;
        QTest::newRow("unrelated") << "Invalid model name" << false;
        QTest::newRow("parse failure") << "Failed to parse AI response as JSON" << false;
    }

    void fallbackDecision()
    {
        QFETCH(QString, message);
        QFETCH(bool, fallback);
        QCOMPARE(AIProviderException::shouldFallbackForError(message), fallback);
    }

    // The details go in parentheses after the message, and without details the parentheses are
    // dropped as well. The fallback flag does not appear in the text.
    void exceptionTextForm()
    {
        QCOMPARE(AIProviderException("Oops", QStringLiteral("HTTP 500"), true).toString(),
                 QStringLiteral("AIProviderException: Oops (HTTP 500)"));
        QCOMPARE(AIProviderException("Oops", std::nullopt, true).toString(),
                 QStringLiteral("AIProviderException: Oops"));
    }

    // Covers the type mapping and the filtering in one schema. char becomes string, float number
    // and html text, while the unfamiliar "json" type is treated as string. categ_id, create_date
    // and image_1920 are left out, and the rest keep the schema's order. A field without a
    // "string" label uses its own name, as description_sale does, and imageUrls is added at the
    // end.
    void fieldsFromSchema()
    {
        const Json schema = Json::parse(
            "{"
            "\"name\": {\"type\": \"char\", \"string\": \"Name\", \"required\": true},"
            "\"categ_id\": {\"type\": \"many2one\", \"string\": \"Category\"},"
            "\"list_price\": {\"type\": \"float\", \"string\": \"Sales Price\"},"
            "\"create_date\": {\"type\": \"datetime\", \"readonly\": true},"
            "\"description_sale\": {\"type\": \"html\"},"
            "\"sale_ok\": {\"type\": \"boolean\", \"string\": \"Can be sold\"},"
            "\"weird\": {\"type\": \"json\"},"
            "\"image_1920\": {\"type\": \"binary\"}"
            "}");
        const QList<AIFieldDefinition> expected {
            { "name", "string", "Name", true },
            { "list_price", "number", "Sales Price", false },
            { "description_sale", "text", "description_sale", false },
            { "sale_ok", "boolean", "Can be sold", false },
            { "weird", "string", "weird", false },
            { "imageUrls", "array", "Image URLs", false },
        };
        QCOMPARE(AIFieldDefinition::fromBackendFields(schema), expected);

        // A schema that already has imageUrls must not get a second one, and its own label
        // "Pictures" stays in place of the default.
        const auto withImages = AIFieldDefinition::fromBackendFields(
            Json::parse("{\"imageUrls\": {\"type\": \"char\", \"string\": \"Pictures\"}}"));
        QCOMPARE(withImages.size(), 1);
        QCOMPARE(withImages.first().label, QStringLiteral("Pictures"));
        QCOMPARE(AIFieldDefinition::defaults().first(),
                 (AIFieldDefinition { "name", "string", "Product Name", true }));
    }

    // Covers three inputs: no product at all gives an error, an empty product counts as having no
    // data, and a filled one becomes JSON.
    void ruleBasedResult()
    {
        QCOMPARE(ExtractionResult::fromRuleBased(std::nullopt).error,
                 QStringLiteral("No data extracted"));
        QVERIFY(!ExtractionResult::fromRuleBased(ExtractedProduct {}).hasData());

        ExtractedProduct product;
        // The fields are set in a different order from the expected JSON, which shows that the
        // output order is fixed by the conversion and not by the assignments. Fields that were
        // never set do not appear in it.
        product.specifications = Specifications();
        product.specifications->set("Colour", "Red");
        product.url = "https://shop.example/p";
        product.imageUrls = { "https://shop.example/a.jpg" };
        product.price = "€ 1.299,00";
        product.name = "Lamp";
        const ExtractionResult result = ExtractionResult::fromRuleBased(product);
        QCOMPARE(result.method, ExtractionMethod::RuleBased);
        QVERIFY(!result.error);
        // The price is filled in from cleanPrice(), so the test pins that the cleaned form is used
        // and written as text, without repeating the cleaning rules here.
        const QString expected
            = QString::fromUtf8(
                  "{\"name\":\"Lamp\",\"price\":\"%1\",\"imageUrls\":[\"https://shop.example/"
                  "a.jpg\"],"
                  "\"url\":\"https://shop.example/p\",\"specifications\":{\"Colour\":\"Red\"}}")
                  .arg(*product.cleanPrice());
        QCOMPARE(QString::fromStdString(result.data->dump()), expected);
    }
};

QTEST_GUILESS_MAIN(TestAIRecords)
#include "tst_airecords.moc"
