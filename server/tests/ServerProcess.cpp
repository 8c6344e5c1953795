/*
 * Runs the server program as a child process for tests, reads its storage directly and sends it
 * HTTP requests. Storage is an SQLite file in a directory of the instance or, when
 * MARBLEWEFT_TEST_POSTGRES is set, a database created by the constructor and dropped by the
 * destructor. start and admin both pass storageArguments, so they work on the same data. url is of
 * use only after start has succeeded, as the port is learned from the server's output. The call
 * functions share send, which waits for the response and tries its body as JSON.
 */
#include "ServerProcess.h"

#include "TestSupport.h"
#include "net/HttpClient.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace {

// Limits the whole start-up, not a single wait for output.
constexpr int startLimitMs = 20000;

// The server that was built beside the test, unless MARBLEWEFT_SERVER
// names another (an installed or instrumented build).
QString serverBinary()
{
    const QString chosen
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("MARBLEWEFT_SERVER"));
    return chosen.isEmpty() ? QStringLiteral(MARBLEWEFT_SERVER_BINARY) : chosen;
}

// Runs statements on a PostgreSQL database through a connection of its own.
template<typename Work> void withPostgres(const QUrl &url, const QString &database, Work work)
{
    // Qt keeps connections in a registry by name; a fresh name keeps this one from replacing
    // another that is open.
    const QString name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(database);
        if (!db.open())
            throw std::runtime_error("cannot reach PostgreSQL: "
                                     + db.lastError().text().toStdString());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

ServerProcess::ServerProcess()
    : m_postgresUrl(
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("MARBLEWEFT_TEST_POSTGRES")))
{
    if (!m_postgresUrl.isEmpty()) {
        // A letter first and then lower-case hex digits, so the name needs no quoting in the
        // statements below, where an identifier cannot be a bound value.
        m_databaseName
            = QStringLiteral("mw_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        // Connects to the postgres database because the new one does not exist yet.
        withPostgres(QUrl(m_postgresUrl), QStringLiteral("postgres"), [this](QSqlDatabase &db) {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(m_databaseName)))
                throw std::runtime_error("cannot create a test database: "
                                         + query.lastError().text().toStdString());
        });
    }
}

// Borrows the other instance's storage and sets no database name, so this destructor drops
// nothing. The other one must live longer, since its destructor removes the database.
ServerProcess::ServerProcess(SameStorageAs same)
    : m_sharedStorage(same.first.storageArguments())
{ }

ServerProcess::~ServerProcess()
{
    // The server goes first, so that it is no longer working on the database when that is dropped.
    stop();
    if (!m_databaseName.isEmpty()) {
        try {
            withPostgres(QUrl(m_postgresUrl), QStringLiteral("postgres"), [this](QSqlDatabase &db) {
                // FORCE closes connections that are still open, which would otherwise make the
                // drop fail.
                QSqlQuery(db).exec(
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_databaseName));
            });
        } catch (const std::exception &) {
            // The throw-away cluster goes anyway.
        }
    }
}

// Borrowed arguments win over the instance's own. With PostgreSQL the database name replaces the
// path of the configured URL, while the key file still lies in the instance's directory.
QStringList ServerProcess::storageArguments() const
{
    if (!m_sharedStorage.isEmpty())
        return m_sharedStorage;
    if (m_postgresUrl.isEmpty())
        return { QStringLiteral("--data-dir"), m_dir.path() };
    QUrl url(m_postgresUrl);
    url.setPath(QLatin1Char('/') + m_databaseName);
    return { QStringLiteral("--database"), url.toString(), QStringLiteral("--key-file"),
             m_dir.path() + QStringLiteral("/server.key") };
}

// Can be called again to restart on the same storage; port 0 lets the system choose, so the
// address may change each time. Returns false if the program ends early or does not report its
// address in time, with its output left in m_output.
bool ServerProcess::start(const QStringList &extraArguments)
{
    stop();
    m_output.clear();
    m_process = std::make_unique<QProcess>();
    // Lets the address be found whichever of the two output streams the server writes it to.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments { QStringLiteral("serve"), QStringLiteral("--listen"),
                            QStringLiteral("127.0.0.1:0") };
    arguments << storageArguments() << extraArguments;
    m_process->start(serverBinary(), arguments);
    static const QRegularExpression ready(
        QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QDeadlineTimer deadline(startLimitMs);
    while (!deadline.hasExpired()) {
        // At least 1 ms, as the time may run out between the loop's check and this call. A failed
        // wait ends the loop only if the process is no longer running.
        if (!m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            if (m_process->state() != QProcess::Running)
                break;
            continue;
        }
        m_output += QString::fromUtf8(m_process->readAll());
        // Searches all output so far, because the line need not come first or in one read.
        const auto match = ready.match(m_output);
        if (match.hasMatch()) {
            m_url = QUrl(match.captured(1));
            // Keep reading its log so the pipe never fills.
            QObject::connect(m_process.get(), &QProcess::readyRead, m_process.get(),
                             [this] { m_output += QString::fromUtf8(m_process->readAll()); });
            return true;
        }
    }
    m_output += QString::fromUtf8(m_process->readAll());
    return false;
}

