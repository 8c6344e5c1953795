/*
 * Stores in one database table where shops' pages hold their values, and answers the HTTP requests
 * that list, add and remove those entries. A POST body becomes a LearnedSource, which learn()
 * normalises, checks and writes in one transaction; the answer is then read back through list().
 * Hosts pass through normalizedHost() both when stored and when looked up, so that different
 * spellings of a shop meet the same rows. The object holds nothing but a reference to the
 * database, which must outlive it.
 */
#include "LearnedSources.h"

#include "Crypto.h"
#include "Database.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

using Json = nlohmann::ordered_json;

// The stored milliseconds are written as UTC text, so the result does not depend on the server's
// time zone: 0 becomes "1970-01-01T00:00:00.000Z".
Json LearnedSource::record() const
{
    return Json { { "host", host.toStdString() },
                  { "field", field.toStdString() },
                  { "kind", kind.toStdString() },
                  { "path", path.toStdString() },
                  { "attribute", attribute.toStdString() },
                  { "learnedBy", learnedBy.toStdString() },
                  { "learnedAt",
                    QDateTime::fromMSecsSinceEpoch(learnedAt, Qt::UTC)
                        .toString(Qt::ISODateWithMs)
                        .toStdString() } };
}

LearnedSources::LearnedSources(Database &db)
    : m_db(db)
{ }

const QStringList &LearnedSources::fields()
{
    static const QStringList all { QStringLiteral("name"), QStringLiteral("price"),
                                   QStringLiteral("sku"), QStringLiteral("brand") };
    return all;
}

QString LearnedSources::normalizedHost(const QString &host)
{
    QString normal = host.trimmed().toLower();
    if (normal.startsWith(QLatin1String("www.")))
        normal = normal.mid(4);
    return normal;
}

namespace {

// Expects a host that normalizedHost() has already been through, as capitals do not match. At
// least one dot is needed and no label may begin or end with a hyphen: "shop.example" passes,
// "localhost" and "-shop.example" do not. The length is tested before the pattern, so an overlong
// text never reaches the regular expression.
bool plausibleHost(const QString &host)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)+$"));
    return !host.isEmpty() && host.size() <= LearnedSources::maxHostLength
        && pattern.match(host).hasMatch();
}

// Empty passes because it means that the element's text is read. Otherwise names such as
// "data-price" or "xlink:href" pass, while "2x" fails on its first character.
bool plausibleAttribute(const QString &attribute)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z_:][-a-zA-Z0-9_:.]*$"));
    return attribute.isEmpty()
        || (attribute.size() <= LearnedSources::maxAttributeLength
            && pattern.match(attribute).hasMatch());
}

// Covers tabs and line breaks but not the space (0x20), which CSS paths such as "div > span" need.
bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

// Reads the columns by position, so the SELECT in list() must keep this order: host, field, kind,
// path, attribute, learned_by, learned_at.
LearnedSource sourceOf(const QSqlRecord &row)
{
    LearnedSource source;
    source.host = row.value(0).toString();
    source.field = row.value(1).toString();
    source.kind = row.value(2).toString();
    source.path = row.value(3).toString();
    source.attribute = row.value(4).toString();
    source.learnedBy = row.value(5).toString();
    source.learnedAt = row.value(6).toLongLong();
    return source;
}

} // namespace

// The checks run in order and the first that fails decides the refusal; the database is not
// touched until all have passed. The source is taken by value, so the normalised host and the new
// time do not reach the caller's object.
LearnedSources::Refusal LearnedSources::learn(LearnedSource source)
{
    source.host = normalizedHost(source.host);
    if (!plausibleHost(source.host))
        return Refusal::BadHost;
    if (!fields().contains(source.field))
        return Refusal::BadField;
    if (source.kind != QLatin1String("structured") && source.kind != QLatin1String("element"))
        return Refusal::BadKind;
    if (source.path.trimmed().isEmpty() || source.path.size() > maxPathLength
        || hasControlCharacters(source.path))
        return Refusal::BadPath;
    if (!plausibleAttribute(source.attribute))
        return Refusal::BadAttribute;
    // Reading the newest time, replacing the row and trimming the rest build on each other, so
    // they share one transaction.
    m_db.transaction([&] {
        // Times only grow per shop and field, so "newest" is never a tie.
        const auto latest = m_db.selectOne(
            QStringLiteral("SELECT MAX(learned_at) FROM learned_sources WHERE host = ? AND "
                           "field = ?"),
            { source.host, source.field });
        // MAX over no rows still gives one row, holding NULL, hence the isNull() test; a first
        // source then has no lower bound but 0.
        const qint64 after
            = latest && !latest->value(0).isNull() ? latest->value(0).toLongLong() + 1 : 0;
        // With a newest time of 5000, a clock that reads 4000 gives 5001 and one that reads 9000
        // gives 9000. A clock set back therefore cannot make the new source look older than those
        // already kept.
        source.learnedAt = std::max(QDateTime::currentMSecsSinceEpoch(), after);
        // The same place learned again is one source, now the newest.
        m_db.execute(QStringLiteral("DELETE FROM learned_sources WHERE host = ? AND field = ? "
                                    "AND kind = ? AND path = ? AND attribute = ?"),
                     { source.host, source.field, source.kind, source.path, source.attribute });
        // The row for the same place is gone by now, so learning one of three kept sources again
        // leaves three and pushes no other out.
        m_db.execute(QStringLiteral("INSERT INTO learned_sources (id, host, field, kind, path, "
                                    "attribute, learned_by, learned_at) VALUES (?, ?, ?, ?, ?, ?, "
                                    "?, ?)"),
                     { Crypto::newId(), source.host, source.field, source.kind, source.path,
                       source.attribute, source.learnedBy, source.learnedAt });
        // Newest wins: what is past the bound goes, the oldest first.
        const QList<QSqlRecord> kept = m_db.select(
            QStringLiteral("SELECT id FROM learned_sources WHERE host = ? AND field = ? "
                           "ORDER BY learned_at DESC, id DESC"),
            { source.host, source.field });
        // The rows are sorted newest first, so those from index 3 on are the oldest. With four
        // rows only the last goes; with three or fewer the loop does not run. The row just
        // inserted has the highest time and so is kept.
        for (qsizetype i = maxPerHostAndField; i < kept.size(); ++i)
            m_db.execute(QStringLiteral("DELETE FROM learned_sources WHERE id = ?"),
                         { kept[i].value(0) });
    });
    return Refusal::None;
}

