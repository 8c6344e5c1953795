/*
 * Reads user ids through whichever call the platform offers, and runsAs() compares them. The Linux
 * branch must come first, because Q_OS_UNIX is defined there too.
 */
#include "auth/LocalPeer.h"

#include <QLocalSocket>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace LocalPeer {

std::optional<quint64> currentUserId()
{
#if defined(Q_OS_UNIX)
    // The effective id, which is also what the peer queries below report.
    return quint64(geteuid());
#else
    return std::nullopt;
#endif
}

std::optional<quint64> userIdOf(const QLocalSocket &socket)
{
#if defined(Q_OS_LINUX)
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length)
        != 0)
        return std::nullopt;
    return quint64(credentials.uid);
#elif defined(Q_OS_UNIX)
    uid_t user = 0;
    gid_t group = 0;
    if (getpeereid(int(socket.socketDescriptor()), &user, &group) != 0)
        return std::nullopt;
    return quint64(user);
#else
    Q_UNUSED(socket);
    return std::nullopt;
#endif
}

bool runsAs(const QLocalSocket &socket, std::optional<quint64> expectedUser)
{
    if (!expectedUser)
        return true;
    // A peer whose id cannot be read gives an absent value, which never equals a present one, so
    // it is refused.
    return userIdOf(socket) == expectedUser;
}

} // namespace LocalPeer
