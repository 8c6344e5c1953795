#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class ClipboardFlowLayout;
class ClipboardItem;
class ClipboardItemWidget;
class ClipboardViewModel;
class FetchQueue;
class QPushButton;
class QScrollArea;
class QToolButton;

// The copied texts, as chips and address cards flowing left to right.
class ClipboardTextItemsView : public QWidget
{
    Q_OBJECT

public:
    explicit ClipboardTextItemsView(ClipboardViewModel *viewModel, QWidget *parent = nullptr);

    QList<ClipboardItemWidget *> itemWidgets() const { return m_items; }
    // The page reading whose state the address cards show; may stay unset.
    void setFetchQueue(FetchQueue *queue);
    // The copied page addresses, in the board's order.
    QStringList addresses() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // The fetch strip of an address card: the item's position and its text as copied.
    void fetchRequested(qsizetype position, const QString &text);
    // "Read the products of this page" on an address card.
    void listingRequested(qsizetype position, const QString &text);
    // A text was just copied and shows as `item`, the last of the board.
    void newestItemAdded(ClipboardItemWidget *item);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    // Keeps the built items when the list only lost its oldest items and
    // gained new ones at the end (the usual change while copying or reading
    // pages): drops, renumbers and appends instead of building every card
    // again. False when the change is any other.
    bool followTheList(const QList<ClipboardItem> &items, std::optional<qsizetype> selected);
    ClipboardItemWidget *makeItem(qsizetype position, const QString &text, bool selected);
    // Whether the list's newest item is not the one the last rebuild saw.
    bool takeNewestItem(const QList<ClipboardItem> &items);
    void showFetchStates();

    ClipboardViewModel *m_viewModel;
    QPointer<FetchQueue> m_fetchQueue;
    ClipboardFlowLayout *m_layout;
    QList<ClipboardItemWidget *> m_items;
    qsizetype m_seenCount = 0;
    std::optional<QString> m_seenNewestText;
};

// The clipboard column of the main window: the pause button and "Clear copy
// board" above the scrolling text items.
class ClipboardSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pauseButtonSide = 44;

    explicit ClipboardSection(ClipboardViewModel *viewModel, QWidget *parent = nullptr);

    ClipboardTextItemsView *textItems() const { return m_textItems; }
    QToolButton *pauseButton() const { return m_pause; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *fetchAllButton() const { return m_fetchAll; }
    void setFetchQueue(FetchQueue *queue);

Q_SIGNALS:
    void fetchRequested(qsizetype position, const QString &text);
    void listingRequested(qsizetype position, const QString &text);
    // "Fetch all": every copied page address, in the board's order.
    void fetchAllRequested(const QStringList &addresses);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void fitClearButtonText();

private:
    void updatePauseButton();
    void scrollIntoView(ClipboardItemWidget *item);
    void updateFetchAllButton();
    void retranslate();
    void updateGaps();

    ClipboardViewModel *m_viewModel;
    QToolButton *m_pause;
    QPushButton *m_clear;
    QPushButton *m_fetchAll;
    QScrollArea *m_area;
    ClipboardTextItemsView *m_textItems;
};
