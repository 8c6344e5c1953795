/*
 * Compares the stored marker of the last start with the current one and empties the preferences
 * when they differ. The caller passes the marker in, normally from currentVersionMarker().
 */
#include "app/VersionReset.h"

#include "storage/Preferences.h"
#include "storage/StorageKeys.h"

#include <QCoreApplication>
#include <QDebug>
#include <exception>
#include <optional>

QString currentVersionMarker()
{
    // The macro must expand to a string literal, since QStringLiteral accepts nothing else.
    return QCoreApplication::applicationVersion() + QLatin1Char('+')
        + QStringLiteral(MARBLEWEFT_BUILD_NUMBER);
}

void resetCacheOnVersionChange(Preferences &preferences, const QString &currentMarker)
{
    try {
        const std::optional<QString> installed
            = preferences.string(PreferenceKeys::installedVersion);
        // A first start has no stored marker, so nothing is cleared; "1.2.0+42" against "1.2.0+43"
        // is already a change.
        if (installed && *installed != currentMarker) {
            qInfo().noquote() << QStringLiteral(
                                     "[main] Version changed (%1 \u2192 %2), clearing cache")
                                     .arg(*installed, currentMarker);
            // Read before clear(), which would take them too; one that was never set stays unset.
            const auto locale = preferences.string(PreferenceKeys::appLocale);
            const auto theme = preferences.string(PreferenceKeys::appTheme);
            preferences.clear();
            if (locale)
                preferences.setString(PreferenceKeys::appLocale, *locale);
            if (theme)
                preferences.setString(PreferenceKeys::appTheme, *theme);
        }
        // Has to follow clear(), which would erase the marker as well.
        preferences.setString(PreferenceKeys::installedVersion, currentMarker);
    } catch (const std::exception &e) {
        qWarning().noquote() << "[main] Cache reset check failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "[main] Cache reset check failed: unknown error";
    }
}
