/*
 * Paints single-glyph icons, and keeps the icons of buttons, in colours picked from the current
 * theme. The widget calls its colour pick at each paint. A button's icon is a finished picture
 * instead, so a filter owned by the button makes it anew when the style or palette changes.
 */
#include "ui/icons/IconView.h"

#include "theme/ThemeStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace {

QColor defaultColor(const ThemeData &theme)
{
    return theme.colors.onSurfaceVariant;
}

// Re-makes a button's icon whenever the application's style changes, which
// is how a theme switch reaches every widget.
class ThemedIconFilter : public QObject
{
public:
    // As a child of the button the filter is destroyed with it, so the stored pointer stays valid
    // for the filter's whole life.
    ThemedIconFilter(QAbstractButton *button, MaterialIcon icon, IconView::ColorPick pick, int size)
        : QObject(button)
        , m_button(button)
        , m_icon(icon)
        , m_pick(std::move(pick))
        , m_size(size)
    {
        button->installEventFilter(this);
        refresh();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button
            && (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange))
            refresh();
        // Returning false passes the event on to the button, which has to react to the style
        // change as well.
        return false;
    }

private:
    void refresh()
    {
        const ThemeData &theme = ThemeStyle::current();
        m_button->setIcon(
            MaterialIcons::icon(m_icon, m_pick(theme), m_size, theme.buttonDisabledText));
        m_button->setIconSize(QSize(m_size, m_size));
    }

    QAbstractButton *m_button;
    MaterialIcon m_icon;
    IconView::ColorPick m_pick;
    int m_size;
};

} // namespace

IconView::IconView(MaterialIcon icon, int size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_pick(defaultColor)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconView::setIcon(MaterialIcon icon)
{
    m_icon = icon;
    update();
}

void IconView::setColorPick(ColorPick pick)
{
    // Calling an empty function would throw in paintEvent(), so the default pick takes its place.
    m_pick = pick ? std::move(pick) : ColorPick(defaultColor);
    update();
}

void IconView::setColor(const QColor &color)
{
    setColorPick([color](const ThemeData &) { return color; });
}

void IconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(MaterialIcons::font(m_size));
    QColor color = m_pick(ThemeStyle::current());
    // Scaling the existing alpha keeps a translucent colour translucent: 1.0 becomes 0.38 and 0.5
    // becomes 0.19.
    if (!isEnabled())
        color.setAlphaF(color.alphaF() * 0.38);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, QString(QChar(char16_t(m_icon))));
}

void setThemedIcon(QAbstractButton *button, MaterialIcon icon, IconView::ColorPick pick, int size)
{
    if (!pick)
        pick = defaultColor;
    // One themed icon per button: a later call replaces the earlier one.
    const QObjectList children = button->children();
    for (QObject *child : children) {
        // Destroying the filter also takes it off the button, so the old icon cannot come back at
        // the next theme switch.
        if (child->objectName() == QLatin1String("themedIcon"))
            delete child;
    }
    auto *filter = new ThemedIconFilter(button, icon, std::move(pick), size);
    filter->setObjectName(QStringLiteral("themedIcon"));
}
