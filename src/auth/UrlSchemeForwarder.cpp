#include "auth/UrlSchemeForwarder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

QString UrlSchemeForwarder::defaultServerName()
{
    // Several users on one machine must not hand their callbacks to each other.
    const QByteArray user = QCryptographicHash::hash(QDir::homePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QStringLiteral("marbleweft-callback-") + QString::fromLatin1(user);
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

    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(int(timeout.count())))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(timeout.count())))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(timeout.count()));
    return true;
}
