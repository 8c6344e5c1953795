/*
 * Extends the shared popup with a list of the products a run created. showRunSummaryDialog() hands
 * showPopup() a callback that calls addCreatedList(), which builds the heading and a scrolling
 * frame and fills it with one createdRow() per product. A click on a row's button goes back to the
 * summary's open function with the row's index, so the dialog itself knows nothing about how a
 * product is opened.
 */
#include "ui/dialogs/RunSummaryDialog.h"

#include "theme/ThemeStyle.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ElidedLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int listRadius = 12;
constexpr int rowHeight = 56; // a two-line list item
constexpr int rowsShown = 4; // more scroll

// Builds one row: the name, with the note under it if there is one, and the Open button at the
// right. The index must be valid for summary.created, as it both selects the entry and is what the
// button later passes to open.
QWidget *createdRow(const ProductSaveScreen::RunSummary &summary, int index, QWidget *parent)
{
    const ProductSaveScreen::RunSummary::Created &created = summary.created.at(index);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("runSummaryCreatedRow"));
    row->setMinimumHeight(rowHeight);

    auto *name = new ElidedLabel(created.name, row);
    name->setObjectName(QStringLiteral("runSummaryCreatedName"));
    ThemeStyle::setTextStyle(name, TextRole::BodyLarge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // This stretch and the matching one below keep the texts vertically centred, whether the row
    // has one line or two.
    texts->addStretch(1);
    texts->addWidget(name);
    if (!created.note.isEmpty()) {
        auto *note = new ElidedLabel(created.note, row);
        note->setObjectName(QStringLiteral("runSummaryCreatedNote"));
        ThemeStyle::setVariant(note, QStringLiteral("supportingText"));
        texts->addWidget(note);
    }
    texts->addStretch(1);

    //% "Open"
    auto *open = new QPushButton(qtTrId("catalogue_duplicate_open"), row);
    open->setObjectName(QStringLiteral("runSummaryOpenButton"));
    ThemeStyle::setVariant(open, QStringLiteral("text"));
    open->setCursor(Qt::PointingHandCursor);
    open->setToolTip(summary.openAction);
    // The visible text is the same in every row, so the accessible name adds the product's name to
    // tell the buttons apart.
    open->setAccessibleName(summary.openAction + QStringLiteral(": ") + created.name);
    // Enter on the dialog means OK, wherever the focus is.
    open->setAutoDefault(false);
    setThemedIcon(
        open, MaterialIcon::OpenInNew, [](const ThemeData &theme) { return theme.colors.primary; },
        18);
    // The function and the index are copied into the lambda because the row can outlive the
    // summary reference. An empty function makes the click do nothing, and the handler does not
    // close the dialog.
    QObject::connect(open, &QPushButton::clicked, row, [open = summary.open, index] {
        if (open)
            open(index);
    });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 4, 8, 4);
    layout->setSpacing(16);
    layout->addLayout(texts, 1);
    layout->addWidget(open, 0, Qt::AlignVCenter);
    return row;
}

// The heading and the rounded list of created products, scrolling past a few rows.
void addCreatedList(QDialog *dialog, QVBoxLayout *layout,
                    const ProductSaveScreen::RunSummary &summary)
{
    const ThemeData &theme = ThemeStyle::current();
    auto *heading = new QLabel(summary.createdHeading, dialog);
    heading->setObjectName(QStringLiteral("runSummaryCreatedHeading"));
    ThemeStyle::setTextStyle(heading, TextRole::TitleSmall);
    heading->setStyleSheet(
        QStringLiteral("color: %1;").arg(ThemeStyle::css(theme.colors.onSurfaceVariant)));

    // Created without a parent; setWidget() below gives it to the scroll area, which then owns it.
    auto *list = new QFrame;
    list->setObjectName(QStringLiteral("runSummaryCreatedList"));
    list->setStyleSheet(
        QStringLiteral(
            "QFrame#runSummaryCreatedList { background-color: %1; border-radius: %2px; }")
            .arg(ThemeStyle::css(theme.colors.surfaceContainerHigh))
            .arg(listRadius));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    for (int index = 0; index < summary.created.size(); ++index)
        rows->addWidget(createdRow(summary, index, list));

    auto *scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("runSummaryCreatedScroll"));
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area out of the Tab order, so that Tab goes from one Open button to the
    // next.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Four rows of 56 px plus the 4 px margins above and below them: 4 * 56 + 8 = 232 px. A fifth
    // row makes the list scroll.
    scroll->setMaximumHeight(rowsShown * rowHeight + 8);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    // The heading sits closer to its list than to the message above.
    auto *group = new QVBoxLayout;
    group->setSpacing(8);
    group->addWidget(heading);
    group->addWidget(scroll);
    layout->addLayout(group);
}

} // namespace

QDialog *showRunSummaryDialog(QWidget *screen, const ProductSaveScreen::RunSummary &summary,
                              MaterialIcon icon, const QColor &color)
{
    // Stays empty when nothing was created, which leaves a plain popup without heading or list.
    // Otherwise the callback holds the summary by reference, so it may run only while the caller's
    // summary is still alive.
    PopupBody addBelow;
    if (!summary.created.isEmpty())
        addBelow = [&summary](QDialog *dialog, QVBoxLayout *layout) {
            addCreatedList(dialog, layout, summary);
        };
    return showPopup(screen, summary.title, summary.message, icon, color, addBelow);
}
