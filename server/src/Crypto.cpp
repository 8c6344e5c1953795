/*
 * Wraps libsodium, liboath and Qt's hashes for the server's tokens, password hashes, sealed
 * secrets and one-time codes. Crypto::initialise() has to run before the rest. Password work goes
 * from the awaiting coroutine to a thread pool and comes back through the event queue of the
 * thread that awaited it. Sealed secrets are text with a prefix, holding nonce, authentication tag
 * and ciphertext, which seal() writes and open() takes apart again. Failures of the libraries
 * surface as CryptoError, while a wrong password or code is an ordinary negative result.
 */
#include "Crypto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <coroutine>
#include <fcntl.h>
#include <functional>
#include <liboath/oath.h>
#include <memory>
#include <sodium.h>
#include <unistd.h>

namespace {

constexpr int totpStepSeconds = 30;
constexpr int totpDigits = 6;
// Counted in steps on each side of the current one, so with 30-second steps a code is accepted
// from three steps in all.
constexpr int totpWindow = 1;
// Marks a text as sealed; open() refuses one without it before decoding anything. Changing it
// would make the secrets already stored unreadable.
const QByteArray sealPrefix = "sb1:";

QByteArray urlBase64(const QByteArray &bytes)
{
    // Without padding the length is not a multiple of four: 32 bytes give 43 characters instead of
    // 44.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

void Crypto::initialise()
{
    // sodium_init() gives 1 when the library was already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        throw CryptoError("libsodium could not be initialised");
    oath_init();
}

QByteArray Crypto::randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return bytes;
}

QString Crypto::randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return QString::fromLatin1(urlBase64(bytes));
}

