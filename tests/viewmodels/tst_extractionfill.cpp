// What a read product page gives the user: its readable values as clipboard
// items, each once, its pictures, and the current product filled by the
// CRM's field names, with its first usable picture in the image field.

#include "FakeBackend.h"
#include "FakeClipboard.h"
#include "FakeHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "ToolRun.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "crm/FieldSchema.h"
#include "crm/JsonText.h"
#include "extraction/PageDecoder.h"
#include "extraction/ProductMerge.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ExtractionFill.h"
#include "viewmodels/product/ProductForm.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The expectations compare bytes, so each picture gets its own side length or colour; two equal
// ones would be taken for duplicates.
QByteArray pngBytes(int side, QColor colour)
{
    return pngOf(QSize(side, side), colour);
}

// The pictures a row names: served ones and one inside a data address.
const QMap<QString, QByteArray> &pictures()
{
    // Built once at the first call, so the routes that serve a picture and the expectations that
    // name it use the same bytes.
    static const QMap<QString, QByteArray> all = [] {
        QMap<QString, QByteArray> named = {
            { QStringLiteral("real"), pngBytes(32, Qt::red) },
            { QStringLiteral("slow"), pngBytes(40, Qt::blue) },
            { QStringLiteral("inline"), pngBytes(24, Qt::green) },
        };
        // A gallery larger than a product may bring: g1 ... g14.
        for (int i = 1; i <= 14; ++i)
            named.insert(QStringLiteral("g%1").arg(i), pngBytes(20 + i, QColor(10 * i, 0, 0)));
        return named;
    }();
    return all;
}

// The label simply repeats the type, and the default is null, so no field brings in a value that
// could pass for one filled from the page.
Json field(const char *type)
{
    return Json { { "string", type }, { "type", type }, { "defaultValue", nullptr } };
}

// Both schemas describe the same product facts under different names. The difference that matters
// is the type: Shopify's vendor and product_type are plain text and get filled, while Odoo's
// brand_id and categ_id are many2one references and stay empty. Any type other than "shopify" gets
// the Odoo schema.
Json schemaFor(const QString &crmType)
{
    if (crmType == QLatin1String("shopify"))
        return Json { { "title", field("char") },   { "body_html", field("html") },
                      { "sku", field("char") },     { "price", field("float") },
                      { "vendor", field("char") },  { "product_type", field("char") },
                      { "images", field("binary") } };
    return Json { { "name", field("char") },         { "description_sale", field("text") },
                  { "default_code", field("char") }, { "list_price", field("float") },
                  { "brand_id", field("many2one") }, { "categ_id", field("many2one") },
                  { "image_1920", field("binary") } };
}

// Has to name the binary field of schemaFor() for the same CRM, or the image check would look at a
// field that does not exist.
QString imageFieldOf(const QString &crmType)
{
    return crmType == QLatin1String("shopify") ? QStringLiteral("images")
                                               : QStringLiteral("image_1920");
}

} // namespace

// The class has no fields. Tests that fill a product build their own picture loader and view
// model, so rows do not influence each other.
class TestExtractionFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersValuesAndFillsTheProduct_data();
    void offersValuesAndFillsTheProduct();
    void readableText_data();
    void readableText();
    void fillsTheCompanysPrice_data();
    void fillsTheCompanysPrice();
    void fillsWhatEachCorpusPageGives_data();
    void fillsWhatEachCorpusPageGives();
    void fillsAttributesAndVariants();
    void boundsVariantsAndFollowsAttributeEdits();
};

