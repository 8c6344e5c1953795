#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class QStackedWidget;
class QTimer;

// The program's window: it holds the named routes ("/" the start screen,
// "/login" the sign-in screen, "/home" the main window) and shows one
// screen at a time, starting with "/". It follows the language and theme
// view models, and remembers its size and position between runs.
class MarbleweftApp : public QMainWindow
{
    Q_OBJECT

public:
    using ScreenFactory = std::function<QWidget *()>;

    static inline const QString initialRoute = QStringLiteral("/");
    static inline const QString loginRoute = QStringLiteral("/login");
    static inline const QString homeRoute = QStringLiteral("/home");
    static inline const QString applicationTitle = QStringLiteral("Marbleweft");
    static constexpr QSize minimumWindowSize { 800, 600 };
    static constexpr QSize defaultWindowSize { 1440, 900 };

    // `startRoute` is the first screen; tests and the screens gallery start elsewhere.
    explicit MarbleweftApp(QWidget *parent = nullptr, const QString &startRoute = initialRoute);
    ~MarbleweftApp() override;

    void addRoute(const QString &name, ScreenFactory factory);
    // Replaces the current screen with the one of the named route.
    bool replaceWith(const QString &route);
    // Replaces the current screen with the main window and its inputs.
    void openMainWindow(std::optional<FieldSchema> fieldSchema,
                        std::optional<nlohmann::ordered_json> connectionInfo);
    QWidget *currentScreen() const;
    QString currentRoute() const { return m_currentRoute; }

Q_SIGNALS:
    void screenChanged(const QString &route);

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showScreen(QWidget *screen, const QString &route);
    void connectNavigation(QWidget *screen);
    void restoreGeometryPreference();
    void storeGeometryPreference();

    QStackedWidget *m_stack;
    QHash<QString, ScreenFactory> m_routes;
    QString m_currentRoute;
    QTimer *m_geometrySave;
};
