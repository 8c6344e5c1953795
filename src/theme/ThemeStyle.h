#pragma once

#include "theme/ThemeData.h"

#include <QPalette>
#include <QString>

class QWidget;

// Applies a theme to Qt Widgets: Fusion as the one base style everywhere,
// a palette, and a style sheet generated from the theme's tokens. Widgets
// choose a look with two dynamic properties the style sheet selects on:
// "variant" (outlined, text, tonal, chip, icon, fab, appBar, appBarTitle,
// card, dialog, snackBar, fieldLabel, supportingText) and "textStyle" (a TextRole name).
class ThemeStyle
{
public:
    static QPalette palette(const ThemeData &theme);
    static QString styleSheet(const ThemeData &theme);

    // Installs the base style once, then the palette and the style sheet; every
    // open window is restyled at once.
    static void apply(const ThemeData &theme);
    // The theme last applied (mocha's before the first apply); painted widgets draw with it.
    static const ThemeData &current();

    static void setVariant(QWidget *widget, const QString &variant);
    // Style sheet colour and size, plus the letter spacing a style sheet cannot set.
    static void setTextStyle(QWidget *widget, TextRole role);
    // Re-evaluates the style sheet after a dynamic property changed.
    static void repolish(QWidget *widget);

    static QString css(const QColor &color);
    // `overlay` at `opacity` over `base`: the state layers of hovered and pressed controls.
    static QColor blend(const QColor &base, const QColor &overlay, qreal opacity);
};
