#include "reporting/SecretScrubber.h"

#include <QRegularExpression>

namespace {

const QString redacted = QStringLiteral("[redacted]");

// "Bearer <token>" as in an Authorization header.
const QRegularExpression &bearerPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re((Bearer\s+)[A-Za-z0-9\-._~+/]+=*)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// "accessToken": "...", password=..., api_key: ... in JSON, logs or forms.
const QRegularExpression &namedSecretPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(((?:access_?token|refresh_?token|temp_?token|oauth_?verification_?token|)re"
            R"re(password|api_?key|secret|authorization)"?\s*[:=]\s*)("[^"]*"|[^\s&,;}"]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The code and state of a callback address.
const QRegularExpression &callbackQueryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([?&](?:code|state|token)=)[^&#\s]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// JSON Web Tokens, wherever they stand. A token starts where a run of token
// characters starts: trying every "eyJ" inside a long run again would scan
// the rest of the run from each of them, quadratic in the run's length.
const QRegularExpression &jwtPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re((?<![A-Za-z0-9_\-])eyJ[A-Za-z0-9_\-]{5,}+\.[A-Za-z0-9_\-]{5,}+\.[A-Za-z0-9_\-]*+)re"));
    return pattern;
}

} // namespace

QString scrubSecrets(QString text, const QStringList &knownSecrets)
{
    for (const QString &secret : knownSecrets) {
        // Very short values would blank out ordinary words.
        if (secret.size() >= 8)
            text.replace(secret, redacted);
    }
    text.replace(jwtPattern(), redacted);
    text.replace(bearerPattern(), QStringLiteral("\\1") + redacted);
    text.replace(namedSecretPattern(), QStringLiteral("\\1") + redacted);
    text.replace(callbackQueryPattern(), QStringLiteral("\\1") + redacted);
    return text;
}
