/*
 * Keeps accounts, tokens, pending sign-ins, invitations and counts of failed sign-ins in the
 * database. Tokens and invitation codes are stored as hashes, so the plain value exists just in
 * what the creating call returns. issueTokens writes an access and a refresh token that share a
 * family, authenticate resolves the access token to its user, and refresh trades the refresh token
 * for a new pair in the same family; presenting a spent one ends that family. Times are
 * milliseconds since the epoch, and a token whose expiry equals the current time has already
 * expired.
 */
#include "Accounts.h"

#include "Crypto.h"
#include "Database.h"

#include <QSqlField>
#include <QSqlRecord>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The lifetime is turned into milliseconds before it is added, to match now(): 60 seconds gives
// now + 60000.
qint64 after(std::chrono::seconds lifetime)
{
    return now() + qint64(std::chrono::duration_cast<std::chrono::milliseconds>(lifetime).count());
}

// Written in UTC with milliseconds, so 0 becomes 1970-01-01T00:00:00.000Z whatever the server's
// time zone.
std::string iso(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// readUser picks these columns by index, so their order is part of its contract. authenticate puts
// a table prefix after each ", ", so the separator must stay exactly a comma and one space, also
// where two literals meet.
const QString userColumns
    = QStringLiteral("id, email, name, first_name, last_name, avatar, role, password_hash, "
                     "totp_secret, totp_enabled, disabled,"
                     " consent_analytics, consent_marketing, consent_given_at, last_login");

} // namespace

// The password hash and the TOTP secret are left out on purpose of this record. Empty names, an
// empty avatar and a missing last sign-in give no key at all, rather than an empty value.
Json User::record() const
{
    Json record { { "id", id.toStdString() },
                  { "email", email.toStdString() },
                  { "name", name.toStdString() },
                  { "role", role.toStdString() } };
    if (!firstName.isEmpty())
        record["firstName"] = firstName.toStdString();
    if (!lastName.isEmpty())
        record["lastName"] = lastName.toStdString();
    if (!avatar.isEmpty())
        record["avatar"] = avatar.toStdString();
    if (lastLogin)
        record["lastLogin"] = iso(*lastLogin);
    record["twoFactorEnabled"] = totpEnabled;
    return record;
}

Accounts::Accounts(Database &db, TokenLifetimes lifetimes)
    : m_db(db)
    , m_lifetimes(lifetimes)
{ }

// Expects the columns of userColumns in that order, starting at index 0. Adding a column means
// changing both places, and appending it at the end keeps the other indexes valid.
User Accounts::readUser(const QSqlRecord &row)
{
    User user;
    user.id = row.value(0).toString();
    user.email = row.value(1).toString();
    user.name = row.value(2).toString();
    user.firstName = row.value(3).toString();
    user.lastName = row.value(4).toString();
    user.avatar = row.value(5).toString();
    user.role = row.value(6).toString();
    user.passwordHash = row.value(7).toString();
    user.totpSecret = row.value(8).toString();
    user.totpEnabled = row.value(9).toInt() != 0;
    user.disabled = row.value(10).toInt() != 0;
    user.consentAnalytics = row.value(11).toInt() != 0;
    user.consentMarketing = row.value(12).toInt() != 0;
    // Just the presence of the time matters here: NULL means the consent question has not been
    // answered.
    user.consentGiven = !row.value(13).isNull();
    if (!row.value(14).isNull())
        user.lastLogin = row.value(14).toLongLong();
    return user;
}

// Trims and lowercases the address as createUser does before storing it, so the plain equality in
// the query finds it however it was typed.
std::optional<User> Accounts::userByEmail(const QString &email)
{
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT %1 FROM users WHERE email = ?").arg(userColumns),
                         { email.trimmed().toLower() });
    if (!row)
        return std::nullopt;
    return readUser(*row);
}

std::optional<User> Accounts::userById(const QString &id)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT %1 FROM users WHERE id = ?").arg(userColumns), { id });
    if (!row)
        return std::nullopt;
    return readUser(*row);
}

qint64 Accounts::userCount()
{
    const auto row = m_db.selectOne(QStringLiteral("SELECT COUNT(*) FROM users"));
    return row ? row->value(0).toLongLong() : 0;
}

