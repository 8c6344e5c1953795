/*
 * Shows the board's copied texts as wrapping chips and address cards below a row of buttons. When
 * the view model reports a change, the inner view patches or replaces its widgets, while the
 * section around it refreshes the pause and fetch-all buttons. Taps and deletions go straight to
 * the view model, and fetch requests travel outwards as signals from card to view to section. Each
 * widget carries its index in the view model's list, where entries without a widget count too, so
 * the indexes have to be renewed whenever the list shifts.
 */
#include "ui/clipboard/ClipboardSection.h"

#include "theme/ThemeStyle.h"
#include "ui/clipboard/ClipboardFlowLayout.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/icons/IconView.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/FetchQueue.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Between the cards; the items' transparent margins overlap to give it.
constexpr int itemGap = 8;
// Shares of the whole window's size, rounded to pixels in updateGaps(). A window of 1200 by 800
// gets a top gap of 2, a header gap of 10 (from 9.6) and 12 above the text area.
constexpr qreal topGapHeightShare = 0.0025;
constexpr qreal headerGapWidthShare = 0.008;
constexpr qreal areaGapHeightShare = 0.015;

} // namespace

// --- ClipboardTextItemsView ------------------------------------------------

ClipboardTextItemsView::ClipboardTextItemsView(ClipboardViewModel *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_layout(new ClipboardFlowLayout(this, itemGap - 2 * ClipboardItemWidget::textItemMargin))
{
    setObjectName(QStringLiteral("clipboardTextItems"));
    connect(m_viewModel, &ClipboardViewModel::changed, this, &ClipboardTextItemsView::rebuild);
    // What is on the board when it opens is no new copy.
    takeNewestItem(m_viewModel->clipboardItems());
    rebuild();
}

// Compares the list with the count and last text kept from the previous call. After 3 items, a
// list of 4 counts as a new copy and a list of 2 does not; a list of 3 counts only if its last
// text differs. Asking changes the memory, so a second call with the same list answers false.
bool ClipboardTextItemsView::takeNewestItem(const QList<ClipboardItem> &items)
{
    // Items are appended; when the board is full the oldest goes and the
    // count stays, so the newest item's text tells a new copy too.
    const std::optional<QString> newest = items.isEmpty() ? std::nullopt : items.constLast().text();
    const bool added = items.size() > m_seenCount
        || (!items.isEmpty() && items.size() == m_seenCount && newest != m_seenNewestText);
    // Stored even when nothing was added: after a deletion from 5 to 4, the next copy back to 5
    // must count as growth.
    m_seenCount = items.size();
    m_seenNewestText = newest;
    return added;
}

// The items wrap, so the height follows from the width, and only the flow layout knows where the
// rows break.
int ClipboardTextItemsView::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}

// Null is allowed and means that no card shows as being fetched. The queue is held through a
// QPointer and is not owned here.
void ClipboardTextItemsView::setFetchQueue(FetchQueue *queue)
{
    // Without this the old queue would keep triggering refreshes. If it was destroyed already, the
    // pointer is null and its connections went with it.
    if (m_fetchQueue)
        disconnect(m_fetchQueue, nullptr, this, nullptr);
    m_fetchQueue = queue;
    if (queue)
        connect(queue, &FetchQueue::changed, this, &ClipboardTextItemsView::showFetchStates);
    // Refreshes now, since the cards would otherwise show the old queue's state until the new one
    // next changes.
    showFetchStates();
}

// The state is looked up by text, not by position, so two cards with the same address both show
// it. Chips are passed over by the cast.
void ClipboardTextItemsView::showFetchStates()
{
    for (ClipboardItemWidget *item : std::as_const(m_items)) {
        if (auto *card = qobject_cast<ClipboardUrlCard *>(item))
            card->setFetching(m_fetchQueue && m_fetchQueue->isFetching(card->text()));
    }
}

// Reads the view model rather than the widgets, so the answer does not depend on whether the
// rebuild for the same change has run yet. An address that stands in the list twice is returned
// twice.
QStringList ClipboardTextItemsView::addresses() const
{
    QStringList found;
    for (const ClipboardItem &item : m_viewModel->clipboardItems()) {
        if (item.type() == ClipboardItemType::Text && item.text()
            && ClipboardViewModel::isUrlItem(item))
            found.append(*item.text());
    }
    return found;
}

