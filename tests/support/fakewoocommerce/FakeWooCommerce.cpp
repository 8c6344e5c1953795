/*
 * Answers WooCommerce REST calls and WordPress media uploads from lists held in memory. handle()
 * receives the GET and POST requests under /wp-json/ and sends media uploads to handleMedia(),
 * which has its own passwords; the others must pass checkAuthentication() before route() picks an
 * action by path and method. Products, variations, categories and media draw their ids from the
 * one counter m_nextId. The order of calls matters: a product may only name categories and media
 * ids that exist, and a batch of variations needs its product first.
 */
#include "FakeWooCommerce.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

// That is 900 seconds, which checkSignature() allows in both directions.
constexpr qint64 timestampWindowSeconds = 15 * 60;
// handle() cuts this off, so route() compares short paths such as "/products".
const QString apiPrefix = QStringLiteral("/wp-json/wc/v3");

Json text(const QString &value)
{
    return value.toStdString();
}

// Missing, of another type and empty all come out as empty text, so one isEmpty() test in the
// callers covers the three cases.
QString textOf(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

// The status goes out twice, as the HTTP status and inside data; taking both from one argument
// keeps them equal.
FakeResponse errorResponse(int status, const QString &code, const QString &message)
{
    return FakeResponse::json(Json { { "code", text(code) },
                                     { "message", text(message) },
                                     { "data", { { "status", status } } } },
                              status);
}

// rawurlencode: everything but A-Z a-z 0-9 - _ . ~ as %XX.
QByteArray rawUrlEncode(const QString &value)
{
    static const QByteArray unreserved
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
    QByteArray out;
    // Works on the UTF-8 bytes, so "é" becomes %C3%A9. The cast to uchar matters where char is
    // signed, as such bytes would otherwise be negative. Upper case and the padding to two digits
    // count because signatures are compared byte for byte.
    for (const char c : value.toUtf8()) {
        if (unreserved.contains(c))
            out += c;
        else
            out += '%' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// The documented base text: METHOD, the encoded address without its query,
// and the encoded, sorted name%3Dvalue pairs joined with %26.
QByteArray signatureBase(const FakeRequest &request, const QUrl &origin)
{
    QList<QByteArray> pairs;
    for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded)) {
        // The signature can't be part of the text it signs; the other query parameters, oauth_
        // ones included, are.
        if (name != QLatin1String("oauth_signature"))
            pairs.append(rawUrlEncode(name) + "%3D" + rawUrlEncode(value));
    }
    // Sorting makes the text independent of the order in which the client wrote its parameters.
    std::sort(pairs.begin(), pairs.end());
    // Uses this server's own origin, so a client must sign the very host and port it was given by
    // url().
    const QString address = origin.toString() + request.path;
    return request.method.toUpper() + '&' + rawUrlEncode(address) + '&' + pairs.join("%26");
}

// Gives a pair of empty strings for a missing header, another scheme or text without a colon; the
// callers take an empty user as no credentials.
QPair<QString, QString> basicCredentials(const FakeRequest &request)
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Basic "))
        return {};
    const QString decoded = QString::fromUtf8(QByteArray::fromBase64(header.mid(6)));
    // Splits at the first colon, so a password may hold more of them: "ada:x:y" gives the user
    // "ada" and the password "x:y".
    const qsizetype colon = decoded.indexOf(u':');
    if (colon < 0)
        return {};
    return { decoded.left(colon), decoded.mid(colon + 1) };
}

// Prices must be strings: "9.5" passes, while the JSON number 9.5 and the text "9,50" are refused.
bool isPrice(const Json &value)
{
    if (!value.is_string())
        return false;
    bool ok = false;
    QString::fromStdString(value.get<std::string>()).toDouble(&ok);
    return ok || value.get<std::string>().empty();
}

} // namespace

FakeWooCommerce::FakeWooCommerce(QObject *parent)
    : QObject(parent)
{
    // Both methods share one handler, so authentication is decided in one place whatever the path.
    for (const QByteArray &method : { QByteArray("GET"), QByteArray("POST") })
        m_server.route(method, QStringLiteral("/wp-json/*"),
                       [this](const FakeRequest &request) { return handle(request); });
}

