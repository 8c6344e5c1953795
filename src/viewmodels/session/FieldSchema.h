#pragma once

#include <nlohmann/json.hpp>

// The company's field schema: an object from CRM field name to field record,
// in the backend's order; empty when the company has none.
using FieldSchema = nlohmann::ordered_json;
