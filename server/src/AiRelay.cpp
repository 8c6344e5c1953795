#include "AiRelay.h"

#include "Company.h"
#include "Database.h"
#include "Metrics.h"
#include "ServerLog.h"
#include "ai/AIServiceOrigins.h"
#include "net/HttpClient.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

const QByteArray redactedKey = QByteArrayLiteral("[redacted]");
// Shorter "keys" (a placeholder for a keyless local service) would match
// ordinary text in answers.
constexpr qsizetype shortestScrubbedKey = 8;

QString text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

// The server's own refusals carry the message where every provider reads
// its errors ("error" → "message", Mistral's top-level "message"), so the
// program's chain decides on them as on a service's own ("rate limit",
// "timed out" move on to the next provider).
ServerResponse refusal(int status, const QString &message)
{
    const std::string said = message.toStdString();
    return ServerResponse::json(Json { { "success", false },
                                       { "message", said },
                                       { "error", Json { { "message", said } } } },
                                status);
}

QCoro::Task<ServerResponse> ready(ServerResponse response)
{
    co_return response;
}

QString defaultOrigin(const QString &kind)
{
    if (kind == QLatin1String("openai"))
        return AIServiceOrigins::openai();
    if (kind == QLatin1String("gemini"))
        return AIServiceOrigins::gemini();
    if (kind == QLatin1String("mistral"))
        return AIServiceOrigins::mistral();
    if (kind == QLatin1String("ollama"))
        return AIServiceOrigins::ollama();
    return AIServiceOrigins::claude();
}

// The service path for a relayed path, as the program's provider of that
// kind sends it; nothing for any other path.
std::optional<QString> servicePath(const QString &kind, const QString &model, const QString &path)
{
    if (kind == QLatin1String("claude"))
        return path == QLatin1String("/v1/messages") ? std::optional<QString>(path) : std::nullopt;
    if (kind == QLatin1String("openai") || kind == QLatin1String("mistral"))
        return path == QLatin1String("/v1/chat/completions") ? std::optional<QString>(path)
                                                             : std::nullopt;
    if (kind == QLatin1String("ollama"))
        return path == QLatin1String("/api/generate") || path == QLatin1String("/api/chat")
            ? std::optional<QString>(path)
            : std::nullopt;
    if (kind == QLatin1String("gemini")) {
        // The request path arrives decoded; the model goes on encoded, one segment.
        const QString prefix = QStringLiteral("/v1beta/models/");
        const QString suffix = QStringLiteral(":generateContent");
        if (path != prefix + model + suffix)
            return std::nullopt;
        return prefix + QString::fromUtf8(QUrl::toPercentEncoding(model)) + suffix;
    }
    return std::nullopt;
}

QList<QPair<QByteArray, QByteArray>> keyHeaders(const QString &kind, const QByteArray &key)
{
    QList<QPair<QByteArray, QByteArray>> headers { { "content-type", "application/json" } };
    if (kind == QLatin1String("claude")) {
        headers.append(qMakePair(QByteArray("x-api-key"), key));
        headers.append(qMakePair(QByteArray("anthropic-version"), QByteArray("2023-06-01")));
    } else if (kind == QLatin1String("openai") || kind == QLatin1String("mistral")) {
        headers.append({ "Authorization", "Bearer " + key });
    } else if (kind == QLatin1String("gemini")) {
        headers.append({ "x-goog-api-key", key });
    }
    // A local Ollama takes no key.
    return headers;
}

const Json *enabledProvider(const Json &providers, const QString &id)
{
    for (const Json &provider : providers) {
        if (text(provider, "id") == id)
            return provider.value("enabled", true) ? &provider : nullptr;
    }
    return nullptr;
}

QString transportFailure(TransportErrorKind kind)
{
    switch (kind) {
    case TransportErrorKind::Timeout:
        return QStringLiteral("The AI service timed out.");
    case TransportErrorKind::BadResponse:
        return QStringLiteral("The AI service's answer was too large or not HTTP.");
    case TransportErrorKind::Certificate:
        return QStringLiteral("The AI service's certificate was not accepted.");
    case TransportErrorKind::Cancelled:
    case TransportErrorKind::Connection:
        break;
    }
    return QStringLiteral("The AI service could not be reached.");
}

int transportStatus(TransportErrorKind kind)
{
    return kind == TransportErrorKind::Timeout ? 504 : 502;
}

} // namespace

// --- Rate ------------------------------------------------------------------------------

AiRelayRate::AiRelayRate(Database &db, const AiRelayLimits &limits)
    : m_db(db)
    , m_calls(std::max(1, limits.callsPerWindow))
    , m_window(std::max(std::chrono::milliseconds(1), limits.window))
{ }

qint64 AiRelayRate::take(const QString &userId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 ended = now - m_window.count();
    // A window that starts more than a window ahead was opened before this
    // machine's clock was set back: it starts again rather than holding
    // the user off for as long as the clock moved. (Less than that is two
    // servers' clocks differing a little; the window holds.)
    const qint64 ahead = now + m_window.count();
    // One statement counts the call and reads the window back: a window
    // that has ended starts again with this call. Refused calls are counted
    // too (they change nothing: the window keeps its start), so the answer
    // needs no second statement.
    const auto row = m_db.selectOne(
        QStringLiteral("INSERT INTO ai_relay_calls (user_id, window_start, calls) VALUES (?, ?, 1)"
                       " ON CONFLICT (user_id) DO UPDATE SET"
                       " calls = CASE WHEN ai_relay_calls.window_start <= ?"
                       " OR ai_relay_calls.window_start > ? THEN 1"
                       " ELSE ai_relay_calls.calls + 1 END,"
                       " window_start = CASE WHEN ai_relay_calls.window_start <= ?"
                       " OR ai_relay_calls.window_start > ? THEN excluded.window_start"
                       " ELSE ai_relay_calls.window_start END"
                       " RETURNING calls, window_start"),
        { userId, now, ended, ahead, ended, ahead });
    if (!row || row->value(0).toLongLong() <= m_calls)
        return 0;
    const qint64 left = row->value(1).toLongLong() + m_window.count() - now;
    return std::max<qint64>(1, (left + 999) / 1000);
}

