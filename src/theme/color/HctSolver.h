#pragma once

#include "theme/color/ColorUtils.h"

namespace material {

// Finds the sRGB colour with a given CAM16 hue, chroma and L* tone. When the
// chroma is out of gamut it keeps hue and tone and returns the most chromatic
// colour there is.
class HctSolver
{
public:
    static Argb solveToArgb(double hueDegrees, double chroma, double lstar);
};

} // namespace material
