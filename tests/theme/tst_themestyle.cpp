/*
 * Checks the style sheet generated for each theme and the restyling of windows that are already
 * shown. The first test works on text alone. The other two join a provider without a store to a
 * switcher, show a window and change the theme through the provider, to which the switcher reacts.
 * They read the new style at once and then wait until the transition is over and the window has
 * its former number of child widgets again.
 */
#include "theme/AppTheme.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeStyle.h"
#include "theme/ThemeSwitcher.h"
#include "theme/widgets/Card.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace std::chrono_literals;

// The generated style and the switch between themes on open windows.
class TestThemeStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleSheetIsComplete_data();
    void styleSheetIsComplete();
    void switchingRestylesOpenWindows();
    void switchDuringTransitionLeavesNoOverlay();
};

void TestThemeStyle::styleSheetIsComplete_data()
{
    QTest::addColumn<AppThemeType>("type");
    // One row per theme in all(), so a theme added there is tested without a change here.
    for (const AppThemeType type : AppThemeTypes::all())
        QTest::newRow(qPrintable(AppThemeTypes::name(type))) << type;
}

void TestThemeStyle::styleSheetIsComplete()
{
    QFETCH(AppThemeType, type);
    const QString sheet = ThemeStyle::styleSheet(AppTheme::getTheme(type));
    // A misspelt token would leave its placeholder behind and Qt would drop the whole rule
    // silently.
    QVERIFY2(!sheet.contains(QStringLiteral("%{")),
             qPrintable(sheet.mid(sheet.indexOf(QStringLiteral("%{")), 40)));
    // Equal counts catch a rule left open or closed twice, though not braces in the wrong order.
    QCOMPARE(sheet.count(QLatin1Char('{')), sheet.count(QLatin1Char('}')));
}

void TestThemeStyle::switchingRestylesOpenWindows()
{
    ThemeProvider provider(nullptr);
    ThemeSwitcher switcher(&provider, nullptr, 20ms);
    // Switching restyles through the sheet; the base style is installed only once.
    const QStyle *baseStyle = QApplication::style();

    QMainWindow window;
    // The window takes over the card and the card owns the button, so both are deleted with the
    // window.
    auto *card = new Card;
    auto *button = new QPushButton(QStringLiteral("Save"), card);
    window.setCentralWidget(card);
    window.resize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor lightWindow = window.palette().color(QPalette::Window);
    const int childrenBefore = int(window.findChildren<QWidget *>().size());

    // The spy is created before the switch so that the signal cannot be missed.
    QSignalSpy finished(&switcher, &ThemeSwitcher::transitionFinished);
    provider.setTheme(AppThemeType::Midnight);
    QVERIFY(switcher.isTransitionRunning());
    // No event loop has run since setTheme, so the style and the palette must change within that
    // call while the transition goes on.
    QVERIFY(ThemeStyle::current().isDark);
    QCOMPARE(window.palette().color(QPalette::Window), QColor::fromRgba(0xFF18181B));
    QVERIFY(window.palette().color(QPalette::Window) != lightWindow);
    QVERIFY(finished.wait(2000));
    QCOMPARE(QApplication::style(), baseStyle);
    // The pictures of the old look are gone once the fade is over.
    QTRY_COMPARE(int(window.findChildren<QWidget *>().size()), childrenBefore);
    QVERIFY(!button->grab().isNull());
}

void TestThemeStyle::switchDuringTransitionLeavesNoOverlay()
{
    ThemeProvider provider(nullptr);
    ThemeSwitcher switcher(&provider, nullptr, 50ms);
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int childrenBefore = int(window.findChildren<QWidget *>().size());

    QSignalSpy finished(&switcher, &ThemeSwitcher::transitionFinished);
    provider.setTheme(AppThemeType::Ocean);
    // Follows without an event loop turn in between, so it arrives while the switch to Ocean is
    // still running. Rose must win at once.
    provider.setTheme(AppThemeType::Rose);
    QCOMPARE(ThemeStyle::current().seedColor, QColor::fromRgba(0xFFDB2777));
    QTRY_VERIFY(!switcher.isTransitionRunning());
    QTRY_COMPARE(int(window.findChildren<QWidget *>().size()), childrenBefore);
    // Whether the interrupted transition reports its end too is left open, so one signal is
    // enough.
    QVERIFY(finished.size() >= 1);
}

QTEST_MAIN(TestThemeStyle)
#include "tst_themestyle.moc"
