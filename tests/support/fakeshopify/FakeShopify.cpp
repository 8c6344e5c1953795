/*
 * Answers a Shopify client's OAuth, Admin API and staged-upload requests from state held in
 * memory. authorize() files a code with its scope, exchangeCode() turns that code into a token
 * once, and admin() lets in only tokens from that set, then picks a handler by the text it finds
 * in the query. An image takes three steps in order: stagedUploadsCreate() hands out a key and a
 * resource address, stagedUpload() stores the bytes posted under that key, and productSet() then
 * accepts the address as a file source. Accepted products stay in m_products, where duplicates()
 * searches them.
 */
#include "FakeShopify.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUuid>

using Json = nlohmann::ordered_json;

namespace {

// Goes through UTF-8, the encoding nlohmann::json expects in its strings.
Json text(const QString &value)
{
    return value.toStdString();
}

// A missing key, a value that is no string and a non-object all give an empty string, so callers
// treat them like empty text. The checks must come before the read: operator[] on a const object
// needs the key to exist, and get<std::string>() throws on another type.
QString textOf(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return QString();
    return QString::fromStdString(object[key].get<std::string>());
}

// Builds the refusals that come with an HTTP error status of their own; GraphQL errors are put
// together in admin() instead.
FakeResponse errors(Json value, int status)
{
    return FakeResponse::json(Json { { "errors", std::move(value) } }, status);
}

// A GraphQL answer: data, and the cost Shopify reports with every answer.
Json answer(Json data, Json cost)
{
    return Json { { "data", std::move(data) }, { "extensions", { { "cost", std::move(cost) } } } };
}

// The field is the path to the refused input as an array of strings, with list positions as text
// too, such as ["input", "variants", "0", "price"].
Json userError(Json field, const std::string &message, const char *code)
{
    return Json { { "field", std::move(field) }, { "message", message }, { "code", code } };
}

// Looks at the lower-case scheme prefix only; nothing after it is checked or fetched.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// The value of `field:"…"` in a search query, unescaped.
QString searchValue(const QString &query, const QString &field)
{
    // For the field sku this looks for sku:" and reads on from the character after the quote.
    const QString start = field + QStringLiteral(":\"");
    const qsizetype at = query.indexOf(start);
    if (at < 0)
        return QString();
    QString value;
    for (qsizetype i = at + start.size(); i < query.size(); ++i) {
        // A backslash hands over the next character unread, so sku:"A\"1" gives A"1 instead of
        // ending at the inner quote. A backslash that ends the text is kept as it is.
        if (query[i] == u'\\' && i + 1 < query.size()) {
            value += query[++i];
            continue;
        }
        // The first unescaped quote ends the value; without one, the rest of the query is taken.
        if (query[i] == u'"')
            break;
        value += query[i];
    }
    return value;
}

// The handle Shopify makes from a title: lower case, words joined by "-".
QString handleOf(const QString &title)
{
    // " Blue -- Shirt!" becomes "blue-shirt": the leading blank adds nothing while the handle is
    // empty, a run of separators adds one "-", and the "-" made by "!" is cut off below. A title
    // without letters or digits gives an empty handle.
    QString handle;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            handle += c;
        else if (!handle.endsWith(u'-') && !handle.isEmpty())
            handle += u'-';
    }
    while (handle.endsWith(u'-'))
        handle.chop(1);
    return handle;
}

} // namespace

// The handlers capture this, which stays valid because a QObject is neither copied nor moved and
// m_server is a member of it.
FakeShopify::FakeShopify(QString shopDomain, QObject *parent)
    : QObject(parent)
    , m_shopDomain(std::move(shopDomain))
{
    m_server.route("GET", QStringLiteral("/admin/oauth/authorize"),
                   [this](const FakeRequest &request) { return authorize(request); });
    m_server.route("POST", QStringLiteral("/admin/oauth/access_token"),
                   [this](const FakeRequest &request) { return accessToken(request); });
    // Takes every method, so that admin() itself decides what a wrong method gets, after its rate
    // limit and token checks.
    m_server.route("*", QStringLiteral("/admin/api/*"),
                   [this](const FakeRequest &request) { return admin(request); });
    m_server.route("POST", QStringLiteral("/staged-uploads/*"),
                   [this](const FakeRequest &request) { return stagedUpload(request); });
}

