#pragma once

#include <QAbstractButton>

class QHBoxLayout;
class QLabel;

// A clickable row of a dialog list: a leading widget (icon or swatch), a
// title and an optional subtitle; 56 px high, highlighted on hover and
// when selected. Enter and Space activate it like a button.
class ListTile : public QAbstractButton
{
    Q_OBJECT

public:
    ListTile(QWidget *leading, const QString &title, const QString &subtitle = {},
             QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLabel *m_title;
    QLabel *m_subtitle;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_keyboardFocus = false;
};
