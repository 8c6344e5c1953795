// The product record's derived values, price reading and the picture
// address rules every reader shares.

#include "extraction/ElementChecks.h"
#include "extraction/ExtractedProduct.h"
#include "extraction/PriceText.h"
#include "extraction/ProductMerge.h"
#include "extraction/UrlProductExtractor.h"

#include <QtTest>

using namespace extraction;

// Pins down the rules by which raw page text becomes a product record: reading prices, judging and
// resolving picture addresses, collapsing sizes of one picture, and merging two records. Most
// rules are tables, where a _data slot fills the rows and Qt Test runs the slot of the same name
// once per row. The remaining slots build records by hand and check presence, JSON and merge
// behaviour. Throughout, an absent value and an empty one are different things, and several checks
// depend on that.
class TestExtractedProduct : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The result is a plain number text with a point as decimal mark. Text that cannot be read as
    // one number comes back unchanged instead of being dropped.
    void cleanPrice_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("clean");
        // Zero decimals are cut, so 12,00 becomes 12, while 49,90 further down keeps both digits.
        QTest::newRow("euro sign and comma") << u"12,00 €"_qs << u"12"_qs;
        QTest::newRow("one decimal gets two") << u"12.5"_qs << u"12.50"_qs;
        QTest::newRow("comma groups, point decimal") << u"1,234.56"_qs << u"1234.56"_qs;
        QTest::newRow("point groups, comma decimal") << u"1.234,56"_qs << u"1234.56"_qs;
        QTest::newRow("several point groups") << u"1.234.567,89"_qs << u"1234567.89"_qs;
        QTest::newRow("several comma groups") << u"1,234,567.89"_qs << u"1234567.89"_qs;
        QTest::newRow("currency code") << u"EUR 49,90"_qs << u"49.90"_qs;
        QTest::newRow("no digits stays as found") << u"Sur demande"_qs << u"Sur demande"_qs;
        // A decimal mark can occur only once, so two commas must both be group marks.
        QTest::newRow("two commas group") << u"1,234,567"_qs << u"1234567"_qs;
        // Three digits after a lone comma make it a group mark: 1,899 is 1899. With two digits, as
        // in 49,90, the comma is the decimal mark.
        QTest::newRow("one comma before three digits groups") << u"$1,899"_qs << u"1899"_qs;
        QTest::newRow("same price repeated") << u"109€109€109"_qs << u"109"_qs;
        // With several prices in one text the first is taken, whether or not it is the lower one.
        QTest::newRow("old and new price") << u"10,75 € 11,95 €"_qs << u"10.75"_qs;
        QTest::newRow("empty stays empty") << QString() << QString();
        // The point already marks groups, so the comma would have to be the decimal mark, and it
        // stands there twice. No reading fits and the text is returned as found.
        QTest::newRow("decimal mark twice after groups")
            << u"1.234,567,89"_qs << u"1.234,567,89"_qs;
        QTest::newRow("space groups") << u"1 299,00"_qs << u"1299"_qs;
        // Groups after the first need three digits; 08 and 2017 have two and four, so the points
        // are not taken for group marks.
        QTest::newRow("dates are no number") << u"15.08.2017"_qs << u"15.08.2017"_qs;
    }
    void cleanPrice()
    {
        QFETCH(QString, price);
        QFETCH(QString, clean);
        ExtractedProduct product;
        product.price = price;
        // Wrapping the expected text in an optional also demands that a result is present. The
        // empty row therefore yields an empty text, not nullopt; only an absent price does that.
        QCOMPARE(product.cleanPrice(), std::optional<QString>(clean));
    }

    void absentPriceHasNoCleanOrNumericPrice()
    {
        const ExtractedProduct product;
        QVERIFY(!product.cleanPrice());
        QVERIFY(!product.numericPrice());
        QVERIFY(!product.priceCurrency());
    }

    void priceCurrencyComesFromThePriceText()
    {
        ExtractedProduct product;
        // The no-break space inside the number must not get in the way of finding the currency
        // mark at the end.
        product.price = u"1\u00a0299,00 zł"_qs;
        QCOMPARE(product.priceCurrency(), std::optional<QString>(u"PLN"_qs));
        // Without a mark in the text the answer is nullopt; no default currency is assumed.
        product.price = u"1 299,00"_qs;
        QVERIFY(!product.priceCurrency());
    }

    void numericPriceRejectsNonNumbers()
    {
        // Common number parsers accept several of these: nan and inf as special values, 0x10 as
        // hexadecimal 16. 1e999 has the form of a number but exceeds the range of a double. None
        // of them may pass as a price.
        for (const QString &text :
             { u"nan"_qs, u"inf"_qs, u"1e999"_qs, u"0x10"_qs, u"€"_qs, u""_qs })
            QVERIFY2(!parseNumericPrice(text), qPrintable(text));
        QCOMPARE(parseNumericPrice(u"£ 19.99"_qs), std::optional<double>(19.99));
    }

    void hasDataNeedsAProductField()
    {
        // All the fields set first merely accompany a product, so even together they do not make
        // hasData() true. One present price does, whatever its text.
        ExtractedProduct product;
        product.brand = u"Acme"_qs;
        product.category = u"Chairs"_qs;
        product.currency = u"EUR"_qs;
        product.specifications = Specifications();
        product.rawData = { { "name", "x" } };
        QVERIFY(!product.hasData());
        product.price = QString(); // an empty text is present
        QVERIFY(product.hasData());
    }

    void textFormNamesEveryCount()
    {
        // Pictures and specifications appear as counts; absent texts are written as null, and
        // absent specifications count as 0.
        ExtractedProduct product;
        product.name = u"Lamp"_qs;
        product.imageUrls = { u"a.jpg"_qs, u"b.jpg"_qs };
        QCOMPARE(
            product.toString(),
            u"ExtractedProduct(name: Lamp, price: null, sku: null, brand: null, imageUrls: 2 images, specs: 0)"_qs);
    }

    void jsonRoundTripKeepsOrder()
    {
        ExtractedProduct product;
        product.name = u"Chaise"_qs;
        product.price = u"1 299,00"_qs;
        product.imageUrls = { u"https://shop.test/a.jpg"_qs };
        Specifications specs;
        // Zone goes in before Alpha on purpose: a container that sorts its keys would swap them
        // and fail the check on the first key below.
        specs.set(u"Zone"_qs, u"1"_qs);
        specs.set(u"Alpha"_qs, u"2"_qs);
        product.specifications = specs;
        product.rawData = nlohmann::ordered_json::parse(R"({"z":1,"a":{"b":[1,2]}})");
        const nlohmann::ordered_json json = product.toJson();
        // Absent fields are written as null, and fromJson() must turn that null back into an
        // absent value for the final comparison to hold.
        QCOMPARE(json["description"], nullptr);
        QCOMPARE(json["specifications"].begin().key(), "Zone");
        QCOMPARE(ExtractedProduct::fromJson(json), product);
    }

    // Labels, tax notes, markup and currency marks go, but the number keeps the page's own
    // notation: 1 299,00 is not yet turned into 1299, which is the work of cleanPrice().
    void cleanPriceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("french label and tax") << u"À partir de 1 299,00 € TTC"_qs << u"1 299,00"_qs;
        QTest::newRow("german label and tax") << u"Preis: 49,90 EUR inkl. MwSt"_qs << u"49,90"_qs;
        QTest::newRow("markup and no-break space") << u"<b>$</b>\u00a019.99"_qs << u"19.99"_qs;
        QTest::newRow("from price") << u"From £12"_qs << u"12"_qs;
    }
    void cleanPriceText()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        // The namespace must be spelled out: inside the class, the slot of the same name hides the
        // function under test.
        QCOMPARE(extraction::cleanPriceText(text), cleaned);
    }

    void looksLikePrice()
    {
        // Two decimals or a currency sign make a text look like a price. A bare 19 or 1.5 could be
        // any number on the page.
        QVERIFY(extraction::looksLikePrice(u"19,99"));
        QVERIFY(extraction::looksLikePrice(u"€ 5"));
        QVERIFY(!extraction::looksLikePrice(u"19"));
        QVERIFY(!extraction::looksLikePrice(u"1.5"));
    }

    // Addresses that differ only in size count as one picture. The best size is kept, and it takes
    // the place where the picture first appeared.
    void deduplicateImages_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("output");
        // An address without a size suffix beats every sized one, even 1024x1024.
        QTest::newRow("size-free address is the full picture")
            << QStringList { u"a-300x300.jpg"_qs, u"a.jpg"_qs, u"a-1024x1024.jpg"_qs }
            << QStringList { u"a.jpg"_qs };
        // The query v=1 does not separate the two, so they are still compared as sizes of one
        // picture.
        QTest::newRow("largest size suffix")
            << QStringList { u"a-300x300.jpg?v=1"_qs, u"a-600x600.jpg"_qs }
            << QStringList { u"a-600x600.jpg"_qs };
        QTest::newRow("largest width parameter")
            << QStringList { u"x.jpg?w=200"_qs, u"x.jpg?w=800"_qs }
            << QStringList { u"x.jpg?w=800"_qs };
        // The narrower address wins: 100 times 900 is 90000, which outranks a width of 200 given
        // alone.
        QTest::newRow("width times height")
            << QStringList { u"p.jpg?w=100&h=900"_qs, u"p.jpg?w=200"_qs }
            << QStringList { u"p.jpg?w=100&h=900"_qs };
        QTest::newRow("different pictures keep their order")
            << QStringList { u"b.jpg"_qs, u"a.jpg"_qs, u"b-10x10.jpg"_qs }
            << QStringList { u"b.jpg"_qs, u"a.jpg"_qs };
        // This width has 20 digits and does not fit in 64 bits. It must still rank above 5 rather
        // than wrap around or count as unreadable.
        QTest::newRow("absurd sizes do not overflow")
            << QStringList { u"q.jpg?w=99999999999999999999"_qs, u"q.jpg?w=5"_qs }
            << QStringList { u"q.jpg?w=99999999999999999999"_qs };
        // The scheme is ignored when pictures are matched. Neither address is larger, so the first
        // one seen stays.
        QTest::newRow("http and https of one picture")
            << QStringList { u"http://cdn.test/a.jpg"_qs, u"https://cdn.test/a.jpg"_qs }
            << QStringList { u"http://cdn.test/a.jpg"_qs };
        // Named and measured sizes are ranked against each other, and a missing query does not
        // split the group: 800x wins over all three named sizes.
        QTest::newRow("shopify named and measured sizes")
            << QStringList { u"//cdn.test/p-1_small.jpg?v=2"_qs,
                             u"//cdn.test/p-1_grande.jpg?v=2"_qs, u"//cdn.test/p-1_800x.jpg?v=2"_qs,
                             u"//cdn.test/p-1_medium.jpg"_qs }
            << QStringList { u"//cdn.test/p-1_800x.jpg?v=2"_qs };
        QTest::newRow("shopify master is the full picture")
            << QStringList { u"//cdn.test/p_2048x2048.jpg"_qs, u"//cdn.test/p_master.jpg"_qs }
            << QStringList { u"//cdn.test/p_master.jpg"_qs };
        // The two pictures 71a and 71b are kept apart. For 71a the 1500 size beats 679; 71b has
        // only its small size, which is kept for want of a larger one.
        QTest::newRow("amazon size tokens")
            << QStringList { u"https://m.test/I/71a._AC_SX679_.jpg"_qs,
                             u"https://m.test/I/71a._SL1500_.jpg"_qs,
                             u"https://m.test/I/71b._SX38_SY50_CR,0,0,38,50_.jpg"_qs }
            << QStringList { u"https://m.test/I/71a._SL1500_.jpg"_qs,
                             u"https://m.test/I/71b._SX38_SY50_CR,0,0,38,50_.jpg"_qs };
        // Here the x and 2x follow a dash and belong to the name. Treating them as sizes would
        // lose one of two different pictures.
        QTest::newRow("a dash in the name is no size")
            << QStringList { u"https://cdn.test/tea-x.jpg"_qs, u"https://cdn.test/tea-2x.jpg"_qs }
            << QStringList { u"https://cdn.test/tea-x.jpg"_qs, u"https://cdn.test/tea-2x.jpg"_qs };
        QTest::newRow("empty") << QStringList {} << QStringList {};
    }
    void deduplicateImages()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, output);
        QCOMPARE(UrlProductExtractor::deduplicateImages(input), output);
        // The first pictures alone are those of the whole list, a later
        // size of an early picture still counted.
        for (qsizetype count = 0; count <= output.size(); ++count)
            QCOMPARE(UrlProductExtractor::deduplicateImages(input, count), output.first(count));
    }

    void firstPicturesSeeLaterSizes()
    {
        // The limit counts distinct pictures, not addresses read. With a limit of 2, a and b are
        // chosen from the first two entries, but the scan must go on past c to find a-900x900.
        const QStringList input { u"a-100x100.jpg"_qs, u"b.jpg"_qs,       u"c.jpg"_qs,
                                  u"a-900x900.jpg"_qs, u"b-10x10.jpg"_qs, u"d.jpg"_qs };
        QCOMPARE(UrlProductExtractor::deduplicateImages(input, 2),
                 (QStringList { u"a-900x900.jpg"_qs, u"b.jpg"_qs }));
        // There are four distinct pictures, so a limit of 10 leaves nothing out and equals the
        // call without a limit.
        QCOMPARE(UrlProductExtractor::deduplicateImages(input, 10),
                 UrlProductExtractor::deduplicateImages(input));
    }

    void isValidImageUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        const QString dataPrefix = u"data:image/png;base64,"_qs;
        // The prefix counts towards the length: it has 22 characters, so 1977 fillers give exactly
        // 1999, one short of the accepted 2000.
        QTest::newRow("data address of 1999")
            << dataPrefix + QString(1999 - dataPrefix.size(), u'A') << false;
        QTest::newRow("data address of 2000")
            << dataPrefix + QString(2000 - dataPrefix.size(), u'A') << true;
        // Length alone is not enough; the data address must also declare an image type.
        QTest::newRow("long data address that is no picture")
            << u"data:text/html,"_qs + QString(3000, u'A') << false;
        QTest::newRow("no extension") << u"abc"_qs << false;
        QTest::newRow("upper-case extension") << u"photo.JPG"_qs << true;
        QTest::newRow("short root-relative") << u"/a"_qs << false;
        // A root-relative address needs no known picture extension, but the two characters of the
        // row above are too few.
        QTest::newRow("root-relative") << u"/a.b"_qs << true;
        QTest::newRow("bitmap") << u"photo.bmp"_qs << false;
        // Absolute addresses pass without an extension, which relative names such as abc do not.
        QTest::newRow("absolute") << u"https://cdn.test/p"_qs << true;
        QTest::newRow("empty") << QString() << false;
    }
    void isValidImageUrl()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(extraction::isValidImageUrl(address), valid);
    }

    void resolveImageUrl_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("root-relative") << u"/img/p.jpg"_qs << u"https://shop.test/img/p.jpg"_qs;
        QTest::newRow("scheme-relative") << u"//cdn.test/p.jpg"_qs << u"https://cdn.test/p.jpg"_qs;
        // The last segment of the base, page.html, is replaced, so the directory /a/ stays.
        QTest::newRow("relative") << u"p.jpg"_qs << u"https://shop.test/a/p.jpg"_qs;
        QTest::newRow("data address unchanged")
            << u"data:image/png;base64,AAAA"_qs << u"data:image/png;base64,AAAA"_qs;
        // The space is not percent-encoded: an absolute address is handed back character for
        // character.
        QTest::newRow("absolute unchanged")
            << u"http://x.test/a b.jpg"_qs << u"http://x.test/a b.jpg"_qs;
    }
    void resolveImageUrl()
    {
        QFETCH(QString, image);
        QFETCH(QString, resolved);
        QCOMPARE(extraction::resolveImageUrl(image, QUrl(u"https://shop.test/a/page.html"_qs)),
                 resolved);
    }

    void mergeLetsPrimaryWin()
    {
        ExtractedProduct primary;
        primary.name = u""_qs;
        primary.imageUrls = { u"p.jpg"_qs };
        Specifications primarySpecs;
        primarySpecs.set(u"Colour"_qs, u"red"_qs);
        primary.specifications = primarySpecs;
        primary.rawData = { { "k", 1 } };
        ExtractedProduct secondary;
        secondary.name = u"Other"_qs;
        secondary.price = u"9"_qs;
        // The shared p.jpg stands last here to show that the merge puts the primary's pictures
        // first and then adds only those not yet listed.
        secondary.imageUrls = { u"s.jpg"_qs, u"p.jpg"_qs };
        Specifications secondarySpecs;
        secondarySpecs.set(u"Size"_qs, u"L"_qs);
        secondarySpecs.set(u"Colour"_qs, u"blue"_qs);
        secondary.specifications = secondarySpecs;
        secondary.rawData = { { "k", 2 }, { "j", 3 } };
        secondary.url = u"https://x.test"_qs;

        const auto merged = mergeProducts(primary, secondary);
        QVERIFY(merged);
        QCOMPARE(merged->name, std::optional<QString>(u""_qs)); // empty but present wins
        QCOMPARE(merged->price, std::optional<QString>(u"9"_qs));
        QCOMPARE(merged->imageUrls, (QStringList { u"p.jpg"_qs, u"s.jpg"_qs }));
        // Order and values come from different sides: the secondary's entries lead, so Size is in
        // front, while Colour keeps the primary's red.
        QCOMPARE(merged->specifications->entries().front(), std::make_pair(u"Size"_qs, u"L"_qs));
        QCOMPARE(merged->specifications->value(u"Colour"_qs), std::optional<QString>(u"red"_qs));
        // Raw data is merged key by key: k stays 1 from the primary, and j is added because only
        // the secondary has it.
        QCOMPARE(merged->rawData, nlohmann::ordered_json({ { "k", 1 }, { "j", 3 } }));
        // Unlike the price, a missing url is not filled from the secondary.
        QVERIFY(!merged->url);
        // With no primary at all the secondary is returned whole, including the url that a real
        // merge leaves out.
        QCOMPARE(mergeProducts(std::nullopt, secondary),
                 std::optional<ExtractedProduct>(secondary));
    }
};

QTEST_GUILESS_MAIN(TestExtractedProduct)
#include "tst_extractedproduct.moc"
