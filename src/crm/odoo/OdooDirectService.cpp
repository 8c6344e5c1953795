/*
 * Speaks JSON-RPC to an Odoo server over HTTP POST. Two sign-ins, the web one with a password and
 * common.authenticate with a key, end in setCredentials; execute then puts the stored pair into
 * the body of each model call. Such a call passes through execute, jsonRpcCall, jsonRpcEnvelope
 * and post, which deal in turn with credentials, RPC errors, HTTP status and redirects. A redirect
 * may change the stored server address, which later calls and messages then use.
 */
#include "crm/odoo/OdooDirectService.h"

#include "common/BoundedJson.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "net/HttpClient.h"

#include <QDateTime>

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QString jsonRpcPath = QStringLiteral("/jsonrpc");
const QString authenticatePath = QStringLiteral("/web/session/authenticate");
const QString searchMethod = QStringLiteral("search");
const QString createMethod = QStringLiteral("create");
const QString usersModel = QStringLiteral("res.users");
const QString checkAccessRightsMethod = QStringLiteral("check_access_rights");
const QString templateModel = QStringLiteral("product.template");
const QString fieldsGetMethod = QStringLiteral("fields_get");

CrmException noRecordId(const QString &model)
{
    return CrmException(QStringLiteral("Odoo gave no record id for the new ") + model);
}