QList<User> Accounts::users()
{
    QList<User> list;
    for (const QSqlRecord &row :
         m_db.select(QStringLiteral("SELECT %1 FROM users ORDER BY created_at").arg(userColumns)))
        list.append(readUser(row));
    return list;
}

// Throws std::invalid_argument when the address is taken. The new row is read back at the end, so
// the caller gets the user as the database holds it.
User Accounts::createUser(const QString &email, const QString &name, const QString &passwordHash,
                          const QString &role, bool consentAnalytics, bool consentMarketing,
                          bool consentGiven)
{
    const QString normalised = email.trimmed().toLower();
    if (userByEmail(normalised))
        throw std::invalid_argument("This email is already registered.");
    const QString id = Crypto::newId();
    // The technical consent is the literal 1 in the statement, so ten columns take nine bound
    // values. An empty password hash is stored as NULL, and the consent time stays NULL unless the
    // question was answered.
    m_db.execute(
        QStringLiteral("INSERT INTO users (id, email, name, password_hash, role, consent_technical,"
                       " consent_analytics, consent_marketing, consent_given_at, created_at)"
                       " VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
        { id, normalised, name, passwordHash.isEmpty() ? QVariant() : QVariant(passwordHash), role,
          consentAnalytics ? 1 : 0, consentMarketing ? 1 : 0,
          consentGiven ? QVariant(now()) : QVariant(), now() });
    return *userById(id);
}

void Accounts::setPasswordHash(const QString &userId, const QString &hash)
{
    m_db.execute(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"),
                 { hash, userId });
}

void Accounts::setRole(const QString &userId, const QString &role)
{
    m_db.execute(QStringLiteral("UPDATE users SET role = ? WHERE id = ?"), { role, userId });
}

void Accounts::setDisabled(const QString &userId, bool disabled)
{
    m_db.execute(QStringLiteral("UPDATE users SET disabled = ? WHERE id = ?"),
                 { disabled ? 1 : 0, userId });
    // Disabling also ends the tokens and back office sessions that exist. Enabling the account
    // again does not bring them back, so the user has to sign in anew.
    if (disabled)
        revokeAllFor(userId);
}

// An empty secret is stored as NULL. The last spent step is left alone, so setting up a new secret
// does not make an earlier step usable again.
void Accounts::setTotp(const QString &userId, const QString &sealedSecret, bool enabled)
{
    m_db.execute(
        QStringLiteral("UPDATE users SET totp_secret = ?, totp_enabled = ? WHERE id = ?"),
        { sealedSecret.isEmpty() ? QVariant() : QVariant(sealedSecret), enabled ? 1 : 0, userId });
}

// The comparison and the write are one statement, so when two requests bring the same step just
// one changes the row and gets true. After step 100 is spent, 100 and 99 are refused and 101 is
// accepted; an unknown user also gives false.
bool Accounts::spendTotpStep(const QString &userId, qint64 step)
{
    return m_db.execute(QStringLiteral("UPDATE users SET totp_last_step = ? WHERE id = ?"
                                       " AND (totp_last_step IS NULL OR totp_last_step < ?)"),
                        { step, userId, step })
        == 1;
}

// The time is written even when both answers are no, because it records that the user answered.
void Accounts::setConsent(const QString &userId, bool analytics, bool marketing)
{
    m_db.execute(
        QStringLiteral(
            "UPDATE users SET consent_analytics = ?, consent_marketing = ?, consent_given_at = ?"
            " WHERE id = ?"),
        { analytics ? 1 : 0, marketing ? 1 : 0, now(), userId });
}

// Empty values become NULL, so passing an empty string clears a field. All three are written at
// once, and a caller changing one must pass the others too.
void Accounts::setProfile(const QString &userId, const QString &firstName, const QString &lastName,
                          const QString &avatar)
{
    auto orNull
        = [](const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    m_db.execute(
        QStringLiteral("UPDATE users SET first_name = ?, last_name = ?, avatar = ? WHERE id = ?"),
        { orNull(firstName), orNull(lastName), orNull(avatar), userId });
}

void Accounts::touchLastLogin(const QString &userId)
{
    m_db.execute(QStringLiteral("UPDATE users SET last_login = ? WHERE id = ?"), { now(), userId });
}

// Ends the sessions and deletes the row in one transaction. Gives false when there was no such
// user.
bool Accounts::deleteUser(const QString &userId)
{
    return m_db.transaction([&] {
        revokeAllFor(userId);
        return m_db.execute(QStringLiteral("DELETE FROM users WHERE id = ?"), { userId }) > 0;
    });
}

std::optional<QString> Accounts::userIdForIdentity(const QString &provider, const QString &subject)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT user_id FROM oauth_identities WHERE provider = ? AND subject = ?"),
        { provider, subject });
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}

