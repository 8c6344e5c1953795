#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out left to right, wrapping onto a new line when the next
// one does not fit. A widget that expands horizontally takes a line of its own
// across the whole width.
class ClipboardFlowLayout : public QLayout
{
public:
    explicit ClipboardFlowLayout(QWidget *parent = nullptr, int spacing = 8);
    ~ClipboardFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (only measures when `apply` is false); gives the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};
