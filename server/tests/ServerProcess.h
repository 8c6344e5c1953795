#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>
#include <memory>
#include <nlohmann/json.hpp>

// A real marbleweft-server for a test, on 127.0.0.1 with a port the system
// picks, on a fresh database: a SQLite file in a temporary folder, or, when
// MARBLEWEFT_TEST_POSTGRES names a PostgreSQL server (tests/with-postgres.sh
// sets it), a database of its own there that is dropped afterwards.
class ServerProcess
{
public:
    ServerProcess();
    // A second server on the storage of `first` (which must outlive it), as
    // an operator runs several processes on one database.
    struct SameStorageAs
    {
        const ServerProcess &first;
    };
    explicit ServerProcess(SameStorageAs same);
    ~ServerProcess();

    // Starts the server and waits for its ready line; false on failure.
    bool start(const QStringList &extraArguments = {});
    void stop();
    bool isRunning() const { return m_process && m_process->state() == QProcess::Running; }
    QUrl url(const QString &path = QString()) const;
    QString output() const { return m_output; }
    bool usesPostgres() const { return !m_postgresUrl.isEmpty(); }
    QString dataDir() const { return m_dir.path(); }

    struct CommandResult
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs an administration command on the same storage, with `input` on
    // its standard input.
    CommandResult admin(const QStringList &arguments, const QByteArray &input = {}) const;

    // The options that name this server's storage (--data-dir, or
    // --database and --key-file).
    QStringList storageArguments() const;
    QString keyFile() const { return m_dir.path() + QStringLiteral("/server.key"); }

    // Runs a statement on the server's database directly (to age tokens,
    // look at what is stored); gives the rows as lists of values.
    QList<QVariantList> sql(const QString &statement, const QVariantList &values = {}) const;

private:
    QTemporaryDir m_dir;
    QStringList m_sharedStorage;
    QString m_postgresUrl;
    QString m_databaseName;
    std::unique_ptr<QProcess> m_process;
    QUrl m_url;
    QString m_output;
};

// Runs marbleweft-server with exactly these arguments (no storage options
// added) and `input` on its standard input.
ServerProcess::CommandResult runServerCommand(const QStringList &arguments,
                                              const QByteArray &input = {});

// Sends one request to the server and gives status and decoded body.
struct Answer
{
    int status = 0;
    nlohmann::ordered_json body;
    QByteArray raw;
    QByteArray header(const QByteArray &name) const;
    QList<QPair<QByteArray, QByteArray>> headers;
};
Answer call(const QUrl &url, const QByteArray &method, const nlohmann::ordered_json &body = nullptr,
            const QString &accessToken = QString());
Answer callRaw(const QUrl &url, const QByteArray &method, const QByteArray &body,
               const QString &accessToken = QString());
// With headers of the caller's choice (X-Forwarded-For of a proxy in front).
Answer callWithHeaders(const QUrl &url, const QByteArray &method,
                       const nlohmann::ordered_json &body,
                       const QList<QPair<QByteArray, QByteArray>> &headers,
                       const QString &accessToken = QString());

// The bytes of an authenticator secret as the server shows it (Base32).
QByteArray decodeBase32(const QString &text);

// The text member `key` of a JSON object; empty when it is not a text.
QString jsonText(const nlohmann::ordered_json &value, const char *key);
