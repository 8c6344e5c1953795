/*
 * Runs the screen for signing in and registering, with one form for both and m_registerMode
 * deciding which fields, texts and requests apply. A submit or a provider button copies the inputs
 * into an attempt, runSignIn() awaits it, and proceedWithResult() turns the answer into the
 * signedIn() signal, the two-factor page or a message. The waits are coroutines during which the
 * page may be destroyed, so a QPointer is checked before members are used again. m_busy spans the
 * whole attempt and keeps a second one from starting.
 */
#include "ui/auth/LoginPage.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BoxShadowPainter.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/Card.h"
#include "theme/widgets/SnackBar.h"
#include "theme/widgets/TextField.h"
#include "ui/auth/AuthScreenParts.h"
#include "ui/auth/SignInCompletion.h"
#include "ui/auth/TwoFactorPage.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/auth/PasswordRules.h"
#include "viewmodels/auth/SignInViewModel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Messages that offer a change of mode stay 6 seconds instead of the default 4 of showAuthError(),
// which leaves time to reach their button.
constexpr std::chrono::milliseconds modeSwitchMessageDuration { 6000 };

// A label whose click toggles its check box, as the consent rows' texts do.
class ToggleLabel : public WrappingLabel
{
public:
    ToggleLabel(QCheckBox *box, QWidget *parent)
        : WrappingLabel(parent)
        , m_box(box)
    {
        // The cursor is chosen only once, so the box must have its final enabled state before its
        // labels are made.
        setCursor(box->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // toggle() also changes a disabled box, so without this check a click on the text could
        // untick a consent that is meant to stay fixed.
        if (m_box->isEnabled())
            m_box->toggle();
        QLabel::mouseReleaseEvent(event);
    }

private:
    QCheckBox *m_box;
};

// The eye button inside a password field, vertically centred at its right end.
class FieldEndButton : public QObject
{
public:
    // The button is the parent, so the filter lives exactly as long as the button it moves and the
    // caller needn't keep a pointer.
    FieldEndButton(QLineEdit *edit, QToolButton *button)
        : QObject(button)
        , m_edit(edit)
        , m_button(button)
    {
        edit->installEventFilter(this);
        // Keeps typed text from running under the button. The width is read here once, so the
        // button must already have its fixed size: 30 + 4 gives a margin of 34.
        edit->setTextMargins(0, 0, button->width() + 4, 0);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Show is handled too, so that the button is in place when the field first appears. In an
        // edit of 200 by 40, a button of 30 by 30 goes to x 164, y 5.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_button->move(m_edit->width() - m_button->width() - 6,
                           (m_edit->height() - m_button->height()) / 2);
        // Returning false passes the event on, so the edit still handles its own resize and show.
        return false;
    }

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
};

// Runs an action whenever the watched widget changes size.
class ResizeWatcher : public QObject
{
public:
    // Does nothing until the caller installs it as an event filter on the widget to watch.
    ResizeWatcher(std::function<void()> onResize, QObject *parent)
        : QObject(parent)
        , m_onResize(std::move(onResize))
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The widget already has its new size when this event arrives, so the action can read it
        // even though the filter runs before the widget's own handler.
        if (event->type() == QEvent::Resize)
            m_onResize();
        return false;
    }

private:
    std::function<void()> m_onResize;
};

// The colour is fixed when the line is made. The style removes the frame's border so that the
// single pixel of height shows the background colour alone.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: %1; border: none;")
                            .arg(ThemeStyle::css(ThemeStyle::current().divider)));
    return line;
}

} // namespace

