#include "theme/ThemeProvider.h"

#include "storage/StorageKeys.h"
#include "theme/AppTheme.h"
#include "theme/ThemeLog.h"

#include <QSettings>

ThemeProvider::ThemeProvider(QSettings *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    // The preference store answers at once, so the stored theme is in place
    // before the first window is drawn and there is no flash of mocha.
    loadTheme();
}

void ThemeProvider::loadTheme()
{
    if (!m_preferences)
        return;
    const QVariant stored = m_preferences->value(QString(PreferenceKeys::appTheme));
    if (!stored.isValid())
        return;
    const AppThemeType type = AppThemeTypes::fromName(stored.toString()).value_or(defaultTheme);
    if (type != m_currentTheme) {
        m_currentTheme = type;
        Q_EMIT currentThemeChanged(m_currentTheme);
    }
}

void ThemeProvider::setTheme(AppThemeType type)
{
    if (type == m_currentTheme)
        return;
    m_currentTheme = type;
    Q_EMIT currentThemeChanged(m_currentTheme);
    storeTheme(type);
}

void ThemeProvider::storeTheme(AppThemeType type)
{
    if (!m_preferences)
        return;
    m_preferences->setValue(QString(PreferenceKeys::appTheme), AppThemeTypes::name(type));
    m_preferences->sync();
    // A failed write keeps the new theme for this run; it is only not remembered.
    if (m_preferences->status() != QSettings::NoError)
        qCWarning(lcTheme) << "[Theme] Could not store the theme choice";
}

ThemeData ThemeProvider::themeData() const
{
    return AppTheme::getTheme(m_currentTheme);
}
