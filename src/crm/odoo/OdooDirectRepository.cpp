#include "crm/odoo/OdooDirectRepository.h"

#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "crm/odoo/OdooDirectService.h"

#include <algorithm>
#include <cmath>
#include <optional>

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QString templateModel = QStringLiteral("product.template");
const QString attributeModel = QStringLiteral("product.attribute");
const QString attributeValueModel = QStringLiteral("product.attribute.value");
const QString attributeLineModel = QStringLiteral("product.template.attribute.line");
const QString templateValueModel = QStringLiteral("product.template.attribute.value");
const QString writeMethod = QStringLiteral("write");
const char *const referenceField = "default_code";
const char *const barcodeField = "barcode";

QString textAt(const json &values, const char *key)
{
    const auto it = values.find(key);
    return it == values.end() || it->is_null() ? QString() : jsonTextForm(*it);
}

// The template's price: its list price, else the cheapest variant's.
double basePrice(const json &values, const ProductVariants &variants)
{
    bool ok = false;
    const double listed = textAt(values, "list_price").toDouble(&ok);
    if (ok && std::isfinite(listed))
        return listed;
    std::optional<double> least;
    for (const ProductVariant &variant : variants) {
        const double price = variant.price.trimmed().toDouble(&ok);
        if (ok && std::isfinite(price))
            least = least ? std::min(*least, price) : price;
    }
    return least.value_or(0);
}

json templateValueDomain(qint64 templateId, qint64 valueId)
{
    return json::array({ json::array({ "product_tmpl_id", "=", templateId }),
                         json::array({ "product_attribute_value_id", "=", valueId }) });
}

json writeArgs(const QList<qint64> &ids, double extra)
{
    json list = json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return json::array({ std::move(list), json { { "price_extra", extra } } });
}

json condition(const char *field, json value)
{
    return json::array({ json(field), json("="), std::move(value) });
}

json fieldIs(const char *field, const QString &value)
{
    return json::array({ condition(field, jsonText(value)) });
}

// The fields a duplicate is looked up by, in order, with the values given.
QList<std::pair<const char *, QString>> lookupOrder(const QString &reference,
                                                    const QString &barcode)
{
    return { { referenceField, reference.trimmed() }, { barcodeField, barcode.trimmed() } };
}

json attributeValues(qint64 attributeId, const QString &value)
{
    return json { { "attribute_id", attributeId }, { "name", jsonText(value) } };
}

json attributeLine(qint64 templateId, qint64 attributeId, json valueIds)
{
    // (6, 0, ids): the line's values become exactly these.
    return json { { "product_tmpl_id", templateId },
                  { "attribute_id", attributeId },
                  { "value_ids", json::array({ json::array({ 6, 0, std::move(valueIds) }) }) } };
}

json attributeDomain(const json &name)
{
    return json::array({ condition("name", name) });
}

json valueDomain(qint64 attributeId, const QString &value)
{
    return json::array(
        { condition("attribute_id", attributeId), condition("name", jsonText(value)) });
}

// The template's form: Odoo 16 and 17 open it here, 18 sends it on to its
// own address for it.
std::optional<QUrl> templateLink(const QString &serverUrl, qint64 templateId)
{
    QUrl link(serverUrl + QStringLiteral("/web"));
    if (!link.isValid() || link.host().isEmpty())
        return std::nullopt;
    link.setFragment(QStringLiteral("id=%1&model=product.template&view_type=form").arg(templateId));
    return link;
}

json named(const json &name)
{
    return json { { "name", name } };
}

} // namespace

OdooDirectRepository::OdooDirectRepository(std::shared_ptr<OdooDirectService> service)
    : m_service(std::move(service))
{ }

const QSet<QString> &OdooDirectRepository::fieldsNeverSent()
{
    static const QSet<QString> names { QStringLiteral("id"),
                                       QStringLiteral("display_name"),
                                       QStringLiteral("create_uid"),
                                       QStringLiteral("create_date"),
                                       QStringLiteral("write_uid"),
                                       QStringLiteral("write_date"),
                                       QStringLiteral("product_variant_ids"),
                                       QStringLiteral("product_variant_id"),
                                       QStringLiteral("product_variant_count"),
                                       QStringLiteral("activity_ids"),
                                       QStringLiteral("activity_state"),
                                       QStringLiteral("activity_user_id"),
                                       QStringLiteral("activity_type_id"),
                                       QStringLiteral("activity_summary"),
                                       QStringLiteral("activity_date_deadline"),
                                       QStringLiteral("activity_exception_decoration"),
                                       QStringLiteral("activity_exception_icon"),
                                       QStringLiteral("activity_type_icon"),
                                       QStringLiteral("my_activity_date_deadline"),
                                       QStringLiteral("message_ids"),
                                       QStringLiteral("message_follower_ids"),
                                       QStringLiteral("message_is_follower"),
                                       QStringLiteral("message_partner_ids"),
                                       QStringLiteral("message_has_error"),
                                       QStringLiteral("message_has_sms_error"),
                                       QStringLiteral("message_attachment_count"),
                                       QStringLiteral("message_main_attachment_id"),
                                       QStringLiteral("website_message_ids"),
                                       QStringLiteral("__last_update"),
                                       QStringLiteral("image_1024"),
                                       QStringLiteral("image_512"),
                                       QStringLiteral("image_256"),
                                       QStringLiteral("image_128") };
    return names;
}