// A provider and subject pair belongs to one user: linking it again moves it to the new user
// instead of adding a second row.
void Accounts::linkIdentity(const QString &provider, const QString &subject, const QString &userId)
{
    m_db.execute(
        QStringLiteral("INSERT INTO oauth_identities (provider, subject, user_id) VALUES (?, ?, ?)"
                       " ON CONFLICT (provider, subject) DO UPDATE SET user_id = excluded.user_id"),
        { provider, subject, userId });
}

// --- Tokens -----------------------------------------------------------------

TokenPair Accounts::issueTokens(const QString &userId, const QString &familyId)
{
    const QString family = familyId.isEmpty() ? Crypto::newId() : familyId;
    TokenPair pair { Crypto::randomToken(), Crypto::randomToken() };
    m_db.transaction([&] {
        m_db.execute(
            QStringLiteral("INSERT INTO access_tokens (token_hash, user_id, family_id, expires_at)"
                           " VALUES (?, ?, ?, ?)"),
            { Crypto::tokenHash(pair.accessToken), userId, family, after(m_lifetimes.access) });
        m_db.execute(QStringLiteral("INSERT INTO refresh_tokens (token_hash, user_id, family_id, "
                                    "created_at, expires_at)"
                                    " VALUES (?, ?, ?, ?, ?)"),
                     { Crypto::tokenHash(pair.refreshToken), userId, family, now(),
                       after(m_lifetimes.refresh) });
    });
    return pair;
}

// Gives nothing for an empty, unknown or expired token and for a disabled user. The join means a
// token whose user is gone finds no row either. The family comes back with the user, in the form
// revokeOthersFor takes to keep the current session.
std::optional<Caller> Accounts::authenticate(const QString &accessToken)
{
    if (accessToken.isEmpty())
        return std::nullopt;
    // The prefix turns "id, email" into "u.id, u.email", since both tables are in the query. It
    // works on a copy because replace and prepend change the string in place.
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT a.family_id, a.expires_at, %1 FROM access_tokens a "
                                        "JOIN users u ON u.id = a.user_id"
                                        " WHERE a.token_hash = ?")
                             .arg(QString(userColumns)
                                      .replace(QLatin1String(", "), QLatin1String(", u."))
                                      .prepend(QLatin1String("u."))),
                         { Crypto::tokenHash(accessToken) });
    if (!row || row->value(1).toLongLong() <= now())
        return std::nullopt;
    // The first two columns belong to the token. Copying the rest into a new record moves the
    // user's id back to index 0, where readUser looks for it.
    QSqlRecord userRow;
    for (int i = 2; i < row->count(); ++i)
        userRow.append(row->field(i));
    User user = readUser(userRow);
    if (user.disabled)
        return std::nullopt;
    return Caller { std::move(user), row->value(0).toString() };
}

// Writes to renewed just when the outcome is Renewed. The order of the checks decides the answer:
// a revoked token is reported as such even if it was also used, and a used one is treated as reuse
// even if it has expired since.
Accounts::RefreshOutcome Accounts::refresh(const QString &refreshToken, TokenPair &renewed)
{
    const QString hash = Crypto::tokenHash(refreshToken);
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT user_id, family_id, expires_at, used_at, revoked_at"
                                        " FROM refresh_tokens WHERE token_hash = ?"),
                         { hash });
    if (!row)
        return RefreshOutcome::Unknown;
    const QString userId = row->value(0).toString();
    const QString family = row->value(1).toString();
    if (!row->value(4).isNull())
        return RefreshOutcome::Revoked;
    // A spent token turning up again means two holders have it, and they can't be told apart, so
    // the whole family ends. That marks this token revoked too, and a third try gives Revoked.
    if (!row->value(3).isNull()) {
        revokeFamily(family);
        return RefreshOutcome::Reused;
    }
    if (row->value(2).toLongLong() <= now())
        return RefreshOutcome::Expired;
    // The account is checked before the token is spent, so a refusal here leaves used_at
    // untouched.
    const auto user = userById(userId);
    if (!user || user->disabled)
        return RefreshOutcome::Revoked;
    // Spending the token is the check: of two renewals racing with the same
    // token (two server processes), only one changes the row.
    const bool spent
        = m_db.execute(QStringLiteral("UPDATE refresh_tokens SET used_at = ? WHERE token_hash = ?"
                                      " AND used_at IS NULL AND revoked_at IS NULL"),
                       { now(), hash })
        == 1;
    if (!spent) {
        revokeFamily(family);
        return RefreshOutcome::Reused;
    }
    renewed = issueTokens(userId, family);
    return RefreshOutcome::Renewed;
}

