#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

// What an operator's monitoring scrapes, in the Prometheus text format
// (version 0.0.4): requests, latencies, connections, database statements,
// sign-in failures and lockouts, CRM pushes and AI relay calls. Labels never
// carry user data: routes are path templates with ids folded, and each family
// holds a bounded number of series so hostile paths cannot grow it.
// Safe to call from the database threads.
class Metrics
{
public:
    static Metrics &instance();

    void recordRequest(const QByteArray &route, const QByteArray &method, int status,
                       std::chrono::nanoseconds took);
    void connectionOpened();
    void connectionClosed();
    void recordStatement(std::chrono::nanoseconds took, bool failed);
    void countSignInFailure();
    void countLockout();
    void countCrmPush(const QByteArray &system, const QByteArray &outcome);
    void countAiRelayCall(const QByteArray &provider, int status);

    QByteArray exposition() const;

    // Families hold at most this many label sets; later ones count as "other".
    static constexpr std::size_t maxSeriesPerFamily = 500;

private:
    using Labels = std::vector<std::pair<QByteArray, QByteArray>>;

    struct Histogram
    {
        std::vector<quint64> buckets; // cumulative counts are computed when written
        double sum = 0;
        quint64 count = 0;
        void observe(double seconds);
    };

    // The labels a new sample counts under: its own, or "other" once the
    // family is full.
    template<typename Family> static Labels bounded(const Family &family, Labels labels);

    mutable std::mutex m_mutex;
    std::map<Labels, quint64> m_requests;
    std::map<Labels, Histogram> m_requestSeconds;
    int m_openConnections = 0;
    Histogram m_statementSeconds;
    quint64 m_databaseErrors = 0;
    quint64 m_signInFailures = 0;
    quint64 m_lockouts = 0;
    std::map<Labels, quint64> m_crmPushes;
    std::map<Labels, quint64> m_aiRelayCalls;
};

// The route a request path counts under: segments that are numbers, ids,
// tokens or anything but plain lower-case words become ":id"; at most five
// segments, the rest ":more".
QByteArray routeLabel(const QString &path);
