/*
 * Checks how the API client deals with requests refused with 401: it renews the access token,
 * repeats the request, and signs out when that does not help. The client talks to a fake backend
 * and keeps its tokens in an in-memory store, both rebuilt by init() for each test. Most scenarios
 * issue tokens, make the backend refuse the access token, start one or more requests, and then
 * compare the callers' outcomes with the requests the backend recorded and the values left in the
 * store. Where timing matters, a response gate holds back the renewal's answer until the test has
 * done its part.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "common/ErrorZone.h"
#include "storage/StorageKeys.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString email = QStringLiteral("ada@example.com");
const QString mePath = QStringLiteral("/api/auth/me");
const QString refreshPath = QStringLiteral("/api/auth/token/refresh");

QByteArray bearer(const QString &token)
{
    return QByteArrayLiteral("Bearer ") + token.toUtf8();
}

} // namespace

class TestAuthInterceptor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bearerHeaderFollowsTheHeldToken();
    void concurrentExpiredRequestsRenewOnce();
    void failedRenewalSignsOutEveryCaller();
    void renewalWithoutNewRefreshTokenKeepsTheOld();
    void renewalWithoutAccessTokenSignsOut();
    void requestWithoutBearerTriggersRenewal();
    void unauthorisedWithoutRefreshTokenPassesUntouched();
    void failedRepeatCompletesWithItsOwnError();
    void repeatRefusedAfterRenewalSignsOut();
    void signOutDuringRenewalRequestKeepsTokensGone();
    void signOutWhileRenewedTokensAreStoredKeepsThemGone();
    void successfulRequestsDoNotWaitForRenewal();
    void refreshWithoutRefreshTokenFails();

private:
    // The failure is caught inside the returned task, so many of these can be gathered and one
    // refused call does not cut short the wait for the others.
    QCoro::Task<Outcome<Json>> fetchUser() { return capture(m_client->getCurrentUser()); }
    void signIn();

    std::unique_ptr<FakeBackend> m_backend;
    // Shared with the store that the client owns, so a test can still read and change stored
    // values after the store itself has been moved into the client.
    std::shared_ptr<InMemorySecureStore::State> m_store;
    std::unique_ptr<BackendApiClient> m_client;
    // Access token first, refresh token second, as issued by the test. A renewal does not update
    // this pair, so after one it stands for the old tokens in comparisons.
    QPair<QString, QString> m_tokens;
};

void TestAuthInterceptor::init()
{
    m_backend = std::make_unique<FakeBackend>();
    m_backend->addAccount(email, QStringLiteral("correct horse"));
    auto store = std::make_unique<InMemorySecureStore>();
    // Has to be taken before the move in the next statement, which leaves the local pointer null.
    m_store = store->state();
    m_client = std::make_unique<BackendApiClient>(m_backend->url(), std::move(store));
}

void TestAuthInterceptor::cleanup()
{
    // The client goes first, so it does not outlive the server whose address it was given.
    m_client.reset();
    m_backend.reset();
}

void TestAuthInterceptor::signIn()
{
    m_tokens = m_backend->issueTokens(email);
    QVERIFY(run(m_client->saveTokens(m_tokens.first, m_tokens.second)).ok());
}

void TestAuthInterceptor::bearerHeaderFollowsTheHeldToken()
{
    QVERIFY(run(m_client->getOAuthProviders()).ok());
    QVERIFY(m_backend->server().requests().last().header("Authorization").isEmpty());

    signIn();
    QVERIFY(run(m_client->getCurrentUser()).ok());
    QCOMPARE(m_backend->server().requests().last().header("Authorization"), bearer(m_tokens.first));
}

// Twenty requests leave with the refused token, yet they must share a single renewal. The counts
// at the end show it: 20 requests to the user path with the old token, 20 repeats with the renewed
// one, and 1 request to the renewal path.
void TestAuthInterceptor::concurrentExpiredRequestsRenewOnce()
{
    signIn();
    m_backend->expireAccessTokens();

    std::vector<QCoro::Task<Outcome<Json>>> calls;
    for (int i = 0; i < 20; ++i)
        calls.push_back(fetchUser());
    // gather() takes the vector by value, so the tasks live in its coroutine frame until the last
    // one has been awaited. Outcomes come back in the order of the calls.
    auto all = gather(std::move(calls));
    const auto outcomes = await(std::move(all));

    for (const auto &outcome : outcomes) {
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
        QVERIFY(outcome.value->at("user").at("email") == "ada@example.com");
    }
    QCOMPARE(m_backend->requestCount(refreshPath), 1);
    const QString renewed = m_backend->lastAccessToken();
    QCOMPARE(m_client->accessToken(), renewed);
    // The renewed token has to reach the store as well as memory, or the next start would load the
    // refused one.
    QCOMPARE(m_store->values.value(QString(SecureKeys::accessToken)), renewed);

    int withOld = 0;
    int withNew = 0;
    for (const FakeRequest &request : m_backend->server().requests()) {
        if (request.path == refreshPath)
            QVERIFY(
                request.header("Authorization").isEmpty()); // the renewal never carries a bearer
        if (request.path != mePath)
            continue;
        const QByteArray header = request.header("Authorization");
        // Each comparison adds 0 or 1. A request carrying neither token adds to neither sum, so a
        // repeat without the renewed token would leave withNew below 20.
        withOld += header == bearer(m_tokens.first);
        withNew += header == bearer(renewed);
    }
    QCOMPARE(withOld, 20);
    QCOMPARE(withNew, 20);
}

// The renewal itself is refused. All twenty callers must still complete, after one attempt to
// renew, and both tokens must be gone from memory and from the store.
void TestAuthInterceptor::failedRenewalSignsOutEveryCaller()
{
    signIn();
    m_backend->expireAccessTokens();
    m_backend->setFailing(refreshPath, 401, Json { { "message", "Refresh token revoked" } });

    std::vector<QCoro::Task<Outcome<Json>>> calls;
    for (int i = 0; i < 20; ++i)
        calls.push_back(fetchUser());
    auto all = gather(std::move(calls));
    const auto outcomes = await(std::move(all));

    for (const auto &outcome : outcomes) {
        const auto error = outcome.errorAs<ApiError>();
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        QCOMPARE(error->request().path, mePath); // its own request's error, not the renewal's
        // The renewal's answer says "Refresh token revoked", so finding a different text here
        // proves that the caller got the answer to its own request.
        QCOMPARE(getUserFriendlyErrorMessage(*error), QStringLiteral("Token expired or invalid"));
    }
    QCOMPARE(m_backend->requestCount(refreshPath), 1);
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(!m_store->values.contains(QString(SecureKeys::accessToken)));
    QVERIFY(!m_store->values.contains(QString(SecureKeys::refreshToken)));

    // Signed out: the next request leaves without a bearer header.
    QVERIFY(!run(m_client->getCurrentUser()).ok());
    QVERIFY(m_backend->server().requests().last().header("Authorization").isEmpty());
}

// With rotation off, the client must hold on to the refresh token it already has, in memory and in
// the store. Dropping it would leave nothing to renew with at the next expiry.
void TestAuthInterceptor::renewalWithoutNewRefreshTokenKeepsTheOld()
{
    signIn();
    m_backend->setRotateRefreshTokens(false);
    m_backend->expireAccessTokens();

    QVERIFY(run(m_client->getCurrentUser()).ok());
    QCOMPARE(m_client->refreshToken(), m_tokens.second);
    QCOMPARE(m_store->values.value(QString(SecureKeys::refreshToken)), m_tokens.second);
    QCOMPARE(m_client->accessToken(), m_backend->lastAccessToken());
}

// Status 200 alone does not make a renewal succeed. This answer lacks the access token, so the
// client must sign out, and it must not keep the new refresh token that the answer does contain;
// the empty store at the end covers both.
void TestAuthInterceptor::renewalWithoutAccessTokenSignsOut()
{
    signIn();
    m_backend->expireAccessTokens();
    m_backend->setFailing(refreshPath, 200,
                          Json { { "success", true }, { "refreshToken", "REFRESH-new" } });

    const auto outcome = run(m_client->getCurrentUser());
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->status(), 401);
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(m_store->values.isEmpty());
}

void TestAuthInterceptor::requestWithoutBearerTriggersRenewal()
{
    m_tokens = m_backend->issueTokens(email);
    // With nothing but a refresh token stored, the client has no access token after loadTokens()
    // and still is able to renew. The call below must therefore succeed by way of exactly one
    // renewal.
    m_store->values.insert(QString(SecureKeys::refreshToken), m_tokens.second);
    QVERIFY(run(m_client->loadTokens()).ok());
    QVERIFY(!m_client->accessToken());

    QVERIFY(run(m_client->getCurrentUser()).ok());
    QCOMPARE(m_backend->requestCount(refreshPath), 1);
}

void TestAuthInterceptor::unauthorisedWithoutRefreshTokenPassesUntouched()
{
    // These values go into the store's state directly and leave no log entry, so the empty log at
    // the end shows that the refused login neither wrote nor deleted anything.
    m_store->values.insert(QString(SecureKeys::rememberEmail), email);
    m_store->values.insert(QString(SecureKeys::userEmail), email);
    const auto outcome = run(m_client->login(email, QStringLiteral("wrong"), true));
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->status(), 401);
    QCOMPARE(m_backend->requestCount(refreshPath), 0);
    QVERIFY(m_store->log.isEmpty());
}

// The second of two concurrent failures is repeated with the renewed token
// and fails again: it completes with that failure and nothing waits on it.
// The renewal is held until the second request has left with the old token,
// and the server answers by what each request carries, not by arrival order.
void TestAuthInterceptor::failedRepeatCompletesWithItsOwnError()
{
    signIn();
    m_backend->expireAccessTokens();
    const QString consentPath = QStringLiteral("/api/auth/consent");
    m_backend->server().route("GET", consentPath, [this](const FakeRequest &request) {
        if (request.header("Authorization") == bearer(m_tokens.first))
            return FakeResponse::json(Json { { "message", "expired" } }, 401);
        return FakeResponse::json(Json { { "message", "broken" } }, 500);
    });
    auto renewal = std::make_shared<ResponseGate>();
    m_backend->setHeld(refreshPath, renewal);

    auto first = fetchUser();
    // Once the gate holds the renewal, the first request has been refused and is waiting for it.
    QTRY_COMPARE(renewal->heldCount(), 1);
    auto second = capture(m_client->getConsent());
    // The second request must have arrived before the release. Had it left after the renewal, it
    // would have carried the new token, got the 500 at once and been counted once instead of
    // twice.
    QTRY_COMPARE(m_backend->requestCount(consentPath), 1);
    renewal->release();

    QVERIFY(await(std::move(first)).ok());
    const auto failed = await(std::move(second));
    QVERIFY(failed.errorAs<ApiError>());
    QCOMPARE(failed.errorAs<ApiError>()->status(), 500);
    QCOMPARE(m_backend->requestCount(consentPath), 2);
    QCOMPARE(m_backend->requestCount(refreshPath), 1);
    QVERIFY(m_client->accessToken()); // a failed repeat without renewal signs nobody out
}

// The renewal succeeds but the repeated request is refused again: the user is
// signed out and the caller gets the 401 of its own first request.
void TestAuthInterceptor::repeatRefusedAfterRenewalSignsOut()
{
    signIn();
    m_backend->expireAccessTokens();
    // Old and renewed token are both refused, with different messages, so the text the caller
    // receives tells which of the two answers was passed on.
    m_backend->server().route("GET", mePath, [this](const FakeRequest &request) {
        if (request.header("Authorization") == bearer(m_tokens.first))
            return FakeResponse::json(Json { { "message", "first refusal" } }, 401);
        return FakeResponse::json(Json { { "message", "refused again" } }, 401);
    });

    const auto outcome = run(m_client->getCurrentUser());
    const auto error = outcome.errorAs<ApiError>();
    QVERIFY(error);
    QCOMPARE(error->status(), 401);
    QCOMPARE(getUserFriendlyErrorMessage(*error), QStringLiteral("first refusal"));
    QCOMPARE(m_backend->requestCount(refreshPath), 1);
    // One request and one repeat. A third would mean that the refused repeat was itself repeated.
    QCOMPARE(m_backend->requestCount(mePath), 2);
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(!m_store->values.contains(QString(SecureKeys::accessToken)));
    QVERIFY(!m_store->values.contains(QString(SecureKeys::refreshToken)));
}

// The user signs out while the renewal request is under way: its answer must
// not bring the tokens back.
void TestAuthInterceptor::signOutDuringRenewalRequestKeepsTokensGone()
{
    signIn();
    m_backend->expireAccessTokens();
    auto renewal = std::make_shared<ResponseGate>();
    m_backend->setHeld(refreshPath, renewal);

    auto expired = fetchUser();
    QTRY_COMPARE(renewal->heldCount(), 1);
    // The gate still holds the renewal's answer, so the sign-out is complete before that answer
    // can arrive.
    QVERIFY(run(m_client->clearTokens()).ok());
    renewal->release();

    const auto outcome = await(std::move(expired));
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->status(), 401);
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(!m_store->values.contains(QString(SecureKeys::accessToken)));
    QVERIFY(!m_store->values.contains(QString(SecureKeys::refreshToken)));
    QCOMPARE(m_backend->requestCount(mePath), 1); // nothing to repeat with
}

// The user signs out while the renewed access token is being written to the
// keychain: nothing dereferences the cleared token and the refresh token is
// not written back.
void TestAuthInterceptor::signOutWhileRenewedTokensAreStoredKeepsThemGone()
{
    signIn();
    m_backend->expireAccessTokens();
    // The access token is written before the refresh token, so a sign-out started from this hook
    // falls between the two writes.
    m_store->afterWrite = [this](const QString &key) {
        if (key != SecureKeys::accessToken)
            return;
        m_store->afterWrite = nullptr;
        launch(m_client->clearTokens());
    };

    const auto outcome = run(m_client->getCurrentUser());
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->status(), 401);
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(!m_store->values.contains(QString(SecureKeys::accessToken)));
    QVERIFY(!m_store->values.contains(QString(SecureKeys::refreshToken)));
    QCOMPARE(m_backend->requestCount(mePath), 1);
}

void TestAuthInterceptor::successfulRequestsDoNotWaitForRenewal()
{
    signIn();
    m_backend->expireAccessTokens();
    auto renewal = std::make_shared<ResponseGate>();
    m_backend->setHeld(refreshPath, renewal);

    auto expired = fetchUser();
    QTRY_COMPARE(renewal->heldCount(), 1);

    // The renewal is under way; a request that succeeds goes straight through.
    const auto providers = run(m_client->getOAuthProviders());
    QVERIFY(providers.ok());
    // The expired request is still pending, which proves that the providers call finished while
    // the renewal was held and not after it.
    QVERIFY(!expired.isReady());

    renewal->release();
    QVERIFY(await(std::move(expired)).ok());
}

void TestAuthInterceptor::refreshWithoutRefreshTokenFails()
{
    // Nobody has signed in, so the client has nothing to send. The call must fail on its own side,
    // which the count of 0 renewal requests confirms.
    const auto outcome = run(m_client->refreshAccessToken());
    QVERIFY(!outcome.ok());
    QCOMPARE(getUserFriendlyErrorMessage(outcome.error),
             QStringLiteral("No refresh token available"));
    QCOMPARE(m_backend->requestCount(refreshPath), 0);
}

// Runs the tests on a QCoreApplication, which gives them the event loop their waits need without a
// display. The .moc file is included because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestAuthInterceptor)
#include "tst_authinterceptor.moc"
