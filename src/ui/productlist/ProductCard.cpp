/*
 * Lays out and paints one product's card by hand and turns clicks and keys into signals that carry
 * the product's list position. The owner pushes state in through setProduct, setThumbnailSide and
 * setFetchStatus; these store it, refresh what is derived from it and ask for a repaint or a new
 * layout. All geometry comes from the widget's rectangle, the thumbnail side and the fetch badge,
 * so height calculation, button placement and painting share the same helpers and must stay in
 * step. The status line takes its height from the bottom of the card, and picture and label share
 * what is left.
 */
#include "ui/productlist/ProductCard.h"

#include "crm/JsonText.h"
#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BoxShadowPainter.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/BoundedPicture.h"
#include "ui/widgets/ElidedLines.h"

#include <QByteArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <optional>

namespace {

// Room around the card for the focus ring and the current card's shadow.
constexpr int outerMargin = 5;
constexpr int padding = 8;
constexpr int thumbnailGap = 10;
constexpr int thumbnailRadius = 8;
// Side of both the remove and the cancel button; it is also the least height of the status line's
// content, so the cancel button fits there.
constexpr int removeSide = 22;
constexpr int removeInset = 4;
// Used both to reserve the label's height and to limit the lines drawn, so the two cannot drift
// apart.
constexpr int labelLines = 2;
constexpr qreal currentTintOpacity = 0.3;
constexpr int statusIconSide = 16;
constexpr int statusGap = 6;

QFont labelFont(const QWidget *widget, bool current)
{
    QFont font = ThemeStyle::current().text.style(TextRole::BodyMedium).font(widget->font());
    if (current)
        font.setWeight(QFont::DemiBold);
    return font;
}

bool hasText(const nlohmann::ordered_json &values, const char *field)
{
    // The order matters: reading a missing key from a const JSON object is undefined, so
    // contains() has to come first.
    return values.contains(field) && !values[field].is_null()
        && !jsonTextForm(values[field]).isEmpty();
}

} // namespace

// The buttons and the busy indicator are children without a layout; resizeEvent and setFetchStatus
// position them.
ProductCard::ProductCard(QWidget *parent)
    : QWidget(parent)
    , m_remove(new QToolButton(this))
    , m_cancelFetch(new QToolButton(this))
    , m_busy(new BusyIndicator(this))
{
    setObjectName(QStringLiteral("productCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_remove->setObjectName(QStringLiteral("removeProductButton"));
    m_remove->setCursor(Qt::PointingHandCursor);
    //% "Remove product"
    m_remove->setToolTip(qtTrId("remove_product"));
    // The card itself is the keyboard's way in: Delete removes.
    m_remove->setFocusPolicy(Qt::NoFocus);
    m_remove->setFixedSize(removeSide, removeSide);
    setThemedIcon(
        m_remove, MaterialIcon::Close,
        [](const ThemeData &theme) { return theme.colors.onSurfaceVariant; }, 16);
    restyleRemoveButton();
    // The index is read at the moment of the click, not captured here, because the panel reuses a
    // card for whatever product comes to stand at its position.
    connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_index); });

    m_cancelFetch->setObjectName(QStringLiteral("cancelFetchButton"));
    m_cancelFetch->setCursor(Qt::PointingHandCursor);
    // Escape on the card is the keyboard's way to it.
    m_cancelFetch->setFocusPolicy(Qt::NoFocus);
    m_cancelFetch->setFixedSize(removeSide, removeSide);
    setThemedIcon(
        m_cancelFetch, MaterialIcon::Cancel,
        [](const ThemeData &theme) { return theme.colors.onSurfaceVariant; }, 18);
    // Copies the remove button's style, so restyleRemoveButton must have run before this.
    m_cancelFetch->setStyleSheet(m_remove->styleSheet());
    m_cancelFetch->hide();
    connect(m_cancelFetch, &QToolButton::clicked, this,
            [this] { Q_EMIT cancelFetchRequested(m_index); });
    m_busy->setObjectName(QStringLiteral("fetchProgress"));
    m_busy->setFixedSize(statusIconSide, statusIconSide);
    m_busy->hide();
}

