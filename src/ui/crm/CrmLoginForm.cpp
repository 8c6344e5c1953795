/*
 * Builds a scrolling sign-in form over a view model, in one of two shapes fixed at construction:
 * input fields with a connect button, or one button that signs in through the browser. The
 * constructor creates the widgets, then retranslate(), restyle() and refresh() fill them in; the
 * same three run again on a language change, a style change and the view model's changed signal.
 * Clicks and Enter go to the view model, which holds the busy state, the error and whether secrets
 * are hidden, and refresh() copies these onto the widgets. m_fields, m_inputs and m_secretToggles
 * share one index per field.
 */
#include "ui/crm/CrmLoginForm.h"

#include "common/ErrorZone.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/TextField.h"
#include "ui/auth/AuthScreenParts.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/FieldDecorations.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed colours with full alpha, not taken from the theme, so the error box is styled once when it
// is built and restyle() leaves it alone.
constexpr QRgb errorRed = 0xFFDC2626;
constexpr QRgb errorBackground = 0xFFFEE2E2;

// Works on its own copy, so the caller's colour keeps its alpha. The alpha runs from 0 (clear) to
// 1 (solid).
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Writes a colour for a style sheet with its alpha to three decimals: browserButtonGreen at alpha
// 0.7 becomes "rgba(150, 191, 72, 0.700)".
QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

} // namespace

