#pragma once

#include <cstdint>

// Conversions between ARGB, linear RGB, XYZ and L*, and the small numeric
// helpers the colour science shares. Linear RGB and Y are on a 0..100 scale.
namespace material {

using Argb = std::uint32_t;

constexpr Argb argbFromRgb(int red, int green, int blue)
{
    return 0xFF000000u | (Argb(red & 0xFF) << 16) | (Argb(green & 0xFF) << 8) | Argb(blue & 0xFF);
}
constexpr int redFromArgb(Argb argb)
{
    return int((argb >> 16) & 0xFF);
}
constexpr int greenFromArgb(Argb argb)
{
    return int((argb >> 8) & 0xFF);
}
constexpr int blueFromArgb(Argb argb)
{
    return int(argb & 0xFF);
}

double linearized(int rgbComponent);
int delinearized(double rgbComponent);
Argb argbFromLinrgb(const double linrgb[3]);
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
Argb argbFromLstar(double lstar);

double signum(double value);
double lerp(double start, double stop, double amount);
double sanitizeDegrees(double degrees);
void matrixMultiply(const double row[3], const double matrix[3][3], double out[3]);

} // namespace material
