#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Receives the addresses with the program's own scheme that the browser sends
// back after a sign-in: on macOS as the application's URL-open events, on
// Linux from a second instance through a local socket (UrlSchemeForwarder).
// Only addresses with the scheme, from processes of the same user, come
// through; the sign-in checks the rest (its state value).
class UrlSchemeListener : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultReadTimeout { 5000 };

    explicit UrlSchemeListener(const QString &serverName, QObject *parent = nullptr);
    explicit UrlSchemeListener(QObject *parent = nullptr);
    ~UrlSchemeListener() override;

    // Starts the local server. False when another live instance holds the
    // name or there is no private place for it.
    bool listen();
    bool isListening() const;
    // Whether a sign-in started now can get its callback: on macOS the system
    // delivers it as an event; elsewhere only through the local server.
    bool canReceiveCallbacks() const;

    // Connections from processes of other users are refused; tests pretend
    // to be another user. Absent: no check (the system has no user ids).
    void setExpectedPeerUser(std::optional<quint64> user) { m_expectedPeerUser = user; }

    void setReadTimeout(std::chrono::milliseconds timeout) { m_readTimeout = timeout; }

    QString scheme() const { return m_scheme; }

Q_SIGNALS:
    void callbackReceived(const QUrl &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void deliver(const QUrl &url);

    QString m_serverName;
    QString m_scheme;
    QLocalServer *m_server = nullptr;
    std::chrono::milliseconds m_readTimeout = defaultReadTimeout;
    std::optional<quint64> m_expectedPeerUser;
};
