/*
 * Builds the colours and text styles of a theme from one seed colour and a light or dark flag.
 * getTheme looks both up for a theme type and passes them to buildTheme, which derives a Material
 * scheme from the seed, overwrites its main surfaces with fixed neutrals and then fills in the
 * control colours. Some of these are read from the scheme or from an earlier control colour, so
 * the order of the assignments matters. The shadows are separate constant lists that do not depend
 * on the theme.
 */
#include "theme/AppTheme.h"

#include "theme/color/MaterialScheme.h"

#include <QHash>

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores; the constants
// therefore spell out 0xFF for opaque.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Replaces the alpha of the value and does not scale it: 0xFF3F3F46 at 0.6 keeps its red, green
// and blue and gets an alpha of about 153 out of 255.
QColor withOpacity(QRgb value, qreal opacity)
{
    QColor color = QColor::fromRgba(value);
    color.setAlphaF(float(opacity));
    return color;
}

// For colours that are a QColor already, such as those of the scheme; the parameter is a copy, so
// the caller's colour keeps its alpha.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Light value / dark value, as most control colours come in pairs.
QColor pick(bool isDark, QRgb light, QRgb dark)
{
    return argb(isDark ? dark : light);
}

// Fills the styles by position: row i becomes styles[i], so moving a row changes which style gets
// its values. Row 7, titleMedium, gives a light theme size 16, weight 600, spacing 0.1 and colour
// 0xFF1E293B. A further row needs the array size and the loop bound raised together.
TextTheme textTheme(bool isDark)
{
    struct Row
    {
        int size;
        int weight;
        qreal spacing;
        QRgb light;
        QRgb dark;
    };
    static constexpr Row rows[15] = {
        { 57, 400, -0.25, 0xFF0F172A, 0xFFFAFAFA }, // displayLarge
        { 45, 400, 0, 0xFF0F172A, 0xFFFAFAFA }, // displayMedium
        { 36, 400, 0, 0xFF0F172A, 0xFFFAFAFA }, // displaySmall
        { 32, 700, -0.5, 0xFF0F172A, 0xFFFAFAFA }, // headlineLarge
        { 28, 700, -0.5, 0xFF0F172A, 0xFFFAFAFA }, // headlineMedium
        { 24, 600, -0.25, 0xFF0F172A, 0xFFFAFAFA }, // headlineSmall
        { 22, 600, -0.25, 0xFF0F172A, 0xFFFAFAFA }, // titleLarge
        { 16, 600, 0.1, 0xFF1E293B, 0xFFF4F4F5 }, // titleMedium
        { 14, 600, 0.1, 0xFF1E293B, 0xFFF4F4F5 }, // titleSmall
        { 16, 400, 0.15, 0xFF334155, 0xFFE4E4E7 }, // bodyLarge
        { 14, 400, 0.25, 0xFF334155, 0xFFE4E4E7 }, // bodyMedium
        { 12, 400, 0.4, 0xFF64748B, 0xFFA1A1AA }, // bodySmall
        { 14, 600, 0.1, 0xFF334155, 0xFFE4E4E7 }, // labelLarge
        { 12, 600, 0.5, 0xFF475569, 0xFFD4D4D8 }, // labelMedium
        { 11, 500, 0.5, 0xFF64748B, 0xFFA1A1AA }, // labelSmall
    };
    TextTheme theme;
    for (int i = 0; i < 15; ++i) {
        const Row &row = rows[i];
        theme.styles[i]
            = TextStyle { row.size, row.weight, row.spacing, argb(isDark ? row.dark : row.light) };
    }
    return theme;
}

} // namespace

