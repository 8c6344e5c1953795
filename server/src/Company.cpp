/*
 * Keeps the company-wide configuration in the database: single values and JSON texts in the
 * settings table, AI and identity providers in tables of their own. Reads go through four caches,
 * which revalidate() drops when the database reports a change from outside; writes go to the
 * database first and then through changed(), which drops the caches and announces the change.
 * Secrets are sealed with the SecretBox on the way into the tables and opened on the way out.
 * Stored JSON that no longer parses is treated as absent, so readers fall back to a default.
 */
#include "Company.h"

#include "Crypto.h"
#include "Database.h"
#include "crm/CrmConnector.h"
#include "crm/PriceRules.h"

#include <QHash>
#include <QSqlRecord>
#include <QUuid>

using Json = nlohmann::ordered_json;

namespace {

// Gives a null text when the value is no object, the key is missing or its value is no string, so
// callers need a single isEmpty() check. The contains() test has to come first: operator[] on a
// const object must not be given a missing key.
QString text(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

// With exceptions switched off, text that is not JSON gives a discarded value. That is neither
// object nor array, so the callers' is_object() and is_array() checks lead to their fallbacks.
Json parsed(const QString &value)
{
    return Json::parse(value.toStdString(), nullptr, false);
}

// upsertAiProvider accepts these types alone, and its error message spells out the same list by
// hand, so a new type has to be added in both places.
const QStringList aiProviderTypes
    = { QStringLiteral("claude"), QStringLiteral("openai"), QStringLiteral("gemini"),
        QStringLiteral("mistral"), QStringLiteral("ollama") };

} // namespace

CompanyStore::CompanyStore(Database &db, const SecretBox &box)
    : m_db(db)
    , m_box(box)
{ }

// Has to run before a cache is looked at. The value from outsideChanges() says only that something
// changed, not what, so a difference from the one seen last drops all four caches, and each is
// loaded again when it is next asked for.
void CompanyStore::revalidate()
{
    const quint64 seen = m_db.outsideChanges();
    if (seen == m_seenChanges)
        return;
    m_seenChanges = seen;
    m_settings.reset();
    m_fieldSchema.reset();
    m_aiProviders.reset();
    m_oauthProviders.reset();
}

// Follows each write in this class, directly or through setSetting and removeSetting. It ends the
// life of the hash that settings() returned by reference, so a caller must not hold that reference
// across a write.
void CompanyStore::changed()
{
    m_settings.reset();
    m_fieldSchema.reset();
    m_aiProviders.reset();
    m_oauthProviders.reset();
    m_db.announceChange();
}

// The reference points into the cache and holds only until the next write or a reload after an
// outside change. Who needs the values longer takes a copy, as companyRecord does.
const QHash<QString, QString> &CompanyStore::settings()
{
    revalidate();
    if (!m_settings) {
        QHash<QString, QString> all;
        for (const QSqlRecord &row : m_db.select(QStringLiteral("SELECT key, value FROM settings")))
            all.insert(row.value(0).toString(), row.value(1).toString());
        m_settings = std::move(all);
    }
    return *m_settings;
}

// Nothing means that no row exists, which differs from a stored empty text: value_or() defaults
// apply to the first and not to the second.
std::optional<QString> CompanyStore::setting(const QString &key)
{
    const QHash<QString, QString> &all = settings();
    const auto it = all.constFind(key);
    if (it == all.cend())
        return std::nullopt;
    return *it;
}

void CompanyStore::setSetting(const QString &key, const QString &value)
{
    // One statement both inserts and replaces, so no lookup is needed to learn whether the key
    // exists.
    m_db.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"
                                " ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
                 // An empty text, never NULL: Qt binds a null QString as NULL.
                 { key, value.isNull() ? QStringLiteral("") : value });
    changed();
}

// Deleting the row is how a setting returns to its default, since the readers supply that when
// they find none. A key that is not there is no error.
void CompanyStore::removeSetting(const QString &key)
{
    m_db.execute(QStringLiteral("DELETE FROM settings WHERE key = ?"), { key });
    changed();
}

// --- Company ------------------------------------------------------------------

