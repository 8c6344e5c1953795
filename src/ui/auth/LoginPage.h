/*
 * Declares one widget that serves both signing in and registering, with m_registerMode telling
 * which of the two is current. Work that waits is declared as QCoro tasks, and runSignIn takes the
 * attempt as a callable, so one routine can carry different kinds of sign-in. The page reports its
 * end result through signedIn, which hands over the field schema.
 */
#pragma once

#include "auth/OAuthProvider.h"
#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// Forward declarations are enough because the header only names these types in pointers,
// references, a shared_ptr and function signatures. Code that uses their members has to include
// the full headers.
class AuthBrandHeader;
class AuthResult;
class SignInViewModel;
struct SignInAttempt;
class BusyButton;
class Card;
class LanguageMenuButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TextField;
class TwoFactorPage;

// Where a user signs in or registers: e-mail and password or an identity
// provider, the interface language, and at registration the data-processing
// consent. A sign-in that needs a second factor continues on the two-factor
// page in the same card.
class LoginPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cardMaxWidth = 400;

    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    bool isRegisterMode() const { return m_registerMode; }
    void setRegisterMode(bool registerMode);
    bool isBusy() const { return m_busy; }
    // The pointer starts as null, so a caller has to check it before use.
    TwoFactorPage *twoFactorPage() const { return m_twoFactor; }
    // Registration with the address and code of an invitation filled in.
    void openInvitation(const QString &email, const QString &code);

Q_SIGNALS:
    void signedIn(FieldSchema fieldSchema);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Three states keep a list that is still loading or failed to load apart from a loaded list
    // that happens to be empty.
    enum class ProvidersState { Loading, Failed, Loaded };

    QWidget *buildForm();
    QWidget *buildConsentBox();
    QLineEdit *makePasswordInput(TextField *field, bool *visibleFlag);
    void retranslate();
    void refreshPasswordToggles();
    void updateModeVisibility();
    void rebuildProviderButtons();
    void showProviderSection(bool shown);
    void setBusy(bool busy);
    bool validate();
    void switchModeFromMessage(bool toRegister);
    void showTwoFactor(const QString &tempToken, const QString &method);
    void closeTwoFactor();
    void takeOfferedInvitation();
    void askForInvitationCode();

    QCoro::Task<> loadProviders();
    QCoro::Task<> loadRememberedCredentials();
    QCoro::Task<> handleEmailPasswordSubmit();
    // The id is taken by value because a coroutine keeps its parameters in its frame; a reference
    // could dangle after the first suspension.
    QCoro::Task<> handleOAuthSignIn(QString providerId);
    // The callable is also taken by value. If it is a lambda coroutine, its captures live in the
    // function object, which must stay alive until the task it returned has finished.
    QCoro::Task<> runSignIn(std::function<QCoro::Task<SignInAttempt>()> attempt, bool registering,
                            bool analyticsChoice);
    // Here the frame holds only a reference to the result, so the caller must keep the AuthResult
    // alive until this task is done, for example by awaiting it while the result is a local.
    QCoro::Task<> proceedWithResult(const AuthResult &result, bool registering,
                                    bool analyticsChoice);

    // Shared, because completeSignIn holds its own shared_ptr across its awaits and can still be
    // running when this page is gone.
    std::shared_ptr<SignInViewModel> m_signIn;
    bool m_busy = false;
    bool m_registerMode = false;
    bool m_passwordVisible = false;
    bool m_confirmationVisible = false;
    // The service asked for an invitation code, or a link brought one.
    bool m_invitationWanted = false;
    ProvidersState m_providersState = ProvidersState::Loading;
    QList<OAuthProvider> m_providers;
    QString m_providersError;

    LanguageMenuButton *m_language = nullptr;
    Card *m_card = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    AuthBrandHeader *m_brand = nullptr;
    QLabel *m_modeTitle = nullptr;
    QPushButton *m_modeSwitch = nullptr;
    TextField *m_name = nullptr;
    TextField *m_email = nullptr;
    TextField *m_password = nullptr;
    TextField *m_confirmation = nullptr;
    TextField *m_invitationCode = nullptr;
    QToolButton *m_passwordToggle = nullptr;
    QToolButton *m_confirmationToggle = nullptr;
    QCheckBox *m_rememberMe = nullptr;
    QFrame *m_consentBox = nullptr;
    QLabel *m_consentTitle = nullptr;
    QCheckBox *m_technical = nullptr;
    QCheckBox *m_analytics = nullptr;
    QCheckBox *m_marketing = nullptr;
    QList<QLabel *> m_consentTexts;
    BusyButton *m_submit = nullptr;
    QWidget *m_orRow = nullptr;
    QLabel *m_orLabel = nullptr;
    QWidget *m_providerArea = nullptr;
    QVBoxLayout *m_providerLayout = nullptr;
    TwoFactorPage *m_twoFactor = nullptr;
};
