#include "backend/ErrorMessages.h"

#include "backend/ApiClient.h"

namespace {

const QString unexpectedErrorText
    = QStringLiteral("An unexpected error occurred. Please try again.");

QString jsonValueAsText(const nlohmann::ordered_json &value)
{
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
        return QStringLiteral("Invalid request. Please check your input.");
    case 401:
        return QStringLiteral("Invalid email or password. Please try again.");
    case 403:
        return QStringLiteral("Access denied. You don't have permission.");
    case 404:
        return QStringLiteral("Service not found. Please try again later.");
    case 409:
        return QStringLiteral("This email is already registered.");
    case 422:
        return QStringLiteral("Please check your input and try again.");
    case 429:
        return QStringLiteral("Too many attempts. Please wait a moment.");
    default:
        return std::nullopt;
    }
}

QString kindText(ApiErrorKind kind)
{
    switch (kind) {
    case ApiErrorKind::Timeout:
        return QStringLiteral("Connection timed out. Please check your internet.");
    case ApiErrorKind::Certificate:
        return QStringLiteral("Security certificate error.");
    case ApiErrorKind::BadResponse:
        return QStringLiteral("Invalid response from server.");
    case ApiErrorKind::Cancelled:
        return QStringLiteral("Request was cancelled.");
    case ApiErrorKind::Connection:
        return QStringLiteral("Unable to connect. Please check your internet.");
    case ApiErrorKind::Unknown:
        break;
    }
    return QStringLiteral("Connection error. Please try again.");
}

QString transportErrorMessage(const ApiError &error)
{
    if (const auto &response = error.response()) {
        if (response->status >= 500)
            return QStringLiteral("Server error. Please try again later.");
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
    return unexpectedErrorText;
}

QString getUserFriendlyErrorMessage(std::exception_ptr error)
{
    if (!error)
        return unexpectedErrorText;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return getUserFriendlyErrorMessage(e);
    } catch (...) {
        return unexpectedErrorText;
    }
}
