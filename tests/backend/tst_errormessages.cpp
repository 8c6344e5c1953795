/*
 * Checks which sentence getUserFriendlyErrorMessage gives the user for a failure. One table feeds
 * hand-built ApiErrors straight into the mapping, and two further tests provoke failures through a
 * BackendApiClient that talks to a FakeBackend, so the kinds and responses the mapping relies on
 * are also seen to arise from real requests. The sentences are compared word for word, so a change
 * of wording has to be made here as well.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// Builds an ApiError without any network. Status and body live together in the optional response,
// so with std::nullopt the error has no response at all and a body passed along is dropped.
ApiError errorWith(ApiErrorKind kind, std::optional<int> status, QByteArray body = {})
{
    std::optional<ApiResponse> response;
    if (status) {
        response.emplace();
        response->status = *status;
        response->body = std::move(body);
    }
    ApiRequest request;
    request.path = QStringLiteral("/api/auth/login");
    return ApiError(kind, request, std::move(response),
                    QStringLiteral("POST /api/auth/login failed"));
}

} // namespace

class TestErrorMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transportErrors_data();
    void transportErrors();
    void programErrors();
    void realFailuresHaveTheirKind();
    void statusErrorsCarryTheResponse_data();
    void statusErrorsCarryTheResponse();
};

void TestErrorMessages::transportErrors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status"); // -1: no response
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    // BadResponse is the kind of the rows that have a status; among them only status and body
    // decide the sentence.
    const int bad = int(ApiErrorKind::BadResponse);
    // The body offers a readable message, yet the fixed sentence is expected: for a server error
    // the server's own text stays hidden.
    QTest::newRow("500 beats the server's message")
        << bad << 500 << QByteArray(R"({"message":"db down"})")
        << "Server error. Please try again later.";
    QTest::newRow("503 without body")
        << bad << 503 << QByteArray() << "Server error. Please try again later.";
    // Both keys are present, so this row fixes their order: "message" is taken before "error".
    QTest::newRow("message first")
        << bad << 400 << QByteArray(R"({"message":"Name required","error":"x"})")
        << "Name required";
    QTest::newRow("error when no message")
        << bad << 400 << QByteArray(R"({"error":"Invalid code"})") << "Invalid code";
    // A number is turned into its JSON text instead of being skipped, so the user sees 42 and not
    // the fixed sentence for 422.
    QTest::newRow("message that is not text")
        << bad << 422 << QByteArray(R"({"message":42})") << "42";
    // A null counts as no message. There is no "error" key either, so the choice falls through to
    // the sentence for the status.
    QTest::newRow("null message falls through") << bad << 404 << QByteArray(R"({"message":null})")
                                                << "Service not found. Please try again later.";
    QTest::newRow("400") << bad << 400 << QByteArray()
                         << "Invalid request. Please check your input.";
    // An empty object parses well but holds neither key, so it has to end like an empty body.
    QTest::newRow("401") << bad << 401 << QByteArray("{}")
                         << "Invalid email or password. Please try again.";
    QTest::newRow("403") << bad << 403 << QByteArray()
                         << "Access denied. You don't have permission.";
    // HTML is not JSON. The failed parse must not surface as an error of its own; the status still
    // decides.
    QTest::newRow("404 with html body") << bad << 404 << QByteArray("<html>nope</html>")
                                        << "Service not found. Please try again later.";
    QTest::newRow("409") << bad << 409 << QByteArray() << "This email is already registered.";
    QTest::newRow("422") << bad << 422 << QByteArray() << "Please check your input and try again.";
    QTest::newRow("429") << bad << 429 << QByteArray()
                         << "Too many attempts. Please wait a moment.";
    // 418 has no sentence of its own and gets the general one, the same as a BadResponse without
    // any response further down.
    QTest::newRow("418 without body")
        << bad << 418 << QByteArray() << "Invalid response from server.";
    // Here "message" is an element and not a key. Looking up a key in a JSON array throws in
    // nlohmann::json, so the mapping has to check for an object first.
    QTest::newRow("body is a list")
        << bad << 418 << QByteArray(R"(["message"])") << "Invalid response from server.";
    // 300 KB nested 150 000 levels deep: refused as unreadable instead of
    // taking the stack down when its "message" is turned into text.
    const int levels = 150000;
    // The text is refused as a whole, so the result is the same as for a 400 with an empty body.
    QTest::newRow("message nested too deep")
        << bad << 400 << "{\"message\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}"
        << "Invalid request. Please check your input.";
    QTest::newRow("timeout") << int(ApiErrorKind::Timeout) << -1 << QByteArray()
                             << "Connection timed out. Please check your internet.";
    QTest::newRow("certificate") << int(ApiErrorKind::Certificate) << -1 << QByteArray()
                                 << "Security certificate error.";
    QTest::newRow("cancelled") << int(ApiErrorKind::Cancelled) << -1 << QByteArray()
                               << "Request was cancelled.";
    QTest::newRow("connection") << int(ApiErrorKind::Connection) << -1 << QByteArray()
                                << "Unable to connect. Please check your internet.";
    QTest::newRow("unreadable answer")
        << bad << -1 << QByteArray() << "Invalid response from server.";
    QTest::newRow("anything else") << int(ApiErrorKind::Unknown) << -1 << QByteArray()
                                   << "Connection error. Please try again.";
}

void TestErrorMessages::transportErrors()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    // The table's -1 becomes std::nullopt here, which makes errorWith leave out the response.
    const ApiError error
        = errorWith(ApiErrorKind(kind), status < 0 ? std::nullopt : std::optional(status), body);
    QCOMPARE(getUserFriendlyErrorMessage(error), expected);
    // The same error inside a std::exception_ptr has to give the same sentence, whichever form the
    // caller holds.
    QCOMPARE(getUserFriendlyErrorMessage(std::make_exception_ptr(error)), expected);
}

void TestErrorMessages::programErrors()
{
    // The text of a UserFacingError reaches the user unchanged, unlike the text of the
    // std::runtime_error below.
    QCOMPARE(
        getUserFriendlyErrorMessage(UserFacingError(QStringLiteral("No refresh token available"))),
        QStringLiteral("No refresh token available"));
    const QString unexpected = QStringLiteral("An unexpected error occurred. Please try again.");
    QCOMPARE(getUserFriendlyErrorMessage(std::runtime_error("type_error: 302")), unexpected);
    // A thrown value need not derive from std::exception; an int passes by a handler for that type
    // and still needs a sentence.
    QCOMPARE(getUserFriendlyErrorMessage(std::make_exception_ptr(42)), unexpected);
    // Rethrowing a null std::exception_ptr is undefined, so the mapping has to deal with it before
    // it looks inside.
    QCOMPARE(getUserFriendlyErrorMessage(std::exception_ptr()), unexpected);
}

// The kinds come from real sockets, not only from hand-made errors.
void TestErrorMessages::realFailuresHaveTheirKind()
{
    FakeBackend backend;
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    // Both limits lie far below the 1500 ms delay set next, so the first request runs into its
    // timeout quickly. The later requests have to finish within the same 100 ms.
    client.setTimeouts(100ms, 100ms);

    backend.setSlow(QStringLiteral("/api/auth/providers"), 1500ms);
    auto slow = run(client.getOAuthProviders());
    // QVERIFY leaves the function when it fails, so the pointer is not dereferenced on the next
    // line if the error has another type.
    QVERIFY(slow.errorAs<ApiError>());
    QCOMPARE(slow.errorAs<ApiError>()->kind(), ApiErrorKind::Timeout);
    QCOMPARE(getUserFriendlyErrorMessage(slow.error),
             QStringLiteral("Connection timed out. Please check your internet."));

    // The same client goes on after the timeout, so an aborted request must not spoil the next
    // one.
    backend.setDropped(QStringLiteral("/api/auth/providers"));
    auto dropped = run(client.getOAuthProviders());
    QVERIFY(dropped.errorAs<ApiError>());
    // A dropped connection is pinned only by its missing response; the kind is left open here.
    QVERIFY(!dropped.errorAs<ApiError>()->response());

    backend.setMalformed(QStringLiteral("/api/auth/providers"));
    auto malformed = run(client.getOAuthProviders());
    QVERIFY(malformed.errorAs<ApiError>());
    QCOMPARE(getUserFriendlyErrorMessage(malformed.error),
             QStringLiteral("Invalid response from server."));
}

void TestErrorMessages::statusErrorsCarryTheResponse_data()
{
    QTest::addColumn<int>("status");
    // The list mixes statuses that have a fixed sentence, such as 409, with others that have none
    // in the table above, such as 410, because the response has to be carried in both cases.
    for (int status : { 400, 401, 403, 404, 405, 407, 409, 410, 418, 422, 429, 500, 501, 503 })
        QTest::addRow("%d", status) << status;
}

// Every status outside 200-299 fails with an error that carries the response,
// so the server's own explanation can reach the user.
void TestErrorMessages::statusErrorsCarryTheResponse()
{
    QFETCH(int, status);
    FakeBackend backend;
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    backend.setFailing(QStringLiteral("/api/auth/providers"), status,
                       Json { { "error", "Explained" } });

    const auto outcome = run(client.getOAuthProviders());
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->status(), status);
    QCOMPARE(outcome.errorAs<ApiError>()->kind(), ApiErrorKind::BadResponse);
    // 422 gives "Explained" although it has a fixed sentence, because the body comes first; 503
    // carries the same body but keeps the general sentence.
    QCOMPARE(getUserFriendlyErrorMessage(outcome.error),
             status >= 500 ? QStringLiteral("Server error. Please try again later.")
                           : QStringLiteral("Explained"));
}

QTEST_GUILESS_MAIN(TestErrorMessages)
#include "tst_errormessages.moc"
