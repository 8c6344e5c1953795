#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The preference store: plain settings that survive a restart (language,
// theme, installed version, tutorial flag). Every value is written when it
// changes; nothing is saved at exit.
class Preferences
{
public:
    // The program's own store in the platform's usual place.
    Preferences();
    // A store in the given INI file; tests use one per test.
    explicit Preferences(const QString &iniFile);

    std::optional<QString> string(const QString &key) const;
    void setString(const QString &key, const QString &value);
    std::optional<bool> boolean(const QString &key) const;
    void setBoolean(const QString &key, bool value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    void clear();
    void sync();

    QSettings &settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};
