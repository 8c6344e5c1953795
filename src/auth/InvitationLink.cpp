/*
 * Accepts a link only when its scheme, host and values all pass, and returns the trimmed values.
 * The code is mandatory, the email optional.
 */
#include "auth/InvitationLink.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

constexpr qsizetype maximumEmailLength = 254;

} // namespace

std::optional<InvitationLink> InvitationLink::fromUrl(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("marbleweft"), Qt::CaseInsensitive) != 0
        || url.host().compare(QLatin1String("invite"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Letters, digits and the dashes or spaces people group codes with.
    static const QRegularExpression codePattern(QStringLiteral("^[A-Za-z0-9 -]{1,64}$"));
    // One "@" with text on both sides: "a@b" passes, "a@@b" and "a b@c" do not.
    static const QRegularExpression emailPattern(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    const QUrlQuery query(url);
    // Trimmed before the checks, so outer spaces do not count towards the length limits.
    InvitationLink link {
        query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded).trimmed(),
        query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).trimmed()
    };
    // A missing code reads as an empty string, which the pattern's minimum of one character
    // refuses.
    if (!codePattern.match(link.code).hasMatch())
        return std::nullopt;
    if (!link.email.isEmpty()
        && (link.email.size() > maximumEmailLength || !emailPattern.match(link.email).hasMatch()))
        return std::nullopt;
    return link;
}