void ProductCard::setFetchStatus(FetchBadge badge, const QString &text)
{
    // True only when the status line appears or disappears, since that changes the card's height;
    // a step from Waiting to Reading does not count.
    const bool resized = (badge == FetchBadge::None) != (m_badge == FetchBadge::None);
    m_badge = badge;
    const bool relined = text != m_fetchText;
    // Without a badge the text is dropped, which also leaves the tooltip with the label alone.
    m_fetchText = badge == FetchBadge::None ? QString() : text;
    setToolTip(m_fetchText.isEmpty() ? m_label : m_label + u'\n' + m_fetchText);
    //% "Cancel reading"
    m_cancelFetch->setToolTip(qtTrId("cancel_fetch"));
    // isFetchRunning and the placement below read m_badge and m_fetchText, so both must be stored
    // before this point.
    m_cancelFetch->setVisible(isFetchRunning());
    m_busy->setVisible(badge == FetchBadge::Reading);
    placeStatusControls();
    // A new text may wrap to another number of lines, so it too can change heightForWidth and the
    // layout has to ask again.
    if (resized || relined)
        updateGeometry();
    update();
}

namespace {

QFont statusFont(const QWidget *widget)
{
    return ThemeStyle::current().text.style(TextRole::BodySmall).font(widget->font());
}

} // namespace

// A long outcome ("The site did not respond within 10 seconds.") takes up
// to three lines rather than losing its end in a narrow column.
QStringList ProductCard::statusLines(int width) const
{
    // While a fetch runs, the cancel button's width is kept free. With a width of 200 that leaves
    // 200 - 10 - 16 - 16 - 6 - 22 = 130 for text, or 152 once it has ended. The floor of 24 keeps
    // the width positive in very narrow cards.
    const int textWidth = width - 2 * outerMargin - 2 * padding - statusIconSide - statusGap
        - (isFetchRunning() ? removeSide : 0);
    return elidedLines(m_fetchText, statusFont(this), qMax(24, textWidth), 3);
}

int ProductCard::statusHeight(int width) const
{
    if (m_badge == FetchBadge::None)
        return 0;
    // An empty text still counts as one line, so a badge always gets a visible row. With a line
    // spacing of 16, one line gives max(22, 16) + 6 = 28 and three lines give 48 + 6 = 54.
    const int lines = int(qMax<qsizetype>(1, statusLines(width).size()));
    return qMax(removeSide, lines * QFontMetrics(statusFont(this)).lineSpacing()) + statusGap;
}

QRect ProductCard::contentRect() const
{
    // With no badge the status height is 0 and this is the whole card.
    return cardRect().adjusted(0, 0, 0, -statusHeight(width()));
}

QRect ProductCard::statusRect() const
{
    const QRect card = cardRect();
    const int height = statusHeight(width());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge. Half of
    // statusGap stays free below the line.
    return { card.left() + padding, card.bottom() + 1 - height, card.width() - 2 * padding,
             height - statusGap / 2 };
}

void ProductCard::placeStatusControls()
{
    const QRect status = statusRect();
    m_busy->move(status.left(), status.top() + (status.height() - statusIconSide) / 2);
    // The status area is inset by 8 and the button moved back out by 4, so it ends 4 from the
    // card's edge, straight below the remove button.
    m_cancelFetch->move(status.right() + 1 - removeSide + removeInset,
                        status.top() + (status.height() - removeSide) / 2);
}

QString ProductCard::displayName(const nlohmann::ordered_json &fieldValues, bool isCurrent)
{
    if (fieldValues.is_object()) {
        // An empty or null title falls through to name; only when neither has text does the
        // translated default apply.
        for (const char *field : { "title", "name" }) {
            if (hasText(fieldValues, field))
                return jsonTextForm(fieldValues[field]);
        }
    }
    return isCurrent ? /*% "Current product" */ qtTrId("current_product")
                     : /*% "Untitled" */ qtTrId("untitled");
}

// The pointer refers into fieldValues and is valid only while that object lives unchanged.
const std::string *ProductCard::pictureSource(const nlohmann::ordered_json &fieldValues)
{
    if (!fieldValues.is_object())
        return nullptr;
    for (const char *field : { "image_1920", "image", "images" }) {
        const auto found = fieldValues.find(field);
        if (found == fieldValues.end() || found->is_null())
            continue;
        const std::string *text = found->get_ptr<const std::string *>();
        // The first field that is not null decides. An empty text in image_1920, or a list in
        // images, gives nullptr; later fields are not tried.
        return text && !text->empty() ? text : nullptr;
    }
    return nullptr;
}

