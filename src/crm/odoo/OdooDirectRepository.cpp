/*
 * Turns typed product values into Odoo records through the shared OdooDirectService. createProduct
 * writes the product.template first, because each attribute line refers to its id, then finds or
 * creates the attribute and its values and links them to the template. A failed template call
 * becomes the returned outcome, while a failed attribute is logged and passed over. Calls are
 * awaited one at a time, as later ones need ids from earlier ones. The sign-in state lives in the
 * service, which the credential methods here ask or clear.
 */
#include "crm/odoo/OdooDirectRepository.h"

#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "crm/odoo/OdooDirectService.h"

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QString templateModel = QStringLiteral("product.template");
const QString attributeModel = QStringLiteral("product.attribute");
const QString attributeValueModel = QStringLiteral("product.attribute.value");
const QString attributeLineModel = QStringLiteral("product.template.attribute.line");

// One term of an Odoo search domain, for example ["name", "=", "Color"].
json condition(const char *field, json value)
{
    return json::array({ json(field), json("="), std::move(value) });
}

json attributeValues(qint64 attributeId, const QString &value)
{
    return json { { "attribute_id", attributeId }, { "name", jsonText(value) } };
}

// For template 42, attribute 7 and values [3, 5] the value_ids field becomes [[6, 0, [3, 5]]]: a
// list of commands that holds one command.
json attributeLine(qint64 templateId, qint64 attributeId, json valueIds)
{
    // (6, 0, ids): the line's values become exactly these.
    return json { { "product_tmpl_id", templateId },
                  { "attribute_id", attributeId },
                  { "value_ids", json::array({ json::array({ 6, 0, std::move(valueIds) }) }) } };
}

// A domain is a list of terms, so even a single condition is wrapped: [["name", "=", "Color"]].
json attributeDomain(const json &name)
{
    return json::array({ condition("name", name) });
}

// Terms side by side in a domain must all hold. The attribute id is one of them because the same
// value name, such as "Large", may exist under several attributes.
json valueDomain(qint64 attributeId, const QString &value)
{
    return json::array(
        { condition("attribute_id", attributeId), condition("name", jsonText(value)) });
}

// The template's form: Odoo 16 and 17 open it here, 18 sends it on to its
// own address for it.
std::optional<QUrl> templateLink(const QString &serverUrl, qint64 templateId)
{
    // The service keeps its address without trailing slashes, so this gives exactly one. An
    // address without a host yields no link, and the product still counts as created.
    QUrl link(serverUrl + QStringLiteral("/web"));
    if (!link.isValid() || link.host().isEmpty())
        return std::nullopt;
    // For id 42 the link ends in /web#id=42&model=product.template&view_type=form.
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
    // The smaller image sizes are listed but image_1920 is not, so the full picture can still be
    // sent.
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

// The template's fields come from the typed values; of the product, just the attributes are used.
QCoro::Task<SaveOutcome>
OdooDirectRepository::createProduct(json typed, Product product,
                                    std::shared_ptr<ProgressIndicator> progress)
{
    ProductAttributes attributes = std::move(product.attributes);
    // Declared outside the try block, so it lives until the task ends, on success and on failure
    // alike.
    ProgressScope scope(std::move(progress));
    try {
        json values = json::object();
        // Fields left out here get Odoo's own defaults. For example {"id": 9, "name": "Lamp",
        // "barcode": null} is sent as {"name": "Lamp"}.
        for (const auto &[key, value] : typed.items()) {
            if (!fieldsNeverSent().contains(QString::fromStdString(key)) && !value.is_null()
                && !jsonTextForm(value).isEmpty())
                values[key] = value;
        }
        // Once this returns, the template exists in Odoo and nothing below removes it. A later
        // failure must not be reported as a failed save, or a second try would create the product
        // twice.
        const qint64 templateId = co_await m_service->create(templateModel, std::move(values));
        if (!attributes.isEmpty())
            co_await createProductAttributes(templateId, std::move(attributes));
        // The address is read after the calls, because a redirect followed during them may have
        // changed it.
        co_return CreatedProduct { json(templateId), templateLink(m_service->url(), templateId) };
    } catch (...) {
        co_return saveFailureOf(std::current_exception());
    }
}

QCoro::Task<> OdooDirectRepository::createProductAttributes(qint64 templateId,
                                                            ProductAttributes attributes)
{
    for (ProductAttribute &attribute : attributes) {
        // Copied before the attribute is moved away, as the warning below still needs the name.
        const QString name = attribute.name;
        // Each attribute has its own try block, so a failure in one does not keep the next from
        // being created. Records already made for a skipped attribute stay in Odoo.
        try {
            co_await createAttributeLine(templateId, std::move(attribute));
        } catch (const std::exception &e) {
            qCWarning(lcCrm).noquote()
                << "[OdooDirectRepository] Attribute" << name << "skipped:" << e.what();
        }
    }
}

// Reuses an attribute or value that Odoo already has under the same name, so two products with
// "Color" share one product.attribute record. If several match, the first id found is taken.
QCoro::Task<> OdooDirectRepository::createAttributeLine(qint64 templateId,
                                                        ProductAttribute attribute)
{
    const json name = jsonText(attribute.name);
    const QList<qint64> found = co_await m_service->search(attributeModel, attributeDomain(name));
    qint64 attributeId = 0;
    if (!found.isEmpty())
        attributeId = found.first();
    else
        attributeId = co_await m_service->create(attributeModel, named(name));

    // Starts as an array, not null, so an attribute without values still sends a list.
    json valueIds = json::array();
    for (const QString &value : std::as_const(attribute.values)) {
        // Asked anew for each value, so a name listed twice is created the first time and found
        // the second time.
        const QList<qint64> existing
            = co_await m_service->search(attributeValueModel, valueDomain(attributeId, value));
        qint64 valueId = 0;
        if (!existing.isEmpty())
            valueId = existing.first();
        else
            valueId = co_await m_service->create(attributeValueModel,
                                                 attributeValues(attributeId, value));
        valueIds.push_back(valueId);
    }

    // The line comes last because it needs the attribute's id and the ids of its values.
    co_await m_service->create(attributeLineModel,
                               attributeLine(templateId, attributeId, valueIds));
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
    // Kept by the task: the repository may be replaced while it waits.
    const auto service = m_service;
    const bool valid = co_await service->validateCredentials();
    if (!valid)
        service->clearCredentials();
    co_return valid;
}

QCoro::Task<> OdooDirectRepository::logout()
{
    // Forgets the credentials on this side; no request goes to Odoo.
    m_service->clearCredentials();
    // Nothing is awaited here, so this statement is what makes the function a coroutine that can
    // return a task.
    co_return;
}
