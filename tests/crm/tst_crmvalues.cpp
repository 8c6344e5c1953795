/*
 * Checks the CRM value helpers against fixed inputs and expected results, with no server and no
 * stored state. Values typed or read as text go through number parsing and field conversion, then
 * through the filters that decide what a repository sends, and finally into the JSON built for
 * Shopify. Further tests cover saving and reading products, picture sources, shop domains and CRM
 * addresses. JSON results are mostly compared as serialised text, so key order and number type
 * count as part of the result. The tests share no members, so they can run alone or in any order.
 */
#include "crm/BackendRepository.h"
#include "crm/CrmAddress.h"
#include "crm/CrmFieldMapper.h"
#include "crm/JsonText.h"
#include "crm/Product.h"
#include "crm/ValueConversion.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/shopify/ShopifyDirectRepository.h"
#include "crm/shopify/ShopifyOAuthService.h"

#include <QtTest>

using json = nlohmann::ordered_json;

// QTest keeps table cells in QVariant, so json and Product are declared as metatypes to be usable
// with addColumn and QFETCH.
Q_DECLARE_METATYPE(json)
Q_DECLARE_METATYPE(Product)

namespace {

// The type is deliberately "char": a price has to be recognised by its label, since the type alone
// would leave the text unchanged.
json priceRecord(const char *label)
{
    return json { { "string", label }, { "type", "char" } };
}

// The neutral label keeps the price and product type rules out of play, so the conversion depends
// on the type alone.
json typedRecord(const char *type)
{
    return json { { "string", "Some field" }, { "type", type } };
}

// Comparing the dump is stricter than comparing json values: nlohmann treats 7 and 7.0 as equal
// numbers, while their dumps "7" and "7.0" differ. A failing QCOMPARE also prints readable text
// this way.
QString dumped(const json &value)
{
    return QString::fromStdString(value.dump());
}

} // namespace

class TestCrmValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with the slot of the same name plus "_data" and runs it once per row, so
    // both must be renamed together. The rows fix how separators are told apart: in "1.234,56" the
    // last mark is the decimal one, giving 1234.56, and in "1,234.5" the dot is, giving 1234.5.
    void reverseFormatNumberReadsAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("space groups, comma decimal") << "1 234,56" << 1234.56;
        QTest::newRow("dots group, comma decimal") << "1.234.567,89" << 1234567.89;
        QTest::newRow("comma groups, dot decimal") << "1,234.56" << 1234.56;
        QTest::newRow("commas group only") << "1,234,567" << 1234567.0;
        QTest::newRow("one dot one comma, comma last") << "1.234,56" << 1234.56;
        QTest::newRow("one comma one dot, dot last") << "1,234.5" << 1234.5;
        QTest::newRow("single comma decimal") << "12,50" << 12.5;
        QTest::newRow("plain") << "42" << 42.0;
        // Empty and unreadable text both give 0 instead of an error, so a caller can't tell them
        // from a real price of zero.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "n/a" << 0.0;
        // Once the dot counts as grouping, "5,6" still holds a second comma. The whole text is
        // refused with 0; no partial value such as 1234.5 is returned.
        QTest::newRow("two decimal marks after grouping") << "1.234,5,6" << 0.0;
        QTest::newRow("infinity is no price") << "inf" << 0.0;
    }
    void reverseFormatNumberReadsAmounts()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a tiny relative error, which absorbs rounding in amounts like
        // 1234.56. Against an expected 0.0 that tolerance vanishes, so the refused inputs must
        // give exactly zero.
        QCOMPARE(reverseFormatNumber(text), expected);
    }

    // A null json in the record column stands for "no record". An expected null json means the
    // text could not be converted to the field's type.
    void convertValueTypesByRecord_data()
    {
        QTest::addColumn<json>("value");
        QTest::addColumn<json>("record");
        QTest::addColumn<json>("expected");
        QTest::newRow("no record keeps the value") << json("12,50") << json() << json("12,50");
        // Price labels select the tolerant number parser although the record's type is "char", so
        // "12,50" becomes the number 12.5.
        QTest::newRow("Sales Price") << json("12,50") << priceRecord("Sales Price") << json(12.5);
        QTest::newRow("Prix de vente, grouped")
            << json("1.234,56") << priceRecord("Prix de vente") << json(1234.56);
        // This record has neither label nor type, so the field name "list_price" alone must mark
        // the price. The result is 7.0, not the integer 7, and the dumped comparison sees the
        // difference.
        QTest::newRow("price by name")
            << json("7") << json { { "name", "list_price" } } << json(7.0);
        // An empty price turns into 0.0, while unreadable text in an integer or float field turns
        // into null.
        QTest::newRow("null price is 0") << json() << priceRecord("price") << json(0.0);
        QTest::newRow("product type default")
            << json() << json { { "string", "Product Type" }, { "type", "selection" } }
            << json("product");
        QTest::newRow("integer from text") << json("42") << typedRecord("integer") << json(42);
        // The integer conversion wants plain integer text: "12.0" gives null although its value is
        // whole.
        QTest::newRow("integer refuses 12.0") << json("12.0") << typedRecord("integer") << json();
        QTest::newRow("many2one id") << json("42") << typedRecord("many2one") << json(42);
        QTest::newRow("many2one typed default") << json(3) << typedRecord("many2one") << json(3);
        QTest::newRow("float") << json("2.5") << typedRecord("float") << json(2.5);
        // A comma is read as a decimal mark for price fields but not for plain float or decimal
        // fields, so "2,5" gives null here while "12,50" under a price label gives 12.5.
        QTest::newRow("float unreadable") << json("2,5") << typedRecord("decimal") << json();
        // Case does not matter for "true". Other text such as "yes" in the next row becomes false,
        // not null, so an unknown word can't be told from a real false.
        QTest::newRow("boolean TRUE") << json("TRUE") << typedRecord("boolean") << json(true);
        QTest::newRow("boolean yes") << json("yes") << typedRecord("boolean") << json(false);
        QTest::newRow("boolean typed") << json(true) << typedRecord("boolean") << json(true);
        QTest::newRow("char unchanged") << json("abc") << typedRecord("char") << json("abc");
    }
    void convertValueTypesByRecord()
    {
        QFETCH(json, value);
        QFETCH(json, record);
        QFETCH(json, expected);
        // convertValue takes an optional record by pointer, so the null cell is turned into
        // nullptr here. Passing the address of a null json would test a different case.
        QCOMPARE(dumped(convertValue(value, record.is_null() ? nullptr : &record)),
                 dumped(expected));
    }

    // The "name" key has no entry in the schema and must pass through untouched, in its original
    // place. The other two are converted where they stand: "9,90" becomes 9.9 by its price label
    // and "4" becomes 4 by its many2one type.
    void processKeepsKeysAndOrder()
    {
        const json schema { { "list_price", priceRecord("Sales Price") },
                            { "categ_id", typedRecord("many2one") } };
        const json values { { "name", "Mug" }, { "list_price", "9,90" }, { "categ_id", "4" } };
        QCOMPARE(dumped(processProductDataWithFields(values, schema)),
                 QStringLiteral(R"({"name":"Mug","list_price":9.9,"categ_id":4})"));
    }

    // Null, false, zero and empty text must have distinct text forms, or a filter comparing them
    // would drop a real 0 or false together with the empty values. A list is shown in brackets
    // without quotes around its texts.
    void textFormIsWhatFiltersCompare_data()
    {
        QTest::addColumn<json>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << json() << "null";
        QTest::newRow("zero") << json(0) << "0";
        QTest::newRow("false") << json(false) << "false";
        QTest::newRow("list") << json::array({ "can't be blank" }) << "[can't be blank]";
        QTest::newRow("empty text") << json("") << "";
    }
    void textFormIsWhatFiltersCompare()
    {
        QFETCH(json, value);
        QFETCH(QString, expected);
        QCOMPARE(jsonTextForm(value), expected);
    }

    // The rows mix "Shopify", "odoo" and "ODOO" to show that the CRM name is matched without
    // regard to case. An empty expected text means there is no mapping, whether the CRM or the
    // generic name is unknown, or the CRM has no such field.
    void fieldMapper_data()
    {
        QTest::addColumn<QString>("crmType");
        QTest::addColumn<QString>("generic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shopify brand") << "Shopify"
                                       << "brand"
                                       << "vendor";
        QTest::newRow("odoo price") << "odoo"
                                    << "price"
                                    << "list_price";
        QTest::newRow("odoo image") << "ODOO"
                                    << "imageUrl"
                                    << "image_1920";
        QTest::newRow("odoo currency") << "odoo"
                                       << "currency"
                                       << "currency_id";
        QTest::newRow("shopify has no product currency") << "shopify"
                                                         << "currency"
                                                         << "";
        QTest::newRow("other CRM") << "hubspot"
                                   << "name"
                                   << "";
        QTest::newRow("unknown name") << "odoo"
                                      << "colour"
                                      << "";
    }
    void fieldMapper()
    {
        QFETCH(QString, crmType);
        QFETCH(QString, generic);
        QFETCH(QString, expected);
        // value_or folds a missing mapping into an empty string. The comparison holds because Qt
        // treats null and empty QStrings as equal.
        QCOMPARE(CrmFieldMapper::getCrmFieldName(crmType, generic).value_or(QString()), expected);
    }

    // One set of values is run through the three repositories. Empty text and null are dropped,
    // while 0 and false are real values and stay. The exceptions are one null key apiece:
    // "detailed_type" for Odoo and "active" for Shopify.
    void filtersKeepWhatEachRepositorySends_data()
    {
        QTest::addColumn<QString>("repository");
        QTest::addColumn<json>("values");
        QTest::addColumn<json>("expected");
        const json values { { "name", "Mug" },    { "empty", "" },  { "none", nullptr },
                            { "zero", 0 },        { "off", false }, { "detailed_type", nullptr },
                            { "active", nullptr } };
        QTest::newRow("backend") << "backend" << values
                                 << json { { "name", "Mug" }, { "zero", 0 }, { "off", false } };
        QTest::newRow("odoo keeps detailed_type")
            << "odoo" << values
            << json {
                   { "name", "Mug" }, { "zero", 0 }, { "off", false }, { "detailed_type", nullptr }
               };
        QTest::newRow("shopify keeps active")
            << "shopify" << values
            << json { { "name", "Mug" }, { "zero", 0 }, { "off", false }, { "active", nullptr } };
        // When nothing is left the result must still be an object, dumped as "{}", and not null.
        QTest::newRow("all empty")
            << "backend" << json { { "a", "" }, { "b", nullptr } } << json::object();
    }
    void filtersKeepWhatEachRepositorySends()
    {
        QFETCH(QString, repository);
        QFETCH(json, values);
        QFETCH(json, expected);
        // The repositories are built without a service, so filterProduct has to work from its
        // argument alone. The call goes through the base pointer, as it would for a caller that
        // doesn't know which CRM is in use.
        std::unique_ptr<ProductRepository> repo;
        if (repository == QLatin1String("odoo"))
            repo = std::make_unique<OdooDirectRepository>(nullptr);
        else if (repository == QLatin1String("shopify"))
            repo = std::make_unique<ShopifyDirectRepository>(nullptr);
        else
            repo = std::make_unique<BackendRepository>(nullptr);
        QCOMPARE(dumped(repo->filterProduct(values)), dumped(expected));
    }

    // A saved product list keeps its variants; a damaged or hostile file
    // reads as far as it is sound and never past the variant cap.
    void productVariantsSurviveSaving()
    {
        Product product;
        product.fieldValues = json { { "name", "Shirt" } };
        product.attributes = { { "Size", { "S", "M" } } };
        // The fields are positional: options, price, compare-at price, SKU, barcode, picture
        // address. Leaving some of them blank in both variants shows that empty texts survive the
        // round trip as well.
        product.variants = {
            { { { "Size", "S" } }, "19.90", "24.90", "SH-S", "", "" },
            { { { "Size", "M" } }, "", "", "SH-M", "4006381333931", "https://shop.test/m.jpg" }
        };
        QCOMPARE(Product::fromJson(product.toJson()), product);
        // Optional keys are left out when they hold nothing. The round trip above relies on that
        // too, since its product has no source address or price origin and must still compare
        // equal after reading.
        QVERIFY(!Product {}.toJson().contains("variants"));
        QVERIFY(!Product {}.toJson().contains("sourceUrl"));
        QVERIFY(!Product {}.toJson().contains("priceOrigin"));

        // Where the price came from is kept with the list; an origin of a
        // kind this version does not know is dropped, not misread.
        product.sourceUrl = QStringLiteral("https://shop.test/mug");
        product.sourceReadAt = QStringLiteral("2026-12-29T10:00:00Z");
        product.priceOrigin
            = PriceOrigin { "49.90", "EUR",       RuledPriceKind::Applied, "59.99", "CHF",
                            40,      "list_price" };
        QCOMPARE(Product::fromJson(product.toJson()), product);
        // The second origin leaves the fields between the kind and the last one at empty text and
        // 0, so an origin that is only partly filled must also read back equal.
        product.priceOrigin
            = PriceOrigin { "12", "GBP", RuledPriceKind::MissingRate, "", "", 0, "price" };
        QCOMPARE(Product::fromJson(product.toJson()), product);
        json unknownKind = product.toJson();
        // Just the kind is changed in JSON that otherwise reads back correctly, so the missing
        // origin can only come from the unknown kind.
        unknownKind["priceOrigin"]["kind"] = "guessed";
        QVERIFY(!Product::fromJson(unknownKind).priceOrigin);

        // The number 7 is no variant and is skipped. The second entry stays although its options
        // are unusable, and its numeric price 12 is read as the text "12". The third is read
        // normally, which leaves two variants.
        const json damaged
            = json::parse(R"([7, {"options": 3, "price": 12}, {"options": {"Size": "L"}}])");
        const ProductVariants read = variantsFromJson(damaged);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).price, QStringLiteral("12"));
        QCOMPARE(read.at(1).options.value(0).second, QStringLiteral("L"));

        json many = json::array();
        // Five entries more than the cap, with different option values so that none is a duplicate
        // of another. The list must be cut to exactly maxProductVariants, not refused as a whole.
        for (qsizetype i = 0; i < maxProductVariants + 5; ++i)
            many.push_back(json { { "options", { { "n", std::to_string(i) } } } });
        QCOMPARE(variantsFromJson(many).size(), maxProductVariants);
    }

    // Prices leave as text with a dot and two decimals. A lone comma is judged by the digits after
    // it: "12,5" has one and becomes "12.50", while "1,234" has three, counts as grouping and
    // becomes "1234.00". Currency signs and spaces are ignored, and null or unreadable text gives
    // "0.00".
    void formatPrice_data()
    {
        QTest::addColumn<json>("price");
        QTest::addColumn<QString>("expected");
        QTest::newRow("euro, grouped") << json("1.234,56 €") << "1234.56";
        QTest::newRow("comma groups") << json("1,234.56") << "1234.56";
        QTest::newRow("short decimal comma") << json("12,5") << "12.50";
        QTest::newRow("comma thousands") << json("1,234") << "1234.00";
        QTest::newRow("many comma groups") << json("1,234,567") << "1234567.00";
        QTest::newRow("number") << json(7) << "7.00";
        QTest::newRow("pound sign") << json("£ 3.5") << "3.50";
        QTest::newRow("null") << json() << "0.00";
        QTest::newRow("text") << json("abc") << "0.00";
    }
    void formatPrice()
    {
        QFETCH(json, price);
        QFETCH(QString, expected);
        QCOMPARE(ShopifyDirectRepository::formatPrice(price), expected);
    }

    // The expected text is the complete dumped input, so a renamed, missing or reordered key fails
    // the row. The rows cover a product without attributes, one with attributes only, one with
    // explicit variants, and one with pictures, weight and source address.
    void productSetForEachShape_data()
    {
        QTest::addColumn<json>("values");
        QTest::addColumn<Product>("product");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // This fragment recurs in the expected variants, so it is kept in one place and joined
        // into the texts below.
        const QString tracked = R"("inventoryItem":{"tracked":true})";
        // Odoo field names have to end up under Shopify's: "list_price" 9.5 becomes "price"
        // "9.50", "default_code" becomes "sku", the first seller becomes the vendor and the tags
        // are split at the comma. A product without attributes still gets one option, "Title",
        // with one value, "Default Title", and a single variant that refers to it.
        QTest::newRow("simple, Odoo's names")
            << json { { "name", "Mug" },          { "description", "Blue" },
                      { "categ_id", 4 },          { "seller_ids", json::array({ "Acme" }) },
                      { "active", true },         { "list_price", 9.5 },
                      { "default_code", "MUG" },  { "barcode", "4006381333931" },
                      { "tags", "kitchen, blue" } }
            << Product {} << QStringList {}
            << R"({"title":"Mug","descriptionHtml":"Blue","vendor":"Acme","productType":"4","status":"ACTIVE",)"
               R"("tags":["kitchen","blue"],"productOptions":[{"name":"Title","values":[{"name":"Default Title"}]}],)"
               R"("variants":[{"optionValues":[{"optionName":"Title","name":"Default Title"}],"price":"9.50",)"
               R"("sku":"MUG","barcode":"4006381333931",)"
                + tracked + "}]}";
        // The "Empty" attribute has no values and must be left out. Counted as a factor it would
        // give 2 x 1 x 0 = 0 variants; without it, 2 sizes x 1 colour give two. Their SKUs are
        // numbered from the product's own, "SH-1" and "SH-2", and both take its price.
        Product withAttributes;
        withAttributes.attributes
            = { { "Size", { "S", "M" } }, { "Colour", { "Red" } }, { "Empty", {} } };
        QTest::newRow("with attributes: every combination, first slowest")
            << json { { "title", "Shirt" },
                      { "price", "19,90" },
                      { "sku", "SH" },
                      { "active", false } }
            << withAttributes << QStringList {}
            << R"({"title":"Shirt","status":"DRAFT","productOptions":[{"name":"Size","values":[{"name":"S"},{"name":"M"}]},)"
               R"({"name":"Colour","values":[{"name":"Red"}]}],"variants":[)"
               R"({"optionValues":[{"optionName":"Size","name":"S"},{"optionName":"Colour","name":"Red"}],"price":"19.90","sku":"SH-1",)"
                + tracked
                + R"(},{"optionValues":[{"optionName":"Size","name":"M"},{"optionName":"Colour","name":"Red"}],"price":"19.90","sku":"SH-2",)"
                + tracked + "}]}";
        // The first variant has no prices and falls back to the product's, 10 and "11", giving
        // "10.00" and "11.00". The second keeps its own 12 and 15. A blank barcode leaves the key
        // out instead of sending empty text.
        Product withVariants;
        withVariants.attributes = { { "Size", { "S", "M" } } };
        withVariants.variants
            = { ProductVariant { { { "Size", "S" } }, "", "", "S-1", "111", "" },
                ProductVariant { { { "Size", "M" } }, "12", "15", "M-1", "", "" } };
        QTest::newRow("variants with their own price, compare-at price, SKU and barcode")
            << json { { "title", "Shirt" }, { "price", 10 }, { "compare_at_price", "11" } }
            << withVariants << QStringList {}
            << R"({"title":"Shirt","productOptions":[{"name":"Size","values":[{"name":"S"},{"name":"M"}]}],"variants":[)"
               R"({"optionValues":[{"optionName":"Size","name":"S"}],"price":"10.00","compareAtPrice":"11.00","sku":"S-1","barcode":"111",)"
                + tracked
                + R"(},{"optionValues":[{"optionName":"Size","name":"M"}],"price":"12.00","compareAtPrice":"15.00","sku":"M-1",)"
                + tracked + "}]}";
        // The unit "g" becomes "GRAMS" and the text "0.3" a number. With no price given the
        // variant still carries "0.00". The source address travels as a metafield and not as a
        // visible product field.
        Product fromPage;
        fromPage.sourceUrl = QStringLiteral("https://shop.example/mug");
        QTest::newRow("pictures by address and as data, weight, source address")
            << json { { "title", "Mug" }, { "weight", "0.3" }, { "weight_unit", "g" } } << fromPage
            << QStringList { "https://x.example/m.png",
                             "https://shopify-staged-uploads.storage.googleapis.com/tmp/1/p.png" }
            << R"({"title":"Mug","productOptions":[{"name":"Title","values":[{"name":"Default Title"}]}],)"
               R"("variants":[{"optionValues":[{"optionName":"Title","name":"Default Title"}],"price":"0.00",)"
               R"("inventoryItem":{"tracked":true,"measurement":{"weight":{"value":0.3,"unit":"GRAMS"}}}}],)"
               R"("files":[{"originalSource":"https://x.example/m.png","contentType":"IMAGE"},)"
               R"({"originalSource":"https://shopify-staged-uploads.storage.googleapis.com/tmp/1/p.png","contentType":"IMAGE"}],)"
               R"("metafields":[{"namespace":"marbleweft","key":"source_url","type":"url","value":"https://shop.example/mug"}]})";
    }
    void variantPicturesAreFilesOfTheProduct()
    {
        // The red picture is both in the file list and on a variant, and must appear once in
        // "files" while the variant refers to it by the same address. The blue one is embedded
        // data, which has no address to refer to, so its variant gets no "file".
        Product product;
        product.variants = {
            ProductVariant { { { "Colour", "Red" } }, "", "", "", "", "https://x.example/red.png" },
            ProductVariant {
                { { "Colour", "Blue" } }, "", "", "", "", "data:image/png;base64,AA==" }
        };
        const json input = ShopifyDirectRepository::buildProductSet(
            json { { "title", "Cup" } }, product, { "https://x.example/red.png" });
        QCOMPARE(input["files"].size(), 1u); // listed once
        QCOMPARE(input["variants"][0]["file"]["originalSource"], json("https://x.example/red.png"));
        QVERIFY(!input["variants"][1].contains("file")); // only addresses
    }
    void productSetForEachShape()
    {
        QFETCH(json, values);
        QFETCH(Product, product);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QCOMPARE(dumped(ShopifyDirectRepository::buildProductSet(values, product, files)),
                 expected);
    }

    void picturesByAddressAndAsData()
    {
        // Five entries give three pictures, since null and empty text are skipped. An address is
        // kept as it is, a data address is split into type and decoded bytes, and bare base64
        // without any prefix is decoded and its type taken from the content.
        const auto pictures = ShopifyDirectRepository::picturesOf(
            json { { "images",
                     json::array({ "https://x.example/a.png", "data:image/jpeg;base64,/9j/4AAQ",
                                   "R0lGODlhAQABAAAAACw=", nullptr, "" }) } });
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures[0].address, QStringLiteral("https://x.example/a.png"));
        QCOMPARE(pictures[1].mimeType, QStringLiteral("image/jpeg"));
        QCOMPARE(pictures[1].data, QByteArray::fromBase64("/9j/4AAQ"));
        QCOMPARE(pictures[2].mimeType, QStringLiteral("image/gif")); // by its first bytes
        // Data without the base64 marker raises an exception instead of being skipped, so the user
        // learns that a picture can't be used. The case also shows that a single "image_1920"
        // field is read, not just the "images" list.
        QVERIFY_THROWS_EXCEPTION(
            CrmException,
            ShopifyDirectRepository::picturesOf(json { { "image_1920", "data:image/png,raw" } }));
    }

    // Scheme, trailing slash and upper case are removed before the suffix is looked at. It is
    // appended only when missing, so "Weft.myshopify.com" does not end up with it twice.
    void normalizeShopDomain_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("scheme, slash, case") << "https://My-Shop/"
                                             << "my-shop.myshopify.com";
        QTest::newRow("already suffixed") << "http://Weft.myshopify.com/"
                                          << "weft.myshopify.com";
        QTest::newRow("bare") << "weft"
                              << "weft.myshopify.com";
    }
    void normalizeShopDomain()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ShopifyOAuthService::normalizeShopDomain(input), expected);
    }

    // The two functions differ in how they treat case. The API form trims spaces and trailing
    // slashes but keeps the host as typed, while the normalised form is also lower-cased so that
    // two spellings compare equal.
    void crmAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("forApi");
        QTest::addColumn<QString>("normalized");

        QTest::newRow("trailing slashes and spaces") << " https://Odoo.example.com// "
                                                     << "https://Odoo.example.com"
                                                     << "https://odoo.example.com";
        QTest::newRow("alias in lower case") << "http://host.docker.internal:8069/"
                                             << "http://localhost:8069"
                                             << "http://localhost:8069";
        QTest::newRow("alias in upper case") << "http://HOST.DOCKER.INTERNAL:8069"
                                             << "http://localhost:8069"
                                             << "http://localhost:8069";
        // Mixed case separates the two: the API form replaces the Docker alias when written
        // entirely in lower or upper case and leaves this spelling alone, while the normalised
        // form ends at localhost for all three spellings.
        QTest::newRow("alias in mixed case") << "http://Host.Docker.Internal:8069"
                                             << "http://Host.Docker.Internal:8069"
                                             << "http://localhost:8069";
    }

    void crmAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, forApi);
        QFETCH(QString, normalized);
        QCOMPARE(CrmAddress::prepareUrlForApi(address), forApi);
        QCOMPARE(CrmAddress::normalizeUrl(address), normalized);
    }

    // Two configs are equal when address and database match after normalising, so a trailing
    // slash, a leading space or upper case makes no difference. Another database or an extra path
    // does. A value missing on one side makes the configs unequal.
    void crmConfigsCompareNormalized()
    {
        using CrmAddress::areCrmConfigsEqual;
        const QString url = QStringLiteral("https://odoo.example.com");
        QVERIFY(
            areCrmConfigsEqual(url + "/", QStringLiteral(" WEFT"), url, QStringLiteral("weft")));
        QVERIFY(!areCrmConfigsEqual(url, QStringLiteral("weft"), url, QStringLiteral("other")));
        QVERIFY(!areCrmConfigsEqual(url, QStringLiteral("weft"), url + "/odoo",
                                    QStringLiteral("weft")));
        QVERIFY(
            !areCrmConfigsEqual(std::nullopt, QStringLiteral("weft"), url, QStringLiteral("weft")));
        QVERIFY(!areCrmConfigsEqual(url, QStringLiteral("weft"), url, std::nullopt));
    }
};

// The guiless main sets up a core application without a display. The .moc include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCrmValues)
#include "tst_crmvalues.moc"
