/*
 * Builds the application's message, choice, loading and session dialogs and opens them
 * window-modally with open(), which returns at once; the caller learns the outcome from the
 * returned dialog's signals or result. The show functions return null when there is no screen
 * widget. Otherwise the dialog belongs to the screen's top-level window and deletes itself on
 * closing, so a caller that keeps the pointer has to watch for its end. Popups and choices share
 * one body from messageDialog(), and the filled buttons take their text colour from the luminance
 * of their fill.
 */
#include "ui/dialogs/Dialogs.h"

#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ElidedLabel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Used by both the card's style sheet and the window's mask, which have to round the corners
// alike.
constexpr int loadingCardRadius = 16;

// Cuts a frameless window down to its rounded card. A translucent window's
// clear corners show black where no compositing window manager runs; a
// window without those corners looks the same with and without one.
void cutCorners(QWidget *window, int radius)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(window->rect()), radius, radius);
    window->setMask(QRegion(card.toFillPolygon().toPolygon()));
}

// Turns an sRGB channel from 0 to 1 into linear light, with a straight line near black and a power
// curve above it: 0.5 becomes about 0.214.
qreal linearChannel(qreal value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// A minimum height of 40 px with a radius of 20 px gives round ends. The text colour is derived
// from the fill, so callers can pass a light or a dark colour.
QPushButton *filledButton(const QString &text, const QColor &fill, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    const QColor content = contentColorOn(fill);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                       "border-radius: 20px; padding: 0px 24px; min-height: 40px; "
                       "font-weight: 700; font-size: %3px; }"
                       "QPushButton:hover { background-color: %4; }")
            .arg(ThemeStyle::css(fill), ThemeStyle::css(content))
            .arg(18)
            .arg(ThemeStyle::css(ThemeStyle::blend(fill, content, 0.08))));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Gives 0 for black and 1 for white. The weights add up to 1, with green counting most; toRgb()
// comes first so that colours stored in another model are read correctly. Alpha is ignored.
qreal relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

