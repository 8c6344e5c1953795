#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// The Material Icons glyphs the screens use, by their code points in the
// icon font. Add one here when a screen needs another.
enum class MaterialIcon : char16_t {
    AccountCircle = 0xe853,
    Add = 0xe145,
    ArrowBack = 0xe5c4,
    Business = 0xe0af,
    Cancel = 0xe5c9,
    Check = 0xe5ca,
    CheckCircle = 0xe86c,
    Close = 0xe5cd,
    CloudOff = 0xe2c1,
    ContentPaste = 0xe14f,
    DeleteItem = 0xe872, // "delete" in the font
    EditNote = 0xe745,
    Email = 0xe0be,
    ErrorOutline = 0xe001,
    ExpandMore = 0xe5cf,
    Feedback = 0xe87f,
    FileDownload = 0xe2c4,
    HelpOutline = 0xe8fd,
    HourglassEmpty = 0xe88b,
    Image = 0xe3f4,
    Info = 0xe88e,
    Inventory = 0xe1a1,
    Key = 0xe0da,
    Language = 0xe894,
    Link = 0xe157,
    List = 0xe896,
    Lock = 0xe897,
    Login = 0xea77,
    Logout = 0xe9ba,
    OpenInNew = 0xe89e,
    Palette = 0xe40a,
    Pause = 0xe034,
    Person = 0xe7fd,
    PhoneAndroid = 0xe324,
    PlayArrow = 0xe037,
    PrivacyTip = 0xf0dc,
    Schedule = 0xe8b5,
    School = 0xe80c,
    Search = 0xe8b6,
    Settings = 0xe8b8,
    Store = 0xe8d1,
    Visibility = 0xe8f4,
    VisibilityOff = 0xe8f5,
    Warning = 0xe002,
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