QImage ProductCard::decodePicture(const std::string &base64)
{
    // fromRawData wraps the text without copying it, which is fine because base64 outlives the
    // call. Decoding is strict: one character outside the alphabet, even a line break, yields a
    // null image.
    auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(base64.data(), qsizetype(base64.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    return decodeBoundedPicture(decoded.decoded, decodedPictureSide,
                                Qt::KeepAspectRatioByExpanding);
}

void ProductCard::setProduct(int index, const nlohmann::ordered_json &fieldValues, bool isCurrent,
                             QImage picture)
{
    m_index = index;
    m_current = isCurrent;
    // Only the two label fields are kept, so the card does not hold a second copy of a large
    // picture text.
    m_labelSource = nlohmann::ordered_json::object();
    for (const char *field : { "title", "name" }) {
        if (fieldValues.is_object() && fieldValues.contains(field))
            m_labelSource[field] = fieldValues[field];
    }
    m_label = displayName(m_labelSource, isCurrent);
    // This resets the tooltip to the label. The panel calls setFetchStatus after setProduct, and
    // that adds the status text again.
    setToolTip(m_label);
    setAccessibleName(m_label);
    // Copies of a QImage share their cache key, so handing in the same cached picture on every
    // form change costs no rescaling. A null picture replacing a real one clears the thumbnail,
    // and the icon is painted instead.
    if (picture.cacheKey() != m_picture.cacheKey()) {
        m_picture = std::move(picture);
        m_thumbnail = QPixmap();
        rescale();
    }
    update();
}

void ProductCard::setThumbnailSide(int side)
{
    side = qMax(minimumThumbnailSide, side);
    if (side == m_side)
        return;
    m_side = side;
    // rescale keeps an existing thumbnail, so it must be cleared first for the new side to take
    // effect.
    m_thumbnail = QPixmap();
    rescale();
    updateGeometry();
    update();
}

int ProductCard::labelHeight() const
{
    // Measured in the heavier font of the current card whichever state this one is in, so
    // selecting a card does not change its height.
    return labelLines * QFontMetrics(labelFont(this, true)).lineSpacing();
}

bool ProductCard::isStacked(int width) const
{
    // Beside the picture while the label has room for a short word per line;
    // in narrower columns the label goes under the picture.
    const int beside
        = width - 2 * outerMargin - 2 * padding - m_side - thumbnailGap - removeInset - removeSide;
    // With the initial side of 65 this is width - 127, so a card 198 wide is stacked and one 199
    // wide is not.
    return beside < minimumLabelWidth;
}

int ProductCard::heightForWidth(int width) const
{
    // The terms must match thumbnailRect and labelRect. For a side of 65 and no badge, the stacked
    // height is 10 + 16 + 65 + 5 = 96 plus the label; side by side it is 26 plus the larger of 65
    // and the label.
    if (isStacked(width))
        return 2 * outerMargin + 2 * padding + m_side + thumbnailGap / 2 + labelHeight()
            + statusHeight(width);
    return 2 * outerMargin + 2 * padding + qMax(m_side, labelHeight()) + statusHeight(width);
}

QSize ProductCard::sizeHint() const
{
    // Twice the minimum label width, so the preferred layout is always side by side.
    const int width = 2 * outerMargin + 2 * padding + m_side + thumbnailGap + 2 * minimumLabelWidth;
    return { width, heightForWidth(width) };
}

QSize ProductCard::minimumSizeHint() const
{
    // Just the picture and its margins; at this width the card is stacked.
    const int width = 2 * outerMargin + 2 * padding + m_side;
    return { width, heightForWidth(width) };
}

QRect ProductCard::cardRect() const
{
    return rect().adjusted(outerMargin, outerMargin, -outerMargin, -outerMargin);
}

QRect ProductCard::thumbnailRect() const
{
    const QRect card = contentRect();
    if (isStacked(width()))
        return { card.left() + padding, card.top() + padding, m_side, m_side };
    return { card.left() + padding, card.top() + (card.height() - m_side) / 2, m_side, m_side };
}

QRect ProductCard::labelRect() const
{
    const QRect card = contentRect();
    const QRect thumbnail = thumbnailRect();
    // Under the picture the label may use the full width, as it starts below the remove button.
    // Beside it, the button's column is left free.
    if (isStacked(width()))
        return { card.left() + padding, thumbnail.bottom() + 1 + thumbnailGap / 2,
                 card.width() - 2 * padding, labelHeight() };
    const int left = thumbnail.right() + 1 + thumbnailGap;
    return { left, card.top(), card.right() + 1 - removeInset - removeSide - left, card.height() };
}

void ProductCard::rescale()
{
    if (m_picture.isNull() || !m_thumbnail.isNull())
        return;
    // Cropped to a square with rounded corners, once per size.
    const qreal ratio = devicePixelRatioF();
    // Works in device pixels to stay sharp: a side of 65 at a ratio of 1.5 gives 98.
    const int side = qMax(1, qRound(m_side * ratio));
    const QImage filled
        = m_picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), thumbnailRadius * ratio, thumbnailRadius * ratio);
    painter.setClipPath(clip);
    // Centres the overflow so that it is cropped evenly. A 200 by 100 picture at side 98 becomes
    // 196 by 98 and is drawn from x = -49.
    painter.drawImage(QPoint((side - filled.width()) / 2, (side - filled.height()) / 2), filled);
    painter.end();
    // Set only after painting; set earlier, the painter would scale the coordinates above a second
    // time.
    square.setDevicePixelRatio(ratio);
    m_thumbnail = square;
}

