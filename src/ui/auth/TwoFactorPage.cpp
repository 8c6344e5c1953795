/*
 * Takes a six-character code, sends it together with the temporary token from the first sign-in
 * step, and on success runs completeSignIn before it emits signedIn. Each edit of the field passes
 * through normaliseTypedCode, and both Return and the button lead to handleVerify. While a request
 * runs, m_busy blocks a second one and the way back. The page can be destroyed during an await, so
 * handleVerify checks a QPointer before it touches members again. Going back is only announced
 * through backRequested; the listener has to do the closing.
 */
#include "ui/auth/TwoFactorPage.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/ThemeStyle.h"
#include "ui/auth/AuthScreenParts.h"
#include "ui/auth/SignInCompletion.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/auth/SignInViewModel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

// Members are initialised in the order of their declaration, so m_method is ready when m_icon
// reads it; the parameter may already have been moved from by then. An empty method becomes
// "authenticator" and gets the phone icon, while "email" or any other value gets the mail icon.
TwoFactorPage::TwoFactorPage(QString tempToken, QString method, QWidget *parent)
    : QWidget(parent)
    , m_tempToken(std::move(tempToken))
    , m_method(method.isEmpty() ? QStringLiteral("authenticator") : std::move(method))
    , m_icon(new IconView(m_method == QLatin1String("authenticator") ? MaterialIcon::PhoneAndroid
                                                                     : MaterialIcon::Email,
                          48, this))
    , m_title(new WrappingLabel(this))
    , m_instructions(new QLabel(this))
    , m_codeLabel(new QLabel(this))
    , m_code(new QLineEdit(this))
    , m_verify(new BusyButton(QString(), this))
    , m_back(new QPushButton(this))
{
    setObjectName(QStringLiteral("twoFactorPage"));
    m_icon->setColorPick([](const ThemeData &theme) { return theme.colors.primary; });
    m_title->setObjectName(QStringLiteral("twoFactorTitle"));
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    ThemeStyle::setTextStyle(m_title, TextRole::HeadlineSmall);
    m_instructions->setObjectName(QStringLiteral("twoFactorInstructions"));
    m_instructions->setAlignment(Qt::AlignHCenter);
    m_instructions->setWordWrap(true);
    ThemeStyle::setTextStyle(m_instructions, TextRole::BodyMedium);

    ThemeStyle::setVariant(m_codeLabel, QStringLiteral("fieldLabel"));
    // The buddy ties the label to the field for keyboard shortcuts and for assistive tools.
    m_codeLabel->setBuddy(m_code);
    m_code->setObjectName(QStringLiteral("twoFactorCodeInput"));
    m_code->setAlignment(Qt::AlignCenter);
    // This is a hint for on-screen keyboards and does not filter input: letters can still be typed
    // or pasted, and handleVerify checks only the length.
    m_code->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    QFont codeFont = m_code->font();
    codeFont.setPixelSize(22);
    codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    m_code->setFont(codeFont);
    // The style sheet owns the size; the spacing comes from the font above.
    m_code->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    m_code->setMinimumHeight(52);
    // No length cap on the field itself: a pasted "123 456" or " 123456 "
    // must arrive whole before it is tidied to six characters.
    connect(m_code, &QLineEdit::textChanged, this, &TwoFactorPage::normaliseTypedCode);
    // The field stays enabled during a request, so Return can still arrive then; the check avoids
    // launching a task that would end at once.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (!m_busy)
            launch(handleVerify());
    });

    m_verify->setObjectName(QStringLiteral("verifyButton"));
    // Return triggers a default button only inside a QDialog; elsewhere the returnPressed
    // connection above does that work.
    m_verify->setDefault(true);
    connect(m_verify, &QPushButton::clicked, this, [this] { launch(handleVerify()); });

    m_back->setObjectName(QStringLiteral("backToLoginButton"));
    ThemeStyle::setVariant(m_back, QStringLiteral("text"));
    m_back->setCursor(Qt::PointingHandCursor);
    setThemedIcon(
        m_back, MaterialIcon::ArrowBack,
        [](const ThemeData &theme) { return theme.colors.primary; }, 18);
    connect(m_back, &QPushButton::clicked, this, &TwoFactorPage::backRequested);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_instructions);
    layout->addSpacing(8);
    layout->addWidget(m_codeLabel);
    layout->addWidget(m_code);
    layout->addSpacing(4);
    layout->addWidget(m_verify);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
    // Runs last because it writes to the labels, the field and both buttons, which were created
    // without text.
    retranslate();
}

