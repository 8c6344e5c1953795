/*
 * Runs one provider's whole exchange: analyze() fetches the page, digests it into a prompt, posts
 * that and parses the JSON in the answer, while subclasses supply path, headers, body and the
 * place of the answer. A relay route swaps the origin and the credential headers. The work sits in
 * analyzeUnscrubbed(), whose failures may still hold the key; analyze() cleans them on the way
 * out. Tasks use this object and its HttpClient across suspensions, so both must outlive a running
 * task.
 */
#include "ai/AIProvider.h"

#include "ai/AIPrompt.h"
#include "ai/AIProviderException.h"
#include "common/BoundedJson.h"
#include "extraction/PageDecoder.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QElapsedTimer>
#include <cstring>
#include <exception>

namespace {

using Json = nlohmann::ordered_json;

const QString redacted = QStringLiteral("[redacted]");

// A failure whose text had to be cleaned; the chain only reads its text.
class ProviderFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

Json decodeBody(const QByteArray &body)
{
    return BoundedJson::parseOrThrow(body);
}

} // namespace

AIProvider::AIProvider(Settings settings, HttpClient *client)
    : m_settings(std::move(settings))
    , m_client(client)
{ }

AIProvider::~AIProvider() = default;

void AIProvider::setTimeLimits(std::chrono::milliseconds pageFetch,
                               std::chrono::milliseconds request)
{
    m_pageFetchTimeout = pageFetch;
    m_requestTimeout = request;
}

QString AIProvider::origin() const
{
    QString base;
    if (m_settings.relay)
        base = m_settings.relay->origin;
    else if (m_settings.baseUrl && !m_settings.baseUrl->trimmed().isEmpty())
        base = m_settings.baseUrl->trimmed();
    else
        base = defaultOrigin();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

qsizetype AIProvider::maxTextChars() const
{
    return AIPrompt::maxTextChars;
}

HttpRequest AIProvider::buildRequest(const QString &prompt) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(origin() + path());
    request.headers = credentialHeaders();
    request.headers.append(qMakePair(QByteArray("content-type"), QByteArray("application/json")));
    // The replace handler puts U+FFFD for bytes that are not valid UTF-8; the default handler
    // would throw.
    const std::string encoded = body(prompt).dump(-1, ' ', false, Json::error_handler_t::replace);
    request.body = QByteArray(encoded.data(), qsizetype(encoded.size()));
    request.timeout = m_requestTimeout.value_or(defaultRequestTimeout());
    // With redirects off, a 3xx answer comes back as it is and ends in httpError(), and the
    // credentials and prompt are not sent on to another address.
    request.followRedirects = false;
    return request;
}