// Clipboard and form have separate columns because they follow different rules: the clipboard
// offers what a person can read, while the form takes only what a field of the schema can hold.
// Add a column here only together with its QFETCH in the test.
void TestExtractionFill::offersValuesAndFillsTheProduct_data()
{
    QTest::addColumn<QString>("product"); // ExtractedProduct as JSON; "SERVER" is the fake's origin
    QTest::addColumn<QString>("crmType");
    QTest::addColumn<QStringList>("texts"); // clipboard texts, in order
    QTest::addColumn<QStringList>("clipPictures"); // clipboard pictures, in order
    QTest::addColumn<QString>("fields"); // values the product must hold
    QTest::addColumn<QStringList>("untouched"); // fields left empty
    QTest::addColumn<QString>("imagePicture"); // picture in the image field; "" none
    QTest::addColumn<QStringList>("logged"); // warning lines expected
    QTest::addColumn<int>("fetches"); // how often the clipboard step runs

    // The clipboard joins price and currency to "19.99 EUR", whereas list_price holds the bare
    // number. Brand and category are offered as text but not written, since a many2one field needs
    // a reference to a record.
    QTest::newRow("rule-based, odoo")
        << R"({"name": "Desk lamp", "description": "Brass lamp", "sku": "DL-1", "price": "19.99",
              "currency": "EUR", "brand": "Lumo", "category": "Lighting"})"
        << "odoo"
        << QStringList { "Desk lamp", "Brass lamp", "DL-1", "19.99 EUR", "Lumo", "Lighting" }
        << QStringList {}
        << R"({"name": "Desk lamp", "description_sale": "Brass lamp", "default_code": "DL-1",
              "list_price": "19.99"})"
        << QStringList { "brand_id", "categ_id", "image_1920" } << QString() << QStringList {} << 1;
    // From "$24.5" the sign gives the currency and the amount is padded to two decimals: "24.50
    // USD" on the clipboard and "24.50" in the field. The text fields for vendor and product type
    // are filled here, unlike in the Odoo row.
    QTest::newRow("rule-based, shopify, cleaned price and picture")
        << R"({"name": "Wool scarf", "description": "<p>Soft</p>", "sku": "WS-9",
              "price": "$24.5", "brand": "Nordwol", "category": "Scarves",
              "imageUrls": ["SERVER/real.png"]})"
        << "shopify"
        << QStringList { "Wool scarf", "<p>Soft</p>", "WS-9", "24.50 USD", "Nordwol", "Scarves" }
        << QStringList { "real" }
        << R"({"title": "Wool scarf", "body_html": "<p>Soft</p>", "sku": "WS-9",
              "price": "24.50", "vendor": "Nordwol", "product_type": "Scarves"})"
        << QStringList {} << "real" << QStringList {} << 1;
    // "129.00" loses its empty decimals and becomes "129", without a currency because none was
    // read. The name stands in both places but is offered once, the null weight gives nothing, and
    // the address list inside rawData brings no picture.
    QTest::newRow("ai, many2one offered but not written")
        << R"({"name": "Oak table", "price": "129.00",
              "rawData": {"name": "Oak table", "categ_id": "Furniture", "list_price": "129.00",
                          "unknown_field": "kept for the clipboard", "weight": null,
                          "imageUrls": ["SERVER/real.png"]}})"
        << "odoo" << QStringList { "Oak table", "129", "Furniture", "kept for the clipboard" }
        << QStringList {} << R"({"name": "Oak table", "list_price": "129"})"
        << QStringList { "categ_id", "default_code" } << QString() << QStringList {} << 1;
    // The null entry is dropped without leaving an empty line, and clipboard and field get the
    // same joined text.
    QTest::newRow("list value, three lines")
        << R"({"name": "Lamp",
              "rawData": {"name": "Lamp", "description_sale": ["Brass", null, "Linen shade", "E27"]}})"
        << "odoo" << QStringList { "Lamp", "Brass\nLinen shade\nE27" } << QStringList {}
        << R"({"name": "Lamp", "description_sale": "Brass\nLinen shade\nE27"})" << QStringList {}
        << QString() << QStringList {} << 1;
    // The keys of this record are not Odoo field names, so the form is filled from the values read
    // beside it. The brand record is offered by its name, the nested offer adds nothing, and the
    // empty description neither becomes a clipboard item nor counts as a value.
    QTest::newRow("json-ld record: what was read fills the form")
        << R"({"name": "Wool scarf", "sku": "WS-9", "price": "39.00", "currency": "EUR",
              "rawData": {"@context": "https://schema.org", "@type": "Product", "name": "Wool scarf",
                          "sku": "WS-9", "brand": {"@type": "Brand", "name": "Nordwol"},
                          "offers": {"@type": "Offer", "price": "39.00", "priceCurrency": "EUR"},
                          "description": ""}})"
        << "odoo" << QStringList { "Wool scarf", "WS-9", "39 EUR", "Nordwol" } << QStringList {}
        << R"({"name": "Wool scarf", "default_code": "WS-9", "list_price": "39"})"
        << QStringList { "description_sale", "brand_id" } << QString() << QStringList {} << 1;
    // Name and description were read from the page and win over rawData. No sku was read, so
    // default_code takes "RAW-1". The clipboard replaces nothing and offers both versions, the
    // read values first.
    QTest::newRow("raw data adds fields, never replaces a value read")
        << R"({"name": "Oak table", "description": "Solid oak",
              "rawData": {"name": "Raw table", "description_sale": "From the raw data",
                          "default_code": "RAW-1"}})"
        << "odoo"
        << QStringList { "Oak table", "Solid oak", "Raw table", "From the raw data", "RAW-1" }
        << QStringList {}
        << R"({"name": "Oak table", "description_sale": "Solid oak", "default_code": "RAW-1"})"
        << QStringList {} << QString() << QStringList {} << 1;
    // "499€499€499" is read as a single 499, and the plain "499" in rawData adds no second price.
    // Type names, the availability term, both addresses, the yes/no value, the rating and the
    // review are left out. In the colour list the record without a name is skipped, which leaves
    // "Black\nGrey".
    QTest::newRow("only readable values, the price once with its currency")
        << R"({"name": "Robot vacuum", "price": "499€499€499", "currency": "EUR",
              "rawData": {"@type": "Product", "name": "Robot vacuum", "mpn": "S6-PURE", "weight": 3.5,
                          "availability": "http://schema.org/InStock",
                          "image": "https://127.0.0.1/photo.jpg", "url": "https://shop.example/p/1",
                          "isFamilyFriendly": true, "price": "499",
                          "aggregateRating": {"@type": "AggregateRating", "ratingValue": 4.5},
                          "review": [{"@type": "Review", "author": "Ann", "reviewBody": "Fine"}],
                          "color": ["Black", {"@type": "Thing", "name": "Grey"}, {"x": 1}]}})"
        << "odoo" << QStringList { "Robot vacuum", "499 EUR", "S6-PURE", "3.5", "Black\nGrey" }
        << QStringList {} << R"({"name": "Robot vacuum", "list_price": "499"})" << QStringList {}
        << QString() << QStringList {} << 1;
    // A bad address is logged twice, once with the reason and once as a failed download, and the
    // name is still filled.
    QTest::newRow("data address without comma")
        << R"({"name": "Mug", "imageUrls": ["data:image/png;base64"]})"
        << "odoo" << QStringList { "Mug" } << QStringList {} << R"({"name": "Mug"})"
        << QStringList { "image_1920" } << QString()
        << QStringList { "^\\[ImageAutoLoad\\] Malformed data URI: data:image/png;base64\\.\\.\\.$",
                         "^\\[ImageAutoLoad\\] Failed to download: data:image/png;base64$" }
        << 1;
    // Two addresses fail in different ways, one by status and one by size, before the third works.
    // Clipboard and image field both move on to the first usable picture instead of giving up.
    QTest::newRow("404, then 50 bytes, then a picture")
        << R"({"name": "Mug", "imageUrls": ["SERVER/missing.png", "SERVER/tiny.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "real" } << R"({"name": "Mug"})"
        << QStringList {} << "real"
        << QStringList { "^\\[ImageAutoLoad\\] HTTP 404 for: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Response too small \\(50 bytes\\): .*/tiny\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/tiny\\.png$" }
        << 1;
    // The empty address, the ftp address and the missing file give no picture and leave no gap
    // between the others. "slow" stays first although its answer arrives after the rest.
    QTest::newRow("pictures keep the order of their addresses")
        << R"({"name": "Mug", "imageUrls": ["SERVER/slow.png", "", "ftp://127.0.0.1/x.png",
              "INLINE", "SERVER/missing.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "slow", "inline", "real" }
        << R"({"name": "Mug"})" << QStringList {} << "slow" << QStringList {} << 1;
    // The request count in the test covers the failing address too: missing.png is listed twice
    // but asked for once, so a failure is remembered just like a success.
    QTest::newRow("an address listed twice: its picture once")
        << R"({"name": "Mug", "imageUrls": ["SERVER/missing.png", "SERVER/real.png",
              "SERVER/missing.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "real" } << R"({"name": "Mug"})"
        << QStringList {} << "real"
        << QStringList { "^\\[ImageAutoLoad\\] HTTP 404 for: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/missing\\.png$" }
        << 1;
    // Both addresses are downloaded, since nothing in them shows that they match; the second
    // picture is dropped because its bytes equal the first.
    QTest::newRow("the same picture at two addresses, once")
        << R"({"name": "Mug", "imageUrls": ["SERVER/real.png", "SERVER/copy.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "real" } << R"({"name": "Mug"})"
        << QStringList {} << "real" << QStringList {} << 1;
    // The clipboard step runs twice with the same LoadedPictures. Texts and picture still appear
    // once, and the picture is requested once.
    QTest::newRow("the same page fetched twice adds nothing")
        << R"({"name": "Mug", "price": "4.5", "currency": "EUR",
              "rawData": {"name": "Mug", "color": "Blue"}, "imageUrls": ["SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug", "4.50 EUR", "Blue" } << QStringList { "real" }
        << R"({"name": "Mug", "list_price": "4.50"})" << QStringList {} << "real" << QStringList {}
        << 2;
    // Fourteen addresses are given and the last two are dropped. The row spells out the twelve
    // names, so it has to change together with extraction::maxProductPictures.
    QTest::newRow("at most twelve pictures")
        << R"({"name": "Rug", "imageUrls": ["SERVER/g1.png", "SERVER/g2.png", "SERVER/g3.png",
              "SERVER/g4.png", "SERVER/g5.png", "SERVER/g6.png", "SERVER/g7.png", "SERVER/g8.png",
              "SERVER/g9.png", "SERVER/g10.png", "SERVER/g11.png", "SERVER/g12.png",
              "SERVER/g13.png", "SERVER/g14.png"]})"
        << "odoo" << QStringList { "Rug" }
        << QStringList { "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "g11", "g12" }
        << R"({"name": "Rug"})" << QStringList {} << "g1" << QStringList {} << 1;
}

