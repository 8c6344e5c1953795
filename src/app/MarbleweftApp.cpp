/*
 * Shows one screen at a time in a stacked widget and moves between screens on their own signals.
 * Every change goes through showScreen(), which connects the new screen, puts it in front,
 * discards any old one and then emits screenChanged. Routes are factories, so a screen is built
 * when it is asked for and not kept afterwards. Window geometry runs beside this: moves and
 * resizes restart a timer, and the timer or the closing of the window writes the preference that
 * the next start restores.
 */
#include "app/MarbleweftApp.h"

#include "app/AppInitializer.h"
#include "common/ServiceLocator.h"
#include "l10n/ApplicationLanguage.h"
#include "storage/Preferences.h"
#include "storage/StorageKeys.h"
#include "theme/ThemeSwitcher.h"
#include "ui/auth/LoginPage.h"
#include "ui/main/ProductPage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Moves and resizes come in bursts; the preference is written once they settle.
constexpr std::chrono::milliseconds geometrySaveDelay { 500 };
} // namespace

MarbleweftApp::MarbleweftApp(QWidget *parent, const QString &startRoute)
    : QMainWindow(parent)
    , m_stack(new QStackedWidget(this))
    , m_geometrySave(new QTimer(this))
{
    setObjectName(QStringLiteral("marbleweftWindow"));
    setWindowTitle(applicationTitle);
    setCentralWidget(m_stack);
    setMinimumSize(minimumWindowSize);
    // start() on a running timer begins the wait again: a move at 0 ms and a resize at 300 ms give
    // one write, at 800 ms.
    m_geometrySave->setSingleShot(true);
    m_geometrySave->setInterval(geometrySaveDelay);
    connect(m_geometrySave, &QTimer::timeout, this, &MarbleweftApp::storeGeometryPreference);
    restoreGeometryPreference();

    // The window follows the language and theme view models; both are made
    // here when the entry point has not made them yet.
    if (serviceLocator().isRegistered<ApplicationLanguage>())
        serviceLocator().get<ApplicationLanguage>();
    if (serviceLocator().isRegistered<ThemeSwitcher>())
        serviceLocator().get<ThemeSwitcher>();

    addRoute(initialRoute, [] { return new AppInitializer; });
    addRoute(loginRoute, [] { return new LoginPage; });
    addRoute(homeRoute, [] { return new ProductPage; });
    // The routes have to be in the table before this call. A startRoute that is not there shows
    // nothing, and currentScreen() stays null.
    replaceWith(startRoute);
}

MarbleweftApp::~MarbleweftApp() = default;

void MarbleweftApp::addRoute(const QString &name, ScreenFactory factory)
{
    m_routes.insert(name, std::move(factory));
}

bool MarbleweftApp::replaceWith(const QString &route)
{
    const auto it = m_routes.constFind(route);
    if (it == m_routes.cend())
        return false;
    showScreen((*it)(), route);
    return true;
}

void MarbleweftApp::openMainWindow(std::optional<FieldSchema> fieldSchema,
                                   std::optional<nlohmann::ordered_json> connectionInfo)
{
    // Built directly, because the homeRoute factory makes a page without a schema or connection
    // information.
    showScreen(new ProductPage(std::move(fieldSchema), std::move(connectionInfo)), homeRoute);
}

void MarbleweftApp::showScreen(QWidget *screen, const QString &route)
{
    // Read before addWidget(): a QStackedWidget makes the first widget it gets the current one, so
    // a later read would take the very first screen for the old one and delete it.
    QWidget *previous = m_stack->currentWidget();
    connectNavigation(screen);
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
    m_currentRoute = route;
    if (previous) {
        // Nothing on the old screen may navigate any more; it goes once its
        // running step has returned.
        previous->disconnect(this);
        m_stack->removeWidget(previous);
        previous->deleteLater();
    }
    Q_EMIT screenChanged(route);
}

void MarbleweftApp::connectNavigation(QWidget *screen)
{
    if (auto *start = qobject_cast<AppInitializer *>(screen)) {
        connect(start, &AppInitializer::loginRequested, this, [this] { replaceWith(loginRoute); });
        connect(start, &AppInitializer::mainWindowRequested, this, &MarbleweftApp::openMainWindow);
    } else if (auto *login = qobject_cast<LoginPage *>(screen)) {
        connect(login, &LoginPage::signedIn, this, [this](const FieldSchema &schema) {
            openMainWindow(schema.empty() ? std::nullopt : std::optional(schema), std::nullopt);
        });
    } else if (auto *home = qobject_cast<ProductPage *>(screen)) {
        connect(home, &ProductPage::loginRequested, this, [this] { replaceWith(loginRoute); });
    }
}

QWidget *MarbleweftApp::currentScreen() const
{
    return m_stack->currentWidget();
}

void MarbleweftApp::changeEvent(QEvent *event)
{
    // The title is the program's name in every language; restated so a
    // language switch never leaves a translated window title behind.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(applicationTitle);
    QMainWindow::changeEvent(event);
}

void MarbleweftApp::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Geometry set while the window is still hidden, as in the constructor, starts no write.
    if (isVisible())
        m_geometrySave->start();
}

void MarbleweftApp::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible())
        m_geometrySave->start();
}

void MarbleweftApp::closeEvent(QCloseEvent *event)
{
    // Closing may come within the 500 ms wait, so the geometry is written at once and the pending
    // timer stopped.
    storeGeometryPreference();
    QMainWindow::closeEvent(event);
}

void MarbleweftApp::restoreGeometryPreference()
{
    // This size stays when there is no preference store, no stored value, or a value that
    // restoreGeometry() rejects.
    resize(defaultWindowSize);
    if (!serviceLocator().isRegistered<Preferences>())
        return;
    const std::optional<QString> stored
        = serviceLocator().get<Preferences>()->string(QString(PreferenceKeys::windowGeometry));
    if (!stored || !restoreGeometry(QByteArray::fromBase64(stored->toLatin1())))
        return;
    // A window restored onto a screen that is gone comes back to the primary one.
    const QScreen *screen = QGuiApplication::screenAt(geometry().center());
    // screenAt() gives null when no screen contains the window's centre. With an available area
    // starting at (0, 25), the window moves to (40, 65).
    if (!screen && QGuiApplication::primaryScreen())
        move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(40, 40));
}

void MarbleweftApp::storeGeometryPreference()
{
    m_geometrySave->stop();
    if (!serviceLocator().isRegistered<Preferences>())
        return;
    serviceLocator().get<Preferences>()->setString(QString(PreferenceKeys::windowGeometry),
                                                   QString::fromLatin1(saveGeometry().toBase64()));
}
