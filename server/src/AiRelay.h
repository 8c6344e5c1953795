#pragma once

#include "HttpServer.h"
#include "ai/AIProvider.h"
#include "ai/OllamaProvider.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

class CompanyStore;
class Database;
class HttpClient;

// Largest provider request the program may have relayed: its prompts hold a
// page digest of a few thousand characters and the field list.
constexpr qsizetype aiRelayBodyLimit = 512 * 1024;

struct AiRelayLimits
{
    // The program's own limits for the hosted services and a local Ollama:
    // a relayed call gets as long as a direct one.
    std::chrono::milliseconds hostedTimeout = AIProvider::hostedRequestTimeout;
    std::chrono::milliseconds localTimeout = OllamaProvider::requestTimeout;
    // Largest provider answer passed on (answers hold one JSON object).
    qint64 maxAnswerBytes = 4 * 1024 * 1024;
    // Calls one user may have relayed within the window.
    int callsPerWindow = 30;
    std::chrono::milliseconds window { std::chrono::minutes(1) };

    std::chrono::milliseconds longestTimeout() const
    {
        return std::max(hostedTimeout, localTimeout);
    }
};

// Relayed calls per user, counted in the database so that every server
// process on it (and every database thread of each) shares one count: a
// team's several servers together allow a user the configured rate, not
// each of them. A user's window opens with their first call and lasts the
// configured time; a call is counted with one statement, so calls that two
// processes take at once are both counted and no read-then-write race lets
// one more through.
class AiRelayRate
{
public:
    // `db` must outlive the rate; used from its thread only.
    AiRelayRate(Database &db, const AiRelayLimits &limits);

    // Counts a call of `userId` and gives 0 when it may go ahead, else the
    // seconds until the user's window ends.
    qint64 take(const QString &userId);
    // Drops the windows that have ended.
    void removeExpired();

private:
    Database &m_db;
    const int m_calls;
    const std::chrono::milliseconds m_window;
};

// Passes a provider request of the program on to the company's configured AI
// service with the service's key, so keys never leave the server. Only the
// paths the program uses for the provider's kind are relayed; the answer
// comes back with the service's status and body (any copy of the key in it
// replaced). Bodies and keys are never written to the log.
class AiRelay
{
public:
    // `db`, `client` and `company` must outlive the relay; all on one thread.
    AiRelay(Database &db, CompanyStore &company, HttpClient &client, AiRelayLimits limits);

    // `path` is what followed the provider id in the request path.
    QCoro::Task<ServerResponse> relay(QString providerId, QString path, QByteArray body,
                                      QString userId);
    // Forgets the users' rate windows that have ended.
    void removeExpired() { m_rate.removeExpired(); }

    // The provider path of a relay request path ("/api/ai/relay/ID/REST"):
    // id and rest; nothing for another path.
    static std::optional<std::pair<QString, QString>> split(const QString &requestPath);
    // The answer header that marks an answer as the provider's own, so the
    // program tells a provider's 401 (a key the service refused) from the
    // server's (a session that expired).
    static constexpr const char *relayedHeader = "X-AI-Relay";

private:
    struct Target;
    // The call to make, or the refusal; both without the body.
    std::variant<Target, ServerResponse> target(const QString &providerId, const QString &path,
                                                const QString &userId);

    CompanyStore &m_company;
    HttpClient &m_client;
    AiRelayLimits m_limits;
    AiRelayRate m_rate;
};
