#include "ScreenFixture.h"
#include "TestSupport.h"
#include "common/ServiceLocator.h"
#include "l10n/Translations.h"
#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "ui/guidance/GuidanceHooks.h"
#include "ui/help/CreateTicketDialog.h"
#include "ui/help/FeedbackDialog.h"
#include "ui/help/HelpPage.h"
#include "ui/help/TicketDetailPage.h"
#include "ui/help/TicketsPage.h"
#include "ui/tutorial/TutorialOverlay.h"
#include "ui/tutorial/TutorialTargets.h"
#include "ui/update/UpdateBanner.h"
#include "ui/widgets/SearchLineEdit.h"
#include "viewmodels/tutorial/TutorialService.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using Json = nlohmann::ordered_json;

// The help, ticket, feedback, tour and update screens driven as a user would.
class TestHelpScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpPageDependsOnRole_data();
    void helpPageDependsOnRole();
    void sectionsExpand();
    void searchFiltersTheQuestions();
    void portalAddressIsALink_data();
    void portalAddressIsALink();
    void newTicketDialogValidatesThenCreates();
    void feedbackStarsAndSending();
    void closedThreadHasNoReplyField();
    void replySendsAndClears();
    void bannerShowsAndDismisses();
    void downloadOpensOnlyWebAddresses_data();
    void downloadOpensOnlyWebAddresses();
    void tourAdvancesAndRemembersCompletion();
    void tourFollowsResize();
    void tourKeepsItsPanelAndSkipOffTheirTargets();
    void tourDimsDarkThemesDark();

private:
    // Searches the whole tree below root for this type and name. On a miss it returns null, and
    // the warning puts the name of the missing control in the log.
    template<typename T> T *child(QWidget *root, const char *name)
    {
        T *found = root->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    // Declared before m_window and so destroyed after it, the same order cleanup() keeps.
    std::unique_ptr<ScreenFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

// The sign-in is stored before there is a window, so that no screen can open without it.
void TestHelpScreens::init()
{
    m_fixture = std::make_unique<ScreenFixture>();
    m_fixture->storeSignIn();
    m_window = std::make_unique<QWidget>();
    // The tour tests place controls by coordinates, such as x = 1220, and rely on this size.
    m_window->resize(1280, 800);
    // isVisible() is false for a widget whose window is not shown, so without this the visibility
    // checks would fail.
    m_window->show();
}

// The window goes first, and its screens with it, while the fixture they worked with still exists.
void TestHelpScreens::cleanup()
{
    m_window.reset();
    m_fixture.reset();
}

void TestHelpScreens::helpPageDependsOnRole_data()
{
    QTest::addColumn<bool>("administrator");
    QTest::newRow("administrator") << true;
    QTest::newRow("user") << false;
}

void TestHelpScreens::helpPageDependsOnRole()
{
    QFETCH(bool, administrator);
    HelpPage *page = HelpPage::open(m_window.get(), administrator);
    QVERIFY(page);
    // Tests for existence, not visibility: for an ordinary user the ticket buttons must not be
    // built at all.
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("myTicketsButton")) != nullptr,
             administrator);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("helpCreateTicketButton")) != nullptr,
             administrator);
    QCOMPARE(child<QLabel>(page, "closingTitle")->text(),
             administrator ? QStringLiteral("Still need help?")
                           : QStringLiteral("Need more help?"));
    // The page has to cover the window completely.
    QCOMPARE(page->geometry(), m_window->rect());
}

void TestHelpScreens::sectionsExpand()
{
    HelpPage *page = HelpPage::open(m_window.get(), false);
    const auto answers = page->findChildren<QLabel *>(QStringLiteral("faqAnswer"));
    // The answers exist from the start and are merely hidden, so they can be counted before
    // anything is opened.
    QCOMPARE(answers.size(), 15);
    QVERIFY(!answers.first()->isVisible());
    const auto rows = page->findChildren<QAbstractButton *>(QStringLiteral("expandableRow"));
    // The 15 questions plus the 5 section headings. Row 0 is the first heading and row 1 the first
    // question below it.
    QCOMPARE(rows.size(), 20);
    QTest::mouseClick(rows.at(0), Qt::LeftButton);
    QVERIFY(rows.at(1)->isVisible());
    // Opening a section shows its questions but leaves their answers closed; that takes the second
    // click.
    QVERIFY(!answers.first()->isVisible());
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    QVERIFY(answers.first()->isVisible());
    QVERIFY(!answers.at(1)->isVisible());
}