// Collects the generated name and colour pairs in a hash, then copies them out field by field. A
// name absent from the hash gives an invalid QColor and no error, so each string must match the
// generator's spelling exactly.
ColorScheme AppTheme::materialColorScheme(QRgb seed, bool isDark)
{
    QHash<QString, QColor> roles;
    for (const auto &[name, value] : material::tonalSpotColors(seed, isDark))
        roles.insert(QString::fromStdString(name), argb(value));

    ColorScheme s;
    s.primary = roles.value(QStringLiteral("primary"));
    s.onPrimary = roles.value(QStringLiteral("onPrimary"));
    s.primaryContainer = roles.value(QStringLiteral("primaryContainer"));
    s.onPrimaryContainer = roles.value(QStringLiteral("onPrimaryContainer"));
    s.secondary = roles.value(QStringLiteral("secondary"));
    s.onSecondary = roles.value(QStringLiteral("onSecondary"));
    s.secondaryContainer = roles.value(QStringLiteral("secondaryContainer"));
    s.onSecondaryContainer = roles.value(QStringLiteral("onSecondaryContainer"));
    s.tertiary = roles.value(QStringLiteral("tertiary"));
    s.onTertiary = roles.value(QStringLiteral("onTertiary"));
    s.tertiaryContainer = roles.value(QStringLiteral("tertiaryContainer"));
    s.onTertiaryContainer = roles.value(QStringLiteral("onTertiaryContainer"));
    s.error = roles.value(QStringLiteral("error"));
    s.onError = roles.value(QStringLiteral("onError"));
    s.errorContainer = roles.value(QStringLiteral("errorContainer"));
    s.onErrorContainer = roles.value(QStringLiteral("onErrorContainer"));
    s.surface = roles.value(QStringLiteral("surface"));
    s.onSurface = roles.value(QStringLiteral("onSurface"));
    s.surfaceVariant = roles.value(QStringLiteral("surfaceVariant"));
    s.onSurfaceVariant = roles.value(QStringLiteral("onSurfaceVariant"));
    s.surfaceDim = roles.value(QStringLiteral("surfaceDim"));
    s.surfaceBright = roles.value(QStringLiteral("surfaceBright"));
    s.surfaceContainerLowest = roles.value(QStringLiteral("surfaceContainerLowest"));
    s.surfaceContainerLow = roles.value(QStringLiteral("surfaceContainerLow"));
    s.surfaceContainer = roles.value(QStringLiteral("surfaceContainer"));
    s.surfaceContainerHigh = roles.value(QStringLiteral("surfaceContainerHigh"));
    s.surfaceContainerHighest = roles.value(QStringLiteral("surfaceContainerHighest"));
    s.outline = roles.value(QStringLiteral("outline"));
    s.outlineVariant = roles.value(QStringLiteral("outlineVariant"));
    s.shadow = roles.value(QStringLiteral("shadow"));
    s.scrim = roles.value(QStringLiteral("scrim"));
    s.inverseSurface = roles.value(QStringLiteral("inverseSurface"));
    // The role is looked up with its words in another order than in the field's name.
    s.onInverseSurface = roles.value(QStringLiteral("inverseOnSurface"));
    s.inversePrimary = roles.value(QStringLiteral("inversePrimary"));
    s.surfaceTint = roles.value(QStringLiteral("surfaceTint"));
    return s;
}

QColor AppTheme::getThemeSeedColor(AppThemeType type)
{
    switch (type) {
    case AppThemeType::Ocean:
        return argb(0xFF0891B2);
    case AppThemeType::Sage:
        return argb(0xFF6B8E6B);
    case AppThemeType::Mocha:
        return argb(0xFFA47764);
    case AppThemeType::Slate:
        return argb(0xFF475569);
    case AppThemeType::Rose:
        return argb(0xFFDB2777);
    case AppThemeType::Amethyst:
        return argb(0xFF7C3AED);
    case AppThemeType::Midnight:
        return argb(0xFF60A5FA);
    }
    // Reached only by a value outside the cases, which gets the Ocean seed. With no default label,
    // compilers can warn when a new enumerator lacks a case.
    return argb(0xFF0891B2);
}

ThemeData AppTheme::getTheme(AppThemeType type)
{
    // The seed passes through QColor and back, which keeps 8-bit channels exactly.
    return buildTheme(getThemeSeedColor(type).rgba(), AppThemeTypes::isDark(type));
}

