#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The signed-in user as the backend describes it in its "user" object.
struct AuthUser
{
    QString id;
    QString email;
    QString name; // empty when the backend sends none
    QString role; // "superadmin" unlocks the administration features
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> avatar; // picture address
    std::optional<QDateTime> lastLogin;

    // Throws std::invalid_argument when a required member is missing or a
    // member has the wrong type.
    static AuthUser fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const AuthUser &) const = default;
};
