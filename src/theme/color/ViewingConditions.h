#pragma once

namespace material {

// The CAM16 viewing conditions: the environment the colour appearance model
// assumes. Only the standard conditions are used (D65 white, an adapting
// luminance from a mid-grey L* 50 background, average surround).
struct ViewingConditions
{
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    double rgbD[3] = { 0, 0, 0 };
    double fl = 0;
    double fLRoot = 0;
    double z = 0;

    static ViewingConditions make(const double whitePoint[3], double adaptingLuminance,
                                  double backgroundLstar, double surround,
                                  bool discountingIlluminant);
    static const ViewingConditions &standard();
};

} // namespace material