QPair<QString, QString> FakeWooCommerce::addApiKey()
{
    // The first key is "ck_fake1" followed by zeros up to 43 characters.
    const int n = int(m_keys.size()) + 1;
    const QString key = QStringLiteral("ck_fake%1").arg(n).leftJustified(43, u'0');
    // The characters "+/=" change under percent-encoding, while checkSignature() uses the secret
    // as it stands. A client that encodes the secret before signing therefore gets a mismatch.
    const QString secret = QStringLiteral("cs_fake%1+/=").arg(n).leftJustified(43, u'1');
    m_keys.insert(key, secret);
    return { key, secret };
}

// Valid for media uploads only; the other calls look in m_keys. A second call for the same user
// replaces the password.
void FakeWooCommerce::addApplicationPassword(const QString &user, const QString &password)
{
    m_appPasswords.insert(user, password);
}

// Doesn't look for an existing name; createCategory() does that before it calls this. The new
// entry goes to the end of the list, which createCategory() relies on.
qint64 FakeWooCommerce::addCategory(const QString &name)
{
    const qint64 id = ++m_nextId;
    m_categories.append(
        Json { { "id", id }, { "name", text(name) }, { "slug", text(name.toLower()) } });
    return id;
}

// Gives a copy of the stored product, or a null Json for an unknown id, which batchVariations()
// turns into its 404.
Json FakeWooCommerce::product(qint64 id) const
{
    for (const Json &candidate : m_products) {
        if (candidate["id"] == id)
            return candidate;
    }
    return nullptr;
}

FakeResponse FakeWooCommerce::handle(const FakeRequest &request)
{
    // Must come first: this path lies outside apiPrefix and would otherwise end in the 404 below.
    if (request.path == QLatin1String("/wp-json/wp/v2/media"))
        return handleMedia(request);
    if (!request.path.startsWith(apiPrefix))
        return errorResponse(404, QStringLiteral("rest_no_route"),
                             QStringLiteral("No route was found matching the URL and request "
                                            "method."));
    // Everything past this point may assume an accepted request, since route() and the methods it
    // calls check no credentials themselves.
    if (const auto refusal = checkAuthentication(request))
        return errorResponse(refusal->status, refusal->code, refusal->message);
    return route(request, request.path.mid(apiPrefix.size()));
}

// An empty result means accepted. Each request adds exactly one entry to m_authMethods, refused
// ones included, so tests can see what the client tried.
std::optional<FakeWooCommerce::Refusal>
FakeWooCommerce::checkAuthentication(const FakeRequest &request)
{
    const auto [user, password] = basicCredentials(request);
    // Basic credentials count only while m_behindTls is set. Without it the request goes on to the
    // OAuth check, as it would have to over plain HTTP.
    if (!user.isEmpty() && m_behindTls) {
        m_authMethods.append(QStringLiteral("basic"));
        if (!m_keys.contains(user))
            return Refusal { 401, QStringLiteral("woocommerce_rest_authentication_error"),
                             QStringLiteral("Consumer key is invalid.") };
        if (m_keys.value(user) != password)
            return Refusal { 401, QStringLiteral("woocommerce_rest_authentication_error"),
                             QStringLiteral("Consumer secret is invalid.") };
        return std::nullopt;
    }
    if (request.query.hasQueryItem(QStringLiteral("oauth_consumer_key"))) {
        m_authMethods.append(QStringLiteral("oauth"));
        return checkSignature(request);
    }
    // Reached without OAuth parameters: either nothing was sent or Basic credentials came while
    // m_behindTls was off. The entry tells the two apart, though both get the same 401.
    m_authMethods.append(user.isEmpty() ? QStringLiteral("none") : QStringLiteral("basic"));
    return Refusal { 401, QStringLiteral("woocommerce_rest_cannot_view"),
                     QStringLiteral("Sorry, you cannot list resources.") };
}