// The request paths bring their own leading slash, so a base ending in "/odoo//" is cut to "/odoo"
// to avoid doubled slashes in the joined address.
QString withoutTrailingSlashes(QString url)
{
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

// Odoo's message: error.data.message, else error.message.
std::optional<QString> odooMessage(const json &error)
{
    if (!error.is_object())
        return std::nullopt;
    // The inner message is preferred because the outer one is usually generic, such as "Odoo
    // Server Error".
    if (const auto data = error.find("data"); data != error.end() && data->is_object()) {
        if (const auto message = data->find("message");
            message != data->end() && message->is_string())
            return QString::fromStdString(message->get<std::string>());
    }
    if (const auto message = error.find("message"); message != error.end() && message->is_string())
        return QString::fromStdString(message->get<std::string>());
    return std::nullopt;
}

// An "error" member that is present but null counts as no error.
bool hasError(const json &body)
{
    const auto error = body.find("error");
    return error != body.end() && !error->is_null();
}

json decodedObject(const QByteArray &bytes)
{
    json body = BoundedJson::parse(bytes);
    if (body.is_discarded())
        throw CrmException(QStringLiteral("Malformed JSON-RPC response"));
    // A list or a bare number is valid JSON but no JSON-RPC answer. Refusing it here lets callers
    // use value(), which throws on anything but an object.
    if (!body.is_object())
        throw CrmException(QStringLiteral("JSON-RPC response is not an object"));
    return body;
}

// Checks both the configured address and redirect targets. QUrl keeps the scheme in lower case, so
// the plain comparisons also match an address typed in capitals.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// These codes name another place to ask; 304, which does not, is left out.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The same host, and never from https down to plain http (the password
// would then travel readable).
bool isSameHostRedirect(const QUrl &from, const QUrl &to)
{
    return isWebAddress(to) && to.host().compare(from.host(), Qt::CaseInsensitive) == 0
        && !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

// Odoo's refusal of a login and password or key (AccessDenied), as the web
// sign-in of Odoo 17 and later and common.authenticate raise it.
bool isAccessDenied(const json &error)
{
    if (!error.is_object())
        return false;
    const auto data = error.find("data");
    return data != error.end() && data->is_object()
        && data->value("name", std::string()) == "odoo.exceptions.AccessDenied";
}

QString invalidCredentialsMessage()
{
    return /*% "Invalid username or password.\n\nPlease verify your credentials and try again." */
        qtTrId("crmpolish_odoo_invalid_credentials");
}

// Limits the answer to what fieldOf reads; without it fields_get describes each field with many
// more attributes.
json fieldsGetKwargs()
{
    return json { { "attributes", json::array({ "type", "selection", "readonly" }) } };
}

// Selection entries arrive as [key, label] pairs and just the key is kept, since that is what Odoo
// stores: [["consu", "Goods"], ["service", "Service"]] gives "consu" and "service".
OdooField fieldOf(const json &description)
{
    OdooField field;
    field.type = QString::fromStdString(description.value("type", std::string()));
    field.readonly = description.value("readonly", false) == true;
    if (const auto selection = description.find("selection");
        selection != description.end() && selection->is_array()) {
        for (const json &entry : *selection) {
            // An empty entry or one whose key is not text is passed over instead of failing the
            // whole field.
            if (entry.is_array() && !entry.empty() && entry[0].is_string())
                field.selection.append(QString::fromStdString(entry[0].get<std::string>()));
        }
    }
    return field;
}

// An answer's status as a failure kind: refused sign-ins and expired
// sessions, the rate limit, and gateways that could not reach Odoo.
SaveFailureKind kindOfStatus(int status)
{
    if (status == 401 || status == 403)
        return SaveFailureKind::SessionExpired;
    if (status == 429)
        return SaveFailureKind::RateLimited;
    if (status == 502 || status == 503 || status == 504)
        return SaveFailureKind::Unreachable;
    // Other codes, such as 404 or 500, mean that a server answered but did not carry out the
    // request.
    return SaveFailureKind::Rejected;
}

// Odoo names its exceptions in error.data.name: access refused and expired
// sessions mean the stored sign-in no longer works.
SaveFailureKind kindOfRpcError(const json &error)
{
    if (error.is_object()) {
        if (const auto data = error.find("data"); data != error.end() && data->is_object()) {
            // Compared as JSON values below, so a name that is not text simply does not match and
            // nothing is thrown.
            const auto name = data->find("name");
            if (name != data->end()
                && (*name == json("odoo.exceptions.AccessDenied")
                    || *name == json("odoo.http.SessionExpiredException")))
                return SaveFailureKind::SessionExpired;
        }
    }
    return SaveFailureKind::Rejected;
}

// The id in the answer is not compared with this one, as each HTTP response already belongs to its
// own request. Two calls in the same millisecond may therefore share an id.
json requestId()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// execute_kw reads its arguments by position: database, user id, credential, model, method,
// positional arguments, keyword arguments. Changing the order breaks each model call. Keyword
// arguments that are not an object are replaced by an empty one.
json executeKwBody(const QString &db, qlonglong uid, const QString &credential,
                   const QString &model, const QString &method, json args, json kwargs)
{
    return json {
        { "jsonrpc", "2.0" },
        { "method", "call" },
        { "params",
          { { "service", "object" },
            { "method", "execute_kw" },
            { "args",
              json::array({ jsonText(db), uid, jsonText(credential), jsonText(model),
                            jsonText(method), std::move(args),
                            kwargs.is_object() ? std::move(kwargs) : json::object() }) } } },
        { "id", requestId() }
    };
}

// Needs no service or method member, unlike the bodies for /jsonrpc, because the path already
// selects the call.
json authenticateBody(const QString &db, const QString &login, const QString &password)
{
    return json { { "jsonrpc", "2.0" },
                  { "params",
                    { { "db", jsonText(db) },
                      { "login", jsonText(login) },
                      { "password", jsonText(password) } } },
                  { "id", requestId() } };
}

// authenticate takes four arguments by position; the empty object at the end is the user agent
// environment, for which nothing is given.
json commonAuthenticateBody(const QString &db, const QString &login, const QString &apiKey)
{
    return json { { "jsonrpc", "2.0" },
                  { "method", "call" },
                  { "params",
                    { { "service", "common" },
                      { "method", "authenticate" },
                      { "args",
                        json::array({ jsonText(db), jsonText(login), jsonText(apiKey),
                                      json::object() }) } } },
                  { "id", requestId() } };
}

json checkAccessRightsArgs()
{
    return json::array({ "read" });
}

// With raise_exception false, a missing access right comes back as a false result instead of an
// error, so it is not mistaken for a refused sign-in.
json checkAccessRightsKwargs()
{
    return json { { "raise_exception", false } };
}

} // namespace

OdooApiKeyException::OdooApiKeyException(const QString &message, SaveFailureKind kind)
    : CrmException(message, kind)
{ }

OdooDirectService::OdooDirectService(QString url, QString dbName,
                                     std::chrono::milliseconds timeLimit)
    : m_url(withoutTrailingSlashes(std::move(url)))
    , m_dbName(std::move(dbName))
    , m_timeLimit(timeLimit)
{ }

// Defined here, where HttpClient is a complete type. The header just declares that class, and a
// destructor there could not delete what the unique_ptr holds.
OdooDirectService::~OdooDirectService() = default;

// Key and user id are set and cleared as a pair, because execute needs both.
void OdooDirectService::setCredentials(QString apiKey, QString uid)
{
    m_apiKey = std::move(apiKey);
    m_uid = std::move(uid);
    m_templateFields.reset(); // another user may see other fields
}

void OdooDirectService::clearCredentials()
{
    m_apiKey.reset();
    m_uid.reset();
    m_templateFields.reset();
}

// Asks Odoo once and answers later calls from the stored copy until the credentials change. An
// answer that is not an object gives an empty result and is not stored, so the next call asks
// again.
QCoro::Task<OdooFields> OdooDirectService::templateFields()
{
    if (m_templateFields)
        co_return *m_templateFields;
    const json described
        = co_await execute(templateModel, fieldsGetMethod, json::array(), fieldsGetKwargs());
    OdooFields fields;
    if (described.is_object()) {
        for (const auto &[name, description] : described.items()) {
            if (description.is_object())
                fields.insert(QString::fromStdString(name), fieldOf(description));
        }
        m_templateFields = fields;
    }
    co_return fields;
}

// Gives the first response that is not a redirect, whatever its status; judging the status is left
// to the caller.
QCoro::Task<HttpResponse> OdooDirectService::post(QString path, json body)
{
    // The address comes from the company's connection settings; only web
    // addresses may be posted to (a file: address would write to disk).
    QUrl url(m_url + path);
    if (!isWebAddress(url))
        throw CrmException(QStringLiteral("Invalid Odoo address: ") + m_url);
    if (!m_http)
        m_http = std::make_unique<HttpClient>();
    // Dumped once, so each hop posts the same bytes. The replace handler substitutes invalid
    // UTF-8, where dump would otherwise throw.
    const QByteArray bytes
        = QByteArray::fromStdString(body.dump(-1, ' ', false, json::error_handler_t::replace));
    // Redirects are followed here, not by the client: the body must be
    // posted again (a 301 would turn it into a GET) and only to this host.
    for (int hop = 0;; ++hop) {
        // Built anew for each hop, as send takes the request over.
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.headers.append(
            qMakePair(QByteArray("content-type"), QByteArray("application/json")));
        request.body = bytes;
        // Set on each request, not on the whole call: with two redirects followed, three requests
        // each get the full limit.
        request.timeout = m_timeLimit;
        request.followRedirects = false;
        HttpResponse response = co_await m_http->send(std::move(request));
        if (!isRedirect(response.status))
            co_return response;
        // A relative location such as "/en/jsonrpc" is completed from the current address. An
        // empty one resolves to the current address again, and the hop limit then ends the loop.
        const QUrl target = url.resolved(QUrl::fromEncoded(response.header("location")));
        // Checked after the response, so a limit of 2 allows two redirects and three posts; a
        // third redirect throws.
        if (hop >= maxRedirects)
            throw CrmException(QStringLiteral("Odoo at %1 redirected too often").arg(m_url),
                               SaveFailureKind::Unreachable);
        // The message shows the target without user info and query, as these may hold private
        // data.
        if (!isSameHostRedirect(url, target))
            throw CrmException(
                QStringLiteral("Odoo at %1 redirects to another address (%2). Enter the address "
                               "your Odoo server is really reached at.")
                    .arg(m_url, target.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                SaveFailureKind::Unreachable);
        // Comes after the host check, so a redirect cannot move the stored address to another
        // host.
        followedTo(target, path);
        url = target;
    }
}

// Works out the new base address by cutting the call's path off the target. With the path
// /jsonrpc, a target ending in /odoo/jsonrpc gives a base ending in /odoo, and later calls go
// there directly.
void OdooDirectService::followedTo(const QUrl &target, const QString &path)
{
    // The query and fragment are removed first, or the path would not be at the end of the text.
    QString moved = target.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!moved.endsWith(path))
        return; // a redirect to a login page or the like: this call only
    moved.chop(path.size());
    if (moved != m_url) {
        qCInfo(lcCrm).noquote() << "[OdooDirectService] Odoo moved from" << m_url << "to" << moved;
        // Trimmed again, since a target with a doubled slash before the path leaves one behind.
        m_url = withoutTrailingSlashes(moved);
    }
}

// Gives the whole answer, its error member included, so that signInWithApiKey can tell a refused
// key from other errors. jsonRpcCall builds on this for callers that want just the result.
QCoro::Task<json> OdooDirectService::jsonRpcEnvelope(json body)
{
    const HttpResponse response = co_await post(jsonRpcPath, std::move(body));
    // Odoo reports RPC errors inside a 200 response, so another status is judged by its number
    // alone and the body is not read.
    if (response.status != 200)
        throw CrmException(QStringLiteral("HTTP error! Status: %1").arg(response.status),
                           kindOfStatus(response.status));
    co_return decodedObject(response.body);
}

QCoro::Task<json> OdooDirectService::jsonRpcCall(json body)
{
    const json decoded = co_await jsonRpcEnvelope(std::move(body));
    if (hasError(decoded)) {
        const QString message
            = odooMessage(decoded["error"]).value_or(QStringLiteral("Unknown error"));
        throw CrmException(QStringLiteral("RPC error: ") + message,
                           kindOfRpcError(decoded["error"]));
    }
    // A missing result becomes null and is left to the caller: search makes an empty list of it,
    // create throws.
    co_return decoded.value("result", json());
}

// Failures after the credential check leave as one CrmException with a common prefix and the kind
// of the original failure.
QCoro::Task<json> OdooDirectService::execute(QString model, QString method, json args, json kwargs)
{
    if (!m_apiKey || !m_uid)
        throw CrmException(QStringLiteral("Not authenticated. Please login first."),
                           SaveFailureKind::SessionExpired);
    bool uidIsNumber = false;
    // The id is kept as text but execute_kw needs a number: "12" is sent as 12, while "abc" fails
    // below before any request is made.
    const qlonglong uid = m_uid->toLongLong(&uidIsNumber);
    // Copied before the wait, because the credentials may be replaced or cleared meanwhile and the
    // message must still lose the secret that was actually sent.
    const std::optional<QString> secret = m_apiKey;

    std::exception_ptr failure;
    try {
        if (!uidIsNumber)
            throw CrmException(QStringLiteral("Invalid user id"));
        co_return co_await jsonRpcCall(executeKwBody(m_dbName, uid, *m_apiKey, model, method,
                                                     std::move(args), std::move(kwargs)));
    } catch (...) {
        failure = std::current_exception();
    }
    // The secret is taken out once, before the text goes to both the log and the exception, as an
    // error text may quote what was sent.
    const QString message = withoutSecret(
        QStringLiteral("Error during JSON-RPC call: ") + failureText(failure), secret);
    qCWarning(lcCrm).noquote() << "[OdooDirectService]" << model << method << "failed:" << message;
    // The kind is carried over from the original failure, so a caller can still tell
    // SessionExpired from RateLimited.
    throw CrmException(message, saveFailureOf(failure).kind);
}

QCoro::Task<QList<qint64>> OdooDirectService::search(QString model, json domain)
{
    json args = json::array();
    // Appended rather than written as a braced list, which for a single JSON value may copy it
    // instead of wrapping it. The domain [["name", "=", "Color"]] must arrive as one argument:
    // [[["name", "=", "Color"]]].
    args.push_back(std::move(domain));
    const json result = co_await execute(model, searchMethod, std::move(args));
    QList<qint64> ids;
    if (!result.is_array())
        co_return ids;
    for (const json &id : result) {
        if (id.is_number_integer())
            ids.append(id.get<qint64>());
    }
    co_return ids;
}

QCoro::Task<qint64> OdooDirectService::create(QString model, json values)
{
    json args = json::array();
    // Passing one object, not a list of objects, makes Odoo answer with a single id, which the
    // check below relies on.
    args.push_back(std::move(values));
    const json result = co_await execute(model, createMethod, std::move(args));
    if (!result.is_number_integer())
        throw noRecordId(model);
    co_return result.get<qint64>();
}

// The result itself is not looked at: an answer without an error shows that Odoo accepted the
// credentials. Without stored credentials execute throws at once, which gives false as well.
QCoro::Task<bool> OdooDirectService::validateCredentials()
{
    try {
        co_await execute(usersModel, checkAccessRightsMethod, checkAccessRightsArgs(),
                         checkAccessRightsKwargs());
        co_return true;
    } catch (...) { }
    co_return false;
}

QString OdooDirectService::connectionFailure(const QString &reason) const
{
    // The reason is inserted as given, so callers remove the secret first. One arg call fills all
    // three places, so a "%2" inside the reason is not taken for a place.
    return /*% "Failed to connect to Odoo: %1\n\nPlease ensure:\n1. Your Odoo instance is running and accessible at: %2\n2. The database \"%3\" exists\n3. Network connectivity is available" */
        qtTrId("crmpolish_odoo_connection_failed").arg(reason, m_url, m_dbName);
}

// Uses post directly instead of jsonRpcEnvelope, because a bad HTTP status gets its own message
// here.
QCoro::Task<QPair<QString, QString>> OdooDirectService::createApiKey(QString username,
                                                                     QString password)
{
    const json body = authenticateBody(m_dbName, username, password);
    HttpResponse response;
    json decoded;
    std::exception_ptr failure;
    try {
        response = co_await post(authenticatePath, body);
        // For another status decoded stays null; the status check below throws before it is read.
        if (response.status == 200)
            decoded = decodedObject(response.body);
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers a failed request as well as a 200 response whose body could not be decoded.
    if (failure)
        throw OdooApiKeyException(connectionFailure(withoutSecret(failureText(failure), password)),
                                  SaveFailureKind::Unreachable);

    if (response.status != 200)
        throw OdooApiKeyException(
            /*% "Connection failed (HTTP %1).\n\nPlease check:\n1. The Odoo URL is correct: %2\n2. The server is running and accessible\n3. Network connectivity is available" */
            qtTrId("crmpolish_odoo_http_failed").arg(QString::number(response.status), m_url));

    // Must come before the general error branch, which an access denial would also enter and so
    // get the longer message.
    if (hasError(decoded) && isAccessDenied(decoded["error"]))
        throw OdooApiKeyException(invalidCredentialsMessage());
    if (hasError(decoded)) {
        const QString reason
            = odooMessage(decoded["error"]).value_or(QStringLiteral("Authentication failed"));
        throw OdooApiKeyException(withoutSecret(
            /*% "Authentication failed: %1\n\nPlease verify:\n1. Your username and password are correct\n2. The database name is correct: %2\n3. Your account is active" */
            qtTrId("crmpolish_odoo_authentication_failed").arg(reason, m_dbName), password));
    }

    const json result = decoded.value("result", json());
    // A refusal need not be an error: a result without a user id, or with false in its place, is
    // read as wrong credentials too.
    const json uid = result.is_object() ? result.value("uid", json()) : json();
    if (uid.is_null() || uid == json(false))
        throw OdooApiKeyException(invalidCredentialsMessage());
    // A whole number or a text that is not empty passes, since the id is kept as text; true, a
    // fraction or a list does not.
    if (!uid.is_number_integer()
        && !(uid.is_string() && !uid.get_ref<const std::string &>().empty()))
        throw OdooApiKeyException(
            connectionFailure(QStringLiteral("Exception: Malformed sign-in response")));

    // Stored after all checks have passed, so a failed sign-in leaves earlier credentials as they
    // were.
    setCredentials(password, jsonTextForm(uid));
    qCInfo(lcCrm).noquote() << "[OdooDirectService] Signed in to" << m_dbName << "as user"
                            << *m_uid;
    co_return QPair<QString, QString>(password, *m_uid);
}

QCoro::Task<QString> OdooDirectService::signInWithApiKey(QString login, QString apiKey)
{
    json decoded;
    std::exception_ptr failure;
    try {
        decoded = co_await jsonRpcEnvelope(commonAuthenticateBody(m_dbName, login, apiKey));
    } catch (...) {
        failure = std::current_exception();
    }
    // HTTP 503 keeps its kind Unreachable, while a 404 or an undecodable answer becomes
    // CredentialsRefused.
    if (failure)
        throw OdooApiKeyException(connectionFailure(withoutSecret(failureText(failure), apiKey)),
                                  saveFailureOf(failure).kind == SaveFailureKind::Unreachable
                                      ? SaveFailureKind::Unreachable
                                      : SaveFailureKind::CredentialsRefused);
    // An access denial is let through here and handled below together with a plain false result.
    if (hasError(decoded) && !isAccessDenied(decoded["error"]))
        throw OdooApiKeyException(
            connectionFailure(withoutSecret(
                QStringLiteral("Exception: RPC error: ")
                    + odooMessage(decoded["error"]).value_or(QStringLiteral("Unknown error")),
                apiKey)),
            SaveFailureKind::Rejected);
    // Brings both forms of refusal together: an AccessDenied error and a false result each end as
    // false and get the same message.
    const json uid = hasError(decoded) ? json(false) : decoded.value("result", json());
    if (uid.is_null() || uid == json(false))
        throw OdooApiKeyException(
            /*% "Odoo refused the login and API key for the database %1" */ qtTrId(
                "crmpolish_odoo_api_key_refused")
                .arg(m_dbName));
    if (!uid.is_number_integer())
        throw OdooApiKeyException(
            connectionFailure(QStringLiteral("Exception: Malformed sign-in response")));
    // Reached just with a valid id, so a refused key does not replace the credentials already
    // held.
    setCredentials(apiKey, jsonTextForm(uid));
    qCInfo(lcCrm).noquote() << "[OdooDirectService] Signed in with an API key to" << m_dbName
                            << "as user" << *m_uid;
    // A copy: the task's result is moved out of what co_return names.
    co_return QString(*m_uid);
}
