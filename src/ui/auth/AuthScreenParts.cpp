/*
 * Supplies the widgets and helpers that the sign-in screens are put together from. Colours come
 * from the current theme and texts from the translation lookup. Nothing here listens for a
 * language change, so the owner of a widget with a retranslate() method has to call it. The
 * widgets only report what the user did, through signals, and leave acting on it to whoever
 * connects.
 */
#include "ui/auth/AuthScreenParts.h"

#include "l10n/Translations.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/SnackBar.h"
#include "ui/LoadingView.h"
#include "ui/icons/IconView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

AuthBackdrop::AuthBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("authBackdrop"));
}

void AuthBackdrop::paintEvent(QPaintEvent *)
{
    // The theme and the rectangle are read at each paint, so a repaint is enough to follow a new
    // theme or size.
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, theme.colors.primary);
    gradient.setColorAt(1, theme.colors.secondary);
    painter.fillRect(rect(), gradient);
}

AuthBrandHeader::AuthBrandHeader(QWidget *parent)
    : QWidget(parent)
    , m_name(new QLabel(this))
    , m_subtitle(new QLabel(this))
{
    auto *logo = new QSvgWidget(QStringLiteral(":/marbleweft/logo.svg"), this);
    logo->setFixedSize(100, 100);
    logo->setObjectName(QStringLiteral("authLogo"));
    m_name->setObjectName(QStringLiteral("appNameLabel"));
    // The name takes its colour from the constant that LoadingView uses, so it matches the loading
    // text and doesn't vary with the theme.
    m_name->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 700; color: %1;")
                              .arg(ThemeStyle::css(QColor::fromRgba(LoadingView::accentColor))));
    m_name->setAlignment(Qt::AlignHCenter);
    m_subtitle->setObjectName(QStringLiteral("appSubtitleLabel"));
    ThemeStyle::setTextStyle(m_subtitle, TextRole::BodyMedium);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    // This adds to the layout's own spacing, so the gap between logo and name is 6 + 6 = 12
    // pixels, while name and subtitle are 6 apart.
    layout->addSpacing(6);
    layout->addWidget(m_name);
    layout->addWidget(m_subtitle);
    retranslate();
}

void AuthBrandHeader::retranslate()
{
    //% "Marbleweft"
    m_name->setText(qtTrId("app_name"));
    //% "Multi-CRM Product Management"
    m_subtitle->setText(qtTrId("app_subtitle"));
}

namespace {

struct Language
{
    // Compared with the code from Translations to find the current entry and sent out by
    // languageChosen(), so it must be spelled as Translations spells it.
    const char *code;
    // Read as UTF-8 because the names hold accented letters; the code is plain ASCII.
    const char *ownName;
};

constexpr Language languages[] = {
    { "en", "English" }, { "fr", "Français" }, { "de", "Deutsch" },
    { "es", "Español" }, { "pl", "Polski" },
};

} // namespace

LanguageMenuButton::LanguageMenuButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("languageButton"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setThemedIcon(
        this, MaterialIcon::Language,
        [](const ThemeData &theme) { return theme.colors.onPrimaryContainer; }, 18);
    // The menu must be set before retranslate(), because rebuildMenu() uses menu() without a null
    // check.
    setMenu(new QMenu(this));
    retranslate();
}

QString LanguageMenuButton::currentCode() const
{
    return Translations::currentLanguageCode();
}

// Besides the texts this renews the theme colours and the menu's mark. The width can change with
// the new text, so an owner that places the button by hand has to place it again.
void LanguageMenuButton::retranslate()
{
    const ThemeData &theme = ThemeStyle::current();
    setText(currentCode().toUpper());
    //% "Language"
    setToolTip(qtTrId("language"));
    setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; color: %2; border-radius: 16px; "
                       "padding: 4px 12px; font-weight: 600; }"
                       "QToolButton::menu-indicator { image: none; width: 0px; }")
            .arg(ThemeStyle::css(theme.colors.primaryContainer),
                 ThemeStyle::css(theme.colors.onPrimaryContainer)));
    rebuildMenu();
}

