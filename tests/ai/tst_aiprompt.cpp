// The system prompt, the user prompt, the reading of answers and the page
// digest, including hostile pages.

#include "ai/AIPrompt.h"
#include "ai/AIProviderException.h"
#include "ai/PageDigest.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

// The tests follow the text of an analysis from both ends. PageDigest turns raw HTML into a
// PageContent, buildPrompt() writes that into the user prompt, and parseJsonResponse() turns the
// model's answer back into an object. Each step is called directly on strings, without a server or
// a provider, and the tests share no state. Slots ending in _data fill the table for the slot of
// the same name, which runs once for each row.
class TestAIPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemPromptIsExact()
    {
        const QString &prompt = AIPrompt::systemPrompt();
        // The length catches a change in the lines that are not compared below. Any edit of the
        // prompt that alters its length has to update this number.
        QCOMPARE(prompt.size(), 1099);
        const QStringList lines = prompt.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(
            lines[0],
            QStringLiteral("You are a product data extraction specialist. Your task is to extract "
                           "structured product information from webpage data."));
        QVERIFY(lines[1].isEmpty());
        QCOMPARE(lines[2], QStringLiteral("Rules:"));
        QCOMPARE(lines[7],
                 QStringLiteral("- Prices: numeric values only, no currency symbols. Convert comma "
                                "decimals (29,99) to dot (29.99)."));
        QCOMPARE(lines[11],
                 QStringLiteral(
                     "- ALL values must be flat primitives (string, number, boolean, or null). "
                     "Never return nested objects or arrays, except for imageUrls which must "
                     "be an array of URL strings."));
        // A final line break would also show up above, as a thirteenth, empty line.
        QVERIFY(!prompt.endsWith(QLatin1Char('\n')));
    }

    void promptWithFullDigest()
    {
        PageContent content;
        content.textContent = QStringLiteral("Lamp 29,99");
        // Pairs that start with a string become an object in this initializer. The ordered type
        // keeps "@type" before "name", which the exact comparison below relies on.
        content.jsonLd = Json { { "@type", "Product" }, { "name", "Lamp" } };
        content.ogTags
            = QList<QPair<QString, QString>> { { "og:title", "Lamp" }, { "og:type", "product" } };
        content.imageUrls = { "https://s.example/1.jpg", "https://s.example/2.jpg" };
        content.metaDescription = QStringLiteral("A lamp");
        const QString prompt
            = AIPrompt::buildPrompt("https://s.example/p", content, AIFieldDefinition::defaults());
        // Comparing the whole text fixes the order of the sections and the blank line before each
        // heading. It also fixes the field format: just the required field carries the word
        // "required", and the other field lines name their type alone.
        QCOMPARE(prompt,
                 QStringLiteral("## Available Fields\n"
                                "- name (string, required): Product Name\n"
                                "- description (text): Description\n"
                                "- sku (string): SKU/Reference\n"
                                "- price (number): Price\n"
                                "- currency (string): Currency\n"
                                "- brand (string): Brand\n"
                                "- category (string): Category\n"
                                "- imageUrls (array): Image URLs\n"
                                "\n## Webpage URL\nhttps://s.example/p\n"
                                "\n## Structured Data (from page metadata)\n"
                                "JSON-LD: {\"@type\":\"Product\",\"name\":\"Lamp\"}\n"
                                "Open Graph: og:title: Lamp, og:type: product\n"
                                "Images found: https://s.example/1.jpg, https://s.example/2.jpg\n"
                                "Meta description: A lamp\n"
                                "\n## Page Text Content\nLamp 29,99\n"
                                "\nExtract the product data as JSON.\n"));
    }

    void promptWithoutStructuredData()
    {
        PageContent content;
        content.textContent = QStringLiteral("Text");
        // With no JSON-LD, tags, images or description, the heading for structured data must go as
        // well, so that the model does not see an empty section.
        const QString prompt
            = AIPrompt::buildPrompt("u", content, { { "x", "number", "X", false } });
        QCOMPARE(
            prompt,
            QStringLiteral("## Available Fields\n- x (number): X\n\n## Webpage URL\nu\n"
                           "\n## Page Text Content\nText\n\nExtract the product data as JSON.\n"));
    }

    // The limit is inclusive: 9000 characters stay whole and 9001 are cut to 9000. Together the
    // first two rows pin maxTextChars to exactly 9000.
    void promptCutsLongParts_data()
    {
        QTest::addColumn<int>("textLength");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("cut");
        QTest::newRow("9000 whole") << 9000 << int(AIPrompt::maxTextChars) << false;
        QTest::newRow("9001 cut") << 9001 << int(AIPrompt::maxTextChars) << true;
        QTest::newRow("local 6001 cut") << 6001 << int(AIPrompt::maxTextCharsLocal) << true;
    }

    void promptCutsLongParts()
    {
        QFETCH(int, textLength);
        QFETCH(int, limit);
        QFETCH(bool, cut);
        PageContent content;
        content.textContent = QString(textLength, QLatin1Char('a'));
        // Both values exceed their own limits, which do not depend on `limit`: 3000 characters
        // against 2000 for JSON-LD, and 600 against 500 for Open Graph.
        content.jsonLd = Json { { "@type", "Product" }, { "description", std::string(3000, 'd') } };
        content.ogTags = QList<QPair<QString, QString>> { { "og:description",
                                                            QString(600, QLatin1Char('o')) } };
        const QString prompt = AIPrompt::buildPrompt("u", content, {}, limit);
        // The marker is added after the cut, so a shortened text is longer than `limit` by the 15
        // characters of the marker.
        const QString expectedText = cut ? QString(limit, QLatin1Char('a')) + "... [truncated]"
                                         : QString(textLength, QLatin1Char('a'));
        QVERIFY(prompt.contains("\n## Page Text Content\n" + expectedText + "\n\nExtract"));
        const QString jsonLdLine = prompt.section(QLatin1Char('\n'), 6, 6);
        // The label is not counted in the limit: 9 characters for "JSON-LD: ", 2000 of JSON and 15
        // for the marker make 2024.
        QCOMPARE(jsonLdLine.size(), int(QStringLiteral("JSON-LD: ").size() + 2000 + 15));
        QVERIFY(jsonLdLine.endsWith("... [truncated]"));
        const QString ogLine = prompt.section(QLatin1Char('\n'), 7, 7);
        // The limit covers the joined tags including their names: "og:description: " and 600
        // letters are 616 characters, cut to 500. With the label and the marker the line has 12 +
        // 500 + 15 = 527.
        QCOMPARE(ogLine.size(), int(QStringLiteral("Open Graph: ").size() + 500 + 15));
    }

    void answersAreRead_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("expected"); // empty: fails
        QTest::newRow("plain") << "{\"name\":\"Lamp\"}" << QByteArray("{\"name\":\"Lamp\"}");
        QTest::newRow("fenced json")
            << "```json\n{\"name\": \"Lamp\"}\n```" << QByteArray("{\"name\":\"Lamp\"}");
        QTest::newRow("fenced") << "```\n{\"price\": 29.99}\n```"
                                << QByteArray("{\"price\":29.99}");
        // The inner object matters here. A reader that stopped at the first closing brace would
        // get {"a": {"b": 1}, which is not valid JSON.
        QTest::newRow("words around") << "Here it is: {\"a\": {\"b\": 1}} Hope this helps."
                                      << QByteArray("{\"a\":{\"b\":1}}");
        // A list is accepted when it holds an object, which is then returned without the list. The
        // next row has numbers alone and therefore fails.
        QTest::newRow("list") << "[{\"name\":\"Lamp\"}]" << QByteArray("{\"name\":\"Lamp\"}");
        QTest::newRow("bare list") << "[1, 2]" << QByteArray();
        QTest::newRow("not JSON") << "I cannot read this page." << QByteArray();
        QTest::newRow("broken") << "{\"name\": \"La" << QByteArray();
        // Nesting this deep can exhaust the stack of a recursive reader. It has to end in the same
        // exception as other broken answers.
        QTest::newRow("nested without end")
            << "{\"a\":" + QString("[").repeated(100000) + "}" << QByteArray();
    }

    void answersAreRead()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, expected);
        if (!expected.isEmpty()) {
            // dump() writes JSON without spaces, so the expected values have none even where the
            // answer had them.
            QCOMPARE(QByteArray::fromStdString(AIPrompt::parseJsonResponse(answer).dump()),
                     expected);
            return;
        }
        try {
            AIPrompt::parseJsonResponse(answer);
            // Reached just when the call above returns. An exception of another type is not caught
            // here and fails the test as well.
            QFAIL("an answer without a JSON object was accepted");
        } catch (const AIProviderException &error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to parse AI response as JSON"));
            QVERIFY(error.details());
            // False makes this failure final for the provider chain, which then goes to the
            // rule-based pipeline instead of asking the next provider.
            QVERIFY(!error.shouldFallback());
        }
    }

    void jsonLdForAI_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("expected"); // empty: absent
        // The search goes into "@graph", passes over the WebPage and takes the product group. The
        // result is that inner object, without the graph around it.
        QTest::newRow("graph with product group")
            << "<script "
               "type=\"application/"
               "ld+json\">{\"@graph\":[{\"@type\":\"WebPage\"},{\"@type\":\"ProductGroup\","
               "\"name\":\"G\"}]}</script>"
            << QByteArray("{\"@type\":\"ProductGroup\",\"name\":\"G\"}");
        // One bad block must not hide a good one after it. The row also covers upper-case tags,
        // single quotes, a list at the top level and a "@type" that is itself a list with Product
        // in second place.
        QTest::newRow("broken block skipped")
            << "<SCRIPT TYPE='application/ld+json'>{\"@type\": </SCRIPT><script "
               "type=\"application/ld+json\">[{\"@type\":[\"Thing\",\"Product\"],\"name\":\"P\"}]</"
               "script>"
            << QByteArray("{\"@type\":[\"Thing\",\"Product\"],\"name\":\"P\"}");
        // A type written as a full address counts as a product and is returned unchanged.
        QTest::newRow("schema address")
            << "<script "
               "type=\"application/ld+json\">{\"@type\":\"http://schema.org/Product\"}</script>"
            << QByteArray("{\"@type\":\"http://schema.org/Product\"}");
        QTest::newRow("no product")
            << "<script type=\"application/ld+json\">{\"@type\":\"Organization\"}</script>"
            << QByteArray();
        // The JSON itself is complete, but without the closing tag the block is not read.
        QTest::newRow("unclosed") << "<script type=\"application/ld+json\">{\"@type\":\"Product\"}"
                                  << QByteArray();
        QTest::newRow("other script type")
            << "<script type=\"text/javascript\">{\"@type\":\"Product\"}</script>" << QByteArray();
    }

    void jsonLdForAI()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, expected);
        const auto found = PageDigest::extractJsonLdForAI(page);
        // An absent result and an empty expectation meet as an empty byte array. This is
        // unambiguous because the dump of a found object has at least its two braces.
        QCOMPARE(found ? QByteArray::fromStdString(found->dump()) : QByteArray(), expected);
    }

    void openGraph()
    {
        // Each tag tests one rule. Of two equal names with the name first, the later value wins. A
        // tag with `content` first does not replace a name already found. Both `name` and
        // `property` are accepted, in any letter case. An empty value and a twitter: name are left
        // out. A quote of the other kind inside a value does not end it.
        const QString page
            = QString::fromUtf8("<meta property=\"og:title\" content=\"First\"><meta "
                                "property=\"og:title\" content=\"Men's Shoes\">"
                                "<meta content=\"Ignored\" property=\"og:title\"><meta "
                                "content='Say \"hi\"' name=\"og:description\">"
                                "<META NAME=\"product:price:amount\" CONTENT=\"9.99\"><meta "
                                "property=\"og:image\" content=\"\">"
                                "<meta name=\"twitter:title\" content=\"No\">");
        const auto tags = PageDigest::extractOgTagsForAI(page);
        QVERIFY(tags);
        // The order is not that of the page: the price stands after the description there. Tags
        // with the name first come ahead of those with `content` first.
        const QList<QPair<QString, QString>> expected { { "og:title", "Men's Shoes" },
                                                        { "product:price:amount", "9.99" },
                                                        { "og:description", "Say \"hi\"" } };
        QCOMPARE(*tags, expected);
        QVERIFY(!PageDigest::extractOgTagsForAI("<p>nothing</p>"));
    }

    void metaDescription_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected"); // empty: absent
        QTest::newRow("name first") << "<meta name=\"description\" content=\"  Men's shoes  \">"
                                    << "Men's shoes";
        QTest::newRow("content first") << "<meta content='A \"good\" lamp' name='Description'>"
                                       << "A \"good\" lamp";
        // A value of spaces alone counts as empty, so the search continues with tags that have
        // `content` first.
        QTest::newRow("empty then other order")
            << "<meta name=\"description\" content=\" \"><meta content=\"B\" name=\"description\">"
            << "B";
        QTest::newRow("none") << "<meta name=\"keywords\" content=\"x\">"
                              << "";
    }

    void metaDescription()
    {
        QFETCH(QString, page);
        QFETCH(QString, expected);
        // value_or() turns an absent description into the empty string that the table uses for it.
        QCOMPARE(PageDigest::extractMetaDescription(page).value_or(QString()), expected);
    }

    void imageAddresses()
    {
        QString page = QString::fromUtf8(
            "<meta property=\"og:image\" content=\"https://s.example/og.jpg\">");
        // With the Open Graph image and the plain one this makes 14 candidates for 10 places. The
        // Open Graph image comes first and 0.jpg to 8.jpg fill the other nine, so the last is
        // 8.jpg.
        for (int i = 0; i < 12; ++i)
            page += QString::fromUtf8("<img itemprop=\"image\" src=\"https://s.example/%1.jpg\">")
                        .arg(i);
        page += QString::fromUtf8("<img src=\"https://s.example/plain.jpg\">");
        const QStringList images = PageDigest::extractImageUrlsForAI(
            page, "https://s.example/p", PageDigest::extractOgTagsForAI(page));
        QCOMPARE(images.size(), 10);
        QCOMPARE(images.first(), QStringLiteral("https://s.example/og.jpg"));
        QCOMPARE(images.last(), QStringLiteral("https://s.example/8.jpg"));

        // Covers the filters and the resolving of addresses. The spacer, the 1x1 picture and the
        // data: address are dropped, and `src` is read rather than `data-src`. For the page
        // /shop/p, "../a/b.jpg" becomes /a/b.jpg. The repeated c.jpg appears once.
        const QString plain
            = QString::fromUtf8("<link href=\"https://s.example/z.jpg\" itemprop=\"image\"><img "
                                "src=\"/img/spacer.gif\"><img src=\"x/1x1.png\">"
                                "<img src=\"data:image/png;base64,AAAA\"><img "
                                "src=\"../a/b.jpg\"><img data-src=\"/lazy.jpg\" src=\"/img/c.jpg\">"
                                "<img src=\"/img/c.jpg\">");
        QCOMPARE(PageDigest::extractImageUrlsForAI(plain, "https://s.example/shop/p", std::nullopt),
                 (QStringList { "https://s.example/z.jpg", "https://s.example/a/b.jpg",
                                "https://s.example/img/c.jpg" }));
    }

    // Each page repeats an opening that is never completed. A reader that searched to the end of
    // the page from each of the 20000 openings would need quadratic time: the first page alone has
    // 520000 characters.
    void hostilePagesGiveEmptyResults_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("unclosed meta tags")
            << QStringLiteral("<meta property=\"og:title\" ").repeated(20000);
        QTest::newRow("unclosed quotes") << QStringLiteral("<meta content=\"").repeated(20000);
        QTest::newRow("unclosed scripts")
            << QStringLiteral("<script type=\"application/ld+json\">{").repeated(20000);
        QTest::newRow("unclosed images")
            << QStringLiteral("<img itemprop='image' src=").repeated(20000);
    }

    void hostilePagesGiveEmptyResults()
    {
        QFETCH(QString, page);
        // digest() runs all the readers on the same page, so one row tries each of them against
        // that input.
        const PageContent content = PageDigest::digest(page, "https://s.example/p");
        QVERIFY(!content.jsonLd);
        QVERIFY(!content.ogTags);
        QVERIFY(!content.metaDescription);
        QVERIFY(content.imageUrls.isEmpty());
    }

    void visibleTextLeavesOutScripts()
    {
        const PageContent content = PageDigest::digest(
            "<html><head><title>T</title></head><body><h1>Lamp</h1>\n<script>var x = 1;</script>"
            "<style>p{}</style><noscript>Enable JS</noscript><p>  29,99\t€ </p></body></html>",
            "https://s.example/p");
        // The title, script, style and noscript texts are gone. The line break, the double space
        // and the tab each shrink to one space, and the ends are trimmed.
        QCOMPARE(content.textContent, QStringLiteral("Lamp 29,99 €"));
        // An empty page is valid input and gives an empty text.
        QCOMPARE(PageDigest::digest("", "https://s.example/p").textContent, QString());
    }
};

// No window is needed, as these tests work on strings alone.
QTEST_GUILESS_MAIN(TestAIPrompt)
#include "tst_aiprompt.moc"
