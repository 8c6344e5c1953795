/*
 * Reads and writes settings through one QSettings object, opened at construction on the platform's
 * own store or on an INI file. Each change is followed by sync, so it is written at once and not
 * at a later turn of the event loop.
 */
#include "storage/Preferences.h"

Preferences::Preferences()
    : m_settings(
        std::make_unique<QSettings>(QStringLiteral("Marbleweft"), QStringLiteral("Marbleweft")))
{ }

Preferences::Preferences(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{ }

std::optional<QString> Preferences::string(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    // An invalid QVariant means the key is absent, which keeps an unset value apart from an empty
    // string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void Preferences::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

std::optional<bool> Preferences::boolean(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // An INI file gives the value back as text; toBool reads "false", "0" and an empty text as
    // false.
    return value.toBool();
}

void Preferences::setBoolean(const QString &key, bool value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

bool Preferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void Preferences::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
}

void Preferences::clear()
{
    m_settings->clear();
    m_settings->sync();
}

void Preferences::sync()
{
    m_settings->sync();
}
