/*
 * Runs the theme provider against a real INI file in a temporary folder. Qt Test calls init before
 * each test function and each data row, so a stored choice never leaks from one test into the
 * next. The tests open stores on the same path through openStore, pass the raw pointer to a
 * provider and compare the theme, its data and the app_theme key. A restart is played by a second
 * store and provider on the same file.
 */
#include "theme/ThemeProvider.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The stored theme choice: mocha when nothing valid is stored, every change
// written at once and restored at the next start.
class TestThemeProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void startsWithMochaWhenNothingIsStored();
    void restoresStoredName_data();
    void restoresStoredName();
    void storesChoiceForNextStart();
    void choosingCurrentThemeChangesNothing();
    void worksWithoutStore();

private:
    std::unique_ptr<QSettings> openStore();

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Replacing m_dir destroys the previous QTemporaryDir, which deletes its folder together with the
// prefs.ini of the test before.
void TestThemeProvider::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The caller owns the store. Tests declare it before the provider, so it is destroyed after the
// provider that was given its raw pointer.
std::unique_ptr<QSettings> TestThemeProvider::openStore()
{
    return std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("prefs.ini")),
                                       QSettings::IniFormat);
}

void TestThemeProvider::startsWithMochaWhenNothingIsStored()
{
    auto store = openStore();
    ThemeProvider provider(store.get());
    QCOMPARE(provider.currentTheme(), AppThemeType::Mocha);
    QVERIFY(!provider.themeData().isDark);
    QCOMPARE(provider.themeData().seedColor, QColor::fromRgba(0xFFA47764));
    QVERIFY(!store->contains(QStringLiteral("app_theme")));
}

void TestThemeProvider::restoresStoredName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<AppThemeType>("expected");
    QTest::newRow("dark mode") << QStringLiteral("midnight") << AppThemeType::Midnight;
    QTest::newRow("ocean") << QStringLiteral("ocean") << AppThemeType::Ocean;
    // Names match by exact case: "ocean" restores Ocean, "Ocean" falls back to Mocha.
    QTest::newRow("display name is not a name") << QStringLiteral("Ocean") << AppThemeType::Mocha;
    QTest::newRow("unknown name") << QStringLiteral("sunset") << AppThemeType::Mocha;
    QTest::newRow("empty") << QString() << AppThemeType::Mocha;
    QTest::newRow("padded") << QStringLiteral(" sage") << AppThemeType::Mocha;
}

void TestThemeProvider::restoresStoredName()
{
    QFETCH(QString, stored);
    QFETCH(AppThemeType, expected);
    // The temporary QSettings ends with this statement and thereby writes the value out before the
    // next store is opened.
    openStore()->setValue(QStringLiteral("app_theme"), stored);

    auto store = openStore();
    ThemeProvider provider(store.get());
    QCOMPARE(provider.currentTheme(), expected);
    QCOMPARE(provider.themeData().isDark, expected == AppThemeType::Midnight);
}

void TestThemeProvider::storesChoiceForNextStart()
{
    {
        // Leaving this block destroys the provider first and then its store, before the file is
        // opened again below.
        auto store = openStore();
        ThemeProvider provider(store.get());
        QSignalSpy changed(&provider, &ThemeProvider::currentThemeChanged);
        provider.setTheme(AppThemeType::Midnight);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().value<AppThemeType>(), AppThemeType::Midnight);
        QCOMPARE(store->value(QStringLiteral("app_theme")).toString(), QStringLiteral("midnight"));
    }
    auto store = openStore();
    ThemeProvider restarted(store.get());
    QCOMPARE(restarted.currentTheme(), AppThemeType::Midnight);
    QVERIFY(restarted.themeData().isDark);
}

void TestThemeProvider::choosingCurrentThemeChangesNothing()
{
    auto store = openStore();
    ThemeProvider provider(store.get());
    QSignalSpy changed(&provider, &ThemeProvider::currentThemeChanged);
    // Mocha is already current because the store is empty, so there is neither a signal nor a
    // stored key.
    provider.setTheme(AppThemeType::Mocha);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!store->contains(QStringLiteral("app_theme")));
}

void TestThemeProvider::worksWithoutStore()
{
    ThemeProvider provider(nullptr);
    provider.setTheme(AppThemeType::Rose);
    QCOMPARE(provider.currentTheme(), AppThemeType::Rose);
}

QTEST_GUILESS_MAIN(TestThemeProvider)
#include "tst_themeprovider.moc"
