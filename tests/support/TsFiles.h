#pragma once

// Reads the program's .ts translation sources as a translator's tool would,
// for the tests that compare what the program shows with them.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace TsFiles {

inline const QString sameAsEnglishMark = QStringLiteral("Same as English on purpose.");

struct Message
{
    QString source;
    QStringList forms; // one, or one per plural form
    QString type; // empty when finished
    QString translatorComment;
    bool numerus = false;
};

// Read as a translator's tool would: the .ts file in the repository.
inline QHash<QString, Message> readTs(const QString &sourceDir, const QString &language)
{
    QFile file(sourceDir + QStringLiteral("/src/l10n/translations/marbleweft_%1.ts").arg(language));
    QHash<QString, Message> messages;
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString id;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == u"message" && !id.isEmpty())
                messages.insert(id, message);
            continue;
        }
        const auto name = xml.name();
        if (name == u"message") {
            id = xml.attributes().value(QStringLiteral("id")).toString();
            message = Message();
            message.numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translatorcomment") {
            message.translatorComment = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            if (!message.numerus)
                message.forms = { xml.readElementText() };
        } else if (name == u"numerusform") {
            message.forms.append(xml.readElementText());
        }
    }
    return messages;
}

} // namespace TsFiles
