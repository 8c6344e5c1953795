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

    // "sourceUrl" and "sourceReadAt" beside the fields, when the product
    // was read from a page: the service keeps them in its catalogue.
    nlohmann::ordered_json withSource(nlohmann::ordered_json typed,
                                      const Product &product) const override;

    // POST /api/products with the typed values, plus "attributes" ({name:
    // [values]}) when there are any. Gives the answer's "product" (null when
    // absent). Transport and server failures are thrown, not turned into
    // "Error: " texts.
    QCoro::Task<nlohmann::ordered_json>
    createProduct(nlohmann::ordered_json typed, ProductAttributes attributes,
                  std::shared_ptr<ProgressIndicator> progress) override;

    // Ends the backend session; the stored tokens are cleared even when the
    // request fails.
    QCoro::Task<> logout() override;

private:
    BackendApiClient *m_client;
};
