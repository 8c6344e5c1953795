#pragma once

#include "crm/FieldSchema.h"

#include <QString>
#include <nlohmann/json.hpp>

// The value typed for the CRM by its field record (nullptr: the schema does
// not know the field, the value stays as it is). Prices become decimal
// numbers, many2one and integer fields integers (null when unreadable),
// float and decimal fields decimal numbers (null when unreadable), boolean
// fields true exactly for the text "true" in any case.
nlohmann::ordered_json convertValue(const nlohmann::ordered_json &value,
                                    const nlohmann::ordered_json *record);

// A new map with the same keys in the same order, each value typed by the
// schema's record for its key.
nlohmann::ordered_json processProductDataWithFields(const nlohmann::ordered_json &fieldValues,
                                                    const FieldSchema &schema);

// A decimal number read from a formatted amount ("1 234,56", "1,234.56",
// "1.234.567,89"); 0 when nothing can be read. When both "." and "," occur,
// the one that comes last is the decimal mark and the other groups digits.
double reverseFormatNumber(const QString &text);
