#pragma once

#include <QList>
#include <QMetaType>
#include <QRgb>
#include <QString>
#include <optional>

// The seven colour themes, in the order the theme picker lists them.
// Six light themes differ only in their seed colour; midnight is the dark one.
enum class AppThemeType { Ocean, Sage, Mocha, Slate, Rose, Amethyst, Midnight };
Q_DECLARE_METATYPE(AppThemeType)

namespace AppThemeTypes {

const QList<AppThemeType> &all();
// The name the preference store keeps ("ocean", "midnight", ...).
QString name(AppThemeType type);
// Exact, case-sensitive match of a stored name.
std::optional<AppThemeType> fromName(const QString &name);
// Display name and description in the interface's language.
QString displayName(AppThemeType type);
QString description(AppThemeType type);
bool isDark(AppThemeType type);

} // namespace AppThemeTypes
