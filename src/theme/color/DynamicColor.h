#pragma once

#include "theme/color/ColorUtils.h"
#include "theme/color/DynamicScheme.h"
#include "theme/color/TonalPalette.h"

#include <functional>
#include <optional>
#include <string>

namespace material {

// The contrast ratio a colour needs against its background at each
// contrast level: reduced (-1), standard (0), medium (0.5), high (1).
struct ContrastCurve
{
    double low;
    double normal;
    double medium;
    double high;

    double get(double contrastLevel) const;
};

enum class TonePolarity { Darker, Lighter, Nearer, Farther };

struct ToneDeltaPair;

// A colour role whose tone is chosen from the scheme and then moved until it
// has the contrast its curve asks for against its background(s), and keeps
// its distance to a partner role.
struct DynamicColor
{
    using PaletteFunction = std::function<TonalPalette(const DynamicScheme &)>;
    using ToneFunction = std::function<double(const DynamicScheme &)>;
    using ColorFunction = std::function<DynamicColor(const DynamicScheme &)>;
    using PairFunction = std::function<ToneDeltaPair(const DynamicScheme &)>;

    std::string name;
    PaletteFunction palette;
    ToneFunction tone;
    bool isBackground = false;
    ColorFunction background = {};
    ColorFunction secondBackground = {};
    std::optional<ContrastCurve> contrastCurve = std::nullopt;
    PairFunction toneDeltaPair = {};

    double getTone(const DynamicScheme &scheme) const;
    Argb getArgb(const DynamicScheme &scheme) const;

    // The tone with at least `ratio` against `bgTone`, lighter or darker as
    // suits the background best.
    static double foregroundTone(double bgTone, double ratio);
    static bool tonePrefersLightForeground(double tone);
    static bool toneAllowsLightForeground(double tone);
};

// Two roles whose tones keep at least `delta` apart, for example a container
// and the colour drawn on top of or beside it.
struct ToneDeltaPair
{
    DynamicColor roleA;
    DynamicColor roleB;
    double delta;
    TonePolarity polarity;
    bool stayTogether;
};

} // namespace material
