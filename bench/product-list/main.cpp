// Prints what the product list panel costs when every product holds a large
// picture: building the cards (each picture decoded once), following a change
// of the list (typing in the form notifies on every key) and a repaint.
// Then what keeping the list on disk costs the interface thread: the first
// write of every picture (in pieces), each write after an edit, the write at
// quit and the restore at sign-in, with the longest the event loop waited.
// Usage: marbleweft-bench-product-list [products] [megabytes] [edits]
// (run with QT_QPA_PLATFORM=offscreen on a machine without a display).

#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "storage/DraftStore.h"
#include "ui/productlist/ProductCard.h"
#include "ui/productlist/ProductListPanel.h"
#include "viewmodels/product/ProductListKeeper.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// A JPEG of noise, which barely compresses, grown until it reaches `bytes`;
// `seed` makes each product's picture different.
QByteArray largePicture(qsizetype bytes, quint32 seed)
{
    int side = 800;
    QByteArray encoded;
    while (encoded.size() < bytes && side <= 4000) {
        QImage image(side, side, QImage::Format_RGB32);
        QRandomGenerator generator(seed);
        for (int y = 0; y < side; ++y)
            generator.fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), side);
        encoded.clear();
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 100);
        side += 200;
    }
    return encoded;
}

// The longest the event loop went without turning while `run` waited for
// `done`: a 1 ms timer that notes the gaps between its ticks.
struct LoopWatch
{
    QTimer ticker;
    QElapsedTimer sinceTick;
    double worstGapMs = 0;

    LoopWatch()
    {
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [this] {
            worstGapMs = std::max(worstGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
    }
    void start()
    {
        worstGapMs = 0;
        sinceTick.start();
        ticker.start();
    }
    void stop()
    {
        // The stretch since the last tick counts too: a write may end before any tick.
        worstGapMs = std::max(worstGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
        ticker.stop();
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Waits on the event loop until the keeper reports a write.
double waitForWrite(ProductListKeeper &keeper)
{
    QElapsedTimer timer;
    timer.start();
    bool written = false;
    const QMetaObject::Connection connection
        = QObject::connect(&keeper, &ProductListKeeper::written, [&written] { written = true; });
    while (!written)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

// On a list no panel shows, so the figures are the keeping's alone.
void benchKeeping(BackendApiClient &client, const std::vector<std::string> &pictures, int edits)
{
    ProductViewModel list(&client, {}, nlohmann::ordered_json::object(),
                          std::make_shared<BackendRepository>(&client), nullptr);
    for (size_t index = 0; index < pictures.size(); ++index) {
        if (index > 0)
            list.addProduct();
        list.updateProduct(QStringLiteral("name"), "Product " + std::to_string(index + 1));
        list.updateProduct(QStringLiteral("image_1920"), pictures[index]);
    }
    QTemporaryDir folder;
    auto drafts = std::make_shared<DraftStore>(folder.path());
    const QString user = QStringLiteral("id:bench");
    ProductListKeeper keeper(drafts, [&list, &user] {
        return ProductListKeeper::Snapshot { user, &list.products(), &list.productIds(),
                                             list.currentProductIndex(), true };
    });
    keeper.setWriteDelay(std::chrono::milliseconds(0));
    LoopWatch watch;

    watch.start();
    keeper.listChanged();
    const double firstMs = waitForWrite(keeper);
    watch.stop();
    const double firstGapMs = watch.worstGapMs;

    std::vector<double> editWrites;
    double editGapMs = 0;
    for (int edit = 0; edit < edits; ++edit) {
        list.updateProduct(QStringLiteral("name"), "Kept " + std::to_string(edit));
        watch.start();
        keeper.listChanged();
        editWrites.push_back(waitForWrite(keeper));
        watch.stop();
        editGapMs = std::max(editGapMs, watch.worstGapMs);
    }
    QFileInfo document(drafts->documentPath(user));

    QElapsedTimer timer;
    timer.start();
    keeper.writeNow();
    const double quitMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    const auto restored = keeper.restore(user);
    const double restoreMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("keeping on disk: first write of every picture %.0f ms, the loop waited at "
                "most %.1f ms\n",
                firstMs, firstGapMs);
    std::printf("keeping on disk: a write after an edit %.2f ms (median of %d), the loop waited "
                "at most %.1f ms; document %lld bytes\n",
                median(editWrites), edits, editGapMs, static_cast<long long>(document.size()));
    std::printf("keeping on disk: write at quit %.1f ms; restore at sign-in %.0f ms "
                "(%lld products)\n",
                quitMs, restoreMs,
                static_cast<long long>(restored ? restored->products.size() : 0));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int products = argc > 1 ? atoi(argv[1]) : 10;
    const int megabytes = argc > 2 ? atoi(argv[2]) : 5;
    const int edits = argc > 3 ? atoi(argv[3]) : 50;

    BackendApiClient client(QUrl(QStringLiteral("http://127.0.0.1:9")));
    ProductViewModel list(&client, {}, nlohmann::ordered_json::object(),
                          std::make_shared<BackendRepository>(&client), nullptr);
    std::vector<std::string> pictures;
    const QByteArray picture = largePicture(qsizetype(megabytes) * 1024 * 1024, 7);
    for (int index = 0; index < products; ++index) {
        // Distinct texts of the same size: the comment segment differs.
        QByteArray variant = picture;
        variant.insert(2, QByteArray("\xFF\xFE\x00\x06", 4) + QByteArray::number(1000 + index));
        pictures.push_back(variant.toBase64().toStdString());
    }

    QElapsedTimer decodeTimer;
    decodeTimer.start();
    const QImage once = ProductCard::decodePicture(pictures.front());
    const double decodeMs = double(decodeTimer.nsecsElapsed()) / 1e6;

    QWidget window;
    window.resize(1440, 900);
    auto *panel = new ProductListPanel(&list, {}, &window);
    panel->setGeometry(480, 64, 240, 640);
    window.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    for (int index = 0; index < products; ++index) {
        if (index > 0)
            list.addProduct();
        list.updateProduct(QStringLiteral("name"), "Product " + std::to_string(index + 1));
        list.updateProduct(QStringLiteral("image_1920"), pictures[size_t(index)]);
    }
    QApplication::processEvents();
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    for (int edit = 0; edit < edits; ++edit)
        list.updateProduct(QStringLiteral("name"), "Typed " + std::to_string(edit));
    const double editMs = double(timer.nsecsElapsed()) / 1e6 / qMax(1, edits);

    QPixmap target(panel->size());
    timer.restart();
    for (int frame = 0; frame < edits; ++frame)
        panel->render(&target);
    const double paintMs = double(timer.nsecsElapsed()) / 1e6 / qMax(1, edits);

    int withPicture = 0;
    for (const ProductCard *card : panel->cards())
        withPicture += card->hasPicture() ? 1 : 0;
    std::printf("products: %d, each with a %.2f MB picture (%.2f MB as Base64)\n", products,
                double(picture.size()) / (1024 * 1024),
                double(pictures.front().size()) / (1024 * 1024));
    std::printf("decoding one picture to %dx%d: %.0f ms\n", once.width(), once.height(), decodeMs);
    std::printf("adding them (each picture decoded once): %.0f ms, %.1f ms a product\n", buildMs,
                buildMs / qMax(1, products));
    std::printf("one change of the list (a key typed in the form): %.2f ms (mean of %d)\n", editMs,
                edits);
    std::printf("repaint of the panel: %.2f ms (mean of %d); cards with a picture: %d\n", paintMs,
                edits, withPicture);
    benchKeeping(client, pictures, edits);
    return 0;
}
