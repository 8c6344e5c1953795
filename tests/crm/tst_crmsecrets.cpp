/*
 * Runs Odoo and Shopify sign-ins and saves against fake servers, most of them made to fail, then
 * searches everything that came out for the secrets used. Three outlets are collected on the way:
 * console lines through a message handler, texts for the user from exceptions and popups, and the
 * error reports that reach the fake backend. Some servers repeat the request in their answers, so
 * a secret passed on unmasked would show up. The reports have to be flushed before the search
 * begins.
 */
#include "../viewmodels/ScriptedRepository.h"
#include "FakeBackend.h"
#include "FakeOdoo.h"
#include "FakeShopify.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "auth/FakeWebAuthSession.h"
#include "backend/BackendApiClient.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"
#include "crm/shopify/ShopifyDirectRepository.h"
#include "crm/shopify/ShopifyDirectService.h"
#include "crm/shopify/ShopifyOAuthService.h"
#include "reporting/ErrorReportingService.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QLoggingCategory>
#include <QtTest>

using json = nlohmann::ordered_json;

// Every console line of the run, debug included.
static QStringList capturedLines;

static void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // qInstallMessageHandler takes a plain function pointer, which cannot carry state, so the
    // lines go into a static list. Nothing is printed while this handler is installed.
    capturedLines.append(QString::fromUtf8(context.category ? context.category : "") + u' '
                         + message);
}

// A server that repeats what it was sent, as a careless error page might.
static FakeResponse echoing(const FakeRequest &request, int status)
{
    // One body serves both clients: "error" has the shape of an Odoo JSON-RPC failure, and
    // "errors" that of a Shopify one. A password comes back through the repeated request body, a
    // Shopify token through its header.
    return FakeResponse::json(
        json { { "jsonrpc", "2.0" },
               { "error",
                 { { "message", "Odoo Server Error" },
                   { "data", { { "message", "Bad request: " + request.body.toStdString() } } } } },
               { "errors",
                 "Rejected request with token "
                     + request.header("X-Shopify-Access-Token").toStdString() } },
        status);
}

class TestCrmSecrets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void odooPasswordAndShopifyTokenStayOutOfLogsMessagesAndReports();
};