// Black text goes on fills above one half, white on the rest. Grey 188 has a luminance of about
// 0.503 and gets black, grey 187 with about 0.497 gets white.
QColor contentColorOn(const QColor &fill)
{
    return relativeLuminance(fill) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

// The popups' shared body: the title row and the scrolling message, with
// the layout for the buttons to go under them.
QDialog *messageDialog(QWidget *screen, const QString &title, const QString &message,
                       MaterialIcon icon, const QColor &color, QVBoxLayout *&layout)
{
    // The parent is the top-level window, not the screen widget itself, so the dialog blocks that
    // whole window and goes away with it.
    auto *dialog = new QDialog(screen->window());
    dialog->setObjectName(QStringLiteral("popupDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setMinimumWidth(420);
    dialog->setMaximumWidth(560);

    auto *iconView = new IconView(icon, 28, dialog);
    iconView->setColor(color);
    auto *titleLabel = new ElidedLabel(title, dialog);
    titleLabel->setObjectName(QStringLiteral("popupTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 700; color: %1;")
                                  .arg(ThemeStyle::css(color)));
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(iconView);
    titleRow->addWidget(titleLabel, 1);

    auto *messageLabel = new QLabel(message, dialog);
    messageLabel->setObjectName(QStringLiteral("popupMessage"));
    messageLabel->setWordWrap(true);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messageLabel->setStyleSheet(QStringLiteral("font-size: 18px;"));
    auto *scroll = new QScrollArea(dialog);
    // The wrapped message grows downwards and scrolls once it is taller than 360 px.
    // AdjustToContents lets the area's preferred size follow the text, so a short message gives a
    // low dialog.
    scroll->setWidget(messageLabel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(360);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // setWidget() switches the label's background fill on; these settings clear the layers again
    // so that the dialog's own background shows through.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    // Handed back through the reference parameter, still without buttons. The dialog owns it, and
    // the caller adds its own rows below.
    layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    return dialog;
}

} // namespace

QDialog *showPopup(QWidget *screen, const QString &title, const QString &message, MaterialIcon icon,
                   const QColor &color, const PopupBody &addBelow)
{
    if (!screen)
        return nullptr;
    QVBoxLayout *layout = nullptr;
    QDialog *dialog = messageDialog(screen, title, message, icon, color, layout);
    // Runs before the OK button is added, so the extra content ends up between the message and the
    // button. An empty function adds nothing.
    if (addBelow)
        addBelow(dialog, layout);
    //% "OK"
    auto *ok = filledButton(qtTrId("ok"), color, dialog);
    ok->setObjectName(QStringLiteral("popupOkButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    dialog->open();
    // Not a button of what was added above it: Space there would act at once.
    ok->setFocus();
    return dialog;
}

QDialog *showChoice(QWidget *screen, const QString &title, const QString &message,
                    MaterialIcon icon, const QColor &color, const QString &acceptText,
                    const QString &rejectText)
{
    if (!screen)
        return nullptr;
    QVBoxLayout *layout = nullptr;
    QDialog *dialog = messageDialog(screen, title, message, icon, color, layout);
    // Replaces the name given by messageDialog(), so that a choice can be told from a popup.
    dialog->setObjectName(QStringLiteral("choiceDialog"));
    auto *reject = new QPushButton(rejectText, dialog);
    reject->setObjectName(QStringLiteral("choiceRejectButton"));
    reject->setCursor(Qt::PointingHandCursor);
    // Enter declines unless the accept button has the focus, and Escape rejects as well, so
    // confirming takes a deliberate step.
    reject->setDefault(true);
    QObject::connect(reject, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *accept = filledButton(acceptText, color, dialog);
    accept->setObjectName(QStringLiteral("choiceAcceptButton"));
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(reject);
    buttons->addWidget(accept);
    layout->addLayout(buttons);
    dialog->open();
    return dialog;
}

// The dialog has no buttons of its own; the caller ends it with closeLoadingDialog() when the work
// is done.
QDialog *showLoadingDialog(QWidget *screen, const QString &text)
{
    if (!screen)
        return nullptr;
    auto *dialog = new SteadyDialog(screen->window(), Qt::FramelessWindowHint | Qt::Dialog);
    dialog->setObjectName(QStringLiteral("loadingDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setStyleSheet(QStringLiteral("QDialog { background: transparent; }"));
    // The card is drawn by a frame so the dialog's corners stay clear.
    const ThemeData &theme = ThemeStyle::current();
    auto *card = new QFrame(dialog);
    card->setObjectName(QStringLiteral("loadingCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#loadingCard { background-color: %1; border-radius: %2px; }")
            .arg(ThemeStyle::css(theme.dialogBackground))
            .arg(loadingCardRadius));
    auto *spinner = new BusyIndicator(card);
    spinner->setObjectName(QStringLiteral("loadingSpinner"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    auto *row = new QHBoxLayout(card);
    if (text.isEmpty()) {
        row->setContentsMargins(24, 24, 24, 24);
        row->addWidget(spinner, 0, Qt::AlignCenter);
        // A square card: 24 px of margin on each side leaves 48 px for the spinner.
        dialog->setFixedSize(96, 96);
    } else {
        auto *label = new QLabel(text, card);
        label->setObjectName(QStringLiteral("loadingText"));
        ThemeStyle::setTextStyle(label, TextRole::BodyLarge);
        // Applies the style's font now. Measured before that, the text's width could come from a
        // different font than the one shown.
        label->ensurePolished();
        // One line when it fits; a long translation wraps instead of
        // stretching the card across the window.
        constexpr int widestText = 360;
        // A text of 360 px stays on one line, one of 361 px wraps. The width is fixed as well
        // because a wrapping label would otherwise choose a width of its own.
        if (label->fontMetrics().horizontalAdvance(text) > widestText) {
            label->setWordWrap(true);
            label->setFixedWidth(widestText);
        }
        row->setContentsMargins(24, 24, 28, 24);
        row->setSpacing(20);
        row->addWidget(spinner, 0, Qt::AlignVCenter);
        row->addWidget(label, 1);
        card->setMinimumWidth(280);
        // Settles the size before the mask and the position are worked out from it.
        dialog->adjustSize();
    }
    // The mask is made for the current size, so this has to follow the sizing in both branches; a
    // later resize would need a new mask.
    cutCorners(dialog, loadingCardRadius);
    // Centres the card over the window in screen coordinates. For a window 1000 px wide at x = 100
    // the centre is 599, so a card 280 px wide starts at 459.
    if (QWidget *window = screen->window())
        dialog->move(window->geometry().center()
                     - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->open();
    return dialog;
}

// Accepts null, but not a dialog that has already been deleted. The dialog deletes itself after
// done(), so the pointer must not be used afterwards.
void closeLoadingDialog(QDialog *dialog)
{
    if (dialog)
        dialog->done(QDialog::Accepted);
}

QDialog *showSessionExpiredDialog(QWidget *screen)
{
    if (!screen)
        return nullptr;
    const ThemeData &theme = ThemeStyle::current();
    auto *dialog = new SteadyDialog(screen->window());
    dialog->setObjectName(QStringLiteral("sessionExpiredDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    //% "Session Expired"
    dialog->setWindowTitle(qtTrId("session_expired"));
    // setWindowFlags() hides a visible window, so the close button is removed here, before open().
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowCloseButtonHint);
    dialog->setMinimumWidth(400);

    auto *icon = new IconView(MaterialIcon::Info, 28, dialog);
    // The icon picks its colour from the theme it is given, whereas the OK button below keeps the
    // primary colour of the moment it was built.
    icon->setColorPick([](const ThemeData &t) { return t.colors.primary; });
    //% "Session Expired"
    auto *title = new QLabel(qtTrId("session_expired"), dialog);
    ThemeStyle::setTextStyle(title, TextRole::HeadlineSmall);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    //% "Your session has expired. Please log in again."
    auto *message = new QLabel(qtTrId("session_expired_message"), dialog);
    message->setWordWrap(true);
    ThemeStyle::setTextStyle(message, TextRole::BodyLarge);

    //% "OK"
    auto *ok = filledButton(qtTrId("ok"), theme.colors.primary, dialog);
    ok->setObjectName(QStringLiteral("sessionExpiredOkButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(titleRow);
    layout->addWidget(message);
    layout->addWidget(ok, 0, Qt::AlignRight);
    dialog->open();
    return dialog;
}
