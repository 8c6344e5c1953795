/*
 * Turns command-line arguments into a list of inputs and runs one of three readers over them,
 * printing results to stdout and problems to stderr. parseExtractArguments comes first and gives
 * either the options or a message to print. runExtract then gets each page through readInput and
 * hands it to printListing or to UrlProductExtractor, while runAIExtract and runFacadeExtract
 * leave the fetching to a service. Inputs are handled one after another, and extracted products go
 * through productLine, so the three readers print their members in the same order.
 */
#include "ExtractCommand.h"

#include "ai/AIAnalysisService.h"
#include "common/BoundedJson.h"
#include "extraction/ExtractedProduct.h"
#include "extraction/ListingReader.h"
#include "extraction/PageDecoder.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "net/HttpClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <variant>
#include <vector>

namespace {

const char *const usage
    = "usage: marbleweft-extract [--repeat N] [--base-url URL] INPUT...\n"
      "       marbleweft-extract --ai-config FILE ADDRESS...\n"
      "       marbleweft-extract --webview ADDRESS...\n"
      "       marbleweft-extract --listing [--base-url URL] INPUT...\n"
      "  INPUT      a product page address (http/https) or a saved HTML file\n"
      "  --base-url the page address of the files that follow it\n"
      "  --repeat N run each extraction N times and add extractMs and parseMs (medians)\n"
      "  --ai-config FILE  read each address with the AI providers of FILE (the AI\n"
      "             configuration in the backend's form, each provider with its\n"
      "             apiKey) and add method, provider and fallbackReason\n"
      "  --listing  print the products a category or search page lists, one per\n"
      "             line: the address, or a JSON line with url, name and price when\n"
      "             the listing shows them; the next page's address goes to stderr\n"
      "  --webview  read each address with the extraction facade, which loads shops\n"
      "             that build their pages with scripts in a headless web view";

// Anything without one of these prefixes is taken as a file path, so a bare host name is looked up
// on disk.
bool isAddress(const QString &input)
{
    return input.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || input.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Needs at least one run, since an empty list has no middle element; the parser and the repeat
// test in runExtract see to that. An odd count gives the middle time, an even one the mean of the
// two middle times: 1, 2, 3 and 10 ms give middle = 2 and (2 + 3) / 2 = 2.5 ms, so one slow run
// hardly counts.
double medianMs(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// Keeps three decimals: 1.23456 becomes 1234.56, rounds to 1235 and comes back as 1.235.
double roundMs(double ms)
{
    return std::round(ms * 1000) / 1000;
}

void printLine(const nlohmann::ordered_json &line)
{
    // An indent of -1 keeps the record on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default handler would throw and end the run.
    const std::string text
        = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per record, so that a reader on a pipe has it before the next input is fetched.
    std::fflush(stdout);
}

void printError(const ExtractInput &input, const QString &message)
{
    std::fprintf(stderr, "marbleweft-extract: %s: %s\n", qPrintable(input.source),
                 qPrintable(message));
}

// The decoded page of a readable input, or an error message.
struct Page
{
    std::optional<HttpResponse> response; // addresses only
    QByteArray body; // saved pages only: read as a fetched body is
    std::optional<QString> text; // decoded page text, when it is a page
};

// The arguments are borrowed and must outlive the task, which runExtract ensures by awaiting it on
// the spot. A failure comes back as the QString alternative, so one bad input does not stop the
// others.
QCoro::Task<std::variant<Page, QString>>
readInput(const ExtractInput &input, const UrlProductExtractor &extractor, HttpClient *client)
{
    if (input.isAddress) {
        const QUrl url(input.source);
        if (!url.isValid() || url.host().isEmpty())
            co_return QStringLiteral("not a valid address");
        try {
            HttpResponse response = co_await client->send(extractor.pageRequest(url));
            if (response.status != 200)
                co_return QStringLiteral("HTTP status %1").arg(response.status);
            Page page;
            // Header and body are used before the response is moved into the page below. An image
            // gets no text, which is no error here: runExtract can still pass the whole response
            // to the extractor.
            const QByteArray contentType = response.header("content-type");
            if (!contentType.toLower().startsWith("image/"))
                page.text = extraction::decodePage(response.body, contentType);
            page.response = std::move(response);
            co_return page;
        } catch (const TransportError &error) {
            co_return error.message();
        }
    }
    QFile file(input.source);
    if (!file.open(QIODevice::ReadOnly))
        co_return file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself, it just gives fewer bytes, so the file's error state
    // is checked before they are used.
    if (file.error() != QFileDevice::NoError)
        co_return file.errorString();
    Page page;
    // A saved file has no Content-Type header, hence the empty one. Unlike a fetched page, a file
    // without decodable text is an error, so runExtract can count on text for each file.
    page.text = extraction::decodePage(bytes, {});
    if (!page.text)
        co_return QStringLiteral("the page is not valid text in its declared encoding");
    page.body = bytes;
    co_return page;
}

void printListing(const ExtractInput &input, const Page &page)
{
    const extraction::ListingPage listing
        = extraction::readListing(page.text.value_or(QString()), QUrl(input.pageUrl));
    for (const extraction::ListingEntry &entry : listing.entries) {
        const std::string url = entry.url.toString(QUrl::FullyEncoded).toStdString();
        // An entry with neither name nor price is printed as a bare address; with just one of them
        // it becomes a JSON line whose other member is null.
        if (!entry.name && !entry.price) {
            std::fwrite(url.data(), 1, url.size(), stdout);
            std::fputc('\n', stdout);
            continue;
        }
        nlohmann::ordered_json line { { "url", url } };
        line["name"] = entry.name ? nlohmann::ordered_json(entry.name->toStdString()) : nullptr;
        line["price"] = entry.price ? nlohmann::ordered_json(entry.price->toStdString()) : nullptr;
        printLine(line);
    }
    // printLine flushes for itself, but bare addresses may still sit in the buffer.
    std::fflush(stdout);
    if (listing.nextPage)
        std::fprintf(stderr, "next page: %s\n",
                     qPrintable(listing.nextPage->toString(QUrl::FullyEncoded)));
}

} // namespace

// Stops at the first problem. The help text also comes back as a message, so main treats it like a
// failed parse.
std::variant<ExtractOptions, QString> parseExtractArguments(const QStringList &arguments)
{
    ExtractOptions options;
    std::optional<QString> baseUrl;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Takes the value from "--name=value" or from the next argument, and then moves i on so
        // that the loop does not read the value again as an input. With "--repeat 5 a.html" it
        // gives "5" and leaves i at 1, and the next round starts at "a.html".
        const auto value = [&](const QString &name) -> std::optional<QString> {
            if (argument.startsWith(name + QLatin1Char('=')))
                return argument.mid(name.size() + 1);
            if (argument == name && i + 1 < arguments.size())
                return arguments[++i];
            return std::nullopt;
        };
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return QString::fromLatin1(usage);
        if (argument.startsWith(QLatin1String("--repeat"))) {
            bool ok = false;
            const auto text = value(QStringLiteral("--repeat"));
            // Without a value ok stays false, as it does for text that is no number. "--repeat=0"
            // parses but is refused by the range test, because 0 stands for no timing.
            options.repeat = text ? text->toInt(&ok) : 0;
            if (!ok || options.repeat < 1)
                return QStringLiteral("--repeat needs a whole number of at least 1\n")
                    + QString::fromLatin1(usage);
            continue;
        }
        if (argument.startsWith(QLatin1String("--base-url"))) {
            baseUrl = value(QStringLiteral("--base-url"));
            if (!baseUrl)
                return QStringLiteral("--base-url needs an address\n") + QString::fromLatin1(usage);
            continue;
        }
        if (argument.startsWith(QLatin1String("--ai-config"))) {
            options.aiConfigFile = value(QStringLiteral("--ai-config"));
            if (!options.aiConfigFile)
                return QStringLiteral("--ai-config needs a file\n") + QString::fromLatin1(usage);
            continue;
        }
        if (argument == QLatin1String("--webview")) {
            options.webView = true;
            continue;
        }
        if (argument == QLatin1String("--listing")) {
            options.listing = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--")))
            return QStringLiteral("unknown option %1\n").arg(argument) + QString::fromLatin1(usage);
        ExtractInput input;
        input.source = argument;
        input.isAddress = isAddress(argument);
        // The base address is fixed at the moment a file is met: in "a.html --base-url U b.html"
        // the first file keeps its own file address and the second gets U. The path is made
        // absolute first, so the file address does not depend on the working directory.
        if (input.isAddress)
            input.pageUrl = argument;
        else
            input.pageUrl = baseUrl
                ? *baseUrl
                : QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toString();
        options.inputs.append(input);
    }
    if (options.inputs.isEmpty())
        return QString::fromLatin1(usage);
    // Checked after the loop, because a mode option may follow the inputs it affects. A single
    // file among the addresses refuses the whole command line.
    if (options.aiConfigFile || options.webView) {
        if (options.aiConfigFile && options.webView)
            return QStringLiteral("--ai-config and --webview cannot be combined\n")
                + QString::fromLatin1(usage);
        if (options.repeat > 0)
            return QStringLiteral("--repeat times the plain pipeline only\n")
                + QString::fromLatin1(usage);
        for (const ExtractInput &input : std::as_const(options.inputs)) {
            if (!input.isAddress)
                return QStringLiteral(
                           "%1 is not an address; --ai-config and --webview read addresses only\n")
                           .arg(input.source)
                    + QString::fromLatin1(usage);
        }
    }
    return options;
}

// Rebuilds the record member by member, because ordered_json keeps insertion order and the two
// derived prices belong beside "price". record is const, so record[key] requires the key to exist:
// a key that toJson may leave out has to go in the loop that asks contains first.
nlohmann::ordered_json productLine(const std::optional<ExtractedProduct> &product)
{
    if (!product)
        return nullptr;
    const nlohmann::ordered_json record = product->toJson();
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const char *key : { "name", "description", "sku", "price" })
        line[key] = record[key];
    const auto cleanPrice = product->cleanPrice();
    line["cleanPrice"] = cleanPrice ? nlohmann::ordered_json(cleanPrice->toStdString()) : nullptr;
    const auto numericPrice = product->numericPrice();
    line["numericPrice"] = numericPrice ? nlohmann::ordered_json(*numericPrice) : nullptr;
    for (const char *key :
         { "currency", "brand", "category", "imageUrls", "url", "specifications", "rawData" })
        line[key] = record[key];
    for (const char *key : { "attributes", "variants" }) {
        if (record.contains(key))
            line[key] = record[key];
    }
    return line;
}

// options is taken by value so that the coroutine frame owns the inputs and references to them
// hold across each co_await; client is borrowed until the task ends. An unreadable input sets the
// status to 1, while a readable page without a product prints null and leaves it unchanged.
QCoro::Task<int> runExtract(ExtractOptions options, HttpClient *client)
{
    const UrlProductExtractor extractor(client);
    int status = 0;
    for (const ExtractInput &input : std::as_const(options.inputs)) {
        auto read = co_await readInput(input, extractor, client);
        if (auto *message = std::get_if<QString>(&read)) {
            printError(input, *message);
            status = 1;
            continue;
        }
        const Page &page = std::get<Page>(read);
        if (options.listing) {
            printListing(input, page);
            continue;
        }
        // Chooses the call by what readInput filled in: a response without text goes in whole, a
        // saved file as its raw bytes, and a fetched page as its decoded text. It is a lambda so
        // that the timing below repeats exactly the same work.
        const auto extract = [&]() -> std::optional<ExtractedProduct> {
            if (!page.text)
                return page.response ? extractor.extractFromResponse(*page.response, input.pageUrl)
                                     : std::nullopt;
            if (!page.response)
                return UrlProductExtractor::extractFromBody(page.body, {}, input.pageUrl);
            return UrlProductExtractor::extractFromPage(*page.text, input.pageUrl);
        };
        const std::optional<ExtractedProduct> product = extract();
        nlohmann::ordered_json line = productLine(product);
        // A null line has no members to add to, so it gets no timings. With a repeat of 3 the
        // extraction runs four times, the first one untimed; fetching is not part of either
        // figure. parseMs is null for a page without text.
        if (options.repeat > 0 && line.is_object()) {
            line["extractMs"] = roundMs(medianMs([&] { (void)extract(); }, options.repeat));
            line["parseMs"] = page.text
                ? nlohmann::ordered_json(roundMs(
                    medianMs([&] { (void)html::Document::parse(*page.text); }, options.repeat)))
                : nlohmann::ordered_json(nullptr);
        }
        printLine(line);
    }
    co_return status;
}

// Gives 2 when the configuration cannot be used, before an address is read, and 1 when at least
// one address gave no product.
QCoro::Task<int> runAIExtract(ExtractOptions options, HttpClient *client)
{
    QFile file(*options.aiConfigFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "marbleweft-extract: %s: %s\n", qPrintable(*options.aiConfigFile),
                     qPrintable(file.errorString()));
        co_return 2;
    }
    const QByteArray bytes = file.readAll();
    AIConfig config;
    try {
        config = AIConfig::fromJson(BoundedJson::parseOrThrow(bytes));
    } catch (const std::exception &error) {
        // Names the member, never a value: the file holds keys.
        std::fprintf(stderr, "marbleweft-extract: %s: not a usable AI configuration: %s\n",
                     qPrintable(*options.aiConfigFile), error.what());
        co_return 2;
    }