// The order of the steps matters: the form and the language button must exist before
// retranslate(), which writes to both, and the provider area before rebuildProviderButtons(). The
// two loads come last because their results go into those widgets.
LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , m_signIn(serviceLocator().get<SignInViewModel>())
{
    setObjectName(QStringLiteral("loginPage"));
    auto *backdrop = new AuthBackdrop(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(backdrop);

    auto *scroll = new QScrollArea(backdrop);
    scroll->setObjectName(QStringLiteral("loginScrollArea"));
    // The content grows with the viewport, so the stretches around the card centre it when there
    // is room; in a lower window the area scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Scroll area and content are made transparent so that the gradient behind them shows. The
    // content is picked by its object name, which leaves the backgrounds of the card and its
    // fields alone.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#loginScrollContent { "
                       "background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("loginScrollContent"));
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *centring = new QVBoxLayout(content);
    centring->setContentsMargins(24, 56, 24, 32);

    m_card = new Card(content);
    m_card->setObjectName(QStringLiteral("loginCard"));
    m_card->setShadows(AppTheme::cardShadow());
    // The layout keeps the room for the shadows and the padding itself.
    m_card->setPadding(0);
    m_card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_form = buildForm();
    m_form->setParent(m_card);
    m_form->setFixedWidth(cardMaxWidth);
    m_cardLayout = new QVBoxLayout(m_card);
    // The shadow is painted inside the card widget, so its extent is added to the padding of 28.
    // An extent of 20, for example, would make the margin 48.
    const int inset = BoxShadowPainter::extent(AppTheme::cardShadow()) + 28;
    m_cardLayout->setContentsMargins(inset, inset, inset, inset);
    m_cardLayout->addWidget(m_form);

    centring->addStretch();
    centring->addWidget(m_card, 0, Qt::AlignHCenter);
    centring->addStretch();
    scroll->setWidget(content);

    auto *backdropLayout = new QVBoxLayout(backdrop);
    backdropLayout->setContentsMargins(0, 0, 0, 0);
    backdropLayout->addWidget(scroll);

    // The language label floats in the top right corner above the scrolling card.
    m_language = new LanguageMenuButton(backdrop);
    // The choice only goes to the session here. The page's own texts are renewed when a
    // LanguageChange event reaches changeEvent().
    connect(m_language, &LanguageMenuButton::languageChosen, this,
            [this](const QString &code) { m_signIn->session().chooseLanguage(code); });
    auto placeLanguage = [this, backdrop] {
        // The size is settled first because the position depends on it: a label 90 wide on a
        // backdrop of 800 goes to x 690. Raising it keeps it above the scroll area, which covers
        // the same corner.
        m_language->adjustSize();
        m_language->move(backdrop->width() - m_language->width() - 20, 16);
        m_language->raise();
    };
    // The backdrop has no laid-out size inside the constructor, so the first placing waits for the
    // event loop; later sizes are followed by the watcher.
    QTimer::singleShot(0, this, placeLanguage);
    auto *watcher = new ResizeWatcher(placeLanguage, this);
    backdrop->installEventFilter(watcher);

    retranslate();
    updateModeVisibility();
    rebuildProviderButtons();
    // The signal covers invitations that arrive from now on, and the direct call below picks up
    // one that was waiting before the page existed.
    connect(m_signIn->authViewModel(), &AuthViewModel::invitationOffered, this,
            &LoginPage::takeOfferedInvitation);
    takeOfferedInvitation();
    // Neither load is waited for, so the page can be used with a spinner in place of the provider
    // buttons until the list is there.
    launch(loadProviders());
    launch(loadRememberedCredentials());
}

LoginPage::~LoginPage() = default;

// Creates the widgets with empty texts, which retranslate() fills in. The form is returned without
// a parent, so the caller must give it one.
QWidget *LoginPage::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("signInForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    m_brand = new AuthBrandHeader(form);
    layout->addWidget(m_brand);
    layout->addSpacing(8);

    m_modeTitle = new QLabel(form);
    m_modeTitle->setObjectName(QStringLiteral("modeTitle"));
    ThemeStyle::setTextStyle(m_modeTitle, TextRole::HeadlineSmall);
    m_modeSwitch = new QPushButton(form);
    m_modeSwitch->setObjectName(QStringLiteral("modeSwitchButton"));
    ThemeStyle::setVariant(m_modeSwitch, QStringLiteral("text"));
    m_modeSwitch->setCursor(Qt::PointingHandCursor);
    // The confirmation is emptied on each switch, while the other inputs stay, so an address typed
    // in one mode needn't be typed again in the other.
    connect(m_modeSwitch, &QPushButton::clicked, this, [this] {
        setRegisterMode(!m_registerMode);
        m_confirmation->lineEdit()->clear();
    });
    auto *header = new QHBoxLayout;
    header->addWidget(m_modeTitle, 1);
    header->addWidget(m_modeSwitch);
    layout->addLayout(header);

    m_name = new TextField(QString(), form);
    m_name->setObjectName(QStringLiteral("nameField"));
    m_name->lineEdit()->setObjectName(QStringLiteral("nameInput"));
    layout->addWidget(m_name);

    m_email = new TextField(QString(), form);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->lineEdit()->setObjectName(QStringLiteral("emailInput"));
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(m_email);

    m_password = new TextField(QString(), form);
    m_password->setObjectName(QStringLiteral("passwordField"));
    // The object name must be set before this call, because the eye button's name is built from
    // it. The search that follows relies on the field holding no other tool button.
    makePasswordInput(m_password, &m_passwordVisible);
    m_passwordToggle = m_password->findChild<QToolButton *>();
    m_password->lineEdit()->setObjectName(QStringLiteral("passwordInput"));
    layout->addWidget(m_password);

    m_confirmation = new TextField(QString(), form);
    m_confirmation->setObjectName(QStringLiteral("confirmPasswordField"));
    makePasswordInput(m_confirmation, &m_confirmationVisible);
    m_confirmationToggle = m_confirmation->findChild<QToolButton *>();
    m_confirmation->lineEdit()->setObjectName(QStringLiteral("confirmPasswordInput"));
    layout->addWidget(m_confirmation);

    m_invitationCode = new TextField(QString(), form);
    m_invitationCode->setObjectName(QStringLiteral("invitationCodeField"));
    m_invitationCode->lineEdit()->setObjectName(QStringLiteral("invitationCodeInput"));
    m_invitationCode->lineEdit()->setMaxLength(64);
    m_invitationCode->lineEdit()->setInputMethodHints(Qt::ImhPreferUppercase
                                                      | Qt::ImhNoPredictiveText);
    layout->addWidget(m_invitationCode);

    m_rememberMe = new QCheckBox(form);
    m_rememberMe->setObjectName(QStringLiteral("rememberMeBox"));
    layout->addWidget(m_rememberMe);

    // The box is made without a parent; adding it to this layout makes it a child of the form.
    layout->addWidget(buildConsentBox());

    m_submit = new BusyButton(QString(), form);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setDefault(true);
    connect(m_submit, &QPushButton::clicked, this, [this] { launch(handleEmailPasswordSubmit()); });
    layout->addWidget(m_submit);

    m_orLabel = new QLabel(form);
    m_orLabel->setObjectName(QStringLiteral("orLabel"));
    m_orLabel->setAlignment(Qt::AlignCenter);
    ThemeStyle::setTextStyle(m_orLabel, TextRole::BodySmall);
    m_orRow = new QWidget(form);
    m_orRow->setObjectName(QStringLiteral("orRow"));
    auto *orRow = new QHBoxLayout(m_orRow);
    orRow->setContentsMargins(0, 4, 0, 0);
    orRow->setSpacing(12);
    orRow->addWidget(divider(m_orRow), 1);
    orRow->addWidget(m_orLabel);
    orRow->addWidget(divider(m_orRow), 1);
    layout->addWidget(m_orRow);

    m_providerArea = new QWidget(form);
    m_providerArea->setObjectName(QStringLiteral("providerArea"));
    m_providerLayout = new QVBoxLayout(m_providerArea);
    m_providerLayout->setContentsMargins(0, 0, 0, 0);
    m_providerLayout->setSpacing(10);
    layout->addWidget(m_providerArea);

    // Enter: from name to e-mail to password, then submit (in sign-in mode)
    // or on to the confirmation (in register mode), which submits.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_email->lineEdit()->setFocus(); });
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { m_password->lineEdit()->setFocus(); });
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // The mode is read when Enter is pressed, not when the connection is made, so one
        // connection serves both modes.
        if (m_registerMode)
            m_confirmation->lineEdit()->setFocus();
        else if (!m_busy)
            launch(handleEmailPasswordSubmit());
    });
    // Either field submits, so Enter in the confirmation doesn't stop at the invitation code even
    // when that field is shown.
    for (TextField *last : { m_confirmation, m_invitationCode })
        connect(last->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            if (!m_busy)
                launch(handleEmailPasswordSubmit());
        });
    return form;
}

