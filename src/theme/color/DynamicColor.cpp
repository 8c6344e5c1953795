/*
 * Works out which tone a role takes in a scheme, and from it the colour in the role's palette.
 * getTone starts from the role's own tone and moves it when the contrast with its background is
 * too low. It resolves the background through getTone as well, so a chain of backgrounds has to
 * end at a role without one. Two roles joined by a toneDeltaPair are solved together, and each
 * returns its own half of the result.
 */
#include "theme/color/DynamicColor.h"

#include "theme/color/Contrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace material {

// Interpolates between the four ratios, which sit at levels -1, 0, 0.5 and 1; levels beyond the
// ends are pinned. With normal 4.5 and medium 7, level 0.25 gives 5.75.
double ContrastCurve::get(double contrastLevel) const
{
    if (contrastLevel <= -1.0)
        return low;
    if (contrastLevel < 0.0)
        return lerp(low, normal, (contrastLevel + 1.0) / 1.0);
    if (contrastLevel < 0.5)
        return lerp(normal, medium, contrastLevel / 0.5);
    if (contrastLevel < 1.0)
        return lerp(medium, high, (contrastLevel - 0.5) / 0.5);
    return high;
}

bool DynamicColor::tonePrefersLightForeground(double tone)
{
    return std::round(tone) < 60.0;
}

bool DynamicColor::toneAllowsLightForeground(double tone)
{
    return std::round(tone) <= 49.0;
}

