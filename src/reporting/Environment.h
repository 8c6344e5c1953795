#pragma once

#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

// What the backend learns about the machine a report or event comes from.
namespace Environment {

struct VersionInfo
{
    QString version; // "1.0.0"
    QString buildNumber; // "42"
};

// Reads the program's version information; throws when it cannot.
using VersionSource = std::function<VersionInfo()>;
VersionInfo readVersionInfo();

// "platform", "osVersion", "appVersion", "buildNumber", "locale".
nlohmann::ordered_json forAnalytics(const VersionInfo &version);
// "platform", "locale": when the version information cannot be read.
nlohmann::ordered_json minimal();
// "platform", "osVersion", "qtVersion", "locale".
nlohmann::ordered_json forErrorReports();

} // namespace Environment
