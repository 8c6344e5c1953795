/*
 * Both hooks forward to the free fetchFieldSchema with the same arguments; the leading :: keeps
 * the name from finding the member.
 */
#include "viewmodels/session/SessionHooks.h"

#include "crm/FieldSchema.h"

QCoro::Task<FieldSchema> SessionHooks::fetchFieldSchema(BackendApiClient &client)
{
    co_return co_await ::fetchFieldSchema(&client, true, std::nullopt);
}

QCoro::Task<FieldSchema> SessionHooks::loadSignInFieldSchema(BackendApiClient &client)
{
    co_return co_await ::fetchFieldSchema(&client, true, std::nullopt);
}
