#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

// Where the browser's return to the program ("marbleweft:..." addresses) goes
// when the system starts a new process for it (the Linux desktop entry runs
// `marbleweft %u`): that process hands the address to the instance that is
// already running and quits.
//
//   QApplication app(argc, argv);
//   if (UrlSchemeForwarder::forwardToRunningInstance(app.arguments()))
//       return 0;
//   UrlSchemeListener listener;
//   listener.listen();
class UrlSchemeForwarder
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout { 3000 };
    static constexpr qsizetype maxUrlBytes = 8 * 1024;

    // Where the running instance listens: a socket in the user's private
    // runtime folder (a per-user pipe name on Windows); empty when the system
    // offers no private folder.
    static QString defaultServerName();

    // The first argument that is an address with `scheme`, if any.
    static std::optional<QUrl> callbackUrlIn(const QStringList &arguments,
                                             const QString &scheme = QStringLiteral("marbleweft"));

    // True when `arguments` carry a callback address and it was handed to the
    // running instance of the same user; the caller then quits. Blocks for at most `timeout`
    // (it runs before the event loop starts).
    static bool forwardToRunningInstance(const QStringList &arguments,
                                         const QString &serverName = defaultServerName(),
                                         std::chrono::milliseconds timeout = defaultTimeout);
};
