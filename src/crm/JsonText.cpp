/*
 * Converts a JSON value to plain text by switching on its type and calling itself for the elements
 * of lists and maps.
 */
#include "crm/JsonText.h"

#include <QStringList>

// Texts are not quoted at any depth, so ["a", 1] gives "[a, 1]", and the text "1" and the number 1
// give the same result.
QString jsonTextForm(const nlohmann::ordered_json &value)
{
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        return QStringLiteral("null");
    case Type::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Type::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::number_integer:
        return QString::number(value.get<qint64>());
    case Type::number_unsigned:
        return QString::number(value.get<quint64>());
    case Type::number_float:
        // dump() keeps the mark of a floating-point number: 1.0 becomes "1.0", while the integer 1
        // becomes "1".
        return QString::fromStdString(value.dump());
    case Type::array: {
        QStringList parts;
        for (const auto &element : value)
            parts.append(jsonTextForm(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    case Type::object: {
        QStringList parts;
        for (const auto &[key, element] : value.items())
            parts.append(QString::fromStdString(key) + QStringLiteral(": ")
                         + jsonTextForm(element));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    // Binary values do not arise from parsing JSON text; one built in code gives an empty string.
    case Type::binary:
        break;
    }
    return QString();
}
