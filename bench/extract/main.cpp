// Benchmark of the rule-based extraction over a folder of saved pages:
// per page and in total libxml2's own tree parse of the page's bytes beside
// our parse (from the decoded text and from the bytes), the whole extraction
// time (decoding, parsing and all five readers) and its ratio to our parse, and the peak heap while
// one page is read from its bytes and extracted, as a multiple of the page size (xsize: the
// bytes, the document, the readers and the text only where a reader needs it), the same reading
// from text decoded first (xtext), the shares of parsing alone (xparse) and of the readers alone
// (xread), and that of reading a fetched page as the program does (xfetch: its body held
// throughout, its text kept for later).
//
//   marbleweft-bench-extract [--repeat N] [--expected expected.json] [--min-mb M] [--readers]
//   [--extruct SCRIPT] PATH...
//
// PATH is a saved page or a folder of them (*.html). --expected takes each
// page's address from a corpus description (members "pages"[].file and
// "page_url") so shop selectors apply. --min-mb repeats a page's text until
// it is at least M megabytes, for the large-page memory check. --readers
// adds each reader's own time. --extruct SCRIPT times extruct on the same
// pages (bench/extract/extruct_times.py; run-comparison.sh installs it) and
// adds its time per page and how many times faster our whole extraction is.
//
//   marbleweft-bench-extract --score expected.json [--ai-config FILE] [-v]
//
// --score prints the accuracy table of a corpus (per field, the pages read
// right, scored as score_corpus.py scores); with --ai-config (the file
// marbleweft-extract takes) each enabled AI provider reads the same saved
// pages and gets a column beside the rules'. It calls the providers'
// services: run it by hand, never in CI.
//
//   marbleweft-bench-extract --crafted MB[,MB...] [--shape NAME] [--repeat N]
//   marbleweft-bench-extract --write-crafted DIR KB
//
// --crafted builds pages shaped to hit the readers' worst cases at each size
// and prints the time of a whole extraction (decoding, parsing, readers) per
// page and per megabyte: linear reading keeps ms/MB flat across sizes, and
// no 1 MB page may take more than 200 ms. --write-crafted saves them at one
// size, for the fuzz targets' seeds.

#include "CorpusScore.h"
#include "CraftedPages.h"
#include "HeapCounter.h"
#include "Median.h"
#include "extraction/PageDecoder.h"
#include "extraction/PageHeuristics.h"
#include "extraction/SiteSelectorReader.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"
#include "net/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#ifdef MARBLEWEFT_BENCH_LIBXML2
#include <libxml/HTMLparser.h>
#endif
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time the work takes on this thread: on a shared machine the
// wall-clock time mostly measures the other programs.
double medianMs(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        times.push_back(threadCpuMs() - start);
    }
    return median(times);
}

QHash<QString, QString> pageAddresses(const QString &expectedPath)
{
    QHash<QString, QString> addresses;
    if (expectedPath.isEmpty())
        return addresses;
    QFile file(expectedPath);
    if (!file.open(QIODevice::ReadOnly))
        return addresses;
    const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains("pages"))
        return addresses;
    for (const auto &page : json["pages"]) {
        if (page.value("file", nlohmann::json()).is_string()
            && page.value("page_url", nlohmann::json()).is_string())
            addresses.insert(
                QFileInfo(QString::fromStdString(page["file"].get<std::string>())).fileName(),
                QString::fromStdString(page["page_url"].get<std::string>()));
    }
    return addresses;
}

QStringList pagesIn(const QStringList &paths)
{
    QStringList pages;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir dir(path);
            for (const QString &name :
                 dir.entryList({ QStringLiteral("*.html"), QStringLiteral("*.htm") }, QDir::Files,
                               QDir::Name))
                pages.append(dir.filePath(name));
        } else {
            pages.append(path);
        }
    }
    return pages;
}

QList<double> parseSizes(const QString &text)
{
    QList<double> sizes;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const double size = piece.toDouble(); size > 0)
            sizes.append(size);
    }
    return sizes;
}

