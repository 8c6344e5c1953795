#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

class ApiError;
struct ApiResponse;

// A failure the program raised with a message written for the user
// ("No refresh token available"). getUserFriendlyErrorMessage shows the
// message as it stands.
class UserFacingError : public std::runtime_error
{
public:
    explicit UserFacingError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A short English text for the user about any failure: the server's own
// "message" or "error" where it gave one, else a text by status or by kind
// of transport failure; the message of a UserFacingError; otherwise
// "An unexpected error occurred. Please try again.".
QString getUserFriendlyErrorMessage(const std::exception &error);
QString getUserFriendlyErrorMessage(std::exception_ptr error);

// The server's own explanation in an error body ("message", else "error").
std::optional<QString> serverErrorMessage(const ApiResponse &response);