// The flag is kept as a pointer and flipped on each click, so it must live as long as the field;
// both callers pass a member of the page.
QLineEdit *LoginPage::makePasswordInput(TextField *field, bool *visibleFlag)
{
    QLineEdit *edit = field->lineEdit();
    edit->setEchoMode(QLineEdit::Password);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    auto *toggle = new QToolButton(edit);
    toggle->setObjectName(field->objectName() + QStringLiteral("VisibilityToggle"));
    toggle->setAutoRaise(true);
    toggle->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, the button leaves the keyboard in the password field when it is
    // clicked.
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setFixedSize(30, 30);
    new FieldEndButton(edit, toggle);
    connect(toggle, &QToolButton::clicked, this, [this, edit, visibleFlag] {
        *visibleFlag = !*visibleFlag;
        edit->setEchoMode(*visibleFlag ? QLineEdit::Normal : QLineEdit::Password);
        refreshPasswordToggles();
    });
    return edit;
}

QWidget *LoginPage::buildConsentBox()
{
    m_consentBox = new QFrame;
    m_consentBox->setObjectName(QStringLiteral("consentBox"));
    m_consentBox->setStyleSheet(
        QStringLiteral("QFrame#consentBox { border: 1px solid %1; border-radius: 8px; }")
            .arg(ThemeStyle::css(ThemeStyle::current().colors.outlineVariant)));
    auto *layout = new QVBoxLayout(m_consentBox);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    m_consentTitle = new QLabel(m_consentBox);
    ThemeStyle::setTextStyle(m_consentTitle, TextRole::TitleSmall);
    layout->addWidget(m_consentTitle);

    // The box is passed as a reference to the member pointer, so each call fills in the member it
    // is given.
    auto addRow = [&](QCheckBox *&box, const QString &name, bool checked, bool enabled) {
        box = new QCheckBox(m_consentBox);
        box->setObjectName(name);
        box->setChecked(checked);
        box->setEnabled(enabled);
        auto *title = new ToggleLabel(box, m_consentBox);
        QFont bold = title->font();
        bold.setWeight(QFont::DemiBold);
        title->setFont(bold);
        auto *description = new ToggleLabel(box, m_consentBox);
        ThemeStyle::setTextStyle(description, TextRole::BodySmall);
        title->setEnabled(enabled);
        description->setEnabled(enabled);
        // Title and description are stored as a pair, in the order of the calls below;
        // retranslate() finds the texts by that position.
        m_consentTexts << title << description;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(title);
        texts->addWidget(description);
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(box, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
        layout->addLayout(row);
    };
    // The technical consent is ticked and can't be changed, as the service needs it. The two
    // optional ones start unticked, so they are given only by the user's own action.
    addRow(m_technical, QStringLiteral("technicalConsentBox"), true, false);
    addRow(m_analytics, QStringLiteral("analyticsConsentBox"), false, true);
    addRow(m_marketing, QStringLiteral("marketingConsentBox"), false, true);
    return m_consentBox;
}

// Runs on a language change and also on a change of mode, because several texts depend on
// m_registerMode. The provider buttons carry such texts too and are built anew at the end.
void LoginPage::retranslate()
{
    m_brand->retranslate();
    m_language->retranslate();
    m_modeTitle->setText(m_registerMode ? /*% "Register" */ qtTrId("register")
                                        : /*% "Sign In" */ qtTrId("sign_in"));
    m_modeSwitch->setText(m_registerMode ? /*% "Sign In" */ qtTrId("sign_in")
                                         : /*% "Register" */ qtTrId("register"));
    //% "Full Name"
    m_name->setLabel(qtTrId("full_name"));
    //% "Email"
    m_email->setLabel(qtTrId("email"));
    //% "Password"
    m_password->setLabel(qtTrId("password"));
    //% "Confirm Password"
    m_confirmation->setLabel(qtTrId("confirm_password"));
    //% "Invitation code"
    m_invitationCode->setLabel(qtTrId("invitation_code"));
    //% "Remember me for 30 days"
    m_rememberMe->setText(qtTrId("remember_me"));
    //% "Data Processing Consent"
    m_consentTitle->setText(qtTrId("data_processing_consent"));
    // The order must match the addRow() calls in buildConsentBox(): positions 0 and 1 are the
    // technical row, 2 and 3 analytics, 4 and 5 marketing. A further row needs two more texts
    // here, or the loop below reads past the end.
    const QString consentTexts[]
        = { /*% "Technical (Required)" */ qtTrId("technical_required"),
            /*% "Essential data processing for the service to function." */
            qtTrId("technical_description"),
            /*% "Analytics (Optional)" */ qtTrId("analytics_optional"),
            /*% "Anonymized usage data to improve the app." */ qtTrId("analytics_description"),
            /*% "Marketing (Optional)" */ qtTrId("marketing_optional"),
            /*% "Receive product updates and promotional communications." */
            qtTrId("marketing_description") };
    for (int i = 0; i < m_consentTexts.size(); ++i)
        m_consentTexts[i]->setText(consentTexts[i]);
    // Goes through setLabel() so that a language change during an attempt doesn't write text over
    // the spinner.
    m_submit->setLabel(m_registerMode ? /*% "Register" */ qtTrId("register")
                                      : /*% "Sign In" */ qtTrId("sign_in"));
    m_orLabel->setText(m_registerMode ? /*% "Or register with" */ qtTrId("or_register_with")
                                      : /*% "Or sign in with" */ qtTrId("or_sign_in_with"));
    refreshPasswordToggles();
    rebuildProviderButtons();
}

// The icon shows what a click will do, not the present state: a visible password gets the
// crossed-out eye. The colour is drawn into the icon, so a change of style needs new icons.
void LoginPage::refreshPasswordToggles()
{
    const QColor color = ThemeStyle::current().colors.onSurfaceVariant;
    m_passwordToggle->setIcon(MaterialIcons::icon(
        m_passwordVisible ? MaterialIcon::VisibilityOff : MaterialIcon::Visibility, color, 20));
    m_confirmationToggle->setIcon(MaterialIcons::icon(
        m_confirmationVisible ? MaterialIcon::VisibilityOff : MaterialIcon::Visibility, color, 20));
}

void LoginPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::StyleChange)
        refreshPasswordToggles();
    QWidget::changeEvent(event);
}