void AiRelayRate::removeExpired()
{
    m_db.execute(QStringLiteral("DELETE FROM ai_relay_calls WHERE window_start <= ?"),
                 { QDateTime::currentMSecsSinceEpoch() - m_window.count() });
}

// --- Relay -----------------------------------------------------------------------------

struct AiRelay::Target
{
    QByteArray kind; // the metrics label
    QByteArray key;
    HttpRequest request;
};

AiRelay::AiRelay(Database &db, CompanyStore &company, HttpClient &client, AiRelayLimits limits)
    : m_company(company)
    , m_client(client)
    , m_limits(limits)
    , m_rate(db, limits)
{ }

std::optional<std::pair<QString, QString>> AiRelay::split(const QString &requestPath)
{
    static const QRegularExpression relayPath(QStringLiteral("^/api/ai/relay/([^/]{1,128})(/.*)$"));
    const QRegularExpressionMatch match = relayPath.match(requestPath);
    if (!match.hasMatch())
        return std::nullopt;
    return std::make_pair(match.captured(1), match.captured(2));
}

std::variant<AiRelay::Target, ServerResponse>
AiRelay::target(const QString &providerId, const QString &path, const QString &userId)
{
    if (!m_company.aiEnabled()) {
        Metrics::instance().countAiRelayCall("unknown", 403);
        return refusal(403, QStringLiteral("AI extraction is turned off for the company."));
    }
    const Json providers = m_company.aiProviders(true);
    const Json *provider = enabledProvider(providers, providerId);
    if (!provider) {
        Metrics::instance().countAiRelayCall("unknown", 404);
        return refusal(404, QStringLiteral("No such AI provider."));
    }
    const QString kind = text(*provider, "provider");
    const QByteArray label = kind.toUtf8();
    const std::optional<QString> service = servicePath(kind, text(*provider, "model"), path);
    if (!service) {
        Metrics::instance().countAiRelayCall(label, 404);
        return refusal(404, QStringLiteral("This AI provider is not relayed at this path."));
    }
    if (const qint64 wait = m_rate.take(userId); wait > 0) {
        Metrics::instance().countAiRelayCall(label, 429);
        ServerResponse answer
            = refusal(429, QStringLiteral("AI relay rate limit reached. Please wait a moment."));
        answer.headers.append({ "Retry-After", QByteArray::number(wait) });
        return answer;
    }

    QString base = text(*provider, "baseUrl").trimmed();
    if (base.isEmpty())
        base = defaultOrigin(kind);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    Target call;
    call.kind = label;
    call.key = text(*provider, "apiKey").toUtf8();
    call.request.method = "POST";
    call.request.url = QUrl(base + *service);
    call.request.headers = keyHeaders(kind, call.key);
    call.request.timeout
        = kind == QLatin1String("ollama") ? m_limits.localTimeout : m_limits.hostedTimeout;
    call.request.maxBodyBytes = m_limits.maxAnswerBytes;
    // A redirect would carry the key on to wherever it points.
    call.request.followRedirects = false;
    return call;
}

namespace {

// The service's answer as the program gets it: status, type and body, with
// any copy of the key replaced.
ServerResponse forwarded(const HttpResponse &answer, const QByteArray &key)
{
    ServerResponse response;
    response.status = answer.status;
    const QByteArray type = answer.header("content-type");
    response.contentType = type.isEmpty() ? QByteArray("application/json") : type;
    response.body = answer.body;
    if (key.size() >= shortestScrubbedKey)
        response.body.replace(key, redactedKey);
    response.headers.append(qMakePair(QByteArray(AiRelay::relayedHeader), QByteArray("provider")));
    return response;
}

QCoro::Task<ServerResponse> call(HttpClient &client, QByteArray kind, QByteArray key,
                                 HttpRequest request)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int status = 0;
    ServerResponse response;
    try {
        const HttpResponse answer = co_await client.send(std::move(request));
        status = answer.status;
        response = forwarded(answer, key);
    } catch (const TransportError &error) {
        status = transportStatus(error.kind());
        response = refusal(status, transportFailure(error.kind()));
    }
    Metrics::instance().countAiRelayCall(kind, status);
    // Provider and status only: prompts and answers are the company's data.
    qCInfo(serverLog).noquote() << QStringLiteral("[ai-relay] %1 answered %2 in %3 ms")
                                       .arg(QString::fromUtf8(kind))
                                       .arg(status)
                                       .arg(elapsed.elapsed());
    co_return response;
}

} // namespace

QCoro::Task<ServerResponse> AiRelay::relay(QString providerId, QString path, QByteArray body,
                                           QString userId)
{
    std::variant<Target, ServerResponse> chosen = target(providerId, path, userId);
    if (auto *refused = std::get_if<ServerResponse>(&chosen))
        return ready(std::move(*refused));
    Target &target = std::get<Target>(chosen);
    target.request.body = std::move(body);
    return call(m_client, target.kind, target.key, std::move(target.request));
}
