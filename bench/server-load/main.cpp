// Drives running marbleweft-server processes with N concurrent keep-alive
// connections: a sign-in phase, a configuration-read phase and a product
// creation phase. Prints requests per second and latency percentiles, and
// counts every answer that was lost or wrong. Loopback addresses only;
// every phase stops after its time or request budget.
//
//   marbleweft-server-load --url http://127.0.0.1:8080 [--url ...] --email E --password P
//                          [--connections 100] [--seconds 10] [--max-requests 200000]
//                          [--reads-only]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Upper bounds that main clamps --seconds and --connections to. The sign-in phase has its own
// fixed limit of 60 seconds.
constexpr int longestRunSeconds = 120;
constexpr int mostConnections = 1000;

// The tally of one phase. Its clients all write to it through a reference, so it has to outlive
// them; they share one event loop, so no lock is needed.
struct Figures
{
    std::vector<qint64> latenciesUs;
    // Counts wrong answers and also requests whose connection failed before the answer came. The
    // latter never reach `requests`, which counts complete answers only.
    int errors = 0;
    int requests = 0;
};

// One keep-alive connection that sends the requests its phase gives it, one
// after the other, and checks each answer.
class Client : public QObject
{
public:
    using NextRequest = std::function<QByteArray(Client &)>;

    Client(const QUrl &url, Figures &figures)
        : m_url(url)
        , m_figures(figures)
    {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { readAnswer(); });
        connect(&m_socket, &QTcpSocket::connected, this, [this] { sendNext(); });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            // A request in flight is counted as lost once. Clearing the flag lets sendNext go on
            // after the reconnect; the lost request is not repeated, the phase is asked for a new
            // one.
            if (m_waiting) {
                ++m_figures.errors;
                m_waiting = false;
            }
            // The 10 ms pause keeps a refused connection from being retried in a tight loop. With
            // `this` as context the timer is dropped if the client is destroyed first.
            if (m_running)
                QTimer::singleShot(10, this, [this] { reconnect(); });
        });
    }

    QString token;
    int expectedStatus = 200;

    // Sends at once on an open connection; otherwise the connected signal makes the first sendNext
    // call. Nothing moves until the event loop runs.
    void run(NextRequest next)
    {
        m_next = std::move(next);
        m_running = true;
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            sendNext();
        else
            reconnect();
    }
    // Only prevents further requests. An answer still on its way is read and counted as usual.
    void stop() { m_running = false; }
    bool idle() const { return !m_waiting; }
    // Unlike idle, this also says that no further request will follow.
    bool finished() const { return !m_running && !m_waiting; }
    std::function<void(Client &, const Json &)> onAnswer;

private:
    // Half an answer from the old connection would corrupt the next one, so the buffer goes first.
    // The abort returns the socket to the unconnected state that connectToHost needs.
    void reconnect()
    {
        m_buffer.clear();
        m_socket.abort();
        m_socket.connectToHost(m_url.host(), quint16(m_url.port()));
    }

    void sendNext()
    {
        // At most one request is open per connection, so each answer belongs to the last request
        // sent and one clock is enough.
        if (!m_running || m_waiting)
            return;
        const QByteArray request = m_next(*this);
        // An empty request is the phase's way of saying that it has no more work for this client.
        if (request.isEmpty()) {
            m_running = false;
            return;
        }
        m_waiting = true;
        // Started just before the write, so a latency covers sending, the server's work and the
        // arrival of the whole body, but not connecting.
        m_clock.start();
        m_socket.write(request);
    }

    // Runs for every piece that arrives. It keeps collecting until the head and the announced body
    // are both there, then judges the answer and sends the next request.
    void readAnswer()
    {
        m_buffer += m_socket.readAll();
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = m_buffer.left(headEnd);
        const qsizetype lengthAt = head.toLower().indexOf("content-length:");
        const qsizetype lineEnd = head.indexOf("\r\n", lengthAt);
        // The header name with its colon is 15 characters, so "Content-Length: 42" leaves " 42",
        // trimmed to 42. If it is the last header no line end follows, and -1 takes the rest of
        // the head. Without the header the body counts as empty.
        const qsizetype length = lengthAt < 0
            ? 0
            : head.mid(lengthAt + 15, lineEnd < 0 ? -1 : lineEnd - lengthAt - 15)
                  .trimmed()
                  .toLongLong();
        // The 4 is the blank line's "\r\n\r\n". A head of 120 bytes with a body of 42 is complete
        // at 166 bytes.
        if (m_buffer.size() < headEnd + 4 + length)
            return;
        // In "HTTP/1.1 200 OK" the status code starts at offset 9 and has three digits.
        const int status = head.mid(9, 3).toInt();
        const QByteArray body = m_buffer.mid(headEnd + 4, length);
        m_buffer.remove(0, headEnd + 4 + length);
        // Has to be cleared before sendNext below, which would otherwise return without sending.
        m_waiting = false;
        // With exceptions turned off, a body that is not JSON gives a discarded value. That is no
        // object, so the answer counts as an error instead of ending the run.
        const Json answer
            = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        const bool right
            = status == expectedStatus && answer.is_object() && answer.value("success", false);
        ++m_figures.requests;
        m_figures.latenciesUs.push_back(m_clock.nsecsElapsed() / 1000);
        if (!right)
            ++m_figures.errors;
        else if (onAnswer)
            onAnswer(*this, answer);
        sendNext();
    }

    QUrl m_url;
    Figures &m_figures;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    NextRequest m_next;
    QElapsedTimer m_clock;
    bool m_running = false;
    bool m_waiting = false;
};