QList<LearnedSource> LearnedSources::list(const QString &host)
{
    static const QString columns = QStringLiteral(
        "SELECT host, field, kind, path, attribute, learned_by, learned_at FROM learned_sources");
    // Only a truly empty host lists all shops. The text is tested before it is normalised, so a
    // host of blanks takes the second branch and finds nothing, as learn() stores no empty host.
    const QList<QSqlRecord> rows = host.isEmpty()
        ? m_db.select(
            columns + QStringLiteral(" ORDER BY learned_at DESC, id DESC LIMIT %1").arg(maxListed))
        : m_db.select(columns
                          + QStringLiteral(" WHERE host = ? ORDER BY learned_at DESC, id DESC "
                                           "LIMIT %1")
                                .arg(maxListed),
                      { normalizedHost(host) });
    QList<LearnedSource> sources;
    sources.reserve(rows.size());
    for (const QSqlRecord &row : rows)
        sources.append(sourceOf(row));
    return sources;
}

// Neither argument is checked here: a host or field that learn() would have refused simply matches
// no row it stored.
int LearnedSources::remove(const QString &host, const QString &field)
{
    const QString shop = normalizedHost(host);
    const int removed = field.isEmpty()
        ? m_db.execute(QStringLiteral("DELETE FROM learned_sources WHERE host = ?"), { shop })
        : m_db.execute(QStringLiteral("DELETE FROM learned_sources WHERE host = ? AND field = ?"),
                       { shop, field });
    return removed;
}

QString LearnedSources::refusalText(Refusal refusal)
{
    // There is no default case, so that a compiler can warn when a new Refusal has no text; the
    // return after the switch serves values outside the enumeration.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::BadHost:
        return QStringLiteral("The shop's host is not a host name.");
    case Refusal::BadField:
        return QStringLiteral("The field is one of name, price, sku and brand.");
    case Refusal::BadKind:
        return QStringLiteral("The kind is structured or element.");
    case Refusal::BadPath:
        return QStringLiteral("The path is empty, too long or holds control characters.");
    case Refusal::BadAttribute:
        return QStringLiteral("The attribute is not an attribute name.");
    }
    return {};
}

namespace {

using Json = nlohmann::ordered_json;

// A body that is not an object, a missing key and a value that is not a string all give a null
// text instead of an exception. A POST with {"kind": 3} thus ends in learn()'s BadKind refusal.
QString memberText(const Json &body, const char *key)
{
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

Json listed(const QList<LearnedSource> &sources)
{
    Json data = Json::array();
    for (const LearnedSource &source : sources)
        data.push_back(source.record());
    return data;
}

} // namespace

std::optional<ServerResponse> answerLearnedSources(LearnedSources &sources,
                                                   const ServerRequest &request, const Json &body,
                                                   const QString &callerEmail)
{
    if (request.path != QLatin1String("/api/learned-sources"))
        return std::nullopt;
    // A missing parameter and an empty one both read as empty here: GET then lists all shops,
    // while DELETE refuses.
    const QString host = request.query.queryItemValue(QStringLiteral("host"));
    if (request.method == "GET")
        return ServerResponse::json(
            Json { { "success", true }, { "data", listed(sources.list(host)) } });
    if (request.method == "POST") {
        LearnedSource source;
        source.host = memberText(body, "host");
        source.field = memberText(body, "field");
        source.kind = memberText(body, "kind");
        source.path = memberText(body, "path");
        source.attribute = memberText(body, "attribute");
        // Taken from the caller's account and not from the body, so a "learnedBy" member in the
        // request has no effect.
        source.learnedBy = callerEmail;
        const LearnedSources::Refusal refusal = sources.learn(source);
        if (refusal != LearnedSources::Refusal::None)
            return ServerResponse::error(400, LearnedSources::refusalText(refusal));
        return ServerResponse::json(
            Json { { "success", true },
                   { "data", listed(sources.list(LearnedSources::normalizedHost(source.host))) } },
            201);
    }
    if (request.method == "DELETE") {
        const QString field = request.query.queryItemValue(QStringLiteral("field"));
        // remove() would find nothing for an empty host and the client would read a success with 0
        // removed; the error tells it what was left out.
        if (host.isEmpty())
            return ServerResponse::error(400, QStringLiteral("Name the shop's host."));
        return ServerResponse::json(
            Json { { "success", true }, { "removed", sources.remove(host, field) } });
    }
    return ServerResponse::error(405, QStringLiteral("Method not allowed"));
}
