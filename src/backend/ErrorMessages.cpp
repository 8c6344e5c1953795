#include "backend/ErrorMessages.h"

#include "backend/ApiClient.h"

namespace {

// Read when shown, in the interface's language.
QString unexpectedErrorText()
{
    //% "An unexpected error occurred. Please try again."
    return qtTrId("error_unexpected");
}

QString jsonValueAsText(const nlohmann::ordered_json &value)
{
    // A string is taken without its JSON quotes; other values appear as JSON text, so ["a","b"]
    // stays exactly that.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

std::optional<QString> serverErrorMessage(const ApiResponse &response)
{
    const nlohmann::ordered_json body = response.json();
    if (!body.is_object())
        return std::nullopt;
    for (const char *key : { "message", "error" }) {
        const auto it = body.find(key);
        if (it != body.end() && !it->is_null())
            return jsonValueAsText(*it);
    }
    return std::nullopt;
}

namespace {

std::optional<QString> statusText(int status)
{
    switch (status) {
    case 400:
        return /*% "Invalid request. Please check your input." */ qtTrId("error_invalid_request");
    case 401:
        return /*% "Invalid email or password. Please try again." */ qtTrId(
            "error_invalid_credentials");
    case 403:
        return /*% "Access denied. You don't have permission." */ qtTrId("error_access_denied");
    case 404:
        return /*% "Service not found. Please try again later." */ qtTrId(
            "error_service_not_found");
    case 409:
        return /*% "This email is already registered." */ qtTrId("error_email_registered");
    case 422:
        return /*% "Please check your input and try again." */ qtTrId("error_check_input");
    case 429:
        return /*% "Too many attempts. Please wait a moment." */ qtTrId("error_too_many_attempts");
    default:
        return std::nullopt;
    }
}

QString kindText(ApiErrorKind kind)
{
    switch (kind) {
    case ApiErrorKind::Timeout:
        return /*% "Connection timed out. Please check your internet." */ qtTrId(
            "error_connection_timed_out");
    case ApiErrorKind::Certificate:
        return /*% "Security certificate error." */ qtTrId("error_certificate");
    case ApiErrorKind::BadResponse:
        return /*% "Invalid response from server." */ qtTrId("error_invalid_response");
    case ApiErrorKind::Cancelled:
        return /*% "Request was cancelled." */ qtTrId("error_request_cancelled");
    case ApiErrorKind::Connection:
        return /*% "Unable to connect. Please check your internet." */ qtTrId(
            "error_unable_to_connect");
    case ApiErrorKind::Unknown:
        break;
    }
    return /*% "Connection error. Please try again." */ qtTrId("error_connection");
}

QString transportErrorMessage(const ApiError &error)
{
    if (const auto &response = error.response()) {
        if (response->status >= 500)
            return /*% "Server error. Please try again later." */ qtTrId("error_server");
        if (auto text = serverErrorMessage(*response))
            return *text;
        if (auto text = statusText(response->status))
            return *text;
    }
    return kindText(error.kind());
}

} // namespace

UserFacingError::UserFacingError(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

QString getUserFriendlyErrorMessage(const std::exception &error)
{
    if (const auto *apiError = dynamic_cast<const ApiError *>(&error))
        return transportErrorMessage(*apiError);
    if (const auto *own = dynamic_cast<const UserFacingError *>(&error))
        return own->message();
    return unexpectedErrorText();
}

QString getUserFriendlyErrorMessage(std::exception_ptr error)
{
    if (!error)
        return unexpectedErrorText();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return getUserFriendlyErrorMessage(e);
    } catch (...) {
        return unexpectedErrorText();
    }
}
