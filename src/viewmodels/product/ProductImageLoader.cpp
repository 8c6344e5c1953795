/*
 * Turns picture addresses into Base64 text and runs several such loads at once while reporting
 * them in list order. An address is either checked and cut in place (data:image/) or fetched over
 * HTTP, and a refusal on either path ends as an empty optional. firstPicture is a thin layer over
 * loadInOrder, which starts loadInto tasks. Each task puts its result into the shared
 * LoadedPictures map, and the loop reads results from that map, not from the tasks. The map is
 * held by shared_ptr, so tasks left running after an early stop still have somewhere to write.
 */
#include "viewmodels/product/ProductImageLoader.h"

#include "net/HttpClient.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <algorithm>
#include <deque>

namespace {

const QString dataImagePrefix = QStringLiteral("data:image/");
const QByteArray userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36";

// The match is case-sensitive and needs the whole scheme; a relative path gives false, and
// convertImageToBase64 then ends without a request.
bool isWebAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://"))
        || address.startsWith(QLatin1String("https://"));
}

// Decides by the bytes themselves, never by the server's content type, which
// error pages and misconfigured shops get wrong.
bool isPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only the format is detected, the picture is not decoded. Which formats count depends on the
    // Qt image plugins present at run time.
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

void logRefusal(const QString &text)
{
    qWarning().noquote() << text;
}

} // namespace

ProductImageLoader::ProductImageLoader(HttpClient &http, std::chrono::milliseconds timeLimit,
                                       qint64 maxBytes)
    : m_http(http)
    , m_timeLimit(timeLimit)
    , m_maxBytes(maxBytes)
{ }

QCoro::Task<std::optional<QString>> ProductImageLoader::convertImageToBase64(QString address)
{
    if (address.startsWith(dataImagePrefix))
        co_return decodeDataAddress(address);
    if (!isWebAddress(address))
        co_return std::nullopt;
    co_return co_await download(std::move(address));
}

std::optional<QString> ProductImageLoader::decodeDataAddress(const QString &address) const
{
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    // A missing comma gives -1, and a comma in last place leaves no data, so both are refused. The
    // log gets the first 30 characters because such an address can hold a whole picture.
    if (comma <= 0 || comma >= address.size() - 1) {
        logRefusal(QStringLiteral("[ImageAutoLoad] Malformed data URI: ") + address.left(30)
                   + QStringLiteral("..."));
        return std::nullopt;
    }
    // The text after the comma is returned as it came; decoding serves only as a check.
    // "data:image/png;base64,AAAA" has its comma at 21 and gives "AAAA".
    const QString data = address.mid(comma + 1);
    // Without the abort option Qt skips illegal characters, and damaged text would pass the check.
    const auto decoded
        = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        const QString error
            = decoded.decodingStatus == QByteArray::Base64DecodingStatus::IllegalPadding
            ? QStringLiteral("illegal padding")
            : decoded.decodingStatus == QByteArray::Base64DecodingStatus::IllegalInputLength
            ? QStringLiteral("illegal input length")
            : QStringLiteral("illegal character");
        logRefusal(QStringLiteral("[ImageAutoLoad] Invalid base64 in data URI: ") + error);
        return std::nullopt;
    }
    return data;
}

