#pragma once

#include "theme/color/DynamicScheme.h"

namespace material {

// The default Material 3 scheme: a calm, low-chroma scheme whose primary
// keeps the source hue and whose tertiary is turned 60 degrees from it.
DynamicScheme schemeTonalSpot(const Hct &sourceColorHct, bool isDark, double contrastLevel = 0.0);

} // namespace material
