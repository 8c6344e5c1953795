/*
 * Builds one widget tree that shows the theme's controls side by side in fixed states. The
 * constructor puts an app bar on top and a two-column grid below it, then calls one builder per
 * group of controls. Each builder fills a layout with sample controls and passes it to section(),
 * which wraps it in a titled card for the grid. Colours and text styles are read from ThemeStyle
 * during this work, so the wanted theme must be applied before the sheet is constructed. The type
 * passed in supplies the texts of the bar and the heading and does not switch the theme.
 */
#include "GallerySheet.h"

#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/AppBar.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/Card.h"
#include "theme/widgets/SegmentedButton.h"
#include "theme/widgets/SnackBar.h"
#include "theme/widgets/TabBar.h"
#include "theme/widgets/TextField.h"
#include "theme/widgets/ToggleSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// With no parent given, the label belongs to nobody until a layout installed on a widget takes it
// in, so every label made here has to end up in a layout.
QLabel *label(const QString &text, TextRole role, QWidget *parent = nullptr)
{
    auto *result = new QLabel(text, parent);
    ThemeStyle::setTextStyle(result, role);
    return result;
}

// An empty variant skips setVariant(), which leaves the button with the theme's default push
// button look. The button starts without a parent and gets one from the layout it is added to.
QPushButton *button(const QString &text, const QString &variant = {}, bool enabled = true)
{
    auto *result = new QPushButton(text);
    if (!variant.isEmpty())
        ThemeStyle::setVariant(result, variant);
    result->setEnabled(enabled);
    return result;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}

// A titled card holding one group of controls.
Card *section(const QString &title, QLayout *content)
{
    auto *card = new Card;
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(12);
    layout->addWidget(label(title, TextRole::TitleMedium));
    // The content layout must not have a parent yet. Adding it here also makes the card the parent
    // of the widgets that content holds, including those in nested rows.
    layout->addLayout(content);
    // Cards in one grid row share the height of the taller one. The stretch takes the spare
    // height, so the controls of the shorter card stay together under the title.
    layout->addStretch(1);
    return card;
}

// Lines the widgets up from the left in the order given. They are still without a parent when this
// returns, so the row must be added to a layout that reaches a widget.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(12);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // Without the trailing stretch the widgets would be spread over the full width of the card.
    layout->addStretch(1);
    return layout;
}

} // namespace

GallerySheet::GallerySheet(AppThemeType type, QWidget *parent)
    : QWidget(parent)
{
    // A plain QWidget used as a child does not paint its own background. This fills it from the
    // palette, so the gaps between the cards show the window colour.
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    // The page has no margins so that the app bar reaches the edges of the sheet. The body below
    // sets its own margin of 24.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *bar = new AppBar(QStringLiteral("Marbleweft — %1").arg(AppThemeTypes::displayName(type)));
    auto *search = new QToolButton;
    search->setText(QStringLiteral("⌕"));
    auto *more = new QToolButton;
    more->setText(QStringLiteral("⋮"));
    bar->addActionWidget(search);
    bar->addActionWidget(more);
    page->addWidget(bar);

    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(20);
    // The heading spans both columns. Passing both texts to one arg() call replaces the two
    // markers in a single pass, so a percent sign with a digit in the name could not be taken for
    // the second marker.
    grid->addWidget(label(QStringLiteral("%1 · %2").arg(AppThemeTypes::displayName(type),
                                                        AppThemeTypes::description(type)),
                          TextRole::HeadlineSmall),
                    0, 0, 1, 2);
    // Row 0 holds the heading, so the sections fill rows 1 to 4, two to a row. A new section needs
    // a free cell here as well as its builder.
    grid->addWidget(buttonsSection(), 1, 0);
    grid->addWidget(fieldsSection(), 1, 1);
    grid->addWidget(selectionSection(), 2, 0);
    grid->addWidget(navigationSection(), 2, 1);
    grid->addWidget(feedbackSection(), 3, 0);
    grid->addWidget(listSection(), 3, 1);
    grid->addWidget(typographySection(), 4, 0);
    grid->addWidget(cardsSection(), 4, 1);
    // Equal factors share the width evenly between the columns, though a card with a larger
    // minimum width can still push its own column wider.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    page->addWidget(body);
}

