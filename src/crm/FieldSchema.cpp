/*
 * Turns the backend's configuration answer into the ordered field schema the form is built from.
 * fetchFieldSchema clears the price rules, awaits the answer, lets normalizeFieldSchema check and
 * convert it, and then hands the same answer to the price rules. normalizeFieldSchema throws on a
 * malformed list; fetchFieldSchema catches that and any request failure, logs it and returns an
 * empty object. fieldRecord then looks up single records in the finished schema.
 */
#include "crm/FieldSchema.h"

#include "backend/BackendApiClient.h"
#include "common/TimeLimit.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "crm/PriceRules.h"

#include <QStringList>

using json = nlohmann::ordered_json;

namespace {

// An explicit null counts as missing here, so the fallback also replaces a key that is present but
// null. The result is a copy and does not depend on `entry` staying alive.
json memberOr(const json &entry, const char *key, json fallback)
{
    const auto it = entry.find(key);
    return it != entry.end() && !it->is_null() ? *it : fallback;
}

// The choices of a many2one field as {id, name}; entries that are not
// objects are left out.
json many2oneOptions(const json &options)
{
    // Starts as an array so that options of another type give an empty list rather than null.
    json result = json::array();
    if (!options.is_array())
        return result;
    for (const json &option : options) {
        if (!option.is_object())
            continue;
        result.push_back(json { { "id", memberOr(option, "value", nullptr) },
                                { "name", memberOr(option, "label", nullptr) } });
    }
    return result;
}

// Reads every member through memberOr, so a missing member becomes null, false or 0 and the record
// still has its full set of keys. The keys keep the order in which they are written here.
json fieldRecordOf(const json &entry)
{
    const json type = memberOr(entry, "type", nullptr);
    const json options = memberOr(entry, "options", nullptr);
    // "description" wins over "help"; the second is read only when the first is missing or null.
    json help = memberOr(entry, "description", nullptr);
    if (help.is_null())
        help = memberOr(entry, "help", nullptr);
    // "selection" carries the choices as the backend sent them. "options" is filled only for a
    // many2one field that has choices and is null for every other type.
    json record { { "string", memberOr(entry, "label", nullptr) },
                  { "type", type },
                  { "required", memberOr(entry, "required", false) },
                  { "optional", memberOr(entry, "optional", false) },
                  { "help", help },
                  { "relation", memberOr(entry, "relation", nullptr) },
                  { "selection", options },
                  { "options",
                    type == "many2one" && !options.is_null() ? many2oneOptions(options) : json() },
                  { "order", memberOr(entry, "order", 0) },
                  { "defaultValue", memberOr(entry, "defaultValue", nullptr) } };
    // The label in each language, when the schema gives them (FormField::label
    // picks the interface's one).
    const json labels = memberOr(entry, "labels", nullptr);
    if (labels.is_object())
        record["strings"] = labels;
    return record;
}

// Runs before the entries are checked, so it must cope with entries that are not objects;
// normalizeFieldSchema throws on those afterwards.
void logDefaults(const json &fields)
{
    QStringList defaults;
    for (const json &entry : fields) {
        if (!entry.is_object())
            continue;
        const json value = memberOr(entry, "defaultValue", nullptr);
        if (!value.is_null())
            defaults.append(jsonTextForm(memberOr(entry, "name", nullptr)) + QStringLiteral(": ")
                            + jsonTextForm(value));
    }
    qCInfo(lcCrm).noquote() << "[main] Fields with defaults from backend: "
            + (u'[' + defaults.join(QStringLiteral(", ")) + u']');
}

} // namespace

FieldSchema normalizeFieldSchema(const json &answer)
{
    FieldSchema schema = json::object();
    if (!answer.is_object())
        return schema;
    const auto fieldSchema = answer.find("fieldSchema");
    if (fieldSchema == answer.end() || !fieldSchema->is_object())
        return schema;
    const auto fields = fieldSchema->find("fields");
    if (fields == fieldSchema->end() || fields->is_null())
        return schema;
    // A missing or null list was already answered with the empty schema above; a value of any
    // other type is an error, so the caller can tell "no fields" from a broken answer.
    if (!fields->is_array())
        throw std::invalid_argument("fieldSchema.fields is not a list");

    logDefaults(*fields);
    for (const json &entry : *fields) {
        if (!entry.is_object())
            throw std::invalid_argument("a field entry is not an object");
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string())
            throw std::invalid_argument("a field entry has no text name");
        // Only a boolean false hides a field. A missing "visible", a null or the text "false"
        // keeps it.
        if (entry.value("visible", json(true)) == json(false))
            continue;
        // When a name occurs twice, the later record replaces the earlier one but stays at the
        // earlier one's position.
        schema[name->get<std::string>()] = fieldRecordOf(entry);
    }
    return schema;
}

QCoro::Task<FieldSchema> fetchFieldSchema(BackendApiClient *client, bool isCrmConfigured,
                                          std::optional<std::chrono::milliseconds> timeLimit,
                                          CompanyPriceRules *priceRules)
{
    // Cleared before anything can fail or return early, so rules from an earlier load do not
    // outlive a failed request or a missing CRM.
    if (priceRules)
        priceRules->setRules(std::nullopt);
    if (!isCrmConfigured)
        co_return json::object();
    const QString timeoutMessage = QStringLiteral("Field schema request timed out");
    try {
        json answer;
        if (timeLimit)
            answer = co_await withTimeLimit(client->getFieldSchema(), *timeLimit, timeoutMessage);
        else
            answer = co_await client->getFieldSchema();
        FieldSchema schema = normalizeFieldSchema(answer);
        // Comes after normalizeFieldSchema on purpose: if that throws, this line is skipped and
        // the rules stay empty.
        if (priceRules)
            priceRules->takeFromConfiguration(answer);
        co_return schema;
    } catch (const std::exception &e) {
        qCWarning(lcCrm).noquote() << "[main] Field schema not loaded:" << e.what();
    } catch (...) {
        qCWarning(lcCrm) << "[main] Field schema not loaded";
    }
    co_return json::object();
}

const json *fieldRecord(const FieldSchema &schema, const QString &fieldName)
{
    if (!schema.is_object())
        return nullptr;
    const auto it = schema.find(fieldName.toStdString());
    // The pointer leads into `schema` itself. It is valid only while that object lives and is not
    // changed, since adding a field can move the records.
    return it == schema.end() ? nullptr : &*it;
}