// Id128 gives the UUID as 32 hex digits without braces or dashes. Nothing takes a token out of
// m_tokens again, so it is accepted for as long as this object lives.
QString FakeShopify::issueAccessToken()
{
    const QString token
        = QStringLiteral("shpua_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    m_tokens.insert(token);
    return token;
}

// admin() compares the request path with this text exactly, so a call to another API version gets
// a 404.
QString FakeShopify::graphqlPath() const
{
    return QStringLiteral("/admin/api/") + apiVersion + QStringLiteral("/graphql.json");
}

// Sets the count anew instead of adding to what is left. The refill time outlasts the throttled
// calls, since cost() uses it in each later answer too.
void FakeShopify::throttleNext(int count, int refillMs)
{
    m_throttled = count;
    m_refillMs = refillMs;
}

QString FakeShopify::callbackHmac(const QUrlQuery &query, const QString &secret)
{
    QStringList pairs;
    // Signs the decoded values, as a receiver sees them after parsing the query.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The hmac can't cover itself. Leaving it out here lets the same function sign a callback
        // that has none yet and check one that already has it.
        if (key != QLatin1String("hmac"))
            pairs.append(key + u'=' + value);
    }
    // Makes the result independent of the parameters' order in the address: state=x&code=1 and
    // code=1&state=x both sign "code=1&state=x".
    pairs.sort();
    return QString::fromLatin1(QMessageAuthenticationCode::hash(pairs.join(u'&').toUtf8(),
                                                                secret.toUtf8(),
                                                                QCryptographicHash::Sha256)
                                   .toHex());
}

// Sets the count anew. admin() counts it down before it looks at the token, so a call without a
// token uses up one of these answers as well.
void FakeShopify::rateLimitNext(int count, const QByteArray &retryAfter)
{
    m_rateLimited = count;
    m_retryAfter = retryAfter;
}

// Checks the code alone; the client id and secret are checked by accessToken(), so tests that call
// this directly need neither.
std::optional<Json> FakeShopify::exchangeCode(const QString &code)
{
    const auto it = m_codes.constFind(code);
    if (it == m_codes.cend())
        return std::nullopt;
    // The scope is copied before the removal, which invalidates the iterator. The removal is what
    // makes a code work only once.
    const QString scope = *it;
    m_codes.remove(code);
    // The expiry is only reported: admin() asks whether a token is in m_tokens, not how old it is.
    return Json { { "access_token", text(issueAccessToken()) },
                  { "scope", text(scope) },
                  { "expires_in", 86399 },
                  { "associated_user_scope", text(scope) },
                  { "associated_user",
                    { { "id", 902541635 },
                      { "first_name", "Ada" },
                      { "last_name", "Lovelace" },
                      { "email", "ada@example.com" },
                      { "account_owner", true },
                      { "locale", "en" } } } };
}

