/*
 * Checks the tutorial's list of steps, the side on which a panel stands beside its target, and the
 * memory of a finished tutorial. The step tests build a fake window whose children carry the
 * anchor keys as object names, pass it to buildTargets and read back which steps came out, in what
 * order and with what numbers. The placement test moves a single target across a window. The
 * completion test opens one service after another on the same preferences file.
 */
#include "storage/Preferences.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// A 1280x800 window with the main window's anchored controls where the main
// window puts them: clipboard panel at the left, product list in the middle,
// save buttons and help button at the right.
struct FakeMainWindow
{
    // Parent of the controls made by add, which deletes them with itself; the pointers add returns
    // do not own anything.
    QWidget window;

    FakeMainWindow()
    {
        window.resize(1280, 800);
        add(TutorialAnchors::clipboardPauseButtonKey, { 20, 80, 40, 40 });
        add(TutorialAnchors::clipboardTextAreaKey, { 10, 130, 300, 500 });
        add(TutorialAnchors::clipboardImageAreaKey, { 0, 700, 1280, 100 });
        add(TutorialAnchors::productListKey, { 320, 80, 300, 600 });
        add(TutorialAnchors::addProductButtonKey, { 330, 640, 120, 40 });
        add(TutorialAnchors::formFieldsAreaKey, { 640, 80, 620, 560 });
        add(TutorialAnchors::saveButtonKey, { 1140, 650, 120, 40 });
        add(TutorialAnchors::saveAllButtonKey, { 1000, 650, 120, 40 });
        add(TutorialAnchors::helpButtonKey, { 1220, 10, 40, 40 });
    }

    // The object name is the link to the tutorial: buildTargets receives only the window and has
    // to find the controls by these keys.
    QWidget *add(const char *name, QRect geometry)
    {
        auto *control = new QWidget(&window);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(geometry);
        return control;
    }
};

// Keeps the order of the steps, so a single comparison covers both which steps exist and their
// sequence.
QStringList identifiers(const QList<TutorialStep> &steps)
{
    QStringList ids;
    for (const TutorialStep &step : steps)
        ids << step.identifier;
    return ids;
}

} // namespace

class TestTutorial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyAnchorMountedGivesTenSteps();
    void missingControlDropsItsStep();
    void placesPanelByTargetPosition_data();
    void placesPanelByTargetPosition();
    void completionIsRemembered();
};

void TestTutorial::everyAnchorMountedGivesTenSteps()
{
    FakeMainWindow main;
    const QList<TutorialStep> steps = TutorialTargets::buildTargets(&main.window);
    // Nine controls give ten steps, so at least one step has no control of its own.
    QCOMPARE(identifiers(steps),
             QStringList({ "welcome", "clipboard_pause", "clipboard_text", "url_extraction",
                           "product_list", "add_product", "form_fields", "save_button",
                           "save_all_button", "help_button" }));
    QCOMPARE(steps.last().number, 10);
    QCOMPARE(steps.last().total, 10);
    QVERIFY(steps.last().isLast());
    QCOMPARE(steps.at(1).kind, TutorialPanelKind::Warning);
    QCOMPARE(steps.at(3).kind, TutorialPanelKind::Information);
    // Beside their targets: pause button at the left edge -> panel right of
    // it; help button at the right edge -> panel left of it.
    QCOMPARE(steps.at(1).side, TutorialSide::Right);
    // The save button's centre is at x 1140 + 60 = 1200, beyond two thirds of 1280 (about 853), so
    // its panel goes to the left.
    QCOMPARE(steps.at(7).side, TutorialSide::Left);
    QCOMPARE(steps.at(9).side, TutorialSide::Left);
    // The form fields are centred at about x 950, also in the right third, yet their step is
    // Centred: not every step takes its side from the position.
    QCOMPARE(steps.at(6).side, TutorialSide::Centred);
}

void TestTutorial::missingControlDropsItsStep()
{
    FakeMainWindow main;
    // The window is never shown, so isVisible() is false for all its controls. The explicit hide
    // is what sets this one apart.
    main.window.findChild<QWidget *>(TutorialAnchors::addProductButtonKey)->hide();
    delete main.window.findChild<QWidget *>(TutorialAnchors::clipboardPauseButtonKey);
    const QList<TutorialStep> steps = TutorialTargets::buildTargets(&main.window);
    QCOMPARE(steps.size(), 8);
    QVERIFY(!identifiers(steps).contains(QStringLiteral("add_product")));
    QCOMPARE(steps.at(1).identifier, QStringLiteral("clipboard_text"));
    // The numbers close up over dropped steps: clipboard_text was number 3 of 10 and is now number
    // 2 of 8.
    QCOMPARE(steps.at(1).number, 2);
    QCOMPARE(steps.last().identifier, QStringLiteral("help_button"));
    QCOMPARE(steps.last().number, 8);
    QCOMPARE(steps.last().total, 8);
}

void TestTutorial::placesPanelByTargetPosition_data()
{
    QTest::addColumn<int>("centreX");
    QTest::addColumn<TutorialSide>("side");
    // Window 1200 wide: thirds at 400 and 800, both boundaries in the middle.
    QTest::newRow("left third") << 399 << TutorialSide::Right;
    QTest::newRow("exactly one third") << 400 << TutorialSide::Below;
    QTest::newRow("exactly two thirds") << 800 << TutorialSide::Below;
    QTest::newRow("right third") << 801 << TutorialSide::Left;
}

void TestTutorial::placesPanelByTargetPosition()
{
    QFETCH(int, centreX);
    QFETCH(TutorialSide, side);
    QWidget window;
    window.resize(1200, 800);
    auto *target = new QWidget(&window);
    target->setObjectName(QStringLiteral("target"));
    // Left edge plus half the width gives centreX exactly. QRect::center() rounds down from the
    // inclusive right edge: for 801 it yields 800, which belongs to the middle third and would
    // fail the last row.
    target->setGeometry(centreX - 20, 100, 40, 40);
    // Above is the fallback passed in, and no row expects it, so merely returning the fallback
    // would fail here.
    QCOMPARE(
        TutorialTargets::calculateAlignment(&window, QStringLiteral("target"), TutorialSide::Above),
        side);
    // Without a widget of that name there is no position to judge by, and the fallback comes back
    // unchanged.
    QCOMPARE(
        TutorialTargets::calculateAlignment(&window, QStringLiteral("absent"), TutorialSide::Above),
        TutorialSide::Above);
}

void TestTutorial::completionIsRemembered()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    {
        // The block ends this service before the file is opened again, so the second service
        // stands for a new start.
        TutorialService service(std::make_shared<Preferences>(file));
        QVERIFY(!service.isTutorialCompleted());
        service.markTutorialCompleted();
        QVERIFY(service.isTutorialCompleted());
    }
    TutorialService reopened(std::make_shared<Preferences>(file));
    QVERIFY(reopened.isTutorialCompleted());
    // Without preferences the service still answers, and the answer is "not completed".
    TutorialService withoutStore(nullptr);
    QVERIFY(!withoutStore.isTutorialCompleted());
}

QTEST_MAIN(TestTutorial)
#include "tst_tutorial.moc"
