#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// `text` broken at word boundaries (anywhere when a word is longer than a
// line) into at most `lines` lines of `width` pixels, the last one cut with
// an ellipsis when the text goes on. Line breaks in the text count as spaces.
QStringList elidedLines(const QString &text, const QFont &font, int width, int lines);
