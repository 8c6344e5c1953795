/*
 * Keeps one process-wide service origin, which starts as the built-in one and can be replaced at
 * start-up. The environment is read first, then the command line, and only the winning text is
 * checked.
 */
#include "app/AppConfig.h"

#include <QUrl>

namespace {

QString &currentOrigin()
{
    static QString origin = AppConfig::builtInOrigin();
    return origin;
}

// Removes all trailing slashes: "host//" becomes "host".
QString normalised(QString origin)
{
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin;
}

bool isUsableOrigin(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

QString AppConfig::builtInOrigin()
{
    return QStringLiteral(MARBLEWEFT_SERVICE_ORIGIN);
}

QString AppConfig::adminPortalUrl()
{
    return currentOrigin();
}

void AppConfig::setAdminPortalUrl(const QString &origin)
{
    currentOrigin() = normalised(origin);
}

void AppConfig::initialise(const QStringList &arguments)
{
    QString origin = qEnvironmentVariable("MARBLEWEFT_SERVICE_ORIGIN");
    const qsizetype option = arguments.indexOf(QStringLiteral("--service-origin"));
    if (option >= 0 && option + 1 < arguments.size())
        origin = arguments.at(option + 1);
    // Runs last, so the "=" form beats the two-argument form, and the last of several wins. sizeof
    // counts the closing zero, hence the minus one: 18 - 1 = 17 characters skipped.
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("--service-origin=")))
            origin = argument.mid(int(sizeof("--service-origin=")) - 1);
    }
    if (origin.isEmpty())
        return;
    // A refused override leaves the current origin; no lower-ranking override is tried.
    if (isUsableOrigin(origin))
        setAdminPortalUrl(origin);
    else
        qWarning("[main] Ignoring service origin override: not an http(s) address");
}