// Calling this with the current mode does nothing, not even clear the errors. On a real change the
// errors go, since they were judged by the other mode's rules, but the inputs stay.
void LoginPage::setRegisterMode(bool registerMode)
{
    if (m_registerMode == registerMode)
        return;
    m_registerMode = registerMode;
    for (TextField *field : { m_name, m_email, m_password, m_confirmation, m_invitationCode })
        field->setErrorText(QString());
    updateModeVisibility();
    retranslate();
}

void LoginPage::updateModeVisibility()
{
    m_name->setVisible(m_registerMode);
    m_confirmation->setVisible(m_registerMode);
    // The code field needs both register mode and a reason to ask for it. m_invitationWanted is
    // never reset here, so the field returns when the user goes to sign-in mode and back.
    m_invitationCode->setVisible(m_registerMode && m_invitationWanted);
    m_consentBox->setVisible(m_registerMode);
    m_rememberMe->setVisible(!m_registerMode);
}

void LoginPage::showProviderSection(bool shown)
{
    m_orRow->setVisible(shown);
    m_providerArea->setVisible(shown);
}

// Builds the section from m_providersState alone, so it can run at any time: at the start, after a
// change of language or mode, and when the list arrives.
void LoginPage::rebuildProviderButtons()
{
    // takeAt() gives up the layout item but doesn't delete its widget, so both are released here.
    // It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_providerLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const ThemeData &theme = ThemeStyle::current();
    // The spinner and the error both need the section visible; only the loaded state may hide it
    // again below.
    showProviderSection(true);
    switch (m_providersState) {
    case ProvidersState::Loading: {
        auto *spinner = new BusyIndicator(m_providerArea);
        spinner->setObjectName(QStringLiteral("providersSpinner"));
        spinner->setFixedSize(28, 28);
        m_providerLayout->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    case ProvidersState::Failed: {
        auto *label = new QLabel(/*% "Error loading providers" */ qtTrId("error_loading_providers")
                                     + QStringLiteral(": ") + m_providersError,
                                 m_providerArea);
        label->setObjectName(QStringLiteral("providersError"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeStyle::css(theme.colors.error)));
        m_providerLayout->addWidget(label);
        return;
    }
    case ProvidersState::Loaded:
        break;
    }
    // Without identity providers there is nothing to offer besides the
    // e-mail form: no "or", no section.
    showProviderSection(!m_providers.isEmpty());
    for (const OAuthProvider &provider : std::as_const(m_providers)) {
        const QString label = m_registerMode
            ? /*% "Register with %1" */ qtTrId("register_with").arg(provider.name)
            : /*% "Sign in with %1" */ qtTrId("sign_in_with").arg(provider.name);
        auto *button = new QPushButton(label, m_providerArea);
        button->setObjectName(QStringLiteral("providerButton_%1").arg(provider.id));
        button->setMinimumHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        // A language change can rebuild the buttons during an attempt. setBusy() reaches only
        // buttons that exist when it runs, so new ones take the present state here.
        button->setEnabled(!m_busy);
        QColor fill;
        QColor text;
        QString border = QStringLiteral("none");
        // The id decides the look, and an id that isn't named here gets the theme's primary colour
        // and a general icon.
        if (provider.id == QLatin1String("google")) {
            fill = Qt::white;
            text = QColor::fromRgba(0xFF1F1F1F);
            border
                = QStringLiteral("1px solid %1").arg(ThemeStyle::css(theme.colors.outlineVariant));
            button->setIcon(googleMark(20));
        } else if (provider.id == QLatin1String("microsoft")) {
            fill = QColor::fromRgba(0xFF00A4EF);
            text = Qt::white;
            button->setIcon(MaterialIcons::icon(MaterialIcon::Business, text, 20));
        } else {
            fill = theme.colors.primary;
            text = Qt::white;
            button->setIcon(MaterialIcons::icon(MaterialIcon::Login, text, 20));
        }
        button->setIconSize(QSize(20, 20));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: %3; "
                           "border-radius: 20px; font-weight: 600; padding: 0px 16px; }"
                           "QPushButton:hover { background-color: %4; }"
                           "QPushButton:disabled { background-color: %5; color: %6; }")
                .arg(ThemeStyle::css(fill), ThemeStyle::css(text), border,
                     ThemeStyle::css(ThemeStyle::blend(fill, text, 0.08)),
                     ThemeStyle::css(theme.buttonDisabledBackground),
                     ThemeStyle::css(theme.buttonDisabledText)));
        // The click handler needs its own copy of the id, because m_providers may be replaced
        // after the buttons are made.
        const QString id = provider.id;
        connect(button, &QPushButton::clicked, this, [this, id] { launch(handleOAuthSignIn(id)); });
        m_providerLayout->addWidget(button);
    }
}

