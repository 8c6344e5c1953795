#include "ai/AIRelay.h"

QString AIRelayAccess::originFor(const QString &providerId) const
{
    QString base = backend.toString(QUrl::StripTrailingSlash);
    // The id comes from the backend: encoded, it stays one path segment.
    return base + QStringLiteral("/api/ai/relay/")
        + QString::fromUtf8(QUrl::toPercentEncoding(providerId));
}
