#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

class HttpClient;
struct ExtractedProduct;

// One input of the command line: a page address or a saved page with the
// address it was saved from.
struct ExtractInput
{
    QString source; // as given
    bool isAddress = false;
    QString pageUrl; // for files: --base-url, else the file's own address
};

struct ExtractOptions
{
    QList<ExtractInput> inputs;
    int repeat = 0; // 0: no timing
    std::optional<QString> aiConfigFile; // read addresses through the AI chain
    bool webView = false; // the extraction facade, web view included
    bool listing = false; // print the product addresses a listing page names
};

// Parses the arguments (without the program name); a message on failure.
std::variant<ExtractOptions, QString> parseExtractArguments(const QStringList &arguments);

// The JSON line for one result: the record members plus cleanPrice and
// numericPrice, or null when nothing was found.
nlohmann::ordered_json productLine(const std::optional<ExtractedProduct> &product);

// Runs every input; prints a line per readable input to stdout and a line
// per unreadable one to stderr. Gives the exit status.
QCoro::Task<int> runExtract(ExtractOptions options, HttpClient *client);

// --ai-config: each address through the AI chain (the configuration as the
// backend sends it), printed as the product line plus "method", "provider"
// and "fallbackReason".
QCoro::Task<int> runAIExtract(ExtractOptions options, HttpClient *client);

// --webview: each address through the extraction facade, which loads shops
// that build their pages with scripts in the headless web view.
QCoro::Task<int> runFacadeExtract(ExtractOptions options, HttpClient *client);
