#pragma once

#include "theme/ThemeData.h"
#include "ui/icons/MaterialIcon.h"

#include <QWidget>
#include <functional>

// One icon, painted with a colour of the current theme at every paint, so a
// theme switch recolours it without anyone rebuilding it.
class IconView : public QWidget
{
    Q_OBJECT

public:
    using ColorPick = std::function<QColor(const ThemeData &)>;

    // Draws in the theme's on-surface-variant colour unless told otherwise.
    explicit IconView(MaterialIcon icon, int size = 24, QWidget *parent = nullptr);

    void setIcon(MaterialIcon icon);
    MaterialIcon icon() const { return m_icon; }
    void setColorPick(ColorPick pick);
    // A fixed colour, whatever the theme.
    void setColor(const QColor &color);

    QSize sizeHint() const override { return { m_size, m_size }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MaterialIcon m_icon;
    int m_size;
    ColorPick m_pick;
};

// Sets `button`'s icon from the theme now and again after every theme switch.
void setThemedIcon(class QAbstractButton *button, MaterialIcon icon, IconView::ColorPick pick = {},
                   int size = 20);
