/*
 * Shows the image entries of the clipboard list as a row of tiles that scrolls sideways, with a
 * hint floating over it. On each change of the view model, rebuild discards the tiles and makes
 * new ones, while decoded pictures are carried over in m_decoded and found again by content. Taps
 * and deletions go straight to the view model with the item's position. The hint is in no layout,
 * so placeHint has to position it whenever its text, its style or the strip's size changes.
 */
#include "ui/clipboard/ClipboardImageStrip.h"

#include "theme/ThemeStyle.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/widgets/BoundedPicture.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int hintRightGap = 8;
constexpr int hintBottomGap = 4;

} // namespace

// The view model must not be null, as the constructor already connects to it and reads its items.
// m_row has no parent at first; the scroll area takes ownership in setWidget.
ClipboardImageStrip::ClipboardImageStrip(ClipboardViewModel *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_rowLayout(new QHBoxLayout(m_row))
    , m_hint(new QLabel(this))
{
    setObjectName(QStringLiteral("clipboardImageStrip"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setObjectName(QStringLiteral("clipboardImageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the pictures; the strip scrolls to the one that has the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_row->setObjectName(QStringLiteral("clipboardImageRow"));
    m_row->setAttribute(Qt::WA_TranslucentBackground);
    // The id selector keeps this rule to the row itself, so the tiles inside do not inherit it.
    m_row->setStyleSheet(QStringLiteral("QWidget#clipboardImageRow { background: transparent; }"));
    m_rowLayout->setContentsMargins(8, 0, 8, 0);
    m_rowLayout->setSpacing(4);
    m_rowLayout->addStretch();
    m_scroll->setWidget(m_row);

    m_hint->setObjectName(QStringLiteral("clipboardImageHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    // Clicks on the hint go through to the tile beneath it.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemeStyle::setTextStyle(m_hint, TextRole::BodySmall);

    connect(m_viewModel, &ClipboardViewModel::changed, this, &ClipboardImageStrip::rebuild);
    retranslate();
    rebuild();
}

// Measured against the height of the whole window, not of the strip, and never below 48 pixels, so
// tiles stay usable in a low window.
int ClipboardImageStrip::tileSide() const
{
    return qMax(48, qRound(window()->height() * tileHeightShare));
}

// Looks for the item among the pictures of the previous rebuild and decodes only if none matches:
// with three known images and one new one, a single decode is done. The returned reference points
// to the last entry of `kept` and may dangle after the next append, so the caller must finish with
// it first.
ClipboardImageStrip::Decoded &ClipboardImageStrip::decodedPicture(const ClipboardItem &item,
                                                                  QList<Decoded> &kept)
{
    // Requires an item with image bytes; rebuild skips the others before it calls this.
    const QByteArray &bytes = *item.imageBytes();
    for (const Decoded &decoded : std::as_const(m_decoded)) {
        if (item.hasSameImage(decoded.bytes, decoded.fingerprint)) {
            kept.append(decoded);
            return kept.last();
        }
    }
    ++m_decodeCount;
    // The scaled picture starts empty; rebuild fills it in from the tile.
    kept.append(
        Decoded { bytes, item.fingerprint(), decodeBoundedPicture(bytes, decodedSide), {} });
    return kept.last();
}

void ClipboardImageStrip::rebuild()
{
    // Done before the tiles are hidden, because hiding a focused widget makes Qt move the focus
    // elsewhere.
    const auto keyboardSpot = ClipboardItemWidget::releaseFocus({ m_tiles.begin(), m_tiles.end() });
    for (ClipboardImageTile *tile : std::as_const(m_tiles)) {
        // A tile's own signal may have led here, so deleting it directly could destroy the sender
        // in the middle of its call. Hiding removes it from view at once.
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    // This deletes only the layout's items and the stretch, not the tiles, which are already due
    // for deletion.
    while (m_rowLayout->count() > 0)
        delete m_rowLayout->takeAt(0);

    const QList<ClipboardItem> &items = m_viewModel->clipboardItems();
    const std::optional<qsizetype> selected = m_viewModel->selectedClipboardItemIndex();
    const int side = tileSide();
    QList<Decoded> kept;
    for (qsizetype position = 0; position < items.size(); ++position) {
        const ClipboardItem &item = items[position];
        if (item.type() != ClipboardItemType::Image || !item.imageBytes())
            continue;
        Decoded &decoded = decodedPicture(item, kept);
        // `position` counts all clipboard items, since the view model selects and removes by that
        // index. For text, image, text, image the tiles get 1 and 3. When nothing is selected, the
        // empty optional equals no position.
        auto *tile = new ClipboardImageTile(position, decoded.picture, decoded.scaled,
                                            selected == position, side, m_row);
        // Kept with the decoded picture so that the tile made by the next rebuild can be given it.
        decoded.scaled = tile->scaledPicture();
        connect(tile, &ClipboardItemWidget::tapped, m_viewModel,
                &ClipboardViewModel::setSelectedClipboardItemIndex);
        connect(tile, &ClipboardItemWidget::deleteRequested, m_viewModel,
                &ClipboardViewModel::removeClipboardItem);
        m_rowLayout->addWidget(tile, 0, Qt::AlignVCenter);
        // Shown now rather than by the layout's later pass, so the focus can return to it.
        tile->show();
        m_tiles.append(tile);
    }
    m_rowLayout->addStretch();
    // Pictures no longer listed are let go.
    m_decoded = kept;
    m_hint->raise();
    ClipboardItemWidget::restoreFocus({ m_tiles.begin(), m_tiles.end() }, keyboardSpot);
}

// Also sets the colours, so it serves theme changes as well as language changes.
void ClipboardImageStrip::retranslate()
{
    //% "If the copied image doesn't appear, please try using a different browser"
    m_hint->setText(qtTrId("clipboard_image_hint"));
    const ThemeData &theme = ThemeStyle::current();
    QColor box = theme.colors.surface;
    box.setAlphaF(0.9);
    // The style sheet is set on the label, not on the strip: on the strip it would send a
    // StyleChange back to changeEvent, which calls this method again.
    m_hint->setStyleSheet(
        QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 8px; "
                       "padding: 4px 10px; }")
            .arg(ThemeStyle::css(box), ThemeStyle::css(theme.colors.onSurfaceVariant)));
    // Comes last because the new text and padding alter the size the hint asks for.
    placeHint();
}

void ClipboardImageStrip::placeHint()
{
    m_hint->adjustSize();
    // Leaves the same gap free on the left. In a strip of 400 by 100, a hint of 300 by 24 lands at
    // x 92, y 72; one that asks for 500 is cut to 384 and starts at x 8.
    const QSize size = m_hint->sizeHint().boundedTo(QSize(width() - 2 * hintRightGap, height()));
    m_hint->setGeometry(width() - hintRightGap - size.width(),
                        height() - hintBottomGap - size.height(), size.width(), size.height());
    m_hint->raise();
}

void ClipboardImageStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The existing tiles are resized in place, so a resize neither decodes pictures nor disturbs
    // the focus.
    const int side = tileSide();
    for (ClipboardImageTile *tile : std::as_const(m_tiles))
        tile->setSide(side);
    placeHint();
}

void ClipboardImageStrip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange) {
        retranslate();
        // The tiles take their colours and tooltips when made; the pictures stay decoded.
        rebuild();
    }
    QWidget::changeEvent(event);
}
