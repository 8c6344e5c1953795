/*
 * Decides which fields the AI is asked for, either the fixed default list or one derived from the
 * backend's field schema. Unlike the configuration reader, this code is lenient: a malformed
 * record does not throw but falls back to plain values, so one odd field cannot cost the others.
 */
#include "ai/AIFieldDefinition.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// A missing member, a non-text member and a record that is no object all give the empty string.
std::string textMember(const Json &record, const char *key)
{
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; 1 or "true" is taken as false.
bool isTrue(const Json &record, const char *key)
{
    if (!record.is_object())
        return false;
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

// Types not listed, including the empty one of a record without a type, are asked for as a string.
QString promptType(const std::string &crmType)
{
    if (crmType == "text" || crmType == "html")
        return QStringLiteral("text");
    if (crmType == "integer" || crmType == "float" || crmType == "monetary")
        return QStringLiteral("number");
    if (crmType == "boolean")
        return QStringLiteral("boolean");
    return QStringLiteral("string");
}

} // namespace

const QList<AIFieldDefinition> &AIFieldDefinition::defaults()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs.
    static const QList<AIFieldDefinition> fields {
        { QStringLiteral("name"), QStringLiteral("string"), QStringLiteral("Product Name"), true },
        { QStringLiteral("description"), QStringLiteral("text"), QStringLiteral("Description"),
          false },
        { QStringLiteral("sku"), QStringLiteral("string"), QStringLiteral("SKU/Reference"), false },
        { QStringLiteral("price"), QStringLiteral("number"), QStringLiteral("Price"), false },
        { QStringLiteral("currency"), QStringLiteral("string"), QStringLiteral("Currency"), false },
        { QStringLiteral("brand"), QStringLiteral("string"), QStringLiteral("Brand"), false },
        { QStringLiteral("category"), QStringLiteral("string"), QStringLiteral("Category"), false },
        { QStringLiteral("imageUrls"), QStringLiteral("array"), QStringLiteral("Image URLs"),
          false },
    };
    return fields;
}

QList<AIFieldDefinition> AIFieldDefinition::fromBackendFields(const Json &schema)
{
    QList<AIFieldDefinition> fields;
    if (schema.is_object()) {
        for (auto it = schema.begin(); it != schema.end(); ++it) {
            const Json &record = it.value();
            const std::string type = textMember(record, "type");
            if (type == "binary" || type == "one2many" || type == "many2many" || type == "many2one")
                continue;
            if (isTrue(record, "readonly"))
                continue;
            const QString name = QString::fromStdString(it.key());
            const bool hasLabel
                = record.is_object() && record.contains("string") && record["string"].is_string();
            const QString label
                = hasLabel ? QString::fromStdString(textMember(record, "string")) : name;
            // For example, "list_price" with type "float", string "Sales Price" and required true
            // becomes list_price, number, "Sales Price", required. Without a text label the
            // field's name serves as label.
            fields.append({ name, promptType(type), label, isTrue(record, "required") });
        }
    }
    // Checked on the filtered list, not the schema: an "imageUrls" of type binary was skipped
    // above, so the array entry is still added. A schema that is no object yields this entry
    // alone.
    const bool hasImages
        = std::any_of(fields.begin(), fields.end(), [](const AIFieldDefinition &field) {
              return field.name == QLatin1String("imageUrls");
          });
    if (!hasImages)
        fields.append({ QStringLiteral("imageUrls"), QStringLiteral("array"),
                        QStringLiteral("Image URLs"), false });
    return fields;
}
