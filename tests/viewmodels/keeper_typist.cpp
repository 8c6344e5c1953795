// A product list someone keeps typing into, for the test that kills it:
// signs in <email> for this process, types an ever longer name into the
// current product every few milliseconds, and prints "kept <name>" each
// time the list reached the disk. Never ends by itself.
// Usage: marbleweft-test-typist <drafts folder> <email>

#include "InMemorySecureStore.h"
#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "storage/DraftStore.h"
#include "viewmodels/product/ProductListKeeper.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString email = QString::fromLocal8Bit(argv[2]);

    BackendApiClient client(QUrl(QStringLiteral("http://127.0.0.1:9")),
                            std::make_unique<InMemorySecureStore>());
    ProductViewModel list(&client, {}, nlohmann::ordered_json::object(),
                          std::make_shared<BackendRepository>(&client), nullptr,
                          std::make_shared<DraftStore>(folder));
    list.keeper()->setWriteDelay(std::chrono::milliseconds(20));
    QObject::connect(list.keeper(), &ProductListKeeper::written, &list, [&list] {
        const auto name = list.products().first().fieldValues.value("name", std::string());
        std::printf("kept %s\n", name.c_str());
        std::fflush(stdout);
    });

    auto start = [](BackendApiClient &backend, ProductViewModel &products,
                    QString account) -> QCoro::Task<> {
        co_await backend.saveTokens(QStringLiteral("A"), QStringLiteral("R"), account,
                                    QStringLiteral("Typist"), QStringLiteral("user"),
                                    QStringLiteral("typist-1"));
        co_await products.loadUserInfo();
    };
    QCoro::connect(start(client, list, email), &list, [&list] {
        auto *typing = new QTimer(&list);
        QObject::connect(typing, &QTimer::timeout, &list, [&list] {
            static const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
            static std::string name;
            name += alphabet[name.size() % alphabet.size()];
            list.updateProduct(QStringLiteral("name"), name);
        });
        typing->start(2);
    });
    return app.exec();
}
