/*
 * Converts colours between 8-bit sRGB, linear RGB, luminance Y and L*, and holds small numeric
 * helpers. A colour's L* is found by linearising its channels, weighting them into Y and applying
 * the L* curve; argbFromLstar runs the same path backwards to a grey.
 */
#include "theme/color/ColorUtils.h"

#include <algorithm>
#include <cmath>

namespace material {

namespace {

// Rows are X, Y and Z, columns red, green and blue. The middle row adds up to 1, so white has Y =
// 100.
constexpr double srgbToXyz[3][3] = {
    { 0.41233895, 0.35762064, 0.18051042 },
    { 0.2126, 0.7152, 0.0722 },
    { 0.01932141, 0.11916382, 0.95034478 },
};

// CIE constants for the L* curve: epsilon = 216/24389, kappa = 24389/27.
constexpr double labEpsilon = 216.0 / 24389.0;
constexpr double labKappa = 24389.0 / 27.0;

double labF(double t)
{
    return t > labEpsilon ? std::pow(t, 1.0 / 3.0) : (labKappa * t + 16.0) / 116.0;
}

// Undoes labF. The cube is tested against the same epsilon, so the matching branch is chosen: L*
// 50 gives ft = 0.569, cube 0.184 and Y of about 18.4.
double labInvf(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > labEpsilon ? ft3 : (116.0 * ft - 16.0) / labKappa;
}

} // namespace

double linearized(int rgbComponent)
{
    const double normalized = rgbComponent / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

// Out-of-range input ends at 0 or 255: 120 would encode to 276 and is clamped to 255. Negative
// input takes the linear branch and never reaches the power.
int delinearized(double rgbComponent)
{
    const double normalized = rgbComponent / 100.0;
    const double delinearized = normalized <= 0.0031308
        ? normalized * 12.92
        : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return std::clamp(int(std::round(delinearized * 255.0)), 0, 255);
}

Argb argbFromLinrgb(const double linrgb[3])
{
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(Argb argb)
{
    const double linrgb[3] = { linearized(redFromArgb(argb)), linearized(greenFromArgb(argb)),
                               linearized(blueFromArgb(argb)) };
    const double y
        = srgbToXyz[1][0] * linrgb[0] + srgbToXyz[1][1] * linrgb[1] + srgbToXyz[1][2] * linrgb[2];
    return 116.0 * labF(y / 100.0) - 16.0;
}

Argb argbFromLstar(double lstar)
{
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

double signum(double value)
{
    return value < 0 ? -1.0 : (value == 0 ? 0.0 : 1.0);
}

double lerp(double start, double stop, double amount)
{
    return (1.0 - amount) * start + amount * stop;
}

double sanitizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here, while 725 is
    // already 5.
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

// `out` must not be the same array as `row`, since out[0] is written before row[0] is read again.
void matrixMultiply(const double row[3], const double matrix[3][3], double out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = row[0] * matrix[i][0] + row[1] * matrix[i][1] + row[2] * matrix[i][2];
}

} // namespace material
