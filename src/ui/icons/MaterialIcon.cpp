/*
 * Draws glyphs of an icon font as pictures. icon() calls pixmap() for each state and density, and
 * pixmap() takes its font from font(), which loads the font file only once.
 */
#include "ui/icons/MaterialIcon.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

namespace MaterialIcons {

namespace {

QString fontFamily()
{
    // Loading gives -1 on failure; the name used then finds the font only if the system has it
    // installed.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/marbleweft/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families
            = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

} // namespace

QFont font(int pixelSize)
{
    QFont font(fontFamily());
    font.setPixelSize(pixelSize);
    // Keeps Qt from taking a missing glyph from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPixmap pixmap(MaterialIcon icon, const QColor &color, int size, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Size 24 at ratio 2 makes 48 by 48 real pixels. With the ratio set before painting starts,
    // the painter still works in logical units, so the glyph is drawn into a 24 by 24 square.
    QPixmap picture(QSize(size, size) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(char16_t(icon))));
    return picture;
}

QIcon icon(MaterialIcon glyph, const QColor &color, int size, QColor disabledColor)
{
    if (!disabledColor.isValid()) {
        disabledColor = color;
        disabledColor.setAlphaF(color.alphaF() * 0.38);
    }
    QIcon result;
    // Size 20 gives pictures of 20 and 40 pixels, from which Qt takes the one that suits the
    // screen.
    for (const qreal ratio : { 1.0, 2.0 }) {
        result.addPixmap(pixmap(glyph, color, size, ratio), QIcon::Normal);
        result.addPixmap(pixmap(glyph, disabledColor, size, ratio), QIcon::Disabled);
    }
    return result;
}

} // namespace MaterialIcons