json OdooDirectRepository::filterProduct(const json &fieldValues) const
{
    return filterWithAlwaysKept(fieldValues, "detailed_type");
}

const QStringList &OdooDirectRepository::sourceUrlFields()
{
    static const QStringList names { QStringLiteral("x_source_url"),
                                     QStringLiteral("x_studio_source_url"),
                                     QStringLiteral("x_source_link") };
    return names;
}

void OdooDirectRepository::mapProductType(json &values, const OdooFields &fields)
{
    const QString wanted = textAt(values, "detailed_type").isEmpty()
        ? textAt(values, "type")
        : textAt(values, "detailed_type");
    const bool storable = wanted == QLatin1String("product")
        || (values.contains("is_storable") && values["is_storable"] == json(true));
    values.erase("detailed_type");
    values.erase("type");
    values.erase("is_storable");
    if (wanted.isEmpty() && !storable)
        return;
    const auto offers = [&fields](const char *field, const char *key) {
        return fields.value(QLatin1String(field)).selection.contains(QLatin1String(key));
    };
    const std::string kind = storable ? "product" : wanted.toStdString();
    if (fields.contains(QStringLiteral("detailed_type"))) { // Odoo 16 and 17
        values["detailed_type"] = offers("detailed_type", kind.c_str()) ? kind : "consu";
    } else if (storable && fields.contains(QStringLiteral("is_storable"))) { // Odoo 18
        values["type"] = "consu";
        values["is_storable"] = true;
    } else {
        values["type"] = offers("type", kind.c_str()) ? kind : "consu";
    }
}

json OdooDirectRepository::templateValues(const json &typed, const OdooFields &fields,
                                          const QString &sourceUrl)
{
    json values = json::object();
    for (const auto &[key, value] : typed.items()) {
        if (!fieldsNeverSent().contains(QString::fromStdString(key)) && !value.is_null()
            && !jsonTextForm(value).isEmpty())
            values[key] = value;
    }
    if (fields.isEmpty())
        return values;
    mapProductType(values, fields);
    QStringList missing;
    for (auto it = values.begin(); it != values.end();) {
        if (fields.contains(QString::fromStdString(it.key()))) {
            ++it;
        } else {
            missing.append(QString::fromStdString(it.key()));
            it = values.erase(it);
        }
    }
    if (!missing.isEmpty())
        qCInfo(lcCrm).noquote()
            << "[OdooDirectRepository] Fields this Odoo does not have, left out:"
            << missing.join(QLatin1String(", "));
    if (!sourceUrl.isEmpty()) {
        for (const QString &name : sourceUrlFields()) {
            if (fields.contains(name)) {
                values[name.toStdString()] = jsonText(sourceUrl);
                break;
            }
        }
    }
    return values;
}

QList<OdooPriceExtra> OdooDirectRepository::priceExtras(double basePrice,
                                                        const ProductAttributes &attributes,
                                                        const ProductVariants &variants)
{
    QList<OdooPriceExtra> extras;
    for (const ProductAttribute &attribute : attributes) {
        for (const QString &value : attribute.values) {
            std::optional<double> least;
            for (const ProductVariant &variant : variants) {
                bool ok = false;
                const double price = variant.price.trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(price)
                    || !variant.options.contains(std::pair(attribute.name, value)))
                    continue;
                least = least ? std::min(*least, price - basePrice) : price - basePrice;
            }
            if (least && std::abs(*least) >= 0.005)
                extras.append({ attribute.name, value, std::round(*least * 100) / 100 });
        }
    }
    return extras;
}

QCoro::Task<SaveOutcome>
OdooDirectRepository::createProduct(json typed, Product product,
                                    std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    try {
        const OdooFields fields = co_await m_service->templateFields();
        json values = templateValues(typed, fields, product.sourceUrl);
        const ProductVariants &variants = product.variants;
        const ProductAttributes lines = attributesOfVariants(product.attributes, variants);
        const double base = basePrice(values, variants);
        if (!values.contains("list_price") && base > 0
            && (fields.isEmpty() || fields.contains(QStringLiteral("list_price"))))
            values["list_price"] = base;
        const qint64 templateId = co_await m_service->create(templateModel, std::move(values));
        if (!lines.isEmpty()) {
            CreatedValues created = co_await createProductAttributes(templateId, lines);
            QList<OdooPriceExtra> extras = priceExtras(base, lines, variants);
            if (!extras.isEmpty())
                co_await setPriceExtras(templateId, std::move(extras), std::move(created));
        }
        co_return CreatedProduct { json(templateId), templateLink(m_service->url(), templateId) };
    } catch (...) {
        co_return saveFailureOf(std::current_exception());
    }
}

