#include "viewmodels/product/LearnedSourceBook.h"

#include "backend/BackendApiClient.h"
#include "common/BoundedJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <exception>

using extraction::LearnedSource;
using Json = nlohmann::ordered_json;

namespace {

// The cache holds nothing secret, but is no one else's business either.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A cache file larger than this is not one the program wrote.
constexpr qint64 maxCacheBytes = 8 * 1024 * 1024;

bool samePlace(const LearnedSource &a, const LearnedSource &b)
{
    return a.field == b.field && a.kind == b.kind && a.path == b.path && a.attribute == b.attribute;
}

} // namespace

LearnedSourceBook::LearnedSourceBook(BackendApiClient *client, QString cacheFile, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cacheFile(std::move(cacheFile))
{
    load();
}

QString LearnedSourceBook::defaultCacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/learned-sources.json");
}

QList<LearnedSource> LearnedSourceBook::sourcesFor(const QString &host) const
{
    return m_byHost.value(host);
}

qsizetype LearnedSourceBook::size() const
{
    qsizetype count = 0;
    for (const QList<LearnedSource> &sources : m_byHost)
        count += sources.size();
    return count;
}

// Newest first: `source` goes in front of its shop's list, the same place
// once, and what is past the bound for its field goes.
void LearnedSourceBook::add(const LearnedSource &source)
{
    QList<LearnedSource> &sources = m_byHost[source.host];
    sources.removeIf([&source](const LearnedSource &kept) { return samePlace(kept, source); });
    sources.prepend(source);
    int ofField = 0;
    sources.removeIf([&source, &ofField](const LearnedSource &kept) {
        return kept.field == source.field && ++ofField > maxPerHostAndField;
    });
}

void LearnedSourceBook::replaceAll(const Json &list)
{
    m_byHost.clear();
    if (!list.is_array())
        return;
    qsizetype taken = 0;
    // The list is newest first: added oldest first, each goes in front.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (taken == maxSources)
            break;
        if (const std::optional<LearnedSource> source = LearnedSource::fromJson(*it)) {
            add(*source);
            ++taken;
        }
    }
}

void LearnedSourceBook::load()
{
    if (m_cacheFile.isEmpty())
        return;
    QFile file(m_cacheFile);
    if (file.size() > maxCacheBytes || !file.open(QIODevice::ReadOnly))
        return;
    replaceAll(BoundedJson::parse(file.readAll()));
}

void LearnedSourceBook::save() const
{
    if (m_cacheFile.isEmpty())
        return;
    Json list = Json::array();
    for (const QList<LearnedSource> &sources : m_byHost) {
        for (const LearnedSource &source : sources)
            list.push_back(source.toJson());
    }
    QDir().mkpath(QFileInfo(m_cacheFile).absolutePath());
    QSaveFile file(m_cacheFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(ownerOnly);
    file.write(QByteArray::fromStdString(list.dump()));
    file.commit();
}

QCoro::Task<> LearnedSourceBook::refresh()
{
    if (!m_client)
        co_return;
    try {
        const Json answer = co_await m_client->getLearnedSources();
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_array())
            co_return;
        replaceAll(*data);
        save();
        Q_EMIT changed();
    } catch (const std::exception &) {
        // Offline or refused: the kept list serves until the next window.
    }
}

QCoro::Task<> LearnedSourceBook::learn(LearnedSource source)
{
    add(source);
    save();
    Q_EMIT changed();
    if (!m_client)
        co_return;
    try {
        co_await m_client->learnSource(source.toJson());
    } catch (const std::exception &) {
        // Kept here; the server hears of the next choice.
    }
}

QCoro::Task<> LearnedSourceBook::forget(QString host, QString field)
{
    if (auto it = m_byHost.find(host); it != m_byHost.end()) {
        it->removeIf([&field](const LearnedSource &kept) { return kept.field == field; });
        if (it->isEmpty())
            m_byHost.erase(it);
    }
    save();
    Q_EMIT changed();
    if (!m_client)
        co_return;
    try {
        co_await m_client->forgetLearnedSources(host, field);
    } catch (const std::exception &) { }
}
