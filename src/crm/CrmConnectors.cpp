/*
 * Keeps one static connector per shop system and answers every lookup from that table. find goes
 * through it in order and gives null when no type matches. forConnection builds on find and falls
 * back to the first entry, even for information without a "crmType", so its result is never null.
 */
#include "common/JsonMembers.h"
#include "crm/CrmConnector.h"
#include "crm/odoo/OdooConnector.h"
#include "crm/shopify/ShopifyConnector.h"

#include <array>

namespace {

// The table: one entry per shop system. The first one stands for a
// connection whose type no entry knows.
const OdooConnector odoo;
const ShopifyConnector shopify;
// The pointers refer to static objects, so callers must not delete them.
const std::array<const CrmConnector *, 2> table { &odoo, &shopify };

} // namespace

CrmConnector::~CrmConnector() = default;

nlohmann::ordered_json CrmConnector::serverFields(nlohmann::ordered_json fields) const
{
    return fields;
}

const CrmConnector *CrmConnectors::find(const QString &type)
{
    for (const CrmConnector *connector : table) {
        if (connector->type().compare(type, Qt::CaseInsensitive) == 0)
            return connector;
    }
    return nullptr;
}

const CrmConnector *CrmConnectors::forConnection(const nlohmann::ordered_json &info)
{
    const CrmConnector *connector = find(connectionText(info, "crmType").value_or(QString()));
    return connector ? connector : table.front();
}

QList<const CrmConnector *> CrmConnectors::all()
{
    return QList<const CrmConnector *>(table.begin(), table.end());
}

std::optional<QString> connectionText(const nlohmann::ordered_json &info, const char *name)
{
    return JsonMembers::text(info, name);
}
