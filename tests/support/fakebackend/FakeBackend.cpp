/*
 * Answers HTTP requests in memory the way the portal backend would, for tests that need sign-in,
 * configuration, products, tickets and reports. One wildcard route hands requests to dispatch(),
 * which takes a canned response from the newest matching switch or else calls answer(). answer()
 * serves the sign-in paths without a token, then demands a live access token and passes the
 * signed-in email on to authorized(). The sign-in paths share maps of temporary tokens, OAuth
 * codes and verification tokens, each filled by one step and spent by the next, and they end in
 * issueTokens(). Accepted posts are kept in members, so later requests can see them.
 */
#include "FakeBackend.h"

#include "FakeShopify.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>
#include <map>

using Json = nlohmann::ordered_json;

namespace {

// nlohmann::json keeps its strings as UTF-8 std::string, and toStdString() delivers UTF-8, so
// "Größe" survives the trip unchanged.
Json text(const QString &value)
{
    return value.toStdString();
}

// Gives an empty string for a non-object, an absent key and a value that is not a string, so
// callers treat these cases and a really empty string alike. The contains() test has to come
// before object[key], because operator[] on a const Json must not be given an absent key.
QString member(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

// The message is copied into the Json before the call returns, so a caller may pass the buffer of
// a temporary, as the product check in authorized() does.
FakeResponse error(int status, const char *message)
{
    return FakeResponse::json(Json { { "success", false }, { "message", message } }, status);
}

bool matches(const QString &pattern, const QString &path)
{
    return pattern.endsWith(QLatin1Char('*')) ? path.startsWith(pattern.chopped(1))
                                              : path == pattern;
}

} // namespace

// Fills in defaults that let a client sign in and load its configuration without further set-up.
// There are no accounts yet, so a test has to add one before a password login can succeed.
FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent)
{
    m_company = Json { { "id", "company-1" },
                       { "name", "Weft & Co" },
                       { "displayName", "Weft and Company" },
                       { "crmType", "odoo" },
                       { "isCrmConfigured", true },
                       { "settings", Json::object() },
                       { "features", Json::object() } };
    m_providers = Json::array({ Json { { "id", "google" }, { "name", "Google" } },
                                Json { { "id", "microsoft" }, { "name", "Microsoft" } } });
    // Goes through the setter so that m_consent has both nested "accepted" members from the start.
    setConsent(false, false, false);
    m_aiConfig = Json { { "enabled", true }, { "providers", Json::array() } };
    m_fieldSchema = Json { { "fieldSchema", Json { { "fields", Json::array() } } } };
    m_crmInfo = Json {
        { "configured", true },
        { "connectionInfo",
          Json { { "crmType", "odoo" }, { "url", "https://odoo.example" }, { "dbName", "weft" } } }
    };
    m_version = Json { { "version", "1.0.0" },
                       { "downloadUrl", "https://portal.marbleweft.example/download" } };

    // The single route takes any method and any path; telling the endpoints apart is left to
    // dispatch(), which also lets the switches apply to paths that have no endpoint.
    m_server.route("*", QStringLiteral("/*"),
                   [this](const FakeRequest &request) { return dispatch(request); });
}

FakeBackend::~FakeBackend() = default;

