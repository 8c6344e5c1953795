/*
 * Derives the palettes from the source hue with fixed chromas; tertiary turns it by 60 degrees,
 * wrapping 330 to 30, while error ignores the source entirely.
 */
#include "theme/color/SchemeTonalSpot.h"

namespace material {

DynamicScheme schemeTonalSpot(const Hct &sourceColorHct, bool isDark, double contrastLevel)
{
    const double hue = sourceColorHct.hue();
    return DynamicScheme {
        sourceColorHct,
        isDark,
        contrastLevel,
        TonalPalette(hue, 36.0),
        TonalPalette(hue, 16.0),
        TonalPalette(sanitizeDegrees(hue + 60.0), 24.0),
        TonalPalette(hue, 6.0),
        TonalPalette(hue, 8.0),
        TonalPalette(25.0, 84.0),
    };
}

} // namespace material
