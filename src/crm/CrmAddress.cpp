/*
 * Cleans CRM addresses and database names: prepareUrlForApi keeps the letter case for requests,
 * while the normalize functions drop it for the comparison in areCrmConfigsEqual.
 */
#include "crm/CrmAddress.h"

namespace CrmAddress {

namespace {

QString withoutTrailingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

QString prepareUrlForApi(const QString &address)
{
    // Trimming comes first, as a space after the last slash would hide it from the loop.
    QString prepared = withoutTrailingSlashes(address.trimmed());
    prepared.replace(containerHostAlias, loopbackName, Qt::CaseSensitive);
    // An alias in mixed case stays as it is.
    prepared.replace(QString(containerHostAlias).toUpper(), loopbackName, Qt::CaseSensitive);
    return prepared;
}

QString normalizeUrl(const QString &address)
{
    // Lowering the case first lets one replacement catch the alias in any spelling.
    QString normalized = withoutTrailingSlashes(address.toLower().trimmed());
    normalized.replace(containerHostAlias, loopbackName);
    return normalized;
}

QString normalizeDbName(const QString &name)
{
    return name.toLower().trimmed();
}

bool areCrmConfigsEqual(const std::optional<QString> &url1, const std::optional<QString> &db1,
                        const std::optional<QString> &url2, const std::optional<QString> &db2)
{
    if (!url1 || !db1 || !url2 || !db2)
        return false;
    return normalizeUrl(*url1) == normalizeUrl(*url2)
        && normalizeDbName(*db1) == normalizeDbName(*db2);
}

} // namespace CrmAddress
