#include "ui/productlist/FetchStatusText.h"

#include "ui/dialogs/Dialogs.h"

QString fetchOutcomeText(const FetchOutcome &outcome, std::chrono::milliseconds pageTimeLimit)
{
    switch (outcome.kind) {
    case FetchOutcomeKind::ReadByRules:
        //% "Product data extracted (rule-based)"
        return qtTrId("product_data_found_rule_based");
    case FetchOutcomeKind::ReadByAI:
        //% "Product data extracted (AI: %1)"
        return qtTrId("product_data_found_ai").arg(outcome.providerName);
    case FetchOutcomeKind::ReadByRulesAfterAI:
        //% "AI unavailable: %1. Used rule-based extraction."
        return qtTrId("product_data_found_ai_fallback").arg(outcome.fallbackReason);
    case FetchOutcomeKind::NoProductData:
        //% "No product data on this page."
        return qtTrId("fetch_no_product_data");
    case FetchOutcomeKind::TimedOut: {
        // Whole seconds, rounded up: a shortened limit never reads as 0.
        const auto seconds = (pageTimeLimit.count() + 999) / 1000;
        //% "The site did not respond within %1 seconds."
        return qtTrId("fetch_timed_out").arg(QString::number(seconds));
    }
    case FetchOutcomeKind::HttpError:
        //% "The site answered with an error (%1)."
        return qtTrId("fetch_http_error").arg(QString::number(outcome.httpStatus));
    case FetchOutcomeKind::Unreachable:
        //% "The address could not be reached."
        return qtTrId("fetch_unreachable");
    case FetchOutcomeKind::Cancelled:
        //% "Reading cancelled"
        return qtTrId("fetch_cancelled");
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

QString fetchStatusText(const FetchQueue::Status &status, std::chrono::milliseconds pageTimeLimit)
{
    switch (status.state) {
    case FetchQueue::State::Waiting:
        //% "Waiting to be read"
        return qtTrId("fetch_waiting");
    case FetchQueue::State::Reading:
        //% "Reading the page…"
        return qtTrId("fetch_reading");
    case FetchQueue::State::Done:
        break;
    }
    if (!status.outcome)
        return QString();
    switch (status.outcome->kind) {
    case FetchOutcomeKind::ReadByRules:
    case FetchOutcomeKind::ReadByRulesAfterAI:
        //% "Read (rule-based)"
        return qtTrId("fetch_read_rule_based");
    case FetchOutcomeKind::ReadByAI:
        //% "Read by AI (%1)"
        return qtTrId("fetch_read_ai").arg(status.outcome->providerName);
    default:
        return fetchOutcomeText(*status.outcome, pageTimeLimit);
    }
}
