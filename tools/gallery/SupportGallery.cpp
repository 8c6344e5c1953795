/*
 * Turns a function that opens the main window into a list of named recipes, one for each picture.
 * A recipe gets its ScreenFixture when it is run, not when the list is built. Where it needs data
 * or failures it puts them into the fixture's fake backend first, then opens the window, brings up
 * a page, dialog or overlay on the current screen, waits for that to come to rest and returns the
 * window. The small factories inside supportScreenShots make recipes that differ in a few
 * arguments, and capture by value because the recipes outlive the call that made them.
 */
#include "SupportGallery.h"

#include "ScreenFixture.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "l10n/Translations.h"
#include "ui/help/CreateTicketDialog.h"
#include "ui/help/FeedbackDialog.h"
#include "ui/help/HelpPage.h"
#include "ui/help/TicketDetailPage.h"
#include "ui/help/TicketsPage.h"
#include "ui/tutorial/TutorialOverlay.h"
#include "ui/update/UpdateBanner.h"
#include "ui/widgets/SearchLineEdit.h"
#include "viewmodels/tutorial/TutorialService.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using Json = nlohmann::ordered_json;

// The condition never holds, so waitFor runs for the whole of `ms`. It follows the waits for a
// state, which tell that the data is there but not that the widgets have caught up.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// Counts back from the moment of the call, in UTC, so a ticket made with 25 * 60 is 25 minutes old
// whenever the gallery runs. The text ends in Z and carries milliseconds.
std::string isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-seconds)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// A message as the backend's JSON has it. `support` chooses the side of the conversation through
// senderRole, and without a name the senderName key is left out altogether rather than written as
// null.
Json message(const char *content, bool support, qint64 secondsAgo, const char *name = nullptr)
{
    Json m = Json::object();
    m["content"] = content;
    m["senderRole"] = support ? "superadmin" : "user";
    m["createdAt"] = isoAgo(secondsAgo);
    // The check is needed: JSON text made from a null char pointer would be undefined behaviour.
    if (name)
        m["senderName"] = name;
    return m;
}

// `secondsAgo` is the age of the ticket itself. It is not compared with the messages, so a caller
// gives the first message the same age, as addTickets does throughout.
Json ticket(const char *id, int number, const char *subject, const char *category,
            const char *priority, const char *status, qint64 secondsAgo,
            std::initializer_list<Json> messages)
{
    Json t = Json::object();
    t["id"] = id;
    t["ticketNumber"] = number;
    t["subject"] = subject;
    t["category"] = category;
    t["priority"] = priority;
    t["status"] = status;
    t["createdAt"] = isoAgo(secondsAgo);
    // Created even when there is nothing to add, so that a ticket without messages carries an
    // empty array instead of lacking the key.
    t["messages"] = Json::array();
    for (const Json &m : messages)
        t["messages"].push_back(m);
    return t;
}

// One ticket in every state, with ages from minutes to weeks.
void addTickets(FakeBackend &backend)
{
    backend.addTicket(ticket(
        "t1", 1042, "Products from the Odoo test database do not appear", "technical", "high",
        "open", 25 * 60,
        { message("Since this morning the products I create do not show up in Odoo, although the "
                  "program reports success. The database is called shop-test and the user has the "
                  "Inventory rights.",
                  false, 25 * 60) }));
    // The longest conversation, and the one the "ticket-thread" picture opens by its id. Its
    // messages are listed oldest first, at 30, 26, 25 and 3 hours, and alternate between customer
    // and support. Keep the ages falling when adding one.
    backend.addTicket(ticket(
        "t2", 1039, "Invoice for November shows two seats too many", "billing", "medium",
        "waiting_customer", 30 * 3600,
        { message("Our November invoice lists 7 seats, but we only have 5 users.", false,
                  30 * 3600),
          message(
              "Thanks for reaching out! Could you tell us whether two users were removed during "
              "November? Seats are billed for the whole month in which they were active.",
              true, 26 * 3600, "Marta from Support"),
          message("Yes, two colleagues left on 12 November.", false, 25 * 3600),
          message(
              "Then the invoice is right for November; December will show 5 seats. Shall I send "
              "you the detailed seat report?",
              true, 3 * 3600) }));
    backend.addTicket(
        ticket("t3", 1031, "Allow pictures to be reordered before saving", "feature_request", "low",
               "in_progress", 4 * 86400,
               { message("It would help to choose the main picture.", false, 4 * 86400) }));
    backend.addTicket(
        ticket("t4", 1017, "Crash when pasting a very long description", "bug_report", "high",
               "resolved", 9 * 86400,
               { message("The program closes when I paste 40 pages of text.", false, 9 * 86400) }));
    // The "ticket-thread-closed" picture opens this one by its id, so it has to stay closed.
    backend.addTicket(
        ticket("t5", 998, "How do I invite a colleague?", "general", "low", "closed", 40 * 86400,
               { message("Where can I invite my colleague Jan?", false, 40 * 86400),
                 message("In the back office under Users, \"Invite User\".", true, 39 * 86400) }));
}

