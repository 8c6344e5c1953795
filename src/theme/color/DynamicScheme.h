#pragma once

#include "theme/color/Hct.h"
#include "theme/color/TonalPalette.h"

namespace material {

// The inputs every dynamic colour is resolved against: the source colour,
// brightness, contrast level and the six key palettes.
struct DynamicScheme
{
    Hct sourceColorHct;
    bool isDark;
    double contrastLevel;
    TonalPalette primaryPalette;
    TonalPalette secondaryPalette;
    TonalPalette tertiaryPalette;
    TonalPalette neutralPalette;
    TonalPalette neutralVariantPalette;
    TonalPalette errorPalette;
};

} // namespace material
