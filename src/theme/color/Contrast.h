#pragma once

namespace material {

// WCAG contrast ratios between tones, and tones that reach a given ratio.
namespace Contrast {

double ratioOfTones(double toneA, double toneB);
// The darkest tone lighter than `tone` with at least `ratio`; -1 when none exists.
double lighter(double tone, double ratio);
// The lightest tone darker than `tone` with at least `ratio`; -1 when none exists.
double darker(double tone, double ratio);
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);

} // namespace Contrast
} // namespace material
