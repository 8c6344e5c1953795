#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class QStackedWidget;

// The program's window: it holds the named routes and shows one screen at a
// time, starting with the start screen at "/".
class MarbleweftApp : public QMainWindow
{
    Q_OBJECT

public:
    using ScreenFactory = std::function<QWidget *()>;

    static inline const QString initialRoute = QStringLiteral("/");

    explicit MarbleweftApp(QWidget *parent = nullptr);

    void addRoute(const QString &name, ScreenFactory factory);
    // Replaces the current screen with the one of the named route.
    bool replaceWith(const QString &route);
    QWidget *currentScreen() const;
    QString currentRoute() const { return m_currentRoute; }

private:
    QStackedWidget *m_stack;
    QHash<QString, ScreenFactory> m_routes;
    QString m_currentRoute;
};
