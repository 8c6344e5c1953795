/*
 * Reads a user record from the backend's JSON and writes it back. Id, email and role are mandatory
 * and throw when absent, while the last login is read leniently and simply left out when it cannot
 * be parsed. Absent optional members are written as null, so fromJson() can read the output again.
 */
#include "auth/AuthUser.h"

#include "auth/JsonFields.h"

using namespace JsonFields;

namespace {

// Gives nothing instead of an invalid QDateTime, so a value returned from here can always be
// formatted.
std::optional<QDateTime> parseLastLogin(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

void putOptional(nlohmann::ordered_json &json, const char *key, const std::optional<QString> &value)
{
    json[key] = value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

} // namespace

AuthUser AuthUser::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "user");
    AuthUser user;
    user.id = requiredText(json, "id");
    user.email = requiredText(json, "email");
    user.name = optionalText(json, "name").value_or(QString());
    user.role = requiredText(json, "role");
    user.firstName = optionalText(json, "firstName");
    user.lastName = optionalText(json, "lastName");
    user.avatar = optionalText(json, "avatar");
    // A date the program cannot read is no reason to refuse the sign-in.
    const auto *lastLogin = json.contains("lastLogin") ? &json["lastLogin"] : nullptr;
    // Checked by hand because optionalText() would throw on a wrong type; a numeric lastLogin is
    // ignored here.
    if (lastLogin && lastLogin->is_string())
        user.lastLogin = parseLastLogin(QString::fromStdString(lastLogin->get<std::string>()));
    return user;
}

nlohmann::ordered_json AuthUser::toJson() const
{
    nlohmann::ordered_json json;
    json["id"] = id.toStdString();
    json["email"] = email.toStdString();
    json["name"] = name.toStdString();
    json["role"] = role.toStdString();
    putOptional(json, "firstName", firstName);
    putOptional(json, "lastName", lastName);
    putOptional(json, "avatar", avatar);
    // The format parseLastLogin() reads, so milliseconds survive a round trip.
    putOptional(json, "lastLogin",
                lastLogin ? std::optional(lastLogin->toString(Qt::ISODateWithMs)) : std::nullopt);
    return json;
}
