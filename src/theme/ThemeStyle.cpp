/*
 * Turns a ThemeData into what Qt draws with: a palette, an application-wide style sheet and the
 * installed ThemeProxyStyle. apply() keeps a copy of the theme in one shared object, then sets
 * style, palette and sheet in that order; painting code reads the copy through current(). The
 * sheet selects on the widget properties "variant" and "textStyle", which setVariant() and
 * setTextStyle() write before they have the widget polished again. The shared copy and the widgets
 * belong to the GUI thread.
 */
#include "theme/ThemeStyle.h"

#include "theme/AppTheme.h"
#include "theme/ThemeProxyStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace {

ThemeData &currentTheme()
{
    // Built on the first call and starting as Mocha, so current() has usable colours even before
    // the first apply(). The same object is overwritten later: a reference to it stays valid but
    // shows the new theme.
    static ThemeData theme = AppTheme::getTheme(AppThemeType::Mocha);
    return theme;
}

QColor alpha(QColor color, qreal opacity)
{
    // The colour's own alpha is scaled, not replaced: an opaque colour at 0.38 becomes 0.38, one
    // already at 0.5 becomes 0.19.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Replaces each %{name} in `pattern` with its value; keeps the style sheet
// readable as one template rather than hundreds of concatenations.
QString fill(QString pattern, const QList<std::pair<QString, QString>> &values)
{
    // The closing brace is part of the search text, so %{primary} does not touch %{primaryHover}.
    // A placeholder without an entry in the list stays in the text as it is. All values go into
    // the same text one after another, so a value must not itself contain a placeholder.
    for (const auto &[name, value] : values)
        pattern.replace(QStringLiteral("%{") + name + QLatin1Char('}'), value);
    return pattern;
}

} // namespace

QString ThemeStyle::css(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    // The alpha is written as 0 to 255, not as a fraction: an opaque colour passed through alpha()
    // with 0.08 ends in 20.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QColor ThemeStyle::blend(const QColor &base, const QColor &overlay, qreal opacity)
{
    // The overlay's own alpha lowers the opacity further, and the base's alpha is kept. With a
    // base channel of 0.2, an opaque overlay of 1.0 and an opacity of 0.08, the channel becomes
    // 0.184 + 0.08 = 0.264. Hover colours of filled controls need this, because a style sheet's
    // background-color replaces the fill and does not lie on top of it.
    const qreal a = opacity * overlay.alphaF();
    return QColor::fromRgbF(float(base.redF() * (1 - a) + overlay.redF() * a),
                            float(base.greenF() * (1 - a) + overlay.greenF() * a),
                            float(base.blueF() * (1 - a) + overlay.blueF() * a), base.alphaF());
}

// Covers what the style sheet leaves to the palette, such as parts Fusion draws itself. The
// two-argument setColor() writes all colour groups at once, so the Disabled entries have to come
// after it or they would be overwritten.
QPalette ThemeStyle::palette(const ThemeData &t)
{
    const ColorScheme &c = t.colors;
    const QColor body = t.text.style(TextRole::BodyMedium).color;
    const QColor input = t.text.style(TextRole::BodyLarge).color;
    const QColor disabled = alpha(c.onSurface, 0.38);

    QPalette p;
    p.setColor(QPalette::Window, t.windowBackground);
    p.setColor(QPalette::WindowText, body);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.surfaceContainerLow);
    p.setColor(QPalette::Text, input);
    p.setColor(QPalette::Button, c.surfaceContainerLow);
    // The Button role is a surface colour here, not the primary fill, so its text takes the
    // outlined button's colour; buttonText goes with the filled buttons of the style sheet.
    p.setColor(QPalette::ButtonText, t.outlinedButtonText);
    p.setColor(QPalette::BrightText, c.error);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.onPrimary);
    p.setColor(QPalette::PlaceholderText, t.inputHint);
    p.setColor(QPalette::ToolTipBase, c.inverseSurface);
    p.setColor(QPalette::ToolTipText, c.onInverseSurface);
    p.setColor(QPalette::Link, c.primary);
    p.setColor(QPalette::LinkVisited, c.tertiary);
    p.setColor(QPalette::Light, c.surfaceContainerLowest);
    p.setColor(QPalette::Midlight, c.surfaceContainerLow);
    p.setColor(QPalette::Mid, t.divider);
    p.setColor(QPalette::Dark, c.outline);
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 60));
    // These text roles share the 38 % onSurface that the sheet uses as disabledText; roles not
    // named here or below look the same disabled as enabled.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, t.buttonDisabledBackground);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, t.buttonDisabledText);
    return p;
}