// Blocks only the ways to start an attempt. The fields and the mode button stay usable, which is
// why the handlers copy their inputs before they wait.
void LoginPage::setBusy(bool busy)
{
    m_busy = busy;
    m_submit->setBusy(busy);
    for (QPushButton *button : m_providerArea->findChildren<QPushButton *>())
        button->setEnabled(!busy);
}

// Goes through all the checks of the mode without stopping at the first failure, so the user sees
// every error at once.
bool LoginPage::validate()
{
    bool valid = true;
    auto check = [&valid](TextField *field, const std::optional<QString> &error) {
        // A field that passes gets an empty text, which removes its error from an earlier try.
        field->setErrorText(error.value_or(QString()));
        if (error)
            valid = false;
    };
    if (m_registerMode)
        check(m_name,
              m_name->lineEdit()->text().trimmed().isEmpty()
                  ? std::optional(/*% "Please enter your name" */ qtTrId("please_enter_name"))
                  : std::nullopt);
    const QString email = m_email->lineEdit()->text();
    // The emptiness check comes first, so a blank field asks for an address. Beyond that only an
    // "@" is required: "ann" is refused and "ann@example" passes.
    check(m_email,
          email.trimmed().isEmpty()
              ? std::optional(/*% "Please enter your email" */ qtTrId("please_enter_email"))
              : !email.contains(QLatin1Char('@')) ? std::optional(
                    /*% "Please enter a valid email" */ qtTrId("please_enter_valid_email"))
                                                  : std::nullopt);
    const QString password = m_password->lineEdit()->text();
    // The mode is passed along because the validator can apply different rules to a new password
    // than to an existing one.
    check(m_password, localizedPasswordFormValidator(password, m_registerMode));
    if (m_registerMode) {
        const QString confirmation = m_confirmation->lineEdit()->text();
        check(m_confirmation,
              confirmation.isEmpty() ? std::optional(
                  /*% "Please confirm your password" */ qtTrId("please_confirm_password"))
                  : confirmation != password
                  ? std::optional(/*% "Passwords do not match" */ qtTrId("passwords_do_not_match"))
                  : std::nullopt);
    }
    return valid;
}

