#include "theme/AppThemeType.h"

namespace AppThemeTypes {

namespace {

struct Entry
{
    AppThemeType type;
    const char *name;
    const char *displayName;
    const char *description;
};

// Display names and descriptions are text ids, read in the interface's language.
constexpr Entry entries[] = {
    { AppThemeType::Ocean, "ocean", /*% "Ocean" */ QT_TRID_NOOP("theme_name_ocean"),
      /*% "Calm cyan tones" */ QT_TRID_NOOP("theme_description_ocean") },
    { AppThemeType::Sage, "sage", /*% "Sage" */ QT_TRID_NOOP("theme_name_sage"),
      /*% "Soft green tones" */ QT_TRID_NOOP("theme_description_sage") },
    { AppThemeType::Mocha, "mocha", /*% "Mocha" */ QT_TRID_NOOP("theme_name_mocha"),
      /*% "Warm brown tones" */ QT_TRID_NOOP("theme_description_mocha") },
    { AppThemeType::Slate, "slate", /*% "Slate" */ QT_TRID_NOOP("theme_name_slate"),
      /*% "Neutral gray tones" */ QT_TRID_NOOP("theme_description_slate") },
    { AppThemeType::Rose, "rose", /*% "Rose" */ QT_TRID_NOOP("theme_name_rose"),
      /*% "Soft pink tones" */ QT_TRID_NOOP("theme_description_rose") },
    { AppThemeType::Amethyst, "amethyst", /*% "Amethyst" */ QT_TRID_NOOP("theme_name_amethyst"),
      /*% "Rich purple tones" */ QT_TRID_NOOP("theme_description_amethyst") },
    { AppThemeType::Midnight, "midnight", /*% "Dark Mode" */ QT_TRID_NOOP("theme_name_midnight"),
      /*% "Easy on the eyes" */ QT_TRID_NOOP("theme_description_midnight") },
};

// Searches by type, so rows need not follow the enumerator order; an unlisted value gets the ocean
// row and the reference stays valid.
const Entry &entry(AppThemeType type)
{
    for (const Entry &e : entries) {
        if (e.type == type)
            return e;
    }
    return entries[0];
}

} // namespace

const QList<AppThemeType> &all()
{
    static const QList<AppThemeType> types = [] {
        QList<AppThemeType> list;
        for (const Entry &e : entries)
            list.append(e.type);
        return list;
    }();
    return types;
}

QString name(AppThemeType type)
{
    return QString::fromLatin1(entry(type).name);
}

std::optional<AppThemeType> fromName(const QString &name)
{
    for (const Entry &e : entries) {
        if (name == QLatin1StringView(e.name))
            return e.type;
    }
    // "Ocean" or an empty string ends here, and ThemeProvider then takes mocha.
    return std::nullopt;
}

QString displayName(AppThemeType type)
{
    return qtTrId(entry(type).displayName);
}

QString description(AppThemeType type)
{
    return qtTrId(entry(type).description);
}

bool isDark(AppThemeType type)
{
    return type == AppThemeType::Midnight;
}

} // namespace AppThemeTypes
