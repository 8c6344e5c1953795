/*
 * Names glyphs as constants of the same type as the shared icon set, so they go straight into
 * helpers such as MaterialIcons::icon, iconBadge and IconView. Being inline constexpr, they can
 * sit in a header that several sources include: the linker sees one definition and nothing has to
 * be initialised at start-up.
 */
#pragma once

#include "ui/icons/MaterialIcon.h"

// Glyphs of the icon font that the help, ticket, tour and update screens use
// beyond the shared set, by their code points.
namespace SupportIcons {
// The entries are sorted by name, not by code point. Another number would compile just as well, so
// check a new value against the icon font by looking at the drawn glyph.
inline constexpr MaterialIcon add = MaterialIcon(0xe145);
inline constexpr MaterialIcon arrowDownward = MaterialIcon(0xe5db);
inline constexpr MaterialIcon arrowUpward = MaterialIcon(0xe5d8);
inline constexpr MaterialIcon category = MaterialIcon(0xe574);
inline constexpr MaterialIcon contentCopy = MaterialIcon(0xe14d);
inline constexpr MaterialIcon creditCard = MaterialIcon(0xe870);
inline constexpr MaterialIcon error = MaterialIcon(0xe000);
inline constexpr MaterialIcon flag = MaterialIcon(0xe153);
inline constexpr MaterialIcon inbox = MaterialIcon(0xe156);
inline constexpr MaterialIcon lightbulb = MaterialIcon(0xe0f0);
inline constexpr MaterialIcon list = MaterialIcon(0xe896);
inline constexpr MaterialIcon openInBrowser = MaterialIcon(0xe89d);
inline constexpr MaterialIcon refresh = MaterialIcon(0xe5d5);
inline constexpr MaterialIcon remove = MaterialIcon(0xe15b);
inline constexpr MaterialIcon rocketLaunch = MaterialIcon(0xeb9b);
inline constexpr MaterialIcon schedule = MaterialIcon(0xe8b5);
inline constexpr MaterialIcon send = MaterialIcon(0xe163);
inline constexpr MaterialIcon star = MaterialIcon(0xe838);
inline constexpr MaterialIcon starBorder = MaterialIcon(0xe83a);
inline constexpr MaterialIcon subject = MaterialIcon(0xe8d2);
inline constexpr MaterialIcon supportAgent = MaterialIcon(0xf0e2);
inline constexpr MaterialIcon sync = MaterialIcon(0xe627);
inline constexpr MaterialIcon systemUpdate = MaterialIcon(0xe62a);
inline constexpr MaterialIcon ticket = MaterialIcon(0xe638);
inline constexpr MaterialIcon tune = MaterialIcon(0xe429);
} // namespace SupportIcons
