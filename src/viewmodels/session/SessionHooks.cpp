/*
 * Both default schema reads make the same call, and priceRules() is virtual, so an override
 * redirects the rules of both.
 */
#include "viewmodels/session/SessionHooks.h"

#include "crm/FieldSchema.h"

QCoro::Task<FieldSchema> SessionHooks::fetchFieldSchema(BackendApiClient &client)
{
    // Without the leading :: the member of the same name would hide the free function.
    co_return co_await ::fetchFieldSchema(&client, true, std::nullopt, priceRules());
}

QCoro::Task<FieldSchema> SessionHooks::loadSignInFieldSchema(BackendApiClient &client)
{
    co_return co_await ::fetchFieldSchema(&client, true, std::nullopt, priceRules());
}