void TestHelpScreens::searchFiltersTheQuestions()
{
    // A widget gets the keyboard focus only in an active window, and this test depends on focus
    // throughout.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    HelpPage *page = HelpPage::open(m_window.get(), false);
    SearchLineEdit *search = page->searchBox();
    // The search box may get its focus only after open() returns, so this check is repeated for a
    // while.
    QTRY_VERIFY(search->hasFocus());
    // Collects the answers that are open. isVisibleTo(page) looks at the widgets between the
    // answer and the page, so an answer in a closed section does not count, whatever the state of
    // the window.
    const auto questionsShown = [page] {
        QStringList shown;
        for (QLabel *answer : page->findChildren<QLabel *>(QStringLiteral("faqAnswer"))) {
            auto *body = answer->parentWidget();
            if (body->isVisibleTo(page) && answer->isVisibleTo(page))
                shown.append(answer->text());
        }
        return shown;
    };
    const auto sectionsShown = [page] {
        int count = 0;
        for (QWidget *card : page->findChildren<QWidget *>(QStringLiteral("faqSection")))
            count += card->isVisibleTo(page) ? 1 : 0;
        return count;
    };

    // Every word counts, in any case; the section found is opened.
    QTest::keyClicks(search, QStringLiteral("PASSWORD change"));
    // One section is left and open, but the question found still keeps its answer closed.
    QCOMPARE(sectionsShown(), 1);
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("noFaqMatches"))->isVisibleTo(page));
    QVERIFY(questionsShown().isEmpty());
    // Down goes to the question found, Space opens its answer.
    QTest::keyClick(search, Qt::Key_Down);
    // Down must have moved the focus out of the search box and onto a row that can be pressed.
    auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->text(), QStringLiteral("How do I change my password?"));
    QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(questionsShown().size(), 1);
    QVERIFY(questionsShown().first().contains(QStringLiteral("Change Password")));

    // The focus is on the question now. It has to return to the box, and the old text has to be
    // selected so that "zzzz" replaces it instead of being added to it.
    search->setFocus();
    search->selectAll();
    QTest::keyClicks(search, QStringLiteral("zzzz"));
    QCOMPARE(sectionsShown(), 0);
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("noFaqMatches"))->isVisibleTo(page));

    // Escape empties the search (the page stays) and brings every section back.
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(search->text().isEmpty());
    QVERIFY(page->isVisible());
    QCOMPARE(sectionsShown(), 5);
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("noFaqMatches"))->isVisibleTo(page));
}

void TestHelpScreens::portalAddressIsALink_data()
{
    QTest::addColumn<QString>("portal");
    QTest::addColumn<bool>("linked");
    // Scheme and port differ from the bare host the text shows, so the link target can be told
    // apart from its label.
    QTest::newRow("service origin") << QStringLiteral("https://admin.example.org:8443") << true;
    QTest::newRow("plain http on the machine")
        << QStringLiteral("http://admin.example.org") << true;
    QTest::newRow("no origin given") << QString() << false;
    // An address that would run a script must never become a link; the name stays as plain text.
    QTest::newRow("not a web address") << QStringLiteral("javascript:alert(1)") << false;
}

