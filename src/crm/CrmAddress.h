#pragma once

#include <QString>
#include <optional>

// CRM addresses as the backend's connection information and the stored
// credentials give them, made comparable and usable from this computer. A
// CRM running in a container is often configured under the container host
// alias, which only resolves inside the container; from here it is the
// local machine.
namespace CrmAddress {

inline constexpr QLatin1StringView containerHostAlias { "host.docker.internal" };
inline constexpr QLatin1StringView loopbackName { "localhost" };

// Trimmed, without trailing "/", the container host alias (all lower or all
// upper case) replaced by the loopback name.
QString prepareUrlForApi(const QString &address);
// Lower case, trimmed, without trailing "/", the alias replaced.
QString normalizeUrl(const QString &address);
// Lower case and trimmed.
QString normalizeDbName(const QString &name);
// Whether two configurations name the same CRM; false when any part is absent.
bool areCrmConfigsEqual(const std::optional<QString> &url1, const std::optional<QString> &db1,
                        const std::optional<QString> &url2, const std::optional<QString> &db2);

} // namespace CrmAddress
