/*
 * Defines the colour roles as functions that each return a freshly built DynamicColor: a palette,
 * a starting tone for light and dark, and, where needed, the backgrounds, contrast curve and
 * partner role that constrain it. No colour is computed here; the recipes hold callables that are
 * given a DynamicScheme later. Roles refer to one another through function pointers wrapped in
 * lambdas, so circular references, such as primary and primaryContainer naming each other, are
 * followed only when a callable is run. allColors() gathers the roles in a fixed order.
 */
#include "theme/color/MaterialDynamicColors.h"

namespace material {

namespace {

using Palette = DynamicColor::PaletteFunction;

// These selectors are set up during dynamic initialisation, and the roles copy them. Calling a
// role from another file's static initialiser could therefore copy a std::function that is still
// empty.
const Palette primaryPalette = [](const DynamicScheme &s) { return s.primaryPalette; };
const Palette secondaryPalette = [](const DynamicScheme &s) { return s.secondaryPalette; };
const Palette tertiaryPalette = [](const DynamicScheme &s) { return s.tertiaryPalette; };
const Palette neutralPalette = [](const DynamicScheme &s) { return s.neutralPalette; };
const Palette neutralVariantPalette
    = [](const DynamicScheme &s) { return s.neutralVariantPalette; };
const Palette errorPalette = [](const DynamicScheme &s) { return s.errorPalette; };

// Picks one of two constant tones by brightness; the contrast level has no influence on this
// starting tone. Plain numbers select this overload, since they do not convert to a ContrastCurve.
DynamicColor::ToneFunction lightDark(double light, double dark)
{
    return [light, dark](const DynamicScheme &s) { return s.isDark ? dark : light; };
}

// Here the curves hold tones, not contrast ratios: ContrastCurve is reused to look up a tone for
// the scheme's contrast level. The surface roles use this to shift with contrast without needing a
// background.
DynamicColor::ToneFunction lightDark(ContrastCurve light, ContrastCurve dark)
{
    return [light, dark](const DynamicScheme &s) {
        return s.isDark ? dark.get(s.contrastLevel) : light.get(s.contrastLevel);
    };
}

DynamicColor::ToneFunction fixedTone(double tone)
{
    return [tone](const DynamicScheme &) { return tone; };
}

// Adapts a role function without parameters to the scheme-taking signature. The role is built when
// the callable runs, not when it is stored, which keeps building one role from building the whole
// chain of backgrounds behind it.
DynamicColor::ColorFunction on(DynamicColor (*role)())
{
    return [role](const DynamicScheme &) { return role(); };
}

// Used without on() because highestSurface already takes the scheme, which it needs to choose
// between two surfaces.
const DynamicColor::ColorFunction onHighestSurface = &MaterialDynamicColors::highestSurface;

// Ratios for reduced, standard, medium and high contrast in that order. 21 is the greatest ratio
// there is, black against white, so at high contrast text is pushed to the extreme.
constexpr ContrastCurve forText { 4.5, 7.0, 11.0, 21.0 };
// Medium and high ask for the same ratio, so raising contrast beyond medium demands nothing more
// of accents.
constexpr ContrastCurve forAccent { 3.0, 4.5, 7.0, 7.0 };
// Any two colours have a ratio of at least 1, so containers face no contrast demand at reduced or
// standard level and may blend into the surface.
constexpr ContrastCurve forContainer { 1.0, 1.0, 3.0, 4.5 };

DynamicColor::PairFunction pair(DynamicColor (*roleA)(), DynamicColor (*roleB)(),
                                TonePolarity polarity, bool stayTogether)
{
    // Both roles are built inside the lambda. Since a role's own pair names that role again,
    // building them eagerly would recurse without end. The copy capture holds only two function
    // pointers and two settings, so the callable can outlive this call.
    return [=](const DynamicScheme &) {
        return ToneDeltaPair { roleA(), roleB(), 10.0, polarity, stayTogether };
    };
}

} // namespace

DynamicColor MaterialDynamicColors::highestSurface(const DynamicScheme &scheme)
{
    // Chooses the surface that is hardest to contrast with. In dark schemes surfaceBright (24 at
    // standard) is lighter than the highest container (22), and in light schemes surfaceDim (87)
    // is darker than it (90). Light content in the dark case, or dark content in the light case,
    // that passes here also passes on the container surfaces.
    return scheme.isDark ? surfaceBright() : surfaceDim();
}

DynamicColor MaterialDynamicColors::background()
{
    // Designated initialisers must follow the declaration order of DynamicColor; members left out
    // keep their defaults, here no background, curve or partner.
    return { .name = "background",
             .palette = neutralPalette,
             .tone = lightDark(98, 6),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::onBackground()
{
    // Measured against background rather than the highest surface, and with a milder curve than
    // forText: 3 instead of 7 at standard contrast.
    return { .name = "onBackground",
             .palette = neutralPalette,
             .tone = lightDark(10, 90),
             .background = on(&background),
             .contrastCurve = ContrastCurve { 3.0, 3.0, 4.5, 7.0 } };
}

DynamicColor MaterialDynamicColors::surface()
{
    // Shares palette and tones with background, so the two look the same; change both together if
    // they should stay that way.
    return {
        .name = "surface", .palette = neutralPalette, .tone = lightDark(98, 6), .isBackground = true
    };
}

DynamicColor MaterialDynamicColors::surfaceDim()
{
    // In light schemes the tone falls from 87 to 75 as contrast rises, while in dark ones it stays
    // at 6, equal to surface.
    return { .name = "surfaceDim",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 87, 87, 80, 75 }, ContrastCurve { 6, 6, 6, 6 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceBright()
{
    // The counterpart of surfaceDim: constant in light schemes, where it equals surface, and
    // rising from 24 to 34 in dark ones.
    return { .name = "surfaceBright",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 98, 98, 98, 98 }, ContrastCurve { 24, 24, 29, 34 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceContainerLowest()
{
    // First step of the container ladder. At standard contrast the five steps are 100, 96, 94, 92,
    // 90 in light and 4, 10, 12, 17, 22 in dark, so each step moves further from the extreme.
    return { .name = "surfaceContainerLowest",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 100, 100, 100, 100 }, ContrastCurve { 4, 4, 2, 0 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceContainerLow()
{
    // Barely moves with contrast, by one tone in light and two in dark, while the steps above it
    // spread out.
    return { .name = "surfaceContainerLow",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 96, 96, 96, 95 }, ContrastCurve { 10, 10, 11, 12 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceContainer()
{
    // At high contrast the light ladder becomes 100, 95, 90, 85, 80, so the gaps widen to an even
    // 5 tones; this is its middle step.
    return { .name = "surfaceContainer",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 94, 94, 92, 90 }, ContrastCurve { 12, 12, 16, 20 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceContainerHigh()
{
    // Keep these values between those of the neighbouring steps at each contrast level, or the
    // ladder loses its order.
    return { .name = "surfaceContainerHigh",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 92, 92, 88, 85 }, ContrastCurve { 17, 17, 21, 25 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::surfaceContainerHighest()
{
    // Must stay lighter than surfaceDim in light schemes and darker than surfaceBright in dark
    // ones, because highestSurface() relies on those two as the limits. At high contrast that is
    // 80 against 75 and 30 against 34.
    return { .name = "surfaceContainerHighest",
             .palette = neutralPalette,
             .tone = lightDark(ContrastCurve { 90, 90, 84, 80 }, ContrastCurve { 22, 22, 26, 30 }),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::onSurface()
{
    // The tones 10 and 90 are starting points; the curve and background state the contrast the
    // final tone has to reach.
    return { .name = "onSurface",
             .palette = neutralPalette,
             .tone = lightDark(10, 90),
             .background = onHighestSurface,
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::surfaceVariant()
{
    // Has no curve or background, and its tone function ignores the contrast level, unlike the
    // surface container roles.
    return { .name = "surfaceVariant",
             .palette = neutralVariantPalette,
             .tone = lightDark(90, 30),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::onSurfaceVariant()
{
    // Starts closer to the surface than onSurface does (30 rather than 10 in light) and asks for
    // less contrast, so it reads as secondary content.
    return { .name = "onSurfaceVariant",
             .palette = neutralVariantPalette,
             .tone = lightDark(30, 80),
             .background = onHighestSurface,
             .contrastCurve = ContrastCurve { 3.0, 4.5, 7.0, 11.0 } };
}

DynamicColor MaterialDynamicColors::inverseSurface()
{
    // Reverses the scheme's brightness: dark (20) in light schemes and light (90) in dark ones.
    return { .name = "inverseSurface", .palette = neutralPalette, .tone = lightDark(20, 90) };
}

DynamicColor MaterialDynamicColors::inverseOnSurface()
{
    // Paired with inverseSurface, so its tones are reversed too: 95 on 20 in light schemes and 20
    // on 90 in dark ones.
    return { .name = "inverseOnSurface",
             .palette = neutralPalette,
             .tone = lightDark(95, 20),
             .background = on(&inverseSurface),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::outline()
{
    // Needs a ratio of 3 at standard contrast, enough for a visible boundary but below what the
    // text curve asks.
    return { .name = "outline",
             .palette = neutralVariantPalette,
             .tone = lightDark(50, 60),
             .background = onHighestSurface,
             .contrastCurve = ContrastCurve { 1.5, 3.0, 4.5, 7.0 } };
}

DynamicColor MaterialDynamicColors::outlineVariant()
{
    // The same ratios as forContainer: at standard contrast the line may be faint, and only medium
    // and high force it to stand out.
    return { .name = "outlineVariant",
             .palette = neutralVariantPalette,
             .tone = lightDark(80, 30),
             .background = onHighestSurface,
             .contrastCurve = ContrastCurve { 1.0, 1.0, 3.0, 4.5 } };
}

DynamicColor MaterialDynamicColors::shadow()
{
    // Tone 0 is black whatever the palette's hue, in light and dark alike.
    return { .name = "shadow", .palette = neutralPalette, .tone = fixedTone(0) };
}

DynamicColor MaterialDynamicColors::scrim()
{
    return { .name = "scrim", .palette = neutralPalette, .tone = fixedTone(0) };
}

DynamicColor MaterialDynamicColors::surfaceTint()
{
    // The starting tones of primary without its background, curve or partner, so contrast
    // adjustments to primary are not mirrored here.
    return { .name = "surfaceTint",
             .palette = primaryPalette,
             .tone = lightDark(40, 80),
             .isBackground = true };
}

DynamicColor MaterialDynamicColors::primary()
{
    // The pair lists the container first, and primaryContainer passes the identical pair; the two
    // must agree for both roles to be resolved under the same rule. The starting tones are 50
    // apart (40 and 90 in light), well beyond the required 10, so the pair matters once contrast
    // has moved them.
    return { .name = "primary",
             .palette = primaryPalette,
             .tone = lightDark(40, 80),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forAccent,
             .toneDeltaPair = pair(&primaryContainer, &primary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onPrimary()
{
    // The background is the primary role itself rather than a tone, so the contrast is defined
    // against whatever primary resolves to.
    return { .name = "onPrimary",
             .palette = primaryPalette,
             .tone = lightDark(100, 20),
             .background = on(&primary),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::primaryContainer()
{
    // Uses the lenient container curve, so up to standard contrast it can keep its soft tones of
    // 90 and 30.
    return { .name = "primaryContainer",
             .palette = primaryPalette,
             .tone = lightDark(90, 30),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forContainer,
             .toneDeltaPair = pair(&primaryContainer, &primary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onPrimaryContainer()
{
    // Text on the container, starting 80 tones away in light schemes (10 on 90) and 60 in dark
    // ones (90 on 30).
    return { .name = "onPrimaryContainer",
             .palette = primaryPalette,
             .tone = lightDark(10, 90),
             .background = on(&primaryContainer),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::inversePrimary()
{
    // The tones of primary swapped, 80 in light and 40 in dark, because it is drawn on
    // inverseSurface, which is dark in a light scheme.
    return { .name = "inversePrimary",
             .palette = primaryPalette,
             .tone = lightDark(80, 40),
             .background = on(&inverseSurface),
             .contrastCurve = forAccent };
}

DynamicColor MaterialDynamicColors::secondary()
{
    // Follows primary in tones, curve and pairing; only the palette and partner differ, so a rule
    // changed in one accent family usually belongs in the others.
    return { .name = "secondary",
             .palette = secondaryPalette,
             .tone = lightDark(40, 80),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forAccent,
             .toneDeltaPair = pair(&secondaryContainer, &secondary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onSecondary()
{
    return { .name = "onSecondary",
             .palette = secondaryPalette,
             .tone = lightDark(100, 20),
             .background = on(&secondary),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::secondaryContainer()
{
    // Must pass the same pair, in the same order, as secondary.
    return { .name = "secondaryContainer",
             .palette = secondaryPalette,
             .tone = lightDark(90, 30),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forContainer,
             .toneDeltaPair = pair(&secondaryContainer, &secondary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onSecondaryContainer()
{
    return { .name = "onSecondaryContainer",
             .palette = secondaryPalette,
             .tone = lightDark(10, 90),
             .background = on(&secondaryContainer),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::tertiary()
{
    // The third family with the same recipe, told apart by its palette.
    return { .name = "tertiary",
             .palette = tertiaryPalette,
             .tone = lightDark(40, 80),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forAccent,
             .toneDeltaPair = pair(&tertiaryContainer, &tertiary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onTertiary()
{
    return { .name = "onTertiary",
             .palette = tertiaryPalette,
             .tone = lightDark(100, 20),
             .background = on(&tertiary),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::tertiaryContainer()
{
    return { .name = "tertiaryContainer",
             .palette = tertiaryPalette,
             .tone = lightDark(90, 30),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forContainer,
             .toneDeltaPair = pair(&tertiaryContainer, &tertiary, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onTertiaryContainer()
{
    return { .name = "onTertiaryContainer",
             .palette = tertiaryPalette,
             .tone = lightDark(10, 90),
             .background = on(&tertiaryContainer),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::error()
{
    // Error is built like an ordinary accent, so it follows brightness and contrast level in the
    // same way.
    return { .name = "error",
             .palette = errorPalette,
             .tone = lightDark(40, 80),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forAccent,
             .toneDeltaPair = pair(&errorContainer, &error, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onError()
{
    return { .name = "onError",
             .palette = errorPalette,
             .tone = lightDark(100, 20),
             .background = on(&error),
             .contrastCurve = forText };
}

DynamicColor MaterialDynamicColors::errorContainer()
{
    // Shares its pair with error, container first, as the accent families do.
    return { .name = "errorContainer",
             .palette = errorPalette,
             .tone = lightDark(90, 30),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forContainer,
             .toneDeltaPair = pair(&errorContainer, &error, TonePolarity::Nearer, false) };
}

DynamicColor MaterialDynamicColors::onErrorContainer()
{
    return { .name = "onErrorContainer",
             .palette = errorPalette,
             .tone = lightDark(10, 90),
             .background = on(&errorContainer),
             .contrastCurve = forText };
}

namespace {

// The fixed roles keep the same tone in light and dark schemes.
DynamicColor fixedRole(const char *name, const Palette &palette, double tone,
                       DynamicColor (*fixed)(), DynamicColor (*fixedDim)())
{
    // The caller passes the same two functions for both members of a pair. Their tones, 90 and 80,
    // are exactly the required 10 apart, and stayTogether is true here, unlike in the accent
    // pairs.
    return { .name = name,
             .palette = palette,
             .tone = fixedTone(tone),
             .isBackground = true,
             .background = onHighestSurface,
             .contrastCurve = forContainer,
             .toneDeltaPair = pair(fixed, fixedDim, TonePolarity::Lighter, true) };
}

DynamicColor onFixedRole(const char *name, const Palette &palette, double tone,
                         DynamicColor (*fixed)(), DynamicColor (*fixedDim)(), ContrastCurve curve)
{
    // Content may be drawn on either fixed tone, so both are given as backgrounds, the dim one
    // first. Dark content has less contrast on the dim tone of 80 than on 90.
    return { .name = name,
             .palette = palette,
             .tone = fixedTone(tone),
             .background = on(fixedDim),
             .secondBackground = on(fixed),
             .contrastCurve = curve };
}

// The same ratios as onSurfaceVariant uses, below forText at each level.
constexpr ContrastCurve forFixedVariant { 3.0, 4.5, 7.0, 11.0 };

} // namespace

DynamicColor MaterialDynamicColors::primaryFixed()
{
    // Names itself as the first partner; this is harmless recursion because the pointer is called
    // only when the pair is requested.
    return fixedRole("primaryFixed", primaryPalette, 90, &primaryFixed, &primaryFixedDim);
}

DynamicColor MaterialDynamicColors::primaryFixedDim()
{
    return fixedRole("primaryFixedDim", primaryPalette, 80, &primaryFixed, &primaryFixedDim);
}

DynamicColor MaterialDynamicColors::onPrimaryFixed()
{
    // Tone 10 in both brightnesses, since the fixed backgrounds do not turn dark either.
    return onFixedRole("onPrimaryFixed", primaryPalette, 10, &primaryFixed, &primaryFixedDim,
                       forText);
}

DynamicColor MaterialDynamicColors::onPrimaryFixedVariant()
{
    // Starts at 30, nearer to its backgrounds than onPrimaryFixed, with the lower curve to match.
    return onFixedRole("onPrimaryFixedVariant", primaryPalette, 30, &primaryFixed, &primaryFixedDim,
                       forFixedVariant);
}

DynamicColor MaterialDynamicColors::secondaryFixed()
{
    return fixedRole("secondaryFixed", secondaryPalette, 90, &secondaryFixed, &secondaryFixedDim);
}

DynamicColor MaterialDynamicColors::secondaryFixedDim()
{
    return fixedRole("secondaryFixedDim", secondaryPalette, 80, &secondaryFixed,
                     &secondaryFixedDim);
}

DynamicColor MaterialDynamicColors::onSecondaryFixed()
{
    return onFixedRole("onSecondaryFixed", secondaryPalette, 10, &secondaryFixed,
                       &secondaryFixedDim, forText);
}

DynamicColor MaterialDynamicColors::onSecondaryFixedVariant()
{
    return onFixedRole("onSecondaryFixedVariant", secondaryPalette, 30, &secondaryFixed,
                       &secondaryFixedDim, forFixedVariant);
}

DynamicColor MaterialDynamicColors::tertiaryFixed()
{
    return fixedRole("tertiaryFixed", tertiaryPalette, 90, &tertiaryFixed, &tertiaryFixedDim);
}

DynamicColor MaterialDynamicColors::tertiaryFixedDim()
{
    return fixedRole("tertiaryFixedDim", tertiaryPalette, 80, &tertiaryFixed, &tertiaryFixedDim);
}

DynamicColor MaterialDynamicColors::onTertiaryFixed()
{
    return onFixedRole("onTertiaryFixed", tertiaryPalette, 10, &tertiaryFixed, &tertiaryFixedDim,
                       forText);
}

DynamicColor MaterialDynamicColors::onTertiaryFixedVariant()
{
    return onFixedRole("onTertiaryFixedVariant", tertiaryPalette, 30, &tertiaryFixed,
                       &tertiaryFixedDim, forFixedVariant);
}

std::vector<DynamicColor> MaterialDynamicColors::allColors()
{
    // Each call builds the whole list anew. A new role has to be added here to be listed, and the
    // order is visible to callers, since tonalSpotColors() promises the same one. highestSurface()
    // is absent because it only selects between two listed roles.
    return {
        primary(),
        onPrimary(),
        primaryContainer(),
        onPrimaryContainer(),
        secondary(),
        onSecondary(),
        secondaryContainer(),
        onSecondaryContainer(),
        tertiary(),
        onTertiary(),
        tertiaryContainer(),
        onTertiaryContainer(),
        error(),
        onError(),
        errorContainer(),
        onErrorContainer(),
        background(),
        onBackground(),
        surface(),
        onSurface(),
        surfaceVariant(),
        onSurfaceVariant(),
        outline(),
        outlineVariant(),
        shadow(),
        scrim(),
        inverseSurface(),
        inverseOnSurface(),
        inversePrimary(),
        surfaceDim(),
        surfaceBright(),
        surfaceContainerLowest(),
        surfaceContainerLow(),
        surfaceContainer(),
        surfaceContainerHigh(),
        surfaceContainerHighest(),
        surfaceTint(),
        primaryFixed(),
        primaryFixedDim(),
        onPrimaryFixed(),
        onPrimaryFixedVariant(),
        secondaryFixed(),
        secondaryFixedDim(),
        onSecondaryFixed(),
        onSecondaryFixedVariant(),
        tertiaryFixed(),
        tertiaryFixedDim(),
        onTertiaryFixed(),
        onTertiaryFixedVariant(),
    };
}

} // namespace material