void ProductCard::restyleRemoveButton()
{
    const ThemeData &theme = ThemeStyle::current();
    // A radius of half the side makes the hover background a circle.
    m_remove->setStyleSheet(
        QStringLiteral("QToolButton { background-color: transparent; border: none; "
                       "border-radius: %1px; padding: 0; min-width: 0; min-height: 0; }"
                       "QToolButton:hover { background-color: %2; }")
            .arg(removeSide / 2)
            .arg(ThemeStyle::css(
                ThemeStyle::blend(theme.colors.surface, theme.colors.error, 0.12))));
}

void ProductCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect card = cardRect();
    // right() is the last column inside the card, hence the + 1.
    m_remove->move(card.right() + 1 - removeInset - removeSide, card.top() + removeInset);
    placeStatusControls();
}

void ProductCard::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    const qreal border = m_current ? 2 : 1;

    if (m_current) {
        const QList<BoxShadow> &shadow = AppTheme::subtleShadow();
        const int extent = BoxShadowPainter::extent(shadow);
        const QSizeF shadowSize = QSizeF(card.size()) + QSizeF(2 * extent, 2 * extent);
        // The shadow is rendered again only when the card's size changes; other repaints reuse the
        // image.
        if (m_shadowCache.isNull() || m_shadowCache.deviceIndependentSize() != shadowSize)
            m_shadowCache = BoxShadowPainter::render(card.size(), ThemeData::cardRadius, shadow,
                                                     devicePixelRatioF());
        painter.drawImage(card.topLeft() - QPoint(extent, extent), m_shadowCache);
    }
    QPainterPath outline;
    // A stroke is centred on its path, so insetting by half the pen width keeps the border inside
    // the card.
    const qreal inset = border / 2;
    outline.addRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset),
                           ThemeData::cardRadius, ThemeData::cardRadius);
    painter.fillPath(outline, theme.colors.surface);
    if (m_current) {
        QColor tint = theme.colors.primaryContainer;
        tint.setAlphaF(currentTintOpacity);
        painter.fillPath(outline, tint);
    }
    painter.setPen(QPen(m_current ? theme.colors.primary : theme.colors.outline, border));
    painter.drawPath(outline);

    if (hasFocus()) {
        QPainterPath ring;
        // The ring lies 3 outside the card with a pen of 2, so it reaches 4 out and fits the outer
        // margin of 5.
        ring.addRoundedRect(QRectF(card).adjusted(-3, -3, 3, 3), ThemeData::cardRadius + 3,
                            ThemeData::cardRadius + 3);
        painter.setPen(QPen(theme.colors.secondary, 2));
        painter.drawPath(ring);
    }

    const QRect thumbnail = thumbnailRect();
    if (!m_thumbnail.isNull()) {
        painter.drawPixmap(thumbnail.topLeft(), m_thumbnail);
    } else {
        QPainterPath box;
        box.addRoundedRect(QRectF(thumbnail), thumbnailRadius, thumbnailRadius);
        painter.fillPath(box, theme.colors.surfaceContainerHighest);
        const int iconSide = qMax(16, m_side / 2);
        const QPixmap icon = MaterialIcons::pixmap(
            MaterialIcon::Image, theme.colors.onSurfaceVariant, iconSide, devicePixelRatioF());
        // QRect::center() rounds down for even sides, which the added point makes up for: a side
        // of 32 has its centre at 15, and 15 - 8 + 1 = 8 leaves 8 on either side of the 16 wide
        // icon.
        painter.drawPixmap(thumbnail.center() - QPoint(iconSide / 2, iconSide / 2) + QPoint(1, 1),
                           icon);
    }

    // Painted before the label because a label area without width ends the method early.
    paintStatus(painter);
    const QFont font = labelFont(this, m_current);
    painter.setFont(font);
    painter.setPen(theme.colors.onSurface);
    const QFontMetrics metrics(font);
    const QRect area = labelRect();
    if (area.width() <= 0)
        return;
    const QStringList lines = elidedLines(m_label, font, area.width(), labelLines);
    // Centres the lines actually drawn, so a single line sits in the middle of the room for two.
    int y = area.top() + (area.height() - int(lines.size()) * metrics.lineSpacing()) / 2;
    for (const QString &line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

void ProductCard::paintStatus(QPainter &painter)
{
    if (m_badge == FetchBadge::None)
        return;
    const ThemeData &theme = ThemeStyle::current();
    const QRect status = statusRect();
    // The colour chosen below serves both icon and text; Waiting, Reading and Cancelled keep this
    // neutral one.
    QColor color = theme.colors.onSurfaceVariant;
    std::optional<MaterialIcon> icon;
    switch (m_badge) {
    case FetchBadge::Waiting:
        icon = MaterialIcon::Schedule;
        break;
    case FetchBadge::Read:
        icon = MaterialIcon::CheckCircle;
        color = theme.colors.primary;
        break;
    case FetchBadge::Failed:
        icon = MaterialIcon::ErrorOutline;
        color = theme.colors.error;
        break;
    case FetchBadge::Cancelled:
        icon = MaterialIcon::Cancel;
        break;
    case FetchBadge::Reading: // the turning indicator stands in the icon's place
    case FetchBadge::None:
        break;
    }
    if (icon)
        painter.drawPixmap(
            status.left(), status.top() + (status.height() - statusIconSide) / 2,
            MaterialIcons::pixmap(*icon, color, statusIconSide, devicePixelRatioF()));
    const QFont font = statusFont(this);
    const QFontMetrics metrics(font);
    // Uses the same wrapping that statusHeight measured, so the lines fit the height reserved for
    // them.
    const QStringList lines = statusLines(width());
    const int left = status.left() + statusIconSide + statusGap;
    int y = status.top() + (status.height() - int(lines.size()) * metrics.lineSpacing()) / 2;
    painter.setFont(font);
    painter.setPen(color);
    for (const QString &line : lines) {
        painter.drawText(QRect(left, y, qMax(0, status.right() + 1 - left), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

void ProductCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release in the outer margin, or after dragging off the card, selects nothing.
    if (event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint()))
        Q_EMIT selected(m_index);
    QWidget::mouseReleaseEvent(event);
}

void ProductCard::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT selected(m_index);
        return;
    case Qt::Key_Delete:
        // The panel discards surplus cards with deleteLater, so the card outlives its own signal
        // even when the list shrinks in response.
        Q_EMIT removeRequested(m_index);
        return;
    case Qt::Key_Escape:
        // Escape is consumed only while there is a fetch to cancel; otherwise the base class
        // ignores it and a parent can use it.
        if (isFetchRunning()) {
            Q_EMIT cancelFetchRequested(m_index);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ProductCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        //% "Remove product"
        m_remove->setToolTip(qtTrId("remove_product"));
        // The label may be a translated default such as "Untitled", so it is worked out again from
        // the stored fields.
        m_label = displayName(m_labelSource, m_current);
        setToolTip(m_label);
        update();
    } else if (event->type() == QEvent::StyleChange) {
        // The hover colour is baked into the style sheet as text, so it has to be rebuilt from the
        // current theme before the cancel button copies it.
        restyleRemoveButton();
        m_cancelFetch->setStyleSheet(m_remove->styleSheet());
        update();
    }
    QWidget::changeEvent(event);
}