// Refresh rows are marked and kept, so that refresh can still answer Revoked for them; access rows
// have just to be missing for authenticate to refuse them. Rows revoked earlier keep their first
// time.
void Accounts::revokeFamily(const QString &familyId)
{
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("UPDATE refresh_tokens SET revoked_at = ? WHERE family_id = ? "
                                    "AND revoked_at IS NULL"),
                     { now(), familyId });
        m_db.execute(QStringLiteral("DELETE FROM access_tokens WHERE family_id = ?"), { familyId });
    });
}

void Accounts::revokeAllFor(const QString &userId)
{
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("UPDATE refresh_tokens SET revoked_at = ? WHERE user_id = ? "
                                    "AND revoked_at IS NULL"),
                     { now(), userId });
        m_db.execute(QStringLiteral("DELETE FROM access_tokens WHERE user_id = ?"), { userId });
        // The back office's sessions of the account end with its sign-ins.
        m_db.execute(QStringLiteral("DELETE FROM admin_sessions WHERE user_id = ?"), { userId });
    });
}

// Does what revokeFamily does, but for all the user's families except the kept one, so the session
// that asked for it goes on.
void Accounts::revokeOthersFor(const QString &userId, const QString &keptFamilyId)
{
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("UPDATE refresh_tokens SET revoked_at = ? WHERE user_id = ? "
                                    "AND family_id <> ? AND revoked_at IS NULL"),
                     { now(), userId, keptFamilyId });
        m_db.execute(
            QStringLiteral("DELETE FROM access_tokens WHERE user_id = ? AND family_id <> ?"),
            { userId, keptFamilyId });
    });
}

// --- Pending sign-ins ----------------------------------------------------------------

QString Accounts::createPending(const QString &kind, const QString &userId, const QString &payload,
                                std::chrono::seconds lifetime)
{
    const QString token = Crypto::randomToken();
    m_db.execute(QStringLiteral(
                     "INSERT INTO pending_sign_ins (token_hash, kind, user_id, payload, expires_at)"
                     " VALUES (?, ?, ?, ?, ?)"),
                 { Crypto::tokenHash(token), kind, userId.isEmpty() ? QVariant() : QVariant(userId),
                   payload, after(lifetime.count() > 0 ? lifetime : m_lifetimes.pendingSignIn) });
    return token;
}

// The kind must match as well as the token, so a token made for one step is not accepted in
// another. Reading does not use the entry up: the caller judges the attempts, counts a failed one
// with countPendingAttempt and ends the entry with removePending. A NULL user id comes back as an
// empty string.
std::optional<Accounts::Pending> Accounts::pending(const QString &kind, const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT user_id, payload, attempts, expires_at FROM pending_sign_ins"
                       " WHERE token_hash = ? AND kind = ?"),
        { Crypto::tokenHash(token), kind });
    if (!row || row->value(3).toLongLong() <= now())
        return std::nullopt;
    return Pending { row->value(0).toString(), row->value(1).toString(), row->value(2).toInt() };
}

// The addition happens inside the statement, so attempts made at the same time are all counted.
void Accounts::countPendingAttempt(const QString &token)
{
    m_db.execute(
        QStringLiteral("UPDATE pending_sign_ins SET attempts = attempts + 1 WHERE token_hash = ?"),
        { Crypto::tokenHash(token) });
}

