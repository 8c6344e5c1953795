/*
 * Saves products and looks up duplicates through the backend client, turning its exceptions into
 * result values that callers can act on. Both createProduct and findDuplicates catch whatever the
 * request throws and hand it to a classifier, failureOf or lookupFailureOf, which rethrows it to
 * sort it by type. Only the lookup runs under a time limit set here. logout swallows failures as
 * well, and falls back to clearing the tokens itself.
 */
#include "crm/BackendRepository.h"

#include "backend/ApiClient.h"
#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "common/TimeLimit.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"

using json = nlohmann::ordered_json;

BackendRepository::BackendRepository(BackendApiClient *client,
                                     std::chrono::milliseconds lookupLimit)
    : m_client(client)
    , m_lookupLimit(lookupLimit)
{ }

namespace {

// Rethrowing is how the type behind an exception_ptr is found. The specific handlers stand before
// std::exception because TimeLimitExceeded derives from it and would otherwise be reported as
// Rejected.
DuplicateLookup lookupFailureOf(std::exception_ptr failure)
{
    using Kind = DuplicateLookup::FailureKind;
    try {
        std::rethrow_exception(failure);
    } catch (const TimeLimitExceeded &error) {
        return DuplicateLookup::failed(Kind::TimedOut, QString::fromUtf8(error.what()));
    } catch (const ApiError &error) {
        if (error.status() == 401)
            return DuplicateLookup::failed(Kind::SessionExpired, error.message());
        if (!error.response() || error.kind() == ApiErrorKind::Timeout
            || error.kind() == ApiErrorKind::Connection)
            return DuplicateLookup::failed(Kind::Unreachable, error.message());
        return DuplicateLookup::failed(Kind::Rejected, error.message());
    } catch (const std::exception &error) {
        return DuplicateLookup::failed(Kind::Rejected, QString::fromUtf8(error.what()));
    } catch (...) {
        return DuplicateLookup::failed(Kind::Rejected);
    }
}

// The answer's matches; members of the wrong type are skipped.
QList<DuplicateMatch> matchesOf(const json &answer)
{
    QList<DuplicateMatch> matches;
    // value() throws when the answer is not an object; findDuplicates calls this inside its try,
    // so that becomes a Rejected lookup rather than an empty one.
    const json products = answer.value("products", json::array());
    if (!products.is_array())
        return matches;
    for (const json &product : products) {
        // The id must be known to be a string before product["id"] is read below: operator[] on a
        // const object requires the key to exist.
        if (!product.is_object() || !product.value("id", json()).is_string())
            continue;
        const json matched = product.value("matched", json::array());
        if (!matched.is_array())
            continue;
        // One match per recognised field: a product with matched ["sourceUrl", "reference"] gives
        // two entries with the same id, and an unknown name adds none.
        for (const json &field : matched) {
            DuplicateMatch match;
            if (field == "sourceUrl")
                match.matched = DuplicateMatch::Field::SourceUrl;
            else if (field == "reference")
                match.matched = DuplicateMatch::Field::Reference;
            else
                continue;
            match.existingId = QString::fromStdString(product["id"].get<std::string>());
            match.existingName = jsonTextForm(product.value("name", json("")));
            matches.append(std::move(match));
        }
    }
    return matches;
}

} // namespace

QCoro::Task<DuplicateLookup> BackendRepository::findDuplicates(DuplicateQuery query)
{
    // With both fields blank there is nothing to compare, so the result is empty and no request is
    // sent.
    if (query.sourceUrl.trimmed().isEmpty() && query.reference.trimmed().isEmpty())
        co_return DuplicateLookup::found({});
    try {
        // When the limit passes, the request goes on in the background and its answer is dropped;
        // the exception reaches the catch below and becomes TimedOut.
        const json answer = co_await withTimeLimit(
            m_client->findProducts(query.sourceUrl.trimmed(), query.reference.trimmed()),
            m_lookupLimit, QStringLiteral("The duplicate lookup did not answer in time"));
        co_return DuplicateLookup::found(matchesOf(answer));
    } catch (...) {
        co_return lookupFailureOf(std::current_exception());
    }
}

SaveFailure BackendRepository::failureOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError &error) {
        // A refusal names only the request and its status; the server's own
        // reason (a field it rejects, a CRM it could not reach) is what the
        // user can act on. Answers of 500 and above carry nothing for them.
        QString text = error.message();
        // A 422 with a reason reads as the message, ": " and the reason; a 503 keeps the message
        // alone.
        if (error.response() && error.status() < 500) {
            if (const std::optional<QString> reason = serverErrorMessage(*error.response()))
                text += QStringLiteral(": ") + *reason;
        }
        SaveFailureKind kind = SaveFailureKind::Rejected;
        // The status is tested before the kind, so a 401 or 429 keeps its own meaning however the
        // client classified the error. No wait is passed on, even for a 429.
        if (error.status() == 401)
            kind = SaveFailureKind::SessionExpired;
        else if (error.status() == 429)
            kind = SaveFailureKind::RateLimited;
        else if (!error.response() || error.kind() == ApiErrorKind::Timeout
                 || error.kind() == ApiErrorKind::Connection)
            kind = SaveFailureKind::Unreachable;
        return SaveFailure { kind, text, std::nullopt };
    } catch (const std::exception &e) {
        return SaveFailure { SaveFailureKind::Rejected, QString::fromUtf8(e.what()), std::nullopt };
    } catch (...) {
        //% "Unknown error"
        return SaveFailure { SaveFailureKind::Rejected, qtTrId("unknown_error"), std::nullopt };
    }
}

QCoro::Task<SaveOutcome>
BackendRepository::createProduct(json typed, Product product,
                                 std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    if (!product.attributes.isEmpty())
        typed["attributes"] = attributesToJson(product.attributes);
    // The server keeps the source in its catalogue and passes these on to
    // the company's shop system.
    if (!product.variants.isEmpty())
        typed["variants"] = variantsToJson(product.variants);
    if (!product.sourceUrl.isEmpty())
        typed["sourceUrl"] = product.sourceUrl.toStdString();
    if (!product.sourceReadAt.isEmpty())
        typed["sourceReadAt"] = product.sourceReadAt.toStdString();
    try {
        const json answer = co_await m_client->createProduct(std::move(typed));
        const auto created = answer.find("product");
        co_return CreatedProduct { created == answer.end() ? json() : *created, std::nullopt };
    } catch (...) {
        co_return failureOf(std::current_exception());
    }
}

QCoro::Task<> BackendRepository::logout()
{
    // co_await is not allowed inside a catch handler, so the failure is only noted there and the
    // tokens are cleared afterwards.
    bool failed = false;
    try {
        co_await m_client->logout();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        qCInfo(lcCrm) << "[BackendRepository] Logout request failed; tokens cleared locally";
        // A failure here is dropped too, so the awaiting caller gets no exception from either
        // step.
        try {
            co_await m_client->clearTokens();
        } catch (...) { }
    }
}