QCoro::Task<> LoginPage::loadProviders()
{
    QPointer<LoginPage> self(this);
    // The temporary shared pointer keeps the view model alive until the call is finished, even if
    // the page and its m_signIn are destroyed meanwhile.
    const ProviderList list = co_await std::shared_ptr<SignInViewModel>(m_signIn)->loadProviders();
    if (!self)
        co_return;
    // A failure decides the state, whatever the list holds. An empty list without a failure counts
    // as loaded and hides the section.
    m_providers = list.providers;
    m_providersError = list.failure.value_or(QString());
    m_providersState = list.failure ? ProvidersState::Failed : ProvidersState::Loaded;
    rebuildProviderButtons();
}

QCoro::Task<> LoginPage::loadRememberedCredentials()
{
    QPointer<LoginPage> self(this);
    const std::optional<QString> email
        = co_await std::shared_ptr<SignInViewModel>(m_signIn)->rememberedEmail();
    // Without a remembered address the form stays as it is and the box unticked.
    if (!self || !email || email->isEmpty())
        co_return;
    m_email->lineEdit()->setText(*email);
    m_rememberMe->setChecked(true);
}

QCoro::Task<> LoginPage::handleEmailPasswordSubmit()
{
    // The check for a running attempt is repeated here because the submit button's handler has
    // none of its own.
    if (m_busy || !validate())
        co_return;
    // All inputs are read before the first wait, so the request and the handling of its answer use
    // what was submitted, even if the user edits a field or changes the mode meanwhile.
    const bool registering = m_registerMode;
    const bool analyticsChoice = m_analytics->isChecked();
    const QString email = m_email->lineEdit()->text().trimmed();
    const QString password = m_password->lineEdit()->text();
    const QString name = m_name->lineEdit()->text().trimmed();
    const bool marketing = m_marketing->isChecked();
    const bool remember = m_rememberMe->isChecked();
    // A code is sent only once the field has been asked for. The first registration without an
    // invitation therefore sends an empty one.
    const QString invitationCode
        = m_invitationWanted ? m_invitationCode->lineEdit()->text().trimmed() : QString();
    // A coroutine lambda reads its captures from the lambda object, which must outlive each of its
    // waits. runSignIn() takes it by value and so keeps it in its own frame until the attempt is
    // over.
    auto attempt = [=, signIn = m_signIn]() -> QCoro::Task<SignInAttempt> {
        if (registering) {
            ConsentRecord consent;
            consent.technical = true;
            consent.analytics = analyticsChoice;
            consent.marketing = marketing;
            co_return co_await signIn->registerAccount(consent, email, name, password,
                                                       invitationCode);
        }
        co_return co_await signIn->signIn(email, password, remember);
    };
    co_await runSignIn(attempt, registering, analyticsChoice);
}

