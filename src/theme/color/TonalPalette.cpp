/*
 * Solves each requested tone afresh from the stored hue and chroma.
 */
#include "theme/color/TonalPalette.h"

#include "theme/color/HctSolver.h"

namespace material {

Argb TonalPalette::tone(double tone) const
{
    return HctSolver::solveToArgb(m_hue, m_chroma, tone);
}

} // namespace material
