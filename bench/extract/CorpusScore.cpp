/*
 * Scores how well product fields are read from saved pages against a corpus's recorded values, and
 * prints the result as a table. The corpus is loaded into Page records, and each page's bytes go
 * first through the rule-based extractor and then, if an AI configuration was given, through each
 * provider in turn. Every answer is reduced to a Reading, so rules and providers are compared by
 * the same code, and is added to the Score of its column. Providers fetch through a network
 * manager that answers for the saved addresses, so a page has to be registered there before a
 * provider is asked about it.
 */
#include "CorpusScore.h"

#include "Median.h"
#include "ai/AIAnalysisService.h"
#include "ai/AIConfig.h"
#include "ai/AIFieldDefinition.h"
#include "ai/AIProvider.h"
#include "ai/ExtractionResult.h"
#include "common/BoundedJson.h"
#include "extraction/CurrencyText.h"
#include "extraction/ElementChecks.h"
#include "extraction/PageDecoder.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace corpusscore {

namespace {

using Json = nlohmann::ordered_json;

// These are both the member names looked up in a page's expected values and the rows of the table.
// A field's position here is its index in Score::right and Score::counted.
constexpr std::array<const char *, 5> fields = { "name", "price", "currency", "brand", "sku" };

// A saved page as its shop served it: status 200, the page's bytes.
class SavedPageReply : public QNetworkReply
{
public:
    SavedPageReply(const QNetworkRequest &request, QByteArray body, QObject *parent)
        : QNetworkReply(parent)
        , m_body(std::move(body))
    {
        // QNetworkReply leaves request, address and operation unset, so the subclass fills them in
        // itself, before the reply can be seen by its caller.
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
        setHeader(QNetworkRequest::ContentLengthHeader, m_body.size());
        // Unbuffered makes reads go straight to readData, so m_offset alone tells how much has
        // been consumed.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Announced once the caller has connected, as a network reply does.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT metaDataChanged();
            Q_EMIT readyRead();
            // Marked finished before the signal goes out, so a slot that asks isFinished() is told
            // true.
            setFinished(true);
            Q_EMIT finished();
        });
    }

    // QNetworkReply demands an override; with the whole body already in memory there is no
    // transfer to stop.
    void abort() override { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        // The base class adds whatever QIODevice holds in its own buffer, such as bytes put back
        // with ungetChar.
        return (m_body.size() - m_offset) + QNetworkReply::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, m_body.size() - m_offset);
        // On a sequential device -1 means that no more data will come, while 0 would mean none for
        // the moment.
        if (count <= 0)
            return -1;
        std::memcpy(data, m_body.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};

// Serves the corpus's pages at their addresses; everything else (the AI
// services) goes to the network.
class SavedPageNetwork : public QNetworkAccessManager
{
public:
    // Adding an address again replaces its bytes, so two corpus pages with the same address are
    // each served during their own turn in run.
    void add(const QUrl &address, const QByteArray &body) { m_pages.insert(address, body); }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        // The program's client sends every request as a custom one.
        const bool isGet = operation == GetOperation
            || (operation == CustomOperation
                && request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray() == "GET");
        if (isGet) {
            // The whole address has to be equal, query included; a GET for a variant of it goes
            // out to the network. The reply is a child of this manager, which frees it at the
            // latest when it is destroyed itself.
            if (const auto it = m_pages.constFind(request.url()); it != m_pages.constEnd())
                return new SavedPageReply(request, *it, this);
        }
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }

private:
    QHash<QUrl, QByteArray> m_pages;
};

struct Page
{
    QString file;
    QString address; // the page's own, or one made up for a page saved without it
    Json expected;
    // Further accepted values: each member is named after a field and holds a list, and a match
    // with one entry is enough.
    Json alternatives;
};

// What a reader gave for the scored fields; price as a number.
struct Reading
{
    std::optional<QString> name;
    std::optional<double> price;
    std::optional<QString> currency;
    std::optional<QString> brand;
    std::optional<QString> sku;
};

// Without a product the Reading is empty but is still scored, and an empty field is the right
// answer where no value is expected.
Reading readingOf(const std::optional<ExtractedProduct> &product, const QString &address)
{
    if (!product)
        return {};
    Reading reading { product->name, product->numericPrice(), product->currency, product->brand,
                      product->sku };
    // An answer may give a sign ("€") where the rules give a code.
    static const QRegularExpression isoCode(QStringLiteral("^[A-Z]{3}$"));
    // Three capitals are kept as they stand, without a check that such a code exists. Anything
    // else, "eur" as well as "€", is converted with the help of the page's host.
    if (reading.currency && !isoCode.match(*reading.currency).hasMatch())
        reading.currency = extraction::currencyCode(*reading.currency, QUrl(address).host());
    return reading;
}

// A reference recorded as the number 4711 becomes the text "4711" and can match a text answer.
// Null, booleans, lists and objects give nothing, which matches treats as a miss.
std::optional<QString> textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return std::nullopt;
}