// Builds a full product form in the same {"fieldSchema": {"fields": [...]}} shape as the
// near-empty default set in the constructor. It only returns the schema and changes no state. The
// label table is static, so it is built on the first call and shared by later ones.
Json FakeBackend::catalogueFieldSchema()
{
    // Each label also in the five languages, as the reference server's schema gives them.
    static const std::map<std::string, Json> labels {
        { "ID",
          { { "en", "ID" }, { "de", "ID" }, { "fr", "ID" }, { "es", "ID" }, { "pl", "ID" } } },
        { "Product Name",
          { { "en", "Product Name" },
            { "de", "Produktname" },
            { "fr", "Nom du produit" },
            { "es", "Nombre del producto" },
            { "pl", "Nazwa produktu" } } },
        { "Sales Price",
          { { "en", "Sales Price" },
            { "de", "Verkaufspreis" },
            { "fr", "Prix de vente" },
            { "es", "Precio de venta" },
            { "pl", "Cena sprzedaży" } } },
        { "Internal Reference",
          { { "en", "Internal Reference" },
            { "de", "Interne Referenz" },
            { "fr", "Référence interne" },
            { "es", "Referencia interna" },
            { "pl", "Numer wewnętrzny" } } },
        { "Barcode",
          { { "en", "Barcode" },
            { "de", "Barcode" },
            { "fr", "Code-barres" },
            { "es", "Código de barras" },
            { "pl", "Kod kreskowy" } } },
        { "Product Category",
          { { "en", "Product Category" },
            { "de", "Produktkategorie" },
            { "fr", "Catégorie de produit" },
            { "es", "Categoría de producto" },
            { "pl", "Kategoria produktu" } } },
        { "Brand",
          { { "en", "Brand" },
            { "de", "Marke" },
            { "fr", "Marque" },
            { "es", "Marca" },
            { "pl", "Marka" } } },
        { "Product Type",
          { { "en", "Product Type" },
            { "de", "Produkttyp" },
            { "fr", "Type de produit" },
            { "es", "Tipo de producto" },
            { "pl", "Typ produktu" } } },
        { "Unit of Measure",
          { { "en", "Unit of Measure" },
            { "de", "Maßeinheit" },
            { "fr", "Unité de mesure" },
            { "es", "Unidad de medida" },
            { "pl", "Jednostka miary" } } },
        { "Sales Description",
          { { "en", "Sales Description" },
            { "de", "Verkaufsbeschreibung" },
            { "fr", "Description de vente" },
            { "es", "Descripción de venta" },
            { "pl", "Opis sprzedażowy" } } },
        { "Weight",
          { { "en", "Weight" },
            { "de", "Gewicht" },
            { "fr", "Poids" },
            { "es", "Peso" },
            { "pl", "Waga" } } },
        { "Can be Sold",
          { { "en", "Can be Sold" },
            { "de", "Kann verkauft werden" },
            { "fr", "Peut être vendu" },
            { "es", "Se puede vender" },
            { "pl", "Można sprzedawać" } } },
        { "Can be Purchased",
          { { "en", "Can be Purchased" },
            { "de", "Kann eingekauft werden" },
            { "fr", "Peut être acheté" },
            { "es", "Se puede comprar" },
            { "pl", "Można kupować" } } },
        { "Image",
          { { "en", "Image" },
            { "de", "Bild" },
            { "fr", "Image" },
            { "es", "Imagen" },
            { "pl", "Zdjęcie" } } },
        { "Back view",
          { { "en", "Back view" },
            { "de", "Rückansicht" },
            { "fr", "Vue de dos" },
            { "es", "Vista trasera" },
            { "pl", "Widok z tyłu" } } },
        { "Invoicing Policy",
          { { "en", "Invoicing Policy" },
            { "de", "Abrechnungsregel" },
            { "fr", "Politique de facturation" },
            { "es", "Política de facturación" },
            { "pl", "Zasada fakturowania" } } },
        { "Cost",
          { { "en", "Cost" },
            { "de", "Kosten" },
            { "fr", "Coût" },
            { "es", "Coste" },
            { "pl", "Koszt" } } },
        { "Volume",
          { { "en", "Volume" },
            { "de", "Volumen" },
            { "fr", "Volume" },
            { "es", "Volumen" },
            { "pl", "Objętość" } } },
        { "HS Code",
          { { "en", "HS Code" },
            { "de", "Zolltarifnummer" },
            { "fr", "Code SH" },
            { "es", "Código SA" },
            { "pl", "Kod HS" } } },
        { "Purchase Description",
          { { "en", "Purchase Description" },
            { "de", "Einkaufsbeschreibung" },
            { "fr", "Description d'achat" },
            { "es", "Descripción de compra" },
            { "pl", "Opis zakupowy" } } },
        { "Internal notes",
          { { "en", "Internal notes" },
            { "de", "Interne Notizen" },
            { "fr", "Notes internes" },
            { "es", "Notas internas" },
            { "pl", "Notatki wewnętrzne" } } },
    };
    // Makes the members common to the fields. The translations are looked up by the English label,
    // so a label changed here but not in the table still works, but the field then has no "labels"
    // member.
    const auto field = [](const char *name, const char *label, const char *type, int order) {
        Json entry { { "name", name }, { "label", label }, { "type", type }, { "order", order } };
        if (const auto it = labels.find(label); it != labels.end())
            entry["labels"] = it->second;
        return entry;
    };
    // This helper and the next two take the entry by value and return it, so they can be nested
    // around field() in any combination.
    const auto required = [](Json entry) {
        entry["required"] = true;
        return entry;
    };
    const auto optional = [](Json entry) {
        entry["optional"] = true;
        return entry;
    };
    // Sets one more member; a key the entry already has is overwritten.
    const auto with = [](Json entry, const char *key, Json value) {
        entry[key] = std::move(value);
        return entry;
    };
    // These options are {value, label} objects with numeric values, as are the units and brands
    // below; the invoicing policies have the same shape with text values.
    Json categories
        = Json::array({ Json { { "value", 1 }, { "label", "All" } },
                        Json { { "value", 4 }, { "label", "All / Saleable / Furniture" } },
                        Json { { "value", 5 }, { "label", "All / Saleable / Clothing" } },
                        Json { { "value", 6 }, { "label", "All / Saleable / Home textiles" } },
                        Json { { "value", 9 }, { "label", "All / Services" } } });
    Json units = Json::array({ Json { { "value", 1 }, { "label", "Units" } },
                               Json { { "value", 2 }, { "label", "Dozens" } },
                               Json { { "value", 12 }, { "label", "kg" } },
                               Json { { "value", 21 }, { "label", "m" } } });
    Json brands = Json::array({ Json { { "value", 3 }, { "label", "Nordhaus" } },
                                Json { { "value", 7 }, { "label", "Weft Basics" } },
                                Json { { "value", 8 }, { "label", "Atelier Lune" } } });
    // The options here are [value, label] pairs instead of objects, so a reader of the schema
    // meets both shapes. The inner Json::array calls are needed: a plain brace list of pairs that
    // start with a string would be turned into one object, {"consu": "Consumable", ...}.
    Json types = Json::array({ Json::array({ "consu", "Consumable" }),
                               Json::array({ "service", "Service" }),
                               Json::array({ "product", "Storable Product" }) });
    Json invoicePolicy
        = Json::array({ Json { { "value", "order" }, { "label", "Ordered quantities" } },
                        Json { { "value", "delivery" }, { "label", "Delivered quantities" } } });
    // The order numbers leave gaps, 15 to 20 and 23 to 30, between the regular fields, the
    // optional ones and the hidden notes. Default values come in two forms: a plain value such as
    // 1.0 for the price, and an [id, label] pair such as [1, "Units"] for the unit. Only the notes
    // field carries "visible": false.
    Json fields = Json::array({
        field("id", "ID", "integer", 0),
        required(field("name", "Product Name", "char", 1)),
        required(with(field("list_price", "Sales Price", "monetary", 2), "defaultValue", 1.0)),
        field("default_code", "Internal Reference", "char", 3),
        field("barcode", "Barcode", "char", 4),
        with(with(field("categ_id", "Product Category", "many2one", 5), "relation",
                  "product.category"),
             "options", categories),
        with(with(field("brand_id", "Brand", "many2one", 6), "relation", "product.brand"),
             "options", brands),
        with(field("detailed_type", "Product Type", "selection", 7), "options", types),
        with(with(with(field("uom_id", "Unit of Measure", "many2one", 8), "relation", "uom.uom"),
                  "options", units),
             "defaultValue", Json::array({ 1, "Units" })),
        field("description_sale", "Sales Description", "text", 9),
        field("weight", "Weight", "float", 10),
        field("sale_ok", "Can be Sold", "boolean", 11),
        field("purchase_ok", "Can be Purchased", "boolean", 12),
        field("image_1920", "Image", "binary", 13),
        field("x_image_back", "Back view", "binary", 14),
        with(field("invoice_policy", "Invoicing Policy", "selection", 15), "options",
             invoicePolicy),
        optional(field("standard_price", "Cost", "float", 20)),
        optional(field("volume", "Volume", "float", 21)),
        optional(field("hs_code", "HS Code", "char", 22)),
        optional(with(field("description_purchase", "Purchase Description", "text", 23),
                      "defaultValue", "Ships in recycled cardboard.")),
        with(field("x_internal_notes", "Internal notes", "text", 30), "visible", false),
    });
    return Json { { "fieldSchema", Json { { "fields", std::move(fields) } } } };
}

