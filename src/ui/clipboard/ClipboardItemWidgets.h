#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QPainter;
class QPropertyAnimation;
class QGraphicsOpacityEffect;

// The small round delete button that stands over a clipboard item's corner
// while the pointer is over the item.
class ClipboardDeleteButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int side = 24;
    static constexpr int fadeMs = 150;

    explicit ClipboardDeleteButton(QWidget *parent);

    // Shown at once or faded in/out; a hidden or fading-out button takes no clicks.
    void reveal(bool shown, bool fade);

private:
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPropertyAnimation *m_fade = nullptr;
};

// Base of the clipboard items: keeps its position in the full item list,
// reports taps and shows its delete button while hovered. Tab reaches it;
// Space or Enter picks it as a tap does and Delete removes it.
class ClipboardItemWidget : public QWidget
{
    Q_OBJECT

public:
    // The transparent border every text item keeps around its card, room for
    // the delete button and the shadow; neighbours overlap in it.
    static constexpr int textItemMargin = 8;

    qsizetype position() const { return m_position; }
    // The item moved in the list (an older one dropped out before it).
    void setPosition(qsizetype position);
    bool isSelected() const { return m_selected; }
    ClipboardDeleteButton *deleteButton() const { return m_delete; }

    // Where the keyboard was among a row's items before the row is built
    // again: the item's place in the row and its position in the list.
    struct KeyboardSpot
    {
        qsizetype index;
        qsizetype position;
        bool onChild;
        // Where the focus goes when no item is left: the control Shift+Tab
        // would have reached.
        QPointer<QWidget> before;
    };
    // Takes the focus from the row's items when one of them has it, so
    // their removal does not pass it along the row.
    static std::optional<KeyboardSpot> releaseFocus(const QList<ClipboardItemWidget *> &items);
    // Gives the focus back to the rebuilt item at the same position, to the
    // one now in its place in the row after a removal, or, when the row is
    // empty, to the control before it.
    static void restoreFocus(const QList<ClipboardItemWidget *> &items,
                             const std::optional<KeyboardSpot> &spot);

Q_SIGNALS:
    void tapped(qsizetype position);
    void deleteRequested(qsizetype position);

protected:
    ClipboardItemWidget(qsizetype position, bool selected, bool fadeDelete, QWidget *parent);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The keyboard focus mark around the card, drawn last.
    void paintFocusRing(QPainter &painter, int radius) const;
    // Where the item itself is drawn inside the widget (the rest leaves room
    // for the delete button and the shadow).
    virtual QRect cardRect() const = 0;

    ClipboardDeleteButton *m_delete;
    QImage m_shadowCache;

private:
    qsizetype m_position;
    bool m_selected;
    bool m_fadeDelete;
};

// A copied text shown as a compact chip, at most two lines.
class ClipboardChip : public ClipboardItemWidget
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 280;
    static constexpr int deleteOverhang = 8;

    ClipboardChip(qsizetype position, const QString &text, bool selected,
                  QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QRect cardRect() const override;

private:
    QString m_text;
};

// A copied web address shown as a card across the whole area, with two
// strips along its right edge: one reads the page's products as a
// checklist (for a category, search or collection page), the other asks for
// the page's product data.
class ClipboardUrlCard : public ClipboardItemWidget
{
    Q_OBJECT

public:
    static constexpr int fetchStripWidth = 36;
    static constexpr int deleteAboveCard = 4;
    static constexpr int deleteRightInset = 28;

    ClipboardUrlCard(qsizetype position, const QString &text, bool selected,
                     QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    QToolButton *fetchButton() const { return m_fetch; }
    QToolButton *listingButton() const { return m_listing; }
    // While its page is being read (or waits to be) the fetch strip says so
    // and takes no second request.
    void setFetching(bool fetching);
    bool isFetching() const { return m_fetching; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // With the item's text as copied, surrounding spaces included.
    void fetchRequested(qsizetype position, const QString &text);
    // "Read the products of this page", with the item's text as copied.
    void listingRequested(qsizetype position, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QRect cardRect() const override;

private:
    static constexpr int stripCount = 2;

    void restyleFetchButton();
    void restyleListingButton();
    void styleStrip(QToolButton *strip);

    QString m_text;
    QToolButton *m_listing;
    QToolButton *m_fetch;
    bool m_fetching = false;
};

// A copied picture in the image strip. It is handed the picture already
// decoded; it scales it only when its size changes, never while painting.
class ClipboardImageTile : public ClipboardItemWidget
{
    Q_OBJECT

public:
    static constexpr int margin = 6;
    static constexpr int deleteOverhang = 4;

    // `scaled` is the picture as an earlier tile painted it, reused when it
    // suits this tile's size.
    ClipboardImageTile(qsizetype position, QImage picture, QPixmap scaled, bool selected, int side,
                       QWidget *parent = nullptr);

    void setSide(int side);
    int side() const { return m_side; }
    // The picture as painted (scaled to the tile); for checks.
    const QPixmap &scaledPicture() const { return m_scaled; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QRect cardRect() const override;

private:
    void rescale();

    QImage m_picture;
    QPixmap m_scaled;
    int m_side;
};