// The client id and the redirect address are checked before a code is made, and are refused with a
// 400 page because there is no address to send the browser back to yet.
FakeResponse FakeShopify::authorize(const FakeRequest &request)
{
    const QUrlQuery &query = request.query;
    if (query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded) != m_clientId)
        return FakeResponse::text("Oauth error invalid_request: The client_id is invalid",
                                  "text/html", 400);
    const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    // A missing parameter gives an empty and therefore invalid QUrl. A relative address such as
    // "/callback" is valid to QUrl, so the scheme needs its own check.
    if (!redirect.isValid() || redirect.scheme().isEmpty())
        return FakeResponse::text("Oauth error invalid_request: The redirect_uri is missing",
                                  "text/html", 400);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = QUuid::createUuid().toString(QUuid::Id128);
    // The scope is kept with the code because exchangeCode() gets nothing but the code and must
    // report what was granted. The code is filed even when the redirect leaves it out.
    m_codes.insert(code, query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded));

    QUrlQuery back;
    // addQueryItem() expects text that is already percent-encoded. A state of "a%41" added as it
    // is would come back as "aA"; encoded to "a%2541" it comes back unchanged.
    const auto add = [&back](const QString &key, const QString &value) {
        back.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    if (m_oauthRedirect != OAuthRedirect::WithoutCode)
        add(QStringLiteral("code"), code);
    add(QStringLiteral("host"), QString::fromLatin1(m_shopDomain.toUtf8().toBase64()));
    add(QStringLiteral("shop"), m_shopDomain);
    // The wrong state is in place before the hmac is computed, so that callback is signed
    // correctly and differs in its state alone.
    add(QStringLiteral("state"),
        m_oauthRedirect == OAuthRedirect::WrongState ? QStringLiteral("not-the-sent-state")
                                                     : state);
    add(QStringLiteral("timestamp"), QString::number(QDateTime::currentSecsSinceEpoch()));
    // Must be added last, because callbackHmac() signs what the query holds at this point. A
    // callback without a code therefore still carries a matching hmac.
    add(QStringLiteral("hmac"),
        m_oauthRedirect == OAuthRedirect::WrongHmac ? QStringLiteral("0123456789abcdef")
                                                    : callbackHmac(back, m_clientSecret));
    // setQuery() replaces a query that the redirect address brought along, so the signed
    // parameters are the whole query.
    QUrl location = redirect;
    location.setQuery(back);

    FakeResponse response;
    response.status = 302;
    response.headers.append({ "Location", location.toEncoded() });
    return response;
}

FakeResponse FakeShopify::accessToken(const FakeRequest &request)
{
    const Json body = request.json();
    // Comes before the exchange, so a request with a wrong secret is refused without using up its
    // code.
    if (textOf(body, "client_id") != m_clientId || textOf(body, "client_secret") != m_clientSecret)
        return errors("Invalid API key or access token", 401);
    // A missing code reads as empty text, which is never filed, and so ends in the same 400 as an
    // unknown or used one.
    const std::optional<Json> granted = exchangeCode(textOf(body, "code"));
    if (!granted)
        return FakeResponse::json(
            Json { { "error", "invalid_request" },
                   { "error_description",
                     "The authorization code was not found or was already used" } },
            400);
    return FakeResponse::json(*granted);
}

// With m_refillMs at 20 the restore rate is 10000 / 20 = 500 points per second, which brings back
// the 10 points of a query in 20 ms. The lower bound of 1 keeps a refill time of 0 from dividing
// by zero. Below 10 available points the actual cost is 0, as the query did not run.
Json FakeShopify::cost(double available) const
{
    return Json { { "requestedQueryCost", 10 },
                  { "actualQueryCost", available >= 10 ? 10 : 0 },
                  { "throttleStatus",
                    { { "maximumAvailable", 2000.0 },
                      { "currentlyAvailable", available },
                      // Points per second, so that 10 points take `refillMs`.
                      { "restoreRate", 10000.0 / std::max(1, m_refillMs) } } } };
}

