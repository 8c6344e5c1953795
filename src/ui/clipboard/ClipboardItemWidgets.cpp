/*
 * Draws copied texts, web addresses and pictures as hoverable, focusable cards and turns clicks
 * and keys on them into signals that carry the item's list position; nothing here changes the list
 * itself. The base class handles input, the delete button and the focus ring, while each subclass
 * says through cardRect() where its card lies and paints it with paintCard(). Hit testing, child
 * placement and painting all start from that rectangle, so a change to it moves them together.
 * Measuring and painting must also use the same font, paddings and line limit, or text no longer
 * fits its card. Code that rebuilds a row calls releaseFocus() before the old items go and
 * restoreFocus() once the new ones stand.
 */
#include "ui/clipboard/ClipboardItemWidgets.h"

#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BoxShadowPainter.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ElidedLines.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int chipPaddingX = 12;
constexpr int chipPaddingY = 8;
constexpr int cardPadding = 12;
constexpr int linkIconSize = 18;
constexpr int maxLines = 2;

QFont bodyMediumFont(const QWidget *widget)
{
    return ThemeStyle::current().text.style(TextRole::BodyMedium).font(widget->font());
}

// Draws the card with its shadow. The blurred shadow is costly to make, so
// it is kept in `shadowCache` until the card's size changes.
void paintCard(QPainter &painter, QImage &shadowCache, const QRectF &card, const QColor &background,
               const QColor &border, qreal borderWidth, const QList<BoxShadow> &shadows, int radius)
{
    // The shadow reaches past the card by this much on each side, so with an extent of 10 a card
    // of 100 by 40 needs an image of 120 by 60, drawn 10 pixels up and left of the card.
    const int extent = BoxShadowPainter::extent(shadows);
    const QSizeF shadowSize = card.size() + QSizeF(2 * extent, 2 * extent);
    if (shadowCache.isNull() || shadowCache.deviceIndependentSize() != shadowSize)
        shadowCache = BoxShadowPainter::render(card.size(), radius, shadows,
                                               painter.device()->devicePixelRatioF());
    painter.drawImage(card.topLeft() - QPointF(extent, extent), shadowCache);
    QPainterPath path;
    // A pen is centred on its path, so half the border width is taken off each side to keep the
    // whole stroke inside the card: a border of 2 runs along a path 1 pixel in.
    const qreal inset = borderWidth / 2;
    path.addRoundedRect(card.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.fillPath(path, background);
    painter.setPen(QPen(border, borderWidth));
    painter.drawPath(path);
}

// The colour comes in by value, so the theme's own colour keeps its alpha.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

// --- ClipboardDeleteButton -------------------------------------------------

ClipboardDeleteButton::ClipboardDeleteButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("clipboardItemDeleteButton"));
    // Delete on the focused item does its work from the keyboard.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    //% "Delete"
    setToolTip(qtTrId("delete"));
    setThemedIcon(
        this, MaterialIcon::Close, [](const ThemeData &theme) { return theme.colors.error; }, 16);
    const ThemeData &theme = ThemeStyle::current();
    // The two-string arg() fills %1 and %2, the next one %3. Half of the 24-pixel side gives a
    // radius of 12, which makes the button a circle.
    setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid %2; "
                                 "border-radius: %3px; padding: 0; min-width: 0; min-height: 0; }")
                      .arg(ThemeStyle::css(theme.colors.surface),
                           ThemeStyle::css(theme.colors.outlineVariant))
                      .arg(side / 2));
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    m_fade->setDuration(fadeMs);
    // Runs only when a fade reaches its end, not when reveal() stops one midway. The opacity test
    // tells a finished fade-out, which hides the button, from a finished fade-in, which must leave
    // it visible.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_opacity->opacity() <= 0)
            hide();
    });
    hide();
}

void ClipboardDeleteButton::reveal(bool shown, bool fade)
{
    // Switched before any animation, so a button that is still fading out is already disabled.
    setEnabled(shown);
    // A fade still running would go on writing the opacity and override the value set below.
    m_fade->stop();
    if (!fade) {
        m_opacity->setOpacity(shown ? 1 : 0);
        setVisible(shown);
        return;
    }
    // The button has to be visible for a fade-in to be seen. For a fade-out nothing is hidden
    // here; that waits for the finished handler.
    if (shown) {
        show();
        raise();
    }
    // Starts from the opacity reached so far, so a pointer that leaves at 0.4 fades from 0.4 to 0
    // without a jump to full opacity first.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(shown ? 1.0 : 0.0);
    m_fade->start();
}

