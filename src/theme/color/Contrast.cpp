/*
 * Measures contrast between tones and finds tones that reach a ratio. Tones are converted to
 * luminance, where the ratio formula can be solved directly, and the answer is converted back.
 * lighter and darker return -1 on failure; the Unsafe pair returns 100 or 0 instead, which may
 * fall short of the ratio.
 */
#include "theme/color/Contrast.h"

#include "theme/color/ColorUtils.h"

#include <algorithm>
#include <cmath>

namespace material::Contrast {

namespace {

// The order of the arguments does not matter. White on black gives 105 / 5 = 21, the largest ratio
// for Y in 0..100.
double ratioOfYs(double y1, double y2)
{
    const double lighterY = std::max(y1, y2);
    const double darkerY = std::min(y1, y2);
    return (lighterY + 5.0) / (darkerY + 5.0);
}

} // namespace

double ratioOfTones(double toneA, double toneB)
{
    toneA = std::clamp(toneA, 0.0, 100.0);
    toneB = std::clamp(toneB, 0.0, 100.0);
    return ratioOfYs(yFromLstar(toneA), yFromLstar(toneB));
}

double lighter(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double darkY = yFromLstar(tone);
    // The ratio formula solved for the lighter side: tone 0 at 4.5 needs Y = 17.5, about tone
    // 48.9, returned as 49.3.
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    const double delta = std::abs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04)
        return -1.0;
    // Tone is rounded to an 8-bit colour later; the margin keeps the ratio after rounding.
    const double returnValue = lstarFromY(lightY) + 0.4;
    if (returnValue < 0 || returnValue > 100)
        return -1.0;
    return returnValue;
}

double darker(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    const double lightY = yFromLstar(tone);
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    const double delta = std::abs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04)
        return -1.0;
    const double returnValue = lstarFromY(darkY) - 0.4;
    // An unreachable ratio shows up here: tone 50 at ratio 21 needs Y of about -3.9, which maps to
    // a negative tone.
    if (returnValue < 0 || returnValue > 100)
        return -1.0;
    return returnValue;
}

double lighterUnsafe(double tone, double ratio)
{
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

} // namespace material::Contrast
