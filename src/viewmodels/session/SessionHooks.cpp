#include "viewmodels/session/SessionHooks.h"

#include "backend/BackendApiClient.h"

namespace {

// fieldSchema.fields as a list of entries with a text "name".
const nlohmann::ordered_json *fieldEntries(const nlohmann::ordered_json &response)
{
    if (!response.is_object() || !response.contains("fieldSchema"))
        return nullptr;
    const auto &schema = response["fieldSchema"];
    if (!schema.is_object() || !schema.contains("fields") || !schema["fields"].is_array())
        return nullptr;
    return &schema["fields"];
}

} // namespace

QCoro::Task<FieldSchema> SessionHooks::fetchFieldSchema(BackendApiClient &client)
{
    const nlohmann::ordered_json response = co_await client.getFieldSchema();
    FieldSchema schema = FieldSchema::object();
    const auto *entries = fieldEntries(response);
    if (!entries)
        co_return schema;
    for (const auto &entry : *entries) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            co_return FieldSchema::object();
        if (entry.contains("visible") && entry["visible"] == false)
            continue;
        schema[entry["name"].get<std::string>()] = entry;
    }
    co_return schema;
}

QCoro::Task<FieldSchema> SessionHooks::loadSignInFieldSchema(BackendApiClient &client)
{
    FieldSchema schema = FieldSchema::object();
    try {
        const nlohmann::ordered_json response = co_await client.getFieldSchema();
        const auto *entries = fieldEntries(response);
        if (!entries)
            co_return schema;
        for (const auto &entry : *entries) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
                break;
            schema[entry["name"].get<std::string>()] = entry;
        }
    } catch (...) { }
    co_return schema;
}
