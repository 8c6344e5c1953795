#pragma once

#include "theme/color/ColorUtils.h"

#include <string>
#include <utility>
#include <vector>

namespace material {

// Every role of the tonal-spot scheme for a seed at standard contrast, role
// name (lower camel case) to colour, in the order of MaterialDynamicColors::allColors().
std::vector<std::pair<std::string, Argb>> tonalSpotColors(Argb seed, bool isDark);

} // namespace material
