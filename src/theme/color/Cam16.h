#pragma once

#include "theme/color/ColorUtils.h"

namespace material {

struct ViewingConditions;

// Colour appearance under CAM16: hue in degrees and chroma are what HCT
// takes from it; the other correlates come along with the computation.
struct Cam16
{
    double hue = 0;
    double chroma = 0;
    double j = 0;
    double q = 0;
    double m = 0;
    double s = 0;

    static Cam16 fromArgb(Argb argb);
    static Cam16 fromArgb(Argb argb, const ViewingConditions &conditions);
};

} // namespace material