// Returns the whole sheet as text and changes no state, so it also works for a theme that is not
// the current one. Field paddings make up for the border: 1 + 13 and 1 + 15 px at rest equal 2 +
// 12 and 2 + 14 px with focus, which keeps the text still when the border grows. Text areas do the
// same with 10 and 12 px in total. Change a border width and its padding together.
QString ThemeStyle::styleSheet(const ThemeData &t)
{
    const ColorScheme &c = t.colors;
    QString sheet;

    // An attribute selector outranks a bare type such as QCheckBox, so a text style wins over that
    // rule's size and colour, while QLabel[variant="fieldLabel"] names a type as well and wins
    // over the text style. Letter spacing is not written here; setTextStyle() puts it on the
    // widget's font.
    for (const TextRole role : TextRoles::all()) {
        const TextStyle &style = t.text.style(role);
        sheet += QStringLiteral(
                     "*[textStyle=\"%1\"] { font-size: %2px; font-weight: %3; color: %4; }\n")
                     .arg(TextRoles::name(role))
                     .arg(style.pixelSize)
                     .arg(style.weight)
                     .arg(css(style.color));
    }

    // A new %{name} in the template below needs an entry here. States come in two kinds: controls
    // with a fill get a blended colour (primaryHover, tonalHover, chipHover), transparent ones a
    // translucent layer (primaryHoverLayer, hoverLayer, outlinedHover). The chevron is a file path
    // picked by isDark, since the sheet cannot recolour an image. Only button height and radius
    // (40 / 2 = 20) come from ThemeData's sizes; the corner radii of fields, chips, cards, dialogs
    // and snack bars are literals in the template and have to be changed there too.
    const QList<std::pair<QString, QString>> tokens = {
        { QStringLiteral("primary"), css(c.primary) },
        { QStringLiteral("primaryHover"), css(blend(c.primary, t.buttonText, 0.08)) },
        { QStringLiteral("primaryPressed"), css(blend(c.primary, t.buttonText, 0.12)) },
        { QStringLiteral("onPrimary"), css(c.onPrimary) },
        { QStringLiteral("primaryContainer"), css(c.primaryContainer) },
        { QStringLiteral("onPrimaryContainer"), css(c.onPrimaryContainer) },
        { QStringLiteral("primaryHoverLayer"), css(alpha(c.primary, 0.08)) },
        { QStringLiteral("primaryPressedLayer"), css(alpha(c.primary, 0.12)) },
        { QStringLiteral("secondaryContainer"), css(c.secondaryContainer) },
        { QStringLiteral("onSecondaryContainer"), css(c.onSecondaryContainer) },
        { QStringLiteral("tonalHover"),
          css(blend(c.secondaryContainer, c.onSecondaryContainer, 0.08)) },
        { QStringLiteral("onSurface"), css(c.onSurface) },
        { QStringLiteral("onSurfaceVariant"), css(c.onSurfaceVariant) },
        { QStringLiteral("hoverLayer"), css(alpha(c.onSurface, 0.06)) },
        { QStringLiteral("pressedLayer"), css(alpha(c.onSurface, 0.10)) },
        { QStringLiteral("disabledText"), css(alpha(c.onSurface, 0.38)) },
        { QStringLiteral("disabledBorder"), css(alpha(c.onSurface, 0.12)) },
        { QStringLiteral("surface"), css(c.surface) },
        { QStringLiteral("surfaceContainer"), css(c.surfaceContainer) },
        { QStringLiteral("surfaceContainerHigh"), css(c.surfaceContainerHigh) },
        { QStringLiteral("surfaceContainerHighest"), css(c.surfaceContainerHighest) },
        { QStringLiteral("outline"), css(c.outline) },
        { QStringLiteral("outlineVariant"), css(c.outlineVariant) },
        { QStringLiteral("inverseSurface"), css(c.inverseSurface) },
        { QStringLiteral("onInverseSurface"), css(c.onInverseSurface) },
        { QStringLiteral("inversePrimary"), css(c.inversePrimary) },
        { QStringLiteral("windowBackground"), css(t.windowBackground) },
        { QStringLiteral("bodyMedium"), css(t.text.style(TextRole::BodyMedium).color) },
        { QStringLiteral("bodyLarge"), css(t.text.style(TextRole::BodyLarge).color) },
        { QStringLiteral("bodySmall"), css(t.text.style(TextRole::BodySmall).color) },
        { QStringLiteral("appBarBackground"), css(t.appBarBackground) },
        { QStringLiteral("appBarText"), css(t.appBarText) },
        { QStringLiteral("appBarIcon"), css(t.appBarIcon) },
        { QStringLiteral("cardBackground"), css(t.cardBackground) },
        { QStringLiteral("cardBorder"), css(t.cardBorder) },
        { QStringLiteral("inputFill"), css(t.inputFill) },
        { QStringLiteral("inputBorder"), css(t.inputBorder) },
        { QStringLiteral("inputErrorBorder"), css(t.inputErrorBorder) },
        { QStringLiteral("buttonText"), css(t.buttonText) },
        { QStringLiteral("buttonDisabledBackground"), css(t.buttonDisabledBackground) },
        { QStringLiteral("buttonDisabledText"), css(t.buttonDisabledText) },
        { QStringLiteral("outlinedText"), css(t.outlinedButtonText) },
        { QStringLiteral("outlinedHover"), css(alpha(t.outlinedButtonText, 0.06)) },
        { QStringLiteral("outlinedBorder"), css(t.outlinedButtonBorder) },
        { QStringLiteral("chipBackground"), css(t.chipBackground) },
        { QStringLiteral("chipHover"), css(blend(t.chipBackground, c.onSurface, 0.06)) },
        { QStringLiteral("chipBorder"), css(t.chipBorder) },
        { QStringLiteral("chipLabel"), css(t.chipLabel) },
        { QStringLiteral("dialogBackground"), css(t.dialogBackground) },
        { QStringLiteral("snackBarBackground"), css(t.snackBarBackground) },
        { QStringLiteral("snackBarText"), css(t.snackBarText) },
        { QStringLiteral("snackBarAction"), css(t.snackBarAction) },
        { QStringLiteral("tabUnselected"), css(t.tabUnselected) },
        { QStringLiteral("progressTrack"), css(t.progressTrack) },
        { QStringLiteral("divider"), css(t.divider) },
        { QStringLiteral("error"), css(c.error) },
        { QStringLiteral("chevron"),
          t.isDark ? QStringLiteral(":/theme/chevron-down-dark.svg")
                   : QStringLiteral(":/theme/chevron-down-light.svg") },
        { QStringLiteral("buttonRadius"), QString::number(ThemeData::buttonHeight / 2) },
        { QStringLiteral("buttonHeight"), QString::number(ThemeData::buttonHeight) },
    };

    // Sizes follow the design tokens: pill buttons 40 high with 24 (text
    // buttons 12) px side padding, fields 8 px corners with 16 x 14 padding,
    // 1 px borders that grow to 2 px on focus (style sheets have no 1.5 px).
    sheet += fill(QStringLiteral(R"QSS(
QMainWindow { background-color: %{windowBackground}; }
QDialog { background-color: %{dialogBackground}; }
QToolTip { background-color: %{inverseSurface}; color: %{onInverseSurface}; border: none; padding: 4px 8px; }

QPushButton {
    background-color: %{primary}; color: %{buttonText}; border: none;
    border-radius: %{buttonRadius}px; padding: 0px 24px;
    min-height: %{buttonHeight}px; max-height: %{buttonHeight}px;
    font-size: 14px; font-weight: 600;
}
QPushButton:hover { background-color: %{primaryHover}; }
QPushButton:pressed { background-color: %{primaryPressed}; }
QPushButton:disabled { background-color: %{buttonDisabledBackground}; color: %{buttonDisabledText}; }
QPushButton[variant="tonal"] { background-color: %{secondaryContainer}; color: %{onSecondaryContainer}; }
QPushButton[variant="tonal"]:hover { background-color: %{tonalHover}; }
QPushButton[variant="tonal"]:disabled { background-color: %{disabledBorder}; color: %{disabledText}; }
QPushButton[variant="outlined"] { background-color: transparent; color: %{outlinedText}; border: 1px solid %{outlinedBorder}; }
QPushButton[variant="outlined"]:hover { background-color: %{outlinedHover}; }
QPushButton[variant="outlined"]:pressed { background-color: %{pressedLayer}; }
QPushButton[variant="outlined"]:disabled { background-color: transparent; color: %{disabledText}; border-color: %{disabledBorder}; }
QPushButton[variant="text"] { background-color: transparent; color: %{primary}; padding: 0px 12px; }
QPushButton[variant="text"]:hover { background-color: %{primaryHoverLayer}; }
QPushButton[variant="text"]:pressed { background-color: %{primaryPressedLayer}; }
QPushButton[variant="text"]:disabled { background-color: transparent; color: %{disabledText}; }
QPushButton[variant="chip"] {
    background-color: %{chipBackground}; color: %{chipLabel}; border: 1px solid %{chipBorder};
    border-radius: 8px; padding: 0px 12px; min-height: 32px; max-height: 32px;
    font-size: 13px; font-weight: 500;
}
QPushButton[variant="chip"]:hover { background-color: %{chipHover}; }
QPushButton[variant="chip"]:checked { background-color: %{secondaryContainer}; color: %{onSecondaryContainer}; border-color: %{secondaryContainer}; }
QPushButton[variant="chip"]:disabled { background-color: transparent; color: %{disabledText}; border-color: %{disabledBorder}; }
QPushButton[variant="fab"] {
    background-color: %{primaryContainer}; color: %{onPrimaryContainer}; border-radius: 16px;
    min-height: 56px; max-height: 56px; min-width: 56px; padding: 0px 16px;
}
QPushButton[variant="icon"], QToolButton {
    background-color: transparent; color: %{onSurfaceVariant}; border: none;
    border-radius: 20px; min-width: 40px; min-height: 40px; padding: 0px; font-size: 18px;
}
QPushButton[variant="icon"]:hover, QToolButton:hover { background-color: %{hoverLayer}; }
QPushButton[variant="icon"]:pressed, QToolButton:pressed { background-color: %{pressedLayer}; }
QPushButton[variant="icon"]:disabled, QToolButton:disabled { color: %{disabledText}; }
QToolButton:focus { border: 2px solid %{primary}; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
    background-color: %{inputFill}; color: %{bodyLarge}; border: 1px solid %{inputBorder};
    border-radius: 8px; padding: 13px 15px; font-size: 14px;
    selection-background-color: %{primary}; selection-color: %{onPrimary};
}
QPlainTextEdit, QTextEdit { padding: 9px 11px; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus {
    border: 2px solid %{primary}; padding: 12px 14px;
}
QPlainTextEdit:focus, QTextEdit:focus { padding: 8px 10px; }
*[error="true"] { border: 1px solid %{inputErrorBorder}; }
*[error="true"]:focus { border: 2px solid %{inputErrorBorder}; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled { color: %{disabledText}; border-color: %{disabledBorder}; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 20px; border: none; }
QComboBox::down-arrow { image: url(%{chevron}); width: 12px; height: 12px; }
QComboBox QAbstractItemView {
    background-color: %{surfaceContainer}; color: %{onSurface}; border: 1px solid %{outlineVariant};
    selection-background-color: %{secondaryContainer}; selection-color: %{onSecondaryContainer}; outline: 0px;
}
QLabel[variant="fieldLabel"] { color: %{onSurfaceVariant}; font-size: 14px; font-weight: 500; }
QLabel[variant="fieldLabel"][focused="true"] { color: %{primary}; font-weight: 600; }
QLabel[variant="supportingText"] { color: %{onSurfaceVariant}; font-size: 12px; }
QLabel[variant="supportingText"][error="true"] { color: %{inputErrorBorder}; border: none; }

QCheckBox, QRadioButton { color: %{bodyMedium}; spacing: 10px; font-size: 14px; }
QCheckBox:disabled, QRadioButton:disabled { color: %{disabledText}; }

QTabWidget::pane { border: none; }
QTabBar { qproperty-drawBase: 0; }
QTabBar::tab {
    background: transparent; color: %{tabUnselected}; border: none; border-bottom: 3px solid transparent;
    padding: 12px 16px 10px 16px; font-size: 14px; font-weight: 500;
}
QTabBar::tab:hover { color: %{onSurface}; }
QTabBar::tab:selected { color: %{primary}; font-weight: 600; border-bottom-color: %{primary}; }
TabBar::tab:selected { border-bottom-color: transparent; }

QProgressBar {
    background-color: %{progressTrack}; border: none; border-radius: 2px;
    min-height: 4px; max-height: 4px; color: transparent; text-align: center;
}
QProgressBar::chunk { background-color: %{primary}; border-radius: 2px; }
QSlider::groove:horizontal { background: %{progressTrack}; height: 4px; border-radius: 2px; }
QSlider::sub-page:horizontal { background: %{primary}; border-radius: 2px; }
QSlider::handle:horizontal { background: %{primary}; width: 20px; height: 20px; margin: -8px 0px; border-radius: 10px; }

QListView, QListWidget, QTreeView, QTableView {
    background-color: transparent; color: %{bodyLarge}; border: none; outline: 0px;
}
QListView::item, QListWidget::item { border-radius: 8px; padding: 12px 16px; }
QListView::item:hover, QListWidget::item:hover { background-color: %{hoverLayer}; }
QListView::item:selected, QListWidget::item:selected { background-color: %{secondaryContainer}; color: %{onSecondaryContainer}; }
QHeaderView::section { background-color: %{surfaceContainer}; color: %{onSurfaceVariant}; border: none; padding: 8px; font-weight: 600; }

QFrame[frameShape="4"] { border: none; background-color: %{divider}; min-height: 1px; max-height: 1px; }
QFrame[frameShape="5"] { border: none; background-color: %{divider}; min-width: 1px; max-width: 1px; }

QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0px; }
QScrollBar::handle { background: %{surfaceContainerHighest}; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover { background: %{outline}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QMenuBar { background-color: %{appBarBackground}; color: %{appBarText}; }
QMenuBar::item:selected { background-color: %{hoverLayer}; }
QMenu { background-color: %{surfaceContainer}; color: %{onSurface}; border: 1px solid %{outlineVariant}; padding: 4px; }
QMenu::item { padding: 8px 24px 8px 16px; border-radius: 4px; }
QMenu::item:selected { background-color: %{pressedLayer}; }
QMenu::item:disabled { color: %{disabledText}; }
QMenu::separator { height: 1px; background: %{divider}; margin: 4px 8px; }

QFrame[variant="appBar"] { background-color: %{appBarBackground}; border: none; }
QFrame[variant="appBar"] QToolButton, QFrame[variant="appBar"] QPushButton[variant="icon"] { color: %{appBarIcon}; }
QLabel[variant="appBarTitle"] { color: %{appBarText}; font-size: 18px; font-weight: 600; }
QFrame[variant="card"] { background-color: %{cardBackground}; border: 1px solid %{cardBorder}; border-radius: 12px; }
QFrame[variant="dialog"] { background-color: %{dialogBackground}; border: none; border-radius: 28px; }
QFrame[variant="snackBar"] { background-color: %{snackBarBackground}; border: none; border-radius: 12px; }
QFrame[variant="snackBar"] QLabel { color: %{snackBarText}; font-size: 14px; }
QFrame[variant="snackBar"] QPushButton { background-color: transparent; color: %{snackBarAction}; padding: 0px 12px; }
QFrame[variant="snackBar"] QPushButton:hover { background-color: rgba(255, 255, 255, 20); }
)QSS"),
                  tokens);
    // Order and selector strength matter in the rules above. *[error="true"] alone is weaker than
    // QLineEdit:focus, hence its own :focus rule, and the supporting text removes the border it
    // would get from the error rule. The TabBar rule for selected tabs is as strong as the QTabBar
    // one, so it must stay after it. Slider handles are centred by their margin: 4 px of groove
    // plus twice 8 makes the 20 px handle. Scroll bar handles are 10 - 2 - 2 = 6 px thick, so a
    // radius of 3 rounds their ends fully.
    return sheet;
}

void ThemeStyle::apply(const ThemeData &theme)
{
    // Stored first, because the steps below can make widgets polish and paint, and the proxy style
    // then reads current(). Without a QApplication the theme is still kept, but nothing is
    // installed; that takes a later call.
    currentTheme() = theme;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Once a style sheet is set, QApplication::style() is Qt's style sheet
    // wrapper, so remember the installed base style instead of asking for it.
    static QPointer<ThemeProxyStyle> installed;
    // The application owns the style after setStyle(), and QPointer turns null when Qt deletes it,
    // so the next call creates a new one instead of using a dangling pointer. Otherwise a theme
    // switch keeps the style, since it looks up its colours while painting.
    if (!installed) {
        installed = new ThemeProxyStyle;
        QApplication::setStyle(installed);
    }
    // Comes after setStyle(), which can reset the application's palette, and before the sheet, so
    // the polishing that the sheet sets off already finds the new colours.
    QApplication::setPalette(palette(theme));
    // Setting the sheet re-polishes every widget of every open window.
    app->setStyleSheet(styleSheet(theme));
}

const ThemeData &ThemeStyle::current()
{
    return currentTheme();
}

// Sets the property that rules such as QPushButton[variant="tonal"] match. A push button without a
// variant, or with one the sheet does not name, gets the plain QPushButton rules, which draw the
// filled button. `widget` must not be null.
void ThemeStyle::setVariant(QWidget *widget, const QString &variant)
{
    widget->setProperty("variant", variant);
    // Changing a property does not make Qt match the selectors again, so the widget has to be
    // polished anew.
    repolish(widget);
}

// Splits a text style in two: size, weight and colour come from the sheet through the property,
// and the letter spacing goes straight onto a copy of the widget's font, which keeps its family.
// The spacing is read from the theme that is current at the call.
void ThemeStyle::setTextStyle(QWidget *widget, TextRole role)
{
    widget->setProperty("textStyle", TextRoles::name(role));
    QFont font = widget->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, current().text.style(role).letterSpacing);
    widget->setFont(font);
    repolish(widget);
}

// Unpolishing drops what the style worked out for the widget, and polishing matches the sheet's
// selectors against its present properties. The calls name this widget alone, so children that a
// rule reaches through their parent, such as a label in QFrame[variant="snackBar"], are not
// polished again here.
void ThemeStyle::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Schedules a repaint through the event loop; several calls in a row are merged into one.
    widget->update();
}