// Runs the clipboard step as often as the row says, then fills the form. Afterwards it checks the
// number of downloads, the clipboard in order, the fields, the picture and finally the number of
// change signals.
void TestExtractionFill::offersValuesAndFillsTheProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, crmType);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, clipPictures);
    QFETCH(QString, fields);
    QFETCH(QStringList, untouched);
    QFETCH(QString, imagePicture);
    QFETCH(QStringList, logged);
    QFETCH(int, fetches);

    FakeHttpServer server;
    server.route("GET", "/real.png", FakeResponse::text(pictures()["real"], "image/png"));
    server.route("GET", "/copy.png", FakeResponse::text(pictures()["real"], "image/png"));
    for (int i = 1; i <= 14; ++i) {
        const QString name = QStringLiteral("g%1").arg(i);
        server.route("GET", QStringLiteral("/%1.png").arg(name),
                     FakeResponse::text(pictures()[name], "image/png"));
    }
    // The first address answers last: its picture must still come first.
    server.route("GET", "/slow.png",
                 FakeResponse::text(pictures()["slow"], "image/png").withDelay(300ms));
    // Has the content type of a picture, so only its length of 50 bytes gives it away.
    server.route("GET", "/tiny.png", FakeResponse::text(QByteArray(50, 'x'), "image/png"));
    const QString inlineAddress = QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(pictures()["inline"].toBase64());
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    // The fake's port is known only at run time, so the placeholders are replaced before parsing.
    // QFETCH made a local copy, which is why changing product in place does not alter the row.
    const ExtractedProduct extracted = ExtractedProduct::fromJson(
        Json::parse(product.replace(QStringLiteral("SERVER"), origin)
                        .replace(QStringLiteral("INLINE"), inlineAddress)
                        .toStdString()));

    HttpClient client;
    ProductImageLoader images(client, 5s);
    auto clipboardState = std::make_shared<FakeClipboard::State>();
    ClipboardService monitor(std::make_unique<FakeClipboard>(clipboardState));
    // Far longer than the test runs, so the monitor does not poll meanwhile and the list holds
    // just what the steps below add.
    monitor.setPollInterval(1h);
    ClipboardManager selection;
    ClipboardViewModel clipboard(&monitor, &selection, nullptr, {}, nullptr);
    ProductViewModel products(nullptr, {}, schemaFor(crmType), nullptr, nullptr);
    // Attached before anything is filled, because the last check compares the number of signals
    // with the number of values written.
    QSignalSpy formChanges(&products, &ProductViewModel::changed);

    // Also makes the messages compulsory: Qt Test fails the row if an announced warning does not
    // appear. They must be announced before the steps that log them.
    for (const QString &line : std::as_const(logged))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
    // Passed to each clipboard run and to the form step. It carries the pictures from one to the
    // next; with a new one each time, the addresses would be downloaded again.
    const auto loaded = std::make_shared<LoadedPictures>();
    for (int fetch = 0; fetch < fetches; ++fetch)
        await(addExtractedFieldsToClipboard(clipboard, extracted, images, loaded));
    await(populateFormFromExtractedProduct(products, extracted, crmType, images, loaded));

    // Both steps want the pictures; each address is still downloaded once,
    // and those past the product's first twelve not at all.
    for (qsizetype i = 0; i < extracted.imageUrls.size(); ++i) {
        const QString &address = extracted.imageUrls[i];
        // Empty, data and ftp addresses do not start with the fake's origin and have no count to
        // compare. With fourteen addresses, i = 12 and i = 13 are g13 and g14, for which zero
        // requests are expected.
        if (address.startsWith(origin))
            QCOMPARE(server.requestCount(QUrl(address).path()),
                     i < extraction::maxProductPictures ? 1 : 0);
    }

    QStringList clipTexts;
    QList<QByteArray> clipBytes;
    for (const ClipboardItem &item : clipboard.clipboardItems()) {
        // Items from a page are only offered; choosing them is left to the user.
        QVERIFY(!item.isSelected());
        if (item.type() == ClipboardItemType::Text)
            clipTexts.append(*item.text());
        else
            clipBytes.append(*item.imageBytes());
    }
    QCOMPARE(clipTexts, texts);
    QList<QByteArray> expectedBytes;
    for (const QString &name : std::as_const(clipPictures))
        expectedBytes.append(pictures()[name]);
    QCOMPARE(clipBytes, expectedBytes);

    const Json &values = products.currentProduct()->fieldValues;
    const Json expectedFields = Json::parse(fields.toStdString());
    // Comparing the JSON text also checks the type: the string "19.99" and the number 19.99 print
    // differently. A field that is absent prints as null and fails against an expected value.
    for (const auto &[name, value] : expectedFields.items())
        QCOMPARE(QString::fromStdString(values.value(name, Json()).dump()),
                 QString::fromStdString(value.dump()));
    // Passes for a field that is absent as well as for one that is present but null.
    for (const QString &name : std::as_const(untouched))
        QVERIFY2(values.value(name.toStdString(), Json()).is_null(), qPrintable(name));
    // The field holds the picture as plain Base64 text, without the prefix of a data address.
    const Json image = values.value(imageFieldOf(crmType).toStdString(), Json());
    if (imagePicture.isEmpty())
        QVERIFY(image.is_null());
    else
        QCOMPARE(QString::fromStdString(image.get<std::string>()),
                 QString::fromLatin1(pictures()[imagePicture].toBase64()));
    // Every value written is heard by the form.
    QCOMPARE(formChanges.size(), expectedFields.size() + (imagePicture.isEmpty() ? 0 : 1));
}

