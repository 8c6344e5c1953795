#pragma once

#include <QString>
#include <optional>

// The accuracy table of a corpus folder with expected.json: per field, the
// pages whose value the rules read right, scored as score_corpus.py scores
// the extract tool (names and texts with collapsed spaces, prices as
// numbers, currencies as ISO codes; brand and reference only where
// recorded). With an AI configuration (the file marbleweft-extract
// --ai-config takes) each enabled provider reads the same saved pages,
// served to it at their own addresses, and gets its column beside the
// rules'. Talks to the providers' services: never part of the test run.
namespace corpusscore {

struct Options
{
    QString expectedPath; // the corpus's expected.json
    std::optional<QString> aiConfigPath;
    bool verbose = false; // every miss on stderr
};

// Prints the table; the exit status.
int run(const Options &options);

} // namespace corpusscore