namespace {

// Decides which entries get a widget; rebuild() and followTheList() must share this test. For a
// text, an empty text and another text, the widgets stand for positions 0 and 2, because a skipped
// entry still uses up its index.
bool isShownText(const ClipboardItem &item)
{
    return item.type() == ClipboardItemType::Text && item.text() && !item.text()->isEmpty();
}

// The empty result for any other kind of widget never equals a shown text, as those are not empty,
// so such a widget is never taken as a match.
QString textOf(const ClipboardItemWidget *widget)
{
    if (const auto *card = qobject_cast<const ClipboardUrlCard *>(widget))
        return card->text();
    if (const auto *chip = qobject_cast<const ClipboardChip *>(widget))
        return chip->text();
    return {};
}

} // namespace

// Makes and connects one widget, owned by this view. The caller still has to add it to the layout,
// show it and append it to m_items, in the list's order.
ClipboardItemWidget *ClipboardTextItemsView::makeItem(qsizetype position, const QString &text,
                                                      bool selected)
{
    ClipboardItemWidget *widget = nullptr;
    // The same test as in addresses(), so the texts that get a card are the ones "Fetch all"
    // reports.
    if (ClipboardViewModel::isUrlItem(ClipboardItem::fromText(text))) {
        auto *card = new ClipboardUrlCard(position, text, selected, this);
        connect(card, &ClipboardUrlCard::fetchRequested, this,
                &ClipboardTextItemsView::fetchRequested);
        connect(card, &ClipboardUrlCard::listingRequested, this,
                &ClipboardTextItemsView::listingRequested);
        widget = card;
    } else {
        widget = new ClipboardChip(position, text, selected, this);
    }
    connect(widget, &ClipboardItemWidget::tapped, m_viewModel,
            &ClipboardViewModel::setSelectedClipboardItemIndex);
    connect(widget, &ClipboardItemWidget::deleteRequested, m_viewModel,
            &ClipboardViewModel::removeClipboardItem);
    return widget;
}

