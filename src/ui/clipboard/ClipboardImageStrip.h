#pragma once

#include "clipboard/ClipboardItem.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

class ClipboardImageTile;
class ClipboardViewModel;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// The copied pictures along the bottom of the main window, one scrolling
// row, with the hint about browsers in the corner. Each picture is decoded
// once, to a bounded size, and kept while it is listed; rebuilding the row
// after a change reuses the decoded pictures.
class ClipboardImageStrip : public QWidget
{
    Q_OBJECT

public:
    // Pictures are decoded to at most this many pixels a side.
    static constexpr int decodedSide = 320;
    // The tile's side as a share of the window's height.
    static constexpr qreal tileHeightShare = 0.13;

    explicit ClipboardImageStrip(ClipboardViewModel *viewModel, QWidget *parent = nullptr);

    QList<ClipboardImageTile *> tiles() const { return m_tiles; }
    // How many pictures have been decoded so far (each once while it is listed).
    int decodeCount() const { return m_decodeCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Decoded
    {
        QByteArray bytes;
        ImageFingerprint fingerprint;
        QImage picture;
        // As the last tile showed it, so a rebuilt row does not scale again.
        QPixmap scaled;
    };

    void rebuild();
    // The entry of `item`'s picture, decoded now unless it already was; moved into `kept`.
    Decoded &decodedPicture(const ClipboardItem &item, QList<Decoded> &kept);
    int tileSide() const;
    void placeHint();
    void retranslate();

    ClipboardViewModel *m_viewModel;
    QScrollArea *m_scroll;
    QWidget *m_row;
    QHBoxLayout *m_rowLayout;
    QLabel *m_hint;
    QList<ClipboardImageTile *> m_tiles;
    QList<Decoded> m_decoded;
    int m_decodeCount = 0;
};
