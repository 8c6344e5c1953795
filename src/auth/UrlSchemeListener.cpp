#include "auth/UrlSchemeListener.h"

#include "auth/AuthLogging.h"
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
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UrlSchemeListener::UrlSchemeListener(QObject *parent)
    : UrlSchemeListener(UrlSchemeForwarder::defaultServerName(), parent)
{
}

UrlSchemeListener::~UrlSchemeListener() = default;

bool UrlSchemeListener::listen()
{
    if (isListening())
        return true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &UrlSchemeListener::acceptConnections);
    if (m_server->listen(m_serverName))
        return true;

    // A socket left behind by a crashed instance answers nobody; take it over.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (!probe.waitForConnected(500)) {
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return true;
    }
    qCWarning(lcAuth).noquote() << "[OAuthService] Another instance receives the sign-in callbacks";
    delete m_server;
    m_server = nullptr;
    return false;
}

bool UrlSchemeListener::isListening() const
{
    return m_server && m_server->isListening();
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
        if (socket->bytesAvailable() > UrlSchemeForwarder::maxUrlBytes)
            socket->abort();
        return;
    }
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
