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

constexpr Entry entries[] = {
    { AppThemeType::ocean, "ocean", "Ocean", "Calm cyan tones" },
    { AppThemeType::sage, "sage", "Sage", "Soft green tones" },
    { AppThemeType::mocha, "mocha", "Mocha", "Warm brown tones" },
    { AppThemeType::slate, "slate", "Slate", "Neutral gray tones" },
    { AppThemeType::rose, "rose", "Rose", "Soft pink tones" },
    { AppThemeType::amethyst, "amethyst", "Amethyst", "Rich purple tones" },
    { AppThemeType::midnight, "midnight", "Dark Mode", "Easy on the eyes" },
};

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
    return std::nullopt;
}

QString displayName(AppThemeType type)
{
    return QString::fromLatin1(entry(type).displayName);
}

QString description(AppThemeType type)
{
    return QString::fromLatin1(entry(type).description);
}

bool isDark(AppThemeType type)
{
    return type == AppThemeType::midnight;
}

} // namespace AppThemeTypes
