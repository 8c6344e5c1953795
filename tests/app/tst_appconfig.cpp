#include "app/AppConfig.h"

#include <QTest>

// The service origin: built in, overridden for development by the
// MARBLEWEFT_SERVICE_ORIGIN variable or the --service-origin option.
class TestAppConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("MARBLEWEFT_SERVICE_ORIGIN");
        AppConfig::setAdminPortalUrl(AppConfig::builtInOrigin());
    }

    void overrides_data()
    {
        QTest::addColumn<QString>("variable"); // null: not set
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // empty: the built-in origin
        QTest::addColumn<bool>("refused");

        const QString none;
        QTest::newRow("nothing given") << none << QStringList { "marbleweft" } << "" << false;
        QTest::newRow("variable") << "https://staging.example" << QStringList { "marbleweft" }
                                  << "https://staging.example" << false;
        QTest::newRow("option beats variable")
            << "https://staging.example"
            << QStringList { "marbleweft", "--service-origin", "http://127.0.0.1:8080" }
            << "http://127.0.0.1:8080" << false;
        QTest::newRow("option with equals sign")
            << none << QStringList { "marbleweft", "--service-origin=https://dev.example:8443" }
            << "https://dev.example:8443" << false;
        QTest::newRow("trailing slashes go")
            << none << QStringList { "marbleweft", "--service-origin=https://dev.example//" }
            << "https://dev.example" << false;
        QTest::newRow("variable with trailing slash")
            << "https://staging.example/" << QStringList { "marbleweft" }
            << "https://staging.example" << false;
        QTest::newRow("option without value is ignored")
            << none << QStringList { "marbleweft", "--service-origin" } << "" << false;
        QTest::newRow("file address refused")
            << none << QStringList { "marbleweft", "--service-origin=file:///etc" } << "" << true;
        QTest::newRow("other scheme refused")
            << "ftp://files.example" << QStringList { "marbleweft" } << "" << true;
        QTest::newRow("address without host refused")
            << "https://" << QStringList { "marbleweft" } << "" << true;
    }

    void overrides()
    {
        QFETCH(QString, variable);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(bool, refused);
        if (!variable.isNull())
            qputenv("MARBLEWEFT_SERVICE_ORIGIN", variable.toUtf8());
        if (refused)
            QTest::ignoreMessage(QtWarningMsg,
                                 "[main] Ignoring service origin override: not an http(s) address");

        AppConfig::initialise(arguments);
        QCOMPARE(AppConfig::adminPortalUrl(),
                 expected.isEmpty() ? AppConfig::builtInOrigin() : expected);
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
