#pragma once

// Tree construction as browsers do it (insertion modes, the adoption agency
// algorithm, foster parenting, foreign content, <template>), scripting off,
// over the tokens of Tokenizer. The tree is kept in arrays while it is built
// (elements can still move: misnested formatting, content foster-parented
// out of tables) and laid out once at the end as the document's events in
// document order, with the indexes the selector engine reads.

#include "extraction/html/DocumentData.h"

#include <QStringView>
#include <string>
#include <string_view>

namespace html::detail {

enum class Namespace : std::uint8_t { Html, Svg, MathMl };

struct ParseOptions
{
    // Keeps the text of every <script> and <style>; pages keep only the
    // JSON ones, which the readers read.
    bool keepAllText = false;
    // Parses as the children of this element (the fragment case).
    std::string_view contextName;
    Namespace contextNamespace = Namespace::Html;
    bool fragment = false;
    // The markup stays where it is for the document's lifetime: attribute
    // values written as they read are viewed there rather than copied.
    bool markupOutlivesDocument = false;
};

// Parses valid UTF-8 (no CR, as read by the tokenizer) into `document`.
void buildDocument(std::string_view utf8, const ParseOptions &options, DocumentData &document);
// The same, freeing the markup before the tree is laid out.
void buildDocument(std::string &&utf8, const ParseOptions &options, DocumentData &document);

// The tree in the html5lib test format ("| <html>" lines), for the
// conformance test.
std::string dumpTree(std::string_view utf8, const ParseOptions &options);

// Normalises line breaks (CR LF and CR to LF) into `scratch` when the text
// has a CR; returns the text to parse.
std::string_view normaliseLineBreaks(std::string_view utf8, std::string &scratch);

// The text in UTF-8 with line breaks normalised, in a buffer of exactly its
// size (lone surrogates read as U+FFFD).
std::string utf8WithLineFeeds(QStringView text);

} // namespace html::detail