    const UrlProductExtractor extractor(client);
    // The service gets pointers to client and extractor, so both must outlive it; extractor is
    // declared first and therefore destroyed after it.
    AIAnalysisService service(std::move(config), client, &extractor);
    int status = 0;
    for (const ExtractInput &input : std::as_const(options.inputs)) {
        const ExtractionResult result = co_await service.analyzeUrl(input.source);
        nlohmann::ordered_json line = productLine(result.toProduct(input.source));
        // A missing product turns into an empty object, so its line still carries the three
        // members below and tells how the attempt went.
        if (!line.is_object()) {
            line = nlohmann::ordered_json::object();
            status = 1;
        }
        line["method"] = result.method == ExtractionMethod::AI ? "ai" : "ruleBased";
        line["provider"] = result.providerName
            ? nlohmann::ordered_json(result.providerName->toStdString())
            : nullptr;
        line["fallbackReason"] = result.fallbackReason
            ? nlohmann::ordered_json(result.fallbackReason->toStdString())
            : nullptr;
        printLine(line);
    }
    co_return status;
}

QCoro::Task<int> runFacadeExtract(ExtractOptions options, HttpClient *client)
{
    const UrlProductExtractor extractor(client);
    ProductExtractorService facade(&extractor,
                                   std::make_shared<WebViewProductExtractor>(&extractor));
    int status = 0;
    for (const ExtractInput &input : std::as_const(options.inputs)) {
        const std::optional<ExtractedProduct> product
            = co_await facade.extractFromUrl(input.source);
        if (!product)
            status = 1;
        printLine(productLine(product));
    }
    // Disposed once no extraction is pending and while the extractor it points to still exists.
    facade.dispose();
    co_return status;
}