// Amounts go through the rate, then the markup, then rounding up to an amount ending in .99. Both
// markup bands are 20 percent, so the results do not depend on which band applies.
void TestExtractionFill::fillsTheCompanysPrice_data()
{
    QTest::addColumn<QString>("crmType");
    QTest::addColumn<bool>("withRules");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("price"); // the price field afterwards
    QTest::addColumn<QString>("compareAt"); // Shopify's compare_at_price; "" none
    QTest::addColumn<QString>("note"); // under the price field; "" none

    // 49.90 × 0.95 = 47.405, with 20 percent added 56.886, rounded to 56.99. The currency comes
    // from the sign in the price text.
    QTest::newRow("converted, marked up and rounded")
        << "shopify" << true << R"({"name": "Mug", "price": "49.90 €"})"
        << "56.99"
        << ""
        << "Source: 49.90 EUR → 56.99 CHF by your company's rules";
    // Price and list price go through the same steps separately: 40 becomes 38, 45.60 and then
    // 45.99; 50 becomes 47.50, 57.00 and then 57.99. An amount that is already whole is thus
    // raised as well.
    QTest::newRow("a reduced price's list price becomes the compare-at price")
        << "shopify" << true << R"({"name": "Mug", "price": "40", "listPrice": "50",
                                    "currency": "EUR"})"
        << "45.99"
        << "57.99"
        << "Source: 40 EUR → 45.99 CHF by your company's rules";
    // The rate list has no entry for CHF and needs none, because the price is already in the
    // target currency. Only markup and rounding apply: 10 becomes 12 and then 12.99.
    QTest::newRow("Odoo's price field, in the target currency")
        << "odoo" << true << R"({"name": "Mug", "price": "CHF 10"})"
        << "12.99"
        << ""
        << "Source: 10 CHF → 12.99 CHF by your company's rules";
    // 10 × 0.8 = 8, marked up 9.60, rounded to 9.99. The rate dates from 19 November and the
    // test's day is 29 December, 40 days later. The five-day-old EUR rate of the other rows draws
    // no such remark.
    QTest::newRow("an old rate is used and told")
        << "shopify" << true << R"({"name": "Mug", "price": "$10"})"
        << "9.99"
        << ""
        << "Source: 10 USD → 9.99 CHF by your company's rules\nThe USD rate is 40 days old.";
    // The price is not dropped when a rate is missing: 12 goes into the field unchanged, without
    // markup or rounding, and the note says why.
    QTest::newRow("no rate: as read, and said")
        << "shopify" << true << R"({"name": "Mug", "price": "£12"})"
        << "12"
        << ""
        << "Filled as read (12 GBP): your company's rules have no rate for GBP.";
    // No currency is assumed, not even the target currency, so the amount keeps both its value and
    // its decimals.
    QTest::newRow("no currency: as read, and said")
        << "odoo" << true << R"({"name": "Mug", "price": "12.50"})"
        << "12.50"
        << ""
        << "Filled as read (12.50): the page names no currency for your company's rules.";
    // A price of zero would otherwise end up above zero through the rounding; it stays 0 although
    // a EUR rate exists.
    QTest::newRow("zero: as read, and said")
        << "shopify" << true << R"({"name": "Mug", "price": "0", "currency": "EUR"})"
        << "0"
        << ""
        << "Filled as read (0 EUR): your company's rules price only amounts above zero.";
    // Without rules the list price is ignored too, so compare_at_price stays empty although the
    // page names one and the schema has the field.
    QTest::newRow("without rules the price is as read")
        << "shopify" << false << R"({"name": "Mug", "price": "49.90 €", "listPrice": "60 €"})"
        << "49.90"
        << ""
        << "";
}

