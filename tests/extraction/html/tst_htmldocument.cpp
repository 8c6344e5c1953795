/*
 * Parses small pages through html::Document and compares what selectors, text, attributes,
 * navigation, serialisation and removal give with literal values. The table-driven tests for
 * malformed markup and browser trees boil a result down to one string, the ids of the matches, a
 * '|' and the text of the first match, so a row needs only markup, selector and that string.
 * Elements are handles into their Document, so a document has to stay alive while its elements are
 * read. Further tests aim at limits: bytes the caller changes after parsing, characters at a 64
 * KiB edge, a 2 MiB attribute and 100000 nested elements.
 */
#include "extraction/html/Html.h"

#include <QTest>

using html::Document;
using html::Element;
using html::Selector;

namespace {

// Compiles the selector anew on each call. The element returned is null when nothing matches,
// which the removal test relies on.
Element first(const Document &document, QStringView selector)
{
    return document.first(Selector::compile(selector));
}

// Names elements in the order given, by id or, where there is no id attribute, by tag name. This
// is why expected strings can read "d table" or "html head body".
QStringList ids(const QList<Element> &elements)
{
    QStringList out;
    for (const Element &e : elements)
        out << e.attr(u"id").value_or(e.tagName());
    return out;
}

} // namespace

class TestHtmlDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers named, decimal and hexadecimal references in text and in attribute values. An unknown
    // reference stays as written, &nbsp; becomes U+00A0 and not a plain space, and a comment adds
    // no text.
    void textAndAttributesAreDecoded()
    {
        const auto document = Document::parse(
            QStringLiteral("<p id=t>Caf&eacute; &amp; cr&#232;me &#x1F600;&nbsp;x &unknown; "
                           "\u0142<!-- no --><b> bold</b></p>"
                           "<a id=a href=\"/x?a=1&amp;b=2\" TITLE='&quot;q&quot; \u00e9' "
                           "data-empty=\"\" data-flag disabled>link</a>"));
        const Element p = first(*document, u"#t");
        QCOMPARE(p.text(),
                 QStringLiteral("Caf\u00e9 & cr\u00e8me \U0001F600\u00a0x &unknown; \u0142 bold"));
        const Element a = first(*document, u"#a");
        QCOMPARE(a.attr(u"href"), std::optional<QString>(QStringLiteral("/x?a=1&b=2")));
        // The markup says TITLE and the lookup Title: attribute names match whatever their case.
        QCOMPARE(a.attr(u"Title"), std::optional<QString>(QStringLiteral("\"q\" \u00e9")));
        // Empty and valueless attributes both give an engaged optional with an empty string, which
        // is not equal to the nullopt of a missing attribute.
        QCOMPARE(a.attr(u"data-empty"), std::optional<QString>(QString()));
        QCOMPARE(a.attr(u"data-flag"), std::optional<QString>(QString()));
        QVERIFY(a.hasAttr(u"DISABLED")); // the parser spells out boolean attributes' values
        QVERIFY(!a.hasAttr(u"missing"));
        QVERIFY(!a.attr(u"missing").has_value());
        QCOMPARE(a.tagName(), QStringLiteral("a"));
    }

    // text() joins all text below an element, scripts included. Script content is raw, so <b>
    // inside it makes no element and &amp; is not decoded.
    void textIncludesScriptsInDocumentOrder()
    {
        const auto document = Document::parse(QStringLiteral(
            "<div id=d>one <span>two <i>three</i></span> four"
            "<script type=\"application/ld+json\">{\"a\": \"<b>&amp;\"}</script></div>"));
        QCOMPARE(first(*document, u"#d").text(),
                 QStringLiteral("one two three four{\"a\": \"<b>&amp;\"}"));
        QCOMPARE(first(*document, u"script[type=\"application/ld+json\"]").text(),
                 QStringLiteral("{\"a\": \"<b>&amp;\"}"));
    }

    // Words a page shows apart stay apart; markup inside a word adds nothing.
    void readableTextKeepsWordsApart_data()
    {
        QTest::addColumn<QString>("markup"); // inside <div id=d>
        QTest::addColumn<QString>("text");
        QTest::newRow("blocks") << "<div>M\u00d6CKELBY</div><div>Table, oak</div>"
                                << "M\u00d6CKELBY Table, oak";
        QTest::newRow("adjacent spans") << "<span>Table, oak</span><span>235x100 cm</span>"
                                        << "Table, oak 235x100 cm";
        QTest::newRow("line breaks") << "<strong>Roborock Pure</strong><br><br>Discover"
                                     << "Roborock Pure Discover";
        // A separator at every tag boundary would split the word here, while none at all would run
        // the adjacent spans above together.
        QTest::newRow("markup within a word") << "TERTIO<sup>\u00ae</sup> - taupe"
                                              << "TERTIO\u00ae - taupe";
        QTest::newRow("inline text") << "one <b>two</b> <i>three</i>"
                                     << "one two three";
        // The contrast to text(), which returns script content.
        QTest::newRow("no script or style") << "a<script>var x;</script><style>p{}</style>"
                                            << "a";
        QTest::newRow("list items") << "<ul><li>S</li><li>M</li></ul>"
                                    << "S M";
    }

    void readableTextKeepsWordsApart()
    {
        QFETCH(QString, markup);
        QFETCH(QString, text);
        const auto document
            = Document::parse(QStringLiteral("<div id=d>") + markup + QStringLiteral("</div>"));
        // simplified() trims the ends and folds runs of white space into one space, so a row fixes
        // where words part and not which white space parts them.
        QCOMPARE(first(*document, u"#d").readableText().simplified(), text);
    }

    // Upper-case markup comes back with lower-case tag names, and children() holds elements only:
    // the text and the comment inside the list are left out.
    void treeNavigation()
    {
        const auto document
            = Document::parse(QStringLiteral("<HTML><BODY><UL ID=list>text<LI id=x>1</LI><!-- c "
                                             "--><LI id=y>2</LI></UL></BODY></HTML>"));
        const Element root = document->root();
        QCOMPARE(root.tagName(), QStringLiteral("html"));
        QVERIFY(root.parent().isNull());
        const Element list = first(*document, u"ul");
        QCOMPARE(list.tagName(), QStringLiteral("ul"));
        QCOMPARE(ids(list.children()), (QStringList { u"x"_qs, u"y"_qs }));
        // Two handles obtained in different ways are equal when they refer to the same element.
        QCOMPARE(list.children().first().parent(), list);
        QCOMPARE(list.parent().tagName(), QStringLiteral("body"));
        QVERIFY(list != root);
        QVERIFY(Element().isNull());
        QVERIFY(!Element());
        // Null handles compare equal to each other, and both isNull() and operator! recognise
        // them.
        QCOMPARE(Element(), Element());
    }

    void serialisesMarkup()
    {
        const auto document = Document::parse(QStringLiteral(
            "<div id=d class=\"a b\"><p>Z\u00fcrich &amp; <b>more</b></p><br></div>"));
        const Element div = first(*document, u"#d");
        QCOMPARE(div.outerHtml(),
                 QStringLiteral(
                     "<div id=\"d\" class=\"a b\"><p>Z\u00fcrich &amp; <b>more</b></p><br></div>"));
        QCOMPARE(div.innerHtml(), QStringLiteral("<p>Z\u00fcrich &amp; <b>more</b></p><br>"));
        QCOMPARE(first(*document, u"br").innerHtml(), QString());
    }

    void removal()
    {
        const auto document = Document::parse(
            QStringLiteral("<body><ul id=list><li id=a><span id=inner>A</span></li><li "
                           "id=b>B</li><li id=c>C</li></ul>"
                           "<p id=after>P</p></body>"));
        // Both selectors are compiled once and used before and after the removal, so a result
        // remembered from the first query would show up.
        const Selector items = Selector::compile(u"li");
        const Selector firstItem = Selector::compile(u"li:first-child");
        const Element a = first(*document, u"#a");
        const Element inner = first(*document, u"#inner");
        QCOMPARE(ids(document->all(firstItem)), QStringList { u"a"_qs });

        // The removal goes through a temporary copy of the handle, yet a turns null as well:
        // whether an element is gone is seen by every handle to it.
        Element(a).remove();
        QVERIFY(a.isNull());
        QVERIFY(inner.isNull()); // inside the removed subtree
        // Reading from a removed element gives empty results: no text, no attribute, no matches.
        QCOMPARE(a.text(), QString());
        QVERIFY(!a.attr(u"id").has_value());
        QVERIFY(a.all(items).isEmpty());
        QCOMPARE(ids(document->all(items)), (QStringList { u"b"_qs, u"c"_qs }));
        QVERIFY(first(*document, u"#inner").isNull());
        QVERIFY(first(*document, u"span").isNull());
        // Positions follow the changed tree.
        QCOMPARE(ids(document->all(firstItem)), QStringList { u"b"_qs });
        // With a gone, b has no li before it, so only c still follows another li.
        QCOMPARE(ids(document->all(Selector::compile(u"li + li"))), QStringList { u"c"_qs });
        QCOMPARE(first(*document, u"#list").text(), QStringLiteral("BC"));
        QCOMPARE(first(*document, u"#list").children().size(), 2);

        Element(a).remove(); // a second removal is ignored
        first(*document, u"#list").remove();
        QVERIFY(document->all(items).isEmpty());
        // Removing the list takes b and c along and leaves the paragraph as the body's only child
        // element.
        QCOMPARE(ids(document->all(Selector::compile(u"body > *"))), QStringList { u"after"_qs });
        QCOMPARE(ids(document->all(Selector::compile(u"p:only-child"))),
                 QStringList { u"after"_qs });
    }

    void malformedMarkup_data()
    {
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>(
            "expected"); // ids of the matches, then '|', then the first match's text

        // An opening p closes the one still open, so b and c become siblings and the text of b
        // ends at "one".
        QTest::newRow("unclosed tags") << QByteArray("<div id=a><p id=b>one<p id=c>two") << "div p"
                                       << "b c|one";
        // End tags with nothing to close are ignored and do not end the paragraph, so "x" and "y"
        // stay together.
        QTest::newRow("stray end tags") << QByteArray("</span><p id=a>x</div></b>y</p>") << "p"
                                        << "a|xy";
        // An unquoted value runs on to white space or '>', so slashes, '?' and a further '='
        // belong to it.
        QTest::newRow("unquoted attributes")
            << QByteArray("<a id=a href=/x/y?z=1>l</a>") << "a[href=\"/x/y?z=1\"]"
            << "a|l";
        QTest::newRow("repeated attribute keeps the first")
            << QByteArray("<p id=a class=x class=y>t</p>") << ".x"
            << "a|t";
        QTest::newRow("garbage") << QByteArray("<<>><p id=a>ok</p><</>") << "#a"
                                 << "a|ok";
        // html, head and body are made even when the markup has none. The body carries no id, so
        // ids() shows its tag name.
        QTest::newRow("text only") << QByteArray("just text") << "body"
                                   << "body|just text";
        // Nothing follows the bar because the first match, html, has no text.
        QTest::newRow("empty") << QByteArray() << "*"
                               << "html head body|";
        QTest::newRow("comment only") << QByteArray("<!-- nothing -->") << "*"
                                      << "html head body|";
        // As in a browser, NUL in text is dropped; in attribute values it
        // reads as U+FFFD.
        QTest::newRow("NUL bytes") << QByteArray("<p id=a>x\0y</p><p id=b>z</p>", 29) << "p"
                                   << "a b|xy";
        // The length is passed explicitly because a QByteArray built from the literal alone would
        // stop at the NUL. The selector spells U+FFFD as its UTF-8 bytes EF BF BD.
        QTest::newRow("NUL in an attribute")
            << QByteArray("<p id=a title=\"x\0y\">t</p>", 25) << "[title=\"x\xEF\xBF\xBDy\"]"
            << "a|t";
        QTest::newRow("invalid UTF-8") << QByteArray("<p id=a>caf\xE9 \xC5\x82</p>") << "p"
                                       << "a|caf\xEF\xBF\xBD \xC5\x82";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<p id=a>x</p>") << "p"
                                         << "a|x";
        // C3 A9 is one character in UTF-8 but two in ISO-8859-1, so obeying the declaration would
        // change the text.
        QTest::newRow("declared charset is ignored")
            << QByteArray("<meta charset=iso-8859-1><p id=a>\xC3\xA9</p>") << "p"
            << "a|\xC3\xA9";
        QTest::newRow("XML declaration is ignored")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p id=a>\xC5\x82</p>")
            << "p"
            << "a|\xC5\x82";
        QTest::newRow("http-equiv is ignored")
            << QByteArray("<meta http-equiv=Content-Type content=\"text/html; "
                          "charset=windows-1250\"><p id=a>\xC5\x82</p>")
            << "p"
            << "a|\xC5\x82";
        // A comment that is never closed takes in the rest of the input; what came before it
        // stays.
        QTest::newRow("unterminated comment") << QByteArray("<p id=a>x</p><!-- open") << "p"
                                              << "a|x";
        // The missing quote lets the value run to the end of input, and the paragraph before it
        // must survive that.
        QTest::newRow("unterminated attribute")
            << QByteArray("<p id=a>x</p><a href=\"oops>y") << "p"
            << "a|x";
    }

    void malformedMarkup()
    {
        QFETCH(QByteArray, markup);
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        // The rows hold bytes and go through parseUtf8(), since NUL, broken sequences and a
        // byte-order mark are part of what they test.
        const auto document = Document::parseUtf8(markup);
        QCOMPARE(document->root().tagName(), QStringLiteral("html"));
        const QList<Element> matches = document->all(Selector::compile(selector));
        // first() is queried separately from all(), so a row also shows that both agree on the
        // first match.
        const Element firstMatch = document->first(Selector::compile(selector));
        const QString actual = ids(matches).join(u' ') + u'|' + firstMatch.text();
        QCOMPARE(actual, expected);
    }

    // Pages read from text and from bytes alike: line breaks normalised,
    // characters outside the BMP kept, lone surrogates as U+FFFD.
    void textAndBytesReadAlike_data()
    {
        QTest::addColumn<QString>("inner"); // inside <p id=a>
        QTest::addColumn<QString>("text");
        // Covers the three forms of line break: "\r\n" gives one '\n', a lone '\r' gives one, and
        // "\n\r" gives two.
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb\rc\n\rd")
                               << QStringLiteral("a\nb\nc\n\nd");
        QTest::newRow("astral") << QStringLiteral("x\U0001F600y") << QStringLiteral("x\U0001F600y");
        QTest::newRow("lone surrogate") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")
                                        << QStringLiteral("x\uFFFDy");
        // The accents need 2, 2 and 3 bytes in UTF-8 but one UTF-16 unit each, so the inner text
        // is 47 bytes against 43 units. Mixing up the two lengths would cut or pad the text.
        QTest::newRow("long ASCII run then accents")
            << QString(40, u'a') + QStringLiteral("\u00e9\u0142\u20ac")
            << QString(40, u'a') + QStringLiteral("\u00e9\u0142\u20ac");
    }

    void textAndBytesReadAlike()
    {
        QFETCH(QString, inner);
        QFETCH(QString, text);
        const QString markup = QStringLiteral("<p id=a>") + inner + QStringLiteral("</p>");
        // The temporary document lives until the end of the full expression, long enough for
        // text() to read from it. Keeping the element for a later statement would need a named
        // document.
        QCOMPARE(first(*Document::parse(markup), u"#a").text(), text);
        // QString::toUtf8 writes a lone surrogate as '?': bytes carry none.
        if (!markup.contains(QChar(0xD800)))
            QCOMPARE(first(*Document::parseUtf8(markup.toUtf8()), u"#a").text(), text);
    }

    // A document read from a byte array views its text and attribute values
    // in the bytes it keeps: the caller's array may change or go, and borrowed
    // bytes (fromRawData), line breaks and invalid sequences to mend are
    // kept as a copy.
    void textOutlivesTheBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("borrowed");
        QTest::newRow("plain") << QByteArray() << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << false;
        QTest::newRow("CR LF") << QByteArray("<p>a\r\nb</p>\r\n") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("<p>\xFF</p>") << false;
        QTest::newRow("borrowed") << QByteArray() << true;
    }

    void textOutlivesTheBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, borrowed);
        // The page mixes values that appear verbatim in the bytes (href, rel, "plain") with ones
        // that must be decoded (the &amp; in title and in p).
        std::string storage
            = (before
               + "<a id=a href=\"https://shop.example/p/1.jpg\" title=\"x &amp; y\" rel=up>l</a>"
                 "<p id=p>one &amp; two</p><p id=q>plain<b>bold</b></p>")
                  .toStdString();
        std::unique_ptr<Document> document;
        {
            // fromRawData() neither copies nor owns the storage, while the other branch makes an
            // array with its own bytes. The inner scope ends the array's life before anything is
            // read from the document.
            QByteArray bytes = borrowed
                ? QByteArray::fromRawData(storage.data(), qsizetype(storage.size()))
                : QByteArray(storage.data(), qsizetype(storage.size()));
            document = Document::parseUtf8(bytes);
            // Overwrites the caller's array while the document exists. If the two share their
            // data, QByteArray detaches first, so the document's bytes must not change.
            if (!borrowed)
                bytes.fill('x');
        }
        // In the borrowed case this overwrites the very bytes that were parsed; a document still
        // pointing at them would return runs of 'x'.
        std::fill(storage.begin(), storage.end(), 'x');
        const Element a = first(*document, u"#a");
        QCOMPARE(a.attr(u"href"), std::optional(QStringLiteral("https://shop.example/p/1.jpg")));
        QCOMPARE(a.attr(u"title"), std::optional(QStringLiteral("x & y")));
        QCOMPARE(a.attr(u"rel"), std::optional(QStringLiteral("up")));
        // Matching against an attribute value reads the kept bytes too, and must arrive at the
        // same element.
        QCOMPARE(first(*document, u"[href$=\"1.jpg\"]"), a);
        QCOMPARE(first(*document, u"#p").text(), QStringLiteral("one & two"));
        QCOMPARE(first(*document, u"#q").text(), QStringLiteral("plainbold"));
    }

    // The tree a browser builds, where it differs from a naive one.
    void browserTree_data()
    {
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected"); // ids of the matches | first match's text
        // </b> closes b while i is still open, so the parser ends i inside b and opens a copy
        // after it, with the same attributes. The copy is the p's direct child and holds only "3".
        QTest::newRow("misnested formatting")
            << QByteArray("<p id=a><b id=b>1<i id=i>2</b>3</i></p>") << "p > i"
            << "i|3";
        // Text is not allowed directly in a table row, so "oops" moves in front of the table,
        // still inside d. The table has no id and shows up by its tag name.
        QTest::newRow("text in a table goes before it")
            << QByteArray("<div id=d><table><tr>oops<td id=c>cell</td></tr></table></div>")
            << "div > table, #d"
            << "d table|oopscell";
        QTest::newRow("template content is found")
            << QByteArray("<template><span id=s>t</span></template>") << "template span"
            << "s|t";
        // Scripting is off, so noscript content becomes elements; with scripting on it would be
        // plain text and the image could not be selected.
        QTest::newRow("noscript content is markup")
            << QByteArray("<body><noscript><img id=n src=x.jpg></noscript>") << "noscript img"
            << "n|";
        QTest::newRow("JSON scripts kept, code dropped")
            << QByteArray("<script id=j type=application/ld+json>{\"a\":1}</script>"
                          "<script id=c>var x = 1;</script><style id=s>p{}</style>")
            << "script, style"
            << "j c s|{\"a\":1}";
        // Inside svg a p start tag would normally close the svg, but foreignObject takes HTML
        // content, so the paragraph stays a descendant.
        QTest::newRow("svg inside html")
            << QByteArray("<div><svg><foreignObject><p id=p>x</p></foreignObject></svg></div>")
            << "svg p"
            << "p|x";
        // Elements inside a select are kept, both within an option and directly below the select.
        QTest::newRow("markup inside a variant picker's options")
            << QByteArray("<select id=s><option><span id=c>Red</span> +5 \xE2\x82\xAC</option>"
                          "<div id=d>note</div></select>")
            << "select span, select div"
            << "c d|Red";
        // The second select start tag only acts as an end tag for the first, so no element with
        // the id b appears among the matches.
        QTest::newRow("a second select closes the first")
            << QByteArray("<select id=a><option>1<select id=b><option>2</select>") << "select"
            << "a|1";
        // The chosen option's content is copied into selectedcontent, markup included, which is
        // why a b with the id m is found there.
        QTest::newRow("selectedcontent shows the selected option")
            << QByteArray("<select><button><selectedcontent id=v></selectedcontent></button>"
                          "<option>S<option selected><b id=m>M</b><option>L</select>")
            << "selectedcontent, selectedcontent b"
            << "v m|M";
        // Filling it from the option around it would copy the option into itself, so it stays
        // empty.
        QTest::newRow("selectedcontent inside an option is that option's own")
            << QByteArray("<select><option id=o>S<selectedcontent id=v></selectedcontent>"
                          "</option></select>")
            << "option selectedcontent"
            << "v|";
    }

    void browserTree()
    {
        QFETCH(QByteArray, markup);
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        const auto document = Document::parseUtf8(markup);
        const Selector compiled = Selector::compile(selector);
        QCOMPARE(ids(document->all(compiled)).join(u' ') + u'|' + document->first(compiled).text(),
                 expected);
    }

    // The parser takes a page's bytes in slices; characters and invalid
    // bytes on a slice's edge read as they do in the whole page.
    void slicesNeverSplitCharacters()
    {
        for (const QByteArray &edge :
             { QByteArray("\xC3\xA9"), QByteArray("\xF0\x9F\x98\x80"), QByteArray("\xE2\x82"),
               QByteArray("\xE9\xE9"), QByteArray("\0") }) {
            for (int shift = 0; shift < 4; ++shift) {
                // The opening tag is 8 bytes long, so edge starts at byte 65536 - shift. With
                // shift 0 it begins right at the 64 KiB mark, with 1 to 3 up to that many of its
                // bytes lie before it.
                const QByteArray inner = QByteArray(64 * 1024 - 8 - shift, 'x') + edge + "y";
                const auto document = Document::parseUtf8("<p id=a>" + inner + "</p>");
                // Qt's own decoding of the whole text is the reference, so the number of U+FFFD
                // for a broken sequence must match Qt's.
                QString expected = QString::fromUtf8(inner);
                expected.replace(QChar(0), QChar::ReplacementCharacter);
                QCOMPARE(first(*document, u"#a").text(), expected);
            }
        }
    }

    // A browser's tree: <html> with an empty <head> and <body>.
    void emptyInputGivesAnEmptyPage()
    {
        const auto document = Document::parse(QString());
        const Element root = document->root();
        QCOMPARE(root.tagName(), QStringLiteral("html"));
        QCOMPARE(root.children().size(), 2);
        QCOMPARE(root.outerHtml(), QStringLiteral("<html><head></head><body></body></html>"));
        QCOMPARE(document->first(Selector::compile(u"body")).parent(), root);
    }

    // A value of 2 MiB has to come through at full length, stay usable in a prefix selector and
    // leave the markup after it readable.
    void hugeAttributeValue()
    {
        const QByteArray value(2 * 1024 * 1024, 'v');
        const auto document
            = Document::parseUtf8("<img id=i data-x=\"" + value + "\" src=a.jpg><p id=p>after</p>");
        QCOMPARE(first(*document, u"[data-x^=vvv]").attr(u"data-x")->size(), value.size());
        QCOMPARE(first(*document, u"#p").text(), QStringLiteral("after"));
    }

    // At this depth a walk that calls itself once per level would risk overflowing the stack, so
    // parsing, matching, text, serialising and removal are all tried on the same tree.
    void deepNestingNeedsNoRecursion()
    {
        constexpr int depth = 100000;
        QByteArray markup;
        // Five bytes for each <div>, plus room for the span at the bottom.
        markup.reserve(depth * 5 + 32);
        for (int i = 0; i < depth; ++i)
            markup += "<div>";
        markup += "<span id=deep>bottom</span>";
        const auto document = Document::parseUtf8(markup);
        const Element deep = first(*document, u"div > span#deep");
        QVERIFY(!deep.isNull());
        QCOMPARE(document->all(Selector::compile(u"div")).size(), depth);
        // Every div is the only child of its parent; only the outermost two lack the two div
        // ancestors the selector asks for.
        QCOMPARE(document->all(Selector::compile(u"div div div:first-child:last-child")).size(),
                 depth - 2);
        QCOMPARE(document->root().text(), QStringLiteral("bottom"));
        const QString markupOut = document->root().outerHtml();
        // None of the divs was closed in the input, so their end tags here come from the tree.
        QVERIFY(markupOut.contains(u"<div><span id=\"deep\">bottom</span></div></div>"));
        QVERIFY(markupOut.endsWith(u"</div></div></body></html>"));
        // The first div inside another is the second one from the top; removing it takes
        // everything below along and leaves one div.
        first(*document, u"div div").remove();
        QCOMPARE(document->all(Selector::compile(u"div")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHtmlDocument)
#include "tst_htmldocument.moc"
