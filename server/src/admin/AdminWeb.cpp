/*
 * Answers GET and HEAD requests for the back office from the program's Qt resources and redirects
 * short or old addresses. answer tries the known addresses in turn and returns nothing for the
 * rest, so the caller can go on. Page and asset names are looked up in fixed tables, so text from
 * the request never becomes a resource path. Files and redirects alike pass through
 * addSecurityHeaders.
 */
#include "admin/AdminWeb.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace AdminWeb {

namespace {

// The pages the front end draws, by their address under /admin/.
const QStringList &pages()
{
    // A name that is not listed here gets no page: under /admin/ it is left unanswered, under
    // /dashboard/ it leads to the overview.
    static const QStringList all { QStringLiteral("overview"),
                                   QStringLiteral("users"),
                                   QStringLiteral("crm"),
                                   QStringLiteral("ai"),
                                   QStringLiteral("schema"),
                                   QStringLiteral("price-rules"),
                                   QStringLiteral("learned-sources"),
                                   QStringLiteral("catalogue"),
                                   QStringLiteral("support"),
                                   QStringLiteral("version"),
                                   QStringLiteral("reset-password") };
    return all;
}

struct Asset
{
    // Points at a string literal, so it stays valid as long as the static table does.
    const char *resource;
    QByteArray contentType;
};

// Keyed by the name after /admin/assets/, which may differ from the resource's own: icons.ttf is
// served from MaterialIcons-Regular.ttf.
const QHash<QString, Asset> &assets()
{
    static const QHash<QString, Asset> all {
        { QStringLiteral("app.js"),
          { ":/marbleweft/admin/app.js", "text/javascript; charset=utf-8" } },
        { QStringLiteral("texts.js"),
          { ":/marbleweft/admin/texts.js", "text/javascript; charset=utf-8" } },
        { QStringLiteral("app.css"), { ":/marbleweft/admin/app.css", "text/css; charset=utf-8" } },
        { QStringLiteral("icons.ttf"),
          { ":/marbleweft/admin/MaterialIcons-Regular.ttf", "font/ttf" } },
        { QStringLiteral("logo.svg"), { ":/marbleweft/admin/logo.svg", "image/svg+xml" } },
    };
    return all;
}

// Read once: the resources are part of the program and never change.
QByteArray resource(const char *path)
{
    static QHash<QString, QByteArray> cache;
    static QMutex lock;
    // Held over both the look-up and the insertion, as requests on several threads would otherwise
    // change the hash at the same time.
    QMutexLocker locked(&lock);
    const QString key = QString::fromLatin1(path);
    if (!cache.contains(key)) {
        QFile file(key);
        // A resource that does not open is kept as empty content and not tried again.
        cache.insert(key, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return cache.value(key);
}

ServerResponse file(const char *path, const QByteArray &contentType, const QByteArray &caching)
{
    ServerResponse response;
    response.contentType = contentType;
    response.body = resource(path);
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray(caching)));
    addSecurityHeaders(response);
    return response;
}

ServerResponse redirect(const QString &to)
{
    ServerResponse response = ServerResponse::redirect(to.toUtf8());
    addSecurityHeaders(response);
    return response;
}

} // namespace

void addSecurityHeaders(ServerResponse &response)
{
    // default-src 'none' blocks whatever the later entries do not allow, and 'self' does not cover
    // inline code. A page that needs an inline script, or a font from another host, will not work
    // until this policy changes.
    response.headers.append(qMakePair(
        QByteArray("Content-Security-Policy"),
        QByteArray("default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
                   "font-src 'self'; connect-src 'self'; form-action 'self'; base-uri 'none'; "
                   "frame-ancestors 'none'")));
    response.headers.append(qMakePair(QByteArray("Referrer-Policy"), QByteArray("no-referrer")));
    response.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    // Says the same as frame-ancestors, for browsers that do not know that directive.
    response.headers.append(qMakePair(QByteArray("X-Frame-Options"), QByteArray("DENY")));
}

std::optional<ServerResponse> answer(const ServerRequest &request)
{
    if (request.method != "GET" && request.method != "HEAD")
        return std::nullopt;
    const QString &path = request.path;
    // The program's Help sends administrators to the service's address.
    if (path == QLatin1String("/"))
        return redirect(QStringLiteral("/admin/overview"));
    if (path == QLatin1String("/dashboard") || path == QLatin1String("/dashboard/"))
        return redirect(QStringLiteral("/admin/overview"));
    if (path.startsWith(QLatin1String("/dashboard/"))) {
        // 11 is the length of "/dashboard/": /dashboard/users leads to /admin/users, while an
        // unlisted name is never copied into the redirect.
        const QString page = path.mid(11);
        return redirect(QStringLiteral("/admin/")
                        + (pages().contains(page) ? page : QStringLiteral("overview")));
    }
    if (path == QLatin1String("/admin") || path == QLatin1String("/admin/"))
        return redirect(QStringLiteral("/admin/overview"));
    if (path.startsWith(QLatin1String("/admin/assets/"))) {
        const auto asset = assets().constFind(path.mid(14));
        if (asset == assets().constEnd())
            return std::nullopt;
        // no-cache lets a browser keep the file but makes it ask again before use; the HTML page
        // below is not to be stored at all.
        return file(asset->resource, asset->contentType, "no-cache");
    }
    // The rest must match a page name exactly, so /admin/users is answered and /admin/users/ is
    // not.
    if (path.startsWith(QLatin1String("/admin/")) && pages().contains(path.mid(7)))
        return file(":/marbleweft/admin/index.html", "text/html; charset=utf-8", "no-store");
    return std::nullopt;
}

} // namespace AdminWeb
