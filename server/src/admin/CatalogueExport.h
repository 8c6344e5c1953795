#pragma once

#include <QString>
#include <optional>

class Database;
class QTextStream;

// The server's own catalogue written out, oldest first: JSON lines (one
// product a line, with its attributes and pictures) or CSV (a column per
// field any product has; attributes as JSON, pictures counted). The command
// line's export and the back office's download write the same.
namespace CatalogueExport {

enum class Format { JsonLines, Csv };
std::optional<Format> formatNamed(const QString &name); // "jsonl" or "csv"

// A download in the browser leaves picture contents out (a catalogue's
// pictures can be gigabytes); the command line writes them to a file.
enum class Pictures { Included, Counted };

void write(Database &db, Format format, Pictures pictures, QTextStream &stream);

// A spreadsheet cell: quoted when it must be, and never read as a formula.
QString csvCell(QString value);

} // namespace CatalogueExport
