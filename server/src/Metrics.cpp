/*
 * Gathers request, database, sign-in, CRM and AI relay figures in memory and writes them out in
 * the Prometheus text format. The recording methods and exposition() take the same mutex, so calls
 * may come from several threads and a written page is one consistent moment. Series whose labels
 * vary pass through bounded(), which stops a family from growing without limit, and routeLabel()
 * folds paths into a smaller set of labels. The totals start at zero with the process and are not
 * reset here.
 */
#include "Metrics.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Latency buckets in seconds: from a cached read to a slow CRM push.
constexpr double bucketBounds[]
    = { 0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10 };
// Twelve finite buckets; the "+Inf" bucket is not stored but written from the total count.
constexpr std::size_t bucketCount = std::size(bucketBounds);

double secondsOf(std::chrono::nanoseconds took)
{
    return std::chrono::duration<double>(took).count();
}

// Backslash, quote and line break are the characters the format escapes in label values. One pass
// over the input keeps the added backslashes from being escaped again.
QByteArray escaped(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The extra label goes last, as in {route="/api",le="0.5"}. Without any label the result is empty
// rather than "{}".
template<typename Labels>
QByteArray labelText(const Labels &labels, const QByteArray &extraName = {},
                     const QByteArray &extraValue = {})
{
    QByteArray out;
    for (const auto &[name, value] : labels)
        out += (out.isEmpty() ? "" : ",") + name + "=\"" + escaped(value) + '"';
    if (!extraName.isEmpty())
        out += (out.isEmpty() ? "" : ",") + extraName + "=\"" + escaped(extraValue) + '"';
    return out.isEmpty() ? QByteArray() : '{' + out + '}';
}

// Twelve significant digits hide binary rounding, so the bound 0.1 is written "0.1". The bounds
// become label values, and a changed spelling would start a new series.
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 12);
}

// The format wants these lines once per family, ahead of its samples, so callers write them before
// looping over the series.
void header(QByteArray &out, const char *name, const char *type, const char *help)
{
    out += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
}

// The stored buckets each count their own range, while the format wants running totals: stored 1,
// 0, 2 is written as 1, 1, 3. The buckets must already be allocated, as they are indexed
// unchecked.
template<typename Labels, typename Histogram>
void writeHistogram(QByteArray &out, const char *name, const Labels &labels,
                    const Histogram &histogram)
{
    quint64 cumulative = 0;
    for (std::size_t index = 0; index < bucketCount; ++index) {
        cumulative += histogram.buckets[index];
        out += QByteArray(name) + "_bucket" + labelText(labels, "le", number(bucketBounds[index]))
            + ' ' + QByteArray::number(cumulative) + '\n';
    }
    // Uses the total count, which includes observations above 10 seconds that lie in no stored
    // bucket.
    out += QByteArray(name) + "_bucket" + labelText(labels, "le", "+Inf") + ' '
        + QByteArray::number(histogram.count) + '\n';
    out += QByteArray(name) + "_sum" + labelText(labels) + ' ' + number(histogram.sum) + '\n';
    out += QByteArray(name) + "_count" + labelText(labels) + ' '
        + QByteArray::number(histogram.count) + '\n';
}

template<typename Map> void writeCounters(QByteArray &out, const char *name, const Map &family)
{
    for (const auto &[labels, value] : family)
        out += QByteArray(name) + labelText(labels) + ' ' + QByteArray::number(value) + '\n';
}

} // namespace

void Metrics::Histogram::observe(double seconds)
{
    // Allocated on first use, so that a histogram newly created by a map lookup works without
    // further setup.
    if (buckets.empty())
        buckets.assign(bucketCount, 0);
    // Bounds are inclusive: 0.005 falls into the bucket for 0.005, and 0.03 into the one for 0.05.
    // A value of 12 runs past the last bound and adds only to the sum and the count.
    std::size_t index = 0;
    while (index < bucketCount && seconds > bucketBounds[index])
        ++index;
    if (index < bucketCount)
        ++buckets[index];
    sum += seconds;
    ++count;
}

Metrics &Metrics::instance()
{
    static Metrics metrics;
    return metrics;
}

// A series that exists goes on counting when its family is full; only a new combination is
// redirected. The redirected series is itself added past the limit, so a family can reach
// maxSeriesPerFamily + 1. The caller must hold m_mutex, as the family is read here.
template<typename Family> Metrics::Labels Metrics::bounded(const Family &family, Labels labels)
{
    if (family.size() < maxSeriesPerFamily || family.count(labels))
        return labels;
    // All values are replaced, not just the unusual one, so that the overflow lands in one series
    // instead of one per route or status.
    for (auto &[name, value] : labels)
        value = "other";
    return labels;
}

void Metrics::recordRequest(const QByteArray &route, const QByteArray &method, int status,
                            std::chrono::nanoseconds took)
{
    // Methods are whatever a client sent: only the ones this server answers
    // get a series of their own.
    static const QByteArrayList knownMethods { "GET", "HEAD", "POST", "PUT", "PATCH", "DELETE" };
    const QByteArray methodLabel = knownMethods.contains(method) ? method : "other";
    const std::lock_guard lock(m_mutex);
    ++m_requests[bounded(m_requests,
                         { { "route", route },
                           { "method", methodLabel },
                           { "status", QByteArray::number(status) } })];
    // Timed by route alone: each histogram takes 15 lines (12 buckets, "+Inf", sum and count),
    // which method and status would multiply.
    m_requestSeconds[bounded(m_requestSeconds, { { "route", route } })].observe(secondsOf(took));
}

