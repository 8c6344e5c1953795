/*
 * Exercises the keychain store against a running secret service, first by itself and then beneath
 * SecureStorageService. The store's calls are asynchronous, so each is awaited before the next;
 * the checks depend on that order. Entries outlive the store objects, which is why the cases
 * remove what they wrote.
 */
#include "TestSupport.h"
#include "storage/KeychainSecureStore.h"
#include "storage/SecureStorage.h"
#include "storage/SecureStorageService.h"

#include <QTest>

// Runs against a real Secret Service: gnome-keyring in a private D-Bus
// session started by scripts/with-keyring.sh, which names that session's bus.
// Run by hand on a desktop, the test would otherwise write into the user's
// own keyring; it skips instead.
class TestKeychainSecureStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        // Two unset variables would compare equal, so an empty bus address is ruled out first. A
        // skip in initTestCase skips the other test functions too.
        if (bus.isEmpty() || bus != qEnvironmentVariable("MARBLEWEFT_PRIVATE_KEYRING"))
            QSKIP("runs only inside the private keyring session of scripts/with-keyring.sh");
    }

    void writesReadsOverwritesAndDeletes()
    {
        KeychainSecureStore store;
        const QString key = QStringLiteral("test_entry");

        // Expects a key nobody has written, so an entry left by an earlier run would fail here.
        QCOMPARE(await(store.read(key)), std::nullopt);
        await(store.write(key, QStringLiteral("first value")));
        QCOMPARE(await(store.read(key)), std::optional(QStringLiteral("first value")));

        // The new value must replace the old one, and its umlaut checks that text beyond ASCII
        // survives storage.
        await(store.write(key, QStringLiteral("zweiter Wert ü")));
        QCOMPARE(await(store.read(key)), std::optional(QStringLiteral("zweiter Wert ü")));

        await(store.remove(key));
        QCOMPARE(await(store.read(key)), std::nullopt);
        // Deleting what is not there is not an error.
        await(store.remove(key));
    }

    void separateInstancesShareEntries()
    {
        KeychainSecureStore writer;
        KeychainSecureStore reader;
        await(writer.write(QStringLiteral("shared"), QStringLiteral("v")));
        // The reader never wrote the entry, so the value has to come from the keyring and not from
        // the writer object.
        QCOMPARE(await(reader.read(QStringLiteral("shared"))), std::optional(QStringLiteral("v")));
        await(reader.remove(QStringLiteral("shared")));
    }

    void credentialServiceRoundTrip()
    {
        SecureStorageService service(
            std::make_shared<SecureStorage>(std::make_unique<KeychainSecureStore>()));
        const CredentialKeys keys { { QStringLiteral("shopify_access_token"),
                                      QStringLiteral("shopify_shop_domain") },
                                    {},
                                    QStringLiteral("shopify_ttl") };
        await(service.saveCredentials(keys,
                                      { { "shopify_access_token", "shpat_x" },
                                        { "shopify_shop_domain", "a.myshopify.com" } }));
        const auto stored = await(service.getCredentials(keys));
        QVERIFY(stored);
        QCOMPARE(stored->value(QStringLiteral("shopify_shop_domain")),
                 QStringLiteral("a.myshopify.com"));
        await(service.clearCredentials(keys));
        // After clearing, the whole set reads as absent, not as a map of empty values.
        QCOMPARE(await(service.getCredentials(keys)), std::nullopt);
    }
};

// The store needs an event loop but no widgets, so the test runs without a display.
QTEST_GUILESS_MAIN(TestKeychainSecureStore)
#include "tst_keychainsecurestore.moc"
