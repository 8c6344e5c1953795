/*
 * Drives the ticket and feedback view models through a BackendApiClient that talks to a
 * FakeBackend, and checks both what the view models report and what the backend received. A test
 * typically seeds tickets or makes a path fail, awaits an operation, then reads the resulting
 * state. init builds a new backend and client for each test and data row, so nothing carries over.
 * The view models receive a plain pointer to the client and live inside the test function, so they
 * are gone before cleanup frees it.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "viewmodels/support/CreateTicketViewModel.h"
#include "viewmodels/support/FeedbackViewModel.h"
#include "viewmodels/support/TicketDetailViewModel.h"
#include "viewmodels/support/TicketListViewModel.h"

#include <QTest>

using Json = nlohmann::ordered_json;

// The ticket and feedback flows against the fake backend.
class TestTicketFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listsFirstPageOnly();
    void filterSendsStatusAndClears();
    void malformedTicketFailsTheList();
    void threadLoadsAndReplies();
    void threadReportsMissingAndFailedTickets();
    void failedReplyKeepsState();
    void validatesLimits_data();
    void validatesLimits();
    void createsTicketWithTrimmedFields();
    void failedCreationSetsError();
    void feedbackSendsRatingAndTrimmedComment_data();
    void feedbackSendsRatingAndTrimmedComment();
    void feedbackFailureKeepsRatingThenSucceeds();

private:
    static Json ticket(int n, const char *status);

    // Declared before the client, which is built from its URL. Members are destroyed in reverse
    // order, so the client goes first even without cleanup.
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<BackendApiClient> m_client;
};

// n sets the id, number and subject: ticket(1, "open") has id "t1", ticketNumber 1001 and subject
// "Subject 1". Json::array makes the message list explicit, because nlohmann reads a brace list of
// pairs that start with a string as an object.
Json TestTicketFlows::ticket(int n, const char *status)
{
    return Json { { "id", QStringLiteral("t%1").arg(n).toStdString() },
                  { "ticketNumber", 1000 + n },
                  { "subject", "Subject " + std::to_string(n) },
                  { "status", status },
                  { "messages",
                    Json::array({ Json { { "content", "Hello" }, { "senderRole", "user" } } }) } };
}

// The order matters: the client needs the URL of a backend that exists, and the account is added
// before tokens are issued for it. Tokens are issued directly, so no test has to log in, and
// saving them is awaited so that they are in place before the first request.
void TestTicketFlows::init()
{
    m_backend = std::make_unique<FakeBackend>();
    m_backend->addAccount(QStringLiteral("ada@example.com"), QStringLiteral("pw"));
    m_client = std::make_unique<BackendApiClient>(m_backend->url(),
                                                  std::make_unique<InMemorySecureStore>());
    const auto tokens = m_backend->issueTokens(QStringLiteral("ada@example.com"));
    await(m_client->saveTokens(tokens.first, tokens.second));
}

void TestTicketFlows::cleanup()
{
    // The client goes first, so it never outlives the backend whose URL it uses.
    m_client.reset();
    m_backend.reset();
}

void TestTicketFlows::listsFirstPageOnly()
{
    // 25 tickets are more than the 20 the list returns, so t21 to t25 must stay out. The kept ones
    // come in the order they were added, from number 1001 to id t20.
    for (int n = 1; n <= 25; ++n)
        m_backend->addTicket(ticket(n, "open"));
    TicketListViewModel list(m_client.get());
    await(list.loadTickets());
    QCOMPARE(list.state(), TicketListViewModel::State::Loaded);
    QCOMPARE(list.tickets().size(), 20);
    QCOMPARE(list.tickets().first().ticketNumber, QStringLiteral("1001"));
    QCOMPARE(list.tickets().last().id, QStringLiteral("t20"));
}

void TestTicketFlows::filterSendsStatusAndClears()
{
    m_backend->addTicket(ticket(1, "open"));
    m_backend->addTicket(ticket(2, "resolved"));
    TicketListViewModel list(m_client.get());
    await(list.loadTickets());
    QCOMPARE(list.tickets().size(), 2);

    await(list.selectFilter(QStringLiteral("resolved")));
    QCOMPARE(list.filter(), std::optional<QString>(QStringLiteral("resolved")));
    QCOMPARE(list.tickets().size(), 1);
    QCOMPARE(list.tickets().first().status, TicketStatus::Resolved);

    // Unselecting the chosen chip goes back to "All".
    await(list.selectFilter(QStringLiteral("resolved")));
    QVERIFY(!list.filter());
    QCOMPARE(list.tickets().size(), 2);

    await(list.selectFilter(QStringLiteral("waiting_customer")));
    // No match is still a successful load, so the state is Loaded with an empty list, not Failed.
    QCOMPARE(list.state(), TicketListViewModel::State::Loaded);
    QVERIFY(list.tickets().isEmpty());
    // nullopt clears the filter directly, without relying on the toggle that selecting the same
    // value twice gives.
    await(list.selectFilter(std::nullopt));
    QVERIFY(!list.filter());
}

void TestTicketFlows::malformedTicketFailsTheList()
{
    m_backend->addTicket(ticket(1, "open"));
    // The numeric subject is a kind that SupportTicket::fromJson rejects. One such ticket fails
    // the whole load, even though the other one is valid; the list isn't shown in part.
    m_backend->addTicket(Json { { "id", "bad" }, { "subject", 42 } });
    TicketListViewModel list(m_client.get());
    await(list.loadTickets());
    QCOMPARE(list.state(), TicketListViewModel::State::Failed);

    // A server error ends in the same state as malformed data.
    m_backend->setFailing(QStringLiteral("/api/support/tickets"), 500);
    await(list.loadTickets());
    QCOMPARE(list.state(), TicketListViewModel::State::Failed);
}

void TestTicketFlows::threadLoadsAndReplies()
{
    m_backend->addTicket(ticket(1, "waiting_customer"));
    TicketDetailViewModel thread(m_client.get(), QStringLiteral("t1"));
    int loads = 0;
    // Counts completed loads, so that the reload after a reply can be told from the first load.
    connect(&thread, &TicketDetailViewModel::ticketLoaded, this, [&loads] { ++loads; });
    await(thread.loadTicket());
    QCOMPARE(thread.state(), TicketDetailViewModel::State::Loaded);
    QCOMPARE(thread.ticket()->ticketNumber, QStringLiteral("1001"));

    // Blank text gives its own outcome, neither Sent nor Failed. The total of 2 loads below also
    // shows that it causes no reload: one is the initial load, the other follows "Thanks!".
    QCOMPARE(await(thread.sendReply(QStringLiteral("   "))),
             TicketDetailViewModel::ReplyOutcome::Ignored);
    QCOMPARE(await(thread.sendReply(QStringLiteral("  Thanks!  "))),
             TicketDetailViewModel::ReplyOutcome::Sent);
    QVERIFY(!thread.isSending());
    QCOMPARE(loads, 2); // reloaded after the reply
    // The new reply is the last entry. It is read under the key "message", whereas the one seeded
    // by ticket() uses "content".
    const Json &messages = m_backend->tickets().at(0).at("messages");
    QCOMPARE(messages.back().at("message").get<std::string>(), std::string("Thanks!"));
}

void TestTicketFlows::threadReportsMissingAndFailedTickets()
{
    TicketDetailViewModel missing(m_client.get(), QStringLiteral("nope"));
    await(missing.loadTicket());
    QCOMPARE(missing.state(), TicketDetailViewModel::State::Failed); // 404 is a failed load

    // A successful response that holds no ticket leads to NotFound, which is kept apart from the
    // 404 above.
    m_backend->server().route("GET", QStringLiteral("/api/support/tickets/empty"),
                              FakeResponse::json(Json { { "success", true } }));
    TicketDetailViewModel empty(m_client.get(), QStringLiteral("empty"));
    await(empty.loadTicket());
    QCOMPARE(empty.state(), TicketDetailViewModel::State::NotFound);
}

void TestTicketFlows::failedReplyKeepsState()
{
    m_backend->addTicket(ticket(1, "open"));
    TicketDetailViewModel thread(m_client.get(), QStringLiteral("t1"));
    await(thread.loadTicket());
    // Switched on after the load and for the reply path, so the thread is already loaded when the
    // reply fails.
    m_backend->setFailing(QStringLiteral("/api/support/tickets/t1/reply"), 500);
    QCOMPARE(await(thread.sendReply(QStringLiteral("Hello there"))),
             TicketDetailViewModel::ReplyOutcome::Failed);
    QVERIFY(!thread.isSending());
    // The failure is reported through the outcome alone; the loaded thread keeps its state and can
    // still be shown.
    QCOMPARE(thread.state(), TicketDetailViewModel::State::Loaded);
}

// Limits apply to the trimmed text. "  abcde  " is 9 characters long but counts as 5, the subject
// minimum, and the padded message counts as 20, the message minimum. One character fewer, 4 or 19,
// is TooShort.
void TestTicketFlows::validatesLimits_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<CreateTicketViewModel::SubjectError>("subjectError");
    QTest::addColumn<CreateTicketViewModel::MessageError>("messageError");
    using S = CreateTicketViewModel::SubjectError;
    using M = CreateTicketViewModel::MessageError;
    const QString twenty(20, QLatin1Char('m'));
    QTest::newRow("exact minimums pass")
        << "  abcde  " << ("  " + twenty + " ") << S::None << M::None;
    QTest::newRow("one short fails")
        << "abcd" << QString(19, QLatin1Char('m')) << S::TooShort << M::TooShort;
    // Trimmed to nothing, these would also fall below the minimums, but blank input is reported as
    // Required and not as TooShort. Newlines and tabs count as blank too.
    QTest::newRow("blank fails as required") << "   "
                                             << "\n\t" << S::Required << M::Required;
    // Together with the next row this fixes the upper limit of a subject: 100 is the last length
    // that passes.
    QTest::newRow("101 characters too long")
        << QString(101, QLatin1Char('s')) << twenty << S::TooLong << M::None;
    QTest::newRow("100 characters fit")
        << QString(100, QLatin1Char('s')) << twenty << S::None << M::None;
}

void TestTicketFlows::validatesLimits()
{
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(CreateTicketViewModel::SubjectError, subjectError);
    QFETCH(CreateTicketViewModel::MessageError, messageError);
    QCOMPARE(CreateTicketViewModel::validateSubject(subject), subjectError);
    QCOMPARE(CreateTicketViewModel::validateMessage(message), messageError);
}

void TestTicketFlows::createsTicketWithTrimmedFields()
{
    CreateTicketViewModel form(m_client.get());
    QVERIFY(await(form.submit(TicketCategory::BugReport, QStringLiteral("  Crash on save "),
                              QStringLiteral("  It crashes whenever I save a product.  "))));
    QVERIFY(!form.hasFailed());
    QCOMPARE(m_backend->tickets().size(), std::size_t(1));
    const Json &sent = m_backend->tickets().at(0);
    QCOMPARE(sent.at("category").get<std::string>(), std::string("bug_report"));
    // submit takes neither a priority nor a source, so the view model has to supply "medium" here
    // and "desktop" below.
    QCOMPARE(sent.at("priority").get<std::string>(), std::string("medium"));
    QCOMPARE(sent.at("subject").get<std::string>(), std::string("Crash on save"));
    QCOMPARE(sent.at("message").get<std::string>(),
             std::string("It crashes whenever I save a product."));
    QCOMPARE(sent.at("source").get<std::string>(), std::string("desktop"));
}

void TestTicketFlows::failedCreationSetsError()
{
    m_backend->setFailing(QStringLiteral("/api/support/tickets"), 500);
    CreateTicketViewModel form(m_client.get());
    // Both texts are within the limits that validatesLimits checks, 7 characters for the subject
    // and 30 for the message, so the failure stems from the 500 response and not from the input.
    QVERIFY(!await(form.submit(TicketCategory::General, QStringLiteral("Subject"),
                               QString(30, QLatin1Char('x')))));
    QVERIFY(form.hasFailed());
    QVERIFY(!form.isSubmitting());
}

void TestTicketFlows::feedbackSendsRatingAndTrimmedComment_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("hasMessage");
    QTest::newRow("comment trimmed") << "  Great tool  " << true;
    QTest::newRow("empty comment left out") << "" << false;
    QTest::newRow("spaces only left out") << "    " << false;
}

void TestTicketFlows::feedbackSendsRatingAndTrimmedComment()
{
    QFETCH(QString, comment);
    QFETCH(bool, hasMessage);
    FeedbackViewModel feedback(m_client.get());
    QVERIFY(!feedback.canSend());
    // There is no default rating, so sending isn't possible before the first choice. A later
    // choice replaces the earlier one: 3, then 1, sends 1.
    feedback.setRating(3);
    feedback.setRating(1);
    QCOMPARE(feedback.rating(), 1);
    QVERIFY(await(feedback.submit(comment)));
    // Index 0 is this row's own feedback, since init gives each row a new backend.
    const Json &sent = m_backend->feedback().at(0);
    QCOMPARE(sent.at("rating").get<int>(), 1);
    // A blank comment must leave the key out altogether, not send an empty string.
    QCOMPARE(sent.contains("message"), hasMessage);
    if (hasMessage)
        QCOMPARE(sent.at("message").get<std::string>(), std::string("Great tool"));
    QCOMPARE(sent.at("source").get<std::string>(), std::string("desktop"));
}

void TestTicketFlows::feedbackFailureKeepsRatingThenSucceeds()
{
    FeedbackViewModel feedback(m_client.get());
    feedback.setRating(4);
    m_backend->setFailing(QStringLiteral("/api/feedback"), 503);
    QVERIFY(!await(feedback.submit(QStringLiteral("ok"))));
    QCOMPARE(feedback.error(), QStringLiteral("Failed to submit feedback. Please try again."));
    // The rating survives the failure, so a retry doesn't need a new choice.
    QCOMPARE(feedback.rating(), 4);
    m_backend->clearSwitches();
    // The message from the failed attempt is still set at this point. Choosing a rating clears it
    // at once, which is why the check stands before the second submit.
    feedback.setRating(5);
    QVERIFY(feedback.error().isEmpty());
    QVERIFY(await(feedback.submit(QStringLiteral("ok"))));
    QVERIFY(feedback.error().isEmpty());
}

// The QCoreApplication created here supports the event handling that the asynchronous requests
// need, without a GUI.
QTEST_GUILESS_MAIN(TestTicketFlows)
#include "tst_ticketflows.moc"
