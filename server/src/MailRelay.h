#pragma once

#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

// The operator's mail relay (`serve --smtp-url smtp[s]://USER@HOST:PORT`,
// the password from a file), through which the server sends confirmation
// codes. smtps:// speaks TLS from the start; smtp:// must switch to TLS
// (STARTTLS) unless the relay is on this machine, so the password never
// crosses a network in clear.
struct MailRelayConfig
{
    QUrl url;
    QString password;
    QString from; // the sender address
    std::chrono::milliseconds timeout { std::chrono::seconds(30) };

    bool isSet() const { return url.isValid() && !url.isEmpty(); }
    // Nothing when the address is usable; else what is wrong with it.
    std::optional<QString> problem() const;
    // The address without user name, for the log.
    QString displayName() const;
};

// Sends plain-text mails one at a time on a thread of its own (libcurl's
// SMTP client blocks), so a slow relay never holds the event loop. A mail
// that fails is logged (without its text) and dropped: the person asks for
// another code.
class MailRelay
{
public:
    explicit MailRelay(MailRelayConfig config);
    ~MailRelay();

    bool isConfigured() const { return m_config.isSet(); }
    // Queues the mail; false when it is not configured or too many wait.
    bool send(const QString &to, const QString &subject, const QString &text);

private:
    MailRelayConfig m_config;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<int>> m_waiting;
};
