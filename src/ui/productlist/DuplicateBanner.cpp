#include "ui/productlist/DuplicateBanner.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/WrappingLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In line with the card above, whose outer margin leaves room for its focus ring.
constexpr int outerMargin = 5;
constexpr int radius = 10;

bool isWarning(DuplicateNotice::Kind kind)
{
    return kind == DuplicateNotice::Kind::InCatalogue || kind == DuplicateNotice::Kind::InList;
}

} // namespace

DuplicateBanner::DuplicateBanner(QWidget *parent)
    : QWidget(parent)
    , m_icon(new IconView(MaterialIcon::Warning, 18, this))
    , m_title(new QLabel(this))
    , m_details(new WrappingLabel(QString(), this))
    , m_open(new QPushButton(this))
    , m_createAnyway(new QPushButton(this))
{
    setObjectName(QStringLiteral("duplicateBanner"));
    m_title->setObjectName(QStringLiteral("duplicateTitle"));
    m_title->setWordWrap(true);
    m_details->setObjectName(QStringLiteral("duplicateDetails"));
    ThemeStyle::setVariant(m_details, QStringLiteral("supportingText"));
    m_open->setObjectName(QStringLiteral("duplicateOpenButton"));
    m_open->setProperty("variant", QStringLiteral("text"));
    m_open->setCursor(Qt::PointingHandCursor);
    m_createAnyway->setObjectName(QStringLiteral("duplicateCreateAnywayButton"));
    m_createAnyway->setProperty("variant", QStringLiteral("text"));
    m_createAnyway->setCheckable(true);
    m_createAnyway->setCursor(Qt::PointingHandCursor);
    connect(m_createAnyway, &QPushButton::toggled, this, &DuplicateBanner::createAnywayToggled);
    connect(m_open, &QPushButton::clicked, this, &DuplicateBanner::openRequested);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(m_icon, 0, Qt::AlignTop);
    titleRow->addWidget(m_title, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch(1);
    buttons->addWidget(m_open);
    buttons->addWidget(m_createAnyway);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(outerMargin + 8, 6, outerMargin + 8, 6);
    layout->setSpacing(4);
    layout->addLayout(titleRow);
    layout->addWidget(m_details);
    layout->addLayout(buttons);
    retranslate();
    hide();
}

void DuplicateBanner::setNotice(const DuplicateNotice &notice)
{
    m_notice = notice;
    setVisible(notice.kind != DuplicateNotice::Kind::None);
    m_icon->setIcon(isWarning(notice.kind) ? MaterialIcon::Warning : MaterialIcon::Info);
    m_icon->setColorPick([warning = isWarning(notice.kind)](const ThemeData &theme) {
        return warning ? theme.colors.onErrorContainer : theme.colors.onSurfaceVariant;
    });
    m_title->setText(notice.title);
    m_details->setText(notice.details);
    m_details->setVisible(!notice.details.isEmpty());
    m_open->setVisible(notice.link.has_value());
    m_createAnyway->setVisible(notice.kind == DuplicateNotice::Kind::InCatalogue);
    {
        const QSignalBlocker quiet(m_createAnyway);
        m_createAnyway->setChecked(notice.createAnyway);
    }
    retranslate();
    update();
}

void DuplicateBanner::retranslate()
{
    //% "Open"
    m_open->setText(qtTrId("catalogue_duplicate_open"));
    m_createAnyway->setText(
        m_createAnyway->isChecked()
            ? /*% "Will be created anyway" */ qtTrId("catalogue_duplicate_created_anyway")
            : qtTrId("catalogue_duplicate_create_anyway"));
    const ThemeData &theme = ThemeStyle::current();
    // On the banner's own fill, so its colours hold in light and dark themes.
    const QColor content
        = isWarning(m_notice.kind) ? theme.colors.onErrorContainer : theme.colors.onSurfaceVariant;
    m_title->setStyleSheet(
        QStringLiteral("font-weight: 600; color: %1;").arg(ThemeStyle::css(content)));
    m_details->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeStyle::css(content)));
    const QString buttonStyle
        = QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                         " padding: 4px 8px; font-weight: 600; text-decoration: underline; }"
                         "QPushButton:focus { border: 1px solid %1; border-radius: 6px; }")
              .arg(ThemeStyle::css(content));
    m_open->setStyleSheet(buttonStyle);
    m_createAnyway->setStyleSheet(buttonStyle);
}

void DuplicateBanner::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect().adjusted(outerMargin, 0, -outerMargin, 0)), radius, radius);
    painter.fillPath(box,
                     isWarning(m_notice.kind) ? theme.colors.errorContainer
                                              : theme.colors.surfaceContainerHigh);
}

void DuplicateBanner::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        retranslate();
    QWidget::changeEvent(event);
}
