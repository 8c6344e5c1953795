/*
 * Turns a hue, chroma and L* tone into an sRGB colour. Requests that are practically grey, black
 * or white leave early; the rest first go through Newton's method on CAM16 lightness J, and a 0
 * from it sends control to a geometric search. That search cuts the RGB cube with the plane of
 * constant Y, finds the polygon side whose hues enclose the target and halves it down to
 * neighbouring 8-bit levels. Linear RGB and Y run from 0 to 100 throughout, and the helpers take
 * hues in radians.
 */
#include "theme/color/HctSolver.h"

#include "theme/color/ViewingConditions.h"

#include <array>
#include <cmath>
#include <numbers>

namespace material {

namespace {

using Vec3 = std::array<double, 3>;

// Linear RGB to the CAM16 cone responses already multiplied by the standard
// viewing conditions' discount and luminance factors, and back.
constexpr double scaledDiscountFromLinrgb[3][3] = {
    { 0.001200833568784504, 0.002389694492170889, 0.0002795742885861124 },
    { 0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398 },
    { 0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076 },
};
constexpr double linrgbFromScaledDiscount[3][3] = {
    { 1373.2198709594231, -1100.4251190754821, -7.278681089101213 },
    { -271.815969077903, 559.6580465940733, -32.46047482791194 },
    { 1.9622899599665666, -57.173814538844006, 308.7233197812385 },
};
// The weights sum to 1, so linear white (100, 100, 100) has Y = 100, on the same scale as the
// channels.
constexpr double yFromLinrgb[3] = { 0.2126, 0.7152, 0.0722 };

// The linear values halfway between neighbouring 8-bit sRGB levels: crossing
// one of these planes is the only place the rounded colour can change.
const std::array<double, 255> &criticalPlanes()
{
    // Built once on the first call and shared afterwards, which keeps the pow calls out of the
    // bisection loop.
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> result {};
        for (int i = 0; i < 255; ++i) {
            const double normalized = (i + 0.5) / 255.0;
            // Plane 0 lies at level 0.5: 0.5 / 255 is about 0.00196, which takes the linear branch
            // and gives about 0.0152.
            result[i] = normalized <= 0.040449936
                ? normalized / 12.92 * 100.0
                : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
        }
        return result;
    }();
    return planes;
}

Vec3 multiply(const Vec3 &row, const double matrix[3][3])
{
    Vec3 out;
    matrixMultiply(row.data(), matrix, out.data());
    return out;
}

double sanitizeRadians(double angle)
{
    // fmod keeps the sign of its first argument, so four full turns are added first: -pi/2 becomes
    // 7.5 pi and then 1.5 pi. Angles below -8 pi would still come out negative.
    return std::fmod(angle + std::numbers::pi * 8.0, std::numbers::pi * 2.0);
}

double trueDelinearized(double rgbComponent)
{
    const double normalized = rgbComponent / 100.0;
    const double delinearized = normalized <= 0.0031308
        ? normalized * 12.92
        : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // Left unrounded on purpose, because the critical plane helpers need to know on which side of
    // a half level the value lies.
    return delinearized * 255.0;
}

double chromaticAdaptation(double component)
{
    // The power is taken of the magnitude and the sign restored afterwards, since pow of a
    // negative base with a fractional exponent is NaN.
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted)
{
    const double adaptedAbs = std::abs(adapted);
    // Solves the forward formula for af. Magnitudes above 400, which the forward curve cannot
    // reach, would give a negative base, so they are clamped to 0.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue angle in radians of a linear RGB colour.
double hueOf(const Vec3 &linrgb)
{
    const Vec3 scaledDiscount = multiply(linrgb, scaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(scaledDiscount[0]);
    const double gA = chromaticAdaptation(scaledDiscount[1]);
    const double bA = chromaticAdaptation(scaledDiscount[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True when b comes before c on the way round from a in the direction of increasing angle.
    // Measuring both from a handles the wrap: for a = 6, b = 0.1, c = 1 the distances are about
    // 0.38 and 1.28, so the order holds.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3 &source, double t, const Vec3 &target)
{
    return { source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
             source[2] + (target[2] - source[2]) * t };
}

Vec3 setCoordinate(const Vec3 &source, double coordinate, const Vec3 &target, int axis)
{
    // Needs the two points to differ on this axis, or the division is by zero; bisectToLimit skips
    // axes where they are equal.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// The n-th of the twelve edges of the RGB cube, intersected with the plane
// of constant Y; {-1,-1,-1} when that edge does not reach it.
Vec3 nthVertex(double y, int n)
{
    const double kR = yFromLinrgb[0];
    const double kG = yFromLinrgb[1];
    const double kB = yFromLinrgb[2];
    // n / 4 selects the channel to solve for and n % 4 runs the other two through the corners
    // (0,0), (0,100), (100,0), (100,100). For y = 50 and n = 5, b = 0 and r = 100, so g = (50 -
    // 21.26) / 0.7152, about 40.2, and the vertex is valid.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double g = coordA;
        const double b = coordB;
        const double r = (y - g * kG - b * kB) / kR;
        return isBounded(r) ? Vec3 { r, g, b } : Vec3 { -1, -1, -1 };
    }
    if (n < 8) {
        const double b = coordA;
        const double r = coordB;
        const double g = (y - r * kR - b * kB) / kG;
        return isBounded(g) ? Vec3 { r, g, b } : Vec3 { -1, -1, -1 };
    }
    const double r = coordA;
    const double g = coordB;
    const double b = (y - r * kR - g * kG) / kB;
    return isBounded(b) ? Vec3 { r, g, b } : Vec3 { -1, -1, -1 };
}

// The two vertices of the constant-Y polygon whose hues enclose the target hue.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue)
{
    Vec3 left { -1, -1, -1 };
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        // Real vertices have no negative channel, so testing the first one is enough to spot the
        // missing marker.
        if (mid[0] < 0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            // With a single vertex known, both ends coincide and the enclosing arc is still the
            // full circle.
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // The second vertex cuts that circle into two arcs and the one holding the target is kept.
        // From then on only vertices inside the current arc can shrink it.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return { left, right };
}

Vec3 midpoint(const Vec3 &a, const Vec3 &b)
{
    return { (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0 };
}

int criticalPlaneBelow(double x)
{
    // Plane i sits at level i + 0.5, hence the shift: level 100.2 lies between plane 99 below and
    // plane 100 above.
    return int(std::floor(x - 0.5));
}

int criticalPlaneAbove(double x)
{
    return int(std::ceil(x - 0.5));
}

// Narrows the enclosing segment down to neighbouring critical planes.
Vec3 bisectToLimit(double y, double targetHue)
{
    const auto segment = bisectToSegment(y, targetHue);
    Vec3 left = segment[0];
    double leftHue = hueOf(left);
    Vec3 right = segment[1];
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane = -1;
        int rPlane = 255;
        // The planes are rounded outwards from the segment, so the direction of rounding depends
        // on which end is lower on this axis.
        if (left[axis] < right[axis]) {
            lPlane = criticalPlaneBelow(trueDelinearized(left[axis]));
            rPlane = criticalPlaneAbove(trueDelinearized(right[axis]));
        } else {
            lPlane = criticalPlaneAbove(trueDelinearized(left[axis]));
            rPlane = criticalPlaneBelow(trueDelinearized(right[axis]));
        }
        // The widest gap, from -1 to 255, is 256 planes, and eight halvings bring that to 1. The
        // midpoint is strictly between the two, so it stays a valid index from 0 to 254.
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const double midPlaneCoordinate = criticalPlanes()[mPlane];
            const Vec3 mid = setCoordinate(left, midPlaneCoordinate, right, axis);
            const double midHue = hueOf(mid);
            // Only the left hue has to be tracked, because the test asks whether the target lies
            // between left and mid; otherwise it must lie beyond mid.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return midpoint(left, right);
}

// Newton's method on J for the in-gamut case; 0 when the colour is out of gamut.
Argb findResultByJ(double hueRadians, double chroma, double y)
{
    // Starting guess, for example J = 55 for Y = 25. A good start matters because only five rounds
    // are allowed.
    double j = std::sqrt(y) * 11.0;
    const ViewingConditions &vc = ViewingConditions::standard();
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int iterationRound = 0; iterationRound < 5; ++iterationRound) {
        const double jNormalized = j / 100.0;
        // Zero chroma or zero J is handled apart to avoid dividing by zero.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // With the hue fixed, a and b share one unknown magnitude, gamma, which is solved directly
        // from t and p2.
        const double gamma
            = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled { inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                            inverseChromaticAdaptation(bA) };
        const Vec3 linrgb = multiply(scaled, linrgbFromScaledDiscount);
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj
            = yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1] + yFromLinrgb[2] * linrgb[2];
        // The Newton step below divides by this value, so it must be positive.
        if (fnj <= 0)
            return 0;
        // The fifth round is accepted even without convergence. With y = 25, j = 55 and a computed
        // Y of 30, a step gives 55 - 5 * 55 / 60, about 50.4.
        if (iterationRound == 4 || std::abs(fnj - y) < 0.002) {
            // The small excess over 100 tolerates rounding error at the gamut boundary.
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb.data());
        }
        // Newton step: Y grows roughly with J squared.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

} // namespace

Argb HctSolver::solveToArgb(double hueDegrees, double chroma, double lstar)
{
    // Hue has no visible effect here, so the tone alone decides the grey.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * std::numbers::pi;
    const double y = yFromLstar(lstar);
    const Argb exactAnswer = findResultByJ(hueRadians, chroma, y);
    if (exactAnswer != 0)
        return exactAnswer;
    // Chroma is no longer passed on: the search walks the surface of the cube, where hue and Y fix
    // the answer.
    const Vec3 linrgb = bisectToLimit(y, hueRadians);
    return argbFromLinrgb(linrgb.data());
}

} // namespace material