// Each row shows one variant enabled and then disabled. The first row passes no variant and so
// shows the default look, and the last one also carries the icon and floating variants, which are
// ordinary push buttons with another style.
QWidget *GallerySheet::buttonsSection()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    content->addLayout(row({ button(QStringLiteral("Create product")),
                             button(QStringLiteral("Disabled"), {}, false) }));
    content->addLayout(row({ button(QStringLiteral("Tonal"), QStringLiteral("tonal")),
                             button(QStringLiteral("Tonal"), QStringLiteral("tonal"), false) }));
    content->addLayout(
        row({ button(QStringLiteral("Outlined"), QStringLiteral("outlined")),
              button(QStringLiteral("Disabled"), QStringLiteral("outlined"), false) }));
    auto *icon = button(QStringLiteral("✎"), QStringLiteral("icon"));
    auto *fab = button(QStringLiteral("+  New"), QStringLiteral("fab"));
    content->addLayout(
        row({ button(QStringLiteral("Text button"), QStringLiteral("text")),
              button(QStringLiteral("Disabled"), QStringLiteral("text"), false), icon, fab }));
    return section(QStringLiteral("Buttons"), content);
}

// Places four labelled fields in two rows, with a bare combo box and a bare disabled line edit in
// a third row for comparison.
QWidget *GallerySheet::fieldsSection()
{
    auto *content = new QGridLayout;
    content->setHorizontalSpacing(16);
    content->setVerticalSpacing(12);

    auto *empty = new TextField(QStringLiteral("Product name"));
    empty->lineEdit()->setPlaceholderText(QStringLiteral("e.g. Linen shirt"));
    empty->setHelperText(QStringLiteral("Shown in the catalogue"));

    auto *filled = new TextField(QStringLiteral("Price"));
    filled->lineEdit()->setText(QStringLiteral("49.90"));

    auto *focused = new TextField(QStringLiteral("Reference"));
    focused->lineEdit()->setText(QStringLiteral("SKU-1042"));
    // Focus is not requested here. The pointer is only kept for focusedField(), so that the caller
    // can focus the field later. It does not own the line edit and is valid as long as the field
    // lives.
    m_focusedField = focused->lineEdit();

    auto *error = new TextField(QStringLiteral("E-mail"));
    error->lineEdit()->setText(QStringLiteral("anna@"));
    // The error look is set directly. Nothing checks the text, so changing the sample address
    // would not clear the message.
    error->setErrorText(QStringLiteral("Please enter a valid e-mail address"));

    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("PLN") });
    auto *disabled = new QLineEdit(QStringLiteral("Disabled field"));
    disabled->setEnabled(false);

    // Top alignment keeps the boxes of one row level when their heights differ. The first field
    // has a helper line and its neighbour has none, so without it the shorter one could be
    // stretched or moved down.
    content->addWidget(empty, 0, 0, Qt::AlignTop);
    content->addWidget(filled, 0, 1, Qt::AlignTop);
    content->addWidget(focused, 1, 0, Qt::AlignTop);
    content->addWidget(error, 1, 1, Qt::AlignTop);
    content->addWidget(combo, 2, 0);
    content->addWidget(disabled, 2, 1);
    return section(QStringLiteral("Text fields"), content);
}