FakeResponse FakeShopify::admin(const FakeRequest &request)
{
    // Stands before the other checks and before the recording, so a call answered with 429 doesn't
    // appear in operations().
    if (m_rateLimited > 0) {
        --m_rateLimited;
        return errors("Exceeded 2 calls per second for api client. Reduce request rates to resume "
                      "uninterrupted service.",
                      429)
            .withHeader("Retry-After", m_retryAfter);
    }
    if (!m_tokens.contains(QString::fromUtf8(request.header("X-Shopify-Access-Token"))))
        return errors(
            "[API] Invalid API key or access token (unrecognized login or wrong password)", 401);
    if (request.method != "POST" || request.path != graphqlPath())
        return errors("Not Found", 404);
    const Json body = request.json();
    // Recorded before the query is looked at, so throttled and unknown operations count too: a
    // call throttled once and then repeated appears twice.
    m_operations.append(body);
    const QString query = textOf(body, "query");
    const Json variables
        = body.is_object() && body.contains("variables") ? body["variables"] : Json();
    if (query.isEmpty())
        return FakeResponse::json(Json {
            { "errors", Json::array({ { { "message", "No query string was present" } } }) } });
    // After throttleNext(2) two calls end here and the third is carried out. cost(0) reports 10
    // points requested and none available, from which a client can work out how long to wait.
    if (m_throttled > 0) {
        --m_throttled;
        return FakeResponse::json(
            Json { { "errors",
                     Json::array({ { { "message", "Throttled" },
                                     { "extensions",
                                       { { "code", "THROTTLED" },
                                         { "documentation",
                                           "https://shopify.dev/api/usage/rate-limits" } } } } }) },
                   { "extensions", { { "cost", cost(0) } } } });
    }
    Json data;
    // The query isn't parsed: the first of these texts found in it decides, so spacing matters
    // ("shop {" matches, "shop{" doesn't). The is_object() tests are needed because value() throws
    // on anything else.
    if (query.contains(QLatin1String("productSet(")))
        data = productSet(variables.is_object() ? variables.value("input", Json()) : Json());
    else if (query.contains(QLatin1String("stagedUploadsCreate(")))
        data = stagedUploadsCreate(variables.is_object() ? variables.value("input", Json())
                                                         : Json());
    else if (query.contains(QLatin1String("productVariants("))
             || query.contains(QLatin1String("products(")))
        data = duplicates(variables);
    else if (query.contains(QLatin1String("shop {")))
        data = Json { { "shop", { { "name", "Weft Test Shop" } } } };
    else
        return FakeResponse::json(Json {
            { "errors",
              Json::array({ { { "message", "Field doesn't exist on type 'QueryRoot'" } } }) } });
    // Shows the 2000 points of the bucket less the 10 of this query. It is a fixed figure; no
    // running balance is kept.
    return FakeResponse::json(answer(std::move(data), cost(1990)));
}