// Finds how many widgets have to go from the front so that the rest equal the start of the shown
// entries. With widgets a, b, c and the list b, c, d, dropping none fails on a against b; dropping
// one fits, so a goes, b and c are renumbered and d is appended. No widget is touched before that
// number is known, so a false result leaves them all for rebuild() to replace.
bool ClipboardTextItemsView::followTheList(const QList<ClipboardItem> &items,
                                           std::optional<qsizetype> selected)
{
    if (m_items.isEmpty())
        return false;
    // The keyboard's place among the items is kept by a full rebuild.
    if (const QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        return false;
    // Maps widget order to list order: shown[i] is the list position that the widget at index i
    // must stand for.
    QList<qsizetype> shown;
    for (qsizetype position = 0; position < items.size(); ++position) {
        if (isShownText(items[position]))
            shown.append(position);
    }
    const auto matches = [&](qsizetype dropped) {
        const qsizetype kept = m_items.size() - dropped;
        // More widgets would stay than there are texts to show, so more must be dropped. The check
        // also keeps shown[index] below within range.
        if (kept > shown.size())
            return false;
        for (qsizetype index = 0; index < kept; ++index) {
            const ClipboardItemWidget *widget = m_items[dropped + index];
            const qsizetype position = shown[index];
            // The selection is compared as well, because a kept widget is only given a new
            // position, never a new selected state.
            if (textOf(widget) != *items[position].text()
                || widget->isSelected() != (selected == position))
                return false;
        }
        return true;
    };
    qsizetype dropped = 0;
    // Tries the fewest drops first to keep as many widgets as possible. Dropping all of them
    // leaves nothing to compare and so fits: when c is removed from the end of a, b, c, the search
    // runs up to 3 and every widget is made again.
    while (dropped <= m_items.size() && !matches(dropped))
        ++dropped;
    if (dropped > m_items.size())
        return false;
    // Hidden at once because deleteLater() waits for the event loop. Deletion is put off since
    // this may run inside a signal sent by that very widget, such as its delete request.
    for (qsizetype index = 0; index < dropped; ++index) {
        ClipboardItemWidget *item = m_items.takeFirst();
        m_layout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    // After one old entry has gone, the widget at position 1 stands for position 0. With the old
    // number, a tap or deletion would hit its neighbour.
    for (qsizetype index = 0; index < m_items.size(); ++index)
        m_items[index]->setPosition(shown[index]);
    // What lies beyond the kept widgets is new, and appending it in order keeps m_items in step
    // with shown.
    for (qsizetype index = m_items.size(); index < shown.size(); ++index) {
        const qsizetype position = shown[index];
        ClipboardItemWidget *widget
            = makeItem(position, *items[position].text(), selected == position);
        m_layout->addWidget(widget);
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        widget->show();
        m_items.append(widget);
    }
    return true;
}

// Brings the widgets in line with the list, then the fetch states, the geometry and last the
// signal for a new copy, so that listeners receive an item that is already in place in m_items.
void ClipboardTextItemsView::rebuild()
{
    const QList<ClipboardItem> &items = m_viewModel->clipboardItems();
    const std::optional<qsizetype> selected = m_viewModel->selectedClipboardItemIndex();
    if (!followTheList(items, selected)) {
        // Has to run while the old widgets still exist; the spot is handed back once the new list
        // is complete.
        const auto keyboardSpot = ClipboardItemWidget::releaseFocus(m_items);
        for (ClipboardItemWidget *item : std::as_const(m_items)) {
            m_layout->removeWidget(item);
            item->hide();
            item->deleteLater();
        }
        m_items.clear();
        for (qsizetype position = 0; position < items.size(); ++position) {
            if (!isShownText(items[position]))
                continue;
            ClipboardItemWidget *widget
                = makeItem(position, *items[position].text(), selected == position);
            m_layout->addWidget(widget);
            widget->show();
            m_items.append(widget);
        }
        ClipboardItemWidget::restoreFocus(m_items, keyboardSpot);
    }
    // Newly made cards know nothing of the queue yet, so the states are set after either path.
    showFetchStates();
    // Tells the surrounding layout that the wanted height may have changed with the items.
    updateGeometry();
    // takeNewestItem() stands first so that it runs on every rebuild, even with no widgets. The
    // position test rules out a newest entry that is not shown: with 5 entries and the last one
    // skipped, the last widget has position 3, not 4, and no signal is sent.
    if (takeNewestItem(items) && !m_items.isEmpty()
        && m_items.constLast()->position() == items.size() - 1)
        Q_EMIT newestItemAdded(m_items.constLast());
}

void ClipboardTextItemsView::changeEvent(QEvent *event)
{
    // The items take their tooltips and colours when made.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        rebuild();
    QWidget::changeEvent(event);
}

// --- ClipboardSection ------------------------------------------------------

ClipboardSection::ClipboardSection(ClipboardViewModel *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_pause(new QToolButton(this))
    , m_clear(new QPushButton(this))
    , m_fetchAll(new QPushButton(this))
    , m_area(new QScrollArea(this))
    , m_textItems(new ClipboardTextItemsView(viewModel, nullptr))
{
    setObjectName(QStringLiteral("clipboardPanel"));
    // The guided tour points at the pause button and the text area by these names.
    m_pause->setObjectName(QLatin1String(TutorialAnchors::clipboardPauseButtonKey));
    m_pause->setFixedSize(pauseButtonSide, pauseButtonSide);
    m_pause->setIconSize(QSize(24, 24));
    m_pause->setCursor(Qt::PointingHandCursor);
    connect(m_pause, &QToolButton::clicked, m_viewModel, &ClipboardViewModel::toggleMonitoring);

    m_clear->setObjectName(QStringLiteral("clearCopyBoardButton"));
    m_clear->setCursor(Qt::PointingHandCursor);
    ThemeStyle::setVariant(m_clear, QStringLiteral("text"));
    setThemedIcon(
        m_clear, MaterialIcon::DeleteItem,
        [](const ThemeData &theme) { return theme.colors.secondary; }, 20);
    connect(m_clear, &QPushButton::clicked, m_viewModel,
            &ClipboardViewModel::clearAllClipboardItems);

    m_fetchAll->setObjectName(QStringLiteral("fetchAllButton"));
    m_fetchAll->setCursor(Qt::PointingHandCursor);
    ThemeStyle::setVariant(m_fetchAll, QStringLiteral("text"));
    setThemedIcon(
        m_fetchAll, MaterialIcon::FileDownload,
        [](const ThemeData &theme) { return theme.colors.primary; }, 20);
    // The addresses are collected at the click, so they match the board at that moment.
    connect(m_fetchAll, &QPushButton::clicked, this,
            [this] { Q_EMIT fetchAllRequested(m_textItems->addresses()); });

    m_area->setObjectName(QLatin1String(TutorialAnchors::clipboardTextAreaKey));
    m_area->setFrameShape(QFrame::NoFrame);
    // Tab goes to the items; the area scrolls to the one that has the focus.
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view takes the viewport's width, so the items wrap instead of needing the sideways
    // scrolling that is switched off.
    m_area->setWidgetResizable(true);
    // The scroll area becomes the owner of the view, which was created without a parent.
    m_area->setWidget(m_textItems);
    m_area->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the widget's background filling on.
    m_textItems->setAutoFillBackground(false);
    connect(m_textItems, &ClipboardTextItemsView::fetchRequested, this,
            &ClipboardSection::fetchRequested);
    connect(m_textItems, &ClipboardTextItemsView::listingRequested, this,
            &ClipboardSection::listingRequested);
    connect(m_textItems, &ClipboardTextItemsView::newestItemAdded, this,
            &ClipboardSection::scrollIntoView);

    auto *header = new QHBoxLayout;
    // The cards' own margins bring them in line with the header.
    header->setContentsMargins(ClipboardItemWidget::textItemMargin, 0,
                               ClipboardItemWidget::textItemMargin, 0);
    header->setSpacing(0);
    header->addWidget(m_pause);
    // An empty spacer that updateGaps() finds by its index 1 in this row and widens.
    header->addSpacerItem(new QSpacerItem(0, 0));
    header->addWidget(m_clear);
    header->addWidget(m_fetchAll);
    header->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 8);
    layout->setSpacing(0);
    // updateGaps() reaches the column's parts by index: 0 is this gap, 1 the header and 2 the gap
    // above the area. Anything inserted among them shifts these numbers.
    layout->addSpacerItem(new QSpacerItem(0, 0));
    layout->addLayout(header);
    layout->addSpacerItem(new QSpacerItem(0, 0));
    layout->addWidget(m_area, 1);

    connect(m_viewModel, &ClipboardViewModel::changed, this, &ClipboardSection::updatePauseButton);
    connect(m_viewModel, &ClipboardViewModel::changed, this,
            &ClipboardSection::updateFetchAllButton);
    retranslate();
    updateFetchAllButton();
}

void ClipboardSection::setFetchQueue(FetchQueue *queue)
{
    m_textItems->setFetchQueue(queue);
    updateFetchAllButton();
}

// Offered while the board holds a page address.
void ClipboardSection::updateFetchAllButton()
{
    const bool offered = !m_textItems->addresses().isEmpty();
    // Uses isHidden() rather than isVisible(), which is false for every child until the window
    // itself is shown.
    if (offered == !m_fetchAll->isHidden())
        return;
    m_fetchAll->setVisible(offered);
    // The button's coming or going changes the room left for the clear button's words.
    fitClearButtonText();
}

void ClipboardSection::scrollIntoView(ClipboardItemWidget *item)
{
    // The new card has its place only once the layouts have run: after the
    // events already posted.
    QMetaObject::invokeMethod(
        this,
        [this, item = QPointer<ClipboardItemWidget>(item)] {
            // The pointer is null if another change replaced the item before this queued call ran.
            if (item)
                m_area->ensureWidgetVisible(item, 0, itemGap);
        },
        Qt::QueuedConnection);
}

// The icon shows what a click will do, play while paused and pause while running; the colours show
// the present state, muted while paused.
void ClipboardSection::updatePauseButton()
{
    const ThemeData &theme = ThemeStyle::current();
    const bool paused = m_viewModel->isMonitoringPaused();
    m_pause->setToolTip(
        paused ? /*% "Resume clipboard monitoring" */ qtTrId("tooltip_resume_clipboard")
               : /*% "Pause clipboard monitoring" */ qtTrId("tooltip_pause_clipboard"));
    const QColor iconColor = paused ? theme.colors.onSurfaceVariant : theme.colors.primary;
    const QColor background
        = paused ? theme.colors.surfaceContainerHighest : theme.colors.primaryContainer;
    m_pause->setIcon(
        MaterialIcons::icon(paused ? MaterialIcon::PlayArrow : MaterialIcon::Pause, iconColor, 24));
    m_pause->setProperty("paused", paused);
    m_pause->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; border: none; border-radius: 12px; }"
                       "QToolButton:focus { border: 2px solid %2; }")
            .arg(ThemeStyle::css(background), ThemeStyle::css(theme.colors.primary)));
}