int runCrafted(const QList<double> &megabytes, int repeat, const QString &only)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    constexpr double budgetPerMegabyteMs = 200;
    const QString url = QStringLiteral("https://shop.example/p/crafted");
    const QByteArray contentType = "text/html; charset=utf-8";
    std::printf("%-24s %9s %10s %9s %7s  %s\n", "shape", "KB", "ms", "ms/MB", "xsize", "found");
    bool withinBudget = true;
    for (const crafted::Shape &shape : crafted::shapes()) {
        if (!only.isEmpty() && only != QLatin1String(shape.name))
            continue;
        for (const double size : megabytes) {
            const QByteArray bytes = shape.build(qsizetype(size * 1024 * 1024));
            const double pageMegabytes = double(bytes.size()) / (1024 * 1024);
            HeapCounter::setEnabled(true);
            HeapCounter::resetPeak();
            const long long baseline = HeapCounter::current();
            // Read as a fetched page is: from its bytes.
            const std::optional<ExtractedProduct> product
                = UrlProductExtractor::extractFromBody(bytes, contentType, url);
            const double peakBytes = double(HeapCounter::peak() - baseline);
            HeapCounter::setEnabled(false);
            // Large pages once: the figure to watch is the time per megabyte.
            const int runs = pageMegabytes > 2 ? 1 : repeat;
            const double ms = medianMs(
                [&] { (void)UrlProductExtractor::extractFromBody(bytes, contentType, url); }, runs);
            const double perMegabyte = ms / pageMegabytes;
            // Pages under a megabyte get the budget of a whole one.
            const bool slow = ms > budgetPerMegabyteMs * std::max(1.0, pageMegabytes);
            withinBudget = withinBudget && !slow;
            QString found = QStringLiteral("nothing");
            if (product) {
                found = QString::number(product->imageUrls.size()) + QStringLiteral(" img, ")
                    + QString::number(product->specifications ? product->specifications->size() : 0)
                    + QStringLiteral(" specs, price ")
                    + product->price.value_or(QStringLiteral("-"));
            }
            std::printf("%-24s %9.0f %10.1f %9.1f %7.1f  %s%s\n", shape.name,
                        double(bytes.size()) / 1024, ms, perMegabyte,
                        peakBytes / double(bytes.size()), qPrintable(found.left(60)),
                        slow ? "  OVER BUDGET" : "");
        }
    }
    std::printf("\n%s: every page within %.0f ms per MB (at least 1 MB)\n",
                withinBudget ? "pass" : "FAIL", budgetPerMegabyteMs);
    return withinBudget ? 0 : 1;
}

// extruct's median time per page (file name to milliseconds), from the
// script's one JSON object a line; empty when it cannot run.
QHash<QString, double> extructTimes(const QString &script, const QStringList &pages,
                                    const QHash<QString, QString> &addresses, int repeat)
{
    nlohmann::json urls = nlohmann::json::object();
    for (auto it = addresses.begin(); it != addresses.end(); ++it)
        urls[it.key().toStdString()] = it.value().toStdString();
    // Debian's own Python, where python3-extruct is installed (a python3
    // earlier on PATH may be another one).
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    QProcess python;
    python.start(
        interpreter,
        QStringList { script, QString::number(repeat), QString::fromStdString(urls.dump()) }
            + pages);
    QHash<QString, double> times;
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "extruct run failed: %s\n",
                     python.readAllStandardError().left(2000).constData());
        return times;
    }
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const nlohmann::json row = nlohmann::json::parse(line.toStdString(), nullptr, false);
        if (row.is_object() && row.contains("file") && row.contains("ms"))
            times.insert(QString::fromStdString(row["file"].get<std::string>()),
                         row["ms"].get<double>());
    }
    return times;
}

