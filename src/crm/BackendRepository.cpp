#include "crm/BackendRepository.h"

#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"

using json = nlohmann::ordered_json;

BackendRepository::BackendRepository(BackendApiClient *client)
    : m_client(client)
{ }

SaveFailure BackendRepository::failureOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError &error) {
        // A refusal names only the request and its status; the server's own
        // reason (a field it rejects, a CRM it could not reach) is what the
        // user can act on. Answers of 500 and above carry nothing for them.
        QString text = error.message();
        if (error.response() && error.status() < 500) {
            if (const std::optional<QString> reason = serverErrorMessage(*error.response()))
                text += QStringLiteral(": ") + *reason;
        }
        SaveFailureKind kind = SaveFailureKind::Rejected;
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
    // The server passes these on to the company's shop system.
    if (!product.variants.isEmpty())
        typed["variants"] = variantsToJson(product.variants);
    if (!product.sourceUrl.isEmpty())
        typed["sourceUrl"] = product.sourceUrl.toStdString();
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
    bool failed = false;
    try {
        co_await m_client->logout();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        qCInfo(lcCrm) << "[BackendRepository] Logout request failed; tokens cleared locally";
        try {
            co_await m_client->clearTokens();
        } catch (...) { }
    }
}
