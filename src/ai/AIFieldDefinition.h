#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

// One field the AI is asked to fill; its name is the key of the JSON answer.
struct AIFieldDefinition
{
    QString name;
    QString type; // "string", "text", "number", "boolean" or "array"
    QString label;
    bool required = false;

    bool operator==(const AIFieldDefinition &other) const = default;

    // Name, description, reference, price, currency, brand, category, pictures.
    static const QList<AIFieldDefinition> &defaults();

    // From the normalised field schema (field name to field record, in the
    // schema's order): fields the AI cannot fill are left out, the CRM types
    // become prompt types, and "imageUrls" is added when the schema lacks it.
    static QList<AIFieldDefinition> fromBackendFields(const nlohmann::ordered_json &schema);
};