// The company's rules set the price field from the page's price, which
// stays visible beside it; what they cannot price is filled as read.
void TestExtractionFill::fillsTheCompanysPrice()
{
    QFETCH(QString, crmType);
    QFETCH(bool, withRules);
    QFETCH(QString, product);
    QFETCH(QString, price);
    QFETCH(QString, compareAt);
    QFETCH(QString, note);

    // A fixed day instead of the current date, because the age of a rate is part of an expected
    // note.
    const QDate today(2026, 12, 29);
    std::optional<PriceRules> rules;
    if (withRules) {
        // The result holds either the rules or something else, so the alternative is checked
        // before std::get, which would throw on the wrong one.
        auto read = PriceRules::fromJson(Json::parse(R"({"targetCurrency": "CHF",
            "rates": [{"currency": "EUR", "rate": 0.95, "date": "2026-12-24"},
                      {"currency": "USD", "rate": 0.8, "date": "2026-11-19"}],
            "markups": [{"from": 0, "to": 10, "percent": 20}, {"from": 10, "percent": 20}],
            "rounding": "0.99", "listPriceAsCompareAt": true})"));
        QVERIFY(std::holds_alternative<PriceRules>(read));
        rules = std::get<PriceRules>(read);
    }
    Json schema = schemaFor(crmType);
    // Added here only, because the shared schemaFor() has no such field. For Odoo it stays absent,
    // and valueText() of the resulting null must be the empty text the rows expect.
    if (crmType == QLatin1String("shopify"))
        schema["compare_at_price"] = field("float");
    HttpClient client;
    ProductImageLoader images(client, 5s);
    ProductViewModel products(nullptr, {}, schema, nullptr, nullptr);
    // rules is empty in the row without rules, so this one call covers both ways of filling the
    // price.
    await(populateFormFromExtractedProduct(
        products, ExtractedProduct::fromJson(Json::parse(product.toStdString())), crmType, images,
        std::make_shared<LoadedPictures>(), rules, today));

    const QString priceField = crmType == QLatin1String("shopify") ? QStringLiteral("price")
                                                                   : QStringLiteral("list_price");
    const Json &values = products.currentProduct()->fieldValues;
    QCOMPARE(ProductFormRules::valueText(values.value(priceField.toStdString(), Json())), price);
    QCOMPARE(ProductFormRules::valueText(values.value("compare_at_price", Json())), compareAt);
    // Created after the filling, so the note has to come from what the view model keeps, not from
    // a signal the form might have heard. The check on "name" shows that the note belongs to the
    // price field alone.
    ProductFormModel form(&products, nullptr);
    QCOMPARE(form.noteFor(priceField), note);
    QVERIFY(form.noteFor(QStringLiteral("name")).isEmpty());
}

