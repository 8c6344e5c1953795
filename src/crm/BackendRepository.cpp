#include "crm/BackendRepository.h"

#include "backend/BackendApiClient.h"
#include "crm/CrmLogging.h"

using json = nlohmann::ordered_json;

BackendRepository::BackendRepository(BackendApiClient *client)
    : m_client(client)
{ }

json BackendRepository::withSource(json typed, const Product &product) const
{
    if (!product.sourceUrl.isEmpty())
        typed["sourceUrl"] = product.sourceUrl.toStdString();
    if (!product.sourceReadAt.isEmpty())
        typed["sourceReadAt"] = product.sourceReadAt.toStdString();
    return typed;
}

QCoro::Task<json> BackendRepository::createProduct(json typed, ProductAttributes attributes,
                                                   std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    if (!attributes.isEmpty())
        typed["attributes"] = attributesToJson(attributes);
    const json answer = co_await m_client->createProduct(std::move(typed));
    const auto product = answer.find("product");
    co_return product == answer.end() ? json() : *product;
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
