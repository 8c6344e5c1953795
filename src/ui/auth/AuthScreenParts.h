#pragma once

#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <chrono>

class BusyIndicator;
class QLabel;
class QVBoxLayout;
class SnackBar;

// The backdrop of the sign-in screens: the theme's primary colour running
// into its secondary colour.
class AuthBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit AuthBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Logo, "Marbleweft" in the accent colour and the subtitle, centred.
class AuthBrandHeader : public QWidget
{
    Q_OBJECT

public:
    explicit AuthBrandHeader(QWidget *parent = nullptr);
    void retranslate();

private:
    QLabel *m_name;
    QLabel *m_subtitle;
};

// The rounded language label in the corner: a globe, the current language
// code in capitals, and a menu of the five languages in their own names.
class LanguageMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LanguageMenuButton(QWidget *parent = nullptr);
    void retranslate();

Q_SIGNALS:
    void languageChosen(const QString &code);

private:
    void rebuildMenu();
    QString currentCode() const;
};

// A filled button that, while busy, is disabled and shows a small spinner
// instead of its text.
class BusyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit BusyButton(const QString &text = {}, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setLabel(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BusyIndicator *m_spinner;
    QString m_label;
    bool m_busy = false;
};

// The floating error notice of the sign-in screens: an information icon and
// the text on the theme's error colour, optionally with an action.
SnackBar *showAuthError(QWidget *screen, const QString &text, const QString &action = {},
                        std::chrono::milliseconds duration = std::chrono::milliseconds(4000));

// Google's "G" mark, painted (it is not in the icon font).
QIcon googleMark(int size = 20);
