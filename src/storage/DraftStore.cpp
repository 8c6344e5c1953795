#include "storage/DraftStore.h"

#include "common/BoundedJson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <qcorotimer.h>
#include <xxhash.h>

Q_LOGGING_CATEGORY(lcDrafts, "marbleweft.storage.drafts")

namespace {

constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const QString documentName = QStringLiteral("products.json");
const QString textsName = QStringLiteral("pictures");

// A user's id comes from the server; as a folder name it could climb out
// of the root, so the folder is named after a digest of it.
QString folderNameOf(const QString &user)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

bool makeOwnerOnlyFolder(const QString &path)
{
    QDir dir;
    if (!dir.mkpath(path))
        return false;
    return QFile::setPermissions(path, ownerOnlyFolder);
}

bool openOwnerOnly(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // New files get the umask's permissions; a draft is the owner's alone.
    file.setPermissions(ownerOnlyFile);
    return true;
}

bool isContentKey(const QString &name)
{
    if (name.size() != 32)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

} // namespace

DraftStore::DraftStore(QString root)
    : m_root(std::move(root))
{ }

QString DraftStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/drafts");
}

QString DraftStore::contentKey(std::string_view text)
{
    const XXH128_hash_t hash = XXH3_128bits(text.data(), text.size());
    return QStringLiteral("%1%2")
        .arg(hash.high64, 16, 16, QLatin1Char('0'))
        .arg(hash.low64, 16, 16, QLatin1Char('0'));
}

QString DraftStore::userFolder(const QString &user) const
{
    return m_root + u'/' + folderNameOf(user);
}

QString DraftStore::documentPath(const QString &user) const
{
    return userFolder(user) + u'/' + documentName;
}

QString DraftStore::textPath(const QString &user, const QString &key) const
{
    return userFolder(user) + u'/' + textsName + u'/' + key;
}

bool DraftStore::ensureUserFolder(const QString &user) const
{
    return makeOwnerOnlyFolder(m_root) && makeOwnerOnlyFolder(userFolder(user))
        && makeOwnerOnlyFolder(userFolder(user) + u'/' + textsName);
}

std::variant<nlohmann::ordered_json, DraftStore::ReadFailure>
DraftStore::readDocument(const QString &user) const
{
    QFile file(documentPath(user));
    if (!file.exists())
        return ReadFailure::Missing;
    if (file.size() > maxDocumentBytes || !file.open(QIODevice::ReadOnly))
        return ReadFailure::Unreadable;
    nlohmann::ordered_json document = BoundedJson::parse(file.readAll());
    if (document.is_discarded() || !document.is_object())
        return ReadFailure::Malformed;
    return document;
}

bool DraftStore::writeDocument(const QString &user, const nlohmann::ordered_json &document)
{
    if (!ensureUserFolder(user))
        return false;
    QSaveFile file(documentPath(user));
    if (!openOwnerOnly(file))
        return false;
    const std::string text = document.dump();
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}

void DraftStore::removeAll(const QString &user)
{
    QDir(userFolder(user)).removeRecursively();
}

bool DraftStore::hasText(const QString &user, const QString &key) const
{
    return QFile::exists(textPath(user, key));
}

bool DraftStore::writeText(const QString &user, const std::string &text)
{
    if (!ensureUserFolder(user))
        return false;
    QSaveFile file(textPath(user, contentKey(text)));
    if (!openOwnerOnly(file))
        return false;
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}

QCoro::Task<bool> DraftStore::writeTextInPieces(QString user, std::string text)
{
    if (!ensureUserFolder(user))
        co_return false;
    // Nothing of `this` is used past the first suspension: the store may be
    // gone when the loop comes back.
    QSaveFile file(textPath(user, contentKey(text)));
    if (!openOwnerOnly(file))
        co_return false;
    for (qsizetype offset = 0; offset < qsizetype(text.size()); offset += writeChunkBytes) {
        const qsizetype length
            = std::min<qsizetype>(writeChunkBytes, qsizetype(text.size()) - offset);
        if (file.write(text.data() + offset, length) != length) {
            file.cancelWriting();
            co_return false;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    co_return file.commit();
}

std::optional<std::string> DraftStore::readText(const QString &user, const QString &key) const
{
    if (!isContentKey(key))
        return std::nullopt;
    QFile file(textPath(user, key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    std::string text(bytes.constData(), size_t(bytes.size()));
    if (contentKey(text) != key) {
        qCWarning(lcDrafts) << "[DraftStore] A kept picture does not match its name; left out";
        return std::nullopt;
    }
    return text;
}

void DraftStore::removeTextsExcept(const QString &user, const QSet<QString> &keep)
{
    QDir texts(userFolder(user) + u'/' + textsName);
    const QStringList names = texts.entryList(QDir::Files);
    for (const QString &name : names) {
        if (!keep.contains(name))
            texts.remove(name);
    }
}
