/*
 * Serves Odoo's web sign-in and JSON-RPC endpoints from in-memory tables of users, keys and
 * records. jsonRpc() unpacks a request and hands it to common() for sign-in, or checks the
 * credentials it carries and passes it to executeKw(), which logs the call and picks the model
 * operation. The operations signal failure by throwing OdooFailure, which jsonRpc() turns into an
 * error answer. setVersion() shapes the product.template fields and choices that both fields_get
 * and create go by, so it has to run before the calls that depend on them. Records created over
 * RPC and those added directly share the same tables and id counters.
 */
#include "FakeOdoo.h"

using Json = nlohmann::ordered_json;

namespace {

// An exception as Odoo reports it: the Python class and its message.
struct OdooFailure
{
    // Dotted path of the Python class. errorEnvelope() sends it as data.name and also puts it
    // before the message in the debug text.
    QString name;
    QString message;
};

// Goes through std::string because the JSON library has no conversion from QString; toStdString()
// gives the UTF-8 it expects.
Json text(const QString &value)
{
    return value.toStdString();
}

// A value of another type, including the null used for a missing member, gives an empty string
// instead of a JSON type exception. Callers can therefore compare request fields without checking
// their type first.
QString textOf(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The member is "result" or "error", so an answer carries one of the two. The id is the caller's
// own, echoed so it can pair answer and request, and is null when the request had none.
FakeResponse envelope(const Json &id, const char *member, Json value)
{
    Json body { { "jsonrpc", "2.0" }, { "id", id } };
    body[member] = std::move(value);
    return FakeResponse::json(body);
}

// Odoo answers failures with status 200 and an "error" member.
FakeResponse errorEnvelope(const Json &id, const OdooFailure &failure)
{
    const Json message = text(failure.message);
    return envelope(id, "error",
                    Json { { "code", 200 },
                           { "message", "Odoo Server Error" },
                           { "data",
                             { { "name", text(failure.name) },
                               { "debug",
                                 text(QStringLiteral("Traceback (most recent call last):\n  ...\n")
                                      + failure.name + QStringLiteral(": ") + failure.message) },
                               { "message", message },
                               { "arguments", Json::array({ message }) },
                               { "context", Json::object() } } } });
}

// Shared by the web sign-in and execute_kw, so a refused caller sees the same exception name and
// message on both routes.
OdooFailure accessDenied()
{
    return { QStringLiteral("odoo.exceptions.AccessDenied"), QStringLiteral("Access Denied") };
}

OdooFailure invalidField(const QString &field, const QString &model)
{
    // The two-argument arg() fills both places in one pass, so a field name that itself contains
    // "%2" is left as it is.
    return { QStringLiteral("builtins.ValueError"),
             QStringLiteral("Invalid field '%1' on model '%2'").arg(field, model) };
}

// Holds the fields that do not depend on the version; setVersion() adds "type", "detailed_type"
// and "is_storable" as needed. The constructor copies the table, so fields added to one instance
// do not show up in another.
const QHash<QString, QString> &standardTemplateFields()
{
    static const QHash<QString, QString> fields {
        { QStringLiteral("name"), QStringLiteral("char") },
        { QStringLiteral("description"), QStringLiteral("html") },
        { QStringLiteral("description_sale"), QStringLiteral("text") },
        { QStringLiteral("description_purchase"), QStringLiteral("text") },
        { QStringLiteral("default_code"), QStringLiteral("char") },
        { QStringLiteral("barcode"), QStringLiteral("char") },
        { QStringLiteral("list_price"), QStringLiteral("float") },
        { QStringLiteral("standard_price"), QStringLiteral("float") },
        { QStringLiteral("weight"), QStringLiteral("float") },
        { QStringLiteral("volume"), QStringLiteral("float") },
        { QStringLiteral("sale_ok"), QStringLiteral("boolean") },
        { QStringLiteral("purchase_ok"), QStringLiteral("boolean") },
        { QStringLiteral("active"), QStringLiteral("boolean") },
        { QStringLiteral("categ_id"), QStringLiteral("many2one") },
        { QStringLiteral("uom_id"), QStringLiteral("many2one") },
        { QStringLiteral("uom_po_id"), QStringLiteral("many2one") },
        { QStringLiteral("image_1920"), QStringLiteral("binary") },
        { QStringLiteral("seller_ids"), QStringLiteral("one2many") },
    };
    return fields;
}

} // namespace

FakeOdoo::FakeOdoo(QString dbName, QObject *parent)
    : QObject(parent)
    , m_dbName(std::move(dbName))
    , m_templateFields(standardTemplateFields())
{
    // Needs m_templateFields already filled, since it edits that table rather than building it.
    setVersion(Version::V17);
    m_server.route("POST", QStringLiteral("/web/session/authenticate"),
                   [this](const FakeRequest &request) { return authenticate(request); });
    m_server.route("POST", QStringLiteral("/jsonrpc"),
                   [this](const FakeRequest &request) { return jsonRpc(request); });
}

// The id is worked out before the insert: starting from an empty table, the first login gets 2 and
// the next 3. JSON-RPC callers pass this id with the password on each execute_kw call.
qint64 FakeOdoo::addUser(const QString &login, const QString &password)
{
    const qint64 uid = m_users.size() + 2; // 1 is Odoo's superuser
    m_users.insert(login, { uid, password });
    return uid;
}

// The number counts the keys of all logins together, so two keys for "ada" in a row end in -1 and
// -2 and stay distinct. A key works in place of the password wherever isUser() does the check, but
// not in authenticate(), which compares passwords only. The login is not looked up here; a key for
// an unknown login opens nothing, because isUser() goes through the users.
QString FakeOdoo::addApiKey(const QString &login)
{
    const QString key = QStringLiteral("fake-api-key-%1-%2").arg(login).arg(m_apiKeys.size() + 1);
    m_apiKeys.insert(key, login);
    return key;
}

// Can be called again to switch versions, because the fields of the previous version are dropped
// first. Versions 16 and 17 get the same fields: a storable product is the choice "product" in
// "type" and "detailed_type". In 18 it is the separate boolean "is_storable", and "detailed_type"
// is gone. Either way the storable form exists only with inventory installed.
void FakeOdoo::setVersion(Version version, bool inventoryInstalled)
{
    m_version = version;
    m_templateFields.remove(QStringLiteral("detailed_type"));
    m_templateFields.remove(QStringLiteral("is_storable"));
    m_templateFields.insert(QStringLiteral("type"), QStringLiteral("selection"));
    if (version == Version::V18) {
        m_selections.insert(
            QStringLiteral("type"),
            { QStringLiteral("consu"), QStringLiteral("service"), QStringLiteral("combo") });
        // Choices are looked up by field name alone, so a leftover list would apply again if a
        // caller added a field called "detailed_type".
        m_selections.remove(QStringLiteral("detailed_type"));
        if (inventoryInstalled)
            m_templateFields.insert(QStringLiteral("is_storable"), QStringLiteral("boolean"));
        return;
    }
    QStringList types { QStringLiteral("consu"), QStringLiteral("service") };
    if (inventoryInstalled)
        types.append(QStringLiteral("product"));
    m_templateFields.insert(QStringLiteral("detailed_type"), QStringLiteral("selection"));
    m_selections.insert(QStringLiteral("detailed_type"), types);
    m_selections.insert(QStringLiteral("type"), types);
}

// An existing field of that name gets the new type. The type decides how create() checks values.
// Adding a "selection" here registers no choices, and without choices create() accepts any value
// and fields_get leaves out the "selection" list.
void FakeOdoo::addTemplateField(const QString &name, const QString &type)
{
    m_templateFields.insert(name, type);
}

// Walks all users because the table is keyed by login while RPC callers identify themselves by
// uid. The secret may be the password or an API key, and the key must belong to that same login:
// ada's key with bob's uid is refused.
bool FakeOdoo::isUser(qint64 uid, const QString &password) const
{
    for (auto user = m_users.cbegin(); user != m_users.cend(); ++user) {
        if (user->first == uid
            && (user->second == password || m_apiKeys.value(password) == user.key()))
            return true;
    }
    return false;
}

// Ids count up separately for each model and start at 1, since a new counter begins at 0 and is
// raised before use. The id given here replaces any "id" in the values. Nothing else is checked,
// unlike in create(), which validates first and then stores through this method.
qint64 FakeOdoo::addRecord(const QString &model, Json values)
{
    const qint64 id = ++m_nextIds[model];
    values["id"] = id;
    m_records[model].append(std::move(values));
    return id;
}

// Gives a copy, so changing it does not alter the stored record. An unknown model or id gives JSON
// null, which create() relies on to tell whether an attribute exists.
Json FakeOdoo::record(const QString &model, qint64 id) const
{
    for (const Json &candidate : m_records.value(model)) {
        if (candidate.value("id", qint64(0)) == id)
            return candidate;
    }
    return nullptr;
}

// Counts what executeKw() logged. That includes calls which then failed, but not sign-ins or
// requests that jsonRpc() turned down for their shape or credentials.
int FakeOdoo::callCount(const QString &model, const QString &method) const
{
    return int(std::count_if(m_calls.cbegin(), m_calls.cend(), [&](const Call &call) {
        return call.model == model && call.method == method;
    }));
}

FakeResponse FakeOdoo::authenticate(const FakeRequest &request)
{
    const Json body = request.json();
    // value() throws on anything but an object, hence the test before each lookup. A body that is
    // not an object leaves both id and params null and ends in the TypeError below.
    const Json id = body.is_object() ? body.value("id", Json()) : Json();
    const Json params = body.is_object() ? body.value("params", Json()) : Json();
    if (!params.is_object())
        return errorEnvelope(id,
                             { QStringLiteral("builtins.TypeError"),
                               QStringLiteral("authenticate() missing arguments") });
    const QString db = textOf(params.value("db", Json()));
    if (db != m_dbName)
        return errorEnvelope(id,
                             { QStringLiteral("psycopg2.OperationalError"),
                               QStringLiteral("FATAL:  database \"%1\" does not exist").arg(db) });
    const QString login = textOf(params.value("login", Json()));
    const auto user = m_users.constFind(login);
    // Only the password counts here; an API key is refused on this route although common() and
    // execute_kw accept it.
    if (user == m_users.cend() || user->second != textOf(params.value("password", Json()))) {
        // A refusal comes in one of two forms, chosen by m_refusedSignIn: a successful answer
        // whose uid is false, or an AccessDenied error. A client has to recognise both.
        if (m_refusedSignIn == RefusedSignIn::UidFalse)
            return envelope(id, "result", Json { { "uid", false } });
        return errorEnvelope(id, accessDenied());
    }
    FakeResponse response = envelope(
        id, "result",
        Json { { "uid", user->first },
               { "is_system", false },
               { "is_admin", true },
               { "user_context",
                 { { "lang", "en_US" }, { "tz", "Europe/Brussels" }, { "uid", user->first } } },
               { "db", text(m_dbName) },
               { "server_version",
                 m_version == Version::V16       ? "16.0"
                     : m_version == Version::V17 ? "17.0"
                                                 : "18.0" },
               { "name", text(login) },
               { "username", text(login) },
               { "partner_id", user->first + 1 } });
    // The cookie has a fixed value and is not read back by the handlers here: /jsonrpc checks the
    // uid and password sent with each call.
    response.withHeader("Set-Cookie", "session_id=fake-session; HttpOnly; Path=/");
    return response;
}

FakeResponse FakeOdoo::jsonRpc(const FakeRequest &request)
{
    const Json body = request.json();
    const Json id = body.is_object() ? body.value("id", Json()) : Json();
    const Json params = body.is_object() ? body.value("params", Json()) : Json();
    // Has to come before the execute_kw test, which would reject the "common" service as unknown.
    if (params.is_object() && params.value("service", Json()) == "common")
        return common(id, textOf(params.value("method", Json())), params.value("args", Json()));
    if (!params.is_object() || params.value("service", Json()) != "object"
        || params.value("method", Json()) != "execute_kw")
        return errorEnvelope(
            id,
            { QStringLiteral("builtins.KeyError"), QStringLiteral("unknown service or method") });
    const Json args = params.value("args", Json());
    // The size test must come first, because indexing a const JSON array past its end is
    // undefined. Database and password need no type test, as textOf() turns anything but a string
    // into an empty one. A uid of false, as a refused sign-in returns, is not an integer and so
    // ends here with a TypeError rather than AccessDenied.
    if (!args.is_array() || args.size() < 6 || !args[1].is_number_integer() || !args[3].is_string()
        || !args[4].is_string())
        return errorEnvelope(
            id,
            { QStringLiteral("builtins.TypeError"),
              QStringLiteral(
                  "execute_kw() takes db, uid, password, model, method, args[, kwargs]") });
    // A wrong database gives AccessDenied here, whereas both sign-in methods report that the
    // database does not exist. Refused calls never reach executeKw(), so callCount() does not see
    // them.
    if (textOf(args[0]) != m_dbName || !isUser(args[1].get<qint64>(), textOf(args[2])))
        return errorEnvelope(id, accessDenied());
    // OdooFailure is the one type turned into an answer here, so new checks in the model
    // operations should throw it too.
    try {
        const Json kwargs = args.size() > 6 ? args[6] : Json::object();
        return envelope(id, "result", executeKw(textOf(args[3]), textOf(args[4]), args[5], kwargs));
    } catch (const OdooFailure &failure) {
        return errorEnvelope(id, failure);
    }
}

// common.authenticate(db, login, password, user_agent_env) and
// common.login(db, login, password): the user's id, or false.
FakeResponse FakeOdoo::common(const Json &id, const QString &method, const Json &args) const
{
    // Three arguments are enough for both methods; the fourth one of authenticate is accepted and
    // ignored.
    if ((method != QLatin1String("authenticate") && method != QLatin1String("login"))
        || !args.is_array() || args.size() < 3)
        return errorEnvelope(
            id,
            { QStringLiteral("builtins.KeyError"), QStringLiteral("unknown service or method") });
    if (textOf(args[0]) != m_dbName)
        return errorEnvelope(
            id,
            { QStringLiteral("psycopg2.OperationalError"),
              QStringLiteral("FATAL:  database \"%1\" does not exist").arg(textOf(args[0])) });
    const auto user = m_users.constFind(textOf(args[1]));
    // A refusal is a successful answer holding false, not an error. Going through isUser() lets an
    // API key stand in for the password.
    if (user == m_users.cend() || !isUser(user->first, textOf(args[2])))
        return envelope(id, "result", false);
    return envelope(id, "result", user->first);
}

Json FakeOdoo::executeKw(const QString &model, const QString &method, const Json &args,
                         const Json &kwargs)
{
    // Logged before any check, so a call to an unknown model or method is counted as well.
    m_calls.append({ model, method });
    static const QSet<QString> models { QStringLiteral("res.users"),
                                        QStringLiteral("product.template"),
                                        QStringLiteral("product.attribute"),
                                        QStringLiteral("product.attribute.value"),
                                        QStringLiteral("product.template.attribute.line"),
                                        QStringLiteral("product.template.attribute.value") };
    if (!models.contains(model))
        throw OdooFailure { QStringLiteral("builtins.KeyError"), model };
    if (!args.is_array())
        throw OdooFailure { QStringLiteral("builtins.TypeError"),
                            QStringLiteral("args must be a list") };
    // The fake's users may read everything, so the check passes whether or
    // not it was asked to raise.
    Q_UNUSED(kwargs);
    if (model == QLatin1String("res.users") && method == QLatin1String("check_access_rights"))
        return true;
    // Arguments are ignored: the answer covers the whole model whichever fields or attributes were
    // asked for.
    if (method == QLatin1String("fields_get"))
        return fieldsGet(model);
    if (method == QLatin1String("write"))
        return write(model, args);
    // The emptiness test protects args[0]. With no arguments, create and search fall through to
    // the AttributeError at the end; write needs no such test because it checks its own argument
    // count.
    if (method == QLatin1String("create") && !args.empty())
        return create(model, args[0]);
    if (method == QLatin1String("search") && !args.empty())
        return search(model, args[0]);
    throw OdooFailure {
        QStringLiteral("builtins.AttributeError"),
        QStringLiteral("The method '%1' does not exist on the model '%2'").arg(method, model)
    };
}

// Checks the values field by field into a separate object and stores it only at the end, so a
// refused create leaves no record and uses up no id.
Json FakeOdoo::create(const QString &model, const Json &values)
{
    if (!values.is_object())
        throw OdooFailure { QStringLiteral("builtins.TypeError"),
                            QStringLiteral("create() takes a dictionary of values") };
    // Picks the writable fields of the model. Models without a list here, such as res.users, are
    // refused; product.template.attribute.value records come into being through
    // addTemplateValues() when a line is created.
    QHash<QString, QString> fields;
    if (model == QLatin1String("product.template")) {
        fields = m_templateFields;
    } else if (model == QLatin1String("product.attribute")) {
        fields = { { QStringLiteral("name"), QStringLiteral("char") } };
    } else if (model == QLatin1String("product.attribute.value")) {
        fields = { { QStringLiteral("name"), QStringLiteral("char") },
                   { QStringLiteral("attribute_id"), QStringLiteral("many2one") } };
    } else if (model == QLatin1String("product.template.attribute.line")) {
        fields = { { QStringLiteral("product_tmpl_id"), QStringLiteral("many2one") },
                   { QStringLiteral("attribute_id"), QStringLiteral("many2one") },
                   { QStringLiteral("value_ids"), QStringLiteral("many2many") } };
    } else {
        throw OdooFailure {
            QStringLiteral("odoo.exceptions.AccessError"),
            QStringLiteral("You are not allowed to create '%1' records.").arg(model)
        };
    }

    Json stored = Json::object();
    for (const auto &[key, value] : values.items()) {
        const QString field = QString::fromStdString(key);
        if (!fields.contains(field))
            throw invalidField(field, model);
        const QString type = fields.value(field);
        // A many2one takes an integer id or false, Odoo's way of saying "no record"; "3" as a
        // string is refused. Whether the id exists is checked only for the attribute of an
        // attribute value, further down.
        if (type == QLatin1String("many2one") && !value.is_number_integer() && value != Json(false))
            throw OdooFailure { QStringLiteral("builtins.ValueError"),
                                QStringLiteral("Wrong value for %1.%2: %3")
                                    .arg(model, field, QString::fromStdString(value.dump())) };
        // Applies only where choices are known. On version 17 with inventory, "type": "product"
        // passes; on 18 it fails with: Wrong value for product.template.type: "product".
        if (type == QLatin1String("selection") && m_selections.contains(field)
            && !m_selections.value(field).contains(textOf(value)))
            throw OdooFailure { QStringLiteral("builtins.ValueError"),
                                QStringLiteral("Wrong value for %1.%2: %3")
                                    .arg(model, field, QString::fromStdString(value.dump())) };
        // A many2many is stored as the plain ids its commands lead to, so [[6, 0, [4, 5]]] becomes
        // [4, 5]. Values of other types are kept as sent.
        stored[key] = type == QLatin1String("many2many") ? resolveCommands(value) : value;
    }
    // Attribute lines are exempt because they have no "name" field in the list above.
    if (!stored.contains("name") && model != QLatin1String("product.template.attribute.line"))
        throw OdooFailure {
            QStringLiteral("odoo.exceptions.ValidationError"),
            QStringLiteral(
                "The operation cannot be completed: a mandatory field is not set: name")
        };
    // The presence test has to come first, since the lookup reads the member. An id that matches
    // no stored attribute is reported the same way as a missing one.
    if (model == QLatin1String("product.attribute.value")
        && (!stored.contains("attribute_id")
            || record(QStringLiteral("product.attribute"), stored["attribute_id"].get<qint64>())
                   .is_null()))
        throw OdooFailure {
            QStringLiteral("odoo.exceptions.ValidationError"),
            QStringLiteral(
                "The operation cannot be completed: a mandatory field is not set: attribute_id")
        };
    // Passes a copy, so "stored" is still intact for the step below. That copy has no "id", which
    // is why the line's id is handed over separately.
    const qint64 id = addRecord(model, stored);
    if (model == QLatin1String("product.template.attribute.line"))
        addTemplateValues(stored, id);
    return id;
}

// Odoo's product.template.attribute.value: one per value of a line.
void FakeOdoo::addTemplateValues(const Json &line, qint64 lineId)
{
    // A line with value_ids [4, 5] gives two records, each pointing back to the line and starting
    // with no extra price. Clients can find them with a search on "attribute_line_id" and then set
    // "price_extra" through write(). A line without values gives none.
    for (const Json &valueId : line.value("value_ids", Json::array()))
        addRecord(QStringLiteral("product.template.attribute.value"),
                  Json { { "product_tmpl_id", line.value("product_tmpl_id", Json()) },
                         { "attribute_line_id", lineId },
                         { "attribute_id", line.value("attribute_id", Json()) },
                         { "product_attribute_value_id", valueId },
                         { "price_extra", 0.0 } });
}

Json FakeOdoo::write(const QString &model, const Json &args)
{
    if (args.size() < 2 || !args[0].is_array() || !args[1].is_object())
        throw OdooFailure { QStringLiteral("builtins.TypeError"),
                            QStringLiteral("write() takes ids and a dictionary of values") };
    // The one change accepted is "price_extra" on product.template.attribute.value. All keys are
    // checked before any record is touched, so a refused write changes nothing.
    for (const auto &[key, value] : args[1].items()) {
        if (model != QLatin1String("product.template.attribute.value") || key != "price_extra")
            throw invalidField(QString::fromStdString(key), model);
    }
    for (Json &candidate : m_records[model]) {
        // Goes through the stored records rather than the requested ids, so an id that matches no
        // record is skipped and the answer is still true.
        if (std::find(args[0].begin(), args[0].end(), candidate["id"]) == args[0].end())
            continue;
        for (const auto &[key, value] : args[1].items())
            candidate[key] = value;
    }
    return true;
}

// fields_get as Odoo answers it, for the attributes every caller here asks.
Json FakeOdoo::fieldsGet(const QString &model) const
{
    // Other models get an empty object instead of a failure.
    if (model != QLatin1String("product.template"))
        return Json::object();
    Json fields = Json::object();
    for (auto field = m_templateFields.cbegin(); field != m_templateFields.cend(); ++field) {
        Json description { { "type", text(field.value()) }, { "readonly", false } };
        // The list is present only for fields with known choices. Each entry is a pair of value
        // and label, here the same text twice, as in ["consu", "consu"].
        if (m_selections.contains(field.key())) {
            Json selection = Json::array();
            for (const QString &key : m_selections.value(field.key()))
                selection.push_back(Json::array({ text(key), text(key) }));
            description["selection"] = std::move(selection);
        }
        // Fields come out in hash order, which is arbitrary, so callers must look them up by name.
        fields[field.key().toStdString()] = std::move(description);
    }
    return fields;
}

// The ids a list of x2many commands leaves: (6, 0, ids) sets, (4, id) links, (5,) clears.
Json FakeOdoo::resolveCommands(const Json &commands) const
{
    // Starts from nothing, as the commands always belong to a record being created, and applies
    // them in order. For example, [[4, 7], [6, 0, [1, 2]], [4, 3]] gives [1, 2, 3]: the 6 throws
    // away the 7 linked before it. Repeated links are kept, not merged.
    Json ids = Json::array();
    if (!commands.is_array())
        throw OdooFailure { QStringLiteral("builtins.ValueError"),
                            QStringLiteral("x2many value must be a list of commands") };
    for (const Json &command : commands) {
        if (!command.is_array() || command.empty() || !command[0].is_number_integer())
            throw OdooFailure { QStringLiteral("builtins.ValueError"),
                                QStringLiteral("invalid x2many command") };
        const int code = command[0].get<int>();
        // A 6 or 4 whose remaining parts have the wrong shape falls through to the "unsupported"
        // failure at the end of the chain.
        if (code == 6 && command.size() == 3 && command[2].is_array()) {
            ids = Json::array();
            for (const Json &id : command[2]) {
                if (!id.is_number_integer())
                    throw OdooFailure { QStringLiteral("builtins.ValueError"),
                                        QStringLiteral("invalid id in command 6") };
                ids.push_back(id);
            }
        } else if (code == 4 && command.size() >= 2 && command[1].is_number_integer()) {
            ids.push_back(command[1]);
        } else if (code == 5) {
            ids = Json::array();
        } else {
            throw OdooFailure { QStringLiteral("builtins.ValueError"),
                                QStringLiteral("unsupported x2many command") };
        }
    }
    return ids;
}

// All conditions must hold, and an empty domain matches every record of the model. Ids come back
// in the order the records were added. Only [field, "=", value] leaves are understood; other
// comparisons and the "|" and "&" prefixes raise "Invalid leaf".
Json FakeOdoo::search(const QString &model, const Json &domain) const
{
    if (!domain.is_array())
        throw OdooFailure { QStringLiteral("builtins.ValueError"),
                            QStringLiteral("Invalid domain") };
    Json ids = Json::array();
    for (const Json &candidate : m_records.value(model)) {
        bool matches = true;
        for (const Json &condition : domain) {
            if (!condition.is_array() || condition.size() != 3 || !condition[0].is_string()
                || condition[1] != "=")
                throw OdooFailure {
                    QStringLiteral("builtins.ValueError"),
                    QStringLiteral("Invalid leaf %1").arg(QString::fromStdString(condition.dump()))
                };
            // A field the record lacks counts as null, so it matches only a condition that asks
            // for null. The loop does not stop at a mismatch, so a malformed leaf after it still
            // raises.
            if (candidate.value(condition[0].get<std::string>(), Json()) != condition[2])
                matches = false;
        }
        if (matches)
            ids.push_back(candidate["id"]);
    }
    return ids;
}
