/*
 * Builds colours from hue, chroma and tone or from ARGB; both routes end in one constructor that
 * measures the coordinates from the ARGB value.
 */
#include "theme/color/Hct.h"

#include "theme/color/Cam16.h"
#include "theme/color/HctSolver.h"

namespace material {

Hct::Hct(Argb argb)
    : m_argb(argb)
{
    const Cam16 cam = Cam16::fromArgb(argb);
    m_hue = cam.hue;
    m_chroma = cam.chroma;
    m_tone = lstarFromArgb(argb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    // The getters may therefore differ from these arguments.
    return Hct(HctSolver::solveToArgb(hue, chroma, tone));
}

Hct Hct::fromArgb(Argb argb)
{
    return Hct(argb);
}

} // namespace material
