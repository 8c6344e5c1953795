#include "app/ServiceLocator.h"
#include "clipboard/ClipboardService.h"
#include "extraction/ProductExtractorService.h"
#include "net/HttpClient.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QTest>
#include <utility>

namespace {

struct Counter
{
    int value = 0;
};

struct Named
{
    QString name;
};

// One distinct type per number, noting when it is disposed and released.
template<int N> struct Slot
{
    explicit Slot(QStringList *events)
        : events(events)
    { }
    ~Slot() { events->append(QStringLiteral("release %1").arg(N)); }
    QStringList *events;
};

template<int N> void registerSlot(ServiceLocator &locator, QStringList &events)
{
    locator.registerLazySingleton<Slot<N>>(
        [&events] { return std::make_shared<Slot<N>>(&events); },
        [&events](Slot<N> &) { events.append(QStringLiteral("dispose %1").arg(N)); });
}

// The sequence argument carries no data; it is there so that N can be deduced. The comma fold runs
// left to right, so slots are registered in the order the numbers are listed.
template<int... N>
void registerSlots(ServiceLocator &locator, QStringList &events, std::integer_sequence<int, N...>)
{
    (registerSlot<N>(locator, events), ...);
}

template<int... N> void lookUp(ServiceLocator &locator, std::integer_sequence<int, N...>)
{
    (locator.get<Slot<N>>(), ...);
}

// A service that keeps a plain pointer to one it was made from, and uses it
// when it is disposed (as the error reporting service uses the backend client).
struct Client
{
    bool alive = true;
    ~Client() { alive = false; }
};

struct Reporter
{
    Client *client;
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
        // Neither registering nor asking isRegistered may run the factory.
        QCOMPARE(made, 0);
        auto first = locator.get<Counter>();
        first->value = 5;
        // The 5 written through the first pointer is read back through a second lookup, which
        // shows that both lookups share one object.
        QCOMPARE(locator.get<Counter>()->value, 5);
        QCOMPARE(made, 1);
    }

    void factoryWithParameterMakesNewInstances()
    {
        ServiceLocator locator;
        locator.registerFactoryParam<Named, QString>(
            [](QString name) { return std::make_shared<Named>(Named { std::move(name) }); });
        const auto a = locator.get<Named>(QStringLiteral("a"));
        const auto b = locator.get<Named>(QStringLiteral("b"));
        QCOMPARE(a->name, QStringLiteral("a"));
        QVERIFY(a != b);
    }

    void unregisterRunsDisposalAndReplacementWins()
    {
        ServiceLocator locator;
        QStringList disposed;
        locator.registerSingleton<Named>(std::make_shared<Named>(Named { QStringLiteral("first") }),
                                         [&](Named &n) { disposed << n.name; });
        locator.unregister<Named>();
        QCOMPARE(disposed, QStringList { QStringLiteral("first") });
        QVERIFY(!locator.isRegistered<Named>());
        QVERIFY_THROWS_EXCEPTION(ServiceLocator::NotRegistered, locator.get<Named>());

        locator.registerSingleton<Named>(
            std::make_shared<Named>(Named { QStringLiteral("second") }));
        locator.registerSingleton<Named>(
            std::make_shared<Named>(Named { QStringLiteral("third") }));
        QCOMPARE(locator.get<Named>()->name, QStringLiteral("third"));

        // A lazy entry never looked up has nothing to dispose.
        locator.registerLazySingleton<Counter>(
            [] { return std::make_shared<Counter>(); },
            [&](Counter &) { disposed << QStringLiteral("counter"); });
        locator.reset();
        QCOMPARE(disposed, QStringList { QStringLiteral("first") });
    }

    void disposalRunsTheLastMadeFirst()
    {
        ServiceLocator locator;
        QStringList events;
        registerSlots(locator, events,
                      std::integer_sequence<int, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11>());
        lookUp(locator, std::integer_sequence<int, 3, 11, 0, 7, 1, 10, 5, 2, 9, 4, 8, 6>());
        locator.reset();

        QStringList expected;
        for (int n : { 6, 8, 4, 9, 2, 5, 10, 1, 7, 0, 11, 3 })
            expected << QStringLiteral("dispose %1").arg(n) << QStringLiteral("release %1").arg(n);
        QCOMPARE(events, expected);
    }

    void dependencyOutlivesItsUsersWhateverTheRegistrationOrder()
    {
        ServiceLocator locator;
        bool clientAliveAtDisposal = false;
        // Registered before what it depends on; made after it.
        locator.registerLazySingleton<Reporter>(
            [&locator] {
                return std::make_shared<Reporter>(Reporter { locator.get<Client>().get() });
            },
            [&](Reporter &reporter) { clientAliveAtDisposal = reporter.client->alive; });
        locator.registerLazySingleton<Client>([] { return std::make_shared<Client>(); });
        locator.get<Reporter>();
        locator.reset();
        QVERIFY(clientAliveAtDisposal);
    }

    void replacingAnEntryDisposesTheOldInstance()
    {
        ServiceLocator locator;
        QStringList disposed;
        locator.registerSingleton<Named>(std::make_shared<Named>(Named { QStringLiteral("old") }),
                                         [&](Named &n) { disposed << n.name; });
        locator.registerSingleton<Named>(std::make_shared<Named>(Named { QStringLiteral("new") }),
                                         [&](Named &n) { disposed << n.name; });
        QCOMPARE(disposed, QStringList { QStringLiteral("old") });
        locator.reset();
        QCOMPARE(disposed, (QStringList { QStringLiteral("old"), QStringLiteral("new") }));
    }

    void setupIsIdempotent()
    {
        setupServiceLocatorWithBackend();
        const auto clipboard = serviceLocator().get<ClipboardService>();
        const auto storage = serviceLocator().get<SecureStorageService>();
        // The extraction services too: replacing the clipboard view model
        // would dispose the one the panel shows and stop its polling.
        const auto http = serviceLocator().get<HttpClient>();
        const auto extraction = serviceLocator().get<ProductExtractorService>();
        const auto clipboardViewModel = serviceLocator().get<ClipboardViewModel>();
        setupServiceLocatorWithBackend();
        QCOMPARE(serviceLocator().get<ClipboardService>(), clipboard);
        QCOMPARE(serviceLocator().get<SecureStorageService>(), storage);
        QCOMPARE(serviceLocator().get<HttpClient>(), http);
        QCOMPARE(serviceLocator().get<ProductExtractorService>(), extraction);
        QCOMPARE(serviceLocator().get<ClipboardViewModel>(), clipboardViewModel);
        serviceLocator().reset();
    }
};

QTEST_MAIN(TestServiceLocator)
#include "tst_servicelocator.moc"
