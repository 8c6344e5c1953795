/*
 * Checks how SecureStorageService saves, reads and expires credentials, against an in-memory store
 * and a clock frozen at `now`. Each test builds its own Fixture, seeds entries directly or through
 * the service, and waits for the service's tasks with await(). What the service returns is
 * compared with what the shared store state holds afterwards, including its log of writes and
 * deletes. The data-driven slots take their rows from the function of the same name ending in
 * `_data`.
 */
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "storage/SecureStorageService.h"
#include "storage/StorageKeys.h"

#include <QTest>

namespace {

// In milliseconds, which the 30-day sum and the "one millisecond past" row rely on. A fixed value
// lets rows sit exactly on the expiry boundary.
constexpr qint64 now = 1'760'000'000'000;

struct Fixture
{
    // Must stay above `service`: members are initialised in declaration order, and the service's
    // store is built from this pointer.
    std::shared_ptr<InMemorySecureStore::State> state
        = std::make_shared<InMemorySecureStore::State>();
    SecureStorageService service { std::make_shared<SecureStorage>(
                                       std::make_unique<InMemorySecureStore>(state)),
                                   [] { return now; } };

    // Bypasses the store's write(), so seeding adds nothing to the log and works even while
    // `failing` is set.
    void put(QLatin1StringView key, const QString &value) { state->values.insert(key, value); }
};

// A shop system's keys, as its connector names them.
CredentialKeys keys()
{
    return CredentialKeys { { QStringLiteral("crm_api_key"), QStringLiteral("crm_uid") },
                            { QStringLiteral("crm_url"), QStringLiteral("crm_db_name") },
                            QStringLiteral("crm_ttl") };
}

} // namespace

class TestSecureStorageService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void credentialsRoundTrip()
    {
        Fixture f;
        await(f.service.saveCredentials(keys(),
                                        { { "crm_api_key", "key" },
                                          { "crm_uid", "7" },
                                          { "crm_url", "https://odoo.example" },
                                          { "crm_db_name", "prod" } }));
        // The order counts: the expiry entry is written last, after the credentials it applies to.
        QCOMPARE(f.state->log,
                 QStringList({ QStringLiteral("write crm_api_key"), QStringLiteral("write crm_uid"),
                               QStringLiteral("write crm_url"), QStringLiteral("write crm_db_name"),
                               QStringLiteral("write crm_ttl") }));
        // 30LL keeps the product in 64 bits, since 2,592,000,000 ms does not fit a 32-bit int. The
        // entry expected is 1762592000000.
        QCOMPARE(f.state->values.value(QStringLiteral("crm_ttl")),
                 QString::number(now + 30LL * 24 * 3600 * 1000));
        const auto stored = await(f.service.getCredentials(keys()));
        // The expiry entry decides whether the read succeeds but is not among the values returned.
        QCOMPARE(stored,
                 std::optional(StoredCredentials { { "crm_api_key", "key" },
                                                   { "crm_uid", "7" },
                                                   { "crm_url", "https://odoo.example" },
                                                   { "crm_db_name", "prod" } }));
    }

    void expiry_data()
    {
        QTest::addColumn<std::optional<QString>>("ttl");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one millisecond past") << std::optional(QString::number(now - 1)) << false;
        // An expiry equal to `now` is still valid here, whereas the legacy key in
        // apiKeyAndUid_data() is already refused at that instant.
        QTest::newRow("current millisecond") << std::optional(QString::number(now)) << true;
        QTest::newRow("future") << std::optional(QString::number(now + 1000)) << true;
        QTest::newRow("missing never expires") << std::optional<QString>() << true;
        QTest::newRow("not a number never expires")
            << std::optional(QStringLiteral("soon")) << true;
    }

    void expiry()
    {
        QFETCH(std::optional<QString>, ttl);
        QFETCH(bool, valid);
        Fixture f;
        f.put(QLatin1StringView("crm_api_key"), QStringLiteral("key"));
        f.put(QLatin1StringView("crm_uid"), QStringLiteral("7"));
        // The "missing" row leaves the entry out altogether instead of storing an empty one.
        if (ttl)
            f.put(QLatin1StringView("crm_ttl"), *ttl);

        const auto stored = await(f.service.getCredentials(keys()));
        // QCOMPARE returns from the test on a mismatch, so `stored` is dereferenced below only
        // when it holds a value.
        QCOMPARE(stored.has_value(), valid);
        if (valid) {
            QVERIFY(!stored->contains(QStringLiteral("crm_url"))); // optional, absent
        } else {
            QVERIFY(f.state->values.isEmpty()); // expired entries are deleted on reading
        }
    }

    void incompleteGivesAbsentAndDeletesNothing()
    {
        Fixture f;
        f.put(QLatin1StringView("crm_api_key"), QStringLiteral("key"));
        // Expired on purpose: with crm_uid absent, the service has to stop before acting on the
        // expiry, or both entries would be deleted.
        f.put(QLatin1StringView("crm_ttl"), QString::number(now - 1));
        QCOMPARE(await(f.service.getCredentials(keys())), std::nullopt);
        QCOMPARE(f.state->values.size(), 2);
        QVERIFY(f.state->log.isEmpty());
    }

    void optionalEntriesOnlyWhenGiven()
    {
        Fixture f;
        await(f.service.saveCredentials(keys(), { { "crm_api_key", "tok" }, { "crm_uid", "1" } }));
        QVERIFY(!f.state->values.contains(QStringLiteral("crm_url")));
        auto stored = await(f.service.getCredentials(keys()));
        QVERIFY(stored);
        QCOMPARE(stored->size(), 2);

        // Overwrites the expiry that saveCredentials() wrote, so the entries just read
        // successfully now count as expired. The store must end up empty even though the optional
        // entries never existed.
        f.put(QLatin1StringView("crm_ttl"), QString::number(now - 1));
        QCOMPARE(await(f.service.getCredentials(keys())), std::nullopt);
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
        // The legacy entries are present in each row, so "token wins" shows precedence over a key
        // that is still valid for 5 ms.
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
        QCOMPARE(await(f.service.getCredentials(keys())), std::nullopt);
        QCOMPARE(await(f.service.getApiKeyAndUid()), std::nullopt);
        // The store throws inside its coroutine; the task carries the exception and await()
        // rethrows it here.
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                 await(f.service.saveCredentials(
                                     keys(), { { "crm_api_key", "k" }, { "crm_uid", "1" } })));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, await(f.service.clearCredentials(keys())));
    }
};

// A QCoreApplication without a GUI is enough for the event loop that await() runs.
QTEST_GUILESS_MAIN(TestSecureStorageService)
#include "tst_securestorageservice.moc"
