/*
 * Finds chosen start tags in raw markup without building a document. next looks for "<", checks
 * the name behind it and lets parseAttributes collect attributes up to the closing ">"; m_position
 * then moves behind the tag, so repeated calls continue the walk. The attribute names and values
 * handed out are slices of the scanned text, with no copying and no entity decoding.
 */
#include "ai/TagScanner.h"

#include <algorithm>

namespace ai {

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// ASCII letters and digits only. A hyphen ends the name, so "img-zoom" is read as "img" and then
// refused by next, because "-" is no valid delimiter.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 128;
}

} // namespace

std::optional<QStringView> ScannedTag::attr(QLatin1StringView name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? std::nullopt : std::optional<QStringView>(attributes[index].second);
}

// Repeated attributes are all stored; the lowest index is returned, so the first one written
// counts.
qsizetype ScannedTag::indexOf(QLatin1StringView name) const
{
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (attributes[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype findCaseInsensitive(QStringView text, QLatin1StringView needle, qsizetype from)
{
    if (from >= text.size())
        return -1;
    return text.indexOf(needle, from, Qt::CaseInsensitive);
}

TagScanner::TagScanner(QStringView text, QList<QLatin1StringView> names)
    : m_text(text)
    , m_names(std::move(names))
{ }

std::optional<ScannedTag> TagScanner::next()
{
    const qsizetype size = m_text.size();
    while (m_position < size) {
        const qsizetype open = m_text.indexOf(QLatin1Char('<'), m_position);
        if (open < 0) {
            m_position = size;
            return std::nullopt;
        }
        qsizetype nameEnd = open + 1;
        while (nameEnd < size && isNameChar(m_text[nameEnd]))
            ++nameEnd;
        // For an end tag such as "</script>" the name is empty, since "/" is no name character,
        // and so it matches none of the wanted names.
        const QStringView name = m_text.mid(open + 1, nameEnd - open - 1);
        const bool wanted
            = std::any_of(m_names.begin(), m_names.end(), [&](QLatin1StringView candidate) {
                  return name.compare(candidate, Qt::CaseInsensitive) == 0;
              });
        if (!wanted || nameEnd >= size
            || !(isSpace(m_text[nameEnd]) || m_text[nameEnd] == QLatin1Char('>')
                 || m_text[nameEnd] == QLatin1Char('/'))) {
            // Advances by a single character rather than past the name, so the next "<" is found
            // however close it stands.
            m_position = open + 1;
            continue;
        }
        ScannedTag tag;
        tag.name = name;
        if (!parseAttributes(tag, nameEnd)) {
            // Failure means the text ran out inside the tag. Moving to the end makes later calls
            // return at once instead of scanning the same tail again.
            m_position = size;
            return std::nullopt;
        }
        m_position = tag.end;
        return tag;
    }
    return std::nullopt;
}

// Reads name and value pairs until an unquoted ">". For src="a>b" alt> it stores src with "a>b"
// and alt with an empty value, then sets end behind the last character. False means no closing ">"
// was found.
bool TagScanner::parseAttributes(ScannedTag &tag, qsizetype from)
{
    const qsizetype size = m_text.size();
    qsizetype i = from;
    while (i < size) {
        const QChar c = m_text[i];
        if (c == QLatin1Char('>')) {
            tag.end = i + 1;
            return true;
        }
        if (isSpace(c) || c == QLatin1Char('/')) {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < size && !isSpace(m_text[i]) && m_text[i] != QLatin1Char('=')
               && m_text[i] != QLatin1Char('>') && m_text[i] != QLatin1Char('/'))
            ++i;
        // A stray "=" without a name is skipped.
        if (i == nameStart) {
            ++i;
            continue;
        }
        const QStringView attrName = m_text.mid(nameStart, i - nameStart);
        while (i < size && isSpace(m_text[i]))
            ++i;
        QStringView value;
        if (i < size && m_text[i] == QLatin1Char('=')) {
            ++i;
            while (i < size && isSpace(m_text[i]))
                ++i;
            if (i < size && (m_text[i] == QLatin1Char('"') || m_text[i] == QLatin1Char('\''))) {
                const QChar quote = m_text[i];
                // Looks only for the same quote character, so the other kind and any ">" may
                // appear inside the value.
                const qsizetype close = m_text.indexOf(quote, i + 1);
                if (close < 0)
                    return false;
                value = m_text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // An unquoted value runs to whitespace or ">", so slashes belong to it: href=/a/b
                // gives "/a/b".
                const qsizetype valueStart = i;
                while (i < size && !isSpace(m_text[i]) && m_text[i] != QLatin1Char('>'))
                    ++i;
                value = m_text.mid(valueStart, i - valueStart);
            }
        }
        tag.attributes.append({ attrName, value });
    }
    return false;
}

} // namespace ai
