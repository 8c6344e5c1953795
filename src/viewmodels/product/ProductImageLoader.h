#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HttpClient;

// What the addresses loaded so far gave (a picture as Base64 text, or
// nothing). The steps of one fetch share one, so a page's pictures are
// downloaded once although the clipboard and the form both want them.
using LoadedPictures = QHash<QString, std::optional<QString>>;

// Turns the picture addresses of an extracted product into Base64 text for the
// product's image field. Downloads go through the program's HTTP client; only
// bytes the image reader recognises as a picture are kept, and a download is
// cut off once it passes the size bound, so an error page or a huge answer
// never becomes the product's picture. Never throws: refusals are logged.
//
// Downloads still running when a result has been chosen finish on their own
// within the time limit; the HTTP client must outlive them.
class ProductImageLoader
{
public:
    static constexpr std::chrono::milliseconds downloadTimeLimit { 10000 };
    static constexpr qint64 maxPictureBytes = 20 * 1024 * 1024;
    // Enough to hide most of the waiting for slow shops without opening a
    // connection per picture on a page that lists dozens.
    static constexpr int maxConcurrentDownloads = 4;
    // Anything this short is a placeholder or an error, not a product picture.
    static constexpr qint64 minPictureBytes = 101;

    explicit ProductImageLoader(HttpClient &http,
                                std::chrono::milliseconds timeLimit = downloadTimeLimit,
                                qint64 maxBytes = maxPictureBytes);

    // The picture behind one address (a data:image/ address or an http(s)
    // download) as Base64 text; nothing when it is not a usable picture.
    QCoro::Task<std::optional<QString>> convertImageToBase64(QString address);

    // The first address, in the given order, that yields a picture. Several
    // are downloaded at a time, but a later address never wins over an
    // earlier one that succeeds. Each earlier failure is logged. Addresses
    // already in `loaded` are not loaded again; new results are added to it.
    QCoro::Task<std::optional<QString>> firstPicture(QStringList addresses,
                                                     std::shared_ptr<LoadedPictures> loaded = {});

    // Gets told the result of one address; gives false to stop loading.
    using Settled
        = std::function<bool(const QString &address, const std::optional<QString> &picture)>;
    // Loads every address, several at a time, and tells `settled` about each
    // in the given order, as soon as it and every earlier one are done. An
    // address is loaded once however often it is listed; results are taken
    // from and added to `loaded` (a load an earlier call left running is not
    // waited for: its address is loaded again).
    QCoro::Task<> loadInOrder(QStringList addresses, Settled settled,
                              std::shared_ptr<LoadedPictures> loaded = {});

private:
    std::optional<QString> decodeDataAddress(const QString &address) const;
    QCoro::Task<std::optional<QString>> download(QString address);
    QCoro::Task<> loadInto(QString address, std::shared_ptr<LoadedPictures> loaded);

    HttpClient &m_http;
    std::chrono::milliseconds m_timeLimit;
    qint64 m_maxBytes;
};
