/*
 * Sends plain-text mails over SMTP through libcurl, on a single worker thread. send() builds the
 * complete message on the caller's thread, counts it as waiting and queues a job; the job runs
 * deliver(), during which libcurl pulls the bytes through readMessage(). Each job owns copies of
 * what it needs and shares only the waiting counter with the object. As send() has returned by
 * then, a failed delivery shows up in the log and not in its result.
 */
#include "MailRelay.h"

#include "ServerLog.h"

#include <QDateTime>
#include <QHostAddress>
#include <QLocale>
#include <curl/curl.h>
#include <mutex>

namespace {

// Mails that may wait for the relay at once; more are refused, so a flood of
// registrations cannot queue without bound.
constexpr int maximumWaitingMails = 100;

// The message and how far libcurl has read it; it must live until the transfer ends, as libcurl
// holds only a pointer to it.
struct Upload
{
    QByteArray bytes;
    qsizetype sent = 0;
};

// libcurl calls this until it returns 0, which marks the end of the mail. Ten bytes read through a
// buffer of four go out as 4, 4 and 2, then 0.
size_t readMessage(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t left = size_t(upload->bytes.size() - upload->sent);
    const size_t chunk = std::min(left, size * count);
    memcpy(buffer, upload->bytes.constData() + upload->sent, chunk);
    upload->sent += qsizetype(chunk);
    return chunk;
}

QByteArray message(const QString &from, const QString &to, const QString &subject,
                   const QString &text)
{
    // Mail headers need English day and month names, so the C locale is used whatever the system's
    // language; the fixed +0000 holds because the time is UTC.
    const QString date = QLocale::c().toString(QDateTime::currentDateTimeUtc(),
                                               QStringLiteral("ddd, dd MMM yyyy hh:mm:ss +0000"));
    QByteArray body = text.toUtf8();
    // SMTP lines end in CR LF. Existing pairs are first reduced to "\n", as otherwise "\r\n" would
    // turn into "\r\r\n".
    body.replace("\r\n", "\n").replace('\n', "\r\n");
    return "From: " + from.toUtf8() + "\r\nTo: " + to.toUtf8() + "\r\nSubject: " + subject.toUtf8()
        + "\r\nDate: " + date.toLatin1()
        + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
          "Content-Transfer-Encoding: 8bit\r\n\r\n"
        + body + "\r\n";
}

// Names are not resolved: any name but "localhost" gives a null address and counts as remote, even
// if it points to this machine.
bool isLoopback(const QString &host)
{
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// One mail through libcurl; the reason when it fails.
std::optional<QString> deliver(const MailRelayConfig &config, const QString &to,
                               const QByteArray &bytes)
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return QStringLiteral("libcurl could not start");
    // The user name is passed decoded through its own option below, so it is taken out of the URL.
    QUrl server = config.url;
    const QByteArray user = server.userName(QUrl::FullyDecoded).toUtf8();
    server.setUserInfo(QString());
    const QByteArray url = server.toEncoded();
    const QByteArray password = config.password.toUtf8();
    const QByteArray from = '<' + config.from.toUtf8() + '>';
    const QByteArray recipient = '<' + to.toUtf8() + '>';
    curl_slist *recipients = curl_slist_append(nullptr, recipient.constData());
    Upload upload { bytes };
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    // CURLUSESSL_ALL makes the transfer fail when the relay offers no STARTTLS, instead of going
    // on unencrypted. An smtps URL needs no such switch.
    if (server.scheme() == QLatin1String("smtp") && !isLoopback(server.host()))
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Limits the whole transfer, not just the connecting: there is one worker thread, and a relay
    // that hangs would otherwise hold up all later mails.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(config.timeout.count()));
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    // libcurl does not copy the recipient list, so it may be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK)
        return QString::fromUtf8(curl_easy_strerror(result));
    return std::nullopt;
}

} // namespace

std::optional<QString> MailRelayConfig::problem() const
{
    if (url.scheme() != QLatin1String("smtp") && url.scheme() != QLatin1String("smtps"))
        return QStringLiteral("--smtp-url must begin with smtp:// or smtps://");
    if (url.host().isEmpty())
        return QStringLiteral("--smtp-url needs the relay's host");
    if (!url.password().isEmpty())
        return QStringLiteral(
            "--smtp-url must not hold the password (other users see the command line); "
            "give it with --smtp-password-file");
    // deliver() puts the address between angle brackets and message() puts it on the From line, so
    // a bracket or a line break in it would garble either.
    if (!from.contains(QLatin1Char('@')) || from.contains(QLatin1Char('<'))
        || from.contains(QLatin1Char('\n')) || from.contains(QLatin1Char('\r')))
        return QStringLiteral("--smtp-from must be an e-mail address");
    return std::nullopt;
}

QString MailRelayConfig::displayName() const
{
    QUrl shown = url;
    shown.setUserInfo(QString());
    return shown.toString();
}

MailRelay::MailRelay(MailRelayConfig config)
    : m_config(std::move(config))
    , m_waiting(std::make_shared<std::atomic<int>>(0))
{
    // curl_global_init() acts on the whole process, so it runs once however many relays are
    // created.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_pool.setMaxThreadCount(1);
}

MailRelay::~MailRelay()
{
    // Blocks until the queued mails have been tried too, not only the one in transfer.
    m_pool.waitForDone();
}

bool MailRelay::send(const QString &to, const QString &subject, const QString &text)
{
    if (!isConfigured())
        return false;
    // fetch_add() gives the count before adding: the 100th mail sees 99 and is queued, the 101st
    // sees 100, gives its place back and is dropped. Adding first means that two callers at once
    // cannot both take the last place. The mail in transfer counts as well, since its place is
    // freed only after deliver().
    if (m_waiting->fetch_add(1) >= maximumWaitingMails) {
        m_waiting->fetch_sub(1);
        qCWarning(serverLog) << "[mail] too many mails wait for the relay; one was dropped";
        return false;
    }
    const QByteArray bytes = message(m_config.from, to, subject, text);
    m_pool.start([config = m_config, to, bytes, waiting = m_waiting] {
        if (const auto failure = deliver(config, to, bytes))
            qCWarning(serverLog) << "[mail] the relay" << config.displayName()
                                 << "did not take a mail:" << *failure;
        waiting->fetch_sub(1);
    });
    return true;
}
