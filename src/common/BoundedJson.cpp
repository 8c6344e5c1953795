#include "common/BoundedJson.h"

#include <vector>

namespace BoundedJson {

namespace {

using Json = nlohmann::ordered_json;

// Thrown from the parser's callback, which ends the reading at once.
struct LimitReached
{
    Refusal why;
};

// Builds the value as nlohmann's own reader does, counting what it reads,
// and stops it at the first object, member or value over the limits, before
// it is stored. (nlohmann's parse callback would do the counting too, but
// looks through the whole enclosing list each time an object ends: a list
// of a hundred thousand empty objects took seconds.)
class CountingReader
{
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    CountingReader(Json &result, const Limits &limits)
        : m_builder(result, false)
        , m_limits(limits)
    { }

    bool errored() const { return m_builder.is_errored(); }

    bool null() { return countValue() && m_builder.null(); }
    bool boolean(bool value) { return countValue() && m_builder.boolean(value); }
    bool number_integer(Json::number_integer_t value)
    {
        return countValue() && m_builder.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return countValue() && m_builder.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return countValue() && m_builder.number_float(value, text);
    }
    bool string(Json::string_t &value) { return countValue() && m_builder.string(value); }
    bool binary(Json::binary_t &value) { return countValue() && m_builder.binary(value); }
    bool start_object(std::size_t size)
    {
        open(0);
        return m_builder.start_object(size);
    }
    bool key(Json::string_t &value)
    {
        if (!m_open.empty() && ++m_open.back() > m_limits.membersPerObject)
            throw LimitReached { Refusal::TooManyMembers };
        return m_builder.key(value);
    }
    bool end_object()
    {
        m_open.pop_back();
        return m_builder.end_object();
    }
    bool start_array(std::size_t size)
    {
        open(-1);
        return m_builder.start_array(size);
    }
    bool end_array()
    {
        m_open.pop_back();
        return m_builder.end_array();
    }
    bool parse_error(std::size_t position, const std::string &token,
                     const nlohmann::detail::exception &error)
    {
        return m_builder.parse_error(position, token, error);
    }

private:
    bool countValue()
    {
        if (++m_values > m_limits.values)
            throw LimitReached { Refusal::TooManyValues };
        return true;
    }
    void open(int marker)
    {
        countValue();
        if (int(m_open.size()) >= m_limits.depth)
            throw LimitReached { Refusal::TooDeep };
        m_open.push_back(marker);
    }

    Builder m_builder;
    const Limits &m_limits;
    std::vector<int> m_open; // members of each open object; -1 for a list
    qsizetype m_values = 0;
};

} // namespace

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

nlohmann::ordered_json parse(QByteArrayView bytes, const Limits &limits, Refusal *why)
{
    Refusal refusal = Refusal::None;
    Json value(Json::value_t::discarded);
    if (!nestsAtMost(bytes, limits.depth)) {
        refusal = Refusal::TooDeep;
    } else {
        try {
            CountingReader reader(value, limits);
            if (!Json::sax_parse(bytes.begin(), bytes.end(), &reader) || reader.errored()) {
                refusal = Refusal::NotJson;
                value = Json(Json::value_t::discarded);
            }
        } catch (const LimitReached &reached) {
            refusal = reached.why;
            value = Json(Json::value_t::discarded);
        }
    }
    if (why)
        *why = refusal;
    return value;
}

nlohmann::ordered_json parse(QByteArrayView bytes, int depthLimit)
{
    Limits limits;
    limits.depth = depthLimit;
    return parse(bytes, limits);
}

nlohmann::ordered_json parseOrThrow(QByteArrayView bytes, int depthLimit)
{
    Limits limits;
    limits.depth = depthLimit;
    Refusal why = Refusal::None;
    Json value = parse(bytes, limits, &why);
    switch (why) {
    case Refusal::None:
        return value;
    case Refusal::TooDeep:
        throw Json::out_of_range::create(406, "JSON nested too deeply", nullptr);
    case Refusal::TooManyMembers:
        throw Json::out_of_range::create(406, "JSON object with too many members", nullptr);
    case Refusal::TooManyValues:
        throw Json::out_of_range::create(406, "JSON text with too many values", nullptr);
    case Refusal::NotJson:
        break;
    }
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