QString Crypto::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Crypto::tokenHash(const QString &token)
{
    // The same token gives the same 64 characters each time, so a stored hash can be found by
    // equality.
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool Crypto::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // sodium_memcmp() needs two buffers of one length, hence the size check first. The time taken
    // can reveal a difference in length, but not where the contents differ.
    return a.size() == b.size()
        && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QString Crypto::pkceChallenge(const QString &verifier)
{
    return QString::fromLatin1(
        urlBase64(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
}

// --- Passwords ----------------------------------------------------------------

namespace {

QString hashPassword(const QByteArray &password)
{
    // The library writes a terminated ASCII string that holds the algorithm, its limits and a
    // random salt beside the hash. Verification needs nothing else, and hashes made under other
    // limits still verify.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.constData(), quint64(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw CryptoError("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QByteArray &stored, const QByteArray &password)
{
    // Also false when the stored text is not a valid hash string.
    return crypto_pwhash_str_verify(stored.constData(), password.constData(),
                                    quint64(password.size()))
        == 0;
}

} // namespace

PasswordHasher::PasswordHasher(int threads)
{
    m_pool.setMaxThreadCount(threads);
}

PasswordHasher::~PasswordHasher()
{
    // Waits for queued jobs too, since they run on this pool.
    m_pool.waitForDone();
}

namespace {

// An object of the calling thread, where work for a coroutine of that
// thread resumes it: the event loop's thread, or one of the server's
// database threads.
QObject *resumeContext()
{
    // Created by the first call on each thread and so belongs to that thread; it is destroyed when
    // the thread ends.
    thread_local QObject context;
    return &context;
}

// Runs `work` on the pool and resumes the awaiting coroutine on the thread
// that awaits it once it is done.
struct OnPool
{
    QThreadPool *pool;
    std::function<void()> work;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The context is taken here, on the awaiting thread. Asked for inside the job, it would be
        // the pool thread's own object and the coroutine would resume there.
        pool->start(
            [work = std::move(work), context = QPointer<QObject>(resumeContext()), waiting] {
                work();
                // The pointer turns null once the awaiting thread's object is gone, and the
                // coroutine is then not resumed. Otherwise the resumption is queued, so that
                // thread must be running an event loop.
                if (context)
                    QMetaObject::invokeMethod(
                        context.data(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
            });
    }
    void await_resume() const noexcept { }
};

} // namespace

QCoro::Task<QString> PasswordHasher::hash(QString password)
{
    // The job and the coroutine share ownership of the result and the flag. The job writes them
    // before it queues the resumption, and the coroutine reads them after it.
    auto result = std::make_shared<QString>();
    auto failed = std::make_shared<bool>(false);
    const QByteArray bytes = password.toUtf8();
    // Named, not a temporary of the co_await expression: GCC 12 destroys
    // such temporaries twice.
    OnPool onPool { &m_pool, [bytes, result, failed] {
                       // An exception must not leave a pool job, so it is noted in the flag and
                       // thrown again on the awaiting thread.
                       try {
                           *result = hashPassword(bytes);
                       } catch (const CryptoError &) {
                           *failed = true;
                       }
                   } };
    co_await onPool;
    if (*failed)
        throw CryptoError("out of memory while hashing a password");
    co_return *result;
}

QCoro::Task<bool> PasswordHasher::verify(QString storedHash, QString password)
{
    auto result = std::make_shared<bool>(false);
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    OnPool onPool { &m_pool, [stored, bytes, result] { *result = verifyPassword(stored, bytes); } };
    co_await onPool;
    co_return *result;
}

QString PasswordHasher::hashNow(const QString &password) const
{
    // Blocks the calling thread for the whole hashing time.
    return hashPassword(password.toUtf8());
}

QString PasswordHasher::dummyHash() const
{
    // Concurrent first callers wait for the one that hashes. If hashing throws, the flag stays
    // unset and the next call tries again.
    std::call_once(m_dummyMade, [this] { m_dummyHash = hashNow(Crypto::randomToken()); });
    return m_dummyHash;
}

// --- Secrets at rest ------------------------------------------------------------

SecretBox SecretBox::createKeyFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    // Created with owner-only access from the first byte on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // O_EXCL makes this fail when the file exists. Overwriting a key would leave every secret
    // sealed under it impossible to open.
    if (fd < 0)
        throw CryptoError("cannot create the key file " + path.toStdString());
    // 32 key bytes become 44 Base64 characters and a newline, 45 bytes in all; a shorter write
    // counts as a failure.
    const QByteArray text = key.toBase64() + '\n';
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    if (!written)
        throw CryptoError("cannot write the key file " + path.toStdString());
    return SecretBox(key);
}

SecretBox SecretBox::fromKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CryptoError("cannot read the key file " + path.toStdString());
    const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
    // Base64 decoding skips characters it doesn't know, so the length is what tells a damaged or
    // foreign file from a key.
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw CryptoError("the key file " + path.toStdString() + " does not hold a 256-bit key");
    return SecretBox(key);
}

bool SecretBox::opens(const QString &sealed) const
{
    try {
        open(sealed);
        return true;
    } catch (const CryptoError &) {
        return false;
    }
}

// The key must be crypto_secretbox_KEYBYTES long, because seal() and open() read that many bytes
// from it. Both key file functions hand over that length.
SecretBox::SecretBox(QByteArray key)
    : m_key(std::move(key))
{ }

QString SecretBox::seal(const QString &plain) const
{
    const QByteArray message = plain.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the ciphertext, as long as the
    // message. Five bytes of text make 45 bytes, 60 Base64 characters, and 64 with the prefix.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    // A nonce must not repeat under one key, so each call draws a new one; sealing the same text
    // twice gives different results.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          quint64(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    return QString::fromLatin1(sealPrefix + out.toBase64());
}

QString SecretBox::open(const QString &sealed) const
{
    const QByteArray text = sealed.toLatin1();
    if (!text.startsWith(sealPrefix))
        throw CryptoError("a stored secret is not sealed");
    const QByteArray bytes = QByteArray::fromBase64(text.mid(sealPrefix.size()));
    // Exactly 40 bytes is valid and stands for an empty text; anything shorter would make the
    // sizes below negative.
    if (bytes.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        throw CryptoError("a stored secret is damaged");
    const auto *nonce = reinterpret_cast<const unsigned char *>(bytes.constData());
    // Still includes the tag: of 45 bytes, 21 remain here and 5 of them are plain text.
    const qsizetype cipherSize = bytes.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The tag is checked before anything is decrypted, so altered text fails here just as a wrong
    // key does.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, quint64(cipherSize), nonce,
                                   reinterpret_cast<const unsigned char *>(m_key.constData()))
        != 0)
        throw CryptoError("a stored secret does not open with this server key (wrong key file?)");
    return QString::fromUtf8(plain);
}

// --- One-time codes ---------------------------------------------------------------

QByteArray Totp::newSecret()
{
    // 160 bits, the output size of SHA-1, which the codes are built on; in Base32 that is 32
    // characters without padding.
    QByteArray secret(20, Qt::Uninitialized);
    randombytes_buf(secret.data(), size_t(secret.size()));
    return secret;
}

QString Totp::base32(const QByteArray &secret)
{
    char *out = nullptr;
    size_t length = 0;
    if (oath_base32_encode(secret.constData(), size_t(secret.size()), &out, &length) != OATH_OK)
        throw CryptoError("cannot encode a one-time code secret");
    QString text = QString::fromLatin1(out, qsizetype(length));
    // liboath allocates the buffer with malloc and leaves it to the caller; the text has been
    // copied by now.
    free(out);
    return text.remove(QLatin1Char('='));
}

std::optional<qint64> Totp::matchingStep(const QByteArray &secret, const QString &code,
                                         qint64 nowSeconds)
{
    const QString digits = code.trimmed();
    // Only outer spaces are forgiven: "123 456" has seven characters and is refused.
    if (digits.size() != totpDigits)
        return std::nullopt;
    for (const QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    int position = 0; // the matching step's distance from the current one
    // A negative result means no match; otherwise the position is set, negative for an earlier
    // step.
    if (oath_totp_validate2(secret.constData(), size_t(secret.size()), time_t(nowSeconds),
                            totpStepSeconds, 0, totpWindow, &position,
                            digits.toLatin1().constData())
        < 0)
        return std::nullopt;
    // At 95 seconds the current step is 3; a code from the step before has position -1 and gives
    // 2, the step from 60 to 89 seconds.
    return nowSeconds / totpStepSeconds + position;
}

bool Totp::verify(const QByteArray &secret, const QString &code, qint64 nowSeconds)
{
    return matchingStep(secret, code, nowSeconds).has_value();
}

QString Totp::codeAt(const QByteArray &secret, qint64 nowSeconds)
{
    char out[16] = {};
    if (oath_totp_generate(secret.constData(), size_t(secret.size()), time_t(nowSeconds),
                           totpStepSeconds, 0, totpDigits, out)
        != OATH_OK)
        throw CryptoError("cannot make a one-time code");
    return QString::fromLatin1(out);
}

QString Totp::provisioningUri(const QByteArray &secret, const QString &account,
                              const QString &issuer)
{
    // Digits and period are written out here and must stay equal to totpDigits and
    // totpStepSeconds, or authenticator apps would show codes that don't match. Issuer and account
    // are percent-encoded so that a colon or space in them can't break the label, and the single
    // arg() call leaves sequences such as "%20" alone.
    return QStringLiteral(
               "otpauth://totp/%1:%2?secret=%3&issuer=%1&algorithm=SHA1&digits=6&period=30")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(issuer)),
             QString::fromLatin1(QUrl::toPercentEncoding(account)), base32(secret));
}
