/*
 * Parses with a callback that checks depth as each object or list opens, so an exception stops the
 * parser before it reads that container's contents.
 */
#include "common/OutsideJson.h"

namespace outsidejson {

nlohmann::ordered_json parse(std::string_view text)
{
    using Json = nlohmann::ordered_json;
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json &) {
        if (depth > maxDepth
            && (event == Json::parse_event_t::object_start
                || event == Json::parse_event_t::array_start))
            throw Json::out_of_range::create(406, "JSON nested too deeply", nullptr);
        // Keeps the value; returning false would discard it.
        return true;
    };
    return Json::parse(text.begin(), text.end(), limitDepth);
}

nlohmann::ordered_json parse(const QString &text)
{
    // Holds the bytes the view points into.
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace outsidejson