void TestHelpScreens::portalAddressIsALink()
{
    QFETCH(QString, portal);
    QFETCH(bool, linked);
    // The host name is shared by the whole process. It is put back right after the page is opened,
    // because a failed check returns from the test at once and would leave the changed name to the
    // tests that follow.
    const QString builtInHost = Translations::adminPortalHost();
    Translations::setAdminPortalHost(QStringLiteral("admin.example.org"));
    HelpPage *page = HelpPage::open(m_window.get(), true, QUrl(portal));
    Translations::setAdminPortalHost(builtInHost);

    int links = 0;
    for (QLabel *answer : page->findChildren<QLabel *>(QStringLiteral("faqAnswer"))) {
        // Answers without a link are passed over. In the rows that expect none, the count below is
        // therefore the only check that matters.
        if (!answer->text().contains(QStringLiteral("<a href=")))
            continue;
        ++links;
        // The link leads to the full address given, port included, while its text is the host
        // alone.
        QVERIFY(answer->text().contains(QStringLiteral("<a href=\"%1\"").arg(portal)));
        QVERIFY(answer->text().contains(QStringLiteral(">admin.example.org</a>")));
    }
    // Each answer naming the portal: connecting the CRM, inviting, fields, users, billing,
    // password.
    QCOMPARE(links, linked ? 6 : 0);
}

void TestHelpScreens::newTicketDialogValidatesThenCreates()
{
    CreateTicketDialog *dialog = CreateTicketDialog::show(m_window.get());
    auto *subject = child<QLineEdit>(dialog, "subjectField");
    auto *message = child<QPlainTextEdit>(dialog, "messageField");
    // Four characters, one fewer than a subject needs; the message below is one short of its 20 as
    // well. Both errors must appear after one click, not one after the other.
    QTest::keyClicks(subject, QStringLiteral("Help"));
    QCOMPARE(child<QLabel>(dialog, "subjectCounter")->text(), QStringLiteral("4/100"));
    message->setPlainText(QString(19, QLatin1Char('x')));
    QTest::mouseClick(child<QAbstractButton>(dialog, "createTicketButton"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(dialog, "subjectError")->text(),
             QStringLiteral("Subject must be at least 5 characters"));
    QCOMPARE(child<QLabel>(dialog, "messageError")->text(),
             QStringLiteral("Message must be at least 20 characters"));
    // The fields are checked before anything is sent, so the backend must not have seen a request.
    QCOMPARE(m_fixture->backend.requestCount(QStringLiteral("/api/support/tickets")), 0);

    // One more character brings each field exactly to its minimum, which must be accepted.
    QTest::keyClicks(subject, QStringLiteral("!"));
    message->setPlainText(QString(20, QLatin1Char('x')));
    // The dialog may be deleted when it closes. The guard turns null then, so the wait below never
    // touches a dead object.
    QPointer<CreateTicketDialog> guard(dialog);
    QTest::mouseClick(child<QAbstractButton>(dialog, "createTicketButton"), Qt::LeftButton);
    QVERIFY(waitFor([guard] { return !guard || !guard->isVisible(); }));
    QCOMPARE(m_fixture->backend.tickets().size(), std::size_t(1));
    QCOMPARE(m_fixture->backend.tickets().at(0).at("subject").get<std::string>(),
             std::string("Help!"));
}

void TestHelpScreens::feedbackStarsAndSending()
{
    // The first attempt is made to fail, to show that the dialog stays open and can be used again.
    m_fixture->backend.setFailing(QStringLiteral("/api/feedback"), 500);
    FeedbackDialog *dialog = FeedbackDialog::show(m_window.get());
    auto *send = child<QAbstractButton>(dialog, "sendFeedbackButton");
    // Nothing can be sent without a rating.
    QVERIFY(!send->isEnabled());
    QTest::mouseClick(child<QAbstractButton>(dialog, "star3"), Qt::LeftButton);
    // The later click counts, even when it lowers the rating: 3 becomes 1, which is checked in
    // what the backend received.
    QTest::mouseClick(child<QAbstractButton>(dialog, "star1"), Qt::LeftButton);
    QVERIFY(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    auto *error = child<QLabel>(dialog, "feedbackError");
    QVERIFY(waitFor([error] { return error->isVisible(); }));
    QCOMPARE(error->text(), QStringLiteral("Failed to submit feedback. Please try again."));

    // From here the backend answers normally. No star is clicked again, so the second attempt
    // works only if the rating outlived the failure.
    m_fixture->backend.clearSwitches();
    QPointer<FeedbackDialog> guard(dialog);
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(waitFor([guard] { return !guard || !guard->isVisible(); }));
    QCOMPARE(m_fixture->backend.feedback().at(0).at("rating").get<int>(), 1);
    // No text was typed, so the key has to be missing rather than hold an empty string.
    QVERIFY(!m_fixture->backend.feedback().at(0).contains("message"));
}

void TestHelpScreens::closedThreadHasNoReplyField()
{
    m_fixture->backend.addTicket(
        Json { { "id", "c" }, { "ticketNumber", 7 }, { "status", "closed" } });
    TicketDetailPage *page = TicketDetailPage::open(m_window.get(), QStringLiteral("c"));
    // The ticket is loaded after the page opens. Waiting for the banner comes first, since the
    // reply field would also be missing on a page that is still loading.
    QVERIFY(waitFor(
        [page] { return page->findChild<QWidget *>(QStringLiteral("closedBanner")) != nullptr; }));
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("replyField")));
}

