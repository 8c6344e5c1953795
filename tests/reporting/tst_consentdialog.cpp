#include "TestSupport.h"
#include "ui/consent/ConsentDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Returns the first visible consent dialog, or null when there is none. Hidden ones are passed
// over, so a dialog that has closed but still exists is not mistaken for the new one.
ConsentDialog *openConsentDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConsentDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestConsentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheGivenChoices();
    void requiredDialogOnlyClosesWithSave();
    void dismissibleDialogClosesWithoutResult_data();
    void dismissibleDialogClosesWithoutResult();
    void parentGoingAwayEndsTheWait();
};

void TestConsentDialog::startsWithTheGivenChoices()
{
    ConsentDialog dialog(nullptr, false, true, false);
    auto *technical = dialog.findChild<QCheckBox *>(QStringLiteral("technicalBox"));
    QVERIFY(technical->isChecked());
    QVERIFY(!technical->isEnabled());
    QCOMPARE(dialog.choices(), (ConsentChoices { true, false }));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("closeButton")));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestConsentDialog::requiredDialogOnlyClosesWithSave()
{
    auto choosing = ConsentDialog::show(nullptr, false, false, false);
    ConsentDialog *dialog = openConsentDialog();
    QVERIFY(dialog);

    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    QVERIFY(dialog->isVisible());

    // A click on a tile's text toggles its box.
    auto *marketing = dialog->findChild<QCheckBox *>(QStringLiteral("marketingBox"));
    QLabel *marketingTitle = nullptr;
    for (auto *label : marketing->parentWidget()->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Marketing (Optional)"))
            marketingTitle = label;
    }
    QVERIFY(marketingTitle);
    QTest::mouseClick(marketingTitle, Qt::LeftButton);
    QVERIFY(marketing->isChecked());

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")),
                      Qt::LeftButton);
    QCOMPARE(await(std::move(choosing)), std::optional(ConsentChoices { false, true }));
}

void TestConsentDialog::dismissibleDialogClosesWithoutResult_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close button") << false;
    QTest::newRow("Escape key") << true;
}

void TestConsentDialog::dismissibleDialogClosesWithoutResult()
{
    QFETCH(bool, escape);
    auto choosing = ConsentDialog::show(nullptr, true, true, true);
    ConsentDialog *dialog = openConsentDialog();
    QVERIFY(dialog);
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
    QCOMPARE(await(std::move(choosing)), std::optional<ConsentChoices>());
}

void TestConsentDialog::parentGoingAwayEndsTheWait()
{
    // On the heap, so that the test can destroy it while the dialog is still open.
    auto *window = new QWidget;
    window->show();
    auto choosing = ConsentDialog::show(window, false, false, false);
    QVERIFY(openConsentDialog());
    // The dialog dies with its parent without a click on any button. The wait must still end, with
    // an empty result, or the caller would hang.
    delete window;
    QCOMPARE(await(std::move(choosing)), std::optional<ConsentChoices>());
}

QTEST_MAIN(TestConsentDialog)
#include "tst_consentdialog.moc"
