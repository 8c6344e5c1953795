#pragma once

#include "theme/AppThemeType.h"
#include "theme/ThemeData.h"

// Turns a theme type into the colours, text styles and control colours every
// screen draws with.
class AppTheme
{
public:
    static ThemeData getTheme(AppThemeType type);
    static QColor getThemeSeedColor(AppThemeType type);

    // The Material 3 tonal-spot scheme of a seed, before this program's own
    // surfaces replace the neutral ones.
    static ColorScheme materialColorScheme(QRgb seed, bool isDark);

    static const QList<BoxShadow> &subtleShadow();
    static const QList<BoxShadow> &cardShadow();

private:
    static ThemeData buildTheme(QRgb seed, bool isDark);
};
