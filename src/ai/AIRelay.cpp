#include "ai/AIRelay.h"

QString AIRelayAccess::originFor(const QString &providerId) const
{
    // StripTrailingSlash keeps the slash of a bare "https://host/".
    QString base = backend.toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The id comes from the backend: encoded, it stays one path segment.
    return base + QStringLiteral("/api/ai/relay/")
        + QString::fromUtf8(QUrl::toPercentEncoding(providerId));
}
