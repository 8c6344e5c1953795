#pragma once

#include <QString>
#include <QStringList>

// Reports leave the machine: whatever in them looks like a credential is
// replaced by "[redacted]" before they are kept. `knownSecrets` are values the
// caller knows to be secret (the tokens held right now).
QString scrubSecrets(QString text, const QStringList &knownSecrets = {});
