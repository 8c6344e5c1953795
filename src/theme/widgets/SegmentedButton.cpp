/*
 * Draws and operates a pill of equally wide segments, of which at most one is selected.
 * segmentRect() is the shared geometry: painting places segments with it and segmentAt() turns
 * mouse positions into indices through it. Mouse and arrow keys both end in setSelectedIndex(),
 * which checks the index, stores it, repaints and emits the signal. Hover and press are separate
 * indices that affect just the painting and the click test, with -1 meaning none.
 */
#include "theme/widgets/SegmentedButton.h"

#include "theme/ThemeStyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int segmentHeight = 40;
constexpr int sidePadding = 12;
constexpr int checkSize = 18;
constexpr int checkGap = 8;
} // namespace

SegmentedButton::SegmentedButton(const QStringList &segments, QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // show.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSegments(segments);
}

void SegmentedButton::setSegments(const QStringList &segments)
{
    m_segments = segments;
    // A selection past the end of the new list falls back to none.
    if (m_selected >= m_segments.size())
        m_selected = -1;
    updateGeometry();
    update();
}

void SegmentedButton::setSelectedIndex(int index)
{
    // -1 is allowed and clears the selection. Returning early on an unchanged index keeps the
    // signal to real changes and stops two-way bindings from looping.
    if (index < -1 || index >= m_segments.size() || index == m_selected)
        return;
    m_selected = index;
    update();
    Q_EMIT selectedIndexChanged(index);
}

// Measuring and painting both use this font, so the widths in sizeHint() match the drawn labels.
QFont SegmentedButton::labelFont() const
{
    return ThemeStyle::current().text.style(TextRole::LabelLarge).font(font());
}

QSize SegmentedButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    int widest = 0;
    for (const QString &segment : m_segments)
        widest = std::max(widest, metrics.horizontalAdvance(segment));
    // Every segment is as wide as the widest, with room for the check mark.
    const int segmentWidth = widest + 2 * sidePadding + checkSize + checkGap;
    // With a widest label of 60, a segment takes 60 + 24 + 18 + 8 = 110, so three ask for 330 x
    // 40. An empty list still gets the width of one segment.
    return { std::max(1, int(m_segments.size())) * segmentWidth, segmentHeight };
}

QRectF SegmentedButton::segmentRect(int index) const
{
    // The half-pixel inset matches the one in paintEvent(), so segments and border line up.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The lower bound of 1 avoids dividing by zero when there are no segments.
    const qreal width = area.width() / std::max<qsizetype>(1, m_segments.size());
    return { area.left() + index * width, area.top(), width, area.height() };
}

int SegmentedButton::segmentAt(const QPointF &position) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        // A point on a shared edge lies in both rectangles; the lower index wins.
        if (segmentRect(i).contains(position))
            return i;
    }
    return -1;
}

void SegmentedButton::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    const ColorScheme &c = theme.colors;
    const bool enabled = isEnabled();
    QColor disabled = c.onSurface;
    disabled.setAlphaF(0.38f);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = area.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(area, radius, radius);

    painter.save();
    // The clip rounds the outer corners of the first and last fill. It is lifted before the border
    // is drawn, as it would cut off the outer half of that line.
    painter.setClipPath(pill);
    for (int i = 0; i < m_segments.size(); ++i) {
        const QRectF segment = segmentRect(i);
        if (i == m_selected && enabled)
            painter.fillRect(segment, c.secondaryContainer);
        if (enabled && (i == m_hovered || i == m_pressed)) {
            QColor layer = i == m_selected ? c.onSecondaryContainer : c.onSurface;
            // A pressed segment is usually hovered too; the stronger press tint takes precedence.
            layer.setAlphaF(i == m_pressed ? 0.12f : 0.08f);
            painter.fillRect(segment, layer);
        }
    }
    painter.restore();

    QColor border = c.outline;
    if (!enabled) {
        border = c.onSurface;
        border.setAlphaF(0.12f);
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pill);
    // Starts at 1 because the left edge of segment 0 is the pill's own border.
    for (int i = 1; i < m_segments.size(); ++i) {
        const qreal x = segmentRect(i).left();
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    painter.setFont(labelFont());
    const QFontMetrics metrics(labelFont());
    for (int i = 0; i < m_segments.size(); ++i) {
        const QRectF segment = segmentRect(i);
        const bool selected = i == m_selected;
        const QColor text = !enabled ? disabled : selected ? c.onSecondaryContainer : c.onSurface;
        const qreal textWidth = metrics.horizontalAdvance(m_segments[i]);
        const qreal contentWidth = textWidth + (selected ? checkSize + checkGap : 0);
        // Check mark and label are centred as one group. With a centre of 100 and a selected label
        // 50 wide, the content is 76, so the check starts at 62 and the text at 88.
        qreal x = segment.center().x() - contentWidth / 2;
        if (selected) {
            const QRectF box(x, segment.center().y() - checkSize / 2.0, checkSize, checkSize);
            QPainterPath check;
            // The points are fractions of the box, so the mark follows checkSize.
            check.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
            check.lineTo(box.left() + box.width() * 0.40, box.top() + box.height() * 0.74);
            check.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.28);
            QPen pen(text, 2.0);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawPath(check);
            x += checkSize + checkGap;
        }
        painter.setPen(text);
        // The extra pixel leaves room for rounding, so the last letter is not clipped.
        painter.drawText(QRectF(x, segment.top(), textWidth + 1, segment.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, m_segments[i]);
    }

    // Only where the keyboard moved the focus, like the other buttons: the
    // window gives this first control the focus when it opens.
    if (hasFocus() && enabled && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(c.primary, 2));
        // Moved in by 1 px, the 2 px ring stays within the pill's outline; the radius shrinks by
        // the same amount to stay concentric.
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
}

void SegmentedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = segmentAt(event->position());
        update();
    }
}

void SegmentedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int released = segmentAt(event->position());
    // The press is cleared before the selection changes, so slots of selectedIndexChanged()
    // already find it finished.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    // A click counts when press and release hit the same segment, so dragging away cancels it. The
    // check for 0 is needed because -1 would also equal -1.
    if (released >= 0 && released == pressed)
        setSelectedIndex(released);
}

void SegmentedButton::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = segmentAt(event->position());
    // Moves within one segment cause no repaint.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void SegmentedButton::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

void SegmentedButton::keyPressEvent(QKeyEvent *event)
{
    // With no segments, last would be -1 and std::clamp would get a lower bound above its upper
    // one, which is undefined.
    if (m_segments.isEmpty())
        return QWidget::keyPressEvent(event);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int last = int(m_segments.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        // With nothing selected, the clamp makes either arrow choose segment 0. At an end it
        // returns the current index, which setSelectedIndex() ignores.
        setSelectedIndex(std::clamp(m_selected + (rightToLeft ? 1 : -1), 0, last));
        break;
    case Qt::Key_Right:
        setSelectedIndex(std::clamp(m_selected + (rightToLeft ? -1 : 1), 0, last));
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent widget.
        QWidget::keyPressEvent(event);
    }
}

void SegmentedButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) {
        // A new style or font can change the label widths, and with them the size hint.
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
