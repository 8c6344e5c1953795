#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// The Material Icons glyphs the screens use, by their code points in the
// icon font. Add one here when a screen needs another.
enum class MaterialIcon : char16_t {
    accountCircle = 0xe853,
    add = 0xe145,
    arrowBack = 0xe5c4,
    business = 0xe0af,
    cancel = 0xe5c9,
    check = 0xe5ca,
    checkCircle = 0xe86c,
    close = 0xe5cd,
    cloudOff = 0xe2c1,
    contentPaste = 0xe14f,
    deleteItem = 0xe872, // "delete" in the font
    editNote = 0xe745,
    email = 0xe0be,
    errorOutline = 0xe001,
    expandMore = 0xe5cf,
    feedback = 0xe87f,
    fileDownload = 0xe2c4,
    helpOutline = 0xe8fd,
    hourglassEmpty = 0xe88b,
    image = 0xe3f4,
    info = 0xe88e,
    inventory = 0xe1a1,
    language = 0xe894,
    link = 0xe157,
    lock = 0xe897,
    login = 0xea77,
    logout = 0xe9ba,
    openInNew = 0xe89e,
    palette = 0xe40a,
    pause = 0xe034,
    person = 0xe7fd,
    phoneAndroid = 0xe324,
    playArrow = 0xe037,
    privacyTip = 0xf0dc,
    schedule = 0xe8b5,
    school = 0xe80c,
    search = 0xe8b6,
    settings = 0xe8b8,
    store = 0xe8d1,
    visibility = 0xe8f4,
    visibilityOff = 0xe8f5,
    warning = 0xe002,
};

namespace MaterialIcons {

// The icon font at `pixelSize`; loaded from the program's resources on first use.
QFont font(int pixelSize);
// The glyph drawn in `color`, `size` logical pixels square, sharp on high-density screens.
QPixmap pixmap(MaterialIcon icon, const QColor &color, int size = 24, qreal devicePixelRatio = 0);
// An icon for buttons and menus: `color` normally, `disabledColor` (or `color`
// at 38 % when not given) when disabled.
QIcon icon(MaterialIcon icon, const QColor &color, int size = 24, QColor disabledColor = {});

} // namespace MaterialIcons