// The main window without the tour starting by itself.
MarbleweftApp *quietMainWindow(ScreenFixture &fixture,
                               const std::function<MarbleweftApp *(ScreenFixture &)> &mainWindow)
{
    // Must come before the window is opened, as a tour that has begun would cover the screen. The
    // tour pictures are not affected: they start the overlay themselves afterwards.
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    return mainWindow(fixture);
}

// The screen showing at the moment of the call, on which the recipes open their pages, dialogs and
// overlays. Call it only after the window is open.
QWidget *page(MarbleweftApp *window)
{
    return window->currentScreen();
}

// Searches the whole tree below `root` by object name. A name that is not found is passed over
// without a message, so after renaming a button look at the pictures that press it. A disabled
// button ignores the click as well.
void click(QWidget *root, const QString &name)
{
    if (auto *button = root->findChild<QAbstractButton *>(name))
        button->click();
}

} // namespace

QList<SupportShot> supportScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow)
{
    QList<SupportShot> shots;
    // Gives a recipe for the ticket list. `withTickets` fills the backend and `filter`, when set,
    // names the chip to press once the list has loaded.
    auto ticketList = [mainWindow](bool withTickets, std::optional<QString> filter) {
        return [mainWindow, withTickets, filter](ScreenFixture &fixture) {
            // Filled before the window and the page open, so that the first load already finds the
            // tickets.
            if (withTickets)
                addTickets(fixture.backend);
            MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
            TicketsPage *tickets = TicketsPage::open(page(window));
            // Waits for the end of loading, not for success: a failed load leaves the Loading
            // state too, which is why "tickets-failed" can use the same condition.
            waitFor([tickets] {
                return tickets->viewModel()->state() != TicketListViewModel::State::Loading;
            });
            if (filter) {
                // The object name is put together from the status, so "waiting_customer" presses
                // the button "filterChip_waiting_customer". The wait after it covers a load
                // started by the click.
                click(tickets, QStringLiteral("filterChip_") + *filter);
                waitFor([tickets] {
                    return tickets->viewModel()->state() != TicketListViewModel::State::Loading;
                });
            }
            settle();
            return window;
        };
    };
    shots.append({ QStringLiteral("tickets-empty"), ticketList(false, std::nullopt) });
    shots.append({ QStringLiteral("tickets"), ticketList(true, std::nullopt) });
    shots.append({ QStringLiteral("tickets-filter-empty"),
                   ticketList(true, QStringLiteral("waiting_customer")) });
    shots.append({ QStringLiteral("tickets-failed"), [mainWindow](ScreenFixture &fixture) {
                      // Set before the page opens, so that its very first request is answered with
                      // status 500.
                      fixture.backend.setFailing(QStringLiteral("/api/support/tickets"), 500);
                      MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
                      TicketsPage *tickets = TicketsPage::open(page(window));
                      waitFor([tickets] {
                          return tickets->viewModel()->state()
                              != TicketListViewModel::State::Loading;
                      });
                      settle();
                      return window;
                  } });
    // Gives a recipe that opens one ticket by id. The capture copies `id`, which matters because
    // the reference points to a temporary that is gone when the recipe runs.
    auto thread = [mainWindow](const QString &id) {
        return [mainWindow, id](ScreenFixture &fixture) {
            addTickets(fixture.backend);
            MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
            TicketDetailPage *detail = TicketDetailPage::open(page(window), id);
            waitFor([detail] {
                return detail->viewModel()->state() != TicketDetailViewModel::State::Loading;
            });
            settle(500);
            return window;
        };
    };
    shots.append({ QStringLiteral("ticket-thread"), thread(QStringLiteral("t2")) });
    shots.append({ QStringLiteral("ticket-thread-closed"), thread(QStringLiteral("t5")) });
    // addTickets knows only t1 to t5, so this id belongs to no ticket although the backend is
    // filled.
    shots.append({ QStringLiteral("ticket-not-found"), thread(QStringLiteral("missing")) });
    // Fills in the form but does not send it, so the picture shows it ready to go.
    shots.append({ QStringLiteral("new-ticket"), [mainWindow](ScreenFixture &fixture) {
                      MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
                      CreateTicketDialog *dialog = CreateTicketDialog::show(page(window));
                      // The result of findChild is used unchecked here and in the recipes below,
                      // so both the object name and the widget class must match the dialog's own,
                      // or the gallery crashes.
                      dialog->findChild<QLineEdit *>(QStringLiteral("subjectField"))
                          ->setText(QStringLiteral("Prices from shop pages lose their decimals"));
                      dialog->findChild<QPlainTextEdit *>(QStringLiteral("messageField"))
                          ->setPlainText(QStringLiteral(
                              "When I read https://shop.example/p/123 the price 1.299,95 € "
                              "becomes 129995 in the form."));
                      settle();
                      return window;
                  } });
    // Sends texts of only 4 and 9 characters. No failure is set in the backend, so what the
    // picture shows rests on how the dialog takes such short input.
    shots.append({ QStringLiteral("new-ticket-invalid"), [mainWindow](ScreenFixture &fixture) {
                      MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
                      CreateTicketDialog *dialog = CreateTicketDialog::show(page(window));
                      dialog->findChild<QLineEdit *>(QStringLiteral("subjectField"))
                          ->setText(QStringLiteral("Help"));
                      dialog->findChild<QPlainTextEdit *>(QStringLiteral("messageField"))
                          ->setPlainText(QStringLiteral("It fails."));
                      click(dialog, QStringLiteral("createTicketButton"));
                      settle();
                      return window;
                  } });
    shots.append(
        { QStringLiteral("new-ticket-failed"), [mainWindow](ScreenFixture &fixture) {
             // The same path as for the failing ticket list. Here it is the request sent by the
             // button that has to fail.
             fixture.backend.setFailing(QStringLiteral("/api/support/tickets"), 500);
             MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
             CreateTicketDialog *dialog = CreateTicketDialog::show(page(window));
             dialog->findChild<QLineEdit *>(QStringLiteral("subjectField"))
                 ->setText(QStringLiteral("Cannot connect Shopify"));
             dialog->findChild<QPlainTextEdit *>(QStringLiteral("messageField"))
                 ->setPlainText(QStringLiteral(
                     "The browser opens but the program never hears back from Shopify."));
             click(dialog, QStringLiteral("createTicketButton"));
             // The condition looks the box up again each time and uses it unchecked, so the dialog
             // must hold the box from the start, hidden, and show it on failure. isVisible also
             // needs the dialog itself to be on screen.
             waitFor([dialog] {
                 return dialog->findChild<QWidget *>(QStringLiteral("createErrorBox"))->isVisible();
             });
             settle();
             return window;
         } });
    // Gives a recipe for the help page. An empty `search` means none is made. No picture combines
    // a search with `expanded`: the second loop clicks without looking whether a row is open, so
    // it would close rows that the search loop had just opened.
    auto help = [mainWindow](bool admin, bool expanded, const QString &search = {}) {
        return [mainWindow, admin, expanded, search](ScreenFixture &fixture) {
            MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
            // The portal as a built-in service origin names it.
            const QUrl portal(QStringLiteral("https://portal.marbleweft.example"));
            // A static setting, made before the page opens so that the host is known when its
            // texts are built. Only the host is handed over, here "portal.marbleweft.example",
            // while the page gets the full address.
            Translations::setAdminPortalHost(portal.host());
            HelpPage *helpPage = HelpPage::open(page(window), admin, portal);
            if (!search.isEmpty()) {
                helpPage->searchBox()->setText(search);
                // The questions found, open.
                for (QAbstractButton *row :
                     helpPage->findChildren<QAbstractButton *>(QStringLiteral("expandableRow"))) {
                    // Rows the search has hidden are skipped, and so are checked ones, which are
                    // open already and would close on a click. Visibility is tested when a row's
                    // turn comes, so a row revealed by an earlier click in this loop is opened
                    // too.
                    if (row->isVisibleTo(helpPage) && !row->isChecked())
                        row->click();
                }
            }
            if (expanded) {
                // The first section and its first two answers open.
                const auto rows
                    = helpPage->findChildren<QAbstractButton *>(QStringLiteral("expandableRow"));
                // Rows come in the order of the widget tree, so a section precedes its answers.
                // The limit keeps the loop within the list when there are fewer than three rows.
                for (int i = 0; i < std::min<int>(3, rows.size()); ++i)
                    rows[i]->click();
            }
            settle();
            return window;
        };
    };
    shots.append({ QStringLiteral("help-admin"), help(true, false) });
    shots.append({ QStringLiteral("help-admin-open"), help(true, true) });
    shots.append({ QStringLiteral("help-user"), help(false, false) });
    // A search for "Shopify" (the same word in every language) finds the
    // answer that links the portal.
    shots.append({ QStringLiteral("help-search"), help(false, false, QStringLiteral("Shopify")) });
    // A text meant to match no question in any language, leaving no row to open.
    shots.append(
        { QStringLiteral("help-search-none"), help(false, false, QStringLiteral("zzzz")) });
    shots.append({ QStringLiteral("feedback"), [mainWindow](ScreenFixture &fixture) {
                      MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
                      FeedbackDialog *dialog = FeedbackDialog::show(page(window));
                      click(dialog, QStringLiteral("star4"));
                      dialog->findChild<QPlainTextEdit *>(QStringLiteral("feedbackComment"))
                          ->setPlainText(QStringLiteral(
                              "Reading prices works well; the clipboard panel could be wider."));
                      settle();
                      return window;
                  } });
    // Gives a rating without a comment and sends it. The failure is set on the feedback path
    // alone, so the window itself loads as usual.
    shots.append(
        { QStringLiteral("feedback-failed"), [mainWindow](ScreenFixture &fixture) {
             fixture.backend.setFailing(QStringLiteral("/api/feedback"), 503);
             MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
             FeedbackDialog *dialog = FeedbackDialog::show(page(window));
             click(dialog, QStringLiteral("star2"));
             click(dialog, QStringLiteral("sendFeedbackButton"));
             waitFor([dialog] {
                 return dialog->findChild<QWidget *>(QStringLiteral("feedbackError"))->isVisible();
             });
             settle();
             return window;
         } });
    // Steps count from 0 and names from 1, so step 0 becomes "tour-1" and step 9 "tour-10".
    for (int step = 0; step < 10; ++step) {
        shots.append(
            { QStringLiteral("tour-%1").arg(step + 1), [mainWindow, step](ScreenFixture &fixture) {
                 MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
                 TutorialOverlay *overlay = TutorialOverlay::start(page(window));
                 // No overlay, or fewer steps than pictures, is allowed for: with 8 steps,
                 // "tour-9" and "tour-10" would show the overlay as start() left it.
                 if (overlay && step < overlay->steps().size())
                     overlay->showStep(step);
                 settle();
                 return window;
             } });
    }
    // Shared by the banner and download pictures. The backend's answer and the service must both
    // be in place before the window opens. Without a download the downloadUrl key is missing, not
    // empty.
    auto updates = [mainWindow](ScreenFixture &fixture, bool withDownload) {
        fixture.backend.setLatestVersion(withDownload
                                             ? Json { { "version", "2.4.0" },
                                                      { "downloadUrl",
                                                        "https://portal.marbleweft.example/"
                                                        "download/macos/Marbleweft-2.4.0.dmg" } }
                                             : Json { { "version", "2.4.0" } });
        // The service is told that 2.3.1 is installed, whatever version the gallery itself
        // carries. Against the backend's 2.4.0 that makes an update available; if you change
        // either number, keep the backend's the higher one, or the wait for the banner has nothing
        // to wait for.
        serviceLocator().registerSingleton<AutoUpdateService>(std::make_shared<AutoUpdateService>(
            [] { return std::optional<QString>(QStringLiteral("2.3.1")); }));
        MarbleweftApp *window = quietMainWindow(fixture, mainWindow);
        waitFor([] { return serviceLocator().get<AutoUpdateService>()->bannerVisible(); });
        settle();
        return window;
    };
    shots.append({ QStringLiteral("update-banner"),
                   [updates](ScreenFixture &fixture) { return updates(fixture, true); } });
    shots.append({ QStringLiteral("update-banner-no-link"),
                   [updates](ScreenFixture &fixture) { return updates(fixture, false); } });
    // Opens the download dialog over the banner picture. It asks for the variant with a download
    // because downloadUrl() is dereferenced unchecked and would be empty otherwise.
    auto downloadDialog = [updates](bool opened) {
        return [updates, opened](ScreenFixture &fixture) {
            MarbleweftApp *window = updates(fixture, true);
            showUpdateDownloadDialog(
                page(window), *serviceLocator().get<AutoUpdateService>()->downloadUrl(), opened);
            settle();
            return window;
        };
    };
    shots.append({ QStringLiteral("update-dialog-opened"), downloadDialog(true) });
    shots.append({ QStringLiteral("update-dialog-copy"), downloadDialog(false) });
    return shots;
}
