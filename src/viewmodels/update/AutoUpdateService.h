#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// Whether the backend knows a newer version than the installed one, and
// whether the user closed the banner that announces it. The program never
// updates itself: the banner points to the download page.
class AutoUpdateService : public QObject
{
    Q_OBJECT

public:
    using Fetch = std::function<QCoro::Task<nlohmann::ordered_json>()>;
    using VersionSource = std::function<std::optional<QString>()>;

    // Without a source the installed version is the application's version.
    explicit AutoUpdateService(VersionSource installedVersion = {}, QObject *parent = nullptr);

    std::optional<QString> currentVersion() const { return m_currentVersion; }
    std::optional<QString> latestVersion() const { return m_latestVersion; }
    std::optional<QString> downloadUrl() const { return m_downloadUrl; }
    bool updateAvailable() const { return m_updateAvailable; }
    bool dismissed() const { return m_dismissed; }
    // What the banner shows: an update the user has not dismissed.
    bool bannerVisible() const { return m_updateAvailable && !m_dismissed; }

    void initialize();
    // Asks `fetch` for {"version", "downloadUrl"}; true when that version is
    // newer than the installed one. Failures give false and change nothing.
    QCoro::Task<bool> checkForUpdates(Fetch fetch);
    void dismissUpdate();

    // The address the download action may open in the browser: only a valid
    // http or https address with a host. Anything else (file:, javascript:,
    // custom schemes) is shown for copying and never opened.
    static std::optional<QUrl> browserOpenableUrl(const QString &address);

    // Negative when `a` is older than `b`, positive when newer, 0 when equal.
    static int compareVersionsForTesting(const QString &a, const QString &b)
    {
        return compareVersions(a, b);
    }

Q_SIGNALS:
    void changed();

private:
    static int compareVersions(const QString &a, const QString &b);

    VersionSource m_versionSource;
    std::optional<QString> m_currentVersion;
    std::optional<QString> m_latestVersion;
    std::optional<QString> m_downloadUrl;
    bool m_updateAvailable = false;
    bool m_dismissed = false;
};