QCoro::Task<std::optional<QString>> ProductImageLoader::download(QString address)
{
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(address);
    request.headers.append({ "User-Agent", userAgent });
    request.timeout = m_timeLimit;
    request.maxBodyBytes = m_maxBytes;
    // Members are read before the await. After it the download uses only its own locals, free
    // functions and a static bound.
    HttpClient &http = m_http;

    HttpResponse response;
    try {
        response = co_await http.send(std::move(request));
    } catch (const TransportError &error) {
        logRefusal(QStringLiteral("[ImageAutoLoad] Exception downloading ") + address
                   + QStringLiteral(": ") + error.message());
        co_return std::nullopt;
    } catch (const std::exception &error) {
        logRefusal(QStringLiteral("[ImageAutoLoad] Exception downloading ") + address
                   + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }

    // Exactly 200 is accepted, so a 204 or 206 is refused like a 404.
    if (response.status != 200) {
        logRefusal(
            QStringLiteral("[ImageAutoLoad] HTTP %1 for: %2").arg(response.status).arg(address));
        co_return std::nullopt;
    }
    const qsizetype size = response.body.size();
    // 100 bytes are refused, 101 go on to the format check.
    if (size < minPictureBytes) {
        logRefusal(QStringLiteral("[ImageAutoLoad] Response too small (%1 bytes): %2")
                       .arg(size)
                       .arg(address));
        co_return std::nullopt;
    }
    if (!isPicture(response.body)) {
        logRefusal(
            QStringLiteral("[ImageAutoLoad] Not a picture (%1 bytes): %2").arg(size).arg(address));
        co_return std::nullopt;
    }
    co_return QString::fromLatin1(response.body.toBase64());
}

QCoro::Task<std::optional<QString>>
ProductImageLoader::firstPicture(QStringList addresses, std::shared_ptr<LoadedPictures> loaded)
{
    // Stays empty when the list is empty or every address fails. With A failing and B and C both
    // good, the callback returns true for A and false for B, and C's result is not looked at.
    std::optional<QString> chosen;
    co_await loadInOrder(
        std::move(addresses),
        [&chosen](const QString &address, const std::optional<QString> &picture) {
            if (picture) {
                chosen = picture;
                return false;
            }
            logRefusal(QStringLiteral("[ImageAutoLoad] Failed to download: ") + address);
            return true;
        },
        std::move(loaded));
    co_return chosen;
}

// Records the result as soon as the load ends, even when nobody awaits it any
// more, so a later step of the same fetch finds it.
QCoro::Task<> ProductImageLoader::loadInto(QString address, std::shared_ptr<LoadedPictures> loaded)
{
    std::optional<QString> picture = co_await convertImageToBase64(address);
    // A failure is recorded too, as an empty optional, so the same map keeps a bad address from
    // being tried twice.
    loaded->insert(address, std::move(picture));
}

QCoro::Task<> ProductImageLoader::loadInOrder(QStringList addresses, Settled settled,
                                              std::shared_ptr<LoadedPictures> loaded)
{
    // loadInto and the loop below exchange results through the map, so one is needed even when the
    // caller brings none.
    if (!loaded)
        loaded = std::make_shared<LoadedPictures>();
    // Tasks start running when created; awaiting them front to back keeps the
    // given order while up to maxConcurrentDownloads are in the window. An
    // address already loaded, or loading further ahead in the window, gets no
    // task of its own: its result is in `loaded` by the time it is reached.
    // Tasks left behind when the caller stops finish on their own.
    struct Pending
    {
        QString address;
        // Empty when the map or an earlier entry supplies the result.
        std::optional<QCoro::Task<>> load;
    };
    std::deque<Pending> running;
    qsizetype next = 0;
    // The entry being awaited has already left `running`, but fillWindow runs again only after
    // that load has ended, when `loaded` holds its address.
    auto isLoadingAhead = [&running](const QString &address) {
        return std::any_of(running.begin(), running.end(), [&address](const Pending &pending) {
            return pending.address == address;
        });
    };
    // Entries without a task take a place as well. For A, B, A, C, D the window holds A, B, the
    // second A without a task, and C; D starts once the first A has been reported.
    auto fillWindow = [&] {
        while (int(running.size()) < maxConcurrentDownloads && next < addresses.size()) {
            const QString &address = addresses.at(next++);
            if (loaded->contains(address) || isLoadingAhead(address))
                running.push_back({ address, std::nullopt });
            else
                running.push_back({ address, loadInto(address, loaded) });
        }
    };

    fillWindow();
    while (!running.empty()) {
        Pending pending = std::move(running.front());
        running.pop_front();
        if (pending.load)
            co_await std::move(*pending.load);
        // Front-to-back order means a repeated address is reached only after the entry that loads
        // it, so the lookup finds its result.
        if (!settled(pending.address, loaded->value(pending.address)))
            co_return;
        fillWindow();
    }
}
