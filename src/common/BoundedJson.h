#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>

// The one way to read JSON that comes from outside (the backend, AI services,
// Odoo, Shopify). Copying, printing and comparing a JSON value recurse once
// per level, so an answer nested a hundred thousand levels deep would end the
// program; such answers are refused before they are built.
namespace BoundedJson {

// Deeper than any answer the program reads (a few levels) and than any
// product description (JSON-LD stays under this too).
constexpr int maxDepth = 128;

// The parsed value, or a discarded value (is_discarded()) when `bytes` are
// not JSON or nest objects and lists deeper than `depthLimit`.
nlohmann::ordered_json parse(QByteArrayView bytes, int depthLimit = maxDepth);

// The same reading for callers that report failures as exceptions: throws
// nlohmann::json::exception (a std::exception) when `bytes` are not JSON or
// nest deeper than `depthLimit`.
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
