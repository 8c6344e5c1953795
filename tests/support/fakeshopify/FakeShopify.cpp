/*
 * Plays the parts of Shopify that an app uses to install itself and create products: the OAuth
 * redirect, the exchange of a code for a token, and a small piece of the admin REST API. The
 * authorize step stores a one-time code with its scope, the exchange trades that code for a token,
 * and admin requests must carry a stored token. Product creation fills in the defaults, ids and
 * positions of the reply and keeps the result in memory. A counter of pending rate-limit answers,
 * when set, takes precedence over the rest of the admin API.
 */
#include "FakeShopify.h"

#include <QDateTime>
#include <QUuid>

using Json = nlohmann::ordered_json;

namespace {

Json text(const QString &value)
{
    return value.toStdString();
}

// The order of the tests matters: operator[] on a const Json must not be given a missing key, so
// contains() comes first. Missing and non-text members both give an empty QString.
QString textOf(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return QString();
    return QString::fromStdString(object[key].get<std::string>());
}

// The value is either a sentence, as for a bad token, or an object that maps a field to its
// messages, as for a blank title.
FakeResponse errors(Json value, int status)
{
    return FakeResponse::json(Json { { "errors", std::move(value) } }, status);
}

QString timestamp()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Shopify keeps prices as texts with two decimals.
Json priceText(const Json &value)
{
    // Examples: 19.9 becomes "19.90" and the text "12" becomes "12.00". Text that is not a number,
    // null and other types become "0.00".
    if (value.is_number())
        return QString::number(value.get<double>(), 'f', 2).toStdString();
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        return ok ? Json(QString::number(number, 'f', 2).toStdString()) : Json("0.00");
    }
    return "0.00";
}

} // namespace

FakeShopify::FakeShopify(QString shopDomain, QObject *parent)
    : QObject(parent)
    , m_shopDomain(std::move(shopDomain))
{
    m_server.route("GET", QStringLiteral("/admin/oauth/authorize"),
                   [this](const FakeRequest &request) { return authorize(request); });
    m_server.route("POST", QStringLiteral("/admin/oauth/access_token"),
                   [this](const FakeRequest &request) { return accessToken(request); });
    // One route takes the whole admin API, so the rate limit and the token check in admin() apply
    // to unknown paths as well.
    m_server.route("*", QStringLiteral("/admin/api/*"),
                   [this](const FakeRequest &request) { return admin(request); });
}

