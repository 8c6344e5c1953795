#include "app/ServiceLocator.h"
#include "clipboard/ClipboardService.h"
#include "storage/SecureStorageService.h"

#include <QTest>

namespace {

struct Counter
{
    int value = 0;
};

struct Named
{
    QString name;
};

} // namespace

class TestServiceLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lazySingletonIsMadeOnceOnFirstLookup()
    {
        ServiceLocator locator;
        int made = 0;
        locator.registerLazySingleton<Counter>([&] {
            ++made;
            return std::make_shared<Counter>();
        });
        QVERIFY(locator.isRegistered<Counter>());
        QCOMPARE(made, 0);
        auto first = locator.get<Counter>();
        first->value = 5;
        QCOMPARE(locator.get<Counter>()->value, 5);
        QCOMPARE(made, 1);
    }

    void factoryWithParameterMakesNewInstances()
    {
        ServiceLocator locator;
        locator.registerFactoryParam<Named, QString>(
            [](QString name) { return std::make_shared<Named>(Named{std::move(name)}); });
        const auto a = locator.get<Named>(QStringLiteral("a"));
        const auto b = locator.get<Named>(QStringLiteral("b"));
        QCOMPARE(a->name, QStringLiteral("a"));
        QVERIFY(a != b);
    }

    void unregisterRunsDisposalAndReplacementWins()
    {
        ServiceLocator locator;
        QStringList disposed;
        locator.registerSingleton<Named>(std::make_shared<Named>(Named{QStringLiteral("first")}),
                                         [&](Named &n) { disposed << n.name; });
        locator.unregister<Named>();
        QCOMPARE(disposed, QStringList{QStringLiteral("first")});
        QVERIFY(!locator.isRegistered<Named>());
        QVERIFY_THROWS_EXCEPTION(ServiceLocator::NotRegistered, locator.get<Named>());

        locator.registerSingleton<Named>(std::make_shared<Named>(Named{QStringLiteral("second")}));
        locator.registerSingleton<Named>(std::make_shared<Named>(Named{QStringLiteral("third")}));
        QCOMPARE(locator.get<Named>()->name, QStringLiteral("third"));

        // A lazy entry never looked up has nothing to dispose.
        locator.registerLazySingleton<Counter>([] { return std::make_shared<Counter>(); },
                                               [&](Counter &) { disposed << QStringLiteral("counter"); });
        locator.reset();
        QCOMPARE(disposed, QStringList{QStringLiteral("first")});
    }

    void setupIsIdempotent()
    {
        setupServiceLocatorWithBackend();
        const auto clipboard = serviceLocator().get<ClipboardService>();
        const auto storage = serviceLocator().get<SecureStorageService>();
        setupServiceLocatorWithBackend();
        QCOMPARE(serviceLocator().get<ClipboardService>(), clipboard);
        QCOMPARE(serviceLocator().get<SecureStorageService>(), storage);
        serviceLocator().reset();
    }
};

QTEST_MAIN(TestServiceLocator)
#include "tst_servicelocator.moc"
