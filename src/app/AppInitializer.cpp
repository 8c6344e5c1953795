/*
 * Drives start-up as one coroutine behind the loading view. It fills the registry, restores the
 * tokens and confirms the user; a failure in these steps leads to the sign-in screen. The four
 * loads that follow handle their own errors, so a missing CRM connection, schema, AI configuration
 * or consent doesn't keep the user out. At most one of the two outcome signals is sent, and none
 * once the widget is gone. A separate hook, tied to the application rather than the widget,
 * flushes error reports.
 */
#include "app/AppInitializer.h"

#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "common/AppLifecycle.h"
#include "common/ErrorZone.h"
#include "common/TimeLimit.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "storage/SecureStorageService.h"
#include "ui/LoadingView.h"
#include "viewmodels/session/SessionHooks.h"

#include <QCoroSignal>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::chrono::milliseconds &configuredLimit()
{
    static std::chrono::milliseconds limit = AppInitializer::defaultRequestLimit;
    return limit;
}

// Counts the side-by-side start-up loads down and fires when the last ends.
class LoadCountdown : public QObject
{
    Q_OBJECT

public:
    explicit LoadCountdown(int count)
        : m_remaining(count)
    { }
    // Each load must call this exactly once, also after a failure: one call too few and the signal
    // never comes. With a count of 4, the fourth call sends it.
    void finishOne()
    {
        if (--m_remaining == 0)
            Q_EMIT allFinished();
    }
    bool isDone() const { return m_remaining <= 0; }

Q_SIGNALS:
    void allFinished();

private:
    int m_remaining;
};

// May run before the registry is filled, since the hook is installed first; without a reporting
// service it does nothing.
void flushErrorReports()
{
    if (!serviceLocator().isRegistered<ErrorReportingService>())
        return;
    try {
        launch(serviceLocator().get<ErrorReportingService>()->flush());
    } catch (...) {
        // Flushing on the way out is best effort.
    }
}

} // namespace

AppInitializer::AppInitializer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appInitializer"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LoadingView(this));
    installLifecycleHook();
    // Started once the screen exists and its first frame can be drawn.
    QTimer::singleShot(0, this, [this] { launch(initializeApp()); });
}

void AppInitializer::setRequestLimit(std::chrono::milliseconds limit)
{
    configuredLimit() = limit;
}

std::chrono::milliseconds AppInitializer::requestLimit()
{
    return configuredLimit();
}

void AppInitializer::installLifecycleHook()
{
    static bool installed = false;
    // Without an application object the flag stays unset, so a later call can still install the
    // hook. Once set, it keeps further screens from connecting twice.
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp,
                     &didChangeAppLifecycleState);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { flushErrorReports(); });
}

void AppInitializer::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    const AppLifecycleState lifecycle = lifecycleStateOf(state);
    if (lifecycle == AppLifecycleState::Paused || lifecycle == AppLifecycleState::Detached)
        flushErrorReports();
}

