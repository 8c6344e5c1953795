#pragma once

#include "crm/ProductRepository.h"

class BackendApiClient;

// Creates products through the program's backend, which writes them into
// the company's CRM.
class BackendRepository : public ProductRepository
{
public:
    // `client` must outlive the repository.
    explicit BackendRepository(BackendApiClient *client);

    QString kindName() const override { return QStringLiteral("BackendRepository"); }
    bool isBackend() const override { return true; }

    // POST /api/products with the typed values, plus "attributes" ({name:
    // [values]}), "variants" and "sourceUrl" when there are any. Created with the answer's
    // "product" (null when absent). A 401 (after the client's own token refresh) is an expired
    // session; other refusals carry the server's reason.
    QCoro::Task<SaveOutcome> createProduct(nlohmann::ordered_json typed, Product product,
                                           std::shared_ptr<ProgressIndicator> progress) override;

    // Ends the backend session; the stored tokens are cleared even when the
    // request fails.
    QCoro::Task<> logout() override;

    // The failure a backend request's exception stands for.
    static SaveFailure failureOf(std::exception_ptr failure);

private:
    BackendApiClient *m_client;
};
