#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <string>

class BusyIndicator;
class QToolButton;

// One product in the product list panel: its picture (or an image icon), its
// label in at most two lines, and a small remove button in the top right
// corner. The current product's card is outlined in the primary colour.
// Cards take focus: Enter or Space selects the product, Delete removes it.
//
// While its product's page is being read, or waits to be, the card shows
// so in a status line with a cancel button (Escape on the card cancels too);
// afterwards the line tells how the reading ended.
//
// A card is handed its picture already decoded and reduced; it scales it
// only when its size changes, never while painting.
class ProductCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal thumbnailWidthShare = 0.045;
    static constexpr int minimumThumbnailSide = 32;
    // The largest side a decoded picture is kept at: enough for the
    // thumbnail on a wide, high-density screen.
    static constexpr int decodedPictureSide = 256;
    // Narrower than this beside the picture, the label goes under it.
    static constexpr int minimumLabelWidth = 72;

    // What the status line shows.
    enum class FetchBadge { None, Waiting, Reading, Read, Failed, Cancelled };

    explicit ProductCard(QWidget *parent = nullptr);

    // `index` is the product's position in the list, reported by the signals.
    void setProduct(int index, const nlohmann::ordered_json &fieldValues, bool isCurrent,
                    QImage picture);
    // The thumbnail's side, from the window's width.
    void setThumbnailSide(int side);

    int index() const { return m_index; }
    bool isCurrent() const { return m_current; }
    const QString &label() const { return m_label; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QToolButton *removeButton() const { return m_remove; }
    // `text` is the status line's text, already in the user's language.
    void setFetchStatus(FetchBadge badge, const QString &text);
    FetchBadge fetchBadge() const { return m_badge; }
    const QString &fetchText() const { return m_fetchText; }
    QToolButton *cancelFetchButton() const { return m_cancelFetch; }

    // The label: the first of `title` and `name` with a non-empty text form;
    // else "Current product" for the current product and "Untitled" for
    // others, in the interface's language.
    static QString displayName(const nlohmann::ordered_json &fieldValues, bool isCurrent);
    // The first of image_1920, image and images that is not null, when it is
    // a non-empty text; nullptr otherwise.
    static const std::string *pictureSource(const nlohmann::ordered_json &fieldValues);
    // The picture a Base64 text holds, reduced to at most decodedPictureSide;
    // null when the text is not Base64 or not a picture.
    static QImage decodePicture(const std::string &base64);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void selected(int index);
    void removeRequested(int index);
    void cancelFetchRequested(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect cardRect() const;
    QRect thumbnailRect() const;
    QRect labelRect() const;
    QRect contentRect() const;
    QRect statusRect() const;
    int statusHeight(int width) const;
    QStringList statusLines(int width) const;
    bool isFetchRunning() const
    {
        return m_badge == FetchBadge::Waiting || m_badge == FetchBadge::Reading;
    }
    void placeStatusControls();
    void paintStatus(QPainter &painter);
    int labelHeight() const;
    bool isStacked(int width) const;
    void rescale();
    void restyleRemoveButton();

    QToolButton *m_remove;
    QToolButton *m_cancelFetch;
    BusyIndicator *m_busy;
    FetchBadge m_badge = FetchBadge::None;
    QString m_fetchText;
    int m_index = -1;
    bool m_current = false;
    QString m_label;
    nlohmann::ordered_json m_labelSource; // title and name, to relabel on a language switch
    QImage m_picture;
    QPixmap m_thumbnail;
    int m_side = 65;
    QImage m_shadowCache;
};