QCoro::Task<> AppInitializer::initializeApp()
{
    // The widget can be deleted while the coroutine waits; this pointer then turns null, and it is
    // checked before each signal is sent.
    QPointer<AppInitializer> self(this);
    // Held as shared pointers so both objects outlive the waits below even if the registry lets
    // them go.
    std::shared_ptr<BackendApiClient> client;
    std::shared_ptr<SessionHooks> hooks;
    try {
        setupServiceLocatorWithBackend();
        client = serviceLocator().get<BackendApiClient>();
        hooks = serviceLocator().get<SessionHooks>();
        // The result is unused; a lookup that throws here ends at the sign-in screen instead of
        // failing later.
        serviceLocator().get<SecureStorageService>();
        co_await client->loadTokens();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[main] Start-up failed:" << error.what();
        if (self)
            Q_EMIT self->loginRequested();
        co_return;
    }
    if (!self)
        co_return;
    // Without a stored token there is nothing to confirm, so no request is made.
    if (!client->accessToken()) {
        Q_EMIT loginRequested();
        co_return;
    }

    // C++ forbids co_await inside a catch handler, so the handler only sets this flag and the
    // tokens are cleared further down.
    bool failed = false;
    std::optional<nlohmann::ordered_json> connectionInfo;
    FieldSchema fieldSchema = FieldSchema::object();
    try {
        const auto limit = requestLimit();
        // Not caught on its own, unlike the loads below: an error or a time-out here counts as an
        // unconfirmed sign-in and costs the user the stored tokens.
        const nlohmann::ordered_json me = co_await withTimeLimit(
            client->getCurrentUser(), limit, QStringLiteral("User info request timed out"));
        // The object checks come first because value() throws on other types. A missing or
        // non-boolean member compares unequal to true and so means not configured.
        const bool crmConfigured = me.is_object() && me.contains("company")
            && me["company"].is_object()
            && me["company"].value("isCrmConfigured", nlohmann::ordered_json()) == true;

        // The four loads run side by side; the main window waits for the slowest.
        LoadCountdown countdown(4);
        // The closures are named variables because a lambda coroutine reaches its captures through
        // the closure, which must still exist when the coroutine resumes. Add or remove a load and
        // the countdown's number must change with it.
        auto connectionLoad = [&]() -> QCoro::Task<> {
            connectionInfo = co_await fetchCrmConnection(*client, *hooks, crmConfigured);
            countdown.finishOne();
        };
        auto schemaLoad = [&]() -> QCoro::Task<> {
            fieldSchema = co_await fetchFieldSchema(*client, *hooks, crmConfigured);
            countdown.finishOne();
        };
        auto aiLoad = [&]() -> QCoro::Task<> {
            // Caught here so that the countdown is still reached.
            try {
                co_await hooks->registerAIAnalysisService();
            } catch (const std::exception &error) {
                qWarning().noquote() << "[main] AI configuration not loaded:" << error.what();
            }
            countdown.finishOne();
        };
        auto analyticsStart = [&]() -> QCoro::Task<> {
            try {
                auto analytics = serviceLocator().get<AnalyticsService>();
                co_await analytics->fetchConsent();
                // Started only after the consent has been fetched, and not waited for, so it
                // doesn't hold up the main window.
                launch(analytics->trackSessionStart());
            } catch (...) { }
            countdown.finishOne();
        };
        // Calling each closure starts its load, which runs until its first real wait; the tuple
        // keeps the tasks until this block ends.
        auto loads = std::make_tuple(connectionLoad(), schemaLoad(), aiLoad(), analyticsStart());
        // Loads that never had to wait have already finished, and the signal has already been
        // sent; waiting for it then would never end.
        if (!countdown.isDone())
            co_await qCoro(&countdown, &LoadCountdown::allFinished);

        if (!fieldSchema.empty())
            hooks->setAIFieldDefinitions(fieldSchema);

        // Has its own handler because the outer one would treat a reporting failure as a failed
        // sign-in.
        try {
            auto reporting = serviceLocator().get<ErrorReportingService>();
            reporting->init();
            reporting->start();
        } catch (...) { }
    } catch (const std::exception &error) {
        qWarning().noquote() << "[main] Could not confirm the sign-in:" << error.what();
        failed = true;
    }

    if (failed) {
        try {
            // An error while clearing is ignored, so the sign-in screen is still requested.
            co_await client->clearTokens();
        } catch (...) { }
        if (self)
            Q_EMIT self->loginRequested();
        co_return;
    }
    if (!self)
        co_return;
    // An empty schema is passed on as absent, so the receiver need not tell the two apart.
    Q_EMIT mainWindowRequested(fieldSchema.empty() ? std::nullopt : std::optional(fieldSchema),
                               connectionInfo);
}

// Gives absent when the company has no CRM, the answer has an unexpected shape, or the request
// fails or times out; the caller gets no reason, only the log does.
QCoro::Task<std::optional<nlohmann::ordered_json>>
AppInitializer::fetchCrmConnection(BackendApiClient &client, SessionHooks &hooks,
                                   bool crmConfigured)
{
    if (!crmConfigured)
        co_return std::nullopt;
    try {
        const nlohmann::ordered_json answer
            = co_await withTimeLimit(client.getCrmConnectionInfo(), requestLimit(),
                                     QStringLiteral("CRM connection info request timed out"));
        if (!answer.is_object() || answer.value("configured", nlohmann::ordered_json()) != true)
            co_return std::nullopt;
        const nlohmann::ordered_json info
            = answer.value("connectionInfo", nlohmann::ordered_json());
        if (!info.is_object())
            co_return std::nullopt;
        // A connector that can't be installed is only logged: the connection info is still
        // returned, and the outer handler doesn't turn it into absent.
        try {
            co_await hooks.installDirectCrmConnector(info);
        } catch (const std::exception &error) {
            qWarning().noquote() << "[main] Direct CRM connection not installed:" << error.what();
        }
        co_return info;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[main] CRM connection info not loaded:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<FieldSchema> AppInitializer::fetchFieldSchema(BackendApiClient &client,
                                                          SessionHooks &hooks, bool crmConfigured)
{
    if (!crmConfigured)
        co_return FieldSchema::object();
    try {
        // Awaited inside the try block so that errors and time-outs arrive at this handler;
        // handing on the task itself would let them pass it by. The caller then gets an empty
        // object, the same as for a company without a CRM.
        co_return co_await withTimeLimit(hooks.fetchFieldSchema(client), requestLimit(),
                                         QStringLiteral("Field schema request timed out"));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[main] Field schema not loaded:" << error.what();
    }
    co_return FieldSchema::object();
}

#include "AppInitializer.moc"
