/*
 * Turns one seed colour into a flat list of named colours by building a scheme once and resolving
 * the roles against it in turn.
 */
#include "theme/color/MaterialScheme.h"

#include "theme/color/MaterialDynamicColors.h"
#include "theme/color/SchemeTonalSpot.h"

namespace material {

std::vector<std::pair<std::string, Argb>> tonalSpotColors(Argb seed, bool isDark)
{
    // Leaves the contrast level at its default of 0.0.
    const DynamicScheme scheme = schemeTonalSpot(Hct::fromArgb(seed), isDark);
    std::vector<std::pair<std::string, Argb>> colors;
    for (const DynamicColor &color : MaterialDynamicColors::allColors())
        colors.emplace_back(color.name, color.getArgb(scheme));
    return colors;
}

} // namespace material
