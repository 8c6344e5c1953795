#pragma once

#include <QString>

// One path segment taken from outside (ticket ids, OAuth provider keys),
// percent-encoded so it can neither add segments nor climb out of its parent
// path. Throws std::invalid_argument "Invalid path segment" for "", "." and
// "..", which no encoding makes safe.
QString encodePathSegment(const QString &value);