void TestHelpScreens::replySendsAndClears()
{
    // Unlike a closed ticket, a resolved one still takes replies.
    m_fixture->backend.addTicket(Json { { "id", "r" },
                                        { "ticketNumber", 8 },
                                        { "status", "resolved" },
                                        { "messages", Json::array() } });
    TicketDetailPage *page = TicketDetailPage::open(m_window.get(), QStringLiteral("r"));
    QVERIFY(waitFor([page] {
        return page->findChild<QPlainTextEdit *>(QStringLiteral("replyField")) != nullptr;
    }));
    auto *field = page->findChild<QPlainTextEdit *>(QStringLiteral("replyField"));
    QTest::keyClicks(field, QStringLiteral("Thanks, works now"));
    // Return sends the reply instead of starting a new line.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(
        waitFor([this] { return m_fixture->backend.tickets().at(0).at("messages").size() == 1; }));
    // The backend has the message before the page has handled the answer, so this needs a wait of
    // its own. The field is looked up at each try, in case the page has built a new one.
    QVERIFY(waitFor([page] {
        auto *f = page->findChild<QPlainTextEdit *>(QStringLiteral("replyField"));
        return f && f->toPlainText().isEmpty() && !page->viewModel()->isSending();
    }));
}

void TestHelpScreens::bannerShowsAndDismisses()
{
    // Stands for the installed version, which the version offered below has to exceed for the
    // banner to appear.
    auto service = std::make_shared<AutoUpdateService>(
        [] { return std::optional<QString>(QStringLiteral("1.0.0")); });
    // Declared after the service whose address it holds, so it is destroyed before it.
    UpdateBanner banner(service.get(), m_window.get());
    QVERIFY(banner.isHidden());
    // The passed function takes the place of the request to the server. 1.1.0 is newer than 1.0.0,
    // so the check reports an update.
    QVERIFY(await(service->checkForUpdates([]() -> QCoro::Task<Json> {
        co_return Json { { "version", "1.1.0" } };
    })));
    QVERIFY(!banner.isHidden());
    QVERIFY(child<QLabel>(&banner, "updateBannerText")->text().contains(QStringLiteral("1.1.0")));
    // The answer named no download address, so there is nothing for the button to open.
    QVERIFY(child<QWidget>(&banner, "downloadUpdateButton")->isHidden());
    QTest::mouseClick(child<QAbstractButton>(&banner, "dismissUpdateButton"), Qt::LeftButton);
    QVERIFY(banner.isHidden());
}

// Catches what the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // Has to be a slot, as QDesktopServices calls its handler by name.
    void open(const QUrl &url) { opened.append(url); }
};

void TestHelpScreens::downloadOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    // Only the first row may reach the desktop; the other two would start a local program or open
    // a network share.
    QTest::newRow("https") << "https://portal.example.com/d/Marbleweft.dmg" << true;
    QTest::newRow("file") << "file:///Applications/Utilities/Terminal.app" << false;
    QTest::newRow("custom scheme") << "smb://share/installer.pkg" << false;
}

