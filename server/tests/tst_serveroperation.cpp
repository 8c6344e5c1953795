// What an operator relies on when running the service under a service manager
// and a monitoring system: options read from a configuration file with the
// command line winning, /metrics in the Prometheus text format, request ids
// and JSON log lines.
#include "ServerProcess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace {

// A default-constructed answer stands for a connection that could not be made: status 0 and no
// headers, so comparing it with an HTTP status fails in the calling test.
struct RawAnswer
{
    int status = 0;
    // insert() replaces, so a header sent twice keeps only its last value.
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

// One GET over a fresh connection, with headers the test client cannot set.
RawAnswer rawGet(const QUrl &url, const QByteArray &extraHeaders = {})
{
    // The URL has to carry an explicit port, because QUrl::port() gives -1 without one. Only the
    // path is sent; a query would be dropped.
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    if (!socket.waitForConnected(5000))
        return {};
    // extraHeaders is pasted in as it is, so each header in it must end with \r\n. "Connection:
    // close" makes the server end the stream, which is what ends the read loop below without
    // waiting out its 5 seconds.
    socket.write("GET " + url.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders
                 + "Connection: close\r\n\r\n");
    QByteArray all;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        all += socket.readAll();
    // Bytes that arrived together with the close are still buffered when the loop ends.
    all += socket.readAll();
    RawAnswer answer;
    const qsizetype headEnd = all.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = all.left(headEnd).split('\n');
    // "HTTP/1.1 200 OK" split at spaces has "200" at index 1. value() gives an empty array for a
    // missing part, so an empty answer ends up as status 0 instead of an index out of range.
    answer.status = lines.value(0).split(' ').value(1).toInt();
    for (qsizetype index = 1; index < lines.size(); ++index) {
        // Only the first colon separates, so a value that contains colons stays whole. The split
        // at \n leaves a \r on the lines, which trimmed() takes off.
        const qsizetype colon = lines[index].indexOf(':');
        answer.headers.insert(lines[index].left(colon).trimmed().toLower(),
                              lines[index].mid(colon + 1).trimmed());
    }
    // The 4 skips the blank line's \r\n\r\n. The body is kept as received; a chunked answer would
    // still contain its chunk sizes.
    answer.body = all.mid(headEnd + 4);
    return answer;
}

// A strict reader of the Prometheus text format (0.0.4): every sample belongs
// to a family announced by # TYPE before it, names and labels are well formed,
// values are numbers, a family's samples stand together, and histograms'
// buckets grow up to +Inf, which equals _count. Gives "" and the samples, or
// what is wrong.
struct Exposition
{
    // Once this is set the remaining lines are skipped, so it tells of the first bad line and
    // samples holds only what was read up to there.
    QString error;
    // The label order is part of the key, so a lookup must spell the labels in the order the
    // server writes them.
    std::map<QString, double> samples; // name{labels} as written -> value
};

// Reads line by line and carries four things along: the announced types, the family being read,
// the families already finished and the last bucket's value. The order of the lines therefore
// matters as much as their form.
Exposition parseExposition(const QByteArray &text)
{
    static const QRegularExpression typeLine(QStringLiteral(
        "^# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|histogram|summary|untyped)$"));
    static const QRegularExpression helpLine(
        QStringLiteral("^# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) .*$"));
    // Group 1 is the name, 2 the labels with braces, 3 the labels without them and 4 the value.
    // Nothing may follow the value, so a sample with a timestamp is rejected.
    static const QRegularExpression sampleLine(
        QStringLiteral("^([a-zA-Z_:][a-zA-Z0-9_:]*)(\\{((?:[a-zA-Z_][a-zA-Z0-9_]*=\"(?:[^\"\\\\\\n]"
                       "|\\\\[\\\\\"n])*\",?)*)\\})? "
                       "([-+]?(?:[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?|Inf|NaN))$"));
    Exposition result;
    QHash<QString, QString> types;
    QSet<QString> closed;
    QString current;
    // Lies below any count, so the very first bucket cannot look like a drop.
    double lastBucket = -1;
    if (!text.endsWith('\n'))
        result.error = QStringLiteral("the text does not end with a newline");
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // The split yields an empty last piece after the final newline, which must not count as a
        // bad sample.
        if (line.isEmpty() || !result.error.isEmpty())
            continue;
        if (const auto type = typeLine.match(line); type.hasMatch()) {
            if (types.contains(type.captured(1)))
                result.error = QStringLiteral("family announced twice: ") + line;
            types.insert(type.captured(1), type.captured(2));
            continue;
        }
        // A TYPE line with an unknown type also lands here and is passed over like a comment; the
        // samples below it then fail as unannounced.
        if (line.startsWith(QLatin1Char('#'))) {
            if (line.startsWith(QLatin1String("# HELP")) && !helpLine.match(line).hasMatch())
                result.error = QStringLiteral("bad HELP line: ") + line;
            continue;
        }
        const auto sample = sampleLine.match(line);
        if (!sample.hasMatch()) {
            result.error = QStringLiteral("not a sample: ") + line;
            continue;
        }
        QString family = sample.captured(1);
        static const QRegularExpression suffix(QStringLiteral("_(bucket|sum|count)$"));
        // The suffix goes only when the full name is not announced itself. So
        // marbleweft_http_request_duration_seconds_count is counted under
        // marbleweft_http_request_duration_seconds, while a counter whose own name ends in _count
        // keeps it.
        if (!types.contains(family))
            family.remove(suffix);
        if (!types.contains(family)) {
            result.error = QStringLiteral("sample of an unannounced family: ") + line;
            continue;
        }
        // A change of family finishes the previous one. With samples in the order A, B, A, the
        // step to B closes A and the third sample is reported.
        if (family != current) {
            if (closed.contains(family))
                result.error = QStringLiteral("family's samples are not together: ") + line;
            if (!current.isEmpty())
                closed.insert(current);
            current = family;
        }
        const double value
            = sample.captured(4) == QLatin1String("+Inf") ? qInf() : sample.captured(4).toDouble();
        if (types[family] == QLatin1String("histogram")
            && sample.captured(1).endsWith(QLatin1String("_bucket"))) {
            // Each label set of a histogram starts its buckets afresh. If one route ends at 7 and
            // the next begins at 2, that is no drop, and the bound 0.001 is what marks the new
            // start. Histograms with another lowest bound need this line changed.
            const bool first = sample.captured(3).contains(QLatin1String("le=\"0.001\""));
            if (!first && value < lastBucket)
                result.error = QStringLiteral("buckets shrink: ") + line;
            lastBucket = value;
        }
        // lastBucket still holds the +Inf bucket of the same label set here, provided _count comes
        // after its own buckets. A _sum between them does not disturb it.
        if (sample.captured(1).endsWith(QLatin1String("_count")) && types[family] == "histogram"
            && value != lastBucket)
            result.error = QStringLiteral("+Inf bucket differs from _count: ") + line;
        result.samples[sample.captured(1) + sample.captured(2)] = value;
    }
    return result;
}

} // namespace

