/*
 * Builds the start page once in its constructor and has no behaviour after that. The logo, spinner
 * and label are all children of the view, so Qt deletes them with it and no member has to remember
 * them.
 */
#include "ui/LoadingView.h"

#include "theme/widgets/BusyIndicator.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

LoadingView::LoadingView(QWidget *parent)
    : QWidget(parent)
{
    auto *logo = new QSvgWidget(QStringLiteral(":/marbleweft/logo.svg"), this);
    logo->setFixedSize(100, 100);
    logo->setObjectName(QStringLiteral("loadingLogo"));

    auto *spinner = new BusyIndicator(this);

    auto *label = new QLabel(/*% "Loading Marbleweft..." */ qtTrId("loading_app"), this);
    label->setObjectName(QStringLiteral("loadingText"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(accentColor));
    label->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which keeps the column
    // centred.
    layout->addStretch();
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch();
}