QWidget *GallerySheet::selectionSection()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);

    auto *chipSelected = button(QStringLiteral("Selected"), QStringLiteral("chip"));
    // A push button ignores setChecked() until it is checkable, so this call has to come before
    // the next one.
    chipSelected->setCheckable(true);
    chipSelected->setChecked(true);
    content->addLayout(
        row({ button(QStringLiteral("Linen shirt"), QStringLiteral("chip")),
              button(QStringLiteral("49.90 €"), QStringLiteral("chip")), chipSelected,
              button(QStringLiteral("Used"), QStringLiteral("chip"), false) }));

    auto *unchecked = new QCheckBox(QStringLiteral("Unchecked"));
    auto *checked = new QCheckBox(QStringLiteral("Checked"));
    checked->setChecked(true);
    auto *partial = new QCheckBox(QStringLiteral("Partly"));
    partial->setTristate(true);
    // Neither checked nor clear: the third look of a check box, which has to be set through the
    // check state because setChecked() knows just two values.
    partial->setCheckState(Qt::PartiallyChecked);
    auto *disabledBox = new QCheckBox(QStringLiteral("Disabled"));
    disabledBox->setChecked(true);
    disabledBox->setEnabled(false);
    content->addLayout(row({ unchecked, checked, partial, disabledBox }));

    auto *radioA = new QRadioButton(QStringLiteral("Backend"));
    // Radio buttons with the same parent exclude each other. The card becomes the parent of all
    // three, so they form one group and the second one shows the unselected look.
    radioA->setChecked(true);
    auto *radioB = new QRadioButton(QStringLiteral("Odoo"));
    auto *radioC = new QRadioButton(QStringLiteral("Shopify"));
    radioC->setEnabled(false);
    content->addLayout(row({ radioA, radioB, radioC }));

    auto *off = new ToggleSwitch(QStringLiteral("Off"));
    auto *on = new ToggleSwitch(QStringLiteral("On"));
    on->setChecked(true);
    auto *disabledSwitch = new ToggleSwitch(QStringLiteral("Disabled"));
    disabledSwitch->setEnabled(false);
    content->addLayout(row({ off, on, disabledSwitch }));

    auto *segmented = new SegmentedButton(
        { QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month") });
    segmented->setSelectedIndex(1);
    auto *segmentedDisabled
        = new SegmentedButton({ QStringLiteral("AI"), QStringLiteral("Rules") });
    segmentedDisabled->setSelectedIndex(0);
    segmentedDisabled->setEnabled(false);
    content->addLayout(row({ segmented, segmentedDisabled }));
    return section(QStringLiteral("Chips, check boxes, switches, segmented buttons"), content);
}

// Shows the theme's own tab bar above a plain one, then a dialog imitated with frames. No real
// dialog is opened, so the whole sheet can be shown as one widget.
QWidget *GallerySheet::navigationSection()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *tabs = new TabBar;
    tabs->addTab(QStringLiteral("Products"));
    tabs->addTab(QStringLiteral("Clipboard"));
    tabs->addTab(QStringLiteral("History"));
    tabs->setCurrentIndex(0);
    content->addWidget(tabs);
    // A plain tab bar, as QTabWidget makes, shows a full-width underline instead.
    auto *plainTabs = new QTabBar;
    plainTabs->addTab(QStringLiteral("Fields"));
    plainTabs->addTab(QStringLiteral("Attributes"));
    content->addWidget(plainTabs);
    content->addWidget(divider());

    // A dialog as it appears over the window, on the scrim.
    auto *dialog = new QFrame;
    ThemeStyle::setVariant(dialog, QStringLiteral("dialog"));
    auto *dialogLayout = new QVBoxLayout(dialog);
    dialogLayout->setContentsMargins(24, 24, 24, 16);
    dialogLayout->setSpacing(12);
    dialogLayout->addWidget(label(QStringLiteral("Discard changes?"), TextRole::HeadlineSmall));
    auto *message = label(QStringLiteral("The product form has unsaved values. They will be lost."),
                          TextRole::BodyMedium);
    // Lets the message break into lines. Otherwise its full length would set the minimum width of
    // the dialog and with it that of the grid column.
    message->setWordWrap(true);
    dialogLayout->addWidget(message);
    auto *actions = new QHBoxLayout;
    // The stretch comes first here, unlike in row(), and pushes the two buttons to the right edge.
    actions->addStretch(1);
    actions->addWidget(button(QStringLiteral("Cancel"), QStringLiteral("text")));
    actions->addWidget(button(QStringLiteral("Discard"), QStringLiteral("text")));
    dialogLayout->addLayout(actions);

    auto *scrim = new QFrame;
    // This is a copy, so lowering its opacity to 32 percent leaves the theme's scrim colour as it
    // was.
    QColor scrimColor = ThemeStyle::current().colors.scrim;
    scrimColor.setAlphaF(0.32f);
    // The selector names this one frame. A rule without it would be inherited by the dialog and
    // the labels inside, which would then get the scrim background too. The object name set below
    // must match it.
    scrim->setStyleSheet(
        QStringLiteral("QFrame#scrim { background-color: %1; border-radius: 12px; }")
            .arg(ThemeStyle::css(scrimColor)));
    scrim->setObjectName(QStringLiteral("scrim"));
    auto *scrimLayout = new QVBoxLayout(scrim);
    // These margins leave a strip of the scrim visible around the dialog, 32 at the sides and 20
    // above and below.
    scrimLayout->setContentsMargins(32, 20, 32, 20);
    scrimLayout->addWidget(dialog);
    content->addWidget(scrim);
    return section(QStringLiteral("Tabs, dividers, dialog"), content);
}

