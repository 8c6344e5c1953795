#include "auth/UrlSchemeListener.h"

#include "auth/AuthLogging.h"
#include "auth/LocalPeer.h"
#include "auth/UrlSchemeForwarder.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

UrlSchemeListener::UrlSchemeListener(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
    , m_scheme(QStringLiteral("marbleweft"))
    , m_expectedPeerUser(LocalPeer::currentUserId())
{
    // Without an application object at this point no filter is installed and FileOpen events do
    // not arrive here, so create the application first.
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UrlSchemeListener::UrlSchemeListener(QObject *parent)
    : UrlSchemeListener(UrlSchemeForwarder::defaultServerName(), parent)
{ }

UrlSchemeListener::~UrlSchemeListener() = default;

bool UrlSchemeListener::listen()
{
    if (isListening())
        return true;
    if (m_serverName.isEmpty()) {
        qCWarning(lcAuth).noquote()
            << "[OAuthService] No private runtime folder for the sign-in callbacks";
        return false;
    }
    m_server = new QLocalServer(this);
#if defined(Q_OS_WIN)
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
#endif
    // Elsewhere the socket lives in the user's private folder. Socket options
    // would make Qt build it aside and rename it over whatever holds the name,
    // silently taking the callbacks from a running instance.
    connect(m_server, &QLocalServer::newConnection, this, &UrlSchemeListener::acceptConnections);
    if (m_server->listen(m_serverName))
        return true;

    // A socket left behind by a crashed instance answers nobody; take it over.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    const bool taken = probe.waitForConnected(500);
    if (!taken) {
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return true;
    }
    if (taken)
        qCWarning(lcAuth).noquote()
            << "[OAuthService] Another instance receives the sign-in callbacks";
    else
        qCWarning(lcAuth).noquote()
            << "[OAuthService] Cannot listen for the sign-in callbacks:" << m_server->errorString();
    delete m_server;
    m_server = nullptr;
    return false;
}

bool UrlSchemeListener::isListening() const
{
    return m_server && m_server->isListening();
}

bool UrlSchemeListener::canReceiveCallbacks() const
{
#if defined(Q_OS_MACOS)
    return true;
#else
    return isListening();
#endif
}

bool UrlSchemeListener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        if (url.scheme().compare(m_scheme, Qt::CaseInsensitive) == 0) {
            deliver(url);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void UrlSchemeListener::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!LocalPeer::runsAs(*socket, m_expectedPeerUser)) {
            qCWarning(lcAuth).noquote()
                << "[OAuthService] Refused a sign-in callback from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A peer that never finishes its line must not keep the socket forever.
        QTimer::singleShot(m_readTimeout, socket, [socket] { socket->abort(); });
        readFrom(socket);
    }
}

void UrlSchemeListener::readFrom(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // Exactly 8192 bytes without a newline may still be the longest address with its newline
        // on the way; one byte more cannot be, so the peer is dropped.
        if (socket->bytesAvailable() > UrlSchemeForwarder::maxUrlBytes)
            socket->abort();
        return;
    }
    // The longest forwarded message is 8192 bytes plus a newline, 8193 in all, which fits the
    // limit of 8194; trimmed() then takes the newline off.
    const QByteArray line = socket->readLine(UrlSchemeForwarder::maxUrlBytes + 2).trimmed();
    socket->disconnectFromServer();
    const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare(m_scheme, Qt::CaseInsensitive) == 0)
        deliver(url);
}

void UrlSchemeListener::deliver(const QUrl &url)
{
    // The address carries the authorisation code: never printed.
    Q_EMIT callbackReceived(url);
}
