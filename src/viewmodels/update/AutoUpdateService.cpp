/*
 * Compares the installed version with the one a caller's fetch reports and signals when the
 * reported one is newer. The installed version comes from a replaceable source and is read again
 * at the next check as long as none was obtained. A check that cannot be completed answers false,
 * just as one that finds nothing newer. Dismissing sets a flag that the next newer version found
 * clears.
 */
#include "viewmodels/update/AutoUpdateService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <stdexcept>

namespace {

// An empty version must become absent: compared as text it would count as 0, and any release above
// that would look like an update.
std::optional<QString> applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

// A member that must be text when present; absent when missing or null.
std::optional<QString> versionText(const nlohmann::ordered_json &info, const char *key)
{
    // find on a non-object returns end, so without this test a malformed answer would pass for one
    // with no version.
    if (!info.is_object())
        throw std::runtime_error("version information is not an object");
    const auto it = info.find(key);
    if (it == info.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not text");
    return QString::fromStdString(it->get<std::string>());
}

// "1.10.3" gives 1, 10, 3. A piece that is empty, too large or not purely digits counts as 0 as a
// whole, so "1.2-beta" gives 1, 0.
QList<long long> versionPieces(const QString &version)
{
    QList<long long> pieces;
    for (const QString &piece : version.split(QLatin1Char('.'))) {
        bool plain = !piece.isEmpty();
        // Keeps out signs, which toLongLong would accept, and digits of other scripts, which
        // isDigit alone would let through.
        for (QChar c : piece)
            plain = plain && c.isDigit() && c.unicode() < 128;
        bool ok = false;
        const long long value = plain ? piece.toLongLong(&ok) : 0;
        pieces.append(ok ? value : 0);
    }
    return pieces;
}

} // namespace

AutoUpdateService::AutoUpdateService(VersionSource installedVersion, QObject *parent)
    : QObject(parent)
    , m_versionSource(installedVersion ? std::move(installedVersion)
                                       : VersionSource(applicationVersion))
{ }

void AutoUpdateService::initialize()
{
    try {
        m_currentVersion = m_versionSource();
    } catch (...) {
        m_currentVersion.reset();
    }
}

QCoro::Task<bool> AutoUpdateService::checkForUpdates(Fetch fetch)
{
    if (!m_currentVersion)
        initialize();
    if (!m_currentVersion)
        co_return false;
    QPointer<AutoUpdateService> self(this);
    try {
        const nlohmann::ordered_json info = co_await fetch();
        if (!self)
            co_return false;
        // Both texts are read before either is stored, so a member of the wrong type leaves the
        // earlier pair unchanged.
        std::optional<QString> latest = versionText(info, "version");
        std::optional<QString> download = versionText(info, "downloadUrl");
        m_latestVersion = std::move(latest);
        m_downloadUrl = std::move(download);
        if (m_latestVersion && compareVersions(*m_currentVersion, *m_latestVersion) < 0) {
            m_updateAvailable = true;
            m_dismissed = false;
            Q_EMIT changed();
            co_return true;
        }
    } catch (...) { }
    co_return false;
}

void AutoUpdateService::dismissUpdate()
{
    m_dismissed = true;
    Q_EMIT changed();
}

std::optional<QUrl> AutoUpdateService::browserOpenableUrl(const QString &address)
{
    // Strict mode rejects malformed addresses instead of repairing them.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

int AutoUpdateService::compareVersions(const QString &a, const QString &b)
{
    QList<long long> left = versionPieces(a);
    QList<long long> right = versionPieces(b);
    // Padding with zeros makes "1.2" equal to "1.2.0". Pieces compare as numbers, so "1.9" comes
    // before "1.10".
    while (left.size() < right.size())
        left.append(0);
    while (right.size() < left.size())
        right.append(0);
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}
