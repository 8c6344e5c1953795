#pragma once

#include "auth/AuthCompany.h"
#include "auth/AuthUser.h"

#include <QString>
#include <optional>

// The outcome of one sign-in or registration attempt. Sign-in operations never
// throw; every failure arrives here as a user-facing text, with the HTTP status
// of the refusal when the backend gave one (the sign-in screen offers
// "Create Account" on 401 and "Sign In" on 409).
class AuthResult
{
public:
    // An empty outcome (not signed in, no text); awaiting code needs one.
    AuthResult() = default;

    static AuthResult signedIn(AuthUser user, AuthCompany company);
    static AuthResult twoFactorRequired(std::optional<QString> tempToken,
                                        std::optional<QString> method);
    static AuthResult failed(QString error, std::optional<int> httpStatus = std::nullopt);
    // A refused registration that an invitation code would let through (the
    // service asks for one); the form then shows its code field.
    static AuthResult invitationCodeRequired(QString error, std::optional<int> httpStatus);

    bool success() const { return m_success; }
    const std::optional<AuthUser> &user() const { return m_user; }
    const std::optional<AuthCompany> &company() const { return m_company; }
    const std::optional<QString> &error() const { return m_error; }
    bool requiresTwoFactor() const { return m_requiresTwoFactor; }
    const std::optional<QString> &tempToken() const { return m_tempToken; }
    const std::optional<QString> &method() const { return m_method; }
    std::optional<int> httpStatus() const { return m_httpStatus; }
    bool requiresInvitationCode() const { return m_requiresInvitationCode; }

private:
    bool m_success = false;
    std::optional<AuthUser> m_user;
    std::optional<AuthCompany> m_company;
    std::optional<QString> m_error;
    bool m_requiresTwoFactor = false;
    std::optional<QString> m_tempToken;
    std::optional<QString> m_method;
    std::optional<int> m_httpStatus;
    bool m_requiresInvitationCode = false;
};
