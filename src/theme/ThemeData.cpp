/*
 * Builds Qt fonts from the theme's text styles and gives the text roles as a list and by name.
 */
#include "theme/ThemeData.h"

QFont TextStyle::font(const QFont &base) const
{
    QFont result = base;
    result.setPixelSize(pixelSize);
    result.setWeight(QFont::Weight(weight));
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

namespace TextRoles {

namespace {
// Indexed by the enumerator's value, so the order must match TextRole: BodyMedium is 10 and has to
// find "bodyMedium" there.
constexpr const char *names[] = {
    "displayLarge",  "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
    "headlineSmall", "titleLarge",    "titleMedium",  "titleSmall",    "bodyLarge",
    "bodyMedium",    "bodySmall",     "labelLarge",   "labelMedium",   "labelSmall",
};
} // namespace

const QList<TextRole> &all()
{
    static const QList<TextRole> roles = [] {
        QList<TextRole> list;
        for (int i = 0; i < 15; ++i)
            list.append(TextRole(i));
        return list;
    }();
    return roles;
}

QString name(TextRole role)
{
    return QString::fromLatin1(names[int(role)]);
}

} // namespace TextRoles
