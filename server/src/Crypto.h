#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <mutex>
#include <optional>
#include <stdexcept>

class CryptoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace Crypto {

// Must run once before anything else here.
void initialise();

QByteArray randomBytes(qsizetype count);
// 256 random bits, URL-safe Base64 without padding (43 characters).
QString randomToken();
// A random identifier (UUID text without braces).
QString newId();
// What is stored for a token: its SHA-256, hexadecimal. Tokens are random
// 256-bit values, so a plain hash is as strong as the token.
QString tokenHash(const QString &token);
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// PKCE (RFC 7636): a verifier and its S256 challenge.
QString pkceChallenge(const QString &verifier);

} // namespace Crypto

// Argon2id password hashing (libsodium's interactive limits by default). The
// hashing is deliberately slow, so it runs on a small pool of its own and is
// awaited, never on the event loop.
class PasswordHasher
{
public:
    explicit PasswordHasher(int threads = 2);
    ~PasswordHasher();

    // Safe to call from several threads; each caller resumes on its own.
    QCoro::Task<QString> hash(QString password);
    QCoro::Task<bool> verify(QString storedHash, QString password);
    // For command-line use, where nothing else waits.
    QString hashNow(const QString &password) const;
    // A hash of a random password, made once: unknown accounts are checked
    // against it, so a sign-in takes as long whether or not one exists.
    QString dummyHash() const;

private:
    mutable QThreadPool m_pool;
    mutable std::once_flag m_dummyMade;
    mutable QString m_dummyHash;
};

// Secrets at rest (AI provider keys, OAuth client secrets, TOTP secrets) are
// sealed with libsodium's secretbox under the server key, a 256-bit key in a
// file of its own that is created on first start with owner-only access.
class SecretBox
{
public:
    // Reads the key file; throws CryptoError when it is missing or holds no key.
    static SecretBox fromKeyFile(const QString &path);
    // Writes a new key file with owner-only access; throws when one exists.
    static SecretBox createKeyFile(const QString &path);
    // Whether `sealed` opens with this key.
    bool opens(const QString &sealed) const;
    explicit SecretBox(QByteArray key);

    QString seal(const QString &plain) const;
    // Throws CryptoError when the text was not sealed with this key.
    QString open(const QString &sealed) const;

private:
    QByteArray m_key;
};

// Time-based one-time codes (RFC 6238: 30-second steps, 6 digits).
namespace Totp {

QByteArray newSecret(); // 20 random bytes
QString base32(const QByteArray &secret);
// Accepts the code of the current step or of one step either side.
bool verify(const QByteArray &secret, const QString &code, qint64 nowSeconds);
// The time step (seconds since the epoch / 30) whose code `code` is, within
// the same window; nothing when it is none of them.
std::optional<qint64> matchingStep(const QByteArray &secret, const QString &code,
                                   qint64 nowSeconds);
QString codeAt(const QByteArray &secret, qint64 nowSeconds);
QString provisioningUri(const QByteArray &secret, const QString &account, const QString &issuer);

} // namespace Totp