// Values are written as JSON text, which is why strings carry their own quotes inside the raw
// literal. An empty text column means that the value is not worth offering.
void TestExtractionFill::readableText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("text, trimmed") << R"("  Oak ")"
                                   << "Oak";
    QTest::newRow("number") << "12.5"
                            << "12.5";
    QTest::newRow("yes/no: nothing to read") << "true"
                                             << "";
    QTest::newRow("named record: its name") << R"({"@type": "Brand", "name": "Nordwol"})"
                                            << "Nordwol";
    QTest::newRow("record without a name") << R"({"@type": "Offer", "price": "3", "sku": "A"})"
                                           << "";
    // A record is read only by its own name. The author's name lies one level deeper and is not
    // dug out, so the list yields nothing.
    QTest::newRow("list of reviews") << R"([{"@type": "Review", "author": {"name": "Ann"}}])"
                                     << "";
    // Kept are "S", 40 and the name "L". Null, the record without a name, the nested list and the
    // yes/no value are dropped, which leaves three lines.
    QTest::newRow("list: readable items one per line")
        << R"(["S", null, 40, {"name": "L"}, {"a": 1}, [2], true])"
        << "S\n40\nL";
    QTest::newRow("vocabulary term") << R"("http://schema.org/InStock")"
                                     << "";
    QTest::newRow("picture address") << R"("https://shop.example/p/1.jpg")"
                                     << "";
    // Starts with two slashes and has no http in front, so a check for the scheme alone would let
    // it through as text.
    QTest::newRow("address without scheme") << R"("//shop.example/p/1")"
                                            << "";
    QTest::newRow("null") << "null"
                          << "";
}