int writeCrafted(const QString &folder, double kilobytes)
{
    if (!QDir().mkpath(folder))
        return 1;
    for (const crafted::Shape &shape : crafted::shapes()) {
        QFile file(QDir(folder).filePath(QLatin1String(shape.name) + QStringLiteral(".html")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(shape.build(qsizetype(kilobytes * 1024)));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int repeat = 15;
    bool perReader = false;
    double minMegabytes = 0;
    QString expected;
    QList<double> craftedSizes;
    QString onlyShape;
    QString extructScript;
    QStringList paths;
    corpusscore::Options score;
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--repeat") && i + 1 < arguments.size())
            repeat = std::max(1, arguments[++i].toInt());
        else if (argument == QLatin1String("--expected") && i + 1 < arguments.size())
            expected = arguments[++i];
        else if (argument == QLatin1String("--readers"))
            perReader = true;
        else if (argument == QLatin1String("--extruct") && i + 1 < arguments.size())
            extructScript = arguments[++i];
        else if (argument == QLatin1String("--min-mb") && i + 1 < arguments.size())
            minMegabytes = arguments[++i].toDouble();
        else if (argument == QLatin1String("--crafted") && i + 1 < arguments.size())
            craftedSizes = parseSizes(arguments[++i]);
        else if (argument == QLatin1String("--shape") && i + 1 < arguments.size())
            onlyShape = arguments[++i];
        else if (argument == QLatin1String("--score") && i + 1 < arguments.size())
            score.expectedPath = arguments[++i];
        else if (argument == QLatin1String("--ai-config") && i + 1 < arguments.size())
            score.aiConfigPath = arguments[++i];
        else if (argument == QLatin1String("-v"))
            score.verbose = true;
        else if (argument == QLatin1String("--write-crafted") && i + 2 < arguments.size()) {
            const QString folder = arguments[++i];
            return writeCrafted(folder, arguments[++i].toDouble());
        } else
            paths.append(argument);
    }
    if (!craftedSizes.isEmpty())
        return runCrafted(craftedSizes, repeat, onlyShape);
    if (!score.expectedPath.isEmpty())
        return corpusscore::run(score);
    if (score.aiConfigPath) {
        std::fprintf(stderr, "--ai-config scores a corpus: give --score expected.json\n");
        return 2;
    }
    const QStringList pages = pagesIn(paths);
    if (pages.isEmpty()) {
        std::fprintf(stderr,
                     "usage: marbleweft-bench-extract [--repeat N] [--expected expected.json] "
                     "[--min-mb M] PATH...\n");
        return 2;
    }
    const QHash<QString, QString> addresses = pageAddresses(expected);
    const QHash<QString, double> extruct = extructScript.isEmpty()
        ? QHash<QString, double> {}
        : extructTimes(extructScript, pages, addresses, repeat);

    std::printf("%-40s %9s %9s %9s %9s %9s %6s %9s %6s %6s %6s %6s %6s %9s %6s  %s\n", "page", "KB",
                "libxml2", "text ms", "bytes ms", "extract", "ratio", "peak KB", "xsize", "xtext",
                "xparse", "xread", "xfetch", "extruct", "xfast", "found");
    std::vector<double> parseTimes, extractTimes, ratios, memoryRatios, libxmlTimes, textParseTimes;
    std::vector<double> fetchedMemoryRatios, textMemoryRatios;
    std::vector<double> extructMs, extructSpeedups, libxmlSpeedups;
    double parseTotal = 0, extractTotal = 0;
    for (const QString &path : pages) {
        const QString name = QFileInfo(path).fileName();
        const QString url = addresses.value(
            name, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());

        // Peak heap of one complete reading: bytes, decoded text, document, readers.
        HeapCounter::setEnabled(true);
        HeapCounter::resetPeak();
        const long long baseline = HeapCounter::current();
        QByteArray bytes;
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
                return 1;
            }
            bytes = file.readAll();
        }
        if (minMegabytes > 0) {
            const QByteArray one = bytes;
            while (bytes.size() < qsizetype(minMegabytes * 1024 * 1024))
                bytes += one;
        }
        const qsizetype pageSize = bytes.size();
        const auto product = UrlProductExtractor::extractFromBody(bytes, {}, url);
        const double peakBytes = double(HeapCounter::peak() - baseline);
        // The same reading from text decoded first, as callers that hold only
        // the text read it: the bytes, then the text, the document, readers.
        HeapCounter::resetPeak();
        const long long beforeText = HeapCounter::current() - pageSize;
        std::optional<QString> text = extraction::decodePage(bytes, {});
        if (!text) {
            std::fprintf(stderr, "%s: cannot be decoded\n", qPrintable(path));
            continue;
        }
        bytes.clear();
        bytes.squeeze();
        (void)UrlProductExtractor::extractFromPage(*text, url);
        const double textPeakBytes = double(HeapCounter::peak() - beforeText);
        // The document alone, over text already decoded.
        HeapCounter::resetPeak();
        const long long beforeParse = HeapCounter::current();
        (void)html::Document::parse(*text);
        const double parsePeakBytes = double(HeapCounter::peak() - beforeParse);
        // The readers alone, over a document already parsed.
        double readersPeakBytes = 0;
        {
            const auto document = html::Document::parse(*text);
            HeapCounter::resetPeak();
            const long long beforeReaders = HeapCounter::current();
            (void)UrlProductExtractor::extractFromDocument(*document, *text, url);
            readersPeakBytes = double(HeapCounter::peak() - beforeReaders);
        }
        // The reading of a fetched page as the program does it: the body
        // held by its response throughout, the page text kept for later.
        double fetchedPeakBytes = 0;
        {
            HttpResponse fetched;
            fetched.status = 200;
            fetched.headers = { { "Content-Type", "text/html" } };
            const UrlProductExtractor extractor(nullptr);
            HeapCounter::resetPeak();
            const long long beforeFetched = HeapCounter::current();
            if (minMegabytes > 0) {
                fetched.body = text->toUtf8();
            } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
                fetched.body = file.readAll();
            }
            std::shared_ptr<const QString> kept;
            (void)extractor.extractFromResponse(fetched, url, &kept);
            fetchedPeakBytes = double(HeapCounter::peak() - beforeFetched);
        }
        HeapCounter::setEnabled(false);

        // Side by side on the same bytes: libxml2's own tree parse, ours from
        // the decoded text, ours from the bytes. Ours include the indexes a
        // first query needs, so each gives a document ready to query.
        const QByteArray utf8 = text->toUtf8();
#ifdef MARBLEWEFT_BENCH_LIBXML2
        const double libxmlMs = medianMs(
            [&] {
                constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR
                    | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT;
                xmlFreeDoc(
                    htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options));
            },
            repeat);