// The id is taken by value because the coroutine can go on after the caller's string is gone. The
// form isn't validated, since this way in uses none of its text fields.
QCoro::Task<> LoginPage::handleOAuthSignIn(QString providerId)
{
    if (m_busy)
        co_return;
    const bool registering = m_registerMode;
    const bool analyticsChoice = m_analytics->isChecked();
    // Stays empty when signing in; only a registration carries a consent record.
    std::optional<ConsentRecord> consent;
    if (registering) {
        consent = ConsentRecord { true, analyticsChoice, m_marketing->isChecked() };
    }
    auto attempt = [providerId, consent, signIn = m_signIn]() -> QCoro::Task<SignInAttempt> {
        co_return co_await signIn->signInWithProvider(providerId, consent);
    };
    co_await runSignIn(attempt, registering, analyticsChoice);
}

// Both ways in keep the screen busy while the attempt runs and show a
// failure as a message; the page may close meanwhile.
QCoro::Task<> LoginPage::runSignIn(std::function<QCoro::Task<SignInAttempt>()> attempt,
                                   bool registering, bool analyticsChoice)
{
    QPointer<LoginPage> self(this);
    setBusy(true);
    // The result is a local of this coroutine, so the reference passed to proceedWithResult()
    // stays valid throughout that wait.
    const SignInAttempt outcome = co_await attempt();
    if (!self)
        co_return;
    // An attempt without a result has only its failure text to show. With a result there was an
    // answer, which may still be a refusal and is sorted out by proceedWithResult().
    if (outcome.result)
        co_await proceedWithResult(*outcome.result, registering, analyticsChoice);
    else
        showAuthError(this, outcome.failure);
    // Checked a second time because proceedWithResult() may wait as well. The form is also
    // released when the two-factor page has opened, so it is ready if the user goes back.
    if (self)
        setBusy(false);
}

