/*
 * Holds what the repositories share around creating a product: filtering the field values, typing
 * them by the schema, and the wrapper for duplicate lookups. A lookup coroutine reports failure by
 * throwing, and boundedLookup turns that into a DuplicateLookup value whose kind the caller can
 * act on. The base class answers for a system that offers no lookup and needs no credential check.
 */
#include "crm/ProductRepository.h"

#include "common/TimeLimit.h"
#include "crm/CrmErrors.h"
#include "crm/JsonText.h"
#include "crm/ValueConversion.h"

using json = nlohmann::ordered_json;

DuplicateLookup DuplicateLookup::found(QList<DuplicateMatch> matches)
{
    DuplicateLookup lookup;
    lookup.m_matches = std::move(matches);
    return lookup;
}

DuplicateLookup DuplicateLookup::failed(FailureKind kind, QString reason)
{
    DuplicateLookup lookup;
    lookup.m_failure = Failure { kind, std::move(reason) };
    return lookup;
}

namespace {

const QString lookupLate = QStringLiteral("The duplicate lookup did not finish in time");

} // namespace

DuplicateLookup::FailureKind lookupFailureKind(SaveFailureKind kind)
{
    switch (kind) {
    case SaveFailureKind::SessionExpired:
    case SaveFailureKind::CredentialsRefused:
        return DuplicateLookup::FailureKind::SessionExpired;
    case SaveFailureKind::Unreachable:
    case SaveFailureKind::RateLimited:
        return DuplicateLookup::FailureKind::Unreachable;
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumeration.
    case SaveFailureKind::Rejected:
        break;
    }
    return DuplicateLookup::FailureKind::Rejected;
}

QCoro::Task<DuplicateLookup> boundedLookup(QCoro::Task<QList<DuplicateMatch>> lookup)
{
    // The handlers go from specific to general: std::exception comes last so that it cannot take a
    // CrmException first and lose its kind. A time-out carries no reason text.
    try {
        QList<DuplicateMatch> matches
            = co_await withTimeLimit(std::move(lookup), DuplicateLookup::timeLimit, lookupLate);
        co_return DuplicateLookup::found(std::move(matches));
    } catch (const TimeLimitExceeded &) {
        co_return DuplicateLookup::failed(DuplicateLookup::FailureKind::TimedOut);
    } catch (const CrmException &error) {
        co_return DuplicateLookup::failed(lookupFailureKind(error.kind()), error.message());
    } catch (const std::exception &error) {
        co_return DuplicateLookup::failed(DuplicateLookup::FailureKind::Rejected,
                                          QString::fromUtf8(error.what()));
    }
}

json ProductRepository::filterProduct(const json &fieldValues) const
{
    return filterWithAlwaysKept(fieldValues, nullptr);
}

json ProductRepository::filterWithAlwaysKept(const json &fieldValues, const char *alwaysKept)
{
    json filtered = json::object();
    if (!fieldValues.is_object())
        return filtered;
    for (const auto &[key, value] : fieldValues.items()) {
        // The pointer is tested first because comparing a std::string with a null pointer is
        // undefined. From {"name": "Mug", "cost": null} only name remains, but with alwaysKept
        // "cost" both do; a key absent from the input is not added.
        const bool kept = alwaysKept && key == alwaysKept;
        if (kept || (!value.is_null() && !jsonTextForm(value).isEmpty()))
            filtered[key] = value;
    }
    return filtered;
}

json ProductRepository::processProductData(const json &filtered, const FieldSchema &schema) const
{
    return processProductDataWithFields(filtered, schema);
}

QCoro::Task<DuplicateLookup> ProductRepository::findDuplicates(DuplicateQuery)
{
    co_return DuplicateLookup::failed(DuplicateLookup::FailureKind::Unsupported);
}

QCoro::Task<bool> ProductRepository::checkCredentials()
{
    co_return true;
}