ThemeData AppTheme::buildTheme(QRgb seed, bool isDark)
{
    ThemeData t;
    t.isDark = isDark;
    t.seedColor = argb(seed);
    t.colors = materialColorScheme(seed, isDark);

    // The program's own neutral surfaces replace the tinted Material ones, so
    // every light theme shares them and only the accents follow the seed.
    ColorScheme &c = t.colors;
    // c is a reference, so these writes change t.colors itself. They have to follow
    // materialColorScheme, whose result would otherwise replace them. surfaceDim, surfaceBright
    // and surfaceVariant keep the values derived from the seed.
    c.surface = pick(isDark, 0xFFFFFFFF, 0xFF18181B);
    c.surfaceContainerLowest = pick(isDark, 0xFFFFFFFF, 0xFF09090B);
    c.surfaceContainerLow = pick(isDark, 0xFFF8FAFC, 0xFF18181B);
    c.surfaceContainer = pick(isDark, 0xFFF1F5F9, 0xFF27272A);
    c.surfaceContainerHigh = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    c.surfaceContainerHighest = pick(isDark, 0xFFCBD5E1, 0xFF52525B);
    t.windowBackground = pick(isDark, 0xFFF8FAFC, 0xFF18181B);
    t.text = textTheme(isDark);

    t.appBarBackground = pick(isDark, 0xFFFFFFFF, 0xFF18181B);
    t.appBarText = pick(isDark, 0xFF1E293B, 0xFFF4F4F5);
    t.appBarIcon = pick(isDark, 0xFF475569, 0xFFD4D4D8);

    t.cardBackground = pick(isDark, 0xFFFFFFFF, 0xFF27272A);
    t.cardBorder = isDark ? withOpacity(0xFF3F3F46, 0.6) : withOpacity(0xFFE2E8F0, 0.7);

    t.inputFill = pick(isDark, 0xFFF8FAFC, 0xFF27272A);
    // Copies the card border, which must be set by now.
    t.inputBorder = t.cardBorder;
    t.inputErrorBorder = argb(0xFFDC2626);
    // onSurfaceVariant is not among the overwritten roles, so the hint still follows the seed.
    t.inputHint = withOpacity(c.onSurfaceVariant, 0.6);

    // Runs opposite to appBarText: white in light themes, near-black in dark ones.
    t.buttonText = pick(isDark, 0xFFFFFFFF, 0xFF18181B);
    t.buttonDisabledBackground = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    t.buttonDisabledText = pick(isDark, 0xFF94A3B8, 0xFF71717A);
    t.outlinedButtonText = pick(isDark, 0xFF334155, 0xFFE4E4E7);
    t.outlinedButtonBorder = pick(isDark, 0xFFCBD5E1, 0xFF52525B);

    t.chipBackground = pick(isDark, 0xFFFFFFFF, 0xFF27272A);
    t.chipBorder = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    // Light themes take this from the scheme, so it can vary with the seed; dark themes share one
    // fixed grey.
    t.chipLabel = isDark ? argb(0xFFE4E4E7) : c.onSurfaceVariant;

    t.dialogBackground = pick(isDark, 0xFFFFFFFF, 0xFF27272A);
    // Darker than its text in light themes as well, which lets one light text colour serve both.
    t.snackBarBackground = pick(isDark, 0xFF1E293B, 0xFF52525B);
    t.snackBarText = argb(0xFFF8FAFC);
    // On the light themes' near-black notice the inverse primary reads well;
    // on the dark theme's grey notice it is too dark, and the primary is light.
    t.snackBarAction = isDark ? c.primary : c.inversePrimary;
    t.tabUnselected = pick(isDark, 0xFF64748B, 0xFFA1A1AA);

    t.switchThumbOff = pick(isDark, 0xFF94A3B8, 0xFF71717A);
    t.switchTrackOff = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    t.switchOutlineOff = pick(isDark, 0xFFCBD5E1, 0xFF52525B);
    t.checkBoxBorder = pick(isDark, 0xFF94A3B8, 0xFF71717A);
    t.progressTrack = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    t.divider = pick(isDark, 0xFFE2E8F0, 0xFF3F3F46);
    return t;
}

const QList<BoxShadow> &AppTheme::subtleShadow()
{
    // The alpha is 0.03 * 255 = 7.65, rounded to 8. The list is built on the first call and lives
    // until the program ends, so the returned reference stays valid.
    static const QList<BoxShadow> shadow { { QColor(0, 0, 0, qRound(0.03 * 255)), QPointF(0, 1),
                                             4 } };
    return shadow;
}

const QList<BoxShadow> &AppTheme::cardShadow()
{
    // The alphas come to 10 (from 10.2) and 5 (from 5.1), so the shadow with the larger offset is
    // the stronger one.
    static const QList<BoxShadow> shadow {
        { QColor(0, 0, 0, qRound(0.04 * 255)), QPointF(0, 2), 8 },
        { QColor(0, 0, 0, qRound(0.02 * 255)), QPointF(0, 1), 4 },
    };
    return shadow;
}