// Tests the outcomes from the most specific to the general: second factor, success, missing
// invitation code, the two refusals that suggest the other mode, and last any other error. Each
// case returns, so at most one reaction follows an answer.
QCoro::Task<> LoginPage::proceedWithResult(const AuthResult &result, bool registering,
                                           bool analyticsChoice)
{
    QPointer<LoginPage> self(this);
    if (result.requiresTwoFactor()) {
        // If the answer names no method, the authenticator is assumed.
        showTwoFactor(result.tempToken().value_or(QString()),
                      result.method().value_or(QStringLiteral("authenticator")));
        co_return;
    }
    if (result.success()) {
        // An answer without a company counts as not configured.
        const bool crmConfigured = result.company() && result.company()->isCrmConfigured;
        const std::optional<FieldSchema> schema = co_await completeSignIn(
            self.data(), m_signIn, registering ? SignInPath::Registration : SignInPath::SignIn,
            crmConfigured, analyticsChoice);
        // Without a schema no signal goes out and the page stays open. The pointer is tested first
        // because the page may have gone during the wait.
        if (self && schema)
            Q_EMIT signedIn(*schema);
        co_return;
    }
    // The field is opened before the message appears, so the user can enter the code and submit
    // again. The answer's own error text is preferred to the general one.
    if (registering && result.requiresInvitationCode()) {
        askForInvitationCode();
        //% "Please enter your invitation code"
        showAuthError(this, result.error().value_or(qtTrId("invitation_code_required")));
        co_return;
    }
    // Status 409 means a conflict, here an address that already has an account, so the message
    // offers the way to sign-in mode.
    if (registering && result.httpStatus() == 409) {
        SnackBar *bar = showAuthError(
            this, /*% "This email is already registered." */ qtTrId("email_already_registered"),
            /*% "Sign In" */ qtTrId("sign_in"), modeSwitchMessageDuration);
        // The bar belongs to the window and may outlast the page; with the page as context, the
        // connection ends when the page is destroyed.
        if (bar)
            connect(bar, &SnackBar::actionTriggered, this,
                    [this] { switchModeFromMessage(false); });
        co_return;
    }
    // Only for signing in does 401 mean wrong credentials; when registering, it falls through to
    // the general message.
    if (!registering && result.httpStatus() == 401) {
        SnackBar *bar = showAuthError(
            this, /*% "Email or password incorrect." */ qtTrId("email_or_password_incorrect"),
            /*% "Create Account" */ qtTrId("create_account"), modeSwitchMessageDuration);
        if (bar)
            connect(bar, &SnackBar::actionTriggered, this, [this] { switchModeFromMessage(true); });
        co_return;
    }
    //% "Authentication failed"
    showAuthError(this, result.error().value_or(qtTrId("auth_failed")));
}

// Closes a two-factor page first, since the form is hidden behind it. An empty address leaves the
// typed one in place, while the code is always replaced.
void LoginPage::openInvitation(const QString &email, const QString &code)
{
    closeTwoFactor();
    setRegisterMode(true);
    m_invitationWanted = true;
    // Needed as well as setRegisterMode(), which returns early if the page is already in register
    // mode and in any case ran before the flag was set.
    updateModeVisibility();
    if (!email.isEmpty())
        m_email->lineEdit()->setText(email);
    m_invitationCode->lineEdit()->setText(code);
    m_name->lineEdit()->setFocus();
}

// Serves both the constructor and the signal, and does nothing when no invitation is waiting.
void LoginPage::takeOfferedInvitation()
{
    if (auto invitation = m_signIn->authViewModel()->takeInvitation())
        openInvitation(invitation->email, invitation->code);
}

void LoginPage::askForInvitationCode()
{
    m_invitationWanted = true;
    updateModeVisibility();
    // Only an empty field is marked and focused. A code that was already entered stays for the
    // user to correct, and the caller's message explains the refusal.
    if (m_invitationCode->lineEdit()->text().trimmed().isEmpty()) {
        //% "Please enter your invitation code"
        m_invitationCode->setErrorText(qtTrId("invitation_code_required"));
        m_invitationCode->lineEdit()->setFocus();
    }
}

// Keeps the e-mail address, which is what the user needs in the other mode, and drops the
// passwords. The name goes too when the target is sign-in, where its field is hidden.
void LoginPage::switchModeFromMessage(bool toRegister)
{
    setRegisterMode(toRegister);
    m_password->lineEdit()->clear();
    m_confirmation->lineEdit()->clear();
    if (!toRegister)
        m_name->lineEdit()->clear();
}

void LoginPage::showTwoFactor(const QString &tempToken, const QString &method)
{
    // Removes an earlier page first, so the card never holds two.
    closeTwoFactor();
    m_twoFactor = new TwoFactorPage(tempToken, method, m_card);
    m_twoFactor->setFixedWidth(cardMaxWidth);
    connect(m_twoFactor, &TwoFactorPage::backRequested, this, &LoginPage::closeTwoFactor);
    // Passes the signal straight on, so listeners of this page needn't know whether a second
    // factor was asked for.
    connect(m_twoFactor, &TwoFactorPage::signedIn, this, &LoginPage::signedIn);
    // The form is hidden rather than deleted, so its inputs are still there when the user goes
    // back.
    m_form->hide();
    m_cardLayout->addWidget(m_twoFactor);
    m_twoFactor->show();
}

// May be called when no two-factor page is open. It brings the form back, so it also serves as the
// handler of the page's back signal.
void LoginPage::closeTwoFactor()
{
    if (!m_twoFactor)
        return;
    m_cardLayout->removeWidget(m_twoFactor);
    m_twoFactor->hide();
    // The page may be the sender of the signal being handled, so it must not be deleted until
    // control is back in the event loop.
    m_twoFactor->deleteLater();
    m_form->show();
    // Cleared so that a later call doesn't touch the page that is about to be deleted.
    m_twoFactor = nullptr;
}