void Accounts::removePending(const QString &token)
{
    m_db.execute(QStringLiteral("DELETE FROM pending_sign_ins WHERE token_hash = ?"),
                 { Crypto::tokenHash(token) });
}

// --- Invitations -------------------------------------------------------------------------

namespace {

// Crockford's Base32: no I, L, O or U to be confused when read aloud or typed.
const char codeAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// normalisedCode drops the dashes, so this is also the length that invitationRole expects after
// normalising.
constexpr int codeLength = 16; // 80 random bits

// Gives four groups of four characters joined by dashes, 19 characters in all.
QString newInvitationCode()
{
    const QByteArray random = Crypto::randomBytes(codeLength);
    QString code;
    for (int i = 0; i < codeLength; ++i) {
        if (i > 0 && i % 4 == 0)
            code += QLatin1Char('-');
        // 256 is a multiple of 32, so each character stands for eight byte values and all are
        // equally likely. The cast keeps the index from going negative where char is signed.
        code += QLatin1Char(codeAlphabet[quint8(random[i]) % 32]);
    }
    return code;
}

} // namespace

QString Accounts::normalisedCode(const QString &typed)
{
    QString code;
    for (const QChar c : typed.left(64).toUpper()) {
        if (c == QLatin1Char('O'))
            code += QLatin1Char('0');
        else if (c == QLatin1Char('I') || c == QLatin1Char('L'))
            code += QLatin1Char('1');
        else if (c.isLetterOrNumber() && c.unicode() < 128)
            code += c;
    }
    return code;
}

// The hash is taken of the normalised code, not of the one with dashes, because invitationRole
// hashes what normalisedCode makes of the typed text. The two must go through the same step or no
// code would be found.
Accounts::Invitation Accounts::createInvitation(const QString &email, const QString &role,
                                                std::chrono::seconds lifetime)
{
    Invitation invitation { newInvitationCode(), after(lifetime) };
    m_db.execute(
        QStringLiteral("INSERT INTO invitations (token_hash, email, role, created_at, expires_at)"
                       " VALUES (?, ?, ?, ?, ?)"),
        { Crypto::tokenHash(normalisedCode(invitation.code)), email.trimmed().toLower(), role,
          now(), invitation.expiresAt });
    return invitation;
}

// The code counts just together with the address it was made for, and while it is unused and
// unexpired. Looking it up does not spend it; useInvitations does that. A code of the wrong length
// is refused without a query.
std::optional<QString> Accounts::invitationRole(const QString &email, const QString &code)
{
    const QString normalised = normalisedCode(code);
    if (normalised.size() != codeLength)
        return std::nullopt;
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT role FROM invitations WHERE token_hash = ? AND email = ?"
                       " AND used_at IS NULL AND expires_at > ?"),
        { Crypto::tokenHash(normalised), email.trimmed().toLower(), now() });
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}

// Looks by address alone, without a code. When several invitations are open, the newest decides
// the role.
std::optional<QString> Accounts::invitationRole(const QString &email)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT role FROM invitations WHERE email = ? AND used_at IS NULL"
                       " AND expires_at > ? ORDER BY created_at DESC"),
        { email.trimmed().toLower(), now() });
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}

// Marks every unused invitation of the address, not just the one that was typed, so an older one
// can't be used after the account exists.
void Accounts::useInvitations(const QString &email)
{
    m_db.execute(
        QStringLiteral("UPDATE invitations SET used_at = ? WHERE email = ? AND used_at IS NULL"),
        { now(), email.trimmed().toLower() });
}

// Lists used and expired invitations too, oldest first. The code is not among the fields, and
// could not be, since the table holds its hash.
Json Accounts::invitations()
{
    Json list = Json::array();
    for (const QSqlRecord &row :
         m_db.select(QStringLiteral("SELECT email, role, created_at, expires_at, used_at"
                                    " FROM invitations ORDER BY created_at"))) {
        Json item { { "email", row.value(0).toString().toStdString() },
                    { "role", row.value(1).toString().toStdString() },
                    { "createdAt", iso(row.value(2).toLongLong()) },
                    { "expiresAt", iso(row.value(3).toLongLong()) } };
        item["used"] = !row.value(4).isNull();
        list.push_back(item);
    }
    return list;
}

