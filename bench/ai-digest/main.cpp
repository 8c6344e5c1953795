// Benchmark of the AI page digest: per saved page the median time of the
// whole digest, of its raw-text part (everything but the visible text) and
// of the document parse the visible text needs,
// then the same for hostile pages built in memory: a 5 MB page, 20 000
// unclosed <meta tags, unclosed quotes and unclosed script blocks.
//
//   marbleweft-bench-ai-digest [--repeat N] PATH...
//
// PATH is a saved page or a folder of them (*.html).

#include "ai/PageDigest.h"
#include "extraction/PageDecoder.h"
#include "extraction/html/Html.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Calls the work back to back with no warm-up run and returns the middle time in milliseconds, so
// one slow run barely moves the result. `runs` must be at least 1: with no times, `middle - 1`
// would wrap around and index outside the vector.
double medianMs(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    // An even count has no single middle, so the two central times are averaged: 2, 3, 5 and 9 ms
    // give (3 + 5) / 2 = 4 ms.
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

void measure(const QString &name, const QString &text, int runs)
{
    const QString url = QStringLiteral("https://shop.example/p");
    PageContent content;
    // The digest of the last run stays in `content`, so the counts printed below need no extra,
    // untimed call.
    const double whole = medianMs([&] { content = PageDigest::digest(text, url); }, runs);
    // The Open Graph tags come first because the image search takes them as input.
    const double raw = medianMs(
        [&] {
            const auto og = PageDigest::extractOgTagsForAI(text);
            (void)PageDigest::extractJsonLdForAI(text);
            (void)PageDigest::extractImageUrlsForAI(text, url, og);
            (void)PageDigest::extractMetaDescription(text);
        },
        runs);
    const double parse = medianMs([&] { (void)html::Document::parse(text); }, runs);
    // The size is the decoded text's count of UTF-16 units divided by 1024, which can differ from
    // the file's size on disk.
    std::printf(
        "%-34s %9.2f KB %9.3f ms %9.3f ms %9.3f ms  jsonLd=%d og=%lld images=%lld text=%lld\n",
        qPrintable(name), double(text.size()) / 1024, whole, raw, parse, content.jsonLd ? 1 : 0,
        content.ogTags ? qint64(content.ogTags->size()) : 0LL, qint64(content.imageUrls.size()),
        qint64(content.textContent.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int runs = 5;
    // The option is recognised only in first place and with a value after it; anywhere else it is
    // taken as a path.
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--repeat")) {
        // `toInt` gives 0 for text that is no number, and the lower bound turns that into one run,
        // as `medianMs` needs.
        runs = std::max(1, arguments[1].toInt());
        arguments = arguments.mid(2);
    }

    QStringList files;
    for (const QString &path : std::as_const(arguments)) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QString &name :
                 QDir(path).entryList({ QStringLiteral("*.html") }, QDir::Files, QDir::Name))
                files.append(QDir(path).filePath(name));
        } else {
            // Existence is not checked here; a path that cannot be opened is skipped without a
            // message in the loop below.
            files.append(path);
        }
    }

    std::printf("%-34s %12s %12s %12s %12s\n", "page", "size", "digest", "raw-text part",
                "of it: parse");
    QString largest;
    for (const QString &file : std::as_const(files)) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            continue;
        const std::optional<QString> text = extraction::decodePage(input.readAll(), {});
        if (!text)
            continue;
        if (text->size() > largest.size())
            largest = *text;
        measure(QFileInfo(file).fileName(), *text, runs);
    }

    std::printf("\nhostile pages\n");
    // Without a decoded page the loop below would append an empty string forever.
    if (!largest.isEmpty()) {
        // Whole copies are added, so the result may pass the mark: a page of 2 Mi characters ends
        // at 6 Mi.
        QString big = largest;
        while (big.size() < 5 * 1024 * 1024)
            big += largest;
        measure(QStringLiteral("largest page repeated to 5 MB"), big, 3);
    }
    // The built pages use a fixed 3 runs, whatever `--repeat` says.
    measure(QStringLiteral("20000 unclosed <meta"),
            QStringLiteral("<meta property=\"og:title\" ").repeated(20000), 3);
    measure(QStringLiteral("20000 <meta content=\" unclosed"),
            QStringLiteral("<meta content=\"").repeated(20000), 3);
    measure(QStringLiteral("20000 unclosed ld+json scripts"),
            QStringLiteral("<script type=\"application/ld+json\">{").repeated(20000), 3);
    // The tag is 11 characters long, so 5242880 / 11 gives 476625 copies.
    measure(QStringLiteral("5 MB of <img src=x>"),
            QStringLiteral("<img src=x>").repeated(5 * 1024 * 1024 / 11), 3);
    return 0;
}
