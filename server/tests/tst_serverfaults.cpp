// The service when its storage misbehaves: a SQLite file locked by another
// process or removed under it, and PostgreSQL restarted while it runs.

#include "ServerProcess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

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
        QVERIFY(answer.header("Retry-After").toInt() > 0);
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
};

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