// Builds the raw bytes of a request. HTTP/1.1 keeps the connection open by default, and a POST
// always states its length, even 0, so the server knows where the body ends.
QByteArray request(const QByteArray &method, const QByteArray &path, const QString &token,
                   const QByteArray &body = {})
{
    QByteArray out = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.isEmpty())
        out += "Authorization: Bearer " + token.toLatin1() + "\r\n";
    if (!body.isEmpty() || method == "POST")
        out += "Content-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

// Sorts the latencies in place, because the percentiles are read by position.
void report(QTextStream &out, const QString &phase, int connections, Figures &figures,
            double seconds)
{
    std::sort(figures.latenciesUs.begin(), figures.latenciesUs.end());
    auto percentile = [&](double p) {
        // Without this, size() - 1 below would wrap round on an empty list.
        if (figures.latenciesUs.empty())
            return 0.0;
        // With 10 latencies, p = 0.99 gives 9.9 and so index 9, the largest; p = 0.50 gives index
        // 5. The minimum keeps the index inside the list.
        const size_t at = std::min(figures.latenciesUs.size() - 1,
                                   size_t(p * double(figures.latenciesUs.size())));
        return double(figures.latenciesUs[at]) / 1000.0;
    };
    out << QStringLiteral(
               "%1 connections=%2 requests=%3 errors=%4 seconds=%5 rps=%6 p50_ms=%7 p99_ms=%8")
               .arg(phase, -14)
               .arg(connections)
               .arg(figures.requests)
               .arg(figures.errors)
               .arg(seconds, 0, 'f', 2)
               .arg(double(figures.requests) / std::max(seconds, 0.001), 0, 'f', 0)
               .arg(percentile(0.50), 0, 'f', 2)
               .arg(percentile(0.99), 0, 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Load generator for marbleweft-server (loopback only)."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("url"),
                       QStringLiteral("A server to drive; repeat to spread the load."),
                       QStringLiteral("URL") });
    parser.addOption({ QStringLiteral("email"), QStringLiteral("Account to sign in with."),
                       QStringLiteral("EMAIL") });
    parser.addOption({ QStringLiteral("password"), QStringLiteral("Its password."),
                       QStringLiteral("PASSWORD") });
    parser.addOption({ QStringLiteral("connections"), QStringLiteral("Concurrent connections."),
                       QStringLiteral("N"), QStringLiteral("100") });
    parser.addOption({ QStringLiteral("seconds"),
                       QStringLiteral("Length of the read and write phases."), QStringLiteral("S"),
                       QStringLiteral("10") });
    parser.addOption({ QStringLiteral("sign-ins"), QStringLiteral("Sign-ins in the sign-in phase."),
                       QStringLiteral("N"), QStringLiteral("40") });
    parser.addOption({ QStringLiteral("reads-only"),
                       QStringLiteral("Skip the product creation phase (comparisons of reads).") });
    parser.addOption({ QStringLiteral("max-requests"), QStringLiteral("Request budget per phase."),
                       QStringLiteral("N"), QStringLiteral("300000") });
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QList<QUrl> urls;
    for (const QString &value : parser.values(QStringLiteral("url"))) {
        const QUrl url(value);
        // The host is parsed as a literal address and never looked up, so a name such as localhost
        // is refused too.
        const QHostAddress host(url.host());
        if (!host.isLoopback()) {
            err << "only loopback addresses (127.0.0.0/8, ::1) may be driven: " << value
                << Qt::endl;
            return 2;
        }
        urls.append(url);
    }
    // Text that is no number converts to 0, which the lower bound turns into 1; the same holds for
    // the options below.
    const int connections
        = std::clamp(parser.value(QStringLiteral("connections")).toInt(), 1, mostConnections);
    const int seconds
        = std::clamp(parser.value(QStringLiteral("seconds")).toInt(), 1, longestRunSeconds);
    const int signIns = std::clamp(parser.value(QStringLiteral("sign-ins")).toInt(), 1, 1000);
    const int budget = std::max(1, parser.value(QStringLiteral("max-requests")).toInt());
    if (urls.isEmpty() || !parser.isSet(QStringLiteral("email"))) {
        err << "give --url and --email/--password" << Qt::endl;
        return 2;
    }
    const QByteArray credentials = QByteArray::fromStdString(
        Json { { "email", parser.value(QStringLiteral("email")).toStdString() },
               { "password", parser.value(QStringLiteral("password")).toStdString() } }
            .dump());

    std::vector<std::unique_ptr<Client>> clients;
    std::vector<std::unique_ptr<Figures>> phaseFigures;
    // Replaces the clients of the phase before, which closes their connections, and deals the
    // servers out in turn: with two URLs, clients 0, 2 and 4 get the first.
    auto makeClients = [&](int count, Figures &figures) {
        clients.clear();
        for (int i = 0; i < count; ++i)
            clients.push_back(std::make_unique<Client>(urls[i % urls.size()], figures));
    };
    // Runs until the clients are done, the time is up or the budget spent.
    auto runPhase = [&](int limitSeconds, Figures &figures) {
        // The clients must have been given their work with run before this. The returned seconds
        // include the wait for the last answers.
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Checked every 20 ms, so a phase can go somewhat past its request budget.
            const bool timeUp = clock.elapsed() > limitSeconds * 1000 || figures.requests >= budget;
            if (timeUp) {
                for (auto &client : clients)
                    client->stop();
            }
            const bool allIdle = std::all_of(clients.begin(), clients.end(),
                                             [](const auto &c) { return c->idle(); });
            const bool allDone = std::all_of(clients.begin(), clients.end(),
                                             [](const auto &c) { return c->finished(); });
            // Ends early when every client ran out of work. After the limit it waits for open
            // answers, but no longer than 30 seconds more: a 10-second phase ends by about 40.
            if (allDone || (timeUp && allIdle) || clock.elapsed() > (limitSeconds + 30) * 1000)
                QCoreApplication::quit();
        });
        poll.start(20);
        QCoreApplication::exec();
        return double(clock.nsecsElapsed()) / 1e9;
    };

    // 1. Sign-ins: Argon2id makes these the expensive requests.
    Figures signInFigures;
    // More clients than sign-ins would have nothing to send: 40 sign-ins with 100 connections use
    // 40 clients.
    const int signInClients = std::min(signIns, connections);
    makeClients(signInClients, signInFigures);
    QStringList tokens;
    // Shared by all the clients, so a quick one takes more sign-ins than a slow one. Whoever finds
    // it used up gets an empty request and finishes.
    int signInsLeft = signIns;
    for (auto &client : clients) {
        client->onAnswer = [&tokens](Client &, const Json &answer) {
            tokens.append(QString::fromStdString(answer.value("accessToken", std::string())));
        };
        client->run([&](Client &) {
            return signInsLeft-- > 0 ? request("POST", "/api/auth/login", {}, credentials)
                                     : QByteArray();
        });
    }
    double elapsed = runPhase(60, signInFigures);
    report(out, QStringLiteral("sign-in"), signInClients, signInFigures, elapsed);
    // An answer without an accessToken was stored as an empty string.
    tokens.removeAll(QString());
    // The later phases pick tokens modulo their number, which must not be zero.
    if (tokens.isEmpty()) {
        err << "no sign-in succeeded" << Qt::endl;
        return 1;
    }

    // 2. Configuration reads, as the program's start screen makes them.
    Figures readFigures;
    makeClients(connections, readFigures);
    static const QByteArray paths[] = { "/api/config/fields", "/api/config/ai",
                                        "/api/config/crm/connection-info", "/api/auth/me" };
    // One counter for all the clients, so the four paths get equal shares whatever each
    // connection's speed.
    int turn = 0;
    for (size_t i = 0; i < clients.size(); ++i) {
        // Tokens are reused in turn: with 40 tokens, connection 40 gets the first again.
        clients[i]->token = tokens[int(i) % tokens.size()];
        clients[i]->run([&](Client &c) { return request("GET", paths[turn++ % 4], c.token); });
    }
    elapsed = runPhase(seconds, readFigures);
    report(out, QStringLiteral("config-read"), connections, readFigures, elapsed);

    if (parser.isSet(QStringLiteral("reads-only"))) {
        // The clients refer to figures declared after them, which are destroyed first on return.
        clients.clear();
        return signInFigures.errors + readFigures.errors == 0 ? 0 : 1;
    }

    // 3. Product creation with attributes and a small picture.
    Figures writeFigures;
    makeClients(connections, writeFigures);
    const QByteArray product = QByteArray::fromStdString(
        Json { { "name", "Load chair" },
               { "list_price", 19.5 },
               { "categ_id", 1 },
               { "image_1920", std::string(4000, 'A') },
               { "attributes", Json { { "Size", Json::array({ "S", "M", "L" }) } } } }
            .dump());
    for (size_t i = 0; i < clients.size(); ++i) {
        clients[i]->token = tokens[int(i) % tokens.size()];
        // Creation is answered with 201; a plain 200 would count as an error here.
        clients[i]->expectedStatus = 201;
        clients[i]->run(
            [&](Client &c) { return request("POST", "/api/products", c.token, product); });
    }
    // Half the read phase's time, but at least a second, since 1 / 2 is 0 in whole numbers.
    elapsed = runPhase(std::max(1, seconds / 2), writeFigures);
    report(out, QStringLiteral("product-create"), connections, writeFigures, elapsed);
    clients.clear();
    return signInFigures.errors + readFigures.errors + writeFigures.errors == 0 ? 0 : 1;
}
