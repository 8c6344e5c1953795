#pragma once

#include "ui/icons/MaterialIcon.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>

class QVBoxLayout;

// The dialog helpers every screen shares. Each one opens its dialog with
// open() (never exec()) and hands it back; await it with awaitDialog().

// Status colours the popups are shown in.
namespace StatusColors {
inline constexpr QRgb success = 0xFF059669;
inline constexpr QRgb warning = 0xFFF59E0B;
inline constexpr QRgb error = 0xFFDC2626;
} // namespace StatusColors

// WCAG relative luminance of a colour, 0 (black) to 1 (white).
qreal relativeLuminance(const QColor &color);
// Black on light fills (luminance above 0.5), white on dark ones.
QColor contentColorOn(const QColor &fill);

// A dialog that Escape and the window's close button cannot end; only its
// own buttons can.
class SteadyDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

public Q_SLOTS:
    void reject() override { }
};

// A message box on the surface colour: a title row with the icon and the
// title (24 px, bold, in `color`, one line cut with an ellipsis), the message
// (18 px) in a scrolling area, what `addBelow` adds to the layout under it,
// and one "OK" button filled with `color`, the default, with the focus.
// Gives nothing when the screen is already gone.
using PopupBody = std::function<void(QDialog *dialog, QVBoxLayout *layout)>;
QDialog *showPopup(QWidget *screen, const QString &title, const QString &message, MaterialIcon icon,
                   const QColor &color, const PopupBody &addBelow = {});

// The same message box asking a question: `rejectText` (the default, also
// Escape) and `acceptText` filled with `color`. Accepted for the latter.
QDialog *showChoice(QWidget *screen, const QString &title, const QString &message,
                    MaterialIcon icon, const QColor &color, const QString &acceptText,
                    const QString &rejectText);

// A modal, transparent dialog with a centred spinner over the screen's
// window; with a text, a rounded card with the spinner and the text beside
// it. Neither a click nor Escape closes it; the caller does, with
// closeLoadingDialog(). Gives nothing when the screen is already gone.
QDialog *showLoadingDialog(QWidget *screen, const QString &text = {});
void closeLoadingDialog(QDialog *dialog);

// "Session Expired": an info icon in the primary colour, the message and a
// filled "OK"; a click outside does not close it.
QDialog *showSessionExpiredDialog(QWidget *screen);
