#pragma once

#include <QColor>
#include <QFrame>
#include <chrono>
#include <optional>

class QLabel;
class QPushButton;

// A short notice floating at the bottom of a window, with an optional action.
class SnackBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultDuration { 4000 };

    explicit SnackBar(const QString &message, const QString &action = {},
                      QWidget *parent = nullptr);

    // Shows a notice over `window`, replacing the one shown there before; it
    // closes itself after `duration` (zero keeps it until dismissed).
    static SnackBar *showMessage(QWidget *window, const QString &message,
                                 const QString &action = {},
                                 std::chrono::milliseconds duration = defaultDuration);

    // A status fill (success, warning, error) in place of the theme's; the
    // text takes black or white, whichever reads better on it.
    void setBackgroundColor(const QColor &color);
    const std::optional<QColor> &backgroundColor() const { return m_background; }
    QString message() const;

    QPushButton *actionButton() const { return m_action; }
    void dismiss();

Q_SIGNALS:
    void actionTriggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeInHost();

    QLabel *m_message;
    QPushButton *m_action;
    std::optional<QColor> m_background;
};
