#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

class Database;

struct User
{
    QString id;
    QString email;
    QString name;
    QString firstName;
    QString lastName;
    QString avatar;
    QString role;
    QString passwordHash; // empty for accounts made through an identity provider
    QString totpSecret; // sealed
    bool totpEnabled = false;
    bool disabled = false;
    bool consentAnalytics = false;
    bool consentMarketing = false;
    bool consentGiven = false;
    std::optional<qint64> lastLogin;

    nlohmann::ordered_json record() const;
};

struct TokenPair
{
    QString accessToken;
    QString refreshToken;
};

// Who sent a request with a valid access token.
struct Caller
{
    User user;
    QString familyId;
};

struct TokenLifetimes
{
    std::chrono::seconds access { std::chrono::minutes(15) };
    std::chrono::seconds refresh { std::chrono::hours(24 * 30) };
    std::chrono::seconds pendingSignIn { std::chrono::minutes(5) };
};

// Accounts and their tokens. Tokens are random 256-bit values; only their
// hashes are stored. Refresh tokens rotate: each renewal spends the token and
// hands out the next of its family; a spent token shown again ends the whole
// family (it was copied), as does logout.
class Accounts
{
public:
    enum class RefreshOutcome { Renewed, Unknown, Expired, Reused, Revoked };

    Accounts(Database &db, TokenLifetimes lifetimes = {});

    std::optional<User> userByEmail(const QString &email);
    std::optional<User> userById(const QString &id);
    qint64 userCount();
    // Creates the account; throws std::invalid_argument when the e-mail is taken.
    User createUser(const QString &email, const QString &name, const QString &passwordHash,
                    const QString &role, bool consentAnalytics, bool consentMarketing,
                    bool consentGiven);
    void setPasswordHash(const QString &userId, const QString &hash);
    void setRole(const QString &userId, const QString &role);
    void setDisabled(const QString &userId, bool disabled);
    void setTotp(const QString &userId, const QString &sealedSecret, bool enabled);
    // Spends the authenticator code of time step `step`: false when a code of
    // that step or a later one was already accepted for the account (a code
    // seen once may have been seen by someone else too). One statement, so
    // two server processes cannot both accept the same code.
    bool spendTotpStep(const QString &userId, qint64 step);
    void setConsent(const QString &userId, bool analytics, bool marketing);
    void setProfile(const QString &userId, const QString &firstName, const QString &lastName,
                    const QString &avatar);
    void touchLastLogin(const QString &userId);
    QList<User> users();
    bool deleteUser(const QString &userId);

    std::optional<QString> userIdForIdentity(const QString &provider, const QString &subject);
    void linkIdentity(const QString &provider, const QString &subject, const QString &userId);

    // A new family, or the next token of `familyId`.
    TokenPair issueTokens(const QString &userId, const QString &familyId = {});
    std::optional<Caller> authenticate(const QString &accessToken);
    RefreshOutcome refresh(const QString &refreshToken, TokenPair &renewed);
    void revokeFamily(const QString &familyId);
    void revokeAllFor(const QString &userId);
    // Every sign-in of the account but `keptFamilyId`.
    void revokeOthersFor(const QString &userId, const QString &keptFamilyId);

    // Short-lived one-use tokens between two steps of a sign-in ("2fa",
    // "oauth-state", "oauth-code", "oauth-registration"), with a payload.
    QString createPending(const QString &kind, const QString &userId, const QString &payload,
                          std::chrono::seconds lifetime = std::chrono::seconds(0));
    struct Pending
    {
        QString userId;
        QString payload;
        int attempts = 0;
    };
    std::optional<Pending> pending(const QString &kind, const QString &token);
    void countPendingAttempt(const QString &token);
    void removePending(const QString &token);

    // Invitations: an address, a role, and a one-time code (stored only as
    // its hash) that whoever registers the address must show. Also the
    // confirmation codes mailed to addresses of the company's domains.
    struct Invitation
    {
        QString code; // 16 characters in groups of 4, as people type it
        qint64 expiresAt = 0;
    };
    Invitation createInvitation(const QString &email, const QString &role,
                                std::chrono::seconds lifetime);
    // The role of the unused, unexpired invitation of `email` with `code`.
    std::optional<QString> invitationRole(const QString &email, const QString &code);
    // The role of any unused, unexpired invitation of `email`: for an
    // address an identity provider vouches for, which needs no code.
    std::optional<QString> invitationRole(const QString &email);
    // Spends the invitations of `email` once its account exists.
    void useInvitations(const QString &email);
    // An invitation code as typed (any case, with or without dashes or
    // spaces), in the form its hash is taken of.
    static QString normalisedCode(const QString &typed);
    nlohmann::ordered_json invitations();

    void removeExpired();

private:
    User readUser(const class QSqlRecord &row);

    Database &m_db;
    TokenLifetimes m_lifetimes;
};

// Failed attempts counted under a key (an account, an address, both): past
// a few failures within a window, further attempts are refused for a lock
// time that doubles with each further failure. Kept in the database, so
// every server process on one database counts the same failures. Each
// throttle keeps its keys under a prefix of its own, so throttles with
// different windows share the table without sweeping each other's entries.
class SignInThrottle
{
public:
    struct Policy
    {
        int freeFailures = 5;
        std::chrono::seconds window { std::chrono::minutes(15) };
        std::chrono::seconds firstLock { std::chrono::seconds(30) };
        std::chrono::seconds longestLock { std::chrono::minutes(15) };
    };

    SignInThrottle(Database &db, QString prefix, Policy policy);

    // Seconds to wait, or 0 when an attempt may go ahead.
    qint64 waitSeconds(const QString &key);
    void recordFailure(const QString &key);
    void clear(const QString &key);
    // Drops what no longer counts: entries whose window and lock have passed.
    void removeExpired();

private:
    QString stored(const QString &key) const { return m_prefix + key; }

    Database &m_db;
    QString m_prefix;
    Policy m_policy;
};