QWidget *GallerySheet::feedbackSection()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(14);
    auto *snack
        = new SnackBar(QStringLiteral("Product created in the catalogue"), QStringLiteral("Undo"));
    content->addWidget(snack);
    // Built without an action text, to show the notice beside the one with an action button.
    content->addWidget(new SnackBar(QStringLiteral("3 items copied from the clipboard")));

    auto *linear = new QProgressBar;
    linear->setRange(0, 100);
    // Matches the caption added below: 2 of 5 products is 40 of 100. Change both together.
    linear->setValue(40);
    linear->setTextVisible(false);
    content->addWidget(label(QStringLiteral("Saving 2 of 5 products…"), TextRole::BodySmall));
    content->addWidget(linear);

    auto *determinate = new BusyIndicator;
    determinate->setValue(0.65);
    // Gets no value, so it keeps its initial state next to the indicator that is set to 0.65.
    auto *busy = new BusyIndicator;
    content->addLayout(
        row({ determinate, busy,
              label(QStringLiteral("Reading the product page"), TextRole::BodyMedium) }));
    return section(QStringLiteral("Snack-bar notices and progress"), content);
}

QWidget *GallerySheet::listSection()
{
    auto *content = new QVBoxLayout;
    auto *list = new QListWidget;
    list->addItems(
        { QStringLiteral("Linen shirt — 49.90 €"), QStringLiteral("Wool scarf — 29.00 €"),
          QStringLiteral("Leather belt — 39.50 €"), QStringLiteral("Canvas tote — 19.90 €") });
    // Rows count from zero, so the wool scarf is shown as selected.
    list->setCurrentRow(1);
    // The first 4 is the number of entries, which gives 4 * 46 + 4 = 188 pixels. With the scroll
    // bar switched off, entries that do not fit are cut off without a hint, so adjust this when
    // the list grows.
    list->setFixedHeight(4 * 46 + 4);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->addWidget(list);
    content->addWidget(divider());
    content->addWidget(label(QStringLiteral("4 products ready to create"), TextRole::BodySmall));
    return section(QStringLiteral("List rows"), content);
}

