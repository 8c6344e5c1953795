#include "backend/PathSegment.h"

#include <QUrl>
#include <stdexcept>

QString encodePathSegment(const QString &value)
{
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String(".."))
        throw std::invalid_argument("Invalid path segment");
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
