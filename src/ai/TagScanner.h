#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>

namespace ai {

// One start tag as written in the page: its name and its attributes in
// source order, values as written. Views into the scanned text, which must
// outlive the tag; names compare without regard to case.
struct ScannedTag
{
    QStringView name;
    QVarLengthArray<QPair<QStringView, QStringView>, 8> attributes;
    qsizetype end = 0; // position just after the closing ">"

    bool is(QLatin1StringView tagName) const
    {
        return name.compare(tagName, Qt::CaseInsensitive) == 0;
    }
    // The first attribute of that name.
    std::optional<QStringView> attr(QLatin1StringView name) const;
    // Its position among the attributes, -1 when absent.
    qsizetype indexOf(QLatin1StringView name) const;
};

// Walks the start tags of the given names through raw page text once, front
// to back. Quoted values may hold ">"; a tag that never closes ends the walk,
// so hostile pages (thousands of unclosed tags) cost one pass, not one pass
// per tag as a backtracking pattern would.
class TagScanner
{
public:
    TagScanner(QStringView text, QList<QLatin1StringView> names);

    std::optional<ScannedTag> next();
    // Continues the walk from `position` (for example after a script's content).
    void seek(qsizetype position) { m_position = position; }

private:
    bool parseAttributes(ScannedTag &tag, qsizetype from);

    QStringView m_text;
    QList<QLatin1StringView> m_names;
    qsizetype m_position = 0;
};

// The position of the first case-insensitive `needle` at or after `from`; -1
// when there is none.
qsizetype findCaseInsensitive(QStringView text, QLatin1StringView needle, qsizetype from);

} // namespace ai
