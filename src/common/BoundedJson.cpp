#include "common/BoundedJson.h"

namespace BoundedJson {

bool nestsAtMost(QByteArrayView bytes, int depthLimit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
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

} // namespace BoundedJson