QCoro::Task<OdooDirectRepository::CreatedValues>
OdooDirectRepository::createProductAttributes(qint64 templateId, ProductAttributes attributes)
{
    CreatedValues created;
    for (ProductAttribute &attribute : attributes) {
        const QString name = attribute.name;
        try {
            created.insert(name, co_await createAttributeLine(templateId, std::move(attribute)));
        } catch (const std::exception &e) {
            qCWarning(lcCrm).noquote()
                << "[OdooDirectRepository] Attribute" << name << "skipped:" << e.what();
        }
    }
    co_return created;
}

QCoro::Task<QPair<qint64, QHash<QString, qint64>>>
OdooDirectRepository::createAttributeLine(qint64 templateId, ProductAttribute attribute)
{
    const json name = jsonText(attribute.name);
    const QList<qint64> found = co_await m_service->search(attributeModel, attributeDomain(name));
    qint64 attributeId = 0;
    if (!found.isEmpty())
        attributeId = found.first();
    else
        attributeId = co_await m_service->create(attributeModel, named(name));

    json valueIds = json::array();
    QHash<QString, qint64> byName;
    for (const QString &value : std::as_const(attribute.values)) {
        const QList<qint64> existing
            = co_await m_service->search(attributeValueModel, valueDomain(attributeId, value));
        qint64 valueId = 0;
        if (!existing.isEmpty())
            valueId = existing.first();
        else
            valueId = co_await m_service->create(attributeValueModel,
                                                 attributeValues(attributeId, value));
        valueIds.push_back(valueId);
        byName.insert(value, valueId);
    }

    co_await m_service->create(attributeLineModel,
                               attributeLine(templateId, attributeId, valueIds));
    co_return QPair<qint64, QHash<QString, qint64>>(attributeId, byName);
}

// Odoo makes a template attribute value per line value; its price_extra is
// what choosing that value adds to the template's price.
QCoro::Task<> OdooDirectRepository::setPriceExtras(qint64 templateId, QList<OdooPriceExtra> extras,
                                                   CreatedValues created)
{
    for (const OdooPriceExtra &extra : extras) {
        const qint64 valueId = created.value(extra.attribute).second.value(extra.value);
        if (valueId == 0)
            continue;
        try {
            const QList<qint64> ids = co_await m_service->search(
                templateValueModel, templateValueDomain(templateId, valueId));
            if (!ids.isEmpty())
                co_await m_service->execute(templateValueModel, writeMethod,
                                            writeArgs(ids, extra.extra));
        } catch (const std::exception &e) {
            qCWarning(lcCrm).noquote()
                << "[OdooDirectRepository] Price extra of" << extra.value << "skipped:" << e.what();
        }
    }
}

QCoro::Task<DuplicateLookup> OdooDirectRepository::findDuplicates(DuplicateQuery query)
{
    co_return co_await boundedLookup(matchingTemplates(std::move(query)));
}

QCoro::Task<QList<DuplicateMatch>> OdooDirectRepository::matchingTemplates(DuplicateQuery query)
{
    QList<DuplicateMatch> matches;
    for (const auto &[field, value] : lookupOrder(query.reference, query.barcode)) {
        if (value.isEmpty())
            continue;
        const QList<qint64> found
            = co_await m_service->search(templateModel, fieldIs(field, value));
        for (const qint64 id : found) {
            const QString existing = QString::number(id);
            const bool known = std::any_of(
                matches.cbegin(), matches.cend(),
                [&existing](const DuplicateMatch &match) { return match.existingId == existing; });
            if (!known)
                matches.append({ field == referenceField ? DuplicateMatch::Field::Reference
                                                         : DuplicateMatch::Field::Barcode,
                                 existing, templateLink(m_service->url(), id) });
        }
    }
    co_return matches;
}

json OdooDirectRepository::newProductDefaults() const
{
    return json { { "type", "consu" }, { "sale_ok", true }, { "purchase_ok", true } };
}

bool OdooDirectRepository::hasCredentials() const
{
    return m_service->hasCredentials();
}

QCoro::Task<bool> OdooDirectRepository::checkCredentials()
{
    return credentialsStillWork(m_service);
}

QCoro::Task<> OdooDirectRepository::logout()
{
    m_service->clearCredentials();
    co_return;
}
