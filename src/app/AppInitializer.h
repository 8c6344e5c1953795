#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>
#include <QWidget>
#include <chrono>
#include <optional>

class BackendApiClient;
class SessionHooks;

// The start screen: shows the loading view while the program fills the
// service registry, restores and confirms the signed-in state, then loads
// the CRM connection, the field schema, the AI configuration and the
// analytics consent side by side. It ends by asking for the main window or,
// without a confirmed sign-in, for the sign-in screen.
class AppInitializer : public QWidget
{
    Q_OBJECT

public:
    // Limit of each start-up request that has one of its own.
    static constexpr std::chrono::milliseconds defaultRequestLimit { 10000 };

    explicit AppInitializer(QWidget *parent = nullptr);

    // Tests shorten the limits; applies to screens made afterwards.
    static void setRequestLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds requestLimit();

    // Installed once per run and never removed: buffered error reports are
    // sent whenever the application is paused or about to close.
    static void installLifecycleHook();
    static void didChangeAppLifecycleState(Qt::ApplicationState state);

Q_SIGNALS:
    void loginRequested();
    // `fieldSchema` is absent when the company has none; `connectionInfo`
    // when the backend reports no configured CRM connection.
    void mainWindowRequested(std::optional<FieldSchema> fieldSchema,
                             std::optional<nlohmann::ordered_json> connectionInfo);

private:
    QCoro::Task<> initializeApp();
    static QCoro::Task<std::optional<nlohmann::ordered_json>>
    fetchCrmConnection(BackendApiClient &client, SessionHooks &hooks, bool crmConfigured);
    static QCoro::Task<FieldSchema> fetchFieldSchema(BackendApiClient &client, SessionHooks &hooks,
                                                     bool crmConfigured);
};
