/*
 * Turns a received body into JSON in three steps: a blank body becomes null, one nested past the
 * limit is discarded unparsed, and the rest goes to the parser with exceptions off. Callers test
 * the result with is_discarded() instead of catching.
 */
#include "crm/OutsideJson.h"

namespace {

// One pass over the bytes, counting brackets outside strings. Linear, and it
// runs before the parser builds anything.
bool nestsTooDeep(const QByteArray &body, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Tested after the increment, so 64 open levels pass and the 65th ends the scan.
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

nlohmann::ordered_json OutsideJson::parse(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return nullptr;
    if (nestsTooDeep(body, maxDepth))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json::parse(body.cbegin(), body.cend(), nullptr, false);
}