// Collects the user errors of the whole input instead of stopping at the first, and stores the
// product only if there are none.
Json FakeShopify::productSet(const Json &input)
{
    Json errorsFound = Json::array();
    const auto payload = [](Json product, Json userErrors) {
        return Json { { "productSet",
                        { { "product", std::move(product) },
                          { "userErrors", std::move(userErrors) } } } };
    };
    // Returns at once, since the value() calls below throw on anything but an object.
    if (!input.is_object())
        return payload(
            nullptr,
            Json::array({ userError(Json::array({ "input" }), "Input is required", "INVALID") }));
    if (textOf(input, "title").trimmed().isEmpty())
        errorsFound.push_back(
            userError(Json::array({ "input", "title" }), "Title can't be blank", "BLANK"));
    // Option names and their values, as productOptions gives them.
    QHash<QString, QSet<QString>> options;
    // An option Size with the values S and M is kept as "Size" -> {S, M}, the table against which
    // each variant is checked below.
    if (const Json list = input.value("productOptions", Json()); list.is_array()) {
        for (const Json &option : list) {
            QSet<QString> values;
            if (option.is_object() && option.value("values", Json()).is_array())
                for (const Json &value : option["values"])
                    values.insert(textOf(value, "name"));
            options.insert(textOf(option, "name"), values);
        }
    }
    const Json variants = input.value("variants", Json::array());
    if (!variants.empty() && options.isEmpty())
        errorsFound.push_back(userError(Json::array({ "input", "productOptions" }),
                                        "Product options input is required when updating variants",
                                        "PRODUCT_OPTIONS_INPUT_MISSING"));
    // size() is 1 for a string or a number and the member count for an object, so the array test
    // is what keeps variants[i] from being used on those.
    for (std::size_t i = 0; i < variants.size() && variants.is_array(); ++i) {
        const Json &variant = variants[i];
        const Json values = variant.is_object() ? variant.value("optionValues", Json()) : Json();
        // Compares the counts first: with the options Size and Color, a variant that gives only a
        // Size has 1 against 2 and is refused without its value being looked up.
        if (!values.is_array() || int(values.size()) != int(options.size()))
            errorsFound.push_back(userError(Json::array({ "input", "variants", std::to_string(i) }),
                                            "Option values must name every option once",
                                            "INVALID_INPUT"));
        else
            for (const Json &value : values) {
                // The value must belong to the option it names: with Size {S, M} and Color {Red},
                // Size = Red fails just as an unknown option does.
                const auto found = options.constFind(textOf(value, "optionName"));
                if (found == options.cend() || !found->contains(textOf(value, "name")))
                    errorsFound.push_back(
                        userError(Json::array({ "input", "variants", std::to_string(i) }),
                                  "Option value does not exist", "OPTION_VALUE_DOES_NOT_EXIST"));
            }
        for (const char *money : { "price", "compareAtPrice" }) {
            if (variant.is_object() && variant.contains(money)) {
                // Money must be a string: "19" and "19.99" pass, "19.999" and "-1" don't, and the
                // JSON number 19.99 fails because textOf() reads it as empty.
                static const QRegularExpression decimal(QStringLiteral("^\\d+(\\.\\d{1,2})?$"));
                if (!decimal.match(textOf(variant, money)).hasMatch())
                    errorsFound.push_back(
                        userError(Json::array({ "input", "variants", std::to_string(i), money }),
                                  "Money is not a decimal", "INVALID"));
            }
        }
    }
    if (const Json files = input.value("files", Json()); files.is_array()) {
        for (const Json &file : files) {
            const QString source = textOf(file, "originalSource");
            // An address on the staged host counts only once stagedUpload() has stored bytes for
            // it. Other web addresses pass on their prefix alone.
            const bool staged = source.startsWith(QLatin1String("https://shopify-staged-uploads."));
            if (!isWebAddress(source) || (staged && !m_uploads.contains(source)))
                errorsFound.push_back(
                    userError(Json::array({ "input", "files" }),
                              "File could not be processed: " + source.toStdString(), "INVALID"));
        }
    }
    if (const Json metafields = input.value("metafields", Json()); metafields.is_array()) {
        for (const Json &metafield : metafields) {
            if (textOf(metafield, "type") == QLatin1String("url")
                && !isWebAddress(textOf(metafield, "value")))
                errorsFound.push_back(userError(Json::array({ "input", "metafields" }),
                                                "Value must be a valid URL", "INVALID_VALUE"));
        }
    }
    // Leaves before the id is drawn, so a refused product changes neither m_lastId nor m_products.
    if (!errorsFound.empty())
        return payload(nullptr, errorsFound);
    // Keeps the input as received and sets the three members that duplicates() and the tests read.
    // With the starting value of m_lastId, the first gid ends in 632910393.
    Json record = input;
    const qint64 id = ++m_lastId;
    record["id"] = id;
    record["gid"] = ("gid://shopify/Product/" + std::to_string(id));
    record["handle"] = handleOf(textOf(input, "title")).toStdString();
    m_products.push_back(record);
    return payload(Json { { "id", record["gid"] }, { "handle", record["handle"] } }, Json::array());
}