// Checks in the order presence, key, method, signature, time and nonce, and gives the first
// problem found. The nonce is stored only at the end, so a refused request doesn't use it up.
std::optional<FakeWooCommerce::Refusal> FakeWooCommerce::checkSignature(const FakeRequest &request)
{
    const auto refused = [](const QString &message) {
        return Refusal { 401, QStringLiteral("woocommerce_rest_authentication_error"), message };
    };
    const auto value = [&request](const char *name) {
        return request.query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    for (const char *name : { "oauth_consumer_key", "oauth_timestamp", "oauth_nonce",
                              "oauth_signature", "oauth_signature_method" }) {
        if (value(name).isEmpty())
            return refused(QStringLiteral("Missing OAuth parameter %1").arg(QLatin1String(name)));
    }
    const QString key = value("oauth_consumer_key");
    // Needed before the signature is computed, because m_keys.value() gives an empty secret for an
    // unknown key.
    if (!m_keys.contains(key))
        return refused(QStringLiteral("Consumer key is invalid."));
    const QString method = value("oauth_signature_method");
    if (method != QLatin1String("HMAC-SHA1") && method != QLatin1String("HMAC-SHA256"))
        return refused(QStringLiteral("Invalid signature method - must be one of "
                                      "HMAC-SHA1, HMAC-SHA256."));
    // In OAuth 1.0 the HMAC key is the consumer secret, "&" and the token secret. There is no
    // token here, so the key ends with the "&", which a client must include as well.
    const QByteArray expected
        = QMessageAuthenticationCode::hash(
              signatureBase(request, m_server.url()), m_keys.value(key).toUtf8() + '&',
              method == QLatin1String("HMAC-SHA1") ? QCryptographicHash::Sha1
                                                   : QCryptographicHash::Sha256)
              .toBase64();
    // Compares the Base64 text after URL decoding, so the "+", "/" and "=" of a signature have to
    // be percent-encoded in the query.
    if (value("oauth_signature").toLatin1() != expected)
        return refused(QStringLiteral("Invalid signature - provided signature does not match."));
    // The age is positive for an old request and negative for a client whose clock runs ahead.
    // Text that is no number reads as 0 and is thus far too old.
    const qint64 age = QDateTime::currentSecsSinceEpoch() - value("oauth_timestamp").toLongLong();
    if (age > timestampWindowSeconds || age < -timestampWindowSeconds)
        return refused(QStringLiteral("Invalid timestamp."));
    // Joined with the timestamp, so the same nonce is accepted again in another second. A client
    // that repeats a request unchanged is refused and must sign it anew.
    const QString nonce = value("oauth_timestamp") + u'|' + value("oauth_nonce");
    if (m_nonces.contains(nonce))
        return refused(QStringLiteral("Invalid nonce - nonce has already been used."));
    m_nonces.insert(nonce);
    return std::nullopt;
}

FakeResponse FakeWooCommerce::route(const FakeRequest &request, const QString &path)
{
    const bool post = request.method == "POST";
    if (path == QLatin1String("/products") && !post) {
        // Without a sku the whole list comes back. The match is exact and covers products only,
        // although skuTaken() also looks at variations.
        const QString sku = request.query.queryItemValue(QStringLiteral("sku"), QUrl::FullyDecoded);
        Json found = Json::array();
        for (const Json &product : m_products) {
            if (sku.isEmpty() || textOf(product, "sku") == sku)
                found.push_back(product);
        }
        return FakeResponse::json(found);
    }
    if (path == QLatin1String("/products") && post)
        return createProduct(request.json());
    if (path == QLatin1String("/products/categories") && !post) {
        const QString search
            = request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        Json found = Json::array();
        for (const Json &category : m_categories) {
            // Finds parts of names in any case: "shirt" finds "T-Shirts". An empty search is
            // contained in every name and so lists all categories.
            if (textOf(category, "name").contains(search, Qt::CaseInsensitive))
                found.push_back(category);
        }
        return FakeResponse::json(found);
    }
    if (path == QLatin1String("/products/categories") && post)
        return createCategory(request.json());
    static const QRegularExpression batchPath(
        QStringLiteral("^/products/(\\d+)/variations/batch$"));
    // "/products/12/variations/batch" yields the product id 12. A GET on this path falls through
    // to the 404.
    if (const auto match = batchPath.match(path); match.hasMatch() && post)
        return batchVariations(match.captured(1).toLongLong(), request.json());
    return errorResponse(404, QStringLiteral("rest_no_route"),
                         QStringLiteral("No route was found matching the URL and request method."));
}

// Products and the variations of all products share one set of SKUs.
bool FakeWooCommerce::skuTaken(const QString &sku) const
{
    // Items without a SKU read as empty text too, so without this line the second such item would
    // count as a duplicate.
    if (sku.isEmpty())
        return false;
    const auto same = [&sku](const Json &item) { return textOf(item, "sku") == sku; };
    if (std::any_of(m_products.cbegin(), m_products.cend(), same))
        return true;
    for (const QList<Json> &variations : m_variations) {
        if (std::any_of(variations.cbegin(), variations.cend(), same))
            return true;
    }
    return false;
}

// Every check comes before the first change, and the first problem ends the call, so a refused
// product leaves no trace and uses no id.
FakeResponse FakeWooCommerce::createProduct(const Json &body)
{
    if (!body.is_object() || textOf(body, "name").isEmpty())
        return errorResponse(400, QStringLiteral("rest_invalid_param"),
                             QStringLiteral("Invalid parameter(s): name"));
    static const QSet<QString> types { QStringLiteral("simple"), QStringLiteral("variable"),
                                       QStringLiteral("grouped"), QStringLiteral("external") };
    // The type may be left out. If it is there but no string, textOf() gives empty text, which is
    // not in the set.
    if (body.contains("type") && !types.contains(textOf(body, "type")))
        return errorResponse(400, QStringLiteral("rest_invalid_param"),
                             QStringLiteral("Invalid parameter(s): type"));
    for (const char *price : { "regular_price", "sale_price" }) {
        if (body.contains(price) && !isPrice(body[price]))
            return errorResponse(400, QStringLiteral("rest_invalid_param"),
                                 QStringLiteral("Invalid parameter(s): %1").arg(price));
    }
    if (skuTaken(textOf(body, "sku")))
        return errorResponse(400, QStringLiteral("product_invalid_sku"),
                             QStringLiteral("Invalid or duplicated SKU."));
    for (const Json &category : body.value("categories", Json::array())) {
        // Categories are matched by id; a name sent with one is not looked at.
        const bool known = std::any_of(m_categories.cbegin(), m_categories.cend(),
                                       [&](const Json &c) { return c["id"] == category["id"]; });
        if (!known)
            return errorResponse(400, QStringLiteral("woocommerce_rest_invalid_term"),
                                 QStringLiteral("Invalid category."));
    }
    for (const Json &image : body.value("images", Json::array())) {
        // An image passes with the id of an earlier upload or with any src text, which is not
        // fetched.
        const bool byId = image.contains("id")
            && std::any_of(m_media.cbegin(), m_media.cend(),
                           [&](const Json &m) { return m["id"] == image["id"]; });
        if (!byId && textOf(image, "src").isEmpty())
            return errorResponse(
                400, QStringLiteral("woocommerce_product_invalid_image_id"),
                QStringLiteral("#%1 is an invalid image ID.")
                    .arg(QString::fromStdString(image.value("id", Json()).dump())));
    }
    Json product = body;
    // Must precede the permalink, which uses the counter's new value. An id sent in the body is
    // overwritten.
    product["id"] = ++m_nextId;
    product["permalink"]
        = text(m_server.url(QStringLiteral("/?post_type=product&p=%1").arg(m_nextId)).toString());
    m_products.append(product);
    return FakeResponse::json(product, 201);
}

// Only judges and changes nothing; an empty result means the variation can be stored.
std::optional<FakeWooCommerce::Refusal>
FakeWooCommerce::variationProblem(const Json &product, const Json &variation) const
{
    const auto invalid = [](const QString &what) {
        return Refusal { 400, QStringLiteral("woocommerce_rest_invalid_variation"), what };
    };
    // Comes first because contains() would find nothing in another type and value() would throw.
    if (!variation.is_object())
        return invalid(QStringLiteral("A variation must be an object."));
    if (skuTaken(textOf(variation, "sku")))
        return Refusal { 400, QStringLiteral("product_invalid_sku"),
                         QStringLiteral("Invalid or duplicated SKU.") };
    for (const char *price : { "regular_price", "sale_price" }) {
        if (variation.contains(price) && !isPrice(variation[price]))
            return invalid(QStringLiteral("Invalid parameter(s): %1").arg(price));
    }
    // Each chosen attribute must be one the product varies by. If Color has "variation" true and
    // the options Red and Blue, then Color = Red passes; Color = Green fails, and so does an
    // attribute whose "variation" is false or missing. A variation without attributes passes.
    for (const Json &chosen : variation.value("attributes", Json::array())) {
        bool offered = false;
        for (const Json &attribute : product.value("attributes", Json::array())) {
            if (attribute.value("name", Json()) == chosen.value("name", Json())
                && attribute.value("variation", false) == true) {
                // Kept in a local because value() returns a new copy each time, and begin() and
                // end() must come from the same one.
                const Json options = attribute.value("options", Json::array());
                offered = std::find(options.begin(), options.end(), chosen.value("option", Json()))
                    != options.end();
            }
        }
        if (!offered)
            return invalid(QStringLiteral("The product has no variation attribute %1 = %2")
                               .arg(textOf(chosen, "name"), textOf(chosen, "option")));
    }
    return std::nullopt;
}

FakeResponse FakeWooCommerce::batchVariations(qint64 productId, const Json &body)
{
    const Json parent = product(productId);
    if (parent.is_null())
        return errorResponse(404, QStringLiteral("woocommerce_rest_product_invalid_id"),
                             QStringLiteral("Invalid ID."));
    const Json create = body.is_object() ? body.value("create", Json::array()) : Json::array();
    // The limit concerns the whole batch: 100 items are taken, and with 101 nothing is stored.
    if (!create.is_array() || create.size() > 100)
        return errorResponse(413, QStringLiteral("woocommerce_rest_request_entity_too_large"),
                             QStringLiteral("Unable to accept more than 100 items for this "
                                            "request."));
    Json answer { { "create", Json::array() } };
    for (const Json &variation : create) {
        // A bad item doesn't stop the batch. Its error takes its place in the answer with the id
        // 0, so the entries keep the order of the request and a client can match them by position.
        if (const auto problem = variationProblem(parent, variation)) {
            answer["create"].push_back(
                Json { { "id", 0 },
                       { "error",
                         { { "code", text(problem->code) },
                           { "message", text(problem->message) },
                           { "data", { { "status", problem->status } } } } } });
            continue;
        }
        Json stored = variation;
        stored["id"] = ++m_nextId;
        // Stored before the next item is checked, so a SKU used twice within one batch is refused
        // the second time. The list for a product comes into being with its first variation.
        m_variations[productId].append(stored);
        answer["create"].push_back(stored);
    }
    return FakeResponse::json(answer);
}

FakeResponse FakeWooCommerce::createCategory(const Json &body)
{
    const QString name = textOf(body, "name");
    if (name.isEmpty())
        return errorResponse(400, QStringLiteral("rest_missing_callback_param"),
                             QStringLiteral("Missing parameter(s): name"));
    for (const Json &category : m_categories) {
        // Compares the whole name without regard to case, so "shirts" clashes with "Shirts" but
        // not with "T-Shirts". The answer carries the existing id, which a client can go on to
        // use.
        if (textOf(category, "name").compare(name, Qt::CaseInsensitive) == 0)
            return FakeResponse::json(
                Json { { "code", "term_exists" },
                       { "message",
                         "A term with the name provided already exists with this "
                         "parent." },
                       { "data", { { "status", 400 }, { "resource_id", category["id"] } } } },
                400);
    }
    addCategory(name);
    // last() is the category just added, because addCategory() appends.
    return FakeResponse::json(m_categories.last(), 201);
}

FakeResponse FakeWooCommerce::handleMedia(const FakeRequest &request)
{
    // Takes Basic credentials whether or not m_behindTls is set, and adds nothing to
    // m_authMethods.
    const auto [user, password] = basicCredentials(request);
    // An unknown user looks up as an empty password, which would equal an empty one sent along;
    // the last condition refuses that case.
    if (user.isEmpty() || m_appPasswords.value(user) != password || password.isEmpty())
        return errorResponse(401, QStringLiteral("rest_cannot_create"),
                             QStringLiteral("Sorry, you are not allowed to create posts as this "
                                            "user."));
    if (!request.header("content-disposition").contains("filename="))
        return errorResponse(400, QStringLiteral("rest_upload_no_content_disposition"),
                             QStringLiteral("No Content-Disposition supplied."));
    // The request body is the file itself, not a multipart form, and its name is expected in the
    // Content-Disposition header.
    if (request.body.isEmpty())
        return errorResponse(400, QStringLiteral("rest_upload_no_data"),
                             QStringLiteral("No data supplied."));
    // The same id goes into the record and its source_url, and createProduct() accepts it as an
    // image id from then on.
    const qint64 id = ++m_nextId;
    Json media {
        { "id", id },
        { "media_type", "image" },
        { "mime_type", request.header("content-type").toStdString() },
        { "source_url",
          text(m_server.url(QStringLiteral("/wp-content/uploads/%1.img").arg(id)).toString()) },
        { "bytes", request.body.size() }
    };
    m_media.append(media);
    return FakeResponse::json(media, 201);
}