// Does nothing without a process, so start and the destructor can call it freely. The server has
// ten seconds to finish in good order before it is killed.
void ServerProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }
    // The remaining output has to be fetched before the process object is destroyed.
    m_output += QString::fromUtf8(m_process->readAll());
    m_process.reset();
}

QUrl ServerProcess::url(const QString &path) const
{
    QUrl url = m_url;
    // Split by hand because setPath would take the question mark as part of the path: "/a?b=1"
    // gives path /a and query b=1.
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    url.setPath(question < 0 ? path : path.left(question));
    if (question >= 0)
        url.setQuery(path.mid(question + 1));
    return url;
}

ServerProcess::CommandResult ServerProcess::admin(const QStringList &arguments,
                                                  const QByteArray &input) const
{
    return runServerCommand(QStringList(arguments) << storageArguments(), input);
}

ServerProcess::CommandResult runServerCommand(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(serverBinary(), arguments);
    process.write(input);
    // Signals the end of input; a command that reads its input to the end would otherwise wait
    // until the time limit.
    process.closeWriteChannel();
    ServerProcess::CommandResult result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the kill to take effect, so that the exit status read next is final.
        process.waitForFinished();
    }
    // -1 stands for a crash or a kill, keeping it apart from the codes the command returns itself.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Binds values by position and returns each row as a list in column order; a statement without a
// result set gives an empty list. A failing statement throws, which fails the test at that point.
QList<QVariantList> ServerProcess::sql(const QString &statement, const QVariantList &values) const
{
    QList<QVariantList> rows;
    auto run = [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(statement);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw std::runtime_error("test statement failed: "
                                     + query.lastError().text().toStdString());
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            rows.append(row);
        }
    };
    if (!m_postgresUrl.isEmpty()) {
        withPostgres(QUrl(m_postgresUrl), m_databaseName, run);
        return rows;
    }
    const QString name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_dir.path() + QStringLiteral("/marbleweft.sqlite"));
        // The server may hold a lock on the same file, so wait up to five seconds for it instead
        // of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw std::runtime_error("cannot open the test database");
        run(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Gives the first match, ignoring case. A missing header and an empty one look the same to the
// caller.
QByteArray Answer::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

namespace {

Answer send(const QUrl &url, const QByteArray &method, const QByteArray &body,
            const QList<QPair<QByteArray, QByteArray>> &headers, const QString &accessToken)
{
    HttpClient client;
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    // Leaves redirects to the test, which can then check their status and Location.
    request.followRedirects = false;
    request.timeout = std::chrono::seconds(30);
    request.maxBodyBytes = 64 * 1024 * 1024;
    if (!body.isEmpty())
        request.headers.append(
            { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json") });
    if (!accessToken.isEmpty())
        request.headers.append(
            { QByteArrayLiteral("Authorization"), "Bearer " + accessToken.toLatin1() });
    // Added after the headers set above, not in place of them.
    request.headers << headers;
    const HttpResponse response = await(client.send(request));
    Answer answer;
    answer.status = response.status;
    answer.raw = response.body;
    answer.headers = response.headers;
    // Parsed without exceptions, since pages and downloads are not JSON; body is then null and the
    // bytes remain in raw.
    answer.body = nlohmann::ordered_json::parse(response.body.constData(),
                                                response.body.constData() + response.body.size(),
                                                nullptr, false);
    if (answer.body.is_discarded())
        answer.body = nullptr;
    return answer;
}

} // namespace

Answer callRaw(const QUrl &url, const QByteArray &method, const QByteArray &body,
               const QString &accessToken)
{
    return send(url, method, body, {}, accessToken);
}

Answer callWithHeaders(const QUrl &url, const QByteArray &method,
                       const nlohmann::ordered_json &body,
                       const QList<QPair<QByteArray, QByteArray>> &headers,
                       const QString &accessToken)
{
    // A null value sends no body and so no Content-Type; to send an empty object, pass Json's
    // object() and not a default value.
    return send(url, method, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()),
                headers, accessToken);
}

Answer call(const QUrl &url, const QByteArray &method, const nlohmann::ordered_json &body,
            const QString &accessToken)
{
    return callRaw(url, method,
                   body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()),
                   accessToken);
}

// Each character adds five bits and a byte is taken once eight are there. For "MZXW6", M (12) and
// Z (25) make 409 in ten bits; shifted right by two that is 102, the letter f, and two bits stay
// for the next byte. The whole text gives "foo", with the last bit dropped.
QByteArray decodeBase32(const QString &text)
{
    static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray out;
    quint64 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const qsizetype value = alphabet.indexOf(char(c.toUpper().toLatin1()));
        // Skips padding, spaces and hyphens, so a key grouped for reading can be passed as it is.
        if (value < 0)
            continue;
        buffer = (buffer << 5) | quint64(value);
        bits += 5;
        if (bits >= 8) {
            // Bits already used stay in the buffer; the mask cuts them off, and they shift out at
            // the top in time.
            out.append(char((buffer >> (bits - 8)) & 0xff));
            bits -= 8;
        }
    }
    return out;
}

QString jsonText(const nlohmann::ordered_json &value, const char *key)
{
    // The key must be known to exist before the const operator[] is used, which does not allow a
    // missing one. A missing key and a value of another type both give an empty string.
    return value.is_object() && value.contains(key) && value[key].is_string()
        ? QString::fromStdString(value[key].get<std::string>())
        : QString();
}
