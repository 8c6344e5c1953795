#pragma once

#include "extraction/ExtractedProduct.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Reads a product from a page after its scripts have run. The program's one
// implementation drives a headless web engine, in its own library so that
// only what uses it links the engine.
class ScriptedPageExtractor
{
public:
    virtual ~ScriptedPageExtractor() = default;

    // Never fails: every failure gives absent.
    virtual QCoro::Task<std::optional<ExtractedProduct>> extractFromUrl(QString url) = 0;
    // Ends a running extraction and frees the engine's page; idempotent.
    virtual void cleanup() = 0;
};
