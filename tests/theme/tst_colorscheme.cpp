/*
 * Checks colours at two levels. The reference tests read vectors from JSON, turn each into a data
 * row, generate the scheme for its seed and brightness, and compare one role's colour. The theme
 * tests then check that AppTheme puts fixed surfaces over such a scheme while the primary colour
 * still comes from the seed.
 */
#include "theme/AppTheme.h"
#include "theme/color/MaterialScheme.h"

#include <QFile>
#include <QTest>
#include <map>
#include <nlohmann/json.hpp>

// The tonal-spot scheme against published reference values of the Material
// colour algorithm, and the program's own surfaces on top of it.
class TestColorScheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesReference_data();
    void matchesReference();
    void matchesSharedReference_data();
    // Qt Test pairs a test with the function of the same name plus _data, so the second file needs
    // its own slot; the body only reads the current row and can be shared.
    void matchesSharedReference() { matchesReference(); }

    void lightThemesShareSurfaces();
    void darkThemeUsesDarkSurfaces();

private:
    static void addRows(const QString &path);
};

void TestColorScheme::addRows(const QString &path)
{
    // Column names and types must match the QFETCH lines in matchesReference().
    QTest::addColumn<uint>("seed");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("role");
    QTest::addColumn<uint>("expected");
    QFile file(path);
    // On failure this returns from addRows() only, leaving the columns declared but no rows added.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const auto document = nlohmann::json::parse(file.readAll().toStdString());
    for (const auto &vector : document.at("vectors")) {
        const auto seedText = vector.at("seed").get<std::string>();
        const bool dark = vector.at("dark").get<bool>();
        const auto role = vector.at("role").get<std::string>();
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromStdString(seedText), dark ? u"dark" : u"light",
                                      QString::fromStdString(role));
        // Colours are stored as hexadecimal text: seed "FFA47764" becomes 0xFFA47764, and with
        // light and primary the row is called "FFA47764 light primary".
        QTest::newRow(qPrintable(name))
            << uint(std::stoul(seedText, nullptr, 16)) << dark << QString::fromStdString(role)
            << uint(std::stoul(vector.at("argb").get<std::string>(), nullptr, 16));
    }
}

void TestColorScheme::matchesReference_data()
{
    addRows(QStringLiteral(MARBLEWEFT_TEST_DATA_DIR "/data/md3-tonal-spot-vectors.json"));
}

void TestColorScheme::matchesSharedReference_data()
{
    const QString path = QStringLiteral(MARBLEWEFT_SHARED_DIR "/md3-tonal-spot-vectors.json");
    // A missing shared file skips the test, whereas the file read by matchesReference_data() must
    // exist. Checking first keeps addRows() from failing on the open.
    if (!QFile::exists(path))
        QSKIP("The shared reference vectors are not present in this checkout");
    addRows(path);
}

void TestColorScheme::matchesReference()
{
    QFETCH(uint, seed);
    QFETCH(bool, dark);
    QFETCH(QString, role);
    QFETCH(uint, expected);

    std::map<std::string, material::Argb> scheme;
    // Gathered into a map for lookup by role; emplace keeps the first colour if a name came twice.
    for (const auto &[name, argb] : material::tonalSpotColors(seed, dark))
        scheme.emplace(name, argb);
    const auto found = scheme.find(role.toStdString());
    QVERIFY2(found != scheme.end(), qPrintable(QStringLiteral("no role ") + role));
    // Compared as eight padded hex digits, so a mismatch shows readable ARGB values instead of
    // large decimal numbers.
    QCOMPARE(QStringLiteral("%1").arg(found->second, 8, 16, QLatin1Char('0')).toUpper(),
             QStringLiteral("%1").arg(expected, 8, 16, QLatin1Char('0')).toUpper());
}

void TestColorScheme::lightThemesShareSurfaces()
{
    const ThemeData mocha = AppTheme::getTheme(AppThemeType::Mocha);
    // Mocha's surfaces are pinned to literal values here; the loop below compares the other light
    // themes with mocha, so these literals hold for them too.
    QCOMPARE(mocha.colors.surface, QColor::fromRgba(0xFFFFFFFF));
    QCOMPARE(mocha.colors.surfaceContainerHighest, QColor::fromRgba(0xFFCBD5E1));
    QCOMPARE(mocha.windowBackground, QColor::fromRgba(0xFFF8FAFC));
    // The accents still follow the seed: mocha's primary is its Material primary.
    QCOMPARE(mocha.colors.primary, AppTheme::materialColorScheme(0xFFA47764, false).primary);

    for (const AppThemeType type : AppThemeTypes::all()) {
        if (AppThemeTypes::isDark(type))
            continue;
        const ThemeData theme = AppTheme::getTheme(type);
        const QByteArray name = AppThemeTypes::name(type).toUtf8();
        QVERIFY2(!theme.isDark, name);
        QVERIFY2(theme.colors.surface == mocha.colors.surface, name);
        QVERIFY2(theme.colors.surfaceContainerLowest == mocha.colors.surfaceContainerLowest, name);
        QVERIFY2(theme.colors.surfaceContainerLow == mocha.colors.surfaceContainerLow, name);
        QVERIFY2(theme.colors.surfaceContainer == mocha.colors.surfaceContainer, name);
        QVERIFY2(theme.colors.surfaceContainerHigh == mocha.colors.surfaceContainerHigh, name);
        QVERIFY2(theme.colors.surfaceContainerHighest == mocha.colors.surfaceContainerHighest,
                 name);
        QVERIFY2(theme.windowBackground == mocha.windowBackground, name);
        // Mocha is left out because its primary would be compared with itself. The others must
        // differ, which shows that sharing surfaces has not flattened the accents.
        if (type != AppThemeType::Mocha)
            QVERIFY2(theme.colors.primary != mocha.colors.primary, name);
    }
}

void TestColorScheme::darkThemeUsesDarkSurfaces()
{
    const ThemeData dark = AppTheme::getTheme(AppThemeType::Midnight);
    QVERIFY(dark.isDark);
    // The steps run from darkest to lightest, 09090B, 18181B, 52525B, and the window background
    // equals the surface, unlike the light themes, where F8FAFC lies behind FFFFFF.
    QCOMPARE(dark.colors.surface, QColor::fromRgba(0xFF18181B));
    QCOMPARE(dark.colors.surfaceContainerLowest, QColor::fromRgba(0xFF09090B));
    QCOMPARE(dark.colors.surfaceContainerHighest, QColor::fromRgba(0xFF52525B));
    QCOMPARE(dark.windowBackground, QColor::fromRgba(0xFF18181B));
    QCOMPARE(dark.colors.primary, AppTheme::materialColorScheme(0xFF60A5FA, true).primary);
}

// QColor values need no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
