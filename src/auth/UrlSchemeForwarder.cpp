#include "auth/UrlSchemeForwarder.h"

#include "auth/LocalPeer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

QString UrlSchemeForwarder::defaultServerName()
{
#if defined(Q_OS_WIN)
    // A named pipe; the listener restricts it to this user when it makes it.
    const QByteArray user
        = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha256)
              .toHex()
              .left(16);
    return QStringLiteral("marbleweft-callback-") + QString::fromLatin1(user);
#else
    // A socket file in the user's own runtime folder (mode 0700, checked by
    // Qt): in the shared temporary folder another user could make the socket
    // first and receive the authorisation code. Empty when there is no such
    // folder; the callback then cannot be received this way at all.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).absoluteFilePath(QStringLiteral("marbleweft-callback"));
#endif
}

std::optional<QUrl> UrlSchemeForwarder::callbackUrlIn(const QStringList &arguments,
                                                      const QString &scheme)
{
    for (const QString &argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(scheme, Qt::CaseInsensitive) == 0)
            return url;
    }
    return std::nullopt;
}

bool UrlSchemeForwarder::forwardToRunningInstance(const QStringList &arguments,
                                                  const QString &serverName,
                                                  std::chrono::milliseconds timeout)
{
    const auto url = callbackUrlIn(arguments);
    if (!url)
        return false;
    QByteArray message = url->toEncoded();
    if (message.size() > maxUrlBytes)
        return false;
    message.append('\n');

    if (serverName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(int(timeout.count())))
        return false;
    // The code goes only to a listener of the same user.
    if (!LocalPeer::runsAs(socket, LocalPeer::currentUserId()))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(timeout.count())))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(timeout.count()));
    return true;
}
