/*
 * Builds the JSON descriptions of the machine and program that go out with usage events and error
 * reports. The variants differ in whether they need version information, so a caller whose version
 * reading failed can fall back to minimal(). Keys keep the order written here because the JSON
 * type is ordered.
 */
#include "reporting/Environment.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>
#include <stdexcept>

namespace Environment {

namespace {

// The backend knows the program as its macOS desktop client.
constexpr const char *platformName = "macos";

// The JSON library expects UTF-8, which toStdString() yields.
std::string text(const QString &value)
{
    return value.toStdString();
}

} // namespace

// The application version must be set on QCoreApplication before this is called; an empty one
// throws.
VersionInfo readVersionInfo()
{
    VersionInfo info;
    info.version = QCoreApplication::applicationVersion();
    info.buildNumber = QStringLiteral(MARBLEWEFT_BUILD_NUMBER_TEXT);
    if (info.version.isEmpty())
        throw std::runtime_error("The program's version is not set");
    return info;
}

nlohmann::ordered_json forAnalytics(const VersionInfo &version)
{
    return {
        { "platform", platformName },
        { "osVersion", text(QSysInfo::productVersion()) },
        { "appVersion", text(version.version) },
        { "buildNumber", text(version.buildNumber) },
        { "locale", text(QLocale::system().name()) },
    };
}

nlohmann::ordered_json minimal()
{
    return {
        { "platform", platformName },
        { "locale", text(QLocale::system().name()) },
    };
}

// Needs no VersionInfo, so an unset program version cannot stop it. qVersion() names the Qt
// library loaded at run time.
nlohmann::ordered_json forErrorReports()
{
    return {
        { "platform", platformName },
        { "osVersion", text(QSysInfo::productVersion()) },
        { "qtVersion", qVersion() },
        { "locale", text(QLocale::system().name()) },
    };
}

} // namespace Environment