void TestCrmSecrets::odooPasswordAndShopifyTokenStayOutOfLogsMessagesAndReports()
{
    const QString odooPassword = QStringLiteral("Odoo-Secret-Pa55");
    const QString wrongPassword = QStringLiteral("Wrong-Odoo-Pa55");
    FakeBackend backend;
    backend.addAccount("ada@example.com", "pw");
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    const auto [access, refresh] = backend.issueTokens("ada@example.com");
    // Reports travel through this client, so it gets its tokens before reporting starts.
    await(client.saveTokens(access, refresh, QStringLiteral("ada@example.com")));
    ErrorReportingService reporting(&client);
    reporting.init();
    FakeOdoo odoo;
    odoo.addUser(QStringLiteral("admin"), odooPassword);
    FakeShopify shop;
    // This setting outlives the objects of the test; it sends Shopify requests to the local fake
    // until it is cleared near the end.
    ShopifyAddress::setOriginOverride(shop.url());
    // Passes the code on to the fake shop, so the token that comes back is one the shop itself has
    // issued.
    backend.setShopifyExchange(
        [&shop](const QString &code, const QString &) { return shop.exchangeCode(code); });

    // Starts with the two passwords. The tokens are added as soon as they are known, which makes
    // four secrets to search for.
    QStringList secrets { odooPassword, wrongPassword };
    QStringList messages; // everything the user could be shown
    auto screen = std::make_shared<RecordingScreen>();

    // Debug lines are switched on so that a leak there counts as well. Later rules win over
    // earlier ones, so Qt's own categories stay quiet.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    // Odoo: refused and accepted sign-ins, then saves against a server that echoes bodies.
    auto odooService = std::make_shared<OdooDirectService>(odoo.url().toString(), odoo.dbName());
    try {
        await(odooService->createApiKey(QStringLiteral("admin"), wrongPassword));
    } catch (const OdooApiKeyException &e) {
        messages.append(e.toString());
    }
    // Has to succeed while the fake still answers properly, since the route below replaces the
    // sign-in answer. It is outside a try block, so a refusal would end the test.
    await(odooService->createApiKey(QStringLiteral("admin"), odooPassword));
    // From here on the right password comes back inside an answer with status 200, so the failure
    // shows only in the body.
    odoo.server().route("POST", QStringLiteral("/web/session/authenticate"),
                        [](const FakeRequest &request) { return echoing(request, 200); });
    try {
        await(odooService->createApiKey(QStringLiteral("admin"), odooPassword));
    } catch (const OdooApiKeyException &e) {
        messages.append(e.toString());
    }
    auto odooRepository = std::make_shared<OdooDirectRepository>(odooService);
    // Gets the reporting service, so a failed save can end in a report as well as in a popup.
    ProductViewModel odooList(&client, {}, json::object(), odooRepository, nullptr, nullptr,
                              &reporting);
    odooList.updateProduct(QStringLiteral("name"), "Mug");
    odooList.addAttribute(0, QStringLiteral("Size"), { "S" });
    // Checked before the /jsonrpc route is replaced; after that every call there gets an error.
    QVERIFY(await(odooService->validateCredentials()));
    odoo.server().route("POST", QStringLiteral("/jsonrpc"),
                        [](const FakeRequest &request) { return echoing(request, 200); });
    await(odooList.saveProduct(screen));
    // The same body as before, now with status 500: an error inside a successful answer and a
    // failed HTTP request may be handled in different places.
    odoo.server().route("POST", QStringLiteral("/jsonrpc"),
                        [](const FakeRequest &request) { return echoing(request, 500); });
    await(odooList.saveProducts(screen));

    // Shopify: authorisation, then saves refused in every way the store refuses.
    ShopifyOAuthService oauth(&client, QStringLiteral("marbleweft"),
                              std::make_shared<FakeWebAuthSession>());
    const ShopifyOAuthResult granted
        = await(oauth.authenticate(std::nullopt, shop.clientId(), shop.shopDomain()));
    // Has to hold before the token is read on the next line, because dereferencing an empty
    // optional is undefined.
    QVERIFY(granted.success);
    secrets.append(*granted.accessToken);
    auto shopService = std::make_shared<ShopifyDirectService>(
        shop.shopDomain(), ShopifyDirectService::defaultApiVersion, granted.accessToken);
    auto shopRepository = std::make_shared<ShopifyDirectRepository>(shopService);
    ProductViewModel shopList(&client, {}, json::object(), shopRepository, nullptr, nullptr,
                              &reporting);
    shopList.updateProduct(QStringLiteral("description"), "untitled");
    await(shopList.saveProduct(screen)); // userErrors
    shop.rateLimitNext(1);
    await(shopList.saveProduct(screen)); // 429
    // Answers from here on carry the access token in their text, taken from the request header.
    shop.server().route("POST", shop.graphqlPath(),
                        [](const FakeRequest &request) { return echoing(request, 400); });
    await(shopList.saveProducts(screen));
    // The echoing route is still in place, so this second token comes back in the answer too and
    // has to be searched for like the first.
    shopService->setAccessToken(QStringLiteral("shpua_revoked_0123456789"));
    secrets.append(QStringLiteral("shpua_revoked_0123456789"));
    await(shopList.saveProduct(screen));
    messages.append(granted.error.value_or(QString()));

    // Runs while the message handler is still installed, so lines logged during sending are
    // searched too, and before the backend is asked for its reports.
    await(reporting.flush());
    // The handler, the filter rules and the address override are global. They are put back before
    // the search, so its own output takes the normal way again.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ShopifyAddress::setOriginOverride(QUrl());

    for (const auto &popup : std::as_const(screen->popups))
        messages.append(popup.title + u' ' + popup.message);
    // These lower bounds keep the search from passing for lack of material: if no failure had
    // reached the screen or the backend, no secret could be found either.
    QVERIFY(screen->popups.size() >= 4);
    QVERIFY(backend.errorReports().size() >= 4);
    const QString sentReports = QString::fromStdString(backend.errorReports().dump());
    // The mask has to appear at least once, which shows that something was really replaced in the
    // reports.
    QVERIFY(sentReports.contains(QLatin1String("***")));
    QVERIFY(!capturedLines.isEmpty());
    for (qsizetype s = 0; s < secrets.size(); ++s) {
        const QString &secret = secrets.at(s);
        // Failures name a secret only by its number, so the output of the test does not print what
        // it is looking for.
        QVERIFY2(!sentReports.contains(secret),
                 qPrintable(QStringLiteral("an error report holds secret #%1").arg(s)));
        for (qsizetype i = 0; i < messages.size(); ++i)
            QVERIFY2(!messages.at(i).contains(secret),
                     qPrintable(QStringLiteral("message #%1 holds secret #%2").arg(i).arg(s)));
        // For a log line only its number and length are reported, because its text would contain
        // the secret.
        for (qsizetype i = 0; i < capturedLines.size(); ++i)
            QVERIFY2(!capturedLines.at(i).contains(secret),
                     qPrintable(QStringLiteral("log line #%1 (%2 characters) holds secret #%3")
                                    .arg(i)
                                    .arg(capturedLines.at(i).size())
                                    .arg(s)));
    }
}

QTEST_GUILESS_MAIN(TestCrmSecrets)
#include "tst_crmsecrets.moc"
