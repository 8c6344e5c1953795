// The service when its storage misbehaves (a SQLite file locked by another
// process or removed under it, PostgreSQL restarted while it runs) and when
// the operator gets it wrong (a lost or wrong key file, a shared data
// folder, a database password on the command line).

#include "ServerProcess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <sys/stat.h>

using Json = nlohmann::ordered_json;

class ServerFaultsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    QString m_token;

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

    static int modeOf(const QString &path)
    {
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                       : -1;
    }

    int feedback()
    {
        return call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                    Json { { "rating", 5 } }, m_token)
            .status;
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    void aLockedDatabaseFileGivesAClearAnswerAndRecovers()
    {
        startSignedIn({ QStringLiteral("--database-wait-ms"), QStringLiteral("200") });
        if (m_server->usesPostgres())
            QSKIP("SQLite only");
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            locker.setDatabaseName(m_server->dataDir() + QStringLiteral("/marbleweft.sqlite"));
            QVERIFY(locker.open());
            QVERIFY(QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE")));

            const Answer refused = call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                                        Json { { "rating", 5 } }, m_token);
            QCOMPARE(refused.status, 503);
            QVERIFY(refused.body["message"].is_string());
            // Reads go on beside the other process's lock.
            QCOMPARE(
                call(m_server->url(QStringLiteral("/api/config/fields")), "GET", nullptr, m_token)
                    .status,
                200);

            QVERIFY(QSqlQuery(locker).exec(QStringLiteral("ROLLBACK")));
            locker.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(feedback(), 201);
    }

    void aRemovedDatabaseFileStopsWritesInsteadOfLosingThem()
    {
        startSignedIn();
        if (m_server->usesPostgres())
            QSKIP("SQLite only");
        for (const char *suffix : { "", "-wal", "-shm" })
            QFile::remove(m_server->dataDir() + QStringLiteral("/marbleweft.sqlite")
                          + QLatin1String(suffix));
        const Answer answer = call(m_server->url(QStringLiteral("/api/feedback")), "POST",
                                   Json { { "rating", 5 } }, m_token);
        QCOMPARE(answer.status, 503);
        QVERIFY(m_server->output().contains(QLatin1String("removed or replaced")));
    }

    void aPostgresRestartIsSurvived()
    {
        startSignedIn();
        if (!m_server->usesPostgres())
            QSKIP("PostgreSQL only (run through with-postgres.sh)");
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QStringList command = env.value(QStringLiteral("MARBLEWEFT_TEST_POSTGRES_CTL"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(!command.isEmpty());
        QCOMPARE(feedback(), 201);
        const QString program = command.takeFirst();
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
        QVERIFY(QFile::remove(keyFile));
        if (replaceTheKey) {
            QTemporaryDir other;
            QCOMPARE(runServerCommand({ QStringLiteral("user"), QStringLiteral("list"),
                                        QStringLiteral("--data-dir"), other.path() })
                         .exitCode,
                     0);
            QVERIFY(QFile::copy(other.path() + QStringLiteral("/server.key"), keyFile));
        }
        QVERIFY(!m_server->start());
        QVERIFY2(m_server->output().contains(keyFile), qPrintable(m_server->output()));
        QCOMPARE(QFile::exists(keyFile), replaceTheKey);
        // Administration commands refuse it too, rather than seal new
        // secrets with a key the server does not have.
        QVERIFY(m_server->admin({ QStringLiteral("ai"), QStringLiteral("list") }).exitCode != 0);
    }

    void aDatabaseWithoutSecretsGetsANewKey()
    {
        startSignedIn();
        m_server->stop();
        QVERIFY(QFile::remove(m_server->keyFile()));
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        QVERIFY(QFile::exists(m_server->keyFile()));
    }

    void onlyADataFolderTheServerCreatesIsMadePrivate()
    {
        QTemporaryDir shared;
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
        QVERIFY(!m_server->output().contains(QLatin1String("hunter2")));
        m_server->stop();

        QTemporaryDir dir;
        const QString passwordFile = dir.path() + QStringLiteral("/pgpass");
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

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