Json CompanyStore::companyRecord()
{
    // One read of all settings: this record goes out with every sign-in and
    // every /api/auth/me.
    const QHash<QString, QString> settings
        = this->settings(); // a copy: setSetting below drops the kept one
    QString id = settings.value(QStringLiteral("company.id"));
    // The first call that finds no id makes one and stores it at once, so later calls give the
    // same one. The local id is set as well, because the copied settings do not show the new row.
    if (id.isEmpty()) {
        id = Crypto::newId();
        setSetting(QStringLiteral("company.id"), id);
    }
    const QString name
        = settings.value(QStringLiteral("company.name"), QStringLiteral("My company"));
    // Without a stored connection the text is empty and parses to a discarded value; crmType is
    // then empty, which counts as the own catalogue below.
    const Json crm = parsed(settings.value(QStringLiteral("crm.connection")));
    const QString crmType = text(crm, "type");
    // Without an outside CRM the server's own catalogue takes the products;
    // its field names are Odoo's, so that is the dialect the program speaks.
    const QString dialect = crmType == QLatin1String("shopify") ? crmType : QStringLiteral("odoo");
    // Going through the enum and back lets only the three known names out. A stored "Open", with a
    // capital letter, matches none of them and goes out as "invitation".
    const QString policy
        = policyName(policyFromName(settings.value(QStringLiteral("registration.policy")))
                         .value_or(RegistrationPolicy::Invitation));
    // A missing setting means on, but a stored one must be exactly "true": "1" would count as off.
    // aiEnabled() applies the same rule separately, so the two have to change together.
    const bool ai = settings.value(QStringLiteral("ai.enabled"), QStringLiteral("true"))
        == QLatin1String("true");
    const bool ownCatalogue = crmType.isEmpty() || crmType == QLatin1String("none");
    // isCrmConfigured is true even with the own catalogue, while "configured" in
    // crmConnectionInfo() is false then; ownCatalogue is what tells the cases apart here. A
    // WooCommerce connection goes out with the dialect "odoo" and ownCatalogue false.
    return Json { { "id", id.toStdString() },
                  { "name", name.toStdString() },
                  { "displayName", name.toStdString() },
                  { "crmType", dialect.toStdString() },
                  { "isCrmConfigured", true },
                  { "settings", Json { { "registrationPolicy", policy.toStdString() } } },
                  { "features",
                    Json { { "aiExtraction", ai }, { "ownCatalogue", ownCatalogue } } } };
}

void CompanyStore::setCompanyName(const QString &name)
{
    setSetting(QStringLiteral("company.name"), name);
}

// --- Registration -----------------------------------------------------------------

std::optional<RegistrationPolicy> CompanyStore::policyFromName(const QString &name)
{
    // The names match exactly, upper and lower case included. An unknown one gives nothing instead
    // of a default, so that each caller decides what that means.
    if (name == QLatin1String("open"))
        return RegistrationPolicy::Open;
    if (name == QLatin1String("domains"))
        return RegistrationPolicy::Domains;
    if (name == QLatin1String("invitation"))
        return RegistrationPolicy::Invitation;
    return std::nullopt;
}

QString CompanyStore::policyName(RegistrationPolicy policy)
{
    switch (policy) {
    case RegistrationPolicy::Open:
        return QStringLiteral("open");
    case RegistrationPolicy::Domains:
        return QStringLiteral("domains");
    case RegistrationPolicy::Invitation:
        return QStringLiteral("invitation");
    }
    // Reached only by a value outside the enumerators; it gives the same policy that the readers
    // fall back to.
    return QStringLiteral("invitation");
}

// A missing setting is turned into an empty text, which is no policy name, so it ends in the same
// fallback as an unknown one.
RegistrationPolicy CompanyStore::registrationPolicy()
{
    // A new server lets only invited people in after its admin; opening it
    // up is the operator's choice.
    return policyFromName(setting(QStringLiteral("registration.policy")).value_or(QString()))
        .value_or(RegistrationPolicy::Invitation);
}