// Starts from an empty menu each time, so entries never double and the mark moves to the new
// language. With "fr" current, the entry "FR  Français" is bold and ticked and the others are
// plain.
void LanguageMenuButton::rebuildMenu()
{
    QMenu *languageMenu = menu();
    languageMenu->clear();
    const QString current = currentCode();
    for (const Language &language : languages) {
        const QString code = QString::fromLatin1(language.code);
        auto *action = languageMenu->addAction(
            QStringLiteral("%1  %2").arg(code.toUpper(), QString::fromUtf8(language.ownName)));
        action->setObjectName(QStringLiteral("language_%1").arg(code));
        if (code == current) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            action->setIcon(
                MaterialIcons::icon(MaterialIcon::Check, ThemeStyle::current().colors.primary, 18));
        }
        // The code is captured by copy, since the loop variable is gone by the time an entry is
        // clicked.
        connect(action, &QAction::triggered, this, [this, code] { Q_EMIT languageChosen(code); });
    }
}

BusyButton::BusyButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_spinner(new BusyIndicator(this))
    , m_label(text)
{
    m_spinner->setFixedSize(22, 22);
    m_spinner->hide();
    setMinimumHeight(44);
    setCursor(Qt::PointingHandCursor);
}

// While busy the text is only stored, because showing it would put it under the spinner;
// setBusy(false) displays it later.
void BusyButton::setLabel(const QString &text)
{
    m_label = text;
    if (!m_busy)
        setText(text);
}

// The text shown is emptied while busy, so m_label is what brings it back. Disabling the button
// also keeps further clicks away until the work ends.
void BusyButton::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? QString() : m_label);
    m_spinner->setVisible(busy);
    // No layout manages the spinner, so it is centred by hand here and after each resize: in a
    // button 200 wide it sits at (200 - 22) / 2 = 89.
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

// The notice is attached to the screen's window, so it can outlive the screen. The result is null
// without a screen or when no bar was made, and callers must check it before connecting to the
// action.
SnackBar *showAuthError(QWidget *screen, const QString &text, const QString &action,
                        std::chrono::milliseconds duration)
{
    if (!screen)
        return nullptr;
    const ThemeData &theme = ThemeStyle::current();
    SnackBar *bar = SnackBar::showMessage(screen->window(), text, action, duration);
    if (!bar)
        return nullptr;
    bar->setObjectName(QStringLiteral("authErrorMessage"));
    bar->setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; } QLabel { color: %2; } "
                       "QPushButton { color: %2; font-weight: 700; }")
            .arg(ThemeStyle::css(theme.colors.error), ThemeStyle::css(theme.colors.onError)));
    // The icon is added only if the bar's layout is a horizontal row; otherwise the notice appears
    // without it.
    if (auto *row = qobject_cast<QHBoxLayout *>(bar->layout())) {
        auto *icon = new IconView(MaterialIcon::Info, 20, bar);
        icon->setColor(theme.colors.onError);
        row->insertWidget(0, icon, 0, Qt::AlignVCenter);
    }
    return bar;
}

QIcon googleMark(int size)
{
    QIcon icon;
    // One picture for normal and one for double density: for size 20 they are 20 and 40 pixels
    // wide. With the ratio set on the picture, the drawing below uses the same logical units for
    // both.
    for (const qreal ratio : { 1.0, 2.0 }) {
        QPixmap picture(QSize(size, size) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = size * 0.2;
        // A pen paints half its width on each side of the line, so the ring is inset by half a
        // stroke to stay inside the picture. Size 20 gives a stroke of 4 and a ring from 2 to 18.
        const QRectF ring
            = QRectF(0, 0, size, size).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        // The four arcs of the mark, clockwise from the bar: blue, green, yellow, red.
        const struct
        {
            QRgb color;
            qreal start;
            qreal span;
        } arcs[] = {
            { 0xFF4285F4, 0, 45 },
            { 0xFF34A853, -135, 135 },
            { 0xFFFBBC05, 135, 90 },
            { 0xFFEA4335, 45, 90 },
        };
        for (const auto &arc : arcs) {
            painter.setPen(QPen(QColor::fromRgba(arc.color), stroke, Qt::SolidLine, Qt::FlatCap));
            // drawArc() counts in sixteenths of a degree, so a span of 45 becomes 720.
            painter.drawArc(ring, int(arc.start * 16), int(arc.span * 16));
        }
        // The bar runs from the centre to just short of the right edge: for size 20 it starts at x
        // 10, y 8 and measures 9 by 4.
        painter.fillRect(
            QRectF(size / 2.0, size / 2.0 - stroke / 2, size / 2.0 - stroke / 4, stroke),
            QColor::fromRgba(0xFF4285F4));
        // Painting has to end before the picture is handed to the icon, as it must not be copied
        // with a painter still active on it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