#else
        const double libxmlMs = 0; // built without libxml2: no yardstick
#endif
        const double textParseMs
            = medianMs([&] { (void)html::Document::parse(*text)->root(); }, repeat);
        const double parseMs
            = medianMs([&] { (void)html::Document::parseUtf8(utf8)->root(); }, repeat);
        libxmlTimes.push_back(libxmlMs);
        textParseTimes.push_back(textParseMs);
        // The whole extraction as a fetched page goes through it: decoding,
        // parsing and all readers.
        HttpResponse response;
        response.status = 200;
        response.headers = { { "Content-Type", "text/html" } };
        if (minMegabytes > 0) {
            response.body = utf8;
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                response.body = file.readAll();
        }
        const UrlProductExtractor extractor(nullptr);
        const double extractMs
            = medianMs([&] { (void)extractor.extractFromResponse(response, url); }, repeat);
        const double ratio = extractMs / parseMs;
        parseTimes.push_back(parseMs);
        extractTimes.push_back(extractMs);
        ratios.push_back(ratio);
        memoryRatios.push_back(peakBytes / double(pageSize));
        fetchedMemoryRatios.push_back(fetchedPeakBytes / double(pageSize));
        textMemoryRatios.push_back(textPeakBytes / double(pageSize));
        parseTotal += parseMs;
        extractTotal += extractMs;
        QString found;
        if (product) {
            for (const auto &[field, value] :
                 { std::pair { "name", product->name }, std::pair { "price", product->price },
                   std::pair { "sku", product->sku }, std::pair { "brand", product->brand } }) {
                if (value)
                    found += QLatin1String(field) + QLatin1Char(' ');
            }
            found += QString::number(product->imageUrls.size()) + QStringLiteral(" img");
        } else {
            found = QStringLiteral("nothing");
        }
        if (perReader) {
            // Where the time beyond parsing goes, reader by reader.
            const auto document = html::Document::parse(*text);
            const SiteSelectors *shop = SiteSelectorRegistry::lookup(url);
            std::printf(
                "    shop %.2f  microdata %.2f  heuristics %.2f  json-ld %.2f  open graph %.2f  "
                "all with merging %.2f ms\n",
                shop ? medianMs(
                    [&] { (void)extraction::extractWithSiteSelectors(*document, *shop); }, repeat)
                     : 0.0,
                medianMs([&] { (void)extraction::extractMicrodata(*document); }, repeat),
                medianMs([&] { (void)extraction::extractFromCssSelectors(*document); }, repeat),
                medianMs([&] { (void)extraction::extractJsonLd(*text); }, repeat),
                medianMs([&] { (void)extraction::extractOpenGraph(*document); }, repeat),
                medianMs(
                    [&] { (void)UrlProductExtractor::extractFromDocument(*document, *text, url); },
                    repeat));
        }
        const double extructPageMs = extruct.value(name, 0);
        if (extructPageMs > 0) {
            extructMs.push_back(extructPageMs);
            extructSpeedups.push_back(extructPageMs / extractMs);
        }
        if (libxmlMs > 0)
            libxmlSpeedups.push_back(libxmlMs / parseMs);
        std::printf(
            "%-40s %9.0f %9.2f %9.2f %9.2f %9.2f %6.2f %9.0f %6.1f %6.1f %6.1f %6.1f %6.1f %9.2f "
            "%6.1f  %s\n",
            qPrintable(name.left(40)), double(pageSize) / 1024, libxmlMs, textParseMs, parseMs,
            extractMs, ratio, peakBytes / 1024, peakBytes / double(pageSize),
            textPeakBytes / double(pageSize), parsePeakBytes / double(pageSize),
            readersPeakBytes / double(pageSize), fetchedPeakBytes / double(pageSize), extructPageMs,
            extructPageMs > 0 ? extructPageMs / extractMs : 0.0, qPrintable(found));
    }

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n%zu pages, %d runs each (medians of thread processor time)\n", parseTimes.size(),
                repeat);
    std::printf("total     parse %.1f ms, extraction %.1f ms, ratio %.2f\n", parseTotal,
                extractTotal, extractTotal / parseTotal);
    std::printf(
        "parse     median libxml2 tree %.2f ms, ours from text %.2f ms, ours from bytes %.2f ms\n",
        median(libxmlTimes), median(textParseTimes), median(parseTimes));
    if (!libxmlSpeedups.empty())
        std::printf(
            "          ours from bytes %.1fx faster than libxml2's tree (median per page)\n",
            median(libxmlSpeedups));
    if (!extructMs.empty())
        std::printf("extract   median ours %.2f ms, extruct %.2f ms: %.1fx faster (median per page "
                    "%.1fx, slowest page %.1fx)\n",
                    median(extractTimes), median(extructMs),
                    median(extructMs) / median(extractTimes), median(extructSpeedups),
                    *std::min_element(extructSpeedups.begin(), extructSpeedups.end()));
    std::printf("per page  median parse %.2f ms, median extraction %.2f ms, median ratio %.2f, "
                "worst ratio %.2f\n",
                median(parseTimes), median(extractTimes), median(ratios),
                ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end()));
    std::printf("memory    median peak %.1fx page size, worst %.1fx; process max resident %ld KB\n",
                median(memoryRatios),
                memoryRatios.empty() ? 0
                                     : *std::max_element(memoryRatios.begin(), memoryRatios.end()),
                usage.ru_maxrss);
    std::printf("          from text decoded first: median peak %.1fx, worst %.1fx\n",
                median(textMemoryRatios),
                textMemoryRatios.empty()
                    ? 0
                    : *std::max_element(textMemoryRatios.begin(), textMemoryRatios.end()));
    std::printf("          fetched page as the program reads it: median peak %.1fx, worst %.1fx\n",
                median(fetchedMemoryRatios),
                fetchedMemoryRatios.empty()
                    ? 0
                    : *std::max_element(fetchedMemoryRatios.begin(), fetchedMemoryRatios.end()));
    return 0;
}
