#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// Receives the addresses with the program's own scheme that the browser sends
// back after a sign-in: on macOS as the application's URL-open events, on
// Linux from a second instance through a local socket (UrlSchemeForwarder).
// Only addresses with the scheme come through; the sign-in checks the rest
// (its state value), since any local program may write to the socket.
class UrlSchemeListener : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultReadTimeout{5000};

    explicit UrlSchemeListener(const QString &serverName, QObject *parent = nullptr);
    explicit UrlSchemeListener(QObject *parent = nullptr);
    ~UrlSchemeListener() override;

    // Starts the local server. False when another live instance holds the name.
    bool listen();
    bool isListening() const;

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
};
