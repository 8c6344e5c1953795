#pragma once

#include "HttpServer.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

class Database;

// One place on a shop's pages that a user's choice showed to hold a field's
// value: a path into the page's structured data, or an element's CSS path
// (with the attribute to read, empty for its text).
struct LearnedSource
{
    QString host; // the shop's host, lower case, without "www."
    QString field; // "name", "price", "sku" or "brand"
    QString kind; // "structured" or "element"
    QString path;
    QString attribute;
    QString learnedBy; // the account's e-mail address; empty when unknown
    qint64 learnedAt = 0; // ms since the epoch

    // {"host", "field", "kind", "path", "attribute", "learnedBy", "learnedAt" (ISO 8601)}
    nlohmann::ordered_json record() const;
};

// Where the company's users found the values the readers missed, shared by
// everyone in the company: the program reads a learned source first on the
// next page of that shop. At most maxPerHostAndField per shop and field; a
// new one pushes the oldest out, and learning one already kept makes it the
// newest. The command line and the back office call these functions; the
// program reaches them through the API.
class LearnedSources
{
public:
    static constexpr int maxPerHostAndField = 3;
    static constexpr qsizetype maxHostLength = 253;
    static constexpr qsizetype maxPathLength = 2000;
    static constexpr qsizetype maxAttributeLength = 100;
    // More than the program keeps for offline use; a list longer than this
    // is cut, newest first.
    static constexpr int maxListed = 10000;

    enum class Refusal { None, BadHost, BadField, BadKind, BadPath, BadAttribute };

    explicit LearnedSources(Database &db);

    static const QStringList &fields();
    // "WWW.Shop.Example" and "shop.example" are one shop.
    static QString normalizedHost(const QString &host);

    // Checks and keeps `source` (its host normalised, learnedAt now).
    Refusal learn(LearnedSource source);
    // Newest first; of one shop when `host` is not empty.
    QList<LearnedSource> list(const QString &host = {});
    // The shop's sources, of one field when `field` is not empty; gives how
    // many went.
    int remove(const QString &host, const QString &field = {});

    static QString refusalText(Refusal refusal);

private:
    Database &m_db;
};

// The answer to a request on /api/learned-sources (absent for other paths):
// GET [?host=HOST] lists them newest first, POST {host, field, kind, path,
// attribute} learns one and answers 201 with the shop's list, DELETE
// ?host=HOST[&field=FIELD] forgets them.
std::optional<ServerResponse> answerLearnedSources(LearnedSources &sources,
                                                   const ServerRequest &request,
                                                   const nlohmann::ordered_json &body,
                                                   const QString &callerEmail);