void TestExtractionFill::readableText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    // The leading :: is needed because the test method of the same name hides the free function
    // inside this class.
    QCOMPARE(::readableText(Json::parse(value.toStdString())), text);
}

// Makes one row for each page listed in expected.json, named after its file. Only the page list is
// used from there; the values to compare come from running the extractor tool.
void TestExtractionFill::fillsWhatEachCorpusPageGives_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");

    QFile description(QStringLiteral(MARBLEWEFT_CORPUS_DIR "/expected.json"));
    // Without the corpus the test is reported as skipped instead of failing, so a tree that does
    // not have it can still run the rest.
    if (!description.open(QIODevice::ReadOnly))
        QSKIP("the page corpus is not beside this tree");
    const Json corpus = Json::parse(description.readAll().toStdString());
    for (const Json &entry : corpus.at("pages")) {
        const QString file = QString::fromStdString(entry.at("file").get<std::string>());
        // The address is optional. A missing or non-string entry becomes an empty text, and the
        // test then calls the tool without a base address.
        const auto address = entry.find("page_url");
        QTest::newRow(qPrintable(file))
            << QStringLiteral(MARBLEWEFT_CORPUS_DIR "/") + file
            << (address != entry.end() && address->is_string()
                    ? QString::fromStdString(address->get<std::string>())
                    : QString());
    }
}

// What the command-line extractor reads from a saved shop page ends up in
// the form: the program's own fetch path (extraction, then the fill) over
// the fake backend's Odoo schema.
void TestExtractionFill::fillsWhatEachCorpusPageGives()
{
    QFETCH(QString, page);
    QFETCH(QString, address);

    QStringList arguments { page };
    // Option and value are put in front of the page name, which stays the last argument.
    if (!address.isEmpty())
        arguments = QStringList { QStringLiteral("--base-url"), address } + arguments;
    // The tool and the in-process path read the same saved page independently; the test holds only
    // if both arrive at the same values. One page must give one line of JSON.
    const ToolRun run = runTool(QStringLiteral(MARBLEWEFT_EXTRACT_TOOL), arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 1);
    const Json &read = run.lines.front();

    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QString> text = extraction::decodePage(file.readAll(), {});
    QVERIFY(text);
    std::optional<ExtractedProduct> extracted
        = UrlProductExtractor::extractFromPage(*text, address);
    QVERIFY(extracted);
    // The shops' own picture addresses are not reached from a test.
    extracted->imageUrls.clear();

    HttpClient client;
    ProductImageLoader images(client, 5s);
    ProductViewModel products(
        nullptr, {}, normalizeFieldSchema(FakeBackend::catalogueFieldSchema()), nullptr, nullptr);
    await(populateFormFromExtractedProduct(products, *extracted, QStringLiteral("odoo"), images,
                                           std::make_shared<LoadedPictures>()));

    const Json &values = products.currentProduct()->fieldValues;
    // Pairs a key of the tool's output with the Odoo field it must end up in. cleanPrice is used
    // because the form holds the cleaned amount.
    const std::pair<const char *, const char *> expected[]
        = { { "name", "name" }, { "cleanPrice", "list_price" }, { "sku", "default_code" } };
    for (const auto &[toolName, fieldName] : expected) {
        const auto found = read.find(toolName);
        // What the tool did not find on a page is not demanded of the form, so a page without a
        // sku still passes.
        if (found == read.end() || !found->is_string())
            continue;
        // Only the tool's side is trimmed, so a value with blanks around it in the form would
        // fail.
        const QString want = QString::fromStdString(found->get<std::string>()).trimmed();
        const auto got = values.find(fieldName);
        QVERIFY2(got != values.end() && got->is_string(), fieldName);
        QCOMPARE(QString::fromStdString(got->get<std::string>()), want);
    }
}

namespace {

// Writes a variant as one line, options first, for example "Size=S Colour=Red ref=T-S
// barcode=400". Empty values are left out, so an expected line also proves that an unnamed part,
// such as the price, is not set.
QString variantLine(const ProductVariant &variant)
{
    QStringList parts;
    for (const auto &[name, value] : variant.options)
        parts.append(name + u'=' + value);
    for (const auto &[label, value] : { std::pair { "price", variant.price },
                                        { "compare", variant.compareAtPrice },
                                        { "ref", variant.reference },
                                        { "barcode", variant.barcode },
                                        { "image", variant.imageUrl } }) {
        if (!value.isEmpty())
            parts.append(QString::fromLatin1(label) + u'=' + value);
    }
    return parts.join(u' ');
}

QStringList variantLines(const ProductVariants &variants)
{
    QStringList lines;
    for (const ProductVariant &variant : variants)
        lines.append(variantLine(variant));
    return lines;
}

// Client and loader live in the coroutine frame and so last until the filling is done. Both
// parameters are references, so the caller has to keep the objects alive until the task has been
// awaited.
QCoro::Task<> fill(ProductViewModel &products, const ExtractedProduct &product)
{
    HttpClient client;
    ProductImageLoader images(client, 5s);
    co_await populateFormFromExtractedProduct(products, product, QStringLiteral("odoo"), images,
                                              std::make_shared<LoadedPictures>());
}

} // namespace