// --- ClipboardItemWidget ---------------------------------------------------

ClipboardItemWidget::ClipboardItemWidget(qsizetype position, bool selected, bool fadeDelete,
                                         QWidget *parent)
    : QWidget(parent)
    , m_delete(new ClipboardDeleteButton(this))
    , m_position(position)
    , m_selected(selected)
    , m_fadeDelete(fadeDelete)
{
    // Mirrors m_position as a dynamic property; setPosition() has to write both.
    setProperty("position", qlonglong(position));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Only the keyboard brings the focus here: a click picks the item and
    // leaves the focus in the form field it is meant for.
    setFocusPolicy(Qt::TabFocus);
    // Reads m_position at the moment of the click, so a position changed after construction is the
    // one reported.
    connect(m_delete, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(m_position); });
}

void ClipboardItemWidget::enterEvent(QEnterEvent *event)
{
    // Over the neighbours whose margins overlap this item's delete button.
    raise();
    m_delete->reveal(true, m_fadeDelete);
    QWidget::enterEvent(event);
}

void ClipboardItemWidget::leaveEvent(QEvent *event)
{
    m_delete->reveal(false, m_fadeDelete);
    QWidget::leaveEvent(event);
}

void ClipboardItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release and only over the card. The margin around it belongs to the widget
    // but picks nothing, as neighbours may overlap there.
    if (event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint()))
        Q_EMIT tapped(m_position);
    QWidget::mouseReleaseEvent(event);
}

void ClipboardItemWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT tapped(m_position);
        // Returning without the base handler keeps the key event accepted, so it does not travel
        // on to the parent widget.
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Q_EMIT deleteRequested(m_position);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ClipboardItemWidget::focusInEvent(QFocusEvent *event)
{
    // The focus ring is painted from hasFocus(), so a change of focus needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void ClipboardItemWidget::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

std::optional<ClipboardItemWidget::KeyboardSpot>
ClipboardItemWidget::releaseFocus(const QList<ClipboardItemWidget *> &items)
{
    // Looks for the item that holds the focus, either itself or through a child such as a strip of
    // the URL card. When the focus is elsewhere, or nowhere, it is left alone and nothing is
    // returned, which makes restoreFocus() do nothing.
    QWidget *focused = QApplication::focusWidget();
    for (qsizetype index = 0; focused && index < items.size(); ++index) {
        ClipboardItemWidget *item = items[index];
        if (item == focused || item->isAncestorOf(focused)) {
            // Both numbers are needed: in a row holding list positions 2, 5 and 9, focus on the
            // middle item gives index 1 and position 5.
            KeyboardSpot spot { index, item->position(), item != focused, nullptr };
            // The row's only item may go: the control Shift+Tab reaches is
            // kept for it, as the page orders its controls.
            if (items.size() == 1 && item->focusNextPrevChild(false)
                && QApplication::focusWidget() != focused)
                spot.before = QApplication::focusWidget();
            // Asks for the focus widget again because focusNextPrevChild() really moves the focus;
            // by now it may rest on the control stored in `before` rather than on the item.
            if (QWidget *now = QApplication::focusWidget())
                now->clearFocus();
            return spot;
        }
    }
    return std::nullopt;
}

void ClipboardItemWidget::restoreFocus(const QList<ClipboardItemWidget *> &items,
                                       const std::optional<KeyboardSpot> &spot)
{
    if (!spot)
        return;
    // `before` is a guarded pointer and was filled only if the row had a single item, so it can be
    // null here; then no widget gets the focus.
    if (items.isEmpty()) {
        if (spot->before)
            spot->before->setFocus(Qt::BacktabFocusReason);
        return;
    }
    // First choice by place in the row, clamped to its end: if the focus was on index 2 and two
    // items are left, index 1 gets it. The loop below overrides this when an item with the
    // recorded position exists.
    ClipboardItemWidget *target = items[qMin(spot->index, items.size() - 1)];
    for (ClipboardItemWidget *item : items) {
        if (item->position() == spot->position)
            target = item;
    }
    // The cast gives null for chips and tiles, which take the focus themselves. The fetch strip
    // gets it only if a child had it before and the card stands at the recorded position.
    auto *card = qobject_cast<ClipboardUrlCard *>(target);
    if (spot->onChild && card && target->position() == spot->position)
        card->fetchButton()->setFocus(Qt::TabFocusReason);
    else
        target->setFocus(Qt::TabFocusReason);
}

void ClipboardItemWidget::paintFocusRing(QPainter &painter, int radius) const
{
    if (!hasFocus())
        return;
    painter.setPen(QPen(ThemeStyle::current().colors.primary, 2));
    painter.setBrush(Qt::NoBrush);
    // The ring runs 3 pixels outside the card and its radius grows by the same 3, so the corners
    // stay parallel. With a 2-pixel pen it covers 2 to 4 pixels outside, which fits the 6-pixel
    // margin of a tile and the 8 pixels around text items.
    painter.drawRoundedRect(QRectF(cardRect()).adjusted(-3, -3, 3, 3), radius + 3, radius + 3);
}

// --- ClipboardChip ---------------------------------------------------------

void ClipboardItemWidget::setPosition(qsizetype position)
{
    // Taps and deletions report this number, so an item that stays while the list shifts must be
    // told its new position before the next input.
    m_position = position;
    setProperty("position", qlonglong(position));
}

ClipboardChip::ClipboardChip(qsizetype position, const QString &text, bool selected,
                             QWidget *parent)
    : ClipboardItemWidget(position, selected, false, parent)
    , m_text(text)
{
    setObjectName(QStringLiteral("clipboardChip"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A text of exactly 500 characters is shown whole; from 501 on, the first 500 and an ellipsis
    // are shown.
    setToolTip(text.size() > 500 ? text.left(500) + QStringLiteral("…") : text);
}

// Finds the narrowest card that holds the elided lines: it breaks the text at the full room, takes
// the widest resulting line and adds padding and margins.
QSize ClipboardChip::sizeHint() const
{
    const QFont font = bodyMediumFont(this);
    const QFontMetrics metrics(font);
    // The widest text a chip can hold: 280 minus twice 12 leaves 256 pixels.
    const int textRoom = maxWidth - 2 * chipPaddingX;
    const QStringList lines = elidedLines(m_text, font, textRoom, maxLines);
    // Measured the way the lines are laid out when painted, with a pixel to
    // spare so rounding never pushes the last word onto another line.
    qreal textWidth = 0;
    for (const QString &line : lines) {
        QTextLayout layout(line, font);
        layout.beginLayout();
        QTextLine measured = layout.createLine();
        if (measured.isValid()) {
            measured.setLineWidth(textRoom);
            textWidth = qMax(textWidth, measured.naturalTextWidth());
        }
        layout.endLayout();
    }
    // A widest line of 100.2 pixels gives 101 + 24 + 2 = 127. One that fills all 256 would give
    // 282 and is held at 280, which still leaves 256 for the text when painted.
    const int cardWidth = qMin(maxWidth, int(std::ceil(textWidth)) + 2 * chipPaddingX + 2);
    // At least one line is counted, so an empty text still gets a card of normal height.
    const int cardHeight
        = int(qMax<qsizetype>(1, lines.size())) * metrics.lineSpacing() + 2 * chipPaddingY;
    // The margin added here on each side is what cardRect() takes off again; the two must change
    // together.
    return { cardWidth + 2 * deleteOverhang, cardHeight + 2 * deleteOverhang };
}

QRect ClipboardChip::cardRect() const
{
    return rect().adjusted(deleteOverhang, deleteOverhang, -deleteOverhang, -deleteOverhang);
}

void ClipboardChip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Puts the button in the widget's top right corner. It hangs 8 pixels over the card's edges
    // and covers 16 pixels of the card, and it must follow every width the layout gives.
    m_delete->move(width() - ClipboardDeleteButton::side, 0);
}

void ClipboardChip::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    if (isSelected())
        paintCard(painter, m_shadowCache, card, theme.colors.primaryContainer, theme.colors.primary,
                  2, AppTheme::cardShadow(), ThemeData::chipRadius);
    else
        paintCard(painter, m_shadowCache, card, theme.colors.surface, theme.colors.outlineVariant,
                  1, AppTheme::subtleShadow(), ThemeData::chipRadius);
    const QFont font = bodyMediumFont(this);
    painter.setFont(font);
    painter.setPen(isSelected() ? theme.colors.onPrimaryContainer : theme.colors.onSurface);
    const QRect textArea = card.adjusted(chipPaddingX, chipPaddingY, -chipPaddingX, -chipPaddingY);
    const QFontMetrics metrics(font);
    int y = textArea.top();
    // Elided again for the width the chip really has, so a chip squeezed below its size hint
    // shortens its text instead of drawing past the padding.
    for (const QString &line : elidedLines(m_text, font, textArea.width(), maxLines)) {
        painter.drawText(QRect(textArea.left(), y, textArea.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
    paintFocusRing(painter, ThemeData::chipRadius);
}

// --- ClipboardUrlCard ------------------------------------------------------

ClipboardUrlCard::ClipboardUrlCard(qsizetype position, const QString &text, bool selected,
                                   QWidget *parent)
    : ClipboardItemWidget(position, selected, true, parent)
    , m_text(text)
    , m_listing(new QToolButton(this))
    , m_fetch(new QToolButton(this))
{
    setObjectName(QStringLiteral("clipboardUrlCard"));
    m_listing->setObjectName(QStringLiteral("readListingButton"));
    m_listing->setCursor(Qt::PointingHandCursor);
    restyleListingButton();
    // Lets eventFilter() see the strip's key presses before the button does.
    m_listing->installEventFilter(this);
    // The constructor's parameter is also called position, so this-> is needed to reach the
    // method, which gives the position at the time of the click.
    connect(m_listing, &QToolButton::clicked, this,
            [this] { Q_EMIT listingRequested(this->position(), m_text); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(text.trimmed());
    m_fetch->setObjectName(QStringLiteral("fetchProductButton"));
    m_fetch->setCursor(Qt::PointingHandCursor);
    restyleFetchButton();
    m_fetch->installEventFilter(this);
    connect(m_fetch, &QToolButton::clicked, this, [this] {
        // The strip stays enabled while fetching, so it keeps its tooltip and can hold the focus;
        // the click is simply dropped here.
        if (!m_fetching)
            Q_EMIT fetchRequested(this->position(), m_text);
    });
    // The base class created the delete button before the strips, which would put it beneath them.
    // It overlaps both, so it has to be raised.
    m_delete->raise();
}

void ClipboardUrlCard::setFetching(bool fetching)
{
    if (fetching == m_fetching)
        return;
    // Set first, because the restyling reads it to choose the tooltip and the icon.
    m_fetching = fetching;
    restyleFetchButton();
}

void ClipboardUrlCard::restyleFetchButton()
{
    m_fetch->setToolTip(m_fetching ? /*% "This page is being read" */ qtTrId("address_being_read")
                                   : /*% "Fetch product data" */ qtTrId("fetch_product_data"));
    // The strip shows only an icon, so its tooltip text also serves as its name for screen
    // readers.
    m_fetch->setAccessibleName(m_fetch->toolTip());
    m_fetch->setProperty("fetching", m_fetching);
    setThemedIcon(
        m_fetch, m_fetching ? MaterialIcon::HourglassEmpty : MaterialIcon::FileDownload,
        [](const ThemeData &theme) { return theme.colors.onPrimaryContainer; }, 20);
    styleStrip(m_fetch);
}

void ClipboardUrlCard::restyleListingButton()
{
    //% "Read the products of this page"
    m_listing->setToolTip(qtTrId("listing_read_products"));
    m_listing->setAccessibleName(m_listing->toolTip());
    setThemedIcon(
        m_listing, MaterialIcon::List,
        [](const ThemeData &theme) { return theme.colors.onPrimaryContainer; }, 20);
    styleStrip(m_listing);
}

// The strips share one look; the outer one keeps the card's right corners.
void ClipboardUrlCard::styleStrip(QToolButton *strip)
{
    const ThemeData &theme = ThemeStyle::current();
    // The fetch strip lies inside the card's border, so its radius is slightly smaller than the
    // card's. The listing strip ends against the fetch strip and keeps square corners.
    const int radius = strip == m_fetch ? ThemeData::cardRadius - 1 : 0;
    strip->setStyleSheet(
        QStringLiteral("QToolButton { min-width: 0; min-height: 0; background-color: %1; border: "
                       "none; border-radius: 0px; border-left: 1px solid "
                       "%2; border-top-right-radius: %3px; border-bottom-right-radius: %3px; }"
                       "QToolButton:focus { border: 2px solid %4; }")
            .arg(ThemeStyle::css(withAlpha(theme.colors.primaryContainer, 0.7)),
                 ThemeStyle::css(withAlpha(theme.colors.primary, 0.3)))
            .arg(radius)
            .arg(ThemeStyle::css(theme.colors.primary)));
}

// Repeats the layout of paintEvent() without drawing: paddings, icon size, strip count and line
// limit must match there, or the card's height will not suit its text.
int ClipboardUrlCard::heightForWidth(int width) const
{
    const QFont font = bodyMediumFont(this);
    // The three paddings stand left of the icon, between icon and text, and between text and
    // strips. A width of 240 leaves 240 - 16 - 72 - 36 - 18 = 98 pixels.
    const int textRoom = width - 2 * textItemMargin - stripCount * fetchStripWidth - 3 * cardPadding
        - linkIconSize;
    // The floor of 40 keeps a very narrow width from passing zero or a negative room to the line
    // breaking, and an empty text still counts as one line.
    const int lines = int(qMax<qsizetype>(
        1, elidedLines(m_text.trimmed(), font, qMax(40, textRoom), maxLines).size()));
    const int textHeight = lines * QFontMetrics(font).lineSpacing();
    // The icon sets the least height. Two lines with a spacing of 20 give 16 + 40 + 24 = 80.
    return 2 * textItemMargin + qMax(textHeight, linkIconSize) + 2 * cardPadding;
}

QSize ClipboardUrlCard::sizeHint() const
{
    return { 240, heightForWidth(240) };
}

QRect ClipboardUrlCard::cardRect() const
{
    return rect().adjusted(textItemMargin, textItemMargin, -textItemMargin, -textItemMargin);
}

void ClipboardUrlCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect card = cardRect();
    // Must equal the border widths passed to paintCard() in paintEvent(), so that the strips stay
    // inside the border and do not cover it.
    const int border = isSelected() ? 2 : 1;
    // QRect::right() is the last column inside the rectangle, hence the + 1 to get the edge. With
    // that edge at 300 and a border of 1, the fetch strip covers 263 to 299 and the listing strip
    // 227 to 263.
    m_fetch->setGeometry(card.right() + 1 - fetchStripWidth - border, card.top() + border,
                         fetchStripWidth, card.height() - 2 * border);
    m_listing->setGeometry(m_fetch->x() - fetchStripWidth, card.top() + border, fetchStripWidth,
                           card.height() - 2 * border);
    // With the same edge at 300 the button covers 248 to 272, across the seam of the two strips,
    // and starts 4 pixels above the card.
    m_delete->move(card.right() + 1 - deleteRightInset - ClipboardDeleteButton::side,
                   card.top() - deleteAboveCard);
}

void ClipboardUrlCard::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    const QColor border = withAlpha(theme.colors.primary, 0.6);
    if (isSelected())
        paintCard(painter, m_shadowCache, card, theme.colors.primaryContainer, border, 2,
                  AppTheme::cardShadow(), ThemeData::cardRadius);
    else
        paintCard(painter, m_shadowCache, card, withAlpha(theme.colors.primaryContainer, 0.4),
                  border, 1, AppTheme::subtleShadow(), ThemeData::cardRadius);

    // The right side gives up both strips and one padding, so neither text nor icon runs under the
    // buttons.
    const QRect content = card.adjusted(
        cardPadding, cardPadding, -(stripCount * fetchStripWidth + cardPadding), -cardPadding);
    const QPixmap link = MaterialIcons::pixmap(MaterialIcon::Link, theme.colors.primary,
                                               linkIconSize, devicePixelRatioF());
    painter.drawPixmap(content.left(), content.top(), link);

    QFont font = bodyMediumFont(this);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(theme.colors.onPrimaryContainer);
    const QFontMetrics metrics(font);
    const QRect textArea = content.adjusted(linkIconSize + cardPadding, 0, 0, 0);
    int y = textArea.top();
    // Surrounding spaces are trimmed only for display and measuring; the signals carry m_text as
    // it is.
    for (const QString &line : elidedLines(m_text.trimmed(), font, textArea.width(), maxLines)) {
        painter.drawText(QRect(textArea.left(), y, textArea.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
    paintFocusRing(painter, ThemeData::cardRadius);
}

bool ClipboardUrlCard::eventFilter(QObject *watched, QEvent *event)
{
    // A tool button takes Space only; Enter fetches as well.
    auto *strip = qobject_cast<QToolButton *>(watched);
    // `strip` is null when the watched object is not a tool button and then matches neither
    // member.
    if ((strip == m_fetch || strip == m_listing) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Goes through the clicked signal, so Enter meets the same check for a running fetch
            // as the mouse does.
            strip->click();
            // Ends the event here; otherwise Enter could reach the card's keyPressEvent() and pick
            // the item as well.
            return true;
        }
    }
    return ClipboardItemWidget::eventFilter(watched, event);
}

// --- ClipboardImageTile ----------------------------------------------------

ClipboardImageTile::ClipboardImageTile(qsizetype position, QImage picture, QPixmap scaled,
                                       bool selected, int side, QWidget *parent)
    : ClipboardItemWidget(position, selected, true, parent)
    , m_picture(std::move(picture))
    , m_scaled(std::move(scaled))
    , m_side(side)
{
    setObjectName(QStringLiteral("clipboardImageTile"));
    setFixedSize(sizeHint());
    // Keeps the pixmap handed in if it already has the right size and ratio, so a rebuilt row
    // scales nothing.
    rescale();
    // For a side of 100 this is x = 6 + 100 + 4 - 24 = 86 and y = 2, so the button hangs 4 pixels
    // over the card's right and top edges.
    m_delete->move(margin + m_side + deleteOverhang - ClipboardDeleteButton::side,
                   margin - deleteOverhang);
}

void ClipboardImageTile::setSide(int side)
{
    if (side == m_side)
        return;
    // Stored before the calls below, since sizeHint() and rescale() both read it.
    m_side = side;
    setFixedSize(sizeHint());
    rescale();
    m_delete->move(margin + m_side + deleteOverhang - ClipboardDeleteButton::side,
                   margin - deleteOverhang);
    update();
}

QSize ClipboardImageTile::sizeHint() const
{
    return { m_side + 2 * margin, m_side + 2 * margin };
}

QRect ClipboardImageTile::cardRect() const
{
    return { margin, margin, m_side, m_side };
}

void ClipboardImageTile::rescale()
{
    // A picture that is null leaves a null pixmap, which paintEvent() takes as the cue for the
    // placeholder icon.
    if (m_picture.isNull()) {
        m_scaled = QPixmap();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Works in device pixels and leaves 4 logical pixels free on each side: a side of 100 at ratio
    // 2 gives 92 * 2 = 184. The minimum of 1 covers sides of 8 or less.
    const int inner = qMax(1, qRound((m_side - 8) * ratio));
    // The size the scaling would produce, worked out beforehand so it can be compared cheaply: 320
    // by 160 fits into 184 as 184 by 92.
    const QSize fitting = m_picture.size().scaled(inner, inner, Qt::KeepAspectRatio);
    // The ratio is compared too, because the same number of pixels at another ratio would be drawn
    // at another size.
    if (!m_scaled.isNull() && m_scaled.size() == fitting && m_scaled.devicePixelRatio() == ratio)
        return;
    m_scaled = QPixmap::fromImage(
        m_picture.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Makes those 184 by 92 pixels count as 92 by 46 when drawn, which keeps them sharp on a dense
    // screen.
    m_scaled.setDevicePixelRatio(ratio);
}

void ClipboardImageTile::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    if (isSelected())
        paintCard(painter, m_shadowCache, card, theme.colors.surface, theme.colors.primary, 3,
                  AppTheme::cardShadow(), ThemeData::chipRadius);
    else
        paintCard(painter, m_shadowCache, card, theme.colors.surface, theme.colors.outlineVariant,
                  1, AppTheme::subtleShadow(), ThemeData::chipRadius);
    if (m_scaled.isNull()) {
        const QPixmap broken = MaterialIcons::pixmap(MaterialIcon::Image, theme.colors.outline, 32,
                                                     devicePixelRatioF());
        // Half of the 32-pixel icon is taken off to centre it on the card.
        painter.drawPixmap(card.center() - QPoint(16, 16), broken);
    } else {
        // Centred by logical size: 92 by 46 in a card of 100 at offset 6 lands at x = 10 and y =
        // 33.
        const QSizeF shown = m_scaled.deviceIndependentSize();
        const QPointF topLeft(card.x() + (card.width() - shown.width()) / 2,
                              card.y() + (card.height() - shown.height()) / 2);
        painter.drawPixmap(topLeft, m_scaled);
    }
    paintFocusRing(painter, ThemeData::chipRadius);
}
