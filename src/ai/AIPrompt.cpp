/*
 * Holds both ends of the text exchange with an AI model: the fixed instructions and the
 * page-specific prompt going out, and the reading of the answer coming back. The instructions ask
 * for a bare JSON object, but parseJsonResponse still accepts one wrapped in code fences or
 * surrounding prose. Long page parts are cut to limits so that one of them cannot crowd out the
 * rest.
 */
#include "ai/AIPrompt.h"

#include "ai/AIProviderException.h"
#include "common/BoundedJson.h"

#include <QStringList>

namespace AIPrompt {

namespace {

const QString truncatedMark = QStringLiteral("... [truncated]");

// The limit counts the kept text only; the mark comes on top. With limit 5, "abcdefgh" becomes
// "abcde... [truncated]".
QString cut(const QString &text, qsizetype limit)
{
    return text.size() > limit ? text.left(limit) + truncatedMark : text;
}

} // namespace

const QString &systemPrompt()
{
    static const QString prompt = QStringList{
        QStringLiteral("You are a product data extraction specialist. Your task is to extract structured "
                       "product information from webpage data."),
        QString(),
        QStringLiteral("Rules:"),
        QStringLiteral("- Return ONLY a valid JSON object. No markdown, no explanations, no code fences."),
        QStringLiteral("- Structured metadata (JSON-LD, Open Graph) is the most reliable source. Prioritize it."),
        QStringLiteral("- Use page text content to fill missing fields or verify metadata values."),
        QStringLiteral("- Use null for any field you cannot confidently extract."),
        QStringLiteral("- Prices: numeric values only, no currency symbols. Convert comma decimals (29,99) to dot "
                       "(29.99)."),
        QStringLiteral("- Images: return full absolute URLs as an array, ordered by relevance. Put the MAIN product "
                       "photo FIRST, then alternative product views (different angles, close-ups). Exclude logos, "
                       "icons, banners, navigation images, and UI elements. Prefer high-resolution images."),
        QStringLiteral("- Descriptions: extract product description, not marketing copy or boilerplate."),
        QStringLiteral("- Multiple variants: extract the default/first variant."),
        QStringLiteral("- ALL values must be flat primitives (string, number, boolean, or null). Never return nested "
                       "objects or arrays, except for imageUrls which must be an array of URL strings."),
    }.join(QLatin1Char('\n'));
    return prompt;
}

QString buildPrompt(const QString &url, const PageContent &content,
                    const QList<AIFieldDefinition> &fields, qsizetype maxText)
{
    QString prompt;
    const auto line = [&prompt](const QString &text) { prompt += text + QLatin1Char('\n'); };
    line(QStringLiteral("## Available Fields"));
    // One line per field, such as "- name (string, required): Product Name" or "- price (number):
    // Price". The name is the key expected in the answer.
    for (const AIFieldDefinition &field : fields) {
        line(QStringLiteral("- ") + field.name + QStringLiteral(" (") + field.type
             + (field.required ? QStringLiteral(", required") : QString()) + QStringLiteral("): ")
             + field.label);
    }
    line(QString());
    line(QStringLiteral("## Webpage URL"));
    line(url);
    // The heading appears only if at least one of the three sources has something to show under
    // it.
    if (content.jsonLd || content.ogTags || !content.imageUrls.isEmpty()) {
        line(QString());
        line(QStringLiteral("## Structured Data (from page metadata)"));
        if (content.jsonLd) {
            // An indent of -1 keeps the JSON on one line. The replace handler substitutes invalid
            // UTF-8, where the default handler would throw and lose the whole prompt.
            const QString json = QString::fromStdString(content.jsonLd->dump(
                -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            // The cut can fall in the middle of a value, which is acceptable because this JSON is
            // only shown to the model, not parsed again.
            line(QStringLiteral("JSON-LD: ") + cut(json, maxJsonLdChars));
        }
        if (content.ogTags) {
            QStringList entries;
            for (const auto &[key, value] : *content.ogTags)
                entries.append(key + QStringLiteral(": ") + value);
            line(QStringLiteral("Open Graph: ")
                 + cut(entries.join(QStringLiteral(", ")), maxOgChars));
        }
        if (!content.imageUrls.isEmpty())
            line(QStringLiteral("Images found: ") + content.imageUrls.join(QStringLiteral(", ")));
    }
    if (content.metaDescription)
        line(QStringLiteral("Meta description: ") + *content.metaDescription);
    line(QString());
    line(QStringLiteral("## Page Text Content"));
    line(cut(content.textContent, maxText));
    line(QString());
    line(QStringLiteral("Extract the product data as JSON."));
    return prompt;
}

nlohmann::ordered_json parseJsonResponse(const QString &answer)
{
    const QString fence = QStringLiteral("```");
    QString text = answer.trimmed();
    // The longer opening is tested first, because a plain fence would match it too and leave
    // "json" in the text. Seven is three backticks plus four letters.
    if (text.startsWith(fence + QStringLiteral("json")))
        text = text.mid(7);
    else if (text.startsWith(fence))
        text = text.mid(3);
    if (text.endsWith(fence))
        text.chop(3);
    text = text.trimmed();

    // Keeps the span from the first opening to the last closing brace, so 'Here it is:
    // {"name":"Lamp"} Done.' is reduced to the object. Without such a pair the text stays whole
    // and the parser decides.
    const qsizetype first = text.indexOf(QLatin1Char('{'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('}'));
    if (first >= 0 && last >= 0 && first < last)
        text = text.mid(first, last - first + 1);

    QString failure;
    try {
        nlohmann::ordered_json value = BoundedJson::parseOrThrow(text);
        // Valid JSON may still be the wrong kind: "[1, 2]" has no braces to cut at, parses as an
        // array and is refused here.
        if (value.is_object())
            return value;
        failure = QStringLiteral("not a JSON object");
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Both kinds of failure meet here, so callers see one exception type with the specific cause
    // as its second argument.
    throw AIProviderException(QStringLiteral("Failed to parse AI response as JSON"), failure,
                              false);
}

} // namespace AIPrompt
