/*
 * Builds each outcome from an empty result and sets only the members that belong to it, so
 * everything else keeps its default.
 */
#include "auth/AuthResult.h"

AuthResult AuthResult::signedIn(AuthUser user, AuthCompany company)
{
    AuthResult result;
    result.m_success = true;
    result.m_user = std::move(user);
    result.m_company = std::move(company);
    return result;
}

AuthResult AuthResult::twoFactorRequired(std::optional<QString> tempToken,
                                         std::optional<QString> method)
{
    AuthResult result;
    // Success stays false: there is no user or company until the second factor is confirmed.
    result.m_requiresTwoFactor = true;
    result.m_tempToken = std::move(tempToken);
    result.m_method = std::move(method);
    return result;
}

AuthResult AuthResult::failed(QString error, std::optional<int> httpStatus)
{
    AuthResult result;
    result.m_error = std::move(error);
    result.m_httpStatus = httpStatus;
    return result;
}

AuthResult AuthResult::invitationCodeRequired(QString error, std::optional<int> httpStatus)
{
    // Built on failed(), so code that ignores the extra flag still sees an ordinary failure.
    AuthResult result = failed(std::move(error), httpStatus);
    result.m_requiresInvitationCode = true;
    return result;
}
