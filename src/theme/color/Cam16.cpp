/*
 * Computes how a colour appears under given viewing conditions. The ARGB value is linearised,
 * turned into XYZ and then cone responses, which are adapted to the conditions; hue, lightness and
 * chroma are derived from the adapted values. Alpha plays no part.
 */
#include "theme/color/Cam16.h"

#include "theme/color/ViewingConditions.h"

#include <cmath>
#include <numbers>

namespace material {

Cam16 Cam16::fromArgb(Argb argb)
{
    return fromArgb(argb, ViewingConditions::standard());
}

Cam16 Cam16::fromArgb(Argb argb, const ViewingConditions &vc)
{
    const double redL = linearized(redFromArgb(argb));
    const double greenL = linearized(greenFromArgb(argb));
    const double blueL = linearized(blueFromArgb(argb));
    const double x = 0.41233895 * redL + 0.35762064 * greenL + 0.18051042 * blueL;
    const double y = 0.2126 * redL + 0.7152 * greenL + 0.0722 * blueL;
    const double z = 0.01932141 * redL + 0.11916382 * greenL + 0.95034478 * blueL;

    const double cone[3] = {
        0.401288 * x + 0.650173 * y - 0.051461 * z,
        -0.250268 * x + 1.204414 * y + 0.045854 * z,
        -0.002079 * x + 0.048952 * y + 0.953127 * z,
    };
    double adapted[3];
    for (int i = 0; i < 3; ++i) {
        const double discounted = vc.rgbD[i] * cone[i];
        // The power is taken of the magnitude and the sign put back afterwards, because a negative
        // base with a fractional exponent gives NaN. The quotient keeps each response between -400
        // and 400.
        const double af = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
        adapted[i] = signum(discounted) * 400.0 * af / (af + 27.13);
    }
    const double rA = adapted[0];
    const double gA = adapted[1];
    const double bA = adapted[2];

    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double atanDegrees = std::atan2(b, a) * 180.0 / std::numbers::pi;
    // atan2 answers in -180..180, so a negative angle is moved up one turn: -30 becomes 330.
    const double hue = atanDegrees < 0 ? atanDegrees + 360.0
        : atanDegrees >= 360           ? atanDegrees - 360.0
                                       : atanDegrees;

    const double ac = p2 * vc.nbb;
    // Lightness is relative to white: a response equal to vc.aw gives 100.
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // The 0.305 keeps the divisor above zero for black, where a, b and u are all 0; t and chroma
    // then come out as 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
    const double chroma = alpha * std::sqrt(j / 100.0);

    Cam16 cam;
    cam.hue = hue;
    cam.chroma = chroma;
    cam.j = j;
    cam.q = q;
    cam.m = chroma * vc.fLRoot;
    cam.s = 50.0 * std::sqrt((alpha * vc.c) / (vc.aw + 4.0));
    return cam;
}

} // namespace material
