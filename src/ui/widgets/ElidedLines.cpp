/*
 * Lets QTextLayout find the line starts, then cuts the text itself at those offsets.
 */
#include "ui/widgets/ElidedLines.h"

#include <QFontMetrics>
#include <QTextLayout>

QStringList elidedLines(const QString &text, const QFont &font, int width, int lines)
{
    QString plain = text;
    // One character replaces one, so the layout's offsets stay valid in this string.
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(plain, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList result;
    while (result.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last permitted line receives all remaining text, not just its own share, so the
        // elider can tell whether anything is cut.
        if (result.size() == lines - 1)
            result.append(QFontMetrics(font).elidedText(plain.mid(line.textStart()).trimmed(),
                                                        Qt::ElideRight, width));
        else
            result.append(plain.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}