void TestHelpScreens::downloadOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    UrlCatcher catcher;
    // The schemes that must be refused are caught too. If one did get through, it would land in
    // the catcher and fail the count, instead of opening something on the machine that runs the
    // test.
    for (const char *scheme : { "http", "https", "file", "smb" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    runDownloadAction(m_window.get(), address);
    // The catcher is a local, so its handlers are removed before the first check that could return
    // early and leave them pointing at it.
    for (const char *scheme : { "http", "https", "file", "smb" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));

    QCOMPARE(catcher.opened.size(), opens ? 1 : 0);
    auto *dialog = m_window->findChild<QDialog *>(QStringLiteral("updateDownloadDialog"));
    // The dialog appears in both cases, so the user can still get at an address that was not
    // opened.
    QVERIFY(dialog);
    QCOMPARE(child<QLabel>(dialog, "downloadLink")->text(), address);
    // The hint to paste the address takes the place of opening it, so it appears just when nothing
    // was opened.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("pasteHint")) != nullptr, !opens);
    QTest::mouseClick(child<QAbstractButton>(dialog, "copyLinkButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
}

void TestHelpScreens::tourAdvancesAndRemembersCompletion()
{
    auto *help = new QWidget(m_window.get());
    // The tour finds its controls by object name. This is the one target placed here, which keeps
    // the tour short.
    help->setObjectName(QStringLiteral("helpButtonKey"));
    help->setGeometry(1220, 10, 40, 40);
    help->show();
    auto tutorial = serviceLocator().get<TutorialService>();
    QVERIFY(!tutorial->isTutorialCompleted());
    GuidanceHooks hooks(tutorial, nullptr, nullptr, std::chrono::milliseconds(1));
    hooks.checkAndShowTutorial(m_window.get());
    TutorialOverlay *overlay = nullptr;
    // The tour does not start at once, so the overlay is looked for until it appears.
    QVERIFY(
        waitFor([&] { return (overlay = m_window->findChild<TutorialOverlay *>()) != nullptr; }));
    // welcome, url_extraction, help_button: the other controls are absent.
    QCOMPARE(overlay->steps().size(), 3);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5)); // the dimmed area goes on
    QCOMPARE(overlay->currentIndex(), 1);
    QTest::mouseClick(child<QAbstractButton>(overlay, "tutorialNext"), Qt::LeftButton);
    QCOMPARE(overlay->currentIndex(), 2);
    QCOMPARE(child<QAbstractButton>(overlay, "tutorialNext")->text(), QStringLiteral("Done"));
    // Reaching the last step is not enough; the tour counts as completed only once "Done" is
    // pressed.
    QVERIFY(!tutorial->isTutorialCompleted());
    QPointer<TutorialOverlay> guard(overlay);
    QTest::mouseClick(child<QAbstractButton>(overlay, "tutorialNext"), Qt::LeftButton);
    // Waits until the overlay is deleted, not just hidden, because the search further down would
    // still find a hidden one.
    QVERIFY(waitFor([guard] { return !guard; }));
    QVERIFY(tutorial->isTutorialCompleted());

    // Completed: no tour by itself, but the button still starts one.
    hooks.checkAndShowTutorial(m_window.get());
    // This wait is meant to run out: no overlay may appear within 100 ms.
    QVERIFY(!waitFor([this] { return m_window->findChild<TutorialOverlay *>() != nullptr; }, 100));
    hooks.startTutorial(m_window.get());
    // Started by hand, the overlay is there at once and needs no wait.
    QVERIFY(m_window->findChild<TutorialOverlay *>());
}

void TestHelpScreens::tourFollowsResize()
{
    auto *save = new QWidget(m_window.get());
    save->setObjectName(QStringLiteral("saveButtonKey"));
    save->setGeometry(1100, 700, 150, 40);
    save->show();
    // The overlay is built directly from the targets found, without the service and its memory of
    // completed tours.
    auto *overlay
        = new TutorialOverlay(m_window.get(), TutorialTargets::buildTargets(m_window.get()));
    overlay->showStep(2); // welcome, url_extraction, save_button
    QCOMPARE(overlay->steps().at(2).identifier, QStringLiteral("save_button"));
    // The panel must lie wholly inside the overlay and must not cover the control it explains.
    // Both rectangles are read afresh at each call, so it can be used again after the resize.
    auto panelInside = [overlay] {
        return overlay->rect().contains(overlay->panel()->geometry())
            && !overlay->panel()->geometry().intersects(overlay->highlightRect());
    };
    QVERIFY(panelInside());
    // The control ends 30 pixels from the right edge, which leaves no room for a panel there, so
    // it has to go to the left.
    QVERIFY(overlay->panel()->geometry().right() < overlay->highlightRect().left());

    // The old place of the control lies outside the smaller window, so it is moved as well, as a
    // layout would do.
    m_window->resize(900, 600);
    save->setGeometry(700, 520, 150, 40);
    // The overlay follows the window through events, so its new size has to be awaited before the
    // panel is checked.
    QVERIFY(waitFor([overlay] { return overlay->size() == QSize(900, 600); }));
    QVERIFY(panelInside());
}

// The form takes the right two thirds of the window and the header's
// buttons sit at the top right: the form's panel goes beside the form, and
// "Skip" leaves both the highlighted control and the header alone.
void TestHelpScreens::tourKeepsItsPanelAndSkipOffTheirTargets()
{
    // Makes a bare widget that stands for a real control: the tour needs its name, its place and
    // that it is shown.
    const auto place = [this](const char *name, QRect geometry) {
        auto *control = new QWidget(m_window.get());
        control->setObjectName(QLatin1String(name));
        control->setGeometry(geometry);
        control->show();
    };
    // Spans x from 480 to 1260, which leaves 480 pixels free on the left and 20 on the right, so
    // the panel fits beside it only on the left.
    place("formFieldsAreaKey", { 480, 64, 780, 680 });
    place("helpButtonKey", { 1220, 10, 40, 40 });
    // Ends 10 pixels above the bottom edge, so nothing fits below it.
    place("saveButtonKey", { 1100, 750, 150, 40 });
    auto *overlay
        = new TutorialOverlay(m_window.get(), TutorialTargets::buildTargets(m_window.get()));
    // As high as the strip above the form, which starts at y = 64.
    const QRect header(0, 0, m_window->width(), 64);
    // Goes through each step, because a place that suits one target can cover the next. A failure
    // prints the identifier of the step.
    for (int index = 0; index < overlay->steps().size(); ++index) {
        overlay->showStep(index);
        const QString step = overlay->steps().at(index).identifier;
        const QRect hole = overlay->highlightRect();
        const QRect skip = child<QWidget>(overlay, "tutorialSkip")->geometry();
        QVERIFY2(!overlay->panel()->geometry().intersects(hole), qPrintable(step));
        QVERIFY2(overlay->rect().contains(overlay->panel()->geometry()), qPrintable(step));
        QVERIFY2(!skip.intersects(hole), qPrintable(step));
        QVERIFY2(!skip.intersects(overlay->panel()->geometry()), qPrintable(step));
        QVERIFY2(!skip.intersects(header), qPrintable(step));
    }
}

void TestHelpScreens::tourDimsDarkThemesDark()
{
    // The theme belongs to the whole process, so it is kept here and put back before the checks,
    // which may return early.
    const ThemeData before = ThemeStyle::current();
    const auto dimmedLightness = [this](AppThemeType type) {
        ThemeStyle::apply(AppTheme::getTheme(type));
        // With no steps there is no panel or highlighted control, so the pixel at (5, 5) shows the
        // plain dimming.
        auto *overlay = new TutorialOverlay(m_window.get(), {});
        const int lightness = overlay->grab().toImage().pixelColor(5, 5).lightness();
        // Removed at once, so that the second measurement does not run with the first overlay
        // still in the window.
        delete overlay;
        return lightness;
    };
    const int dark = dimmedLightness(AppThemeType::Midnight);
    const int light = dimmedLightness(AppThemeType::Mocha);
    ThemeStyle::apply(before);
    // A scrim over a dark window is darker still; a light theme keeps its tint.
    QVERIFY2(dark < 40, qPrintable(QString::number(dark)));
    // Rules out one fixed dark colour for both themes, which would pass the check above.
    QVERIFY(light > dark);
}

// Widgets, keyboard focus and the clipboard need the full application, unlike the extraction
// tests.
QTEST_MAIN(TestHelpScreens)
#include "tst_helpscreens.moc"
