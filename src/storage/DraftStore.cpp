/*
 * Keeps each user's drafts on disk: one JSON document plus a folder of texts, each named by a hash
 * of its content. Writes go through a temporary file that is renamed over the target, after the
 * user's folders have been prepared. Reads check what they find: the document must parse to an
 * object, and a text must hash to its own name. Failures come back as values such as false, null
 * or a ReadFailure, which the caller has to look at.
 */
#include "storage/DraftStore.h"

#include "common/BoundedJson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <filesystem>
#include <qcorotimer.h>
#include <xxhash.h>

Q_LOGGING_CATEGORY(lcDrafts, "marbleweft.storage.drafts")

namespace {

constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit as well, or its owner could not enter it.
constexpr QFileDevice::Permissions ownerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const QString documentName = QStringLiteral("products.json");
const QString textsName = QStringLiteral("pictures");

// A user's id comes from the server; as a folder name it could climb out
// of the root, so the folder is named after a digest of it.
QString folderNameOf(const QString &user)
{
    // Half of the 64 hex digits are kept. The name consists of 0-9 and a-f alone, so it can hold
    // no separator or dots, and the same id leads to the same folder each time.
    return QString::fromLatin1(
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

// mkpath() also succeeds on an existing folder, whose permissions are then tightened. Parents it
// creates on the way do not get them.
bool makeOwnerOnlyFolder(const QString &path)
{
    QDir dir;
    if (!dir.mkpath(path))
        return false;
    return QFile::setPermissions(path, ownerOnlyFolder);
}

// A file that replaces `target` in one step when committed: written under a
// temporary name beside it (owner-only from the start), then renamed over
// it, so a crash at any moment leaves either the old file or the new one.
// No flush to the disk's platter: a crash of the program cannot lose what the
// system already holds, and waiting for the disk would hold the window.
class AtomicFile final : public DraftStore::TextWriter
{
public:
    // QTemporaryFile replaces the six X with random characters. Staying in the target's folder
    // keeps the rename within one file system.
    explicit AtomicFile(const QString &target)
        : m_target(target)
        , m_file(target + QStringLiteral(".XXXXXX"))
    { }
    bool open()
    {
        if (!m_file.open())
            return false;
        m_file.setPermissions(ownerOnlyFile);
        return true;
    }
    bool write(const char *data, qint64 length) override
    {
        // A short write counts as failure, so the caller does not go on to commit it.
        return m_file.write(data, length) == length;
    }
    bool commit() override
    {
        // Writes may still sit in Qt's buffer, so an error such as a full disk can first show
        // here, before the old file is replaced.
        if (!m_file.flush())
            return false;
        m_file.close();
        std::error_code failure;
        // This rename replaces an existing target, which QFile::rename() refuses to do.
        std::filesystem::rename(m_file.fileName().toStdString(), m_target.toStdString(), failure);
        if (failure)
            return false;
        // Until here auto-removal stays on, so a writer dropped without a successful commit
        // deletes its temporary file.
        m_file.setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    QTemporaryFile m_file;
};

// Accepts exactly the form keyOf() produces, 32 lowercase hex digits. That keeps path parts such
// as "../" out of file names, and a temporary name fails too, being 32 + 7 = 39 characters long.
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

namespace {

// Each half is padded to 16 digits so that the key has a fixed length: high 1 and low 255 give
// "0000000000000001" followed by "00000000000000ff".
QString keyOf(XXH128_hash_t hash)
{
    return QStringLiteral("%1%2")
        .arg(hash.high64, 16, 16, QLatin1Char('0'))
        .arg(hash.low64, 16, 16, QLatin1Char('0'));
}

} // namespace

// Gives the same key as ContentKeyHasher fed the same bytes in pieces.
QString DraftStore::contentKey(std::string_view text)
{
    return keyOf(XXH3_128bits(text.data(), text.size()));
}

// Owns the xxHash state and frees it with the hasher.
struct DraftStore::ContentKeyHasher::State
{
    XXH3_state_t *state = XXH3_createState();
    ~State() { XXH3_freeState(state); }
};

DraftStore::ContentKeyHasher::ContentKeyHasher()
    : m_state(std::make_unique<State>())
{
    // A newly created state is not initialised; it must be reset before the first update.
    XXH3_128bits_reset(m_state->state);
}

// Defined here because unique_ptr needs the complete State type to destroy it.
DraftStore::ContentKeyHasher::~ContentKeyHasher() = default;

void DraftStore::ContentKeyHasher::add(const char *data, size_t length)
{
    XXH3_128bits_update(m_state->state, data, length);
}

// Taking the digest leaves the state unchanged, so more data can be added afterwards.
QString DraftStore::ContentKeyHasher::key() const
{
    return keyOf(XXH3_128bits_digest(m_state->state));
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
    if (m_readyUsers.contains(user))
        return true;
    // Goes from the outside in, so that each level gets owner-only permissions. Creating just the
    // innermost path would leave the outer folders with default ones.
    const bool ready = makeOwnerOnlyFolder(m_root) && makeOwnerOnlyFolder(userFolder(user))
        && makeOwnerOnlyFolder(userFolder(user) + u'/' + textsName);
    // Only success is remembered; after a failure the next write tries again.
    if (ready)
        m_readyUsers.insert(user);
    return ready;
}

std::variant<nlohmann::ordered_json, DraftStore::ReadFailure>
DraftStore::readDocument(const QString &user) const
{
    QFile file(documentPath(user));
    if (!file.exists())
        return ReadFailure::Missing;
    // The size is checked before reading, so an oversized document is not loaded into memory.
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
    AtomicFile file(documentPath(user));
    const std::string text = document.dump();
    // The chain stops at the first failing step, and the previous document then stays in place.
    return file.open() && file.write(text.data(), qint64(text.size())) && file.commit();
}

void DraftStore::removeAll(const QString &user)
{
    // The user must be forgotten here, or the next write would skip creating the folders and fail.
    m_readyUsers.remove(user);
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
    // The name follows from the content, so writing the same text again replaces the file with
    // identical bytes.
    AtomicFile file(textPath(user, contentKey(text)));
    return file.open() && file.write(text.data(), qint64(text.size())) && file.commit();
}

// The caller supplies the key up front, writes the pieces and then commits. The bytes are not
// hashed here; a key that does not fit them shows up in readText().
std::unique_ptr<DraftStore::TextWriter> DraftStore::startText(const QString &user,
                                                              const QString &key)
{
    if (!isContentKey(key) || !ensureUserFolder(user))
        return nullptr;
    auto file = std::make_unique<AtomicFile>(textPath(user, key));
    if (!file->open())
        return nullptr;
    return file;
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
    // Hashing again detects a file that was damaged or changed since it was written; it is treated
    // like a missing one.
    if (contentKey(text) != key) {
        qCWarning(lcDrafts) << "[DraftStore] A kept picture does not match its name; left out";
        return std::nullopt;
    }
    return text;
}

// An empty keep set removes every text stored under a content key.
void DraftStore::removeTextsExcept(const QString &user, const QSet<QString> &keep)
{
    QDir texts(userFolder(user) + u'/' + textsName);
    const QStringList names = texts.entryList(QDir::Files);
    for (const QString &name : names) {
        // Temporary files of a write still under way are not ours to remove.
        if (isContentKey(name) && !keep.contains(name))
            texts.remove(name);
    }
}
