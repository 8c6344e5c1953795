/*
 * Declares the colour roles as static factories, so the class itself holds no state and need not
 * be instantiated. What a role returns is a recipe rather than a finished colour:
 * tonalSpotColors() walks allColors(), takes the name from each entry and calls getArgb() with a
 * scheme to get the actual value. The same role can therefore be resolved against a light and a
 * dark scheme.
 */
#pragma once

#include "theme/color/DynamicColor.h"

#include <vector>

namespace material {

// The colour roles of a Material 3 scheme, as defined in the 2023 revision
// of the dynamic colour specification.
class MaterialDynamicColors
{
public:
    // Takes the scheme as an argument, unlike the role factories below, so the choice of surface
    // can depend on it.
    static DynamicColor highestSurface(const DynamicScheme &scheme);

    // Neutral roles. In Material naming, an "on" role colours text and icons drawn over the role
    // it is named after, so the two should be used as a pair.
    static DynamicColor background();
    static DynamicColor onBackground();
    static DynamicColor surface();
    static DynamicColor surfaceDim();
    static DynamicColor surfaceBright();
    static DynamicColor surfaceContainerLowest();
    static DynamicColor surfaceContainerLow();
    static DynamicColor surfaceContainer();
    static DynamicColor surfaceContainerHigh();
    static DynamicColor surfaceContainerHighest();
    static DynamicColor onSurface();
    static DynamicColor surfaceVariant();
    static DynamicColor onSurfaceVariant();
    static DynamicColor inverseSurface();
    static DynamicColor inverseOnSurface();
    static DynamicColor outline();
    static DynamicColor outlineVariant();
    static DynamicColor shadow();
    static DynamicColor scrim();
    static DynamicColor surfaceTint();

    // Accent roles follow one pattern per family: a strong colour, its content colour, then a
    // quieter container with its own content colour.
    static DynamicColor primary();
    static DynamicColor onPrimary();
    static DynamicColor primaryContainer();
    static DynamicColor onPrimaryContainer();
    static DynamicColor inversePrimary();

    static DynamicColor secondary();
    static DynamicColor onSecondary();
    static DynamicColor secondaryContainer();
    static DynamicColor onSecondaryContainer();

    static DynamicColor tertiary();
    static DynamicColor onTertiary();
    static DynamicColor tertiaryContainer();
    static DynamicColor onTertiaryContainer();

    static DynamicColor error();
    static DynamicColor onError();
    static DynamicColor errorContainer();
    static DynamicColor onErrorContainer();

    // In Material 3 the fixed roles keep the same tone in light and dark schemes, unlike the
    // containers above.
    static DynamicColor primaryFixed();
    static DynamicColor primaryFixedDim();
    static DynamicColor onPrimaryFixed();
    static DynamicColor onPrimaryFixedVariant();
    static DynamicColor secondaryFixed();
    static DynamicColor secondaryFixedDim();
    static DynamicColor onSecondaryFixed();
    static DynamicColor onSecondaryFixedVariant();
    static DynamicColor tertiaryFixed();
    static DynamicColor tertiaryFixedDim();
    static DynamicColor onTertiaryFixed();
    static DynamicColor onTertiaryFixedVariant();

    // Every role above, in a stable order (the classic roles first).
    static std::vector<DynamicColor> allColors();
};

} // namespace material
