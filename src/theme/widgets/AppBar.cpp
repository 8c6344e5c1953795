/*
 * Lays out a fixed-height bar as one row: leading widgets, title, stretch, actions. The stretch
 * added in the constructor separates the two groups, so the insertion methods rely on it and on
 * the title staying in the layout. Scrolling drives setElevated(), which adds or removes the
 * shadow.
 */
#include "theme/widgets/AppBar.h"

#include "theme/ThemeStyle.h"

#include <QAbstractScrollArea>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

AppBar::AppBar(const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
    , m_title(new QLabel(title, this))
{
    ThemeStyle::setVariant(this, QStringLiteral("appBar"));
    ThemeStyle::setVariant(m_title, QStringLiteral("appBarTitle"));
    QFont titleFont = m_title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    m_title->setFont(titleFont);
    setFixedHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->setContentsMargins(16, 0, 8, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
}

void AppBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void AppBar::addLeadingWidget(QWidget *widget)
{
    // Inserting at the title's current index keeps call order: adding A and then B gives A, B,
    // title.
    m_layout->insertWidget(m_layout->indexOf(m_title), widget);
}

void AppBar::addActionWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void AppBar::setElevated(bool elevated)
{
    // Scrolling reports each new value, so this avoids building a new effect while the state stays
    // the same.
    if (elevated == m_elevated)
        return;
    m_elevated = elevated;
    if (elevated) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 40));
        shadow->setOffset(0, 1);
        shadow->setBlurRadius(4);
        setGraphicsEffect(shadow);
    } else {
        // The widget owns its effect, and setting null deletes the shadow.
        setGraphicsEffect(nullptr);
    }
}

void AppBar::followScrolling(QAbstractScrollArea *area)
{
    // Passing this as the context ends the connection when the bar is destroyed.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { setElevated(value > 0); });
}