// The page's attributes go into the attribute editor beside those the user
// entered; its variants keep the prices as plain numbers.
void TestExtractionFill::fillsAttributesAndVariants()
{
    // The first variant names no price and must not borrow the product's 19.99. In the second,
    // "22,00 €" and "$25" have to become 22 and 25, whatever the decimal sign or the place of the
    // currency.
    const ExtractedProduct extracted = ExtractedProduct::fromJson(Json::parse(R"({
        "name": "Tee", "price": "19.99",
        "attributes": {"Size": ["S", "M"], "Colour": ["Red"]},
        "variants": [
          {"options": {"Size": "S", "Colour": "Red"}, "sku": "T-S", "barcode": "400"},
          {"options": {"Size": "M", "Colour": "Red"}, "price": "22,00 €", "listPrice": "$25",
           "sku": "T-M", "imageUrl": "https://127.0.0.1/m.jpg"}]})"));
    ProductViewModel products(nullptr, {}, schemaFor(QStringLiteral("odoo")), nullptr, nullptr);
    // Entered before the page is read. The page's S and M are then merged into the existing Size:
    // XS and S stay in place, S is not doubled, M is added at the end, and Colour follows as a new
    // attribute.
    products.addAttribute(0, QStringLiteral("Size"), { QStringLiteral("XS"), QStringLiteral("S") });
    await(fill(products, extracted));

    const Product &product = *products.currentProduct();
    QCOMPARE(product.attributes,
             (ProductAttributes { { QStringLiteral("Size"), { "XS", "S", "M" } },
                                  { QStringLiteral("Colour"), { "Red" } } }));
    QCOMPARE(variantLines(product.variants),
             (QStringList { "Size=S Colour=Red ref=T-S barcode=400",
                            "Size=M Colour=Red price=22 compare=25 ref=T-M "
                            "image=https://127.0.0.1/m.jpg" }));
    QVERIFY(!products.isProductEmpty(0));

    // A page without variants leaves the product's alone.
    ExtractedProduct plain;
    plain.name = QStringLiteral("Tee");
    await(fill(products, plain));
    // Still the two variants of the first page: an empty list means that the page said nothing
    // about variants, not that there are none.
    QCOMPARE(products.currentProduct()->variants.size(), 2);
}

// Fills more variants than a product may hold, then removes the attributes one by one and checks
// that the variants follow.
void TestExtractionFill::boundsVariantsAndFollowsAttributeEdits()
{
    ExtractedProduct extracted;
    extracted.name = QStringLiteral("Sock");
    extracted.attributes = { { QStringLiteral("Size"), {} }, { QStringLiteral("Colour"), {} } };
    // Each size occurs once and the colour alternates, blue for even and red for odd numbers. All
    // combinations therefore differ, and it is the limit, not the removal of duplicates, that
    // shortens the list.
    for (int i = 0; i < maxProductVariants + 100; ++i) {
        ExtractedVariant variant;
        variant.options = { { QStringLiteral("Size"), QString::number(i) },
                            { QStringLiteral("Colour"), i % 2 ? "Red" : "Blue" } };
        extracted.attributes[0].values.append(QString::number(i));
        extracted.variants.append(variant);
    }
    extracted.attributes[1].values = { "Blue", "Red" };
    ProductViewModel products(nullptr, {}, schemaFor(QStringLiteral("odoo")), nullptr, nullptr);
    await(fill(products, extracted));
    QCOMPARE(products.currentProduct()->variants.size(), maxProductVariants);

    // Without sizes, the socks come in two colours: one variant each.
    products.removeAttributeByName(0, QStringLiteral("Size"));
    // Once the size is gone, the many variants differ only by colour and fall together into two.
    // Their order follows the first occurrence: number 0 was blue and number 1 red.
    QCOMPARE(variantLines(products.currentProduct()->variants),
             (QStringList { "Colour=Blue", "Colour=Red" }));
    products.removeAttributeByName(0, QStringLiteral("Colour"));
    // With the last attribute gone, a variant would have no options left to tell it from the
    // product itself, so none may remain.
    QVERIFY(products.currentProduct()->variants.isEmpty());
}

QTEST_MAIN(TestExtractionFill)
#include "tst_extractionfill.moc"
