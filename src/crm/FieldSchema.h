#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

class BackendApiClient;
class CompanyPriceRules;

// The company's field schema: field name -> field record, in the order of
// the backend's list. A record is an object with exactly the keys "string",
// "type", "required", "optional", "help", "relation", "selection", "options",
// "order", "defaultValue", in this order. An empty object means no schema.
using FieldSchema = nlohmann::ordered_json;

// The limit of the schema request at start-up.
inline constexpr std::chrono::milliseconds fieldSchemaTimeLimit { 10000 };

// Builds the schema from the answer of GET /api/config/fields (its "data"
// already unwrapped). Fields the company hid are left out; many2one fields
// get their choices as "options" ({id, name} objects). Throws
// std::invalid_argument when the answer is unusable (a "fields" that is not
// a list, an entry that is not an object or has no text "name"); an answer
// without fieldSchema.fields gives the empty schema.
FieldSchema normalizeFieldSchema(const nlohmann::ordered_json &answer);

// Loads and normalises the schema; the one way both start-up and sign-in
// read it, so the form looks the same however the program was entered.
// Without a CRM no request is sent. Never fails: any failure, or no answer
// within `timeLimit` when one is given, gives the empty schema. The
// company's price rules come in the same answer; `priceRules`, when given,
// takes them (none after any failure).
QCoro::Task<FieldSchema> fetchFieldSchema(BackendApiClient *client, bool isCrmConfigured,
                                          std::optional<std::chrono::milliseconds> timeLimit
                                          = fieldSchemaTimeLimit,
                                          CompanyPriceRules *priceRules = nullptr);

// The record of `fieldName`, or nullptr when the schema does not know it.
const nlohmann::ordered_json *fieldRecord(const FieldSchema &schema, const QString &fieldName);
