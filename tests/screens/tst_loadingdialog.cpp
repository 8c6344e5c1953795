// The progress popup: a frameless window cut to its rounded card, so no
// square corners show where no compositing window manager runs.

#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <QTest>

// Compares single points of the card with the dialog's mask, the region outside which a window is
// not drawn.
class TestLoadingDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutToItsRoundedCard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("spinner only") << QString();
        QTest::newRow("with a text") << QStringLiteral("Saving product...");
        QTest::newRow("long text that wraps")
            << QStringLiteral("Produkt wird im Katalog Ihres Unternehmens angelegt, bitte warten "
                              "Sie einen Augenblick, bis der Vorgang abgeschlossen ist");
    }

    void cutToItsRoundedCard()
    {
        QFETCH(QString, text);
        QWidget window;
        window.resize(900, 600);
        window.show();
        QDialog *dialog = showLoadingDialog(&window, text);
        QVERIFY(dialog);
        // mask() and rect() both use the dialog's own coordinates, so points can be compared
        // directly. A dialog without a mask returns an empty region, which the first check
        // catches.
        const QRegion mask = dialog->mask();
        const QRect card = dialog->rect();
        QVERIFY(!mask.isEmpty());
        QVERIFY(mask.contains(card.center()));
        // QRect corners are the outermost pixels inside the rectangle: at a width of 200 starting
        // at 0, right() is 199. A plain rectangular mask would therefore contain them and fail
        // here.
        for (const QPoint corner :
             { card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight() })
            QVERIFY(!mask.contains(corner));
        // The straight edges stay whole.
        QVERIFY(mask.contains(QPoint(card.center().x(), card.top())));
        QVERIFY(mask.contains(QPoint(card.left(), card.center().y())));
        closeLoadingDialog(dialog);
    }
};

QTEST_MAIN(TestLoadingDialog)
#include "tst_loadingdialog.moc"
