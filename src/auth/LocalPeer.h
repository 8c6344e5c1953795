#pragma once

#include <QtGlobal>
#include <optional>

class QLocalSocket;

// Who is at the other end of a local socket. The sign-in callback carries an
// authorisation code, so it is handed only between processes of one user.
namespace LocalPeer {

// The user id of this process; absent where the system has none (Windows,
// whose pipes are restricted to the user when they are made).
std::optional<quint64> currentUserId();

// The user id of the process at the other end of a connected socket; absent
// when the system cannot tell.
std::optional<quint64> userIdOf(const QLocalSocket &socket);

// True when the peer runs as `expectedUser`, or when the system keeps local
// sockets to one user by itself (no user id to compare).
bool runsAs(const QLocalSocket &socket, std::optional<quint64> expectedUser);

} // namespace LocalPeer