// Also runs on a style change, because the colours are written into the style sheets as fixed
// values and do not follow the theme by themselves.
void ClipboardSection::retranslate()
{
    //% "Clear copy board"
    m_clear->setToolTip(qtTrId("clear_copy_board"));
    //% "Read every copied page address not read yet"
    m_fetchAll->setToolTip(qtTrId("fetch_all_tooltip"));
    fitClearButtonText();
    const ThemeData &theme = ThemeStyle::current();
    m_clear->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; }").arg(ThemeStyle::css(theme.colors.secondary)));
    m_fetchAll->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; }").arg(ThemeStyle::css(theme.colors.primary)));
    updatePauseButton();
}

// Sizes the three gaps from the window, not from this section, so they stay the same however wide
// the column is.
void ClipboardSection::updateGaps()
{
    const QSize windowSize = window()->size();
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    const auto setHeight = [](QLayoutItem *item, int height) {
        if (QSpacerItem *spacer = item ? item->spacerItem() : nullptr)
            spacer->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    };
    setHeight(layout->itemAt(0), qRound(windowSize.height() * topGapHeightShare));
    setHeight(layout->itemAt(2), qRound(windowSize.height() * areaGapHeightShare));
    auto *header = static_cast<QHBoxLayout *>(layout->itemAt(1)->layout());
    if (QSpacerItem *spacer = header->itemAt(1)->spacerItem())
        spacer->changeSize(qRound(windowSize.width() * headerGapWidthShare), 0, QSizePolicy::Fixed,
                           QSizePolicy::Minimum);
    // Changing a spacer's size does not tell its layout; without this the old gaps would stay.
    layout->invalidate();
}

void ClipboardSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGaps();
    fitClearButtonText();
}

// In a narrow window the clear button keeps its icon and gives up its text,
// which stays in the tooltip, rather than being cut.
void ClipboardSection::fitClearButtonText()
{
    //% "Clear copy board"
    const QString text = qtTrId("clear_copy_board");
    //% "Fetch all"
    const QString fetchAllText = qtTrId("fetch_all");
    // Applies the style first, so that the text is measured in the font it is drawn with.
    m_clear->ensurePolished();
    // Width of a button with words: a label of 100 pixels and an icon of 20 need 152, with 32 kept
    // for the rest of the button.
    const auto neededFor = [](const QPushButton *button, const QString &label) {
        return button->fontMetrics().horizontalAdvance(label) + button->iconSize().width() + 32;
    };
    const int iconOnly = m_clear->iconSize().width() + 32;
    // Must use the same share as updateGaps(), or the sum would not match the real header.
    const int gap = qRound(window()->width() * headerGapWidthShare);
    // The 8 is the column layout's left and right margin of 4 each; the header adds textItemMargin
    // on both sides.
    int available
        = width() - 8 - 2 * ClipboardItemWidget::textItemMargin - m_pause->sizeHint().width() - gap;
    // "Fetch all" keeps its words longest: it names an action the icon alone does not.
    const bool fetchAllShown = !m_fetchAll->isHidden();
    // Words are granted only if the clear button's icon still fits beside them. Say an icon alone
    // takes 52, "Fetch all" 110 and the clear button 160. With 300 free both keep their words;
    // with 200 the clear button has 90 left and loses its own; with 150 the needed 162 is too much
    // and both show icons only.
    const bool fetchAllFits
        = fetchAllShown && neededFor(m_fetchAll, fetchAllText) + iconOnly <= available;
    m_fetchAll->setText(fetchAllFits ? fetchAllText : QString());
    if (fetchAllShown)
        available -= fetchAllFits ? neededFor(m_fetchAll, fetchAllText) : iconOnly;
    m_clear->setText(neededFor(m_clear, text) <= available ? text : QString());
}

// retranslate() sets style sheets on the child buttons, not on this widget, so it does not bring
// on another style change here.
void ClipboardSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        retranslate();
    QWidget::changeEvent(event);
}
