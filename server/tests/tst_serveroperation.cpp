// What an operator relies on when running the service under a service manager:
// options read from a configuration file, with the command line winning.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestServerOperation : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QString err;
    };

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
    void configurationFile_data()
    {
        QTest::addColumn<QString>("command");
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
        QTest::newRow("other commands skip the service's own options")
            << "schema"
            << "listen = 127.0.0.1:1\nmax-connections = 5\ndata-dir = DIR/from-file\n"
            << QStringList { "show" } << 0 << ""
            << "from-file";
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
        if (!config.isNull()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QString(config).replace(QStringLiteral("DIR"), dir.path()).toUtf8());
        }
        for (QString &argument : extra)
            argument.replace(QStringLiteral("DIR"), dir.path());

        const Run run = runServer(QStringList { command } + extra
                                  + QStringList { QStringLiteral("--config"), file });
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        for (const char *folder : { "from-file", "from-command-line" }) {
            const bool has
                = QFile::exists(dir.filePath(QLatin1String(folder) + "/marbleweft.sqlite"));
            QCOMPARE(has, databaseIn == QLatin1String(folder));
        }
    }
};

QTEST_GUILESS_MAIN(TestServerOperation)
#include "tst_serveroperation.moc"
