/*
 * Keeps back office sign-ins as rows of admin_sessions, looked up by the hash of the cookie's
 * value. start records the role and a stamp of the password hash as they are at sign-in; find
 * compares both with the current account, ends the session on a mismatch and otherwise moves
 * last_seen on. Times are whole seconds since the epoch, the unit the idle limit is counted in.
 */
#include "AdminSessions.h"

#include "Crypto.h"
#include "Database.h"

#include <QDateTime>
#include <QSqlRecord>

namespace {

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Changes with the password, so a reset ends the sessions begun before it.
QString passwordStamp(const User &user)
{
    return Crypto::tokenHash(user.passwordHash);
}

} // namespace

AdminSessions::AdminSessions(Database &db, Accounts &accounts, std::chrono::seconds idleLimit)
    : m_db(db)
    , m_accounts(accounts)
    , m_idleLimit(idleLimit)
{ }

AdminSessions::Started AdminSessions::start(const User &user)
{
    // The plain id leaves only through the return value, so it cannot be read back from the
    // database later.
    Started started { Crypto::randomToken(), Crypto::randomToken() };
    const qint64 now = nowSeconds();
    m_db.execute(QStringLiteral("INSERT INTO admin_sessions (id_hash, user_id, csrf_token, role,"
                                " password_stamp, created_at, last_seen)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 { Crypto::tokenHash(started.sessionId), user.id, started.csrfToken, user.role,
                   passwordStamp(user), now, now });
    return started;
}

std::optional<AdminSessions::Session> AdminSessions::find(const QString &sessionId)
{
    // Overlong cookie values are turned away before they cost a hash and a query.
    if (sessionId.isEmpty() || sessionId.size() > 100)
        return std::nullopt;
    const QString hash = Crypto::tokenHash(sessionId);
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT user_id, csrf_token, role, password_stamp, last_seen"
                       " FROM admin_sessions WHERE id_hash = ?"),
        { hash });
    if (!row)
        return std::nullopt;
    const qint64 now = nowSeconds();
    const auto user = m_accounts.userById(row->value(0).toString());
    // The user is tested first because the later terms dereference it. With the 30 minute limit, a
    // session last seen 1800 seconds ago still lives; at 1801 it ends.
    const bool live = user && !user->disabled && user->role == row->value(2).toString()
        && passwordStamp(*user) == row->value(3).toString()
        && now - row->value(4).toLongLong() <= qint64(m_idleLimit.count());
    if (!live) {
        end(sessionId);
        return std::nullopt;
    }
    m_db.execute(QStringLiteral("UPDATE admin_sessions SET last_seen = ? WHERE id_hash = ?"),
                 { now, hash });
    return Session { *user, row->value(1).toString() };
}

void AdminSessions::end(const QString &sessionId)
{
    m_db.execute(QStringLiteral("DELETE FROM admin_sessions WHERE id_hash = ?"),
                 { Crypto::tokenHash(sessionId) });
}

void AdminSessions::removeExpired()
{
    // Same boundary as in find: a row exactly at the limit stays.
    m_db.execute(QStringLiteral("DELETE FROM admin_sessions WHERE last_seen < ?"),
                 { nowSeconds() - qint64(m_idleLimit.count()) });
}