QCoro::Task<PageContent> AIProvider::fetchPageContent(QString url)
{
    const QUrl pageUrl(url.trimmed());
    const QString scheme = pageUrl.scheme().toLower();
    // Only web pages: a copied file: address must not make the program read
    // local files and send them to a service.
    if (!pageUrl.isValid() || pageUrl.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw AIProviderException(QStringLiteral("Failed to fetch URL"),
                                  QStringLiteral("not a web address"), true);

    const UrlProductExtractor pageReader(m_client, m_pageFetchTimeout);
    const HttpResponse response = co_await m_client->send(pageReader.pageRequest(pageUrl));
    if (response.status != 200)
        throw AIProviderException(QStringLiteral("Failed to fetch URL"),
                                  QStringLiteral("HTTP %1").arg(response.status), true);
    // When decodePage() gives no text, the bytes are read as UTF-8, where bad sequences become
    // replacement characters instead of a failure.
    const std::optional<QString> text
        = extraction::decodePage(response.body, response.header("content-type"));
    co_return PageDigest::digest(text ? *text : QString::fromUtf8(response.body), url);
}

QCoro::Task<AIExtractionResult> AIProvider::analyze(QString url, QList<AIFieldDefinition> fields)
{
    try {
        co_return co_await analyzeUnscrubbed(std::move(url), std::move(fields));
    } catch (const AIProviderException &error) {
        // Rebuilt with clean texts and the same fallback flag. This handler must stay first: the
        // type is a std::runtime_error, and the next handler would lose the flag.
        throw AIProviderException(
            withoutKey(error.message()),
            error.details() ? std::optional<QString>(withoutKey(*error.details())) : std::nullopt,
            error.shouldFallback());
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        const QString clean = withoutKey(text);
        // With nothing to clean, rethrowing keeps the original type. Otherwise the type is given
        // up, since the text of a caught exception cannot be changed.
        if (clean == text)
            throw;
        throw ProviderFailure(clean.toStdString());
    }
}

QCoro::Task<AIExtractionResult> AIProvider::analyzeUnscrubbed(QString url,
                                                              QList<AIFieldDefinition> fields)
{
    QElapsedTimer elapsed;
    // Started before the page fetch, so latencyMs covers fetch, prompt and answer, a token renewal
    // included, but not the parsing.
    elapsed.start();

    const PageContent content = co_await fetchPageContent(url);
    logDigest(url, content);
    const QString prompt = AIPrompt::buildPrompt(url, content, fields, maxTextChars());
    logPrompt(prompt);

    const HttpResponse response = co_await sendPrompt(prompt);
    const qint64 latencyMs = elapsed.elapsed();

    if (response.status != 200)
        throw httpError(response.status, response.body);

    const Json body = decodeBody(response.body);
    const std::optional<QString> answer = answerText(body);
    // Logged before the check, so an absent answer shows as length 0. A present but empty text
    // passes the check and is left to parseJsonResponse().
    logAnswer(latencyMs, answer ? answer->size() : 0);
    if (!answer)
        throw AIProviderException(QStringLiteral("Empty response from ") + word(), std::nullopt,
                                  true);

    AIExtractionResult result;
    result.data = AIPrompt::parseJsonResponse(*answer);
    logParsed(qsizetype(result.data.size()));
    result.providerName = m_settings.name;
    result.providerType = type();
    result.latencyMs = latencyMs;
    co_return result;
}

// With a relay, keyHeaders() is not called at all, so other headers a subclass returns there, such
// as Claude's anthropic-version, are left out too.
QList<QPair<QByteArray, QByteArray>> AIProvider::credentialHeaders() const
{
    if (!m_settings.relay)
        return keyHeaders();
    const std::optional<QString> token
        = m_settings.relay->tokens ? m_settings.relay->tokens->accessToken() : std::nullopt;
    if (!token)
        return {}; // the relay answers 401, as to anyone signed out
    return { { "Authorization", "Bearer " + token->toUtf8() } };
}

QCoro::Task<HttpResponse> AIProvider::sendPrompt(QString prompt)
{
    const std::shared_ptr<AccessTokenSource> tokens
        = m_settings.relay ? m_settings.relay->tokens : nullptr;
    // The token this request carries (the source may renew it meanwhile).
    const QString sentWith = tokens ? tokens->accessToken().value_or(QString()) : QString();
    HttpResponse response = co_await m_client->send(buildRequest(prompt));
    // Goes on only for a 401 without the relayed mark. A marked 401 is the service refusing its
    // key, which a new user token cannot cure.
    if (!tokens || response.status != 401 || !response.header(AIRelayHeaders::relayed).isEmpty())
        co_return response;
    // The backend's own 401: the token expired since the backend client
    // last renewed it.
    if (co_await tokens->renewAccessToken(sentWith))
        response = co_await m_client->send(buildRequest(prompt));
    // There is one retry at most, built anew so that it reads the renewed token. A second 401 is
    // returned as it is, and so is the first when renewal reports false.
    co_return response;
}

AIProviderException AIProvider::httpError(int status, const QByteArray &body) const
{
    const QString message = errorMember(decodeBody(body));
    // This line is written before analyze() can clean the text, so the key is taken out here. The
    // exception keeps the raw message for analyze() to clean.
    logHttpError(status, withoutKey(message));
    return AIProviderException(message, QStringLiteral("HTTP %1").arg(status),
                               AIProviderException::shouldFallbackForError(message));
}

// Only the literal step "[0]" selects from a list; other steps are object keys. The result points
// into body, so body must outlive it. For {"error":"busy"} the path "error", "message" gives null,
// as a text has no members.
const Json *AIProvider::follow(const Json &body, std::initializer_list<const char *> path)
{
    const Json *at = &body;
    for (const char *step : path) {
        if (std::strcmp(step, "[0]") == 0) {
            if (!at->is_array() || at->empty())
                return nullptr;
            at = &at->front();
            continue;
        }
        if (!at->is_object())
            return nullptr;
        const auto it = at->find(step);
        if (it == at->end())
            return nullptr;
        at = &*it;
    }
    return at;
}

std::optional<QString> AIProvider::textAt(const Json &body,
                                          std::initializer_list<const char *> path)
{
    const Json *value = follow(body, path);
    if (!value || value->is_null())
        return std::nullopt;
    // Throws a type error for numbers, lists and objects.
    return QString::fromStdString(value->get<std::string>());
}

QString AIProvider::errorMember(const Json &body)
{
    return textAt(body, { "error", "message" }).value_or(QStringLiteral("Unknown error"));
}

QString AIProvider::withoutKey(QString text) const
{
    // Replacing an empty text would insert the mark between all characters, and a relayed provider
    // may have no key.
    if (!m_settings.apiKey.isEmpty())
        text.replace(m_settings.apiKey, redacted);
    return text;
}
