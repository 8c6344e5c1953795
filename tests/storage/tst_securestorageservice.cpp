#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "storage/SecureStorageService.h"
#include "storage/StorageKeys.h"

#include <QTest>

namespace {

constexpr qint64 now = 1'760'000'000'000;

struct Fixture
{
    std::shared_ptr<InMemorySecureStore::State> state
        = std::make_shared<InMemorySecureStore::State>();
    SecureStorageService service { std::make_shared<SecureStorage>(
                                       std::make_unique<InMemorySecureStore>(state)),
                                   [] { return now; } };

    void put(QLatin1StringView key, const QString &value) { state->values.insert(key, value); }
};

} // namespace

class TestSecureStorageService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crmCredentialsRoundTrip()
    {
        Fixture f;
        await(f.service.saveCrmCredentials(QStringLiteral("key"), QStringLiteral("7"),
                                           QStringLiteral("https://odoo.example"),
                                           QStringLiteral("prod")));
        QCOMPARE(f.state->log,
                 QStringList({ QStringLiteral("write crm_api_key"), QStringLiteral("write crm_uid"),
                               QStringLiteral("write crm_url"), QStringLiteral("write crm_db_name"),
                               QStringLiteral("write crm_ttl") }));
        QCOMPARE(f.state->values.value(SecureKeys::crmTtl),
                 QString::number(now + 30LL * 24 * 3600 * 1000));
        const auto stored = await(f.service.getCrmCredentials());
        QCOMPARE(stored,
                 std::optional(CrmCredentials { QStringLiteral("key"), QStringLiteral("7"),
                                                QStringLiteral("https://odoo.example"),
                                                QStringLiteral("prod") }));
    }

    void crmExpiry_data()
    {
        QTest::addColumn<std::optional<QString>>("ttl");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one millisecond past") << std::optional(QString::number(now - 1)) << false;
        QTest::newRow("current millisecond") << std::optional(QString::number(now)) << true;
        QTest::newRow("future") << std::optional(QString::number(now + 1000)) << true;
        QTest::newRow("missing never expires") << std::optional<QString>() << true;
        QTest::newRow("not a number never expires")
            << std::optional(QStringLiteral("soon")) << true;
    }

    void crmExpiry()
    {
        QFETCH(std::optional<QString>, ttl);
        QFETCH(bool, valid);
        Fixture f;
        f.put(SecureKeys::crmApiKey, QStringLiteral("key"));
        f.put(SecureKeys::crmUid, QStringLiteral("7"));
        if (ttl)
            f.put(SecureKeys::crmTtl, *ttl);

        const auto stored = await(f.service.getCrmCredentials());
        QCOMPARE(stored.has_value(), valid);
        if (valid) {
            QCOMPARE(stored->url, QString()); // missing address reads as empty text
        } else {
            QVERIFY(f.state->values.isEmpty()); // expired entries are deleted on reading
        }
    }

    void crmIncompleteGivesAbsentAndDeletesNothing()
    {
        Fixture f;
        f.put(SecureKeys::crmApiKey, QStringLiteral("key"));
        f.put(SecureKeys::crmTtl, QString::number(now - 1));
        QCOMPARE(await(f.service.getCrmCredentials()), std::nullopt);
        QCOMPARE(f.state->values.size(), 2);
        QVERIFY(f.state->log.isEmpty());
    }

    void shopifyScopeOnlyWhenGiven()
    {
        Fixture f;
        await(f.service.saveShopifyCredentials(QStringLiteral("tok"),
                                               QStringLiteral("s.myshopify.com"), std::nullopt));
        QVERIFY(!f.state->values.contains(SecureKeys::shopifyScope));
        auto stored = await(f.service.getShopifyCredentials());
        QVERIFY(stored);
        QCOMPARE(stored->scope, std::nullopt);

        await(f.service.saveShopifyCredentials(QStringLiteral("tok"),
                                               QStringLiteral("s.myshopify.com"),
                                               QStringLiteral("write_products")));
        stored = await(f.service.getShopifyCredentials());
        QCOMPARE(stored->scope, std::optional(QStringLiteral("write_products")));

        f.put(SecureKeys::shopifyTtl, QString::number(now - 1));
        QCOMPARE(await(f.service.getShopifyCredentials()), std::nullopt);
        QVERIFY(f.state->values.isEmpty());
    }

    void apiKeyAndUid_data()
    {
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("legacyTtl");
        QTest::addColumn<std::optional<ApiKeyAndUid>>("expected");
        QTest::newRow("token wins")
            << QStringLiteral("jwt") << QString::number(now + 5)
            << std::optional(ApiKeyAndUid { QStringLiteral("jwt"), QStringLiteral("jwt_user") });
        QTest::newRow("legacy key still valid")
            << QString() << QString::number(now + 1)
            << std::optional(ApiKeyAndUid { QStringLiteral("old"), QStringLiteral("42") });
        QTest::newRow("legacy key expiring now")
            << QString() << QString::number(now) << std::optional<ApiKeyAndUid>();
        QTest::newRow("legacy expiry unparsable")
            << QString() << QStringLiteral("x") << std::optional<ApiKeyAndUid>();
    }

    void apiKeyAndUid()
    {
        QFETCH(QString, accessToken);
        QFETCH(QString, legacyTtl);
        QFETCH(std::optional<ApiKeyAndUid>, expected);
        Fixture f;
        f.put(SecureKeys::accessToken, accessToken);
        f.put(SecureKeys::legacyApiKey, QStringLiteral("old"));
        f.put(SecureKeys::legacyApiKeyTtl, legacyTtl);
        f.put(SecureKeys::legacyUid, QStringLiteral("42"));
        QCOMPARE(await(f.service.getApiKeyAndUid()), expected);
    }

    void unreachableKeychain()
    {
        Fixture f;
        f.state->failing = true;
        // Reads degrade to "nothing stored"; saves and clears report the error.
        QCOMPARE(await(f.service.getCrmCredentials()), std::nullopt);
        QCOMPARE(await(f.service.getShopifyCredentials()), std::nullopt);
        QCOMPARE(await(f.service.getApiKeyAndUid()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(
            SecureStoreError,
            await(f.service.saveCrmCredentials(QStringLiteral("k"), QStringLiteral("1"), QString(),
                                               QString())));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, await(f.service.clearShopifyCredentials()));
    }
};

QTEST_GUILESS_MAIN(TestSecureStorageService)
#include "tst_securestorageservice.moc"
