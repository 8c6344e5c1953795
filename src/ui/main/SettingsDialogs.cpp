/*
 * Puts together a settings menu and a theme picker from list rows, and paints the colour swatch
 * each theme row carries. The settings menu works as a one-shot question: a row click stores the
 * choice and closes the dialog, so its owner reads choice() afterwards. The picker stays open
 * instead: a row click moves the selection through setCurrent() and then emits themeChosen, so
 * whoever opened it applies the theme. The mark is passed on from the picker to the row and from
 * there to the swatch, which repaints itself.
 */
#include "ui/main/SettingsDialogs.h"

#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BoxShadowPainter.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ListTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The icon and label belong to `parent`, but the returned layout has no owner yet; the caller must
// add it to its own layout, which then takes it over.
QHBoxLayout *titleRow(MaterialIcon icon, const QString &title, QWidget *parent)
{
    auto *iconView = new IconView(icon, 24, parent);
    iconView->setColorPick([](const ThemeData &theme) { return theme.colors.primary; });
    auto *label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("dialogTitle"));
    ThemeStyle::setTextStyle(label, TextRole::TitleLarge);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(iconView);
    row->addWidget(label, 1);
    return row;
}

IconView *rowIcon(MaterialIcon icon)
{
    auto *view = new IconView(icon, 24);
    view->setColorPick([](const ThemeData &theme) { return theme.colors.onSurfaceVariant; });
    return view;
}

} // namespace

SettingsDialog::SettingsDialog(QWidget *parent, const QString &themeName, const QString &version)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("settingsDialog"));
    //% "Settings"
    setWindowTitle(qtTrId("settings"));
    setFixedWidth(400);

    //% "Theme"
    auto *theme = new ListTile(rowIcon(MaterialIcon::Palette), qtTrId("theme"), themeName, this);
    theme->setObjectName(QStringLiteral("settingsThemeRow"));
    auto *consent
        = new ListTile(rowIcon(MaterialIcon::PrivacyTip),
                       /*% "Data Preferences" */ qtTrId("manage_consent"), QString(), this);
    consent->setObjectName(QStringLiteral("settingsConsentRow"));
    //% "About"
    auto *about = new ListTile(rowIcon(MaterialIcon::Info), qtTrId("about"),
                               /*% "Version %1" */ qtTrId("version").arg(version), this);
    about->setObjectName(QStringLiteral("settingsAboutRow"));
    connect(theme, &ListTile::clicked, this, [this] { choose(Choice::Theme); });
    connect(consent, &ListTile::clicked, this, [this] { choose(Choice::DataPreferences); });
    connect(about, &ListTile::clicked, this, [this] { choose(Choice::About); });

    //% "Close"
    auto *close = new QPushButton(qtTrId("close"), this);
    close->setObjectName(QStringLiteral("settingsCloseButton"));
    ThemeStyle::setVariant(close, QStringLiteral("text"));
    // Closing this way leaves the choice at None, so the owner can tell it from a row click.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 24, 20, 16);
    layout->setSpacing(8);
    //% "Settings"
    layout->addLayout(titleRow(MaterialIcon::Settings, qtTrId("settings"), this));
    layout->addSpacing(8);
    layout->addWidget(theme);
    layout->addWidget(consent);
    layout->addWidget(about);
    layout->addSpacing(8);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void SettingsDialog::choose(Choice choice)
{
    // Stored before accept(), because accept() emits the dialog's signals at once and a handler
    // may read choice() there.
    m_choice = choice;
    accept();
}

ThemePickerDialog::ThemePickerDialog(QWidget *parent, AppThemeType current)
    : QDialog(parent)
    , m_current(current)
{
    setObjectName(QStringLiteral("themePickerDialog"));
    //% "Choose Theme"
    setWindowTitle(qtTrId("choose_theme"));
    setFixedWidth(350);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 16);
    layout->setSpacing(2);
    //% "Choose Theme"
    layout->addLayout(titleRow(MaterialIcon::Palette, qtTrId("choose_theme"), this));
    layout->addSpacing(10);
    for (const AppThemeType type : AppThemeTypes::all()) {
        auto *swatch = new ThemeSwatch(AppTheme::getThemeSeedColor(type));
        auto *row = new ListTile(swatch, AppThemeTypes::displayName(type),
                                 AppThemeTypes::description(type), this);
        row->setObjectName(QStringLiteral("themeRow_%1").arg(AppThemeTypes::name(type)));
        // Keyed by the enum's integer value; setCurrent() and row() look rows up by the same key.
        m_rows.insert(int(type), row);
        // The selection moves before the signal goes out, so a listener that asks current()
        // already gets the new theme.
        connect(row, &ListTile::clicked, this, [this, type] {
            setCurrent(type);
            Q_EMIT themeChosen(type);
        });
        layout->addWidget(row);
    }
    //% "Done"
    auto *done = new QPushButton(qtTrId("done"), this);
    done->setObjectName(QStringLiteral("themePickerDoneButton"));
    ThemeStyle::setVariant(done, QStringLiteral("text"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addSpacing(8);
    layout->addWidget(done, 0, Qt::AlignRight);
    // Has to follow the loop, since it marks the rows collected in m_rows; before it no row shows
    // as selected.
    setCurrent(current);
}

// Emits nothing, so a caller can move the mark without triggering a theme change.
void ThemePickerDialog::setCurrent(AppThemeType theme)
{
    m_current = theme;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        const bool selected = it.key() == int(theme);
        it.value()->setSelected(selected);
        // The swatch is looked up among the row's children rather than kept in a second table, so
        // it must stay inside its tile.
        if (auto *swatch = it.value()->findChild<ThemeSwatch *>())
            swatch->setSelected(selected);
    }
}

ThemeSwatch::ThemeSwatch(const QColor &seed, QWidget *parent)
    : QWidget(parent)
    , m_seed(seed)
{
    // Room around the 40 px square for the glow.
    setFixedSize(52, 52);
}

void ThemeSwatch::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QColor ThemeSwatch::checkColor() const
{
    return contentColorOn(m_seed);
}

void ThemeSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in the widget: at 52 px the offset is (52 - 40) / 2 = 6, which leaves 6 px on each
    // side.
    const QRectF square((width() - 40) / 2.0, (height() - 40) / 2.0, 40, 40);
    if (m_selected) {
        QColor glow = m_seed;
        glow.setAlphaF(0.5);
        // Painted first, so the square drawn next covers the middle of the glow and only its rim
        // shows.
        BoxShadowPainter::paint(painter, square, 8, { BoxShadow { glow, QPointF(0, 0), 8 } });
    }
    painter.setPen(m_selected ? QPen(ThemeStyle::current().colors.surface, 2) : Qt::NoPen);
    painter.setBrush(m_seed);
    // The 2 px pen is centred on the outline, so the selected square is drawn 38 px wide and gains
    // 1 px per side: the outer edge stays at 40 px.
    painter.drawRoundedRect(m_selected ? square.adjusted(1, 1, -1, -1) : square, 8, 8);
    if (m_selected) {
        painter.setFont(MaterialIcons::font(24));
        painter.setPen(checkColor());
        // The check mark is a character of the icon font set just above; the cast keeps 16 bits,
        // so it suits code points up to 0xFFFF.
        painter.drawText(square, Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::Check))));
    }
}
