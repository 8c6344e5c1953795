#pragma once

#include "theme/ThemeData.h"

#include <QFrame>
#include <QImage>

// A surface with the card colours (background, 12 px corners, hairline
// border) and, when given, soft shadows such as AppTheme::cardShadow().
// Lay children out in it as in any widget; the shadow room is kept free.
class Card : public QFrame
{
    Q_OBJECT

public:
    explicit Card(QWidget *parent = nullptr);

    void setShadows(const QList<BoxShadow> &shadows);
    const QList<BoxShadow> &shadows() const { return m_shadows; }
    // The inner padding around the content, 16 unless changed.
    void setPadding(int padding);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateMargins();
    QRectF cardRect() const;

    QList<BoxShadow> m_shadows;
    int m_padding = 16;
    QImage m_shadowCache;
    QSize m_shadowCacheSize;
};