QWidget *GallerySheet::typographySection()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(4);
    // The labels appear in the order of this list. A further text style needs just another pair,
    // since the loop below passes each role to label().
    const QList<std::pair<TextRole, QString>> samples = {
        { TextRole::DisplaySmall, QStringLiteral("Display small") },
        { TextRole::HeadlineMedium, QStringLiteral("Headline medium") },
        { TextRole::TitleLarge, QStringLiteral("Title large") },
        { TextRole::TitleMedium, QStringLiteral("Title medium") },
        { TextRole::BodyLarge, QStringLiteral("Body large — the quick brown fox") },
        { TextRole::BodyMedium, QStringLiteral("Body medium — jumps over the lazy dog") },
        { TextRole::BodySmall, QStringLiteral("Body small — helper and secondary text") },
        { TextRole::LabelLarge, QStringLiteral("LABEL LARGE") },
        { TextRole::LabelMedium, QStringLiteral("Label medium") },
        { TextRole::LabelSmall, QStringLiteral("Label small") },
    };
    for (const auto &[role, text] : samples)
        content->addWidget(label(text, role));
    return section(QStringLiteral("Text styles"), content);
}

QWidget *GallerySheet::cardsSection()
{
    // The reference is used only while the card is built. The list below copies the colours, so
    // the swatches do not follow a later change of theme.
    const ThemeData &theme = ThemeStyle::current();
    auto *content = new QHBoxLayout;
    content->setSpacing(12);

    auto *plain = new Card;
    auto *plainLayout = new QVBoxLayout(plain);
    plainLayout->addWidget(label(QStringLiteral("Plain card"), TextRole::TitleSmall));
    plainLayout->addWidget(
        label(QStringLiteral("No elevation, hairline border"), TextRole::BodySmall));

    auto *raised = new Card;
    // The one difference in setup between the two sample cards, whose layouts are otherwise built
    // alike.
    raised->setShadows(AppTheme::cardShadow());
    auto *raisedLayout = new QVBoxLayout(raised);
    raisedLayout->addWidget(label(QStringLiteral("Card shadow"), TextRole::TitleSmall));
    raisedLayout->addWidget(label(QStringLiteral("Two soft layers"), TextRole::BodySmall));

    auto *swatches = new QGridLayout;
    swatches->setSpacing(6);
    const QList<std::pair<QString, QColor>> colors = {
        { QStringLiteral("primary"), theme.colors.primary },
        { QStringLiteral("secondary"), theme.colors.secondary },
        { QStringLiteral("tertiary"), theme.colors.tertiary },
        { QStringLiteral("error"), theme.colors.error },
        { QStringLiteral("primary container"), theme.colors.primaryContainer },
        { QStringLiteral("secondary container"), theme.colors.secondaryContainer },
        { QStringLiteral("tertiary container"), theme.colors.tertiaryContainer },
        { QStringLiteral("surface container"), theme.colors.surfaceContainer },
    };
    for (int i = 0; i < colors.size(); ++i) {
        auto *swatch = new QLabel(colors[i].first);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setMinimumSize(96, 36);
        const QColor &fill = colors[i].second;
        // Picks a text colour that can be read on the fill. Lightness runs from 0 to 1: a grey of
        // 0xCC has 0.8 and gets dark text, while one of 0x80 has about 0.5 and gets white. Both
        // text colours are opaque, as QColor ignores the alpha byte of a plain number.
        const QColor text = fill.lightnessF() > 0.6 ? QColor(0x1E293B) : QColor(0xFFFFFF);
        swatch->setStyleSheet(
            QStringLiteral("background-color: %1; color: %2; border-radius: 8px; font-size: 11px;")
                .arg(ThemeStyle::css(fill), ThemeStyle::css(text)));
        // Four swatches per row. Index 5, the secondary container, lands in row 1, column 1, right
        // below the secondary colour at index 1. The order of the list keeps these pairs together.
        swatches->addWidget(swatch, i / 4, i % 4);
    }

    // Stacks the two cards above the swatches, so the outer horizontal layout receives a single
    // column.
    auto *column = new QVBoxLayout;
    auto *cards = new QHBoxLayout;
    cards->addWidget(plain);
    cards->addWidget(raised);
    column->addLayout(cards);
    column->addLayout(swatches);
    content->addLayout(column);
    return section(QStringLiteral("Cards and scheme colours"), content);
}
