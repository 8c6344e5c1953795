/*
 * Writes the products table to a text stream as JSON lines or as CSV. write loads the product rows
 * in one query, then asks for each product's attributes and pictures separately, so picture
 * contents are held for one product at a time. JSON lines go out in a single pass; CSV needs two,
 * one to collect the columns and one to print the cells. Stored JSON is parsed without exceptions,
 * and ordered_json keeps keys in the order they were inserted.
 */
#include "admin/CatalogueExport.h"

#include "Database.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>
#include <nlohmann/json.hpp>

namespace CatalogueExport {

using Json = nlohmann::ordered_json;

// The match is exact and case-sensitive: "CSV" gives nothing.
std::optional<Format> formatNamed(const QString &name)
{
    if (name == QLatin1String("jsonl"))
        return Format::JsonLines;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

QString csvCell(QString value)
{
    // A leading =, +, - or @ would run as a formula in a spreadsheet, quoted
    // or not.
    static const QString formulaStarts = QStringLiteral("=+-@");
    // Done before the quoting below, so that the apostrophe lands inside the quotes. It also
    // applies to negative numbers: -5 becomes '-5.
    if (!value.isEmpty() && formulaStarts.contains(value.front()))
        value.prepend(QLatin1Char('\''));
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char(','))
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
    return value;
}

void write(Database &db, Format format, Pictures pictures, QTextStream &stream)
{
    // The id settles the order of products created in the same millisecond, so unchanged data is
    // exported in the same order again.
    const auto rows = db.select(
        QStringLiteral("SELECT id, created_at, fields, source_url, source_read_at FROM products"
                       " ORDER BY created_at, id"));
    auto textOrNull = [](const QVariant &value) {
        // SQL NULL becomes JSON null, which keeps it apart from an empty string.
        return value.isNull() ? Json() : Json(value.toString().toStdString());
    };
    auto attributesOf = [&](const QString &id) {
        Json attributes = Json::object();
        // Attributes keep their position order; if a name occurs twice, the later value replaces
        // the earlier one.
        for (const QSqlRecord &row :
             db.select(QStringLiteral("SELECT name, attribute_values FROM product_attributes"
                                      " WHERE product_id = ? ORDER BY position"),
                       { id }))
            attributes[row.value(0).toString().toStdString()]
                = Json::parse(row.value(1).toString().toStdString(), nullptr, false);
        return attributes;
    };
    auto picturesOf = [&](const QString &id) {
        Json pictures = Json::array();
        for (const QSqlRecord &row :
             db.select(QStringLiteral("SELECT field, content FROM product_pictures"
                                      " WHERE product_id = ? ORDER BY position"),
                       { id }))
            pictures.push_back(Json { { "field", row.value(0).toString().toStdString() },
                                      { "content", row.value(1).toString().toStdString() } });
        return pictures;
    };
    // Counted without reading them: a product may hold 25 MB of pictures.
    auto pictureCount = [&](const QString &id) {
        const auto row = db.selectOne(
            QStringLiteral("SELECT COUNT(*) FROM product_pictures WHERE product_id = ?"), { id });
        return row ? row->value(0).toLongLong() : 0;
    };
    if (format == Format::JsonLines) {
        for (const QSqlRecord &row : rows) {
            const QString id = row.value(0).toString();
            // created_at holds milliseconds since the epoch and is written in UTC. "pictures" has
            // two shapes that a reader must tell apart: an array of objects when they are
            // included, a plain number when they are counted.
            Json record {
                { "id", id.toStdString() },
                { "createdAt",
                  QDateTime::fromMSecsSinceEpoch(row.value(1).toLongLong(), Qt::UTC)
                      .toString(Qt::ISODateWithMs)
                      .toStdString() },
                { "fields", Json::parse(row.value(2).toString().toStdString(), nullptr, false) },
                { "attributes", attributesOf(id) },
                { "pictures",
                  pictures == Pictures::Included ? picturesOf(id) : Json(pictureCount(id)) },
                { "sourceUrl", textOrNull(row.value(3)) },
                { "sourceReadAt", textOrNull(row.value(4)) }
            };
            // dump without an indent escapes line breaks inside strings, which keeps each record
            // on one line.
            stream << QString::fromStdString(record.dump()) << '\n';
        }
        return;
    }
    // CSV: one column per field seen in any product; attributes as JSON;
    // pictures counted (they do not fit a spreadsheet cell).
    QStringList columns;
    QList<Json> fieldsOf;
    for (const QSqlRecord &row : rows) {
        Json fields = Json::parse(row.value(2).toString().toStdString(), nullptr, false);
        // Unreadable or non-object fields count as having none. An entry is still appended,
        // because the second pass uses the same index for rows and fieldsOf.
        if (!fields.is_object())
            fields = Json::object();
        for (const auto &[key, value] : fields.items()) {
            // Columns stand in order of first appearance: a product with a and b followed by one
            // with b and c gives a, b, c.
            if (!columns.contains(QString::fromStdString(key)))
                columns.append(QString::fromStdString(key));
        }
        fieldsOf.append(fields);
    }
    QStringList header { QStringLiteral("id"), QStringLiteral("createdAt") };
    header << columns << QStringLiteral("attributes") << QStringLiteral("pictures")
           << QStringLiteral("sourceUrl") << QStringLiteral("sourceReadAt");
    for (QString &name : header)
        name = csvCell(name); // field names come from the products
    stream << header.join(QLatin1Char(',')) << "\r\n";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString id = rows[i].value(0).toString();
        QStringList cells { id,
                            QDateTime::fromMSecsSinceEpoch(rows[i].value(1).toLongLong(), Qt::UTC)
                                .toString(Qt::ISODate) };
        for (const QString &column : columns) {
            // A field the product lacks and a stored null both give an empty cell. Strings are
            // written bare and other values as JSON, so 12 stays 12 and ["a"] becomes "[""a""]"
            // once quoted.
            const Json value = fieldsOf[i].value(column.toStdString(), Json());
            cells << csvCell(value.is_null() ? QString()
                                 : value.is_string()
                                 ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump()));
        }
        // The pictures argument makes no difference in this format; the number is written either
        // way.
        cells << csvCell(QString::fromStdString(attributesOf(id).dump()))
              << QString::number(pictureCount(id)) << csvCell(rows[i].value(3).toString())
              << csvCell(rows[i].value(4).toString());
        stream << cells.join(QLatin1Char(',')) << "\r\n";
    }
}

} // namespace CatalogueExport
