// The working area after a switch to each language at run time: no text on
// it still reads in English where the language's .ts source translates it,
// and the language's own texts are there.

#include "ScreenFixture.h"
#include "TestSupport.h"
#include "TsFiles.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "fakebackend/FakeBackend.h"
#include "l10n/LocaleProvider.h"
#include "ui/help/CreateTicketDialog.h"
#include "ui/help/FeedbackDialog.h"
#include "ui/help/TicketsPage.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/support/TicketListViewModel.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace {

const QString sourceDir = QStringLiteral(MARBLEWEFT_SOURCE_DIR);

// Brings a text to one form so that shown texts and .ts texts can be compared: markup is
// flattened, every ampersand is dropped and the ends are trimmed. "&Save" becomes "Save". Both
// sides must pass through here, or a mnemonic alone would hide a match.
QString plain(const QString &text)
{
    QString result
        = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    result.remove(u'&');
    return result.trimmed();
}

// Every text the window shows: labels, buttons, placeholders, tool tips.
QSet<QString> shownTexts(QWidget *window)
{
    // A set, so a text that stands on several widgets counts once.
    QSet<QString> texts;
    const auto add = [&texts](const QString &text) {
        const QString cleaned = plain(text);
        if (!cleaned.isEmpty())
            texts.insert(cleaned);
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show together with the window, so hidden pages and
        // collapsed parts are left out.
        if (!widget->isVisibleTo(window))
            continue;
        add(widget->toolTip());
        add(widget->accessibleName());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text());
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            add(edit->placeholderText());
    }
    return texts;
}

// Opens `screen` over the working area, as its button or menu entry does.
void openScreen(ProductPage *page, const QString &screen)
{
    // "working area" matches no branch on purpose: nothing is opened and only the short wait at
    // the end runs.
    if (screen == u"tickets") {
        TicketsPage *tickets = TicketsPage::open(page);
        // The list is read only after loading ends, so the texts of the loaded or failed state are
        // the ones collected.
        waitFor([tickets] {
            return tickets->viewModel()->state() != TicketListViewModel::State::Loading;
        });
    } else if (screen == u"feedback") {
        FeedbackDialog::show(page);
    } else if (screen == u"new ticket") {
        CreateTicketDialog::show(page);
    } else if (screen == u"settings") {
        page->openSettings();
    } else if (screen == u"themes") {
        page->openThemePicker();
    }
    QTest::qWait(50);
}

} // namespace

class TestScreenTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workingAreaReadsInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("screen");
        // Four languages times six screens give 24 rows, each named after both, such as "de
        // tickets".
        for (const char *language : { "de", "fr", "es", "pl" }) {
            for (const char *screen :
                 { "working area", "tickets", "feedback", "new ticket", "settings", "themes" })
                QTest::addRow("%s %s", language, screen)
                    << QString::fromLatin1(language) << QString::fromLatin1(screen);
        }
    }

    void workingAreaReadsInTheChosenLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, screen);
        const QHash<QString, TsFiles::Message> english = TsFiles::readTs(sourceDir, u"en"_s);
        const QHash<QString, TsFiles::Message> translated = TsFiles::readTs(sourceDir, language);
        // With either table empty there would be nothing to compare, and the search for leftover
        // English would pass without testing anything.
        QVERIFY(!english.isEmpty() && !translated.isEmpty());
        // English text -> this language's text, for texts the two write differently.
        QHash<QString, QString> untranslated;
        QSet<QString> ownTexts;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            // A key that the language lacks yields a default message whose forms are empty, and
            // the next condition skips it.
            const TsFiles::Message target = translated.value(it.key());
            if (it->numerus || target.forms.isEmpty() || it->forms.isEmpty())
                continue;
            const QString source = it->forms.constFirst();
            const QString text = target.forms.constFirst();
            // A text with a percent sign may have its placeholder filled in before it is shown, so
            // it could not be matched literally. Texts equal in both languages prove nothing
            // either way.
            if (source.contains(u'%') || text.isEmpty() || text == source)
                continue;
            // The key is cleaned because shown texts are looked up by it; the value stays as
            // written, since it only appears in the failure message. If two entries share one
            // English text, the later one replaces the earlier.
            untranslated.insert(plain(source), text);
            ownTexts.insert(plain(text));
        }

        ScreenFixture fixture;
        // The stored sign-in, the finished tutorial and the backend's schema are all set up before
        // the window exists, so it starts from them.
        fixture.storeSignIn();
        serviceLocator().get<TutorialService>()->markTutorialCompleted();
        fixture.useProgramProductList();
        fixture.backend.setFieldSchema(FakeBackend::catalogueFieldSchema());
        MarbleweftApp window(nullptr, MarbleweftApp::loginRoute);
        window.resize(1440, 900);
        window.openMainWindow(ScreenFixture::catalogueSchema(), std::nullopt);
        window.show();
        // Up when the form shows its fields.
        waitFor([&] {
            // The container alone may exist before its fields do, so more than 30 different texts
            // are required as well.
            return window.findChild<QWidget *>(u"productFormContent"_s) != nullptr
                && shownTexts(&window).size() > 30;
        });
        // Switched while the screen is up, as the header's language buttons do.
        serviceLocator().get<LocaleProvider>()->setLocale(QLocale(language));
        // Delivers the events the switch has posted, so the widgets can take their new texts
        // before they are read.
        QCoreApplication::processEvents();

        auto *page = qobject_cast<ProductPage *>(window.currentScreen());
        QVERIFY(page);
        openScreen(page, screen);
        QSet<QString> shown;
        // A dialog may be a window of its own, so every visible top-level widget is read and the
        // results are merged.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                shown += shownTexts(top);
        }
        QStringList englishLeft;
        int own = 0;
        for (const QString &text : shown) {
            if (untranslated.contains(text))
                englishLeft << u"\""_s + text + u"\" (should read \""_s + untranslated.value(text)
                        + u"\")"_s;
            if (ownTexts.contains(text))
                ++own;
        }
        // A set has no fixed order; sorting keeps the failure message the same from run to run.
        englishLeft.sort();
        QVERIFY2(englishLeft.isEmpty(), qPrintable(englishLeft.join(u'\n')));
        // The header, the lists and the form show a few dozen of the program's texts.
        QVERIFY2(own >= (screen == u"working area" ? 15 : 3),
                 qPrintable(QString::number(own) + u" of "_s
                            + QStringList(shown.values()).join(u" | "_s)));
    }
};

QTEST_MAIN(TestScreenTexts)
#include "tst_screentexts.moc"