// Tries both directions and measures the real ratios again, because the Unsafe calls may have
// fallen back to 100 or 0. Background 30 at ratio 4.5 gives about 73.7 on the light side; the dark
// side falls back to 0 and misses the ratio, so the light tone is returned.
double DynamicColor::foregroundTone(double bgTone, double ratio)
{
    const double lighterTone = Contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = Contrast::darkerUnsafe(bgTone, ratio);
    const double lighterRatio = Contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = Contrast::ratioOfTones(darkerTone, bgTone);
    if (tonePrefersLightForeground(bgTone)) {
        // When neither side reaches the ratio and they are about equal, light text reads better.
        const bool negligibleDifference = std::abs(lighterRatio - darkerRatio) < 0.1
            && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference
            ? lighterTone
            : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

Argb DynamicColor::getArgb(const DynamicScheme &scheme) const
{
    return palette(scheme).tone(getTone(scheme));
}

double DynamicColor::getTone(const DynamicScheme &scheme) const
{
    const bool decreasingContrast = scheme.contrastLevel < 0;

    if (toneDeltaPair) {
        // A paired role needs a background, and both roles need a contrast curve, as these are
        // used below without a check.
        const ToneDeltaPair pair = toneDeltaPair(scheme);
        const double delta = pair.delta;
        const double bgTone = background(scheme).getTone(scheme);

        const bool aIsNearer = pair.polarity == TonePolarity::Nearer
            || (pair.polarity == TonePolarity::Lighter && !scheme.isDark)
            || (pair.polarity == TonePolarity::Darker && scheme.isDark);
        const DynamicColor &nearer = aIsNearer ? pair.roleA : pair.roleB;
        const DynamicColor &farther = aIsNearer ? pair.roleB : pair.roleA;
        // Roles are told apart by name, so the two names in a pair must differ.
        const bool amNearer = name == nearer.name;
        // The farther role is moved up in dark schemes and down in light ones. Multiplying a tone
        // difference by this sign makes the gap positive in both.
        const double expansionDir = scheme.isDark ? 1.0 : -1.0;

        // First round: each role on its own, moved only when it lacks contrast.
        const double nContrast = nearer.contrastCurve->get(scheme.contrastLevel);
        const double fContrast = farther.contrastCurve->get(scheme.contrastLevel);
        const double nInitialTone = nearer.tone(scheme);
        double nTone = Contrast::ratioOfTones(bgTone, nInitialTone) >= nContrast
            ? nInitialTone
            : foregroundTone(bgTone, nContrast);
        const double fInitialTone = farther.tone(scheme);
        double fTone = Contrast::ratioOfTones(bgTone, fInitialTone) >= fContrast
            ? fInitialTone
            : foregroundTone(bgTone, fContrast);

        // Below normal contrast the tones are recomputed even when they pass, so that they come
        // down towards the lower ratio.
        if (decreasingContrast) {
            nTone = foregroundTone(bgTone, nContrast);
            fTone = foregroundTone(bgTone, fContrast);
        }

        // In a light scheme with delta 10, tones 90 and 85 have a gap of 5, so the farther becomes
        // 80. With the nearer at 5 the farther stops at 0, and the nearer is moved to 10 instead.
        if ((fTone - nTone) * expansionDir < delta) {
            // Second round: push the farther role away; third: pull the nearer one back.
            fTone = std::clamp(nTone + delta * expansionDir, 0.0, 100.0);
            if ((fTone - nTone) * expansionDir < delta)
                nTone = std::clamp(fTone - delta * expansionDir, 0.0, 100.0);
        }

        // Tones 50 to 59 sit between light and dark and read poorly either way.
        if (50.0 <= nTone && nTone < 60.0) {
            // The nearer role leaves the band in the expansion direction, and the farther one
            // follows if needed to keep delta: in a light scheme with delta 10 they become 49 and
            // at most 39.
            if (expansionDir > 0) {
                nTone = 60.0;
                fTone = std::max(fTone, nTone + delta * expansionDir);
            } else {
                nTone = 49.0;
                fTone = std::min(fTone, nTone + delta * expansionDir);
            }
        } else if (50.0 <= fTone && fTone < 60.0) {
            if (pair.stayTogether) {
                if (expansionDir > 0) {
                    nTone = 60.0;
                    fTone = std::max(fTone, nTone + delta * expansionDir);
                } else {
                    nTone = 49.0;
                    fTone = std::min(fTone, nTone + delta * expansionDir);
                }
            } else {
                // The nearer role stays put; the farther one moves further out, so the gap does
                // not shrink.
                fTone = expansionDir > 0 ? 60.0 : 49.0;
            }
        }
        return amNearer ? nTone : fTone;
    }

    double answer = tone(scheme);
    if (!background)
        return answer;

    // Contrast is measured against the background's resolved tone, which may differ from its
    // initial one.
    const double bgTone = background(scheme).getTone(scheme);
    const double desiredRatio = contrastCurve->get(scheme.contrastLevel);
    if (Contrast::ratioOfTones(bgTone, answer) < desiredRatio)
        answer = foregroundTone(bgTone, desiredRatio);
    if (decreasingContrast)
        answer = foregroundTone(bgTone, desiredRatio);

    // A background leaves the 50 to 59 band downwards, to a tone that allows light text. On tone
    // 98 at ratio 4.5, tone 30 reaches about 8.9 and is taken; on tone 6 at ratio 3 it reaches
    // only about 2, so 49 is used.
    if (isBackground && 50.0 <= answer && answer < 60.0)
        answer = Contrast::ratioOfTones(30.0, bgTone) >= desiredRatio ? 30.0 : 49.0;

    if (!secondBackground)
        return answer;

    // Two backgrounds (for example a fixed colour and its dim variant): find a
    // tone that holds the ratio against both.
    const double bgTone1 = background(scheme).getTone(scheme);
    const double bgTone2 = secondBackground(scheme).getTone(scheme);
    const double upper = std::max(bgTone1, bgTone2);
    const double lower = std::min(bgTone1, bgTone2);
    if (Contrast::ratioOfTones(upper, answer) >= desiredRatio
        && Contrast::ratioOfTones(lower, answer) >= desiredRatio)
        return answer;

    // A tone that is light enough for the lighter background also clears the darker one, and the
    // reverse holds for the dark option, so one search per side is enough.
    const double lightOption = Contrast::lighter(upper, desiredRatio);
    const double darkOption = Contrast::darker(lower, desiredRatio);
    std::vector<double> availables;
    if (lightOption != -1.0)
        availables.push_back(lightOption);
    if (darkOption != -1.0)
        availables.push_back(darkOption);

    // One background that prefers light text is enough to choose the light side, with 100 standing
    // in when no lighter tone reaches the ratio.
    if (tonePrefersLightForeground(bgTone1) || tonePrefersLightForeground(bgTone2))
        return lightOption < 0 ? 100.0 : lightOption;
    // Here both backgrounds round to 60 or more. A single candidate is used as it is; of two, the
    // dark one wins, and with none the answer is 0.
    if (availables.size() == 1)
        return availables.front();
    return darkOption < 0 ? 0.0 : darkOption;
}

} // namespace material
