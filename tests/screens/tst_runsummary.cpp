// Clip All's summary on screen: the created products each open from the
// keyboard, and Enter still means OK wherever the focus is.

#include "ui/dialogs/WidgetSaveScreen.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The recording list is captured by pointer, so it has to stay alive for as long as a row can
// still be pressed. Each name gets an empty second value, and its place in the list is the index
// the open callback receives: with Lamp and Bulb, Bulb is 1.
ProductSaveScreen::RunSummary summaryOf(QStringList names, QList<int> *opened)
{
    ProductSaveScreen::RunSummary summary;
    summary.kind = ProductSaveScreen::PopupKind::Warning;
    summary.title = QStringLiteral("Clip All");
    summary.message = QStringLiteral("2 products saved successfully.");
    summary.createdHeading = QStringLiteral("Created in Shopify");
    summary.openAction = QStringLiteral("Open in Shopify");
    for (const QString &name : names)
        summary.created.append({ name, QString() });
    summary.open = [opened](int index) { opened->append(index); };
    return summary;
}

} // namespace

class TestRunSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdProductsOpenFromTheKeyboard()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        // Keyboard focus needs a window that is really on screen, so exposure is awaited before
        // the popup is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<int> opened;
        WidgetSaveScreen screen(&window);
        screen.showRunSummary(
            summaryOf({ QStringLiteral("Lamp"), QStringLiteral("Bulb") }, &opened));
        auto *dialog = window.findChild<QDialog *>(QStringLiteral("popupDialog"));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const QList<QPushButton *> openButtons
            = dialog->findChildren<QPushButton *>(QStringLiteral("runSummaryOpenButton"));
        QCOMPARE(openButtons.size(), 2);
        QCOMPARE(openButtons[1]->accessibleName(), QStringLiteral("Open in Shopify: Bulb"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("popupOkButton"));
        // Focus may settle a little after the dialog becomes active, so the comparison is retried
        // instead of made once.
        QTRY_COMPARE(QApplication::focusWidget(), ok);

        // Tab from OK comes round to the rows; Space opens the focused one.
        for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != openButtons[1]; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The loop stops after six Tabs, so a broken tab chain fails here and cannot hang the
        // test.
        QCOMPARE(QApplication::focusWidget(), openButtons[1]);
        QTest::keyClick(openButtons[1], Qt::Key_Space);
        QCOMPARE(opened, QList { 1 });
        QTest::keyClick(openButtons[1], Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), openButtons[0]);
        QTest::keyClick(openButtons[0], Qt::Key_Space);
        QCOMPARE(opened, (QList { 1, 0 }));
        // Two rows have been opened by now, and neither press may have closed the popup.
        QVERIFY(dialog->isVisible());

        // Focus is on the Lamp row here, so an unchanged list afterwards shows that Return did not
        // press that row. The dialog is looked up by name again because its old pointer may dangle
        // once it closes.
        QTest::keyClick(openButtons[0], Qt::Key_Return);
        QTRY_VERIFY(!window.findChild<QDialog *>(QStringLiteral("popupDialog")));
        QCOMPARE(opened, (QList { 1, 0 }));
    }

    // Nothing to open: the plain popup, without a heading or rows.
    void withoutCreatedProductsThePopupAlone()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        QList<int> opened;
        WidgetSaveScreen screen(&window);
        screen.showRunSummary(summaryOf({}, &opened));
        auto *dialog = window.findChild<QDialog *>(QStringLiteral("popupDialog"));
        QVERIFY(dialog);
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("runSummaryCreatedHeading")));
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("runSummaryOpenButton")));
        dialog->accept();
    }
};

QTEST_MAIN(TestRunSummary)
#include "tst_runsummary.moc"