// Skipping empty parts matters for an empty setting: it gives an empty list, not a list holding
// one empty domain. A stored "a,,b" gives a and b.
QStringList CompanyStore::registrationDomains()
{
    return setting(QStringLiteral("registration.domains"))
        .value_or(QString())
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The domains are written whatever the policy is, so an empty list clears the earlier ones. They
// are kept trimmed and in lower case, and a comparison has to use lower case too. The comma is the
// separator, so a domain must not contain one.
void CompanyStore::setRegistrationPolicy(RegistrationPolicy policy, const QStringList &domains)
{
    setSetting(QStringLiteral("registration.policy"), policyName(policy));
    QStringList cleaned;
    for (const QString &domain : domains)
        cleaned.append(domain.trimmed().toLower());
    setSetting(QStringLiteral("registration.domains"), cleaned.join(QLatin1Char(',')));
}

// --- Field schema -------------------------------------------------------------------

namespace {

// A field's label in each language the program shows; "label" stays the
// English one, for programs that read no "labels".
Json labels(const char *en, const char *de, const char *fr, const char *es, const char *pl)
{
    return Json { { "en", en }, { "de", de }, { "fr", fr }, { "es", es }, { "pl", pl } };
}

} // namespace

// What fieldSchema() gives while no usable schema is stored. Options come in two shapes: categ_id
// lists objects with value and label, detailed_type lists pairs of value and label. The default of
// categ_id is again a pair, and its 1 and "All" have to match an entry of categories.
Json CompanyStore::defaultFieldSchema()
{
    const Json categories = Json::array({ Json { { "value", 1 }, { "label", "All" } },
                                          Json { { "value", 2 }, { "label", "All / Saleable" } },
                                          Json { { "value", 3 }, { "label", "All / Goods" } } });
    // Json::array is spelled out for the nested lists because a plain brace list whose elements
    // are all pairs starting with a text, such as the options of detailed_type, would become a
    // JSON object.
    return Json::array({
        Json { { "name", "name" },
               { "label", "Product Name" },
               { "labels",
                 labels("Product Name", "Produktname", "Nom du produit", "Nombre del producto",
                        "Nazwa produktu") },
               { "type", "char" },
               { "required", true },
               { "order", 1 } },
        Json { { "name", "default_code" },
               { "label", "Internal Reference" },
               { "labels",
                 labels("Internal Reference", "Interne Referenz", "Référence interne",
                        "Referencia interna", "Numer wewnętrzny") },
               { "type", "char" },
               { "order", 2 },
               { "description", "The product's reference (SKU)" } },
        Json { { "name", "list_price" },
               { "label", "Sales Price" },
               { "labels",
                 labels("Sales Price", "Verkaufspreis", "Prix de vente", "Precio de venta",
                        "Cena sprzedaży") },
               { "type", "float" },
               { "order", 3 },
               { "defaultValue", 0 } },
        Json { { "name", "description_sale" },
               { "label", "Sales Description" },
               { "labels",
                 labels("Sales Description", "Verkaufsbeschreibung", "Description de vente",
                        "Descripción de venta", "Opis sprzedażowy") },
               { "type", "text" },
               { "order", 4 } },
        Json { { "name", "categ_id" },
               { "label", "Product Category" },
               { "labels",
                 labels("Product Category", "Produktkategorie", "Catégorie de produit",
                        "Categoría de producto", "Kategoria produktu") },
               { "type", "many2one" },
               { "relation", "product.category" },
               { "required", true },
               { "order", 5 },
               { "options", categories },
               { "defaultValue", Json::array({ 1, "All" }) } },
        Json { { "name", "detailed_type" },
               { "label", "Product Type" },
               { "labels",
                 labels("Product Type", "Produkttyp", "Type de produit", "Tipo de producto",
                        "Typ produktu") },
               { "type", "selection" },
               { "order", 6 },
               { "options",
                 Json::array({ Json::array({ "consu", "Consumable" }),
                               Json::array({ "service", "Service" }),
                               Json::array({ "product", "Storable Product" }) }) },
               { "defaultValue", "consu" } },
        Json { { "name", "image_1920" },
               { "label", "Image" },
               { "labels", labels("Image", "Bild", "Image", "Imagen", "Zdjęcie") },
               { "type", "binary" },
               { "order", 7 } },
        Json { { "name", "barcode" },
               { "label", "Barcode" },
               { "labels",
                 labels("Barcode", "Barcode", "Code-barres", "Código de barras", "Kod kreskowy") },
               { "type", "char" },
               { "optional", true },
               { "order", 8 } },
        Json { { "name", "standard_price" },
               { "label", "Cost" },
               { "labels", labels("Cost", "Kosten", "Coût", "Coste", "Koszt") },
               { "type", "float" },
               { "optional", true },
               { "order", 9 } },
        Json { { "name", "weight" },
               { "label", "Weight" },
               { "labels", labels("Weight", "Gewicht", "Poids", "Peso", "Waga") },
               { "type", "float" },
               { "optional", true },
               { "order", 10 } },
        Json { { "name", "sale_ok" },
               { "label", "Can be Sold" },
               { "labels",
                 labels("Can be Sold", "Kann verkauft werden", "Peut être vendu", "Se puede vender",
                        "Można sprzedawać") },
               { "type", "boolean" },
               { "optional", true },
               { "order", 11 },
               { "defaultValue", true } },
        Json { { "name", "purchase_ok" },
               { "label", "Can be Purchased" },
               { "labels",
                 labels("Can be Purchased", "Kann eingekauft werden", "Peut être acheté",
                        "Se puede comprar", "Można kupować") },
               { "type", "boolean" },
               { "optional", true },
               { "order", 12 },
               { "defaultValue", true } },
    });
}

// Returns the first problem found, or nothing when the schema may be stored. It stores nothing
// itself, and setFieldSchema() does not call it, so the check has to come before that call. An
// empty list passes.
std::optional<QString> CompanyStore::checkFieldSchema(const Json &fields)
{
    if (!fields.is_array())
        return QStringLiteral("the schema must be a list of fields");
    QStringList seen;
    for (const Json &field : fields) {
        // For an element that is no object, such as a number, text() is empty and the check ends
        // here. The lookups further down can therefore rely on having an object.
        const QString name = text(field, "name");
        if (name.isEmpty())
            return QStringLiteral("every field needs a text \"name\"");
        if (seen.contains(name))
            return QStringLiteral("the field %1 appears twice").arg(name);
        seen.append(name);
        if (text(field, "type").isEmpty())
            return QStringLiteral("the field %1 needs a text \"type\"").arg(name);
        // The flags may be missing, but when present they must be real booleans: 1 or "true" is
        // refused.
        for (const char *flag : { "required", "optional", "visible" }) {
            if (field.contains(flag) && !field[flag].is_boolean())
                return QStringLiteral("\"%1\" of %2 must be true or false")
                    .arg(QLatin1String(flag), name);
        }
        if (field.contains("labels")) {
            const Json &labels = field["labels"];
            if (!labels.is_object())
                return QStringLiteral("\"labels\" of %1 must be an object of texts").arg(name);
            for (const auto &[language, label] : labels.items()) {
                if (!label.is_string())
                    return QStringLiteral("\"labels\" of %1 must be an object of texts").arg(name);
            }
        }
        // Looks at the JSON type, not at the value: 2 passes, while 2.0 is a floating-point number
        // and is refused.
        if (field.contains("order") && !field["order"].is_number_integer())
            return QStringLiteral("\"order\" of %1 must be a whole number").arg(name);
    }
    return std::nullopt;
}

// A missing or unreadable schema gives the default, while a stored empty list is an array and
// stays an empty schema. The cache holds the finished object with its "fields" wrapper, not the
// bare list.
Json CompanyStore::fieldSchema()
{
    revalidate();
    if (!m_fieldSchema) {
        const auto stored = setting(QStringLiteral("schema.fields"));
        Json fields = stored ? parsed(*stored) : Json();
        if (!fields.is_array())
            fields = defaultFieldSchema();
        m_fieldSchema = Json { { "fields", fields } };
    }
    return *m_fieldSchema;
}

void CompanyStore::setFieldSchema(const Json &fields)
{
    setSetting(QStringLiteral("schema.fields"), QString::fromStdString(fields.dump()));
}

// Removes the row instead of storing a copy of the default, so the server goes on following
// defaultFieldSchema() when that changes.
void CompanyStore::resetFieldSchema()
{
    removeSetting(QStringLiteral("schema.fields"));
}

// --- Price rules --------------------------------------------------------------------

Json CompanyStore::priceRules()
{
    const auto stored = setting(QStringLiteral("price.rules"));
    if (!stored)
        return nullptr;
    // Stored only after the check, in the checked form; read again through
    // it, so a rule a later version no longer takes is not sent out.
    auto read = PriceRules::fromJson(parsed(*stored));
    if (const auto *rules = std::get_if<PriceRules>(&read))
        return rules->toJson();
    // A stored rule set that is refused reads as JSON null, just as if none were stored; its row
    // stays in the table.
    return nullptr;
}

// Checks and stores in one call, unlike the field schema. A returned text is the problem, and then
// nothing was written; nothing returned means the rules are stored.
std::optional<QString> CompanyStore::setPriceRules(const Json &rules)
{
    auto read = PriceRules::fromJson(rules);
    if (const auto *problem = std::get_if<QString>(&read))
        return *problem;
    setSetting(QStringLiteral("price.rules"),
               QString::fromStdString(std::get<PriceRules>(read).toJson().dump()));
    return std::nullopt;
}

void CompanyStore::resetPriceRules()
{
    removeSetting(QStringLiteral("price.rules"));
}

// --- CRM ----------------------------------------------------------------------------

Json CompanyStore::crmSettings()
{
    const auto stored = setting(QStringLiteral("crm.connection"));
    Json settings = stored ? parsed(*stored) : Json();
    // Unreadable text counts as no connection. An object without "type" is returned as it is, so
    // callers have to treat an empty type as well. The secrets in the result are still sealed;
    // crmSecret() opens one.
    if (!settings.is_object())
        settings = Json { { "type", "none" } };
    return settings;
}

const QStringList &CompanyStore::crmSecretKeys()
{
    // The OAuth app's secret, and whatever each shop system keeps sealed.
    static const QStringList keys = [] {
        // The list is built once, at the first call, so a connector that all() gave only later
        // would be missed. The contains() test keeps a name shared by several connectors from
        // appearing twice, which would make setCrmSettings seal that value twice.
        QStringList names { QStringLiteral("clientSecret") };
        for (const CrmConnector *connector : CrmConnectors::all()) {
            for (const QString &name : connector->serverSecretNames()) {
                if (!names.contains(name))
                    names.append(name);
            }
        }
        return names;
    }();
    return keys;
}

// Gives the first sealed value found, as it is stored and without opening it: AI keys first, then
// identity providers, second-factor secrets and the CRM connection. It works on the given database
// alone and uses neither the caches nor the SecretBox. Nothing is returned when none of these
// places holds one.
std::optional<QString> CompanyStore::oneSealedSecret(Database &db)
{
    for (const char *statement :
         { "SELECT api_key FROM ai_providers LIMIT 1",
           "SELECT client_secret FROM oauth_providers LIMIT 1",
           "SELECT totp_secret FROM users WHERE totp_secret IS NOT NULL LIMIT 1" }) {
        if (const auto row = db.selectOne(QString::fromLatin1(statement)))
            return row->value(0).toString();
    }
    const auto crm
        = db.selectOne(QStringLiteral("SELECT value FROM settings WHERE key = 'crm.connection'"));
    if (!crm)
        return std::nullopt;
    const Json stored = Json::parse(crm->value(0).toString().toStdString(), nullptr, false);
    for (const QString &name : crmSecretKeys()) {
        // The temporary std::string lives until the end of the full expression, so the pointer is
        // valid for the length of the call.
        const QString sealed = text(stored, name.toStdString().c_str());
        if (!sealed.isEmpty())
            return sealed;
    }
    return std::nullopt;
}

// Expects the secrets in plain text and seals those named by crmSecretKeys(). Passing in the
// result of crmSettings() would seal them a second time, and crmSecret() would then give sealed
// text. The whole connection is replaced, so a secret left out is gone.
void CompanyStore::setCrmSettings(const Json &settings)
{
    Json stored = settings;
    for (const QString &name : crmSecretKeys()) {
        const std::string key = name.toStdString();
        if (stored.contains(key) && stored[key].is_string())
            stored[key]
                = m_box.seal(QString::fromStdString(stored[key].get<std::string>())).toStdString();
    }
    setSetting(QStringLiteral("crm.connection"), QString::fromStdString(stored.dump()));
}

// The key has to be one of crmSecretKeys(), since other fields are stored unsealed and open()
// expects sealed text. Nothing is returned when the connection lacks it.
std::optional<QString> CompanyStore::crmSecret(const char *key)
{
    const QString sealed = text(crmSettings(), key);
    if (sealed.isEmpty())
        return std::nullopt;
    return m_box.open(sealed);
}

// Each branch picks its fields by name, which keeps the secrets out of the answer; copying the
// settings whole would include them in sealed form. A field that is missing goes out as an empty
// text. A type without a branch here is reported as "none", so a new shop system needs its own.
Json CompanyStore::crmConnectionInfo()
{
    const Json settings = crmSettings();
    const QString type = text(settings, "type");
    if (type == QLatin1String("odoo")) {
        return Json { { "configured", true },
                      { "connectionInfo",
                        Json { { "crmType", "odoo" },
                               { "url", text(settings, "url").toStdString() },
                               { "dbName", text(settings, "dbName").toStdString() } } } };
    }
    if (type == QLatin1String("shopify")) {
        return Json {
            { "configured", true },
            { "connectionInfo",
              Json { { "crmType", "shopify" },
                     { "shopDomain", text(settings, "shopDomain").toStdString() },
                     { "clientId", text(settings, "clientId").toStdString() },
                     { "oauthCallbackUrl", text(settings, "oauthCallbackUrl").toStdString() } } }
        };
    }
    if (type == QLatin1String("woocommerce")) {
        return Json { { "configured", true },
                      { "connectionInfo",
                        Json { { "crmType", "woocommerce" },
                               { "url", text(settings, "url").toStdString() } } } };
    }
    // The server's own catalogue: the program saves through the backend.
    return Json { { "configured", false }, { "connectionInfo", Json { { "crmType", "none" } } } };
}

std::optional<QString> CompanyStore::shopifyClientSecret()
{
    return crmSecret("clientSecret");
}

// --- AI -----------------------------------------------------------------------------

bool CompanyStore::aiEnabled()
{
    return setting(QStringLiteral("ai.enabled")).value_or(QStringLiteral("true"))
        == QLatin1String("true");
}

void CompanyStore::setAiEnabled(bool enabled)
{
    setSetting(QStringLiteral("ai.enabled"),
               enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

// The cache holds the keys opened, so that they are unsealed once per load and not at each call.
// Pass withKeys only where the result stays inside the server.
Json CompanyStore::aiProviders(bool withKeys)
{
    revalidate();
    if (!m_aiProviders) {
        Json list = Json::array();
        // The lowest priority number comes first, and the id settles ties: with 0 for both,
        // "claude" comes before "openai".
        const auto rows = m_db.select(
            QStringLiteral("SELECT id, provider, name, api_key, model, base_url, enabled, priority"
                           " FROM ai_providers ORDER BY priority, id"));
        for (const QSqlRecord &row : rows) {
            Json provider { { "id", row.value(0).toString().toStdString() },
                            { "provider", row.value(1).toString().toStdString() },
                            { "name", row.value(2).toString().toStdString() } };
            provider["apiKey"] = m_box.open(row.value(3).toString()).toStdString();
            provider["model"] = row.value(4).toString().toStdString();
            // NULL and an empty text both mean that no address was set, and the field is then left
            // out instead of being sent empty.
            if (!row.value(5).isNull() && !row.value(5).toString().isEmpty())
                provider["baseUrl"] = row.value(5).toString().toStdString();
            provider["enabled"] = row.value(6).toInt() != 0;
            provider["priority"] = row.value(7).toInt();
            list.push_back(provider);
        }
        m_aiProviders = std::move(list);
    }
    if (withKeys)
        return *m_aiProviders;
    // Works on a copy: erasing from the cached list would take the keys away from later calls that
    // ask for them.
    Json list = *m_aiProviders;
    for (Json &provider : list)
        provider.erase("apiKey");
    return list;
}

// Replaces the whole row, so the caller has to send the complete provider. With only "provider"
// and "model" given, an existing row gets an empty key, enabled true and priority 0. An unknown
// type throws before anything is written.
void CompanyStore::upsertAiProvider(const Json &provider)
{
    const QString type = text(provider, "provider");
    if (!aiProviderTypes.contains(type))
        throw std::invalid_argument(
            "the provider must be one of claude, openai, gemini, mistral, ollama");
    QString id = text(provider, "id");
    // Without an id the type serves as one, so a second "openai" without an id replaces the first.
    // Two providers of one type need ids of their own.
    if (id.isEmpty())
        id = type;
    const QString baseUrl = text(provider, "baseUrl");
    m_db.execute(
        QStringLiteral(
            "INSERT INTO ai_providers (id, provider, name, api_key, model, base_url, enabled, "
            "priority)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (id) DO UPDATE SET provider = excluded.provider, name = excluded.name,"
            " api_key = excluded.api_key, model = excluded.model, base_url = excluded.base_url,"
            " enabled = excluded.enabled, priority = excluded.priority"),
        { id, type, text(provider, "name").isEmpty() ? type : text(provider, "name"),
          m_box.seal(text(provider, "apiKey")), text(provider, "model"),
          baseUrl.isEmpty() ? QVariant() : QVariant(baseUrl),
          provider.value("enabled", true) ? 1 : 0, provider.value("priority", 0) });
    changed();
}

bool CompanyStore::removeAiProvider(const QString &id)
{
    const bool removed
        = m_db.execute(QStringLiteral("DELETE FROM ai_providers WHERE id = ?"), { id }) > 0;
    // Called even when no row was deleted; that costs a reload and changes nothing else. The
    // return value tells whether the id existed.
    changed();
    return removed;
}

// --- Identity providers -------------------------------------------------------------

QList<CompanyStore::OAuthProviderConfig> CompanyStore::oauthProviders()
{
    // The client secrets in the returned list are open, so it must not go out to a program as it
    // is.
    revalidate();
    if (m_oauthProviders)
        return *m_oauthProviders;
    QList<OAuthProviderConfig> list;
    const auto rows = m_db.select(
        QStringLiteral("SELECT id, name, authorization_url, token_url, userinfo_url,"
                       " client_id, client_secret, scopes FROM oauth_providers ORDER BY id"));
    for (const QSqlRecord &row : rows) {
        // The values fill OAuthProviderConfig by position, so the order of the selected columns
        // has to match the order of its members. A column added in the middle would shift the ones
        // after it.
        list.append({ row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                      row.value(3).toString(), row.value(4).toString(), row.value(5).toString(),
                      m_box.open(row.value(6).toString()), row.value(7).toString() });
    }
    m_oauthProviders = list;
    return list;
}

std::optional<CompanyStore::OAuthProviderConfig> CompanyStore::oauthProvider(const QString &id)
{
    for (const OAuthProviderConfig &provider : oauthProviders()) {
        if (provider.id == id)
            return provider;
    }
    return std::nullopt;
}

// Takes clientSecret in plain text and seals it here. An existing row with this id is overwritten
// in every other column, so a config with an empty secret replaces the stored one.
void CompanyStore::upsertOAuthProvider(const OAuthProviderConfig &p)
{
    m_db.execute(
        QStringLiteral(
            "INSERT INTO oauth_providers (id, name, authorization_url, token_url, userinfo_url,"
            " client_id, client_secret, scopes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (id) DO UPDATE SET name = excluded.name,"
            " authorization_url = excluded.authorization_url, token_url = excluded.token_url,"
            " userinfo_url = excluded.userinfo_url, client_id = excluded.client_id,"
            " client_secret = excluded.client_secret, scopes = excluded.scopes"),
        { p.id, p.name, p.authorizationUrl, p.tokenUrl, p.userinfoUrl, p.clientId,
          m_box.seal(p.clientSecret), p.scopes });
    changed();
}

bool CompanyStore::removeOAuthProvider(const QString &id)
{
    const bool removed
        = m_db.execute(QStringLiteral("DELETE FROM oauth_providers WHERE id = ?"), { id }) > 0;
    changed();
    return removed;
}

// --- Version --------------------------------------------------------------------------

Json CompanyStore::latestVersion(const QString &platform)
{
    const auto stored = setting(QStringLiteral("version.") + platform);
    Json version = stored ? parsed(*stored) : Json();
    // Without a readable entry for the platform the server names its own version, with no
    // downloadUrl.
    if (!version.is_object())
        version = Json { { "version", MARBLEWEFT_SERVER_VERSION } };
    return version;
}

void CompanyStore::setLatestVersion(const QString &platform, const QString &version,
                                    const QString &downloadUrl)
{
    // The stored object is built anew and not merged, so an empty downloadUrl also drops the one
    // stored before.
    Json value { { "version", version.toStdString() } };
    if (!downloadUrl.isEmpty())
        value["downloadUrl"] = downloadUrl.toStdString();
    setSetting(QStringLiteral("version.") + platform, QString::fromStdString(value.dump()));
}