void Metrics::connectionOpened()
{
    const std::lock_guard lock(m_mutex);
    ++m_openConnections;
}

// Must be called once for each connectionOpened(), or the gauge drifts for the rest of the
// process.
void Metrics::connectionClosed()
{
    const std::lock_guard lock(m_mutex);
    --m_openConnections;
}

void Metrics::recordStatement(std::chrono::nanoseconds took, bool failed)
{
    const std::lock_guard lock(m_mutex);
    // Failed statements are timed as well, so the histogram's count covers them and the errors are
    // a part of it.
    m_statementSeconds.observe(secondsOf(took));
    if (failed)
        ++m_databaseErrors;
}

void Metrics::countSignInFailure()
{
    const std::lock_guard lock(m_mutex);
    ++m_signInFailures;
}

void Metrics::countLockout()
{
    const std::lock_guard lock(m_mutex);
    ++m_lockouts;
}

void Metrics::countCrmPush(const QByteArray &system, const QByteArray &outcome)
{
    const std::lock_guard lock(m_mutex);
    ++m_crmPushes[bounded(m_crmPushes, { { "system", system }, { "outcome", outcome } })];
}

void Metrics::countAiRelayCall(const QByteArray &provider, int status)
{
    const std::lock_guard lock(m_mutex);
    ++m_aiRelayCalls[bounded(
        m_aiRelayCalls, { { "provider", provider }, { "status", QByteArray::number(status) } })];
}

QByteArray Metrics::exposition() const
{
    const std::lock_guard lock(m_mutex);
    QByteArray out;
    header(out, "marbleweft_http_requests_total", "counter",
           "Requests answered, by route, method and status.");
    writeCounters(out, "marbleweft_http_requests_total", m_requests);
    header(out, "marbleweft_http_request_duration_seconds", "histogram",
           "Time from a request's head to its answer, by route.");
    for (const auto &[labels, histogram] : m_requestSeconds)
        writeHistogram(out, "marbleweft_http_request_duration_seconds", labels, histogram);
    header(out, "marbleweft_http_open_connections", "gauge", "Client connections open now.");
    out += "marbleweft_http_open_connections " + QByteArray::number(m_openConnections) + '\n';
    header(out, "marbleweft_database_statement_duration_seconds", "histogram",
           "Time a database statement took.");
    // Before the first statement the buckets are empty, and writeHistogram() would read past their
    // end. This const method fills a copy with zeros instead. The per-route histograms need no
    // such care, since recordRequest() observes a value as soon as it creates one.
    Histogram statements = m_statementSeconds;
    if (statements.buckets.empty())
        statements.buckets.assign(bucketCount, 0);
    writeHistogram(out, "marbleweft_database_statement_duration_seconds", Labels {}, statements);
    header(out, "marbleweft_database_errors_total", "counter", "Database statements that failed.");
    out += "marbleweft_database_errors_total " + QByteArray::number(m_databaseErrors) + '\n';
    header(out, "marbleweft_signin_failures_total", "counter",
           "Sign-ins refused for a wrong password or code.");
    out += "marbleweft_signin_failures_total " + QByteArray::number(m_signInFailures) + '\n';
    header(out, "marbleweft_signin_lockouts_total", "counter",
           "Sign-ins refused because the account or address was locked.");
    out += "marbleweft_signin_lockouts_total " + QByteArray::number(m_lockouts) + '\n';
    header(out, "marbleweft_crm_pushes_total", "counter",
           "Products pushed to the company's CRM, by system and outcome.");
    writeCounters(out, "marbleweft_crm_pushes_total", m_crmPushes);
    header(out, "marbleweft_ai_relay_calls_total", "counter",
           "AI provider calls relayed for the program, by provider and status.");
    writeCounters(out, "marbleweft_ai_relay_calls_total", m_aiRelayCalls);
    return out;
}

// Replaces the parts of a path that look like ids, so that requests for different records share a
// series: "/api/products/12345" becomes "/api/products/:id". A segment with a capital or more than
// 40 characters is replaced too.
QByteArray routeLabel(const QString &path)
{
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9_.-]{0,39}$"));
    // Needed beside the word pattern because some ids also look like words: "deadbeefdeadbeef"
    // passes as a word but is 16 hex digits. Lower-case words of 24 letters or more are folded as
    // well.
    static const QRegularExpression idLike(
        QStringLiteral("^\\d+$|^[0-9a-f-]{16,}$|^[A-Za-z0-9_-]{24,}$"));
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArray route;
    // Only the first five segments are kept, so "/a/b/c/d/e/f/g" gives "/a/b/c/d/e/:more" and long
    // paths cannot make ever new labels by their depth.
    for (qsizetype index = 0; index < std::min<qsizetype>(segments.size(), 5); ++index) {
        const QString &segment = segments[index];
        const bool plain = word.match(segment).hasMatch() && !idLike.match(segment).hasMatch();
        route += '/' + (plain ? segment.toUtf8() : QByteArray(":id"));
    }
    if (segments.size() > 5)
        route += "/:more";
    return route.isEmpty() ? QByteArray("/") : route;
}
