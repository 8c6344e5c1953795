#pragma once

#include "Accounts.h"

#include <QString>
#include <chrono>
#include <optional>

class Database;

// The back office's sign-ins: a random session id in a cookie, of which
// only the hash is stored, and a CSRF token bound to it. A session ends at
// sign-out, after an idle time, and as soon as its account is disabled,
// deleted, gets another role or another password (each request checks the
// account as it is now).
class AdminSessions
{
public:
    static constexpr std::chrono::minutes defaultIdleLimit { 30 };

    AdminSessions(Database &db, Accounts &accounts,
                  std::chrono::seconds idleLimit = defaultIdleLimit);

    struct Started
    {
        QString sessionId; // for the cookie; not stored
        QString csrfToken;
    };
    Started start(const User &user);

    struct Session
    {
        User user;
        QString csrfToken;
    };
    // The live session of a cookie's id; renews its idle time.
    std::optional<Session> find(const QString &sessionId);
    void end(const QString &sessionId);
    void removeExpired();

private:
    Database &m_db;
    Accounts &m_accounts;
    std::chrono::seconds m_idleLimit;
};
