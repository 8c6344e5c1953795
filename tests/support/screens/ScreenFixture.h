#pragma once

#include "FakeProductList.h"
#include "InMemorySecureStore.h"
#include "fakebackend/FakeBackend.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

class BackendApiClient;

// The program's registry filled against a fake backend on 127.0.0.1: the
// backend client on an in-memory secure store, preferences in a temporary
// file, the language and theme view models, and (when asked) a fake product
// list for each main window. Resets the registry when it goes.
class ScreenFixture
{
public:
    static inline const QString email = QStringLiteral("ada@example.com");
    static inline const QString password = QStringLiteral("correct horse battery");

    // `useFakeProductList`: main windows get a FakeProductList (see productList());
    // otherwise the program's own product list over the backend repository.
    explicit ScreenFixture(bool useFakeProductList = true);
    // The registry pointed at a real backend (a started marbleweft-server)
    // instead of the fake one, with the program's own product list.
    struct Backend
    {
        QUrl origin;
    };
    explicit ScreenFixture(Backend realBackend);
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    FakeBackend backend;
    std::shared_ptr<InMemorySecureStore::State> store
        = std::make_shared<InMemorySecureStore::State>();

    BackendApiClient &client();
    // Stores a token pair as an earlier run would have left it.
    void storeSignIn(const QString &account = email);
    // From now on main windows get the program's own product list over the
    // backend repository, whatever the constructor was told.
    void useProgramProductList();
    // The fake backend's catalogue schema (FakeBackend::catalogueFieldSchema),
    // normalised as the program loads it.
    static nlohmann::ordered_json catalogueSchema();
    // The product list of the newest main window, when fakes are used.
    FakeProductList *productList() const { return m_productList; }
    // Settings for the next fake product list made.
    std::function<void(FakeProductList &)> prepareProductList;
    QString preferencesFile() const;

private:
    void setUp(const QUrl &backendOrigin, bool useFakeProductList);

    QTemporaryDir m_dir;
    QPointer<FakeProductList> m_productList;
};

// Runs the event loop until `done` holds or `limit` passes; gives `done()`.
bool waitFor(const std::function<bool()> &done, int limitMs = 5000);
