// The service when its storage misbehaves (a SQLite file locked by another
// process or removed under it, PostgreSQL restarted while it runs) and when
// the operator gets it wrong (a lost or wrong key file, a shared data
// folder, a database password on the command line).

#include "ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

using Json = nlohmann::ordered_json;

// Runs a real server process per test, breaks its storage or its setup from outside, and checks
// the HTTP status codes, exit codes, file modes and log text that come back. Most tests begin with
// startSignedIn, which fills m_server and m_token; feedback then serves as the standard probe
// write, and it needs that token. Every test works on the backend the run was set up for, asked
// through usesPostgres, and tests made for one backend skip on the other. The fault is applied
// after the server is up, or between a stop and the next start when the server must meet it while
// starting.
class ServerFaultsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    // Access token of the account registered last; it belongs to the current m_server, so
    // startSignedIn sets both together.
    QString m_token;

    // The account is registered over HTTP, so on return the server has already completed one write
    // to healthy storage. A later failure therefore comes from the fault the test adds.
    void startSignedIn(const QStringList &arguments = {})
    {
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->start(arguments), qPrintable(m_server->output()));
        const Answer registered = call(m_server->url(QStringLiteral("/api/auth/register")), "POST",
                                       Json { { "email", "ada@example.com" },
                                              { "password", "analytical engine" },
                                              { "consent", Json::object() } });
        QCOMPARE(registered.status, 201);
        m_token = QString::fromStdString(registered.body["accessToken"].get<std::string>());
    }

    // Returns the permission bits, or -1 when stat fails, a value no expected mode equals, so a
    // missing file fails the comparison too. The mask 07777 drops the file type but keeps the
    // sticky bit: a folder with st_mode 041777 gives 01777.
    static int modeOf(const QString &path)
    {
        // The word struct is needed because the function stat hides the type of the same name.
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                       : -1;
    }

    // Sends one small authenticated write and returns only its status; each 201 stands for a
    // stored row, which the restart test counts.
    int feedback()
    {
        return call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                    Json { { "rating", 5 } }, m_token)
            .status;
    }

    // Every process of the throw-away PostgreSQL cluster: its postmaster
    // and the backends it started.
    static QList<qint64> postgresProcesses()
    {
        // The first line of postmaster.pid is the process id of the postmaster. If the file cannot
        // be opened the list stays empty, which the caller treats as a failure.
        QFile pidFile(QProcessEnvironment::systemEnvironment().value(
                          QStringLiteral("MARBLEWEFT_TEST_POSTGRES_DATA"))
                      + QStringLiteral("/postmaster.pid"));
        if (!pidFile.open(QIODevice::ReadOnly))
            return {};
        const qint64 postmaster = pidFile.readLine().trimmed().toLongLong();
        QList<qint64> processes { postmaster };
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            // Entries without a readable stat file, such as a process that ended after the
            // listing, are passed over.
            QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // The command name in parentheses may itself hold spaces or brackets, so splitting
            // starts after the last ')'. From "4242 (postgres) S 4200 1" the rest is "S 4200 1":
            // field 0 is the state, field 1 the parent, and 4242 is added if the postmaster is
            // 4200.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toLongLong() == postmaster)
                processes.append(entry.toLongLong());
        }
        return processes;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed check, so
    // no server is carried into the next one.
    void cleanup() { m_server.reset(); }

    // Writes wait for a lock another process holds (SQLite) or for a paused
    // PostgreSQL; meanwhile the health check and the static pages answer,
    // and the writes go through once the database is back.
    void aStalledDatabaseHoldsOnlyTheRequestsThatUseIt()
    {
        // The wait must outlast the stall. Even if both page checks below use their full 20
        // seconds, 40 seconds stay under these 60, so the writes are still waiting when the
        // database returns.
        startSignedIn({ QStringLiteral("--database-wait-ms"), QStringLiteral("60000") });
        QSqlDatabase locker;
        const QString name = QUuid::createUuid().toString();
        QList<qint64> paused;
        if (m_server->usesPostgres()) {
            paused = postgresProcesses();
            // The postmaster alone is not enough: backends serve the queries, and any left running
            // would go on answering.
            QVERIFY(paused.size() > 1);
            for (const qint64 process : paused)
                QCOMPARE(::kill(pid_t(process), SIGSTOP), 0);
        } else {
            locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            locker.setDatabaseName(m_server->dataDir() + QStringLiteral("/marbleweft.sqlite"));
            QVERIFY(locker.open());
            // EXCLUSIVE takes the write lock at once, where a plain BEGIN would wait for the first
            // statement that needs it.
            QVERIFY(QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        // May run twice: the list is cleared and the connection closed, so the second call finds
        // nothing to do. With PostgreSQL the locker was never opened and is skipped.
        auto resume = [&] {
            for (const qint64 process : paused)
                ::kill(pid_t(process), SIGCONT);
            paused.clear();
            if (locker.isOpen()) {
                QSqlQuery(locker).exec(QStringLiteral("ROLLBACK"));
                locker.close();
            }
        };
        // A failed QVERIFY returns from the test at once. Without this guard the PostgreSQL
        // processes would stay stopped and block the tests after it.
        auto resumeOnFailure = qScopeGuard(resume);

        // Written whole onto their sockets before anything else is asked.
        std::vector<std::unique_ptr<QTcpSocket>> writes;
        const QByteArray body = R"({"rating":5})";
        for (int i = 0; i < 3; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(m_server->url().host(), quint16(m_server->url().port()));
            QVERIFY(socket->waitForConnected(5000));
            // Connection: close makes the server end the connection after its answer, which is
            // what ends the read loop further down. Content-Length is 12 for this body.
            socket->write("POST /api/feedback HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: application/json\r\nAuthorization: Bearer "
                          + m_token.toLatin1() + "\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            QVERIFY(socket->waitForBytesWritten(5000));
            writes.push_back(std::move(socket));
        }
        QTest::qWait(200); // the server reads them and starts on them
        QNetworkAccessManager network;
        for (const char *path : { "/healthz", "/admin/crm" }) {
            QNetworkReply *page
                = network.get(QNetworkRequest(m_server->url(QString::fromLatin1(path))));
            // This wait runs the event loop, without which the reply could not finish.
            QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 20000);
            QCOMPARE(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            page->deleteLater();
        }
        // Both halves are needed: the event loop above may already have moved an answer into the
        // socket's buffer, and waitForReadyRead(0) reports only data that arrives newly.
        for (const auto &write : writes)
            QVERIFY2(write->bytesAvailable() == 0 && !write->waitForReadyRead(0),
                     "a write went through beside the stalled database");

        resume();
        for (const auto &write : writes) {
            QByteArray answer;
            // Reads until the server closes the connection, or until 30 seconds pass without new
            // data.
            while (write->waitForReadyRead(30000))
                answer += write->readAll();
            QVERIFY2(answer.startsWith("HTTP/1.1 201"), answer.constData());
        }
        QSqlDatabase::removeDatabase(name);
    }

    void aLockedDatabaseFileGivesAClearAnswerAndRecovers()
    {
        // A short wait, so that the refusal comes soon after the lock is met.
        startSignedIn({ QStringLiteral("--database-wait-ms"), QStringLiteral("200") });
        if (m_server->usesPostgres())
            QSKIP("SQLite only");
        const QString name = QUuid::createUuid().toString();
        {
            // The inner block destroys this handle before removeDatabase, which expects no open
            // use of the connection.
            QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            locker.setDatabaseName(m_server->dataDir() + QStringLiteral("/marbleweft.sqlite"));
            QVERIFY(locker.open());
            QVERIFY(QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE")));

            const Answer refused = call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                                        Json { { "rating", 5 } }, m_token);
            QCOMPARE(refused.status, 503);
            QVERIFY(refused.body["message"].is_string());
            // toInt gives 0 for a missing header or one that is not a number, so this asks for a
            // real count of seconds.
            QVERIFY(refused.header("Retry-After").toInt() > 0);
            // Reads go on beside the other process's lock.
            QCOMPARE(
                call(m_server->url(QStringLiteral("/api/config/fields")), "GET", nullptr, m_token)
                    .status,
                200);

            QVERIFY(QSqlQuery(locker).exec(QStringLiteral("ROLLBACK")));
            locker.close();
        }
        QSqlDatabase::removeDatabase(name);
        // The same server process must take the write once the lock is gone, without a restart.
        QCOMPARE(feedback(), 201);
    }

    void aRemovedDatabaseFileStopsWritesInsteadOfLosingThem()
    {
        startSignedIn();
        if (m_server->usesPostgres())
            QSKIP("SQLite only");
        // On a POSIX system, removing an open file takes away only its name. A process that still
        // holds it could go on writing with success, and the data would vanish when it closes the
        // file.
        for (const char *suffix : { "", "-wal", "-shm" })
            QFile::remove(m_server->dataDir() + QStringLiteral("/marbleweft.sqlite")
                          + QLatin1String(suffix));
        const Answer answer = call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                                   Json { { "rating", 5 } }, m_token);
        QCOMPARE(answer.status, 503);
        QVERIFY(answer.header("Retry-After").toInt() > 0);
        QVERIFY(m_server->output().contains(QLatin1String("removed or replaced")));
    }

    void aPostgresRestartIsSurvived()
    {
        startSignedIn();
        if (!m_server->usesPostgres())
            QSKIP("PostgreSQL only (run through with-postgres.sh)");
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable may hold a launcher and its arguments: "runner pg_ctl" gives the program
        // runner, with pg_ctl as first argument ahead of -D.
        QStringList command = env.value(QStringLiteral("MARBLEWEFT_TEST_POSTGRES_CTL"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(!command.isEmpty());
        // Makes the server use its database connection before the restart, and stores the first of
        // the two rows counted at the end.
        QCOMPARE(feedback(), 201);
        const QString program = command.takeFirst();
        // The fast mode disconnects clients instead of waiting for them to leave, and -w returns
        // only when the new PostgreSQL is up, so the next request does not race its start.
        command << QStringLiteral("-D")
                << env.value(QStringLiteral("MARBLEWEFT_TEST_POSTGRES_DATA"))
                << QStringLiteral("-m") << QStringLiteral("fast") << QStringLiteral("-w")
                << QStringLiteral("restart");
        QProcess restart;
        restart.start(program, command);
        QVERIFY(restart.waitForFinished(60000));
        QCOMPARE(restart.exitCode(), 0);
        // The server's connection died with the old PostgreSQL; it opens a new one.
        QCOMPARE(feedback(), 201);
        QCOMPARE(
            call(m_server->url(QStringLiteral("/api/auth/me")), "GET", nullptr, m_token).status,
            200);
        // One row from before the restart and one from after: nothing was lost, and the write over
        // the new connection was not stored twice.
        QCOMPARE(m_server->sql(QStringLiteral("SELECT COUNT(*) FROM feedback"))[0][0].toInt(), 2);
    }

    void storedSecretsNeedTheKeyTheyWereSealedWith_data()
    {
        QTest::addColumn<bool>("replaceTheKey");
        QTest::newRow("key file missing") << false;
        QTest::newRow("another key") << true;
    }

    void storedSecretsNeedTheKeyTheyWereSealedWith()
    {
        QFETCH(bool, replaceTheKey);
        startSignedIn();
        // Puts a sealed secret into the database. It makes the key indispensable; without one, a
        // lost key is simply replaced, as the next test shows.
        QCOMPARE(
            m_server
                ->admin({ QStringLiteral("ai"), QStringLiteral("add"), QStringLiteral("claude"),
                          QStringLiteral("--provider"), QStringLiteral("claude"),
                          QStringLiteral("--model"), QStringLiteral("claude-test") },
                        "sk-test-key\n")
                .exitCode,
            0);
        m_server->stop();
        const QString keyFile = m_server->keyFile();
        // Needed in both rows, since QFile::copy does not overwrite an existing file.
        QVERIFY(QFile::remove(keyFile));
        if (replaceTheKey) {
            // Any command run on an empty folder leaves a server.key there, which gives a
            // well-formed key that differs from the one removed.
            QTemporaryDir other;
            QCOMPARE(runServerCommand({ QStringLiteral("user"), QStringLiteral("list"),
                                        QStringLiteral("--data-dir"), other.path() })
                         .exitCode,
                     0);
            QVERIFY(QFile::copy(other.path() + QStringLiteral("/server.key"), keyFile));
        }
        QVERIFY(!m_server->start());
        QVERIFY2(m_server->output().contains(keyFile), qPrintable(m_server->output()));
        // With the key missing, the refused start must not have left a new one behind; with
        // another key, that file must still be there.
        QCOMPARE(QFile::exists(keyFile), replaceTheKey);
        // Administration commands refuse it too, rather than seal new
        // secrets with a key the server does not have.
        QVERIFY(m_server->admin({ QStringLiteral("ai"), QStringLiteral("list") }).exitCode != 0);
    }

    void aDatabaseWithoutSecretsGetsANewKey()
    {
        startSignedIn();
        m_server->stop();
        // The registered account stays in the database, so this is not a first start: user data
        // alone does not tie it to the old key.
        QVERIFY(QFile::remove(m_server->keyFile()));
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        QVERIFY(QFile::exists(m_server->keyFile()));
    }

    void onlyADataFolderTheServerCreatesIsMadePrivate()
    {
        QTemporaryDir shared;
        // QTemporaryDir creates its folder for the owner only, so it is opened up here to 01777,
        // the mode usual for /tmp.
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const ServerProcess::CommandResult inShared
            = runServerCommand({ QStringLiteral("user"), QStringLiteral("list"),
                                 QStringLiteral("--data-dir"), shared.path() });
        QCOMPARE(inShared.exitCode, 0);
        QCOMPARE(modeOf(shared.path()), 01777);
        QVERIFY2(inShared.err.contains(QLatin1String("other users can read the data folder")),
                 qPrintable(inShared.err));
        // What the server keeps there is its own, whatever the folder allows.
        QCOMPARE(modeOf(shared.path() + QStringLiteral("/marbleweft.sqlite")), 0600);
        QCOMPARE(modeOf(shared.path() + QStringLiteral("/server.key")), 0600);

        // Neither new nor marbleweft exists, so the server has to create two levels; the mode is
        // checked on the last.
        const QString created = shared.path() + QStringLiteral("/new/marbleweft");
        const ServerProcess::CommandResult inNew
            = runServerCommand({ QStringLiteral("user"), QStringLiteral("list"),
                                 QStringLiteral("--data-dir"), created });
        QCOMPARE(inNew.exitCode, 0);
        QCOMPARE(modeOf(created), 0700);
        QVERIFY2(!inNew.err.contains(QLatin1String("warning")), qPrintable(inNew.err));
    }

    void aDatabasePasswordStaysOffTheCommandLine()
    {
        m_server = std::make_unique<ServerProcess>();
        if (!m_server->usesPostgres())
            QSKIP("PostgreSQL only (run through with-postgres.sh)");
        QStringList storage = m_server->storageArguments();
        const qsizetype at = storage.indexOf(QStringLiteral("--database")) + 1;
        QUrl withPassword(storage[at]);
        withPassword.setPassword(QStringLiteral("hunter2-in-the-url"));
        // The test cluster trusts every local connection, whatever the password.
        QVERIFY2(m_server->start({ QStringLiteral("--database"), withPassword.toString() }),
                 qPrintable(m_server->output()));
        QVERIFY2(m_server->output().contains(QLatin1String("--database-password-file")),
                 qPrintable(m_server->output()));
        // Looks for the common start of the password, so a partly masked one would be found as
        // well.
        QVERIFY(!m_server->output().contains(QLatin1String("hunter2")));
        m_server->stop();

        QTemporaryDir dir;
        const QString passwordFile = dir.path() + QStringLiteral("/pgpass");
        // The file does not exist yet, so the start must fail and name the path rather than go on
        // without a password.
        QVERIFY2(!m_server->start({ QStringLiteral("--database-password-file"), passwordFile }),
                 qPrintable(m_server->output()));
        QVERIFY(m_server->output().contains(passwordFile));
        QFile file(passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hunter2-in-a-file\n");
        file.close();
        QVERIFY2(m_server->start({ QStringLiteral("--database-password-file"), passwordFile }),
                 qPrintable(m_server->output()));
        QVERIFY(!m_server->output().contains(QLatin1String("warning")));
    }
};

// Provides an application object without a display; the sockets and the network manager need its
// event loop. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
