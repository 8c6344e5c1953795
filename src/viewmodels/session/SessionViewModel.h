#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

class AnalyticsService;
class BackendApiClient;
class ErrorReportingService;
class QLocale;

// What the backend holds of the user's data-use consent.
struct ConsentState
{
    bool required = true; // the backend asks for a choice before the session goes on
    bool analytics = false;
    bool marketing = false;
};

// How the user got signed in; decides the consent and analytics steps.
enum class SignInPath {
    SignIn, // password or provider sign-in: consent when the backend requires it
    Registration, // a new account: the form's analytics choice is the consent
    TwoFactor, // after the second factor: no consent dialog, flags left as they are
};

// The services a session's screens act through, handed in by the registry.
struct SessionServices
{
    BackendApiClient *client = nullptr;
    AnalyticsService *analytics = nullptr;
    ErrorReportingService *reporting = nullptr;
    // Switches the program's language; empty when the program offers no choice.
    std::function<void(const QLocale &)> setLocale;
};

// The signed-in session as the screens see it: the language choice, the
// user's consent, analytics and the end of an expired session.
class SessionViewModel : public QObject
{
    Q_OBJECT

public:
    explicit SessionViewModel(SessionServices services, QObject *parent = nullptr);

    bool canChooseLanguage() const { return bool(m_services.setLocale); }
    // `code` is one of the program's language codes ("de").
    void chooseLanguage(const QString &code);

    // The stored consent; when it cannot be read, required with both choices off.
    QCoro::Task<ConsentState> loadConsent();
    // Records the choices and puts them into force; may throw, and then the
    // previous consent stays in force.
    QCoro::Task<> recordConsent(bool analytics, bool marketing);
    // Starts this session's analytics as the way in asks; never throws.
    QCoro::Task<> startAnalytics(SignInPath path, bool analyticsChoice);

    // Forgets the session's tokens; never throws.
    QCoro::Task<> forgetExpiredSession();

private:
    SessionServices m_services;
};