bool matches(const char *field, const Reading &got, const Json &want)
{
    const QString name = QString::fromLatin1(field);
    if (name == QLatin1String("price")) {
        // The tolerance is half a cent: for an expected 49.90, a reading of 49.904 is right and
        // 49.91 is wrong. A price recorded as a string does not match.
        return got.price && want.is_number() && std::abs(*got.price - want.get<double>()) <= 0.005;
    }
    // The last branch takes every remaining name as the sku, here and in isAbsent, so a field
    // added to the list above needs its own branch in both.
    const std::optional<QString> &value = name == QLatin1String("name") ? got.name
        : name == QLatin1String("currency")                             ? got.currency
        : name == QLatin1String("brand")                                ? got.brand
                                                                        : got.sku;
    const std::optional<QString> wanted = textOf(want);
    return value && wanted
        && extraction::collapseWhitespace(*value) == extraction::collapseWhitespace(*wanted);
}

// Decides the fields for which no value is expected. An empty text counts as a value, since only
// the optional itself is tested.
bool isAbsent(const char *field, const Reading &got)
{
    const QString name = QString::fromLatin1(field);
    if (name == QLatin1String("price"))
        return !got.price;
    if (name == QLatin1String("name"))
        return !got.name;
    if (name == QLatin1String("currency"))
        return !got.currency;
    return name == QLatin1String("brand") ? !got.brand : !got.sku;
}

// Right and counted per field for one column of the table.
struct Score
{
    QString title;
    std::array<int, fields.size()> right {};
    std::array<int, fields.size()> counted {};
    int failures = 0; // pages the reader gave nothing for because it failed
    // Milliseconds, one entry per answer; it stays empty for the rules column.
    std::vector<double> latencies;

    void add(const Page &page, const Reading &got, bool verbose)
    {
        for (size_t f = 0; f < fields.size(); ++f) {
            const char *field = fields[f];
            // A member that is missing and one recorded as null both arrive here as null.
            const Json want = page.expected.value(field, Json());
            const bool optional
                = QByteArrayView(field) == "brand" || QByteArrayView(field) == "sku";
            if (want.is_null() && optional)
                continue; // not recorded
            ++counted[f];
            // A null that gets this far belongs to name, price or currency and means the page has
            // no such value. With a null price, reading 49.90 counts as wrong and reading nothing
            // as right.
            bool ok = want.is_null() ? isAbsent(field, got) : matches(field, got, want);
            if (!ok && page.alternatives.contains(field)) {
                for (const Json &alternative : page.alternatives[field])
                    ok = ok || matches(field, got, alternative);
            }
            right[f] += ok ? 1 : 0;
            if (verbose && !ok)
                std::fprintf(stderr, "%-14s %-36s %-8s want %s\n", qPrintable(title.left(14)),
                             qPrintable(QFileInfo(page.file).fileName().left(36)), field,
                             want.dump().substr(0, 60).c_str());
        }
    }
};

// Gives nothing when the file cannot be read or has no "pages" list. An empty list is accepted and
// leads to a table of 0 pages.
std::optional<std::vector<Page>> readCorpus(const QString &expectedPath)
{
    QFile file(expectedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(expectedPath), qPrintable(file.errorString()));
        return std::nullopt;
    }
    const Json corpus = BoundedJson::parse(file.readAll());
    if (!corpus.is_object() || !corpus.contains("pages") || !corpus["pages"].is_array()) {
        std::fprintf(stderr, "%s: no \"pages\" list\n", qPrintable(expectedPath));
        return std::nullopt;
    }
    // Page files are looked up beside expected.json, not in the working directory.
    const QString folder = QFileInfo(expectedPath).absolutePath();
    std::vector<Page> pages;
    for (const Json &entry : corpus["pages"]) {
        // Entries without a file name are dropped silently and are not in the printed page count.
        if (!entry.is_object() || !entry.value("file", Json()).is_string())
            continue;
        Page page;
        page.file
            = folder + QLatin1Char('/') + QString::fromStdString(entry["file"].get<std::string>());
        const Json address = entry.value("page_url", Json());
        // A provider fetches web addresses only: a page saved without its
        // own gets one of a reserved domain.
        page.address = address.is_string()
            ? QString::fromStdString(address.get<std::string>())
            : QStringLiteral("https://corpus.invalid/") + QFileInfo(page.file).fileName();
        // With no "expected" member, name, price and currency all count as values that should be
        // absent.
        page.expected = entry.value("expected", Json::object());
        page.alternatives = entry.value("alternatives", Json::object());
        pages.push_back(std::move(page));
    }
    return pages;
}

// Whatever the parsing or fromJson throws as a std::exception ends as an empty result, which run
// turns into exit status 2.
std::optional<AIConfig> readAIConfig(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    try {
        return AIConfig::fromJson(BoundedJson::parseOrThrow(file.readAll()));
    } catch (const std::exception &error) {
        // Names the member, never a value: the file holds keys.
        std::fprintf(stderr, "%s: not a usable AI configuration: %s\n", qPrintable(path),
                     error.what());
        return std::nullopt;
    }
}