// The view model must not be null, as the initialisers already call it, and it must outlive the
// form, which keeps a plain pointer. The kind of sign-in and the list of fields are read here
// once; a later change of either in the view model would not rebuild the form.
CrmLoginForm::CrmLoginForm(CrmConnectionViewModel *viewModel, QWidget *parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_browser(viewModel->signsInThroughBrowser())
    , m_fields(viewModel->connectionFields())
{
    setObjectName(QStringLiteral("crmLoginForm"));
    // Tab goes to the form's controls; the area scrolls to the one that has the focus.
    setFocusPolicy(Qt::NoFocus);
    // The page follows the viewport's width, so with the horizontal bar off the content narrows
    // with the window and scrolls vertically.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("crmLoginPage"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(margin, margin, margin, margin);

    auto *column = new QWidget(page);
    column->setObjectName(m_browser ? QStringLiteral("browserLoginForm")
                                    : QStringLiteral("fieldLoginForm"));
    column->setMaximumWidth(maxFormWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(column));
    layout->addSpacing(24);
    layout->addWidget(buildInfoBox(column));
    layout->addSpacing(24);
    if (m_browser)
        buildBrowserForm(column, layout);
    else
        buildFieldForm(column, layout);

    // The column's stretch of 100 against 1 on each side gives it nearly the whole width until it
    // reaches maxFormWidth; what is left over then goes to the two sides equally and centres it.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(column, 100);
    row->addStretch(1);
    pageLayout->addStretch(1);
    pageLayout->addLayout(row);
    pageLayout->addStretch(1);
    setWidget(page);
    // These two calls have to follow setWidget(), which takes ownership of the page and switches
    // its background fill on. Set earlier, the page's value would be overwritten and it would
    // paint over what lies behind the form.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);

    // Connected after the widgets exist, because refresh() uses the error box and the chosen
    // form's controls without checking them for null.
    connect(viewModel, &CrmConnectionViewModel::changed, this, &CrmLoginForm::refresh);
    retranslate();
    restyle();
    refresh();
}

// Creates the icon tile, the title and the connection line. The texts stay empty until
// retranslate(), and the tile and the line get their colours in restyle().
QWidget *CrmLoginForm::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_iconTile = new QFrame(header);
    m_iconTile->setObjectName(QStringLiteral("crmIconTile"));
    m_iconTile->setFixedSize(64, 64);
    auto *tileLayout = new QVBoxLayout(m_iconTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new IconView(m_browser ? MaterialIcon::Store : MaterialIcon::Business, 36, m_iconTile);
    m_icon->setObjectName(QStringLiteral("crmIcon"));
    tileLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    layout->addWidget(m_iconTile, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("crmLoginTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    ThemeStyle::setTextStyle(m_title, TextRole::HeadlineSmall);
    layout->addWidget(m_title);

    m_connectionLink = new QPushButton(header);
    m_connectionLink->setObjectName(QStringLiteral("crmConnectionLink"));
    // The connection line is a button in both cases. Without a link it keeps the arrow cursor and
    // is left out of the Tab order, so it reads as plain text; restyle() makes the same
    // distinction for colour and underline.
    const bool hasLink = m_viewModel->connectionLink().has_value();
    m_connectionLink->setCursor(hasLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_connectionLink->setFocusPolicy(hasLink ? Qt::TabFocus : Qt::NoFocus);
    if (hasLink)
        m_connectionLink->setToolTip(m_viewModel->connectionLink()->toString());
    connect(m_connectionLink, &QPushButton::clicked, this,
            [this] { m_viewModel->openConnectionLink(); });
    layout->addWidget(m_connectionLink, 0, Qt::AlignHCenter);
    return header;
}

QWidget *CrmLoginForm::buildInfoBox(QWidget *parent)
{
    m_infoBox = new QFrame(parent);
    m_infoBox->setObjectName(QStringLiteral("crmInfoBox"));
    auto *row = new QHBoxLayout(m_infoBox);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    m_infoIcon = new IconView(MaterialIcon::Info, 20, m_infoBox);
    const bool browser = m_browser;
    // The choice is captured by value, so the function doesn't depend on the form. It picks the
    // same colour as the accent in restyle(), and the two must stay in step.
    m_infoIcon->setColorPick([browser](const ThemeData &theme) {
        return browser ? QColor::fromRgba(browserButtonGreen) : theme.colors.primary;
    });
    m_infoText = new WrappingLabel(m_infoBox);
    m_infoText->setObjectName(QStringLiteral("crmInfoText"));
    ThemeStyle::setTextStyle(m_infoText, TextRole::BodySmall);
    row->addWidget(m_infoIcon, 0, Qt::AlignTop);
    row->addWidget(m_infoText, 1);
    return m_infoBox;
}

// Both forms place this box themselves: the field form above its button, the browser form below
// it. It starts hidden, and refresh() shows it while the view model has an error message.
QWidget *CrmLoginForm::buildErrorBox(QWidget *parent)
{
    m_errorBox = new QFrame(parent);
    m_errorBox->setObjectName(QStringLiteral("crmErrorBox"));
    m_errorBox->setStyleSheet(
        QStringLiteral(
            "QFrame#crmErrorBox { background-color: %1; border: 1px solid %2; border-radius: 8px; }"
            "QLabel { color: %2; background: transparent; border: none; }")
            .arg(ThemeStyle::css(QColor::fromRgba(errorBackground)),
                 ThemeStyle::css(QColor::fromRgba(errorRed))));
    auto *row = new QHBoxLayout(m_errorBox);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto *icon = new IconView(MaterialIcon::ErrorOutline, 20, m_errorBox);
    icon->setColor(QColor::fromRgba(errorRed));
    m_errorText = new WrappingLabel(m_errorBox);
    m_errorText->setObjectName(QStringLiteral("crmErrorText"));
    // The message is shown literally, so characters such as "<" in it are not taken for markup.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ThemeStyle::setTextStyle(m_errorText, TextRole::BodyMedium);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_errorText, 1);
    m_errorBox->hide();
    return m_errorBox;
}

// Makes the input for one field and appends exactly one entry to m_secretToggles, whichever branch
// runs. Call it once per field, in the order of m_fields.
TextField *CrmLoginForm::buildField(const ConnectionField &field, QWidget *parent)
{
    auto *input = new TextField(QString(), parent);
    input->setObjectName(field.objectName + QStringLiteral("Field"));
    QLineEdit *edit = input->lineEdit();
    edit->setObjectName(field.objectName + QStringLiteral("Input"));
    if (!field.secret) {
        edit->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        new FieldDecorations(edit, fieldIcon(MaterialIcon::Person, edit));
        // A null entry keeps the indexes aligned with m_inputs; refresh() takes it to mean that
        // the field has no echo mode to switch.
        m_secretToggles.append(nullptr);
    } else {
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText
                                  | Qt::ImhSensitiveData);
        auto *toggle = new QToolButton(edit);
        toggle->setObjectName(field.objectName + QStringLiteral("VisibilityToggle"));
        toggle->setAutoRaise(true);
        toggle->setCursor(Qt::PointingHandCursor);
        // Tab stops here after the secret, so the keyboard can show it too.
        toggle->setFocusPolicy(Qt::TabFocus);
        toggle->setFixedSize(30, 30);
        toggle->setStyleSheet(QStringLiteral(
            "QToolButton { min-width: 30px; min-height: 30px; border-radius: 15px; }"));
        new FieldDecorations(edit, fieldIcon(MaterialIcon::Lock, edit), toggle);
        // The click changes one flag in the view model, shared by all secret fields, so with two
        // secrets either toggle shows or hides both. The echo mode itself is set in refresh().
        connect(toggle, &QToolButton::clicked, m_viewModel,
                &CrmConnectionViewModel::togglePasswordHidden);
        m_secretToggles.append(toggle);
    }
    // textEdited fires for the user's typing but not for setText(), so an error goes away once the
    // user starts to correct the value.
    connect(edit, &QLineEdit::textEdited, input, [input] { input->setErrorText(QString()); });
    return input;
}

// Adds the inputs in the order of m_fields, then the error box and the button. buildField()
// appends the toggle and this loop the input, which keeps both lists the same length.
void CrmLoginForm::buildFieldForm(QWidget *parent, QVBoxLayout *layout)
{
    for (const ConnectionField &field : std::as_const(m_fields)) {
        TextField *input = buildField(field, parent);
        m_inputs.append(input);
        layout->addWidget(input);
        layout->addSpacing(12);
    }

    layout->addWidget(buildErrorBox(parent));
    layout->addSpacing(12);

    m_connect = new BusyButton(QString(), parent);
    m_connect->setObjectName(QStringLiteral("connectToCrmButton"));
    m_connect->setFixedHeight(buttonHeight);
    // Equal minimum and maximum heights pin the button at 48 px, and half of that, 24 px, as the
    // radius gives it round ends.
    m_connect->setStyleSheet(
        QStringLiteral("QPushButton#connectToCrmButton { min-height: %1px; max-height: %1px; "
                       "border-radius: %2px; }")
            .arg(buttonHeight)
            .arg(buttonHeight / 2));
    connect(m_connect, &QPushButton::clicked, this, &CrmLoginForm::connectWithFields);
    layout->addWidget(m_connect);

    // Enter moves on to the next field, and in the last one connects.
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        QLineEdit *edit = m_inputs.at(i)->lineEdit();
        // With three fields, Enter in the first and second moves the focus on, and in the third it
        // takes the same path as a click on the button.
        if (i + 1 < m_inputs.size()) {
            QLineEdit *next = m_inputs.at(i + 1)->lineEdit();
            connect(edit, &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
        } else {
            connect(edit, &QLineEdit::returnPressed, this, &CrmLoginForm::connectWithFields);
        }
    }
}

// Builds the form without inputs: m_inputs, m_secretToggles and m_connect stay empty or null, so
// code shared by both forms has to check m_browser before it uses them.
void CrmLoginForm::buildBrowserForm(QWidget *parent, QVBoxLayout *layout)
{
    m_browserButton = new QPushButton(parent);
    m_browserButton->setObjectName(QStringLiteral("connectInBrowserButton"));
    m_browserButton->setCursor(Qt::PointingHandCursor);
    m_browserButton->setFixedHeight(buttonHeight);
    const QColor green = QColor::fromRgba(browserButtonGreen);
    // Each arg() call fills the lowest markers still open, so the order of the calls matters: fill
    // colour, height 48, radius 24, then the hover and disabled colours together as %4 and %5.
    m_browserButton->setStyleSheet(
        QStringLiteral("QPushButton#connectInBrowserButton { background-color: %1; color: white; "
                       "min-height: %2px; "
                       "max-height: %2px; border-radius: %3px; }"
                       "QPushButton#connectInBrowserButton:hover { background-color: %4; }"
                       "QPushButton#connectInBrowserButton:disabled { background-color: %5; }")
            .arg(ThemeStyle::css(green))
            .arg(buttonHeight)
            .arg(buttonHeight / 2)
            .arg(ThemeStyle::css(green.darker(110)), rgba(withAlpha(green, 0.7))));
    // Icon or spinner beside the text, centred together; they let clicks through.
    auto *content = new QHBoxLayout(m_browserButton);
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(10);
    m_browserIcon = new IconView(MaterialIcon::Store, 20, m_browserButton);
    m_browserIcon->setColor(Qt::white);
    m_browserSpinner = new BusyIndicator(m_browserButton);
    m_browserSpinner->setObjectName(QStringLiteral("connectInBrowserSpinner"));
    m_browserSpinner->setColor(Qt::white);
    m_browserSpinner->setFixedSize(20, 20);
    m_browserSpinner->hide();
    m_browserLabel = new QLabel(m_browserButton);
    m_browserLabel->setObjectName(QStringLiteral("connectInBrowserLabel"));
    m_browserLabel->setStyleSheet(QStringLiteral(
        "color: white; font-size: 14px; font-weight: 600; background: transparent;"));
    // Without this the icon, spinner and label would take the mouse events over their own area,
    // and the button would miss clicks on its text.
    for (QWidget *part :
         std::initializer_list<QWidget *> { m_browserIcon, m_browserSpinner, m_browserLabel })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addStretch(1);
    content->addWidget(m_browserIcon);
    content->addWidget(m_browserSpinner);
    content->addWidget(m_browserLabel);
    content->addStretch(1);
    // Signs in without values, since this form has no fields to read. The busy check keeps a click
    // from starting a second sign-in while one is running.
    connect(m_browserButton, &QPushButton::clicked, this, [this] {
        if (!m_viewModel->isBusy())
            launch(m_viewModel->signIn());
    });
    layout->addWidget(m_browserButton);
    layout->addSpacing(16);
    layout->addWidget(buildErrorBox(parent));
}

// Checks all fields instead of stopping at the first bad one, so each shows its own error or has
// an old one cleared. If the second and third of three are invalid, both are marked and the focus
// goes to the second. With no fields the result is true.
bool CrmLoginForm::validateFields()
{
    TextField *firstInvalid = nullptr;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const ConnectionField &field = m_fields.at(i);
        TextField *input = m_inputs.at(i);
        const bool valid
            = CrmConnectionViewModel::isFieldValueValid(field, input->lineEdit()->text());
        input->setErrorText(valid ? QString() : field.requiredText());
        if (!valid && !firstInvalid)
            firstInvalid = input;
    }
    if (firstInvalid)
        firstInvalid->lineEdit()->setFocus();
    return !firstInvalid;
}

// Reached from the button and from Enter in the last field, so the checks belong here and not in
// the button's state alone.
void CrmLoginForm::connectWithFields()
{
    // Busy is tested first: validation rewrites the error texts and can move the focus, which must
    // not happen during a running sign-in.
    if (m_viewModel->isBusy() || !validateFields())
        return;
    ConnectionValues values;
    // Values are stored under each field's key and passed on as typed, without trimming.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        values.insert(m_fields.at(i).key, m_inputs.at(i)->lineEdit()->text());
    launch(m_viewModel->signIn(std::move(values)));
}

// Sets the texts that depend on the language, both for the first time from the constructor and
// after a language change.
void CrmLoginForm::retranslate()
{
    //% "CRM Login"
    m_title->setText(qtTrId("crm_login"));
    m_connectionLink->setText(m_viewModel->connectionLine());
    m_infoText->setText(m_viewModel->connector().signInDescription());
    // The browser form has neither inputs nor m_connect; its button text is set by refresh().
    if (!m_browser) {
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            TextField *input = m_inputs.at(i);
            input->setLabel(m_fields.at(i).label());
            // Field errors already shown follow the language.
            if (input->hasError())
                input->setErrorText(m_fields.at(i).requiredText());
        }
        //% "Connect to CRM"
        m_connect->setLabel(qtTrId("connect_to_crm"));
    }
    // The error text and the browser button's label are set there, so they are fetched again after
    // a language change too.
    refresh();
}

// Rebuilds the style sheets that contain theme colours. They hold the colours as fixed text, so a
// theme change has no effect on them until this runs again.
void CrmLoginForm::restyle()
{
    const ThemeData &theme = ThemeStyle::current();
    const QColor accent = m_browser ? QColor::fromRgba(browserButtonGreen) : theme.colors.primary;
    m_iconTile->setStyleSheet(
        QStringLiteral("QFrame#crmIconTile { background-color: %1; border-radius: 16px; }")
            .arg(rgba(withAlpha(accent, 0.1))));
    m_icon->setColor(accent);
    const bool hasLink = m_viewModel->connectionLink().has_value();
    // The transparent 2 px border reserves the room of the focus border, so the line doesn't shift
    // when it gets the focus. Without a link, %2 is replaced by nothing and the underline is left
    // out.
    m_connectionLink->setStyleSheet(
        QStringLiteral(
            "QPushButton#crmConnectionLink { background: transparent; padding: 0px 4px; "
            "min-height: 0px; max-height: 1000px; color: %1; font-size: 14px; font-weight: 500; %2 "
            "border: 2px solid transparent; border-radius: 6px; }"
            // The keyboard's mark: a tint alone hardly shows on the dark themes.
            "QPushButton#crmConnectionLink:focus { background-color: %3; border-color: %4; }")
            .arg(ThemeStyle::css(hasLink ? theme.colors.primary : theme.colors.onSurfaceVariant),
                 hasLink ? QStringLiteral("text-decoration: underline;") : QString(),
                 rgba(withAlpha(theme.colors.primary, 0.12)),
                 ThemeStyle::css(theme.colors.primary)));
    m_infoBox->setStyleSheet(
        QStringLiteral(
            "QFrame#crmInfoBox { background-color: %1; border: 1px solid %2; border-radius: 8px; }"
            "QLabel { background: transparent; border: none; color: %3; }")
            .arg(rgba(withAlpha(accent, 0.08)), rgba(withAlpha(accent, 0.3)),
                 ThemeStyle::css(theme.colors.onSurface)));
    // The visibility toggles' icons are drawn in a theme colour and are made there, so they need
    // renewing as well.
    refresh();
}

// Copies the view model's whole state onto the widgets instead of tracking what changed, so it can
// be called at any time once the form is built, and repeated calls do no harm.
void CrmLoginForm::refresh()
{
    const bool busy = m_viewModel->isBusy();
    const std::optional<QString> &error = m_viewModel->errorMessage();
    m_errorBox->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    if (m_browser) {
        // The spinner takes the icon's place while the sign-in runs, and the button is disabled
        // for the same time.
        m_browserButton->setEnabled(!busy);
        m_browserIcon->setVisible(!busy);
        m_browserSpinner->setVisible(busy);
        m_browserLabel->setText(busy ? /*% "Connecting..." */ qtTrId("connecting")
                                     : m_viewModel->connector().browserButtonText());
        // The members used below are null or empty in the browser form.
        return;
    }
    m_connect->setBusy(busy);
    const bool hidden = m_viewModel->isPasswordHidden();
    for (qsizetype i = 0; i < m_inputs.size(); ++i) {
        QLineEdit *edit = m_inputs.at(i)->lineEdit();
        edit->setEnabled(!busy);
        if (QToolButton *toggle = m_secretToggles.at(i)) {
            // The icon shows what a click will do: an open eye while the secret is hidden, a
            // crossed one while it is readable.
            edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
            toggle->setIcon(
                MaterialIcons::icon(hidden ? MaterialIcon::Visibility : MaterialIcon::VisibilityOff,
                                    ThemeStyle::current().colors.onSurfaceVariant, 20));
        }
    }
}

void CrmLoginForm::changeEvent(QEvent *event)
{
    // Change events can arrive before the header is built; m_title is still null then, and
    // retranslate() and restyle() would reach for missing widgets.
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
    else if (event->type() == QEvent::StyleChange && m_title)
        restyle();
    QScrollArea::changeEvent(event);
}
