#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

// One shadow layer, as a card or panel casts it.
struct BoxShadow
{
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
};

struct TextStyle
{
    int pixelSize = 14;
    int weight = 400;
    qreal letterSpacing = 0;
    QColor color;

    // The font with size, weight and spacing on top of `base` (family and hinting).
    QFont font(const QFont &base = QFont()) const;
};

// The fifteen text styles; the enumerator names are also the values of the
// "textStyle" widget property that the style sheet selects on.
enum class TextRole {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};

namespace TextRoles {
const QList<TextRole> &all();
QString name(TextRole role);
} // namespace TextRoles

struct TextTheme
{
    TextStyle styles[15];

    const TextStyle &style(TextRole role) const { return styles[int(role)]; }
    TextStyle &style(TextRole role) { return styles[int(role)]; }
};

// The scheme roles the widgets draw with, after the surface replacements.
struct ColorScheme
{
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;
};

// Everything a screen draws with: the colour scheme, the text styles and the
// colours of the standard controls.
struct ThemeData
{
    bool isDark = false;
    QColor seedColor;
    ColorScheme colors;
    QColor windowBackground;
    TextTheme text;

    QColor appBarBackground, appBarText, appBarIcon;
    QColor cardBackground, cardBorder;
    QColor inputFill, inputBorder, inputErrorBorder, inputHint;
    QColor buttonText, buttonDisabledBackground, buttonDisabledText;
    QColor outlinedButtonText, outlinedButtonBorder;
    QColor chipBackground, chipBorder, chipLabel;
    QColor dialogBackground;
    QColor snackBarBackground, snackBarText, snackBarAction;
    QColor tabUnselected;
    QColor switchThumbOff, switchTrackOff, switchOutlineOff;
    QColor checkBoxBorder;
    QColor progressTrack;
    QColor divider;

    // Sizes shared by the style sheet and the painted widgets.
    static constexpr int cardRadius = 12;
    static constexpr int inputRadius = 8;
    static constexpr int chipRadius = 8;
    static constexpr int dialogRadius = 28;
    static constexpr int snackBarRadius = 12;
    static constexpr int listRowRadius = 8;
    static constexpr int checkBoxRadius = 4;
    static constexpr qreal checkBoxBorderWidth = 1.5;
    static constexpr int buttonHeight = 40;
    static constexpr int tabIndicatorHeight = 3;
};
