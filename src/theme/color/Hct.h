#pragma once

#include "theme/color/ColorUtils.h"

namespace material {

// A colour as hue and chroma (CAM16, standard viewing conditions) and tone
// (L*). Always an sRGB colour: a request beyond the gamut is mapped into it.
class Hct
{
public:
    static Hct from(double hue, double chroma, double tone);
    static Hct fromArgb(Argb argb);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    Argb toArgb() const { return m_argb; }

private:
    explicit Hct(Argb argb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    Argb m_argb = 0;
};

} // namespace material