// --- Accounts and tokens ----------------------------------------------------

void FakeBackend::addAccount(Account account)
{
    // An id given by the caller is kept. Otherwise it is made from the count before the append, so
    // the first account becomes "user-1" and the third "user-3".
    if (account.id.isEmpty())
        account.id = QStringLiteral("user-%1").arg(m_accounts.size() + 1);
    m_accounts.append(std::move(account));
}

// Shortcut for an account with just the sign-in data; the other members keep what Account starts
// with. Passing a two-factor method makes login() and oauthCallback() stop at a temporary token
// instead of signing in.
void FakeBackend::addAccount(const QString &email, const QString &password,
                             std::optional<QString> twoFactorMethod)
{
    Account account;
    account.email = email;
    account.password = password;
    account.twoFactorMethod = std::move(twoFactorMethod);
    addAccount(std::move(account));
}

// Both registration paths end here. It leaves the two-factor method untouched and fixes the role
// to "user", whatever the registration body says.
void FakeBackend::addNewUser(const QString &email, const QString &password, const QString &name)
{
    Account account;
    account.email = email;
    account.password = password;
    account.name = name;
    account.role = QStringLiteral("user");
    addAccount(std::move(account));
}

// Compares emails without regard to case and returns the first match in the order of adding, so of
// two accounts with one email the later is not found. The pointer leads into m_accounts: use it
// before anything is added to the list.
const FakeBackend::Account *FakeBackend::account(const QString &email) const
{
    for (const Account &candidate : m_accounts) {
        if (candidate.email.compare(email, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

Json FakeBackend::userRecord(const QString &email) const
{
    const Account *found = account(email);
    // For an unknown email the result is JSON null, not an empty object, because nullptr converts
    // to a null Json.
    if (!found)
        return nullptr;
    return Json { { "id", text(found->id) },
                  { "email", text(found->email) },
                  { "name", text(found->name) },
                  { "role", text(found->role) },
                  { "lastLogin", "2026-12-01T09:30:00.000Z" } };
}

// Creates and stores a new pair without touching earlier ones, so several sessions of one account
// can be live at once. The counter makes the two tokens of a pair recognisable: the first call
// gives "ACCESS-1-..." and "REFRESH-1-..." with the same 12-character ending.
QPair<QString, QString> FakeBackend::issueTokens(const QString &email)
{
    ++m_counter;
    // Distinctive, so tests can look for them in logs and messages.
    const QString nonce = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString access = QStringLiteral("ACCESS-%1-%2").arg(m_counter).arg(nonce);
    const QString refresh = QStringLiteral("REFRESH-%1-%2").arg(m_counter).arg(nonce);
    // Only the access token gets an end time, counted in milliseconds from now. The refresh token
    // maps to its email alone and stays valid until refresh() removes it.
    m_accessTokens.insert(
        access, { email, QDateTime::currentDateTimeUtc().addMSecs(m_accessLifetime.count()) });
    m_refreshTokens.insert(refresh, email);
    m_lastAccessToken = access;
    return { access, refresh };
}

// Moves the end time one second into the past rather than deleting the sessions. Refresh tokens
// are not touched, so a client can be seen getting a 401, refreshing and going on. Tokens issued
// afterwards are live again.
void FakeBackend::expireAccessTokens()
{
    const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-1);
    for (Session &session : m_accessTokens)
        session.expires = past;
}

bool FakeBackend::isAccessTokenValid(const QString &token) const
{
    const auto it = m_accessTokens.constFind(token);
    // The comparison is strict: a token whose end time is exactly now is already invalid. An
    // unknown token gives false without reading the iterator.
    return it != m_accessTokens.cend() && it->expires > QDateTime::currentDateTimeUtc();
}

bool FakeBackend::isRefreshTokenValid(const QString &token) const
{
    return m_refreshTokens.contains(token);
}

// The common end of login, two-factor check, OAuth and registration. Each call issues a fresh
// token pair, so it is not a plain query. The account should exist by then, or "user" becomes
// null.
Json FakeBackend::signInResponse(const QString &email)
{
    const auto [access, refresh] = issueTokens(email);
    return Json { { "success", true },
                  { "accessToken", text(access) },
                  { "refreshToken", text(refresh) },
                  { "user", userRecord(email) },
                  { "company", m_company } };
}

std::optional<QString> FakeBackend::signedInEmail(const FakeRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    // The scheme is compared with its case and its single space, 7 characters in all, which is
    // what mid(7) cuts off.
    if (!header.startsWith("Bearer "))
        return std::nullopt;
    const QString token = QString::fromUtf8(header.mid(7));
    // Unknown and expired tokens end the same way, with no email, which answer() turns into a 401.
    if (!isAccessTokenValid(token))
        return std::nullopt;
    return m_accessTokens.value(token).email;
}

// --- OAuth and content --------------------------------------------------------

void FakeBackend::setOAuthProfile(const QString &provider, Json profile)
{
    // Replaces an earlier profile for the provider. authorize() copies the profile into the
    // pending code, so a change made after that step does not affect a sign-in already under way.
    m_oauthProfiles.insert(provider, std::move(profile));
}

// Sets the whole consent state at once, including whether the client has to ask; there is no way
// to change one flag and keep the rest.
void FakeBackend::setConsent(bool required, bool analytics, bool marketing)
{
    m_consentRequired = required;
    m_consent = Json { { "analytics", Json { { "accepted", analytics } } },
                       { "marketing", Json { { "accepted", marketing } } } };
}

Json FakeBackend::configAnswer(const Json &content) const
{
    // With the envelope on, {"version": ...} goes out as {"success": true, "data": {"version":
    // ...}}; with it off, the content itself is the body.
    return m_envelope ? Json { { "success", true }, { "data", content } } : content;
}

// --- Switches -----------------------------------------------------------------

void FakeBackend::setSlow(const QString &path, std::chrono::milliseconds delay)
{
    // Each setter appends an entry, and for a request just one entry is used, the newest that
    // matches. Effects therefore do not add up: setSlow() followed by setFailing() on the same
    // path gives the failure without the delay. This entry has no response of its own, so the
    // request is still answered normally.
    m_switches.append({ path, delay, std::nullopt, {} });
}

void FakeBackend::setHeld(const QString &path, std::shared_ptr<ResponseGate> gate)
{
    // The gate is shared with the test, which keeps its own pointer to it. As with a delay, the
    // normal answer is used.
    m_switches.append({ path, std::nullopt, std::nullopt, std::move(gate) });
}

void FakeBackend::setFailing(const QString &path, int status, Json body)
{
    // A stored response replaces the normal handling altogether, so a failing POST leaves no
    // product, ticket or account behind.
    m_switches.append({ path, std::nullopt, FakeResponse::json(body, status), {} });
}

void FakeBackend::setMalformed(const QString &path, QByteArray body)
{
    // The body is sent with a JSON content type, so the client goes on to parse it and meets the
    // broken text there.
    m_switches.append({ path, std::nullopt, FakeResponse::text(body, "application/json"), {} });
}

void FakeBackend::setDropped(const QString &path)
{
    FakeResponse dropped;
    dropped.dropConnection = true;
    m_switches.append({ path, std::nullopt, dropped, {} });
}

// Removes all switches at once; accounts, tokens and recorded posts stay.
void FakeBackend::clearSwitches()
{
    m_switches.clear();
}

const FakeBackend::Switch *FakeBackend::findSwitch(const QString &path) const
{
    for (auto it = m_switches.crbegin(); it != m_switches.crend(); ++it) {
        if (matches(it->path, path))
            return &*it;
    }
    return nullptr;
}

// --- Dispatch -----------------------------------------------------------------

FakeResponse FakeBackend::dispatch(const FakeRequest &request)
{
    const Switch *active = findSwitch(request.path);
    // answer() runs only if the switch has no response of its own. With just a delay or a gate it
    // runs here, so its effects, such as issued tokens or stored products, exist before the client
    // has received anything.
    FakeResponse response = active && active->response ? *active->response : answer(request);
    if (active && active->delay)
        response.delay = *active->delay;
    if (active && active->gate)
        response.gate = active->gate;
    return response;
}

// Order matters: the paths a client needs before it has a token come first, and the token check
// follows. An unknown path therefore gives 401 without a live token and 404 with one.
FakeResponse FakeBackend::answer(const FakeRequest &request)
{
    // The provider is any single path segment: "/api/auth/oauth/google/callback" yields "google"
    // and "callback". It is not compared with m_providers.
    static const QRegularExpression oauthPath(
        QStringLiteral("^/api/auth/oauth/([^/]+)/(authorize|callback)$"));

    const QByteArray &method = request.method;
    const QString &path = request.path;

    if (method == "POST" && path == QLatin1String("/api/auth/login"))
        return login(request);
    if (method == "POST" && path == QLatin1String("/api/auth/register"))
        return registerAccount(request);
    if (method == "POST" && path == QLatin1String("/api/auth/register/oauth"))
        return registerWithOAuth(request);
    if (method == "POST" && path == QLatin1String("/api/auth/2fa/verify"))
        return verify2FA(request);
    if (method == "POST" && path == QLatin1String("/api/auth/token/refresh"))
        return refresh(request);
    if (method == "GET" && path == QLatin1String("/api/auth/providers"))
        return FakeResponse::json(Json { { "success", true }, { "providers", m_providers } });
    if (method == "GET" && path == QLatin1String("/api/config/app-version"))
        return FakeResponse::json(configAnswer(m_version));
    if (method == "GET") {
        const auto match = oauthPath.match(path);
        if (match.hasMatch()) {
            const QString provider = match.captured(1);
            return match.captured(2) == QLatin1String("authorize")
                ? authorize(request, provider)
                : oauthCallback(request, provider);
        }
    }

    const std::optional<QString> email = signedInEmail(request);
    if (!email)
        return error(401, "Token expired or invalid");
    return authorized(request, *email);
}

// Expects the token check in answer() to have passed; the email is the one the token was issued
// for.
FakeResponse FakeBackend::authorized(const FakeRequest &request, const QString &email)
{
    static const QRegularExpression ticketPath(
        QStringLiteral("^/api/support/tickets/([^/]+)(/reply)?$"));
    const QByteArray &method = request.method;
    const QString &path = request.path;
    const Json body = request.json();

    if (method == "GET" && path == QLatin1String("/api/auth/me"))
        return FakeResponse::json(
            Json { { "success", true }, { "user", userRecord(email) }, { "company", m_company } });
    if (method == "POST" && path == QLatin1String("/api/auth/logout")) {
        // mid(7) can rely on the "Bearer " prefix, as signedInEmail() has already tested it. Just
        // the access token of this request is removed; refresh tokens and other sessions are left
        // as they are.
        const QString token = QString::fromUtf8(request.header("Authorization").mid(7));
        m_accessTokens.remove(token);
        return FakeResponse::json(Json { { "success", true } });
    }
    if (method == "GET" && path == QLatin1String("/api/auth/consent"))
        return FakeResponse::json(Json { { "success", true },
                                         { "consentRequired", m_consentRequired },
                                         { "consent", m_consent } });
    if (method == "PUT" && path == QLatin1String("/api/auth/consent")) {
        // is_object() must come first, since value() throws on anything but an object. An absent
        // flag reads as null, which is not a boolean, so both flags have to be sent.
        if (!body.is_object() || !body.value("analytics", Json()).is_boolean()
            || !body.value("marketing", Json()).is_boolean())
            return error(400, "analytics and marketing must be booleans");
        // Saving an answer also clears the requirement, so the next GET reports "consentRequired":
        // false.
        setConsent(false, body["analytics"].get<bool>(), body["marketing"].get<bool>());
        return FakeResponse::json(Json { { "success", true } });
    }
    if (method == "POST" && path == QLatin1String("/api/auth/shopify/direct-exchange"))
        return shopifyExchange(request, email);
    if (method == "GET" && path == QLatin1String("/api/config/ai"))
        return FakeResponse::json(configAnswer(m_aiConfig));
    if (method == "GET" && path == QLatin1String("/api/config/fields"))
        return FakeResponse::json(configAnswer(m_fieldSchema));
    if (method == "GET" && path == QLatin1String("/api/config/crm/connection-info"))
        return FakeResponse::json(configAnswer(m_crmInfo));
    if (method == "POST" && path == QLatin1String("/api/products")) {
        if (!body.is_object())
            return error(400, "Product must be an object");
        // An optional hook from the test can refuse the product by returning a message. It runs
        // before an id is given out, so a refused product is not stored and uses up no number.
        if (m_productCheck) {
            if (const std::optional<QString> refusal = m_productCheck(body))
                return error(400, refusal->toUtf8().constData());
        }
        Json product = body;
        // Ids count from 1 in the order of storing and overwrite an "id" sent by the client. The
        // answer has the number, while the search below gives it as text, 1 here and "1" there.
        product["id"] = m_products.size() + 1;
        m_products.push_back(product);
        return FakeResponse::json(Json { { "success", true }, { "product", product } }, 201);
    }
    if (method == "GET" && path == QLatin1String("/api/products")) {
        const QString url
            = request.query.queryItemValue(QStringLiteral("source_url"), QUrl::FullyDecoded);
        const QString reference
            = request.query.queryItemValue(QStringLiteral("reference"), QUrl::FullyDecoded);
        Json found = Json::array();
        // A product is found if the URL or the reference matches exactly, and "matched" tells
        // which: both give ["sourceUrl", "reference"]. An empty parameter matches nothing, so a
        // request with neither gets an empty list rather than all products.
        for (const Json &product : m_products) {
            Json matched = Json::array();
            if (!url.isEmpty() && member(product, "sourceUrl") == url)
                matched.push_back("sourceUrl");
            // The reference may be stored under either of two keys; having it in both still adds
            // "reference" once.
            if (!reference.isEmpty()
                && (member(product, "default_code") == reference
                    || member(product, "sku") == reference))
                matched.push_back("reference");
            if (matched.empty())
                continue;
            found.push_back(Json { { "id", QString::number(product.value("id", 0)).toStdString() },
                                   { "name", product.value("name", Json()) },
                                   { "matched", matched } });
        }
        return FakeResponse::json(Json { { "success", true }, { "products", found } });
    }
    if (method == "GET" && path == QLatin1String("/api/support/tickets")) {
        Json listed = Json::array();
        const QString status = request.query.queryItemValue(QStringLiteral("status"));
        // One page: "limit" tickets (default 20) from the first of page "page".
        const QString limitText = request.query.queryItemValue(QStringLiteral("limit"));
        // An absent limit means 20, while "0", a negative number or text that is not a number
        // becomes 1.
        const int limit = limitText.isEmpty() ? 20 : std::max(1, limitText.toInt());
        // An absent page converts to 0 and is raised to 1, the first page.
        const int page = std::max(1, request.query.queryItemValue(QStringLiteral("page")).toInt());
        int skipped = 0;
        for (const Json &ticket : m_tickets) {
            if (!status.isEmpty() && member(ticket, "status") != status)
                continue;
            // Tickets are counted after the status filter, so pages are made of matching tickets
            // only. For page 3 with limit 2, (3 - 1) * 2 = 4 matching tickets are passed over and
            // the fifth and sixth are listed.
            if (skipped++ < (page - 1) * limit)
                continue;
            if (int(listed.size()) < limit)
                listed.push_back(ticket);
        }
        return FakeResponse::json(Json { { "success", true }, { "tickets", listed } });
    }
    if (method == "POST" && path == QLatin1String("/api/support/tickets")) {
        // A body that is not an object is replaced by an empty one, so a ticket is still created.
        // The id, the status and the empty message list are set afterwards and win over what the
        // client sent.
        Json ticket = body.is_object() ? body : Json::object();
        ticket["id"] = QStringLiteral("ticket-%1").arg(m_tickets.size() + 1).toStdString();
        ticket["status"] = "open";
        ticket["messages"] = Json::array();
        m_tickets.push_back(ticket);
        return FakeResponse::json(Json { { "success", true }, { "ticket", ticket } }, 201);
    }
    // One pattern serves both forms: "/api/support/tickets/ticket-1" leaves the second group
    // uncaptured, and with "/reply" it is captured. A known ticket with the wrong method for its
    // form ends in the 404 below, like an unknown id.
    if (const auto match = ticketPath.match(path); match.hasMatch()) {
        const std::string id = match.captured(1).toStdString();
        for (Json &ticket : m_tickets) {
            if (ticket.value("id", std::string()) != id)
                continue;
            if (method == "GET" && !match.hasCaptured(2))
                return FakeResponse::json(Json { { "success", true }, { "ticket", ticket } });
            if (method == "POST" && match.hasCaptured(2)) {
                // The loop variable is a reference, so the reply is added to the stored ticket and
                // shows up in later GETs. Of the body, just "message" is kept.
                ticket["messages"].push_back(Json { { "message", body.value("message", Json()) } });
                return FakeResponse::json(Json { { "success", true } });
            }
        }
        return error(404, "Ticket not found");
    }
    if (method == "POST" && path == QLatin1String("/api/feedback")) {
        m_feedback.push_back(body);
        return FakeResponse::json(Json { { "success", true } }, 201);
    }
    if (method == "POST" && path == QLatin1String("/api/analytics/track")) {
        m_analytics.push_back(body);
        return FakeResponse::json(Json { { "success", true } });
    }
    if (method == "POST" && path == QLatin1String("/api/error-reports")) {
        if (!body.is_object() || !body.value("errors", Json()).is_array())
            return error(400, "errors must be a list");
        // The reports are stored one by one, not as batches: a body with three errors adds three
        // records and is answered with "received": 3.
        for (const Json &record : body["errors"])
            m_errorReports.push_back(record);
        return FakeResponse::json(
            Json { { "success", true }, { "received", body["errors"].size() } });
    }
    return error(404, "Not found");
}

// The backend holds the app's client secret and asks the store for the
// token; the program only ever sees the answer.
FakeResponse FakeBackend::shopifyExchange(const FakeRequest &request, const QString &email)
{
    const Json body = request.json();
    // The client sends the store's whole callback query as one text member. If it is absent, the
    // query is empty and the code and shop check below refuses the request.
    const QUrlQuery callback(member(body, "callbackQuery"));
    const QString code = callback.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString shop = callback.queryItemValue(QStringLiteral("shop"), QUrl::FullyDecoded);
    if (code.isEmpty() || shop.isEmpty())
        return error(400, "code and shop are required");
    // The signature is checked only when the test has set a secret. This comes before the exchange
    // hook, so the hook never sees the code of a callback that fails the check.
    if (!m_shopifySecret.isEmpty()
        && callback.queryItemValue(QStringLiteral("hmac"))
            != FakeShopify::callbackHmac(callback, m_shopifySecret))
        return error(400, "The Shopify callback is not signed by Shopify.");
    Json granted { { "access_token", "shpat_fake_token" }, { "scope", "write_products" } };
    // Without a hook the canned grant above is used. A hook's answer replaces it as a whole: a
    // member it leaves out goes to the client as null, not as the canned value. The answer has to
    // be an object, as value() throws on anything else.
    if (m_shopifyExchange) {
        const std::optional<Json> answer = m_shopifyExchange(code, shop);
        if (!answer)
            return error(400, "Shopify refused the authorization code");
        granted = *answer;
    }
    return FakeResponse::json(Json { { "success", true },
                                     { "accessToken", granted.value("access_token", Json()) },
                                     { "shopDomain", text(shop) },
                                     { "scope", granted.value("scope", Json()) },
                                     { "associatedUser", Json { { "email", text(email) } } } });
}

// --- Sign-in --------------------------------------------------------------------

FakeResponse FakeBackend::login(const FakeRequest &request)
{
    const Json body = request.json();
    const Account *found = account(member(body, "email"));
    // An unknown email and a wrong password give the same answer. The null test must come first,
    // because found is read right after it.
    if (!found || found->password != member(body, "password"))
        return error(401, "Invalid email or password");
    // No tokens are issued yet. The client gets a temporary token that stands for the email, and
    // verify2FA() exchanges it for a session.
    if (found->twoFactorMethod) {
        const QString temp
            = QStringLiteral("TEMP-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        m_tempTokens.insert(temp, found->email);
        return FakeResponse::json(Json { { "requiresTwoFactor", true },
                                         { "tempToken", text(temp) },
                                         { "method", text(*found->twoFactorMethod) } });
    }
    return FakeResponse::json(signInResponse(found->email));
}

FakeResponse FakeBackend::registerAccount(const FakeRequest &request)
{
    const Json body = request.json();
    const QString email = member(body, "email");
    // For a body that is not an object, member() gives an empty email and the condition ends
    // there; otherwise value() would throw.
    if (email.isEmpty() || member(body, "password").isEmpty()
        || !body.value("consent", Json()).is_object())
        return error(400, "email, password and consent are required");
    // The lookup ignores case, so "A@x" is taken if "a@x" exists. This answer names its text
    // "error", where error() uses "message".
    if (account(email))
        return FakeResponse::json(
            Json { { "success", false }, { "error", "Email already registered" } }, 409);
    // Recorded after the checks, so m_registrations holds accepted registrations only.
    m_registrations.push_back(body);
    addNewUser(email, member(body, "password"), member(body, "name"));
    return FakeResponse::json(signInResponse(email), 201);
}

FakeResponse FakeBackend::registerWithOAuth(const FakeRequest &request)
{
    const Json body = request.json();
    const QString verification = member(body, "oauthVerificationToken");
    // The token comes from oauthCallback(), which gives it out when the OAuth email has no
    // account.
    if (!m_oauthVerifications.contains(verification))
        return error(401, "OAuth verification expired");
    const QString email = member(body, "email");
    if (account(email))
        return FakeResponse::json(
            Json { { "success", false }, { "error", "Email already registered" } }, 409);
    // Spent only after the email check, so a client that got the 409 can try again with another
    // email and the same token.
    m_oauthVerifications.remove(verification);
    m_registrations.push_back(body);
    addNewUser(email, QString(), member(body, "name"));
    return FakeResponse::json(signInResponse(email), 201);
}

FakeResponse FakeBackend::verify2FA(const FakeRequest &request)
{
    const Json body = request.json();
    const QString temp = member(body, "tempToken");
    if (!m_tempTokens.contains(temp))
        return error(401, "Two-factor session expired");
    // The temporary token is still in the map at this point, so after a wrong code the client can
    // try again with it. The take() below spends it once the code is right.
    if (member(body, "code") != m_twoFactorCode)
        return FakeResponse::json(Json { { "success", false }, { "error", "Invalid code" } }, 400);
    const QString email = m_tempTokens.take(temp);
    return FakeResponse::json(signInResponse(email));
}

FakeResponse FakeBackend::refresh(const FakeRequest &request)
{
    // Counts refused attempts too, so a test sees how often the client asked, not how often it
    // succeeded.
    ++m_refreshCount;
    const QString token = member(request.json(), "refreshToken");
    if (!m_refreshTokens.contains(token))
        return error(401, "Invalid refresh token");
    const QString email = m_refreshTokens.value(token);
    // issueTokens() always stores a new refresh token, so one of the two has to go. With rotation
    // the old one is removed and the new one sent; without it the new one is dropped, the answer
    // has no "refreshToken", and the client keeps using the old one. The access token is new in
    // both cases.
    const auto [access, refresh] = issueTokens(email);
    Json body { { "success", true }, { "accessToken", text(access) } };
    if (m_rotateRefreshTokens) {
        m_refreshTokens.remove(token);
        body["refreshToken"] = text(refresh);
    } else {
        m_refreshTokens.remove(refresh);
    }
    return FakeResponse::json(body);
}

FakeResponse FakeBackend::authorize(const FakeRequest &request, const QString &provider)
{
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // A provider without a profile set by the test gets this default person, so the flow works
    // without set-up.
    Json profile = m_oauthProfiles.value(provider,
                                         Json { { "email", "oauth.user@example.com" },
                                                { "providerId", "oauth-id-1" },
                                                { "name", "OAuth User" } });
    const QString code = QStringLiteral("CODE-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The code is tied to the provider and the state of this request; oauthCallback() accepts it
    // only if both come back the same.
    m_oauthCodes.insert(code, { provider, state, std::move(profile) });

    QUrl callback = m_oauthCallbackUrl;
    QUrlQuery query;
    // The redirect mode decides what the client gets: Normal sends code and state, WithoutCode the
    // state alone, WrongState the code with a foreign state, and any other mode the code alone.
    // The code stays pending in every mode.
    if (m_oauthRedirect != OAuthRedirect::WithoutCode)
        query.addQueryItem(QStringLiteral("code"), code);
    if (m_oauthRedirect == OAuthRedirect::Normal || m_oauthRedirect == OAuthRedirect::WithoutCode)
        query.addQueryItem(QStringLiteral("state"),
                           QString::fromLatin1(QUrl::toPercentEncoding(state)));
    else if (m_oauthRedirect == OAuthRedirect::WrongState)
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("not-the-state-that-was-sent"));
    // Replaces any query that m_oauthCallbackUrl already had.
    callback.setQuery(query);

    FakeResponse response;
    response.status = 302;
    response.headers.append({ "Location", callback.toEncoded() });
    return response;
}

FakeResponse FakeBackend::oauthCallback(const FakeRequest &request, const QString &provider)
{
    const QString code = request.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const auto pending = m_oauthCodes.constFind(code);
    // The end test comes first because the other two read the entry. A refused attempt leaves the
    // code in place.
    if (pending == m_oauthCodes.cend() || pending->provider != provider || pending->state != state)
        return error(400, "Invalid authorization code");
    // take() makes the code usable once. It also ends the validity of the pending iterator, so the
    // code below works with its own copy.
    const PendingOAuth attempt = m_oauthCodes.take(code);

    const QString email = member(attempt.profile, "email");
    const Account *found = account(email);
    // No account is created here. The client gets the profile and a verification token, and
    // registerWithOAuth() creates the account when that token comes back.
    if (!found) {
        Json profile = attempt.profile;
        // Added before the profile is stored, so the answer and the entry in m_oauthVerifications
        // agree.
        if (m_profileReportsProvider)
            profile["provider"] = text(provider);
        const QString verification
            = QStringLiteral("OAUTHVERIFY-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        m_oauthVerifications.insert(verification, profile);
        return FakeResponse::json(Json { { "success", true },
                                         { "requiresRegistration", true },
                                         { "oauthProfile", profile },
                                         { "oauthVerificationToken", text(verification) } });
    }
    // The same step as in login(), with the same map, so verify2FA() finishes both kinds of
    // sign-in.
    if (found->twoFactorMethod) {
        const QString temp
            = QStringLiteral("TEMP-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        m_tempTokens.insert(temp, found->email);
        return FakeResponse::json(Json { { "requiresTwoFactor", true },
                                         { "tempToken", text(temp) },
                                         { "method", text(*found->twoFactorMethod) } });
    }
    return FakeResponse::json(signInResponse(found->email));
}
