#include "ui/productlist/FetchStatusText.h"

#include "l10n/AppLocalizations.h"
#include "ui/dialogs/Dialogs.h"

QString fetchOutcomeText(const AppLocalizations &texts, const FetchOutcome &outcome,
                         std::chrono::milliseconds pageTimeLimit)
{
    switch (outcome.kind) {
    case FetchOutcomeKind::ReadByRules:
        return texts.productDataFoundRuleBased();
    case FetchOutcomeKind::ReadByAI:
        return texts.productDataFoundAI(outcome.providerName);
    case FetchOutcomeKind::ReadByRulesAfterAI:
        return texts.productDataFoundAIFallback(outcome.fallbackReason);
    case FetchOutcomeKind::NoProductData:
        return texts.fetchNoProductData();
    case FetchOutcomeKind::TimedOut: {
        // Whole seconds, rounded up: a shortened limit never reads as 0.
        const auto seconds = (pageTimeLimit.count() + 999) / 1000;
        return texts.fetchTimedOut(QString::number(seconds));
    }
    case FetchOutcomeKind::HttpError:
        return texts.fetchHttpError(QString::number(outcome.httpStatus));
    case FetchOutcomeKind::Unreachable:
        return texts.fetchUnreachable();
    case FetchOutcomeKind::Cancelled:
        return texts.fetchCancelled();
    }
    return QString();
}

QRgb fetchOutcomeColor(const FetchOutcome &outcome)
{
    switch (outcome.kind) {
    case FetchOutcomeKind::ReadByRules:
    case FetchOutcomeKind::ReadByAI:
        return StatusColors::success;
    case FetchOutcomeKind::ReadByRulesAfterAI:
    case FetchOutcomeKind::NoProductData:
    case FetchOutcomeKind::Cancelled:
        return StatusColors::warning;
    case FetchOutcomeKind::TimedOut:
    case FetchOutcomeKind::HttpError:
    case FetchOutcomeKind::Unreachable:
        break;
    }
    return StatusColors::error;
}

QString fetchStatusText(const AppLocalizations &texts, const FetchQueue::Status &status,
                        std::chrono::milliseconds pageTimeLimit)
{
    switch (status.state) {
    case FetchQueue::State::Waiting:
        return texts.fetchWaiting();
    case FetchQueue::State::Reading:
        return texts.fetchReading();
    case FetchQueue::State::Done:
        break;
    }
    if (!status.outcome)
        return QString();
    switch (status.outcome->kind) {
    case FetchOutcomeKind::ReadByRules:
    case FetchOutcomeKind::ReadByRulesAfterAI:
        return texts.fetchReadRuleBased();
    case FetchOutcomeKind::ReadByAI:
        return texts.fetchReadAi(status.outcome->providerName);
    default:
        return fetchOutcomeText(texts, *status.outcome, pageTimeLimit);
    }
}