Json FakeShopify::stagedUploadsCreate(const Json &input)
{
    Json targets = Json::array();
    if (input.is_array()) {
        for (const Json &upload : input) {
            const QString filename = textOf(upload, "filename");
            // The running number keeps two uploads of the same filename apart: tmp/1/a.jpg and
            // tmp/2/a.jpg. The filename goes in last, so a "%1" inside it isn't taken for a
            // placeholder.
            const QString key = QStringLiteral("tmp/%1/%2").arg(++m_stagedCount).arg(filename);
            const QString resource
                = QStringLiteral("https://shopify-staged-uploads.storage.googleapis.com/") + key;
            // Each target has two addresses: the url on this server takes the bytes, and the
            // resource address is what productSet() later expects as originalSource. The key links
            // them.
            m_staged.insert(key, resource);
            targets.push_back(Json {
                { "url",
                  (url().toString() + QStringLiteral("/staged-uploads/%1").arg(m_stagedCount))
                      .toStdString() },
                { "resourceUrl", resource.toStdString() },
                { "parameters",
                  Json::array({ { { "name", "Content-Type" },
                                  { "value", textOf(upload, "mimeType").toStdString() } },
                                { { "name", "key" }, { "value", key.toStdString() } } }) } });
        }
    }
    return Json { { "stagedUploadsCreate",
                    { { "stagedTargets", targets }, { "userErrors", Json::array() } } } };
}

FakeResponse FakeShopify::stagedUpload(const FakeRequest &request)
{
    // multipart/form-data: the "key" field names the upload, "file" carries it.
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return FakeResponse::text("<Error><Code>InvalidArgument</Code></Error>", "application/xml",
                                  400);
    // Skips the 9 characters of "boundary=". In the body each delimiter is that text with "--" in
    // front.
    const QByteArray boundary = "--" + type.mid(at + 9);
    QString key;
    QByteArray file;
    qsizetype from = 0;
    // Each round reads the part between two delimiters. The closing delimiter has no successor,
    // which ends the loop.
    while (true) {
        const qsizetype start = request.body.indexOf(boundary, from);
        if (start < 0)
            break;
        const qsizetype headersEnd = request.body.indexOf("\r\n\r\n", start);
        const qsizetype next = request.body.indexOf(boundary, start + boundary.size());
        if (headersEnd < 0 || next < 0)
            break;
        const QByteArray headers = request.body.mid(start, headersEnd - start);
        // Skips the 4 bytes of the blank line and drops the line break before the next delimiter:
        // with headersEnd 100 and next 111 the content is 111 - 100 - 4 - 2 = 5 bytes, from 104
        // on.
        const QByteArray content = request.body.mid(headersEnd + 4, next - headersEnd - 4 - 2);
        if (headers.contains("name=\"key\""))
            key = QString::fromUtf8(content);
        else if (headers.contains("name=\"file\""))
            file = content;
        from = next;
    }
    // The form's key decides, not the number in the path. It stays registered, so a second upload
    // to the same target replaces the first one's bytes.
    if (!m_staged.contains(key) || file.isEmpty())
        return FakeResponse::text("<Error><Code>AccessDenied</Code></Error>", "application/xml",
                                  403);
    // Filed under the resource address, because productSet() knows a file by that and never sees
    // the key.
    m_uploads.insert(m_staged.value(key), file);
    FakeResponse response;
    response.status = 201;
    return response;
}

Json FakeShopify::duplicates(const Json &variables)
{
    // Starts as an object, so a call with neither variable answers {} and not null. Each of the
    // two lists appears only if its variable was sent.
    Json data = Json::object();
    const QString sku = searchValue(textOf(variables, "sku"), QStringLiteral("sku"));
    const QString handle = searchValue(textOf(variables, "handle"), QStringLiteral("handle"));
    if (variables.is_object() && variables.contains("sku")) {
        Json nodes = Json::array();
        // Gives one node per matching variant, so a product comes up twice if two of its variants
        // share the SKU.
        for (const Json &product : m_products)
            for (const Json &variant : product.value("variants", Json::array()))
                if (textOf(variant, "sku") == sku)
                    nodes.push_back(Json { { "sku", sku.toStdString() },
                                           { "product", { { "id", product["gid"] } } } });
        data["bySku"] = Json { { "nodes", nodes } };
    }
    if (variables.is_object() && variables.contains("handle")) {
        Json nodes = Json::array();
        for (const Json &product : m_products)
            if (textOf(product, "handle") == handle)
                nodes.push_back(Json { { "id", product["gid"] }, { "handle", product["handle"] } });
        data["byHandle"] = Json { { "nodes", nodes } };
    }
    return data;
}