// The tests share no members: each starts its own server or runs the binary once, so they can run
// alone and in any order.
class TestServerOperation : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QString err;
    };

    // Meant for commands that end by themselves, since it blocks until the process finishes or 30
    // seconds pass. Standard input is closed at once, so a command that reads it sees the end of
    // input rather than hanging.
    static Run runServer(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(MARBLEWEFT_SERVER_BINARY), arguments);
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            process.kill();
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
    }

private Q_SLOTS:
    // Compares two readings of /metrics, so the request counts are checked as differences and
    // whatever the server counted before the first reading does not matter.
    void metricsMoveWithRequests()
    {
        ServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.output()));
        const RawAnswer before = rawGet(server.url(QStringLiteral("/metrics")));
        QCOMPARE(before.status, 200);
        QCOMPARE(before.headers.value("content-type"), "text/plain; version=0.0.4; charset=utf-8");
        const Exposition first = parseExposition(before.body);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));

        for (int index = 0; index < 2; ++index)
            QCOMPARE(rawGet(server.url(QStringLiteral("/healthz"))).status, 200);
        // rawGet sends no credentials, so both paths answer 401, and the status label looked up
        // below has to say the same.
        QCOMPARE(rawGet(server.url(QStringLiteral("/api/products/4711/x"))).status, 401);
        QCOMPARE(
            rawGet(server.url(QStringLiteral("/no/such/aGVsbG8gd29ybGQgdG9rZW4gaGVyZQ"))).status,
            401);
        const Exposition after
            = parseExposition(rawGet(server.url(QStringLiteral("/metrics"))).body);
        QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
        // A series missing from a reading counts as 0, so the differences also work for labels
        // that first appear after the first reading.
        const auto value = [](const Exposition &exposition, const char *key) {
            const auto it = exposition.samples.find(QString::fromLatin1(key));
            return it == exposition.samples.end() ? 0.0 : it->second;
        };
        const char *healthz
            = "marbleweft_http_requests_total{route=\"/healthz\",method=\"GET\",status=\"200\"}";
        QCOMPARE(value(after, healthz) - value(first, healthz), 2.0);
        const char *healthzCount
            = "marbleweft_http_request_duration_seconds_count{route=\"/healthz\"}";
        QCOMPARE(value(after, healthzCount) - value(first, healthzCount), 2.0);
        // Ids and tokens in a path never become labels of their own.
        QCOMPARE(
            value(after,
                  "marbleweft_http_requests_total{route=\"/api/products/:id/x\",method=\"GET\","
                  "status=\"401\"}"),
            1.0);
        // The long last segment is folded into :id just as the number 4711 is, while the words
        // "no" and "such" stay readable.
        QCOMPARE(value(after,
                       "marbleweft_http_requests_total{route=\"/no/such/:id\",method=\"GET\","
                       "status=\"401\"}"),
                 1.0);
        // The connection that fetches the metrics is itself open, hence at least 1.
        QVERIFY(value(after, "marbleweft_http_open_connections") >= 1);
        QVERIFY(value(after, "marbleweft_database_statement_duration_seconds_count") > 0);
        QVERIFY(!before.body.contains("@"));
    }

    void metricsStayOnThisMachine()
    {
        ServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.output()));
        // Through a proxy on this machine the peer is loopback, but the client is not.
        QCOMPARE(rawGet(server.url(QStringLiteral("/metrics")), "X-Forwarded-For: 203.0.113.9\r\n")
                     .status,
                 404);

        // Port 0 lets the system pick a free port, so the test has to learn the real one from the
        // server's output.
        ServerProcess separate;
        QVERIFY2(
            separate.start({ QStringLiteral("--metrics-listen"), QStringLiteral("127.0.0.1:0") }),
            qPrintable(separate.output()));
        static const QRegularExpression metricsLine(
            QStringLiteral("metrics on (http://127\\.0\\.0\\.1:\\d+)/metrics"));
        // There is no wait here: the line must already be in the output when start() returns.
        const auto match = metricsLine.match(separate.output());
        QVERIFY2(match.hasMatch(), qPrintable(separate.output()));
        const QUrl metrics(match.captured(1));
        // With a listener of its own, /metrics disappears from the main port, and the metrics port
        // in turn does not answer /healthz.
        QCOMPARE(rawGet(separate.url(QStringLiteral("/metrics"))).status, 404);
        QCOMPARE(rawGet(metrics.resolved(QUrl(QStringLiteral("/metrics")))).status, 200);
        QCOMPARE(rawGet(metrics.resolved(QUrl(QStringLiteral("/healthz")))).status, 404);
    }

    void everyAnswerNamesItsRequest()
    {
        ServerProcess server;
        QVERIFY2(server.start({ QStringLiteral("--log-format"), QStringLiteral("json") }),
                 qPrintable(server.output()));
        // /healthz is asked twice on purpose: three different ids for two different paths show
        // that an id belongs to the request and not to the path.
        QSet<QByteArray> ids;
        for (const char *path : { "/healthz", "/healthz", "/api/nothing-here" }) {
            const RawAnswer answer = rawGet(server.url(QString::fromLatin1(path)));
            const QByteArray id = answer.headers.value("x-request-id");
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$"))
                         .match(QString::fromLatin1(id))
                         .hasMatch(),
                     id.constData());
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 3);
        // Each answered request is one JSON line naming its id.
        QVERIFY(QTest::qWaitFor(
            [&] { return server.output().count(QStringLiteral("request_id")) >= 3; }));
        int access = 0;
        for (const QString &line : server.output().split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1Char('{')))
                continue;
            // With exceptions turned off a malformed line gives a discarded value, which is no
            // object, so the check below fails and prints the line.
            const auto json = nlohmann::json::parse(line.toStdString(), nullptr, false);
            QVERIFY2(json.is_object() && json.contains("time") && json.contains("level")
                         && json.contains("component") && json.contains("message"),
                     qPrintable(line));
            if (json["component"] == "marbleweft.server.access") {
                ++access;
                QVERIFY(
                    ids.contains(QByteArray::fromStdString(json["request_id"].get<std::string>())));
            }
        }
        // Exactly one access line per request. A request from elsewhere would fail the test too,
        // through an id that is not in the set.
        QCOMPARE(access, 3);
    }

    // A serve that accepted the value would keep running into runServer's time limit, so the
    // refusal has to come before the service starts.
    void unknownLogFormatIsRefused()
    {
        QTemporaryDir dir;
        const Run run
            = runServer({ QStringLiteral("serve"), QStringLiteral("--data-dir"), dir.path(),
                          QStringLiteral("--log-format"), QStringLiteral("xml") });
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QLatin1String("--log-format is text or json")),
                 qPrintable(run.err));
    }

    // Qt Test runs configurationFile() once for each row added here, with the columns fetched by
    // name.
    void configurationFile_data()
    {
        QTest::addColumn<QString>("command");
        // A null string means that no file is written at all.
        QTest::addColumn<QString>("config"); // DIR stands for the test's folder
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("databaseIn"); // sub-folder that holds the database, if any

        QTest::newRow("the file names the data folder") << "schema"
                                                        << "# comment\n\ndata-dir = DIR/from-file\n"
                                                        << QStringList { "show" } << 0 << ""
                                                        << "from-file";
        QTest::newRow("the command line wins over the file")
            << "schema"
            << "data-dir = DIR/from-file\n"
            << QStringList { "show", "--data-dir", "DIR/from-command-line" } << 0 << ""
            << "from-command-line";
        // schema has no use for listen and max-connections but must not stumble over them, so one
        // file can serve every command here.
        QTest::newRow("other commands skip the service's own options")
            << "schema"
            << "listen = 127.0.0.1:1\nmax-connections = 5\ndata-dir = DIR/from-file\n"
            << QStringList { "show" } << 0 << ""
            << "from-file";
        // The bad listen value proves that the file was read, and it makes serve end instead of
        // running on.
        QTest::newRow("serve reads its options from the file")
            << "serve"
            << "data-dir = DIR/from-file\nlisten = nonsense\n"
            << QStringList {} << 2 << "--listen takes HOST:PORT"
            << "";
        QTest::newRow("serve refuses an option it does not have")
            << "serve"
            << "data-dir = DIR/from-file\n\nno-such-option = 1\n"
            << QStringList {} << 2 << "line 3: unknown option no-such-option"
            << "";
        QTest::newRow("a line that is not name = value")
            << "serve"
            << "= 5\n"
            << QStringList {} << 2 << "line 1: expected name = value"
            << "";
        QTest::newRow("a switch given a value") << "serve"
                                                << "help-all = 5\n"
                                                << QStringList {} << 2 << "is a switch"
                                                << "";
        QTest::newRow("the file cannot name another file")
            << "serve"
            << "config = /etc/passwd\n"
            << QStringList {} << 2 << "config cannot be set in the file"
            << "";
        QTest::newRow("a missing file")
            << "serve" << QString() << QStringList {} << 2 << "cannot read the configuration file"
            << "";
    }

    void configurationFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, config);
        QFETCH(QStringList, extra);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QString, databaseIn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("server.conf"));
        // Tests for null, not for empty, as only the missing-file row leaves the file out. The
        // block also closes the file, and so flushes it, before the server reads it.
        if (!config.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QString(config).replace(QStringLiteral("DIR"), dir.path()).toUtf8());
        }
        for (QString &argument : extra)
            argument.replace(QStringLiteral("DIR"), dir.path());

        // --config comes last, so when the command line wins it is not because its options stand
        // after the file.
        const Run run = runServer(QStringList { command } + extra
                                  + QStringList { QStringLiteral("--config"), file });
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Both folders are checked for every row. This catches a database created in the wrong
        // place as well as one left behind by a refused start.
        for (const char *folder : { "from-file", "from-command-line" }) {
            const bool has
                = QFile::exists(dir.filePath(QLatin1String(folder) + "/marbleweft.sqlite"));
            QCOMPARE(has, databaseIn == QLatin1String(folder));
        }
    }
};

// The tests create no widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestServerOperation)
#include "tst_serveroperation.moc"
