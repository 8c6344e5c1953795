// Parse and selector costs of the HTML engine on saved pages.
//
//   marbleweft-bench-html-parse [--repeat N] [--selectors FILE] [PAGES_DIR_OR_FILES...]
//
// Per page: size, median parse time (UTF-16 text to indexed-ready document),
// median time of the one-pass index, and median time to run every selector of
// the list once with first() and once with all(); then the medians over pages.

#include "extraction/html/Html.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

std::vector<html::Selector> loadSelectors(const QString &path)
{
    std::vector<html::Selector> selectors;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return selectors;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (auto selector = html::Selector::tryCompile(line))
            selectors.push_back(*selector);
        else
            std::fprintf(stderr, "skipping invalid selector: %s\n", qPrintable(line));
    }
    return selectors;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int repeat = 15;
    QString selectorsPath = QStringLiteral(MARBLEWEFT_DEFAULT_SELECTORS);
    QStringList inputs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--repeat" && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
        else if (args[i] == u"--selectors" && i + 1 < args.size())
            selectorsPath = args[++i];
        else
            inputs << args[i];
    }
    if (inputs.isEmpty())
        inputs << QStringLiteral(MARBLEWEFT_DEFAULT_PAGES_DIR);

    QStringList files;
    for (const QString &input : inputs) {
        const QFileInfo info(input);
        if (info.isDir()) {
            const QDir dir(input);
            for (const QString &name :
                 dir.entryList({ QStringLiteral("*.html"), QStringLiteral("*.htm") }, QDir::Files,
                               QDir::Name))
                files << dir.filePath(name);
        } else {
            files << input;
        }
    }

    const std::vector<html::Selector> selectors = loadSelectors(selectorsPath);
    const double baselineMb = peakRssMb();
    std::printf("%zu selectors, %d runs per page\n", selectors.size(), repeat);
    std::printf("%-40s %8s %9s %9s %9s %9s %7s\n", "page", "KB", "parse ms", "index ms", "first ms",
                "all ms", "ratio");

    std::vector<double> parses, indexes, firsts, alls, ratios;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QString text = QString::fromUtf8(file.readAll());
        std::vector<double> parse, index, first, all;
        for (int run = 0; run < repeat; ++run) {
            QElapsedTimer timer;
            timer.start();
            const auto document = html::Document::parse(text);
            parse.push_back(elapsedMs(timer));
            timer.restart();
            (void)document->root();
            index.push_back(elapsedMs(timer));
            timer.restart();
            int found = 0;
            for (const html::Selector &selector : selectors)
                found += document->first(selector).isNull() ? 0 : 1;
            first.push_back(elapsedMs(timer));
            timer.restart();
            for (const html::Selector &selector : selectors)
                found += int(document->all(selector).size());
            all.push_back(elapsedMs(timer));
            if (found < 0)
                std::puts("");
        }
        const double p = median(parse), i = median(index), f = median(first), a = median(all);
        // What the extractors add on top of parsing: the index plus one
        // first() and one all() per selector.
        const double ratio = (p + i + f + a) / p;
        std::printf("%-40s %8.1f %9.3f %9.3f %9.3f %9.3f %7.2f\n",
                    qPrintable(QFileInfo(path).fileName().left(40)), double(file.size()) / 1024.0,
                    p, i, f, a, ratio);
        parses.push_back(p);
        indexes.push_back(i);
        firsts.push_back(f);
        alls.push_back(a);
        ratios.push_back(ratio);
    }
    std::printf("%-40s %8s %9.3f %9.3f %9.3f %9.3f %7.2f\n", "median", "", median(parses),
                median(indexes), median(firsts), median(alls), median(ratios));
    // With one large page this shows the engine's share of peak memory: the
    // page text as UTF-16, its UTF-8 copy during parsing, the tree and indexes.
    std::printf("peak RSS %.1f MB (%.1f MB before the first page)\n", peakRssMb(), baselineMb);
    return 0;
}
