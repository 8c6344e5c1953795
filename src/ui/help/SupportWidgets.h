#pragma once

#include "theme/ThemeData.h"
#include "ui/icons/MaterialIcon.h"
#include "viewmodels/support/SupportTicket.h"

#include <QColor>
#include <QString>
#include <QWidget>

class AppBar;
class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Small pieces the help and ticket screens share.
namespace SupportWidgets {

QColor resolve(const TicketColor &color, const ThemeData &theme);
// `color` with the given opacity (0..1).
QColor withAlpha(const QColor &color, qreal opacity);

// A rounded label: text in `color` on that colour at 10 %.
QLabel *badge(const QString &text, const QColor &color, QWidget *parent, int pixelSize = 11);
// An icon in `color` centred on a rounded square (or circle) of `background`.
QLabel *iconBadge(MaterialIcon icon, const QColor &color, const QColor &background, int iconSize,
                  int boxSize, int radius, QWidget *parent);
// An icon and a short text side by side.
QWidget *infoItem(MaterialIcon icon, const QString &text, const QColor &color, QWidget *parent,
                  int pixelSize = 12);
// A filled button in `fill` (the theme's primary when invalid).
QPushButton *filledButton(const QString &text, QWidget *parent, QColor fill = {});
// A floating notice over the window on a status colour.
void showNotice(QWidget *screen, const QString &text, QRgb background);
QLabel *textLabel(const QString &text, TextRole role, QWidget *parent, QColor color = {});

} // namespace SupportWidgets

// A full page laid over the main window (help, ticket list, ticket thread):
// an application bar with a back button, the title and actions; the content
// below. It covers its host window and follows its size; back closes it.
#include <functional>

class OverlayPage : public QWidget
{
    Q_OBJECT

public:
    OverlayPage(const QString &title, QWidget *parent = nullptr);

    // Covers `host` (the window of a screen) and shows the page.
    void showOver(QWidget *host);
    AppBar *appBar() const { return m_appBar; }
    QVBoxLayout *contentLayout() const { return m_content; }
    QAbstractButton *backButton() const { return m_back; }
    // A "refresh" action at the end of the application bar that runs `reload`.
    void addRefreshAction(std::function<void()> reload);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppBar *m_appBar;
    QAbstractButton *m_back;
    QVBoxLayout *m_content;
};
