#pragma once

#include "crm/ProductRepository.h"

class BackendApiClient;

// Creates products through the program's backend, which writes them into
// the company's CRM.
class BackendRepository : public ProductRepository
{
public:
    // `client` must outlive the repository. `lookupLimit` bounds a
    // duplicate lookup (tests shorten it).
    explicit BackendRepository(BackendApiClient *client,
                               std::chrono::milliseconds lookupLimit = DuplicateLookup::timeLimit);

    QString kindName() const override { return QStringLiteral("BackendRepository"); }
    bool isBackend() const override { return true; }

    // POST /api/products with the typed values, plus "attributes" ({name:
    // [values]}), "variants", "sourceUrl" and "sourceReadAt" when there are
    // any. Created with the answer's "product" (null when absent). A 401
    // (after the client's own token refresh) is an expired session; other
    // refusals carry the server's reason.
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;

    // The service's own catalogue by source address and by reference
    // (GET /api/products?source_url=&reference=), one match per field that
    // matched; the service has no page of its own to link to.
    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override;

    // Ends the backend session; the stored tokens are cleared even when the
    // request fails.
    QCoro::Task<> logout() override;

    // The failure a backend request's exception stands for.
    static SaveFailure failureOf(std::exception_ptr failure);

private:
    BackendApiClient *m_client;
    std::chrono::milliseconds m_lookupLimit;
};
