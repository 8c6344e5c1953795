#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

// Why a shop system did not create a product. The caller acts on the kind:
// an expired session signs the user out, every other kind keeps the product
// in the list with the reason shown.
enum class SaveFailureKind {
    SessionExpired, // the stored sign-in no longer works; sign in again
    CredentialsRefused, // the system refuses the credentials it was given
    Rejected, // the system answered and refused the product (reason says why)
    RateLimited, // too many calls; `wait` says when to try again
    Unreachable, // no answer: address, network, time limit
};

struct SaveFailure
{
    SaveFailureKind kind = SaveFailureKind::Rejected;
    // For the user: the system's own words where it gave any.
    QString reason;
    // RateLimited: how long the system asks to wait.
    std::optional<std::chrono::seconds> wait;

    bool operator==(const SaveFailure &) const = default;
};

// A product the system created: its id there and, where the system has one,
// the address of the product in its administration.
struct CreatedProduct
{
    nlohmann::ordered_json id;
    std::optional<QUrl> link;

    bool operator==(const CreatedProduct &) const = default;
};

// What one save gave: created, or a failure with its kind.
class SaveOutcome
{
public:
    SaveOutcome(CreatedProduct created)
        : m_value(std::move(created))
    { }
    SaveOutcome(SaveFailure failure)
        : m_value(std::move(failure))
    { }

    [[nodiscard]] bool isCreated() const { return std::holds_alternative<CreatedProduct>(m_value); }
    // Valid only for the matching state.
    const CreatedProduct &created() const { return std::get<CreatedProduct>(m_value); }
    const SaveFailure &failure() const { return std::get<SaveFailure>(m_value); }
    [[nodiscard]] bool isFailure(SaveFailureKind kind) const
    {
        return !isCreated() && failure().kind == kind;
    }

private:
    std::variant<CreatedProduct, SaveFailure> m_value;
};

// The failure a thrown exception stands for: a CrmException's own kind and
// text form, a transport failure or passed time limit as Unreachable, any
// other failure as Rejected with "Exception: " + its message.
SaveFailure saveFailureOf(std::exception_ptr failure);