void printTable(const std::vector<Score> &columns, size_t pages)
{
    std::printf("%zu pages\n%-10s", pages, "field");
    for (const Score &column : columns)
        std::printf("  %-22s", qPrintable(column.title.left(22)));
    std::printf("\n");
    for (size_t f = 0; f < fields.size(); ++f) {
        std::printf("%-10s", fields[f]);
        for (const Score &column : columns) {
            // A field that no page counted shows "0/0  0.000" instead of dividing by zero; 18
            // right of 20 shows "18/20  0.900".
            const double share
                = column.counted[f] ? double(column.right[f]) / column.counted[f] : 0.0;
            const QString cell = QStringLiteral("%1/%2  %3")
                                     .arg(column.right[f])
                                     .arg(column.counted[f])
                                     .arg(share, 0, 'f', 3);
            std::printf("  %-22s", qPrintable(cell));
        }
        std::printf("\n");
    }
    for (const Score &column : columns) {
        if (!column.latencies.empty())
            std::printf("%s: %d pages failed, median answer %.0f ms\n", qPrintable(column.title),
                        column.failures, median(column.latencies));
    }
}

// The page and the score are held by reference across the co_await, so both must outlive the task.
// run ensures this by waiting for each task before it goes on.
QCoro::Task<Reading> askProvider(AIProvider &provider, const Page &page, Score &score)
{
    try {
        const AIExtractionResult result
            = co_await provider.analyze(page.address, AIFieldDefinition::defaults());
        score.latencies.push_back(double(result.latencyMs));
        co_return readingOf(ExtractionResult::fromAI(result).toProduct(page.address), page.address);
    } catch (const std::exception &error) {
        // The exception stops here, so one failed page does not end the run. The caller scores the
        // empty Reading, which misses every field with a recorded value.
        ++score.failures;
        std::fprintf(stderr, "%s: %s: %s\n", qPrintable(provider.name()),
                     qPrintable(QFileInfo(page.file).fileName()), error.what());
    }
    co_return Reading {};
}

} // namespace

// Returns 2 for an unusable corpus or configuration, 1 for a page file that cannot be opened, and
// 0 once the table is printed, whatever the scores are.
int run(const Options &options)
{
    const std::optional<std::vector<Page>> pages = readCorpus(options.expectedPath);
    if (!pages)
        return 2;
    std::optional<AIConfig> config;
    if (options.aiConfigPath) {
        config = readAIConfig(*options.aiConfigPath);
        if (!config)
            return 2;
        if (!config->isAvailable()) {
            std::fprintf(stderr, "%s: no enabled provider\n", qPrintable(*options.aiConfigPath));
            return 2;
        }
    }

    // The providers' diagnostic lines (digest, prompt) would bury the table.
    if (config)
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    // The order of these declarations matters: each object is handed pointers to earlier ones, and
    // destruction in reverse order keeps those valid to the end.
    SavedPageNetwork network;
    HttpClient client(&network);
    const UrlProductExtractor extractor(&client);
    std::unique_ptr<AIAnalysisService> service;
    if (config)
        service = std::make_unique<AIAnalysisService>(*config, &client, &extractor);

    // Column 0 belongs to the rules and provider p to column p + 1, so the columns must be added
    // in the order of service->providers().
    std::vector<Score> columns(1);
    columns[0].title = QStringLiteral("rules");
    if (service) {
        for (const auto &provider : service->providers())
            columns.push_back(
                { provider->name() + QStringLiteral(" (") + provider->model() + QLatin1Char(')'),
                  {},
                  {},
                  0,
                  {} });
    }
    for (const Page &page : *pages) {
        QFile file(page.file);
        // Stopping here means that a printed table covers every page readCorpus returned.
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(page.file), qPrintable(file.errorString()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const std::optional<QString> text = extraction::decodePage(bytes, {});
        // A page that cannot be decoded gives no product but is still scored, and the providers
        // are still asked about it.
        const std::optional<ExtractedProduct> product
            = text ? UrlProductExtractor::extractFromPage(*text, page.address) : std::nullopt;
        columns[0].add(page, readingOf(product, page.address), options.verbose);
        if (!service)
            continue;
        network.add(QUrl(page.address), bytes);
        for (size_t p = 0; p < service->providers().size(); ++p) {
            Score &score = columns[p + 1];
            // waitFor runs an event loop until the answer is there, which the saved reply's zero
            // timer needs to fire. Providers are therefore asked one at a time, and their
            // latencies do not overlap.
            const Reading reading
                = QCoro::waitFor(askProvider(*service->providers()[p], page, score));
            score.add(page, reading, options.verbose);
        }
    }
    printTable(columns, pages->size());
    return 0;
}

} // namespace corpusscore