// Used for the first texts and again after a language change. It leaves the typed code alone,
// since only the placeholder of the field is set.
void TwoFactorPage::retranslate()
{
    //% "Two-Factor Authentication"
    m_title->setText(qtTrId("two_factor_title"));
    m_instructions->setText(m_method == QLatin1String("authenticator")
                                ? /*% "Enter the code from your authenticator app" */ qtTrId(
                                    "two_factor_enter_authenticator")
                                : /*% "A verification code has been sent to your email" */ qtTrId(
                                    "two_factor_code_sent"));
    //% "Verification Code"
    m_codeLabel->setText(qtTrId("two_factor_enter_code"));
    // Six zeros to match codeLength; the two have to change together.
    m_code->setPlaceholderText(QStringLiteral("000000"));
    //% "Verify"
    m_verify->setLabel(qtTrId("two_factor_verify"));
    //% "Back to Login"
    m_back->setText(qtTrId("two_factor_back_to_login"));
}

void TwoFactorPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TwoFactorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The focus is set on the next pass of the event loop, after the show event has been handled.
    // With m_code as the context object, the call is dropped if the field is destroyed first, so
    // the captured pointer is not used after that.
    QTimer::singleShot(0, m_code, [code = m_code] { code->setFocus(Qt::OtherFocusReason); });
}

// Tidies the text after each change. A pasted "123 456 7" loses its inner blanks, becomes
// "1234567" and is cut to "123456". A lone trailing blank, as in "123 ", stays until another
// character follows, and "123 4" then becomes "1234".
void TwoFactorPage::normaliseTypedCode()
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString code = m_code->text();
    // Blanks inside a pasted code ("123 456") are grouping, not part of it.
    if (code.trimmed().contains(blanks))
        code.remove(blanks);
    // Outer blanks do not count towards the length, so " 123456 " is left as it is here and
    // trimmed in handleVerify.
    if (code.trimmed().size() > codeLength)
        code = code.trimmed().left(codeLength);
    // setText emits textChanged and so enters this method again. The comparison ends that: the
    // second pass finds tidy text and writes nothing.
    if (code != m_code->text())
        m_code->setText(code);
}

// The code field stays editable, which does not affect a running request because handleVerify has
// already copied the code.
void TwoFactorPage::setBusy(bool busy)
{
    m_busy = busy;
    m_verify->setBusy(busy);
    m_back->setEnabled(!busy);
}

QCoro::Task<> TwoFactorPage::handleVerify()
{
    // Nothing is awaited between this check and setBusy(true), so a second launch sees the flag
    // already set.
    if (m_busy)
        co_return;
    const QString code = m_code->text().trimmed();
    // A wrong length is answered before the page turns busy, so no request is made and there is no
    // busy state to undo.
    if (code.size() != codeLength) {
        //% "Invalid verification code. Please try again."
        showAuthError(this, qtTrId("two_factor_invalid_code"));
        co_return;
    }
    // Taken before the first await, because afterwards the page may be gone and `this` may be used
    // only if `self` is still set.
    QPointer<TwoFactorPage> self(this);
    setBusy(true);
    const auto signIn = serviceLocator().get<SignInViewModel>();
    const SignInAttempt outcome = co_await signIn->verifyTwoFactor(code, m_tempToken);
    if (!self)
        co_return;
    // Three outcomes are told apart: no result at all, which shows the attempt's failure text; a
    // successful result; and a refusal, which shows its own error or the general text.
    if (!outcome.result) {
        showAuthError(this, outcome.failure);
    } else if (outcome.result->success()) {
        // The reference points into `outcome`, which lives in the coroutine frame and so stays
        // valid across the await below.
        const AuthResult &result = *outcome.result;
        const bool crmConfigured = result.company() && result.company()->isCrmConfigured;
        // With SignInPath::TwoFactor, completeSignIn skips the consent question, which it asks
        // only for SignInPath::SignIn. The last argument passes on an analytics choice of false.
        const std::optional<FieldSchema> schema = co_await completeSignIn(
            self.data(), signIn, SignInPath::TwoFactor, crmConfigured, false);
        if (!self || !schema)
            co_return;
        Q_EMIT signedIn(*schema);
    } else {
        //% "Invalid verification code. Please try again."
        showAuthError(this, outcome.result->error().value_or(qtTrId("two_factor_invalid_code")));
    }
    // Checked again because a slot connected to signedIn may have destroyed the page.
    if (self)
        setBusy(false);
}
