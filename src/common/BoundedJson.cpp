/*
 * Measures bracket depth on the raw bytes in one flat loop before the parser sees them, so text
 * nested too deeply is refused without building a value. The parse functions differ only in how
 * they report failure.
 */
#include "common/BoundedJson.h"

namespace BoundedJson {

// With a limit of 2, "[[1]]" passes and "[[[" fails at its third bracket.
bool nestsAtMost(QByteArrayView bytes, int depthLimit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // A backslash shields the next character, so an escaped quote does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            if (++depth > depthLimit)
                return false;
            break;
        case '}':
        case ']':
            // Stray closers stop at zero, so they cannot earn room for extra levels.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

nlohmann::ordered_json parse(QByteArrayView bytes, int depthLimit)
{
    if (!nestsAtMost(bytes, depthLimit))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

nlohmann::ordered_json parseOrThrow(QByteArrayView bytes, int depthLimit)
{
    using Json = nlohmann::ordered_json;
    if (!nestsAtMost(bytes, depthLimit))
        throw Json::out_of_range::create(406, "JSON nested too deeply", nullptr);
    // The throwing parse names the position of a syntax error.
    return Json::parse(bytes.begin(), bytes.end());
}

nlohmann::ordered_json parseOrThrow(const QString &text, int depthLimit)
{
    // Must outlive the view passed on.
    const QByteArray utf8 = text.toUtf8();
    return parseOrThrow(QByteArrayView(utf8), depthLimit);
}

} // namespace BoundedJson
