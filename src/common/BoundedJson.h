#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>

// The one way to read JSON that comes from outside (the backend, AI services,
// Odoo, Shopify). Copying, printing and comparing a JSON value recurse once
// per level, so an answer nested a hundred thousand levels deep would end the
// program; such answers are refused before they are built. Objects keep
// their members in order and find a key by searching them one by one, so an
// object of sixty thousand members takes seconds to read: objects and values
// are bounded too, and reading stops at the first one too many.
namespace BoundedJson {

// Deeper than any answer the program reads (a few levels) and than any
// product description (JSON-LD stays under this too).
constexpr int maxDepth = 128;
// Far more than any object the program reads holds (a product's fields, a
// schema, an answer), few enough that reading one stays quick.
constexpr int maxMembers = 1000;
// Values in one text: objects, lists, texts, numbers, booleans and nulls.
constexpr qsizetype maxValues = 100000;

struct Limits
{
    int depth = maxDepth;
    int membersPerObject = maxMembers;
    qsizetype values = maxValues;
};

enum class Refusal { None, NotJson, TooDeep, TooManyMembers, TooManyValues };

// The parsed value, or a discarded value (is_discarded()) when `bytes` are
// not JSON or exceed `limits`; `why`, when given, says which.
nlohmann::ordered_json parse(QByteArrayView bytes, const Limits &limits, Refusal *why = nullptr);
// The same with the default limits and its own depth limit.
nlohmann::ordered_json parse(QByteArrayView bytes, int depthLimit = maxDepth);

// The same reading for callers that report failures as exceptions: throws
// nlohmann::json::exception (a std::exception) when `bytes` are not JSON or
// nest deeper than `depthLimit` or hold too many members or values.
nlohmann::ordered_json parseOrThrow(QByteArrayView bytes, int depthLimit = maxDepth);
nlohmann::ordered_json parseOrThrow(const QString &text, int depthLimit = maxDepth);
inline nlohmann::ordered_json parseOrThrow(const QByteArray &bytes, int depthLimit = maxDepth)
{
    return parseOrThrow(QByteArrayView(bytes), depthLimit);
}

// Whether no object or list in `bytes` opens deeper than `depthLimit`;
// strings are skipped, the rest of the syntax is left to the parser.
bool nestsAtMost(QByteArrayView bytes, int depthLimit = maxDepth);

} // namespace BoundedJson
