/*
 * Drives resetCacheOnVersionChange on a settings file in a temporary folder and checks which keys
 * are still there afterwards. The tests cover a start without a stored version marker, a start
 * with the same version and a start after an update. The update test runs once per combination of
 * chosen language and theme, and reads the result through another Preferences object on the same
 * file, so that what was stored is judged and not just what the working object remembers.
 */
#include "app/VersionReset.h"
#include "storage/Preferences.h"
#include "storage/StorageKeys.h"

#include <QTemporaryDir>
#include <QTest>

class TestVersionReset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesMarkerOnly()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        // No installedVersion is stored, which is what makes this a first start: the call has to
        // add the marker and leave the language alone.
        preferences.setString(PreferenceKeys::appLocale, QStringLiteral("de"));
        resetCacheOnVersionChange(preferences, QStringLiteral("1.0.0+1"));
        QCOMPARE(preferences.string(PreferenceKeys::installedVersion), QStringLiteral("1.0.0+1"));
        QCOMPARE(preferences.string(PreferenceKeys::appLocale), QStringLiteral("de"));
    }

    void sameVersionKeepsEverything()
    {
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("prefs.ini")));
        preferences.setString(PreferenceKeys::installedVersion, QStringLiteral("1.0.0+1"));
        // An update drops this key, as the last test shows, so finding it again proves that no
        // reset ran.
        preferences.setBoolean(PreferenceKeys::tutorialCompleted, true);
        resetCacheOnVersionChange(preferences, QStringLiteral("1.0.0+1"));
        QCOMPARE(preferences.boolean(PreferenceKeys::tutorialCompleted), true);
    }

    void updateKeepsOnlyLanguageAndTheme_data()
    {
        QTest::addColumn<QString>("locale"); // null: never chosen
        QTest::addColumn<QString>("theme");
        QTest::newRow("language and theme") << "pl"
                                            << "ocean";
        QTest::newRow("language only") << "de" << QString();
        QTest::newRow("theme only") << QString() << "rose";
        QTest::newRow("neither") << QString() << QString();
    }

    void updateKeepsOnlyLanguageAndTheme()
    {
        QFETCH(QString, locale);
        QFETCH(QString, theme);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner block destroys this object before the file is opened again below.
            Preferences preferences(file);
            preferences.setString(PreferenceKeys::installedVersion, QStringLiteral("1.0.0+1"));
            preferences.setBoolean(PreferenceKeys::tutorialCompleted, true);
            if (!locale.isNull())
                preferences.setString(PreferenceKeys::appLocale, locale);
            if (!theme.isNull())
                preferences.setString(PreferenceKeys::appTheme, theme);
            // A key outside PreferenceKeys has to go as well; the key count below would notice it.
            preferences.setString(QStringLiteral("something_else"), QStringLiteral("x"));
        }
        Preferences preferences(file);
        // Has to be registered before the call. QTest fails the test if the message does not come,
        // so this also checks the log text.
        QTest::ignoreMessage(QtInfoMsg,
                             "[main] Version changed (1.0.0+1 \u2192 1.1.0+2), clearing cache");
        resetCacheOnVersionChange(preferences, QStringLiteral("1.1.0+2"));

        Preferences reread(file);
        // The 1 is the version marker and each choice made adds one: "language only" gives 1 + 1 +
        // 0 = 2.
        QCOMPARE(reread.settings().allKeys().size(), 1 + !locale.isNull() + !theme.isNull());
        QCOMPARE(reread.string(PreferenceKeys::installedVersion), QStringLiteral("1.1.0+2"));
        QCOMPARE(reread.string(PreferenceKeys::appLocale),
                 locale.isNull() ? std::nullopt : std::optional(locale));
        QCOMPARE(reread.string(PreferenceKeys::appTheme),
                 theme.isNull() ? std::nullopt : std::optional(theme));
        QVERIFY(!reread.contains(PreferenceKeys::tutorialCompleted));
    }
};

QTEST_GUILESS_MAIN(TestVersionReset)
#include "tst_versionreset.moc"
