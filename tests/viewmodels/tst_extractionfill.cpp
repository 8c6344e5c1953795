// What a read product page gives the user: its values as clipboard items and
// in the current product, by the CRM's field names, with its first usable
// picture in the image field.

#include "FakeClipboard.h"
#include "FakeHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "crm/JsonText.h"
#include "net/HttpClient.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ExtractionFill.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

QByteArray pngBytes(int side, QColor colour)
{
    return pngOf(QSize(side, side), colour);
}

// The pictures a row names: served ones and one inside a data address.
const QMap<QString, QByteArray> &pictures()
{
    static const QMap<QString, QByteArray> all = {
        { QStringLiteral("real"), pngBytes(32, Qt::red) },
        { QStringLiteral("slow"), pngBytes(40, Qt::blue) },
        { QStringLiteral("inline"), pngBytes(24, Qt::green) },
    };
    return all;
}

Json field(const char *type)
{
    return Json { { "string", type }, { "type", type }, { "defaultValue", nullptr } };
}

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

QString imageFieldOf(const QString &crmType)
{
    return crmType == QLatin1String("shopify") ? QStringLiteral("images")
                                               : QStringLiteral("image_1920");
}

} // namespace

class TestExtractionFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersValuesAndFillsTheProduct_data();
    void offersValuesAndFillsTheProduct();
    void rawDataText_data();
    void rawDataText();
};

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

    QTest::newRow("rule-based, odoo")
        << R"({"name": "Desk lamp", "description": "Brass lamp", "sku": "DL-1", "price": "19.99",
              "currency": "EUR", "brand": "Lumo", "category": "Lighting"})"
        << "odoo"
        << QStringList { "Desk lamp", "Brass lamp", "DL-1", "19.99 EUR", "Lumo", "Lighting" }
        << QStringList {}
        << R"({"name": "Desk lamp", "description_sale": "Brass lamp", "default_code": "DL-1",
              "list_price": "19.99"})"
        << QStringList { "brand_id", "categ_id", "image_1920" } << QString() << QStringList {};
    QTest::newRow("rule-based, shopify, cleaned price and picture")
        << R"({"name": "Wool scarf", "description": "<p>Soft</p>", "sku": "WS-9",
              "price": "$24.5", "brand": "Nordwol", "category": "Scarves",
              "imageUrls": ["SERVER/real.png"]})"
        << "shopify"
        << QStringList { "Wool scarf", "<p>Soft</p>", "WS-9", "$24.5", "Nordwol", "Scarves" }
        << QStringList { "real" }
        << R"({"title": "Wool scarf", "body_html": "<p>Soft</p>", "sku": "WS-9",
              "price": "24.50", "vendor": "Nordwol", "product_type": "Scarves"})"
        << QStringList {} << "real" << QStringList {};
    QTest::newRow("ai, many2one offered but not written")
        << R"({"name": "Oak table", "price": "129.00",
              "rawData": {"name": "Oak table", "categ_id": "Furniture", "list_price": "129.00",
                          "unknown_field": "kept for the clipboard", "weight": null,
                          "imageUrls": ["SERVER/real.png"]}})"
        << "odoo" << QStringList { "Oak table", "Furniture", "129.00", "kept for the clipboard" }
        << QStringList {} << R"({"name": "Oak table", "list_price": "129.00"})"
        << QStringList { "categ_id", "default_code" } << QString() << QStringList {};
    QTest::newRow("list value, three lines")
        << R"({"name": "Lamp",
              "rawData": {"name": "Lamp", "description_sale": ["Brass", null, "Linen shade", "E27"]}})"
        << "odoo" << QStringList { "Lamp", "Brass\nLinen shade\nE27" } << QStringList {}
        << R"({"name": "Lamp", "description_sale": "Brass\nLinen shade\nE27"})" << QStringList {}
        << QString() << QStringList {};
    QTest::newRow("json-ld record, generic names not used")
        << R"({"name": "Wool scarf", "sku": "WS-9", "price": "39.00",
              "rawData": {"@context": "https://schema.org", "@type": "Product", "name": "Wool scarf",
                          "sku": "WS-9", "brand": {"@type": "Brand", "name": "Nordwol"},
                          "offers": {"@type": "Offer", "price": "39.00", "priceCurrency": "EUR"},
                          "description": ""}})"
        << "odoo" << QStringList { "Wool scarf", "WS-9", "Nordwol", "39.00" } << QStringList {}
        << R"({"name": "Wool scarf"})"
        << QStringList { "list_price", "default_code", "description_sale" } << QString()
        << QStringList {};
    QTest::newRow("data address without comma")
        << R"({"name": "Mug", "imageUrls": ["data:image/png;base64"]})"
        << "odoo" << QStringList { "Mug" } << QStringList {} << R"({"name": "Mug"})"
        << QStringList { "image_1920" } << QString()
        << QStringList { "^\\[ImageAutoLoad\\] Malformed data URI: data:image/png;base64\\.\\.\\.$",
                         "^\\[ImageAutoLoad\\] Failed to download: data:image/png;base64$" };
    QTest::newRow("404, then 50 bytes, then a picture")
        << R"({"name": "Mug", "imageUrls": ["SERVER/missing.png", "SERVER/tiny.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "real" } << R"({"name": "Mug"})"
        << QStringList {} << "real"
        << QStringList { "^\\[ImageAutoLoad\\] HTTP 404 for: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Response too small \\(50 bytes\\): .*/tiny\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/tiny\\.png$" };
    QTest::newRow("pictures keep the order of their addresses")
        << R"({"name": "Mug", "imageUrls": ["SERVER/slow.png", "", "ftp://127.0.0.1/x.png",
              "INLINE", "SERVER/missing.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "slow", "inline", "real" }
        << R"({"name": "Mug"})" << QStringList {} << "slow" << QStringList {};
    QTest::newRow("an address listed twice")
        << R"({"name": "Mug", "imageUrls": ["SERVER/missing.png", "SERVER/real.png",
              "SERVER/missing.png", "SERVER/real.png"]})"
        << "odoo" << QStringList { "Mug" } << QStringList { "real", "real" } << R"({"name": "Mug"})"
        << QStringList {} << "real"
        << QStringList { "^\\[ImageAutoLoad\\] HTTP 404 for: .*/missing\\.png$",
                         "^\\[ImageAutoLoad\\] Failed to download: .*/missing\\.png$" };
}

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

    FakeHttpServer server;
    server.route("GET", "/real.png", FakeResponse::text(pictures()["real"], "image/png"));
    // The first address answers last: its picture must still come first.
    server.route("GET", "/slow.png",
                 FakeResponse::text(pictures()["slow"], "image/png").withDelay(300ms));
    server.route("GET", "/tiny.png", FakeResponse::text(QByteArray(50, 'x'), "image/png"));
    const QString inlineAddress = QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(pictures()["inline"].toBase64());
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    const ExtractedProduct extracted = ExtractedProduct::fromJson(
        Json::parse(product.replace(QStringLiteral("SERVER"), origin)
                        .replace(QStringLiteral("INLINE"), inlineAddress)
                        .toStdString()));

    HttpClient client;
    ProductImageLoader images(client, 5s);
    auto clipboardState = std::make_shared<FakeClipboard::State>();
    ClipboardService monitor(std::make_unique<FakeClipboard>(clipboardState));
    monitor.setPollInterval(1h);
    ClipboardManager selection;
    ClipboardViewModel clipboard(&monitor, &selection, nullptr, {}, nullptr);
    ProductViewModel products(nullptr, {}, schemaFor(crmType), nullptr, nullptr);
    QSignalSpy formChanges(&products, &ProductViewModel::changed);

    for (const QString &line : std::as_const(logged))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
    const auto loaded = std::make_shared<LoadedPictures>();
    await(addExtractedFieldsToClipboard(clipboard, extracted, images, loaded));
    await(populateFormFromExtractedProduct(products, extracted, crmType, images, loaded));

    // Both steps want the pictures; each address is still downloaded once.
    for (const QString &address : std::as_const(extracted.imageUrls)) {
        if (address.startsWith(origin))
            QCOMPARE(server.requestCount(QUrl(address).path()), 1);
    }

    QStringList clipTexts;
    QList<QByteArray> clipBytes;
    for (const ClipboardItem &item : clipboard.clipboardItems()) {
        QVERIFY(!item.isSelected());
        if (item.type() == ClipboardItemType::text)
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
    for (const auto &[name, value] : expectedFields.items())
        QCOMPARE(QString::fromStdString(values.value(name, Json()).dump()),
                 QString::fromStdString(value.dump()));
    for (const QString &name : std::as_const(untouched))
        QVERIFY2(values.value(name.toStdString(), Json()).is_null(), qPrintable(name));
    const Json image = values.value(imageFieldOf(crmType).toStdString(), Json());
    if (imagePicture.isEmpty())
        QVERIFY(image.is_null());
    else
        QCOMPARE(QString::fromStdString(image.get<std::string>()),
                 QString::fromLatin1(pictures()[imagePicture].toBase64()));
    // Every value written is heard by the form.
    QCOMPARE(formChanges.size(), expectedFields.size() + (imagePicture.isEmpty() ? 0 : 1));
}

void TestExtractionFill::rawDataText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << R"("Oak")"
                          << "Oak";
    QTest::newRow("number") << "12.5"
                            << "12.5";
    QTest::newRow("boolean") << "true"
                             << "true";
    QTest::newRow("map: first non-empty text") << R"({"a": "", "b": 3, "c": "Blue", "d": "Red"})"
                                               << "Blue";
    QTest::newRow("map without text: its first value") << R"({"a": 3, "b": [1, 2]})"
                                                       << "3";
    QTest::newRow("json-ld node: not its kind") << R"({"@type": "Brand", "name": "Nordwol"})"
                                                << "Nordwol";
    QTest::newRow("list: lines without nulls") << R"(["S", null, 40, "L"])"
                                               << "S\n40\nL";
    QTest::newRow("null") << "null"
                          << "";
}

void TestExtractionFill::rawDataText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(::rawDataText(Json::parse(value.toStdString())), text);
}

QTEST_MAIN(TestExtractionFill)
#include "tst_extractionfill.moc"
