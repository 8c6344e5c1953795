#pragma once

#include "extraction/LearnedSource.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class BackendApiClient;

// The company's learned sources as this program knows them: read from the
// server when a window opens, kept in a file for offline use, and changed
// here at once when a user teaches or forgets one (the server is told
// after). Per shop and field the newest few, as the server keeps them.
class LearnedSourceBook : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxPerHostAndField = 3;
    // The most sources the file and a server's answer give: far more shops
    // than a company reads.
    static constexpr qsizetype maxSources = 10000;

    // `client` may be null (no server: the book stays local). An empty
    // `cacheFile` keeps nothing on disk.
    LearnedSourceBook(BackendApiClient *client, QString cacheFile, QObject *parent = nullptr);

    // The program's file: learned-sources.json in its data location.
    static QString defaultCacheFile();

    // The shop's sources, newest first.
    QList<extraction::LearnedSource> sourcesFor(const QString &host) const;
    qsizetype size() const;

    // Takes the server's list; the local one stays when it cannot be read.
    QCoro::Task<> refresh();
    // Keeps `source` as the newest of its shop and field and tells the server.
    QCoro::Task<> learn(extraction::LearnedSource source);
    // Forgets the shop's sources of `field` here and on the server.
    QCoro::Task<> forget(QString host, QString field);

Q_SIGNALS:
    void changed();

private:
    void add(const extraction::LearnedSource &source);
    void replaceAll(const nlohmann::ordered_json &list);
    void load();
    void save() const;

    BackendApiClient *m_client;
    QString m_cacheFile;
    QHash<QString, QList<extraction::LearnedSource>> m_byHost;
};