// Uses the same limit as the reads, so it removes just rows they already refuse as expired. Once a
// refresh row is gone, refresh answers Unknown for it. Invitations are not touched, and stay in
// the list.
void Accounts::removeExpired()
{
    const qint64 t = now();
    m_db.execute(QStringLiteral("DELETE FROM access_tokens WHERE expires_at <= ?"), { t });
    m_db.execute(QStringLiteral("DELETE FROM refresh_tokens WHERE expires_at <= ?"), { t });
    m_db.execute(QStringLiteral("DELETE FROM pending_sign_ins WHERE expires_at <= ?"), { t });
}

// --- Throttle -------------------------------------------------------------------------------

namespace {

qint64 milliseconds(std::chrono::seconds duration)
{
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

} // namespace

// The prefix separates throttles that share one table, so that each clears out its own rows in
// removeExpired.
SignInThrottle::SignInThrottle(Database &db, QString prefix, Policy policy)
    : m_db(db)
    , m_prefix(std::move(prefix))
    , m_policy(policy)
{ }

qint64 SignInThrottle::waitSeconds(const QString &key)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT locked_until FROM sign_in_failures WHERE key = ?"), { stored(key) });
    if (!row || row->value(0).isNull())
        return 0;
    const qint64 left = row->value(0).toLongLong() - now();
    // Rounds up, so the answer is 0 just when the lock is over: 1 ms left gives 1 second, 1000 ms
    // gives 1 and 1001 ms gives 2.
    return left > 0 ? (left + 999) / 1000 : 0;
}

// Counts failures in a window that starts at the first one and does not slide. A failure after the
// window has passed starts again at 1, with a new first_at. Both CASE expressions read first_at as
// it was before the update, so they take the same branch.
void SignInThrottle::recordFailure(const QString &key)
{
    const qint64 t = now();
    const qint64 windowStart = t - milliseconds(m_policy.window);
    // One statement counts the failure, so failures that two server
    // processes record at once are both counted.
    const auto row = m_db.selectOne(
        QStringLiteral("INSERT INTO sign_in_failures (key, failures, first_at) VALUES (?, 1, ?)"
                       " ON CONFLICT (key) DO UPDATE SET"
                       " failures = CASE WHEN sign_in_failures.first_at < ? THEN 1 ELSE "
                       "sign_in_failures.failures + 1 END,"
                       " first_at = CASE WHEN sign_in_failures.first_at < ? THEN ? ELSE "
                       "sign_in_failures.first_at END"
                       " RETURNING failures"),
        { stored(key), t, windowStart, windowStart, t });
    const int failures = row ? row->value(0).toInt() : 1;
    // The failure that reaches freeFailures gives 0 here and is the first to lock. With
    // freeFailures at 5, the first four cost nothing.
    const int over = failures - m_policy.freeFailures;
    if (over < 0)
        return;
    // The lock doubles with each further failure up to longestLock: a first lock of 30 seconds
    // goes to 60, then 120. Capping the shift at 20 keeps a long run of failures from shifting the
    // value out of range before the limit is applied.
    const qint64 lock = std::min<qint64>(m_policy.firstLock.count() << std::min(over, 20),
                                         m_policy.longestLock.count());
    const qint64 until = t + lock * 1000;
    // A lock is just ever moved later. If another process has already set a longer one, this
    // statement changes nothing.
    m_db.execute(QStringLiteral("UPDATE sign_in_failures SET locked_until = ?"
                                " WHERE key = ? AND (locked_until IS NULL OR locked_until < ?)"),
                 { until, stored(key), until });
}

void SignInThrottle::clear(const QString &key)
{
    m_db.execute(QStringLiteral("DELETE FROM sign_in_failures WHERE key = ?"), { stored(key) });
}

// A row goes when its window has passed and no lock is running; dropping it earlier would end a
// lock that outlasts the window. Comparing the start of the key with substr, not LIKE, means a %
// or _ in the prefix stands for itself.
void SignInThrottle::removeExpired()
{
    const qint64 t = now();
    m_db.execute(QStringLiteral("DELETE FROM sign_in_failures WHERE substr(key, 1, ?) = ?"
                                " AND first_at < ? AND (locked_until IS NULL OR locked_until < ?)"),
                 { int(m_prefix.size()), m_prefix, t - milliseconds(m_policy.window), t });
}
