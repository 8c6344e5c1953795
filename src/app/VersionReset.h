#pragma once

#include <QString>

class Preferences;

// "1.2.0+42": the program's version text and build number.
QString currentVersionMarker();

// Empties the preference store (keeping language and theme) when the
// installed version changed since the last start, then records the current
// version. Never fails outward.
void resetCacheOnVersionChange(Preferences &preferences, const QString &currentMarker);
