#include "app/MarbleweftApp.h"

#include "app/AppInitializer.h"

#include <QStackedWidget>

MarbleweftApp::MarbleweftApp(QWidget *parent)
    : QMainWindow(parent)
    , m_stack(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Marbleweft"));
    setCentralWidget(m_stack);
    resize(1280, 820);
    addRoute(initialRoute, [] { return new AppInitializer; });
    replaceWith(initialRoute);
}

void MarbleweftApp::addRoute(const QString &name, ScreenFactory factory)
{
    m_routes.insert(name, std::move(factory));
}

bool MarbleweftApp::replaceWith(const QString &route)
{
    const auto it = m_routes.constFind(route);
    if (it == m_routes.cend())
        return false;
    QWidget *previous = m_stack->currentWidget();
    QWidget *screen = (*it)();
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
    m_currentRoute = route;
    if (previous) {
        m_stack->removeWidget(previous);
        previous->deleteLater();
    }
    return true;
}

QWidget *MarbleweftApp::currentScreen() const
{
    return m_stack->currentWidget();
}
