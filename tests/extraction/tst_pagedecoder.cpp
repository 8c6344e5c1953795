// Choosing a page's character encoding the way browsers do.

#include "extraction/PageDecoder.h"

#include <QStringEncoder>
#include <QtTest>

using namespace extraction;

namespace {

// Gives the bytes a server would send for `text` in the named encoding.
QByteArray encode(const char *encoding, const QString &text)
{
    // `encode` returns a light object that refers to the encoder; turning it into a QByteArray on
    // return happens while the encoder still exists.
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

// Most cases go through one table of body, Content-Type header and expected text. The two other
// tests cover what the table cannot express: the verdict of isUtf8Page and bodies for which
// decodePage returns no text.
class TestPageDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesLikeBrowsers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");

        const QString french = u"Chaise élégante à 99 €"_qs;
        const QString polish = u"Łóżko źdźbło"_qs;
        // The markup is plain ASCII, which reads the same in the byte encodings used here, so the
        // expected texts can repeat it unchanged.
        const QByteArray utf8Page
            = "<html><head><meta charset=\"utf-8\"></head><body>" + french.toUtf8();

        QTest::newRow("meta charset, no header charset")
            << utf8Page << QByteArray("text/html")
            << u"<html><head><meta charset=\"utf-8\"></head><body>"_qs + french;
        // The bytes after the tag are windows-1250, so following the meta would garble them. The
        // header's label is also quoted and capitalised, which must not matter.
        QTest::newRow("header charset wins over meta")
            << QByteArray("<meta charset=\"utf-8\">") + encode("windows-1250", polish)
            << QByteArray("text/html; charset=\"Windows-1250\"")
            << u"<meta charset=\"utf-8\">"_qs + polish;
        // In iso-8859-15 `Œ` and `€` are the bytes BC and A4, which windows-1252 reads as `¼` and
        // `¤`; ignoring the declaration would therefore show.
        QTest::newRow("http-equiv declaration")
            << QByteArray(
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-15\">")
                + encode("iso-8859-15", u"Œuvre €"_qs)
            << QByteArray()
            << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-15\">Œuvre €"_qs;
        // The three mark bytes choose UTF-8 and are not part of the expected text.
        QTest::newRow("byte-order mark wins over header")
            << QByteArray("\xEF\xBB\xBF") + french.toUtf8()
            << QByteArray("text/html; charset=iso-8859-1") << french;
        // The encoder writes no mark of its own by default, so FF FE is put in front by hand.
        QTest::newRow("utf-16 with byte-order mark")
            << QByteArray("\xFF\xFE") + encode("utf-16le", french) << QByteArray("text/html")
            << french;
        // Byte 80 tells the two encodings apart: a euro sign in windows-1252, a control character
        // in real Latin-1.
        QTest::newRow("latin-1 label means windows-1252")
            << QByteArray("\x80 caf\xE9") << QByteArray("text/html; charset=ISO-8859-1")
            << u"€ café"_qs;
        // E9 opens a three-byte UTF-8 sequence, but a space follows it, so the body cannot be
        // UTF-8. 93 and 94 are the curly quotes of windows-1252.
        QTest::newRow("nothing declared, not utf-8: windows-1252")
            << QByteArray("<p>caf\xE9 \x93quoted\x94</p>") << QByteArray()
            << u"<p>café “quoted”</p>"_qs;
        QTest::newRow("nothing declared, valid utf-8") << french.toUtf8() << QByteArray() << french;
        // The padding moves the declaration more than 2000 bytes into the page, so a search of a
        // short opening stretch would miss it.
        QTest::newRow("declaration late in the head") << QByteArray("<head>")
                + QByteArray(2000, ' ') + "<meta charset=windows-1250></head>"
                + encode("windows-1250", polish) << QByteArray()
                                                      << u"<head>"_qs + QString(2000, u' ')
                + u"<meta charset=windows-1250></head>"_qs + polish;
        // A tag that can be read byte by byte as ASCII cannot be in UTF-16, so the label is taken
        // as UTF-8.
        QTest::newRow("meta naming utf-16 means utf-8") << QByteArray("<meta charset=utf-16>")
                + french.toUtf8() << QByteArray() << u"<meta charset=utf-16>"_qs + french;
        QTest::newRow("unknown meta charset is ignored")
            << QByteArray("<meta charset=klingon>caf\xE9") << QByteArray()
            << u"<meta charset=klingon>café"_qs;
        // FF can never occur in UTF-8. With a meta declaration it becomes one replacement
        // character and the rest stays, whereas undecodableBodiesGiveNothing expects no text when
        // the header named UTF-8.
        QTest::newRow("meta utf-8 with a stray byte keeps the page")
            << QByteArray("<meta charset=\"utf-8\">caf\xC3\xA9 \xFF ok") << QByteArray()
            << u"<meta charset=\"utf-8\">café \uFFFD ok"_qs;
        // The literal is split because `c`, `a` and `f` are hex digits and would otherwise be
        // swallowed by the escape `\xBF`.
        QTest::newRow("byte-order mark with a stray byte keeps the page")
            << QByteArray("\xEF\xBB\xBF"
                          "caf\xC3\xA9 \xFF")
            << QByteArray("text/html") << u"café \uFFFD"_qs;
        // The explicit length 5 is needed because the zero byte would end a C string. After the
        // mark, 41 00 gives `A` and the single 42 becomes a replacement character.
        QTest::newRow("utf-16 byte-order mark, odd length")
            << QByteArray("\xFF\xFE\x41\x00\x42", 5) << QByteArray() << u"A\uFFFD"_qs;
        QTest::newRow("unknown header label, meta declares")
            << QByteArray("<meta charset=windows-1250>") + encode("windows-1250", polish)
            << QByteArray("text/html; charset=utf8mb4")
            << u"<meta charset=windows-1250>"_qs + polish;
        QTest::newRow("unknown header label, utf-8 detected")
            << french.toUtf8() << QByteArray("text/html; charset=x-no-such-charset") << french;
        // Had the commented-out label counted, the last byte E9 would be malformed UTF-8 and not
        // `é`.
        QTest::newRow("commented-out declaration is ignored")
            << QByteArray("<!-- <meta charset=utf-8> -->caf\xE9") << QByteArray()
            << u"<!-- <meta charset=utf-8> -->café"_qs;
        // The declarations are found as the pattern <meta[\s/][^>]*> finds
        // them in the head without its comments.
        QTest::newRow("declaration after comments, upper case, slash")
            << QByteArray(
                   "<!--a--><metadata><!-- <meta charset=utf-8> --><META/charset=windows-1250>")
                + encode("windows-1250", polish)
            << QByteArray()
            << u"<!--a--><metadata><!-- <meta charset=utf-8> --><META/charset=windows-1250>"_qs
                + polish;
        // The comment holds a `>` that would end the tag before its charset; once the comment is
        // taken out, the tag reads on to windows-1250. The decoded text still contains the
        // comment.
        QTest::newRow("comment within a meta tag")
            << QByteArray("<meta <!-- > --> charset=windows-1250>") + encode("windows-1250", polish)
            << QByteArray() << u"<meta <!-- > --> charset=windows-1250>"_qs + polish;
        // Taking the comment out joins `<me` and `ta` into a meta tag.
        QTest::newRow("tag joined by removing a comment")
            << QByteArray("<me<!-- -->ta charset=windows-1250>") + encode("windows-1250", polish)
            << QByteArray() << u"<me<!-- -->ta charset=windows-1250>"_qs + polish;
        QTest::newRow("unterminated comment hides the rest")
            << QByteArray("<!-- <meta charset=windows-1250>caf\xE9") << QByteArray()
            << u"<!-- <meta charset=windows-1250>café"_qs;
        QTest::newRow("unclosed meta tag") << QByteArray("<meta charset=windows-1250 caf\xE9")
                                           << QByteArray() << u"<meta charset=windows-1250 café"_qs;
    }
    void decodesLikeBrowsers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        QCOMPARE(decodePage(body, contentType), std::optional<QString>(text));
        // A page said to be UTF-8 is the UTF-8 form of its text.
        if (isUtf8Page(body, contentType)) {
            // The byte-order mark is not part of the page's text, so it is cut off before the
            // bytes are compared with it.
            const QByteArray bytes = body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body;
            QCOMPARE(QString::fromUtf8(bytes), text);
            QCOMPARE(decodeUtf8Page(body), text);
        }
    }

    void recognisesUtf8Pages()
    {
        // Valid UTF-8 with several non-ASCII characters, so the answers below differ through the
        // declarations alone.
        const QByteArray french = u"Chaise élégante à 99 €"_qs.toUtf8();
        QVERIFY(isUtf8Page(french, "text/html"));
        QVERIFY(isUtf8Page("<meta charset=UTF-8>" + french, {}));
        QVERIFY(isUtf8Page(french, "text/html; charset=utf-8"));
        QVERIFY(!isUtf8Page(french, "text/html; charset=iso-8859-1")); // read as windows-1252
        // The bytes would pass as UTF-8, but the declared encoding decides.
        QVERIFY(!isUtf8Page("<meta charset=windows-1250>" + french, {}));
        QVERIFY(!isUtf8Page("caf\xE9", {})); // not UTF-8 at all
    }

    void undecodableBodiesGiveNothing()
    {
        QVERIFY(!decodePage("caf\xE9", "text/html; charset=utf-8")); // malformed UTF-8
        // 41 00 is one UTF-16 unit and 42 is half of another. The header names the encoding here,
        // so the body is refused; the table's odd-length row, with a byte-order mark, keeps its
        // text.
        QVERIFY(!decodePage(QByteArray("\x41\x00\x42", 3),
                            "text/html; charset=utf-16le")); // odd UTF-16 length
    }
};

QTEST_GUILESS_MAIN(TestPageDecoder)
#include "tst_pagedecoder.moc"