// The token counts as valid from the moment it is in m_tokens. admin() tests membership only, so
// the expires_in sent with a token is not enforced.
QString FakeShopify::issueAccessToken()
{
    const QString token
        = QStringLiteral("shpua_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    m_tokens.insert(token);
    return token;
}

void FakeShopify::rateLimitNext(int count, const QByteArray &retryAfter)
{
    // Replaces the count left from an earlier call instead of adding to it, so a count of 0 ends
    // the limiting.
    m_rateLimited = count;
    m_retryAfter = retryAfter;
}

// Products, options, variants, inventory items and images all draw from this one counter, so no
// two of them share an id.
qint64 FakeShopify::nextId()
{
    return ++m_lastId;
}

std::optional<Json> FakeShopify::exchangeCode(const QString &code)
{
    const auto it = m_codes.constFind(code);
    if (it == m_codes.cend())
        return std::nullopt;
    // The scope is copied before the code is removed, because removing the entry invalidates the
    // iterator. With the code gone, a second exchange gives nullopt.
    const QString scope = *it;
    m_codes.remove(code);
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

// Redirects at once, with no consent page between. The client id and the redirect target are
// checked first, so a refused request stores no code.
FakeResponse FakeShopify::authorize(const FakeRequest &request)
{
    const QUrlQuery &query = request.query;
    if (query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded) != m_clientId)
        return FakeResponse::text("Oauth error invalid_request: The client_id is invalid",
                                  "text/html", 400);
    const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    // A relative address parses as a valid QUrl, so the scheme is tested as well.
    if (!redirect.isValid() || redirect.scheme().isEmpty())
        return FakeResponse::text("Oauth error invalid_request: The redirect_uri is missing",
                                  "text/html", 400);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = QUuid::createUuid().toString(QUuid::Id128);
    // The scope waits with the code until the exchange reports it. The code is stored in all
    // redirect modes, even when the redirect then leaves it out.
    m_codes.insert(code, query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded));

    QUrlQuery back;
    const auto add = [&back](const QString &key, const QString &value) {
        // Values are encoded by hand because QUrlQuery would take a "+", "&" or "%" in them as
        // already encoded. A state of "a+b&c" goes out as a%2Bb%26c and reaches the client
        // unchanged.
        back.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    if (m_oauthRedirect != OAuthRedirect::WithoutCode)
        add(QStringLiteral("code"), code);
    // A fixed text, not computed from the other parameters.
    add(QStringLiteral("hmac"), QStringLiteral("0123456789abcdef"));
    add(QStringLiteral("host"), QString::fromLatin1(m_shopDomain.toUtf8().toBase64()));
    add(QStringLiteral("shop"), m_shopDomain);
    add(QStringLiteral("state"),
        m_oauthRedirect == OAuthRedirect::WrongState ? QStringLiteral("not-the-sent-state")
                                                     : state);
    add(QStringLiteral("timestamp"), QString::number(QDateTime::currentSecsSinceEpoch()));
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
    // The client's credentials are checked before the code is touched, so a request with a wrong
    // secret does not use the code up.
    if (textOf(body, "client_id") != m_clientId || textOf(body, "client_secret") != m_clientSecret)
        return errors("Invalid API key or access token", 401);
    const std::optional<Json> granted = exchangeCode(textOf(body, "code"));
    if (!granted)
        return FakeResponse::json(
            Json { { "error", "invalid_request" },
                   { "error_description",
                     "The authorization code was not found or was already used" } },
            400);
    return FakeResponse::json(*granted);
}

FakeResponse FakeShopify::admin(const FakeRequest &request)
{
    // Comes before the token check, so a request with a bad token also gets 429 and lowers the
    // count. After rateLimitNext(2, "1") the next two requests are refused and the third is
    // handled normally.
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
    // Only this API version is served; the same resource under another version ends in the 404
    // below.
    const QString prefix = QStringLiteral("/admin/api/2024-01");
    if (request.method == "GET" && request.path == prefix + QStringLiteral("/shop.json"))
        return FakeResponse::json(Json { { "shop",
                                           { { "id", 548380009 },
                                             { "name", "Weft Test Shop" },
                                             { "email", "shop@example.com" },
                                             { "domain", text(m_shopDomain) },
                                             { "myshopify_domain", text(m_shopDomain) },
                                             { "currency", "EUR" },
                                             { "plan_name", "partner_test" } } } });
    if (request.method == "POST" && request.path == prefix + QStringLiteral("/products.json"))
        return createProduct(request);
    return errors("Not Found", 404);
}

// The product is stored only after the options, variants and images have passed, so a 422 leaves
// m_products unchanged. Ids drawn before the refusal are not given back, so gaps between ids are
// normal.
FakeResponse FakeShopify::createProduct(const FakeRequest &request)
{
    const Json body = request.json();
    if (!body.is_object() || !body.contains("product") || !body["product"].is_object())
        return errors(Json { { "product", "Required parameter missing or invalid" } }, 400);
    const Json &sent = body["product"];
    if (textOf(sent, "title").trimmed().isEmpty())
        return errors(Json { { "title", Json::array({ "can't be blank" }) } }, 422);

    const qint64 productId = nextId();
    const std::string now = timestamp().toStdString();
    // The defaults given to value() apply only when a member is absent; one sent as null stays
    // null. The handle comes from the title, so "Blue Wool Scarf" becomes "blue-wool-scarf".
    Json product { { "id", productId },
                   { "title", sent["title"] },
                   { "body_html", sent.value("body_html", Json()) },
                   { "vendor", sent.value("vendor", Json("Weft Test Shop")) },
                   { "product_type", sent.value("product_type", Json("")) },
                   { "created_at", now },
                   { "handle", text(textOf(sent, "title").toLower().replace(u' ', u'-')) },
                   { "updated_at", now },
                   { "published_at", now },
                   { "status", sent.value("status", Json("active")) },
                   { "tags", sent.value("tags", Json("")) },
                   { "admin_graphql_api_id",
                     "gid://shopify/Product/" + std::to_string(productId) } };

    Json options = Json::array();
    const Json sentOptions = sent.value("options", Json::array());
    if (sentOptions.is_array() && !sentOptions.empty()) {
        if (sentOptions.size() > 3)
            return errors(Json { { "options", Json::array({ "are limited to 3" }) } }, 422);
        for (const Json &option : sentOptions) {
            options.push_back(Json { { "id", nextId() },
                                     { "product_id", productId },
                                     { "name", option.value("name", Json()) },
                                     { "position", options.size() + 1 },
                                     { "values", option.value("values", Json::array()) } });
        }
    } else {
        // Without options Shopify still reports a single "Title" option with the value "Default
        // Title". The variant loop below fills option1 to match.
        options.push_back(Json { { "id", nextId() },
                                 { "product_id", productId },
                                 { "name", "Title" },
                                 { "position", 1 },
                                 { "values", Json::array({ "Default Title" }) } });
    }

    Json variants = Json::array();
    Json sentVariants = sent.value("variants", Json::array());
    // One empty variant stands in when none is sent, so a product always has at least one, with
    // price "0.00" and an empty sku.
    if (!sentVariants.is_array() || sentVariants.empty())
        sentVariants = Json::array({ Json::object() });
    if (sentVariants.size() > 100)
        return errors(Json { { "variants", Json::array({ "is limited to 100" }) } }, 422);
    for (const Json &variant : sentVariants) {
        QStringList title;
        Json made { { "id", nextId() }, { "product_id", productId } };
        // All three option members are written, as null where nothing was sent, but only texts
        // enter the title. "S" and "Blue" with no third option give "S / Blue".
        for (int i = 1; i <= 3; ++i) {
            const std::string key = "option" + std::to_string(i);
            Json value = variant.value(key, Json());
            if (i == 1 && value.is_null() && sentOptions.empty())
                value = "Default Title";
            made[key] = value;
            if (value.is_string())
                title.append(QString::fromStdString(value.get<std::string>()));
        }
        made["title"] = text(title.join(QStringLiteral(" / ")));
        made["price"] = priceText(variant.value("price", Json()));
        // Unlike price, a comparison price that was not sent stays null instead of becoming
        // "0.00".
        made["compare_at_price"] = variant.contains("compare_at_price")
            ? priceText(variant["compare_at_price"])
            : Json();
        made["sku"] = variant.value("sku", Json(""));
        made["barcode"] = variant.value("barcode", Json());
        made["position"] = variants.size() + 1;
        made["inventory_management"] = variant.value("inventory_management", Json());
        made["weight"] = variant.value("weight", Json(0.0));
        made["weight_unit"] = variant.value("weight_unit", Json("kg"));
        // Drawn after the variant's own id, so a variant with id 3 gets inventory item 4.
        made["inventory_item_id"] = nextId();
        variants.push_back(std::move(made));
    }

    Json images = Json::array();
    for (const Json &image : sent.value("images", Json::array())) {
        Json made { { "id", nextId() },
                    { "product_id", productId },
                    { "position", images.size() + 1 } };
        // A src is kept as sent and not fetched, and it wins when an attachment is present too.
        if (image.contains("src") && image["src"].is_string()) {
            made["src"] = image["src"];
        } else if (image.contains("attachment") && image["attachment"].is_string()) {
            const QByteArray data
                = QByteArray::fromStdString(image["attachment"].get<std::string>());
            // Strict decoding refuses stray characters, so a data URI prefix such as
            // "data:image/png;base64," makes the image invalid. Empty text decodes without an
            // error, hence the extra test for no bytes. The decoded bytes serve only this check
            // and are not kept.
            const auto decoded
                = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.isEmpty())
                return errors(Json { { "image", Json::array({ "is invalid" }) } }, 422);
            made["src"] = "https://cdn.shopify.com/s/files/1/fake/products/image-"
                + std::to_string(made["id"].get<qint64>()) + ".png";
        } else {
            return errors(Json { { "image", Json::array({ "is invalid" }) } }, 422);
        }
        images.push_back(std::move(made));
    }

    product["variants"] = variants;
    product["options"] = options;
    product["images"] = images;
    // The main image is the first one sent, or null for a product without images.
    product["image"] = images.empty() ? Json() : images.front();
    m_products.push_back(product);
    ++m_counter;
    return FakeResponse::json(Json { { "product", product } }, 201);
}
