#pragma once

#include "crm/FieldSchema.h"
#include "crm/Product.h"
#include "crm/ProgressIndicator.h"
#include "crm/SaveOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

// What a product is looked up by before it is created again: any member
// may be empty, and an empty one matches nothing.
struct DuplicateQuery
{
    QString reference; // the SKU / internal reference
    QString barcode;
    QString sourceUrl;
    QString name;
    QString handle; // the product's address name in the shop (Shopify's handle)
};

// One existing product that matches a DuplicateQuery.
struct DuplicateMatch
{
    enum class Field { Reference, Barcode, SourceUrl, Name, Handle };
    Field matched = Field::Reference;
    QString existingId;
    // The product in the system's administration, when it has an address.
    std::optional<QUrl> link;
    // The existing product's name, when the system gives it.
    QString existingName = {};

    bool operator==(const DuplicateMatch &) const = default;
};

// The outcome of a duplicate lookup: the matches (possibly none), or why the
// system could not be asked. A lookup the system does not offer fails with
// Unsupported, so the caller saves without asking.
class DuplicateLookup
{
public:
    enum class FailureKind { Unsupported, SessionExpired, Unreachable, TimedOut, Rejected };
    struct Failure
    {
        FailureKind kind = FailureKind::Unsupported;
        QString reason;
    };

    // A lookup waits at most this long: it runs before every save and must
    // not hold the user up when the system is slow.
    static constexpr std::chrono::milliseconds timeLimit { 4000 };

    static DuplicateLookup found(QList<DuplicateMatch> matches);
    static DuplicateLookup failed(FailureKind kind, QString reason = {});

    [[nodiscard]] bool succeeded() const { return !m_failure.has_value(); }
    const QList<DuplicateMatch> &matches() const { return m_matches; }
    // Valid only when the lookup failed.
    const Failure &failure() const { return *m_failure; }

private:
    QList<DuplicateMatch> m_matches;
    std::optional<Failure> m_failure;
};

// The matches `lookup` finds, or why it could not: a failure's kind as a
// lookup failure, and TimedOut after DuplicateLookup::timeLimit.
QCoro::Task<DuplicateLookup> boundedLookup(QCoro::Task<QList<DuplicateMatch>> lookup);

// How a failed save's kind reads for a duplicate lookup: a refused or
// expired sign-in is an expired session, a rate limit an unreachable system.
DuplicateLookup::FailureKind lookupFailureKind(SaveFailureKind kind);

// Whether a client's stored credentials still work; forgotten when they do
// not. The task holds the client: its repository may be replaced meanwhile.
template<typename Client> QCoro::Task<bool> credentialsStillWork(std::shared_ptr<Client> client)
{
    const bool valid = co_await client->validateCredentials();
    if (!valid)
        client->clearCredentials();
    co_return valid;
}

// One way of creating products in the company's catalogue. The product list
// calls filterProduct, processProductData and createProduct for a product,
// and logout once when the user logs out. Repositories keep no state per
// product.
class ProductRepository
{
public:
    virtual ~ProductRepository() = default;

    // The name of this kind of repository, as error reports name it.
    virtual QString kindName() const = 0;

    // The entries worth sending: those whose value is not null and whose
    // text form is not empty, plus the entries a repository always keeps.
    virtual nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const;

    // The filtered values typed by the schema (processProductDataWithFields).
    nlohmann::ordered_json processProductData(const nlohmann::ordered_json &filtered,
                                              const FieldSchema &schema) const;

    // Creates the product from the typed values and the product's
    // attributes, variants and source address. Never throws for a failure
    // the system reports: that is a SaveFailure with its kind. `progress`,
    // when given, is shown for the duration of the call.
    virtual QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                                   std::shared_ptr<ProgressIndicator> progress)
        = 0;

    // Existing products matching the query; Unsupported unless the system
    // offers a lookup. Bounded by DuplicateLookup::timeLimit.
    virtual QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query);

    // Values a new product starts with unless the schema gives them.
    virtual nlohmann::ordered_json newProductDefaults() const
    {
        return nlohmann::ordered_json::object();
    }
    // Whether this is the program's backend itself (whose logout ends the
    // session) rather than a shop system reached directly.
    virtual bool isBackend() const { return false; }

    // Whether the repository holds credentials, and whether they work
    // (never throws). The backend's own catalogue always has them.
    virtual bool hasCredentials() const { return true; }
    virtual QCoro::Task<bool> checkCredentials();

    // Forgets the credentials of this way of saving.
    virtual QCoro::Task<> logout() = 0;

protected:
    // The common filter rule, keeping `alwaysKept` whatever its value.
    static nlohmann::ordered_json filterWithAlwaysKept(const nlohmann::ordered_json &fieldValues,
                                                       const char *alwaysKept);
};
