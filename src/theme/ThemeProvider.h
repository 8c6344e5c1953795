#pragma once

#include "theme/AppThemeType.h"
#include "theme/ThemeData.h"

#include <QObject>

class QSettings;

// Holds the chosen colour theme and keeps it in the preference store.
// Mocha until a valid stored choice is read, and whenever none is stored.
class ThemeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        AppThemeType currentTheme READ currentTheme WRITE setTheme NOTIFY currentThemeChanged)

public:
    static constexpr AppThemeType defaultTheme = AppThemeType::Mocha;

    // `preferences` may be null (nothing is read or written) and must
    // outlive the provider otherwise.
    explicit ThemeProvider(QSettings *preferences, QObject *parent = nullptr);

    AppThemeType currentTheme() const { return m_currentTheme; }
    void setTheme(AppThemeType type);
    ThemeData themeData() const;

Q_SIGNALS:
    void currentThemeChanged(AppThemeType theme);

private:
    void loadTheme();
    void storeTheme(AppThemeType type);

    QSettings *m_preferences;
    AppThemeType m_currentTheme = defaultTheme;
};
