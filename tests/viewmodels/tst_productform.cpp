/*
 * Checks the rules that turn a product schema, held as JSON records, into a form: which label,
 * group and control a field gets, which choices it offers and how typed or found text becomes a
 * number. Most tests build small records and pass them to functions that keep no state, comparing
 * the results with expected values. Two parts do carry state: the interface language, which is
 * global and has to be put back, and the form's texts, whose result depends on the syncs and edits
 * made before.
 */
#include "l10n/Translations.h"
#include "viewmodels/product/ProductForm.h"

#include <QTest>

using Json = nlohmann::ordered_json;
// Lets JSON values travel through the QVariant-based test tables, as a column type and in QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {

// Builds a schema record with plain defaults, which `extra` can add to or replace: { "order", 2 }
// overrides the order of 0. A null `label` becomes a JSON null, standing for a field without a
// label.
Json record(const char *label, const char *type, Json extra = Json::object())
{
    Json r { { "string", label ? Json(label) : Json() },
             { "type", type },
             { "required", false },
             { "optional", false },
             { "order", 0 } };
    for (const auto &[key, value] : extra.items())
        r[key] = value;
    return r;
}

QStringList names(const QList<FormField> &fields)
{
    QStringList result;
    for (const FormField &field : fields)
        result.append(field.name);
    return result;
}

} // namespace

class TestProductForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelReadsInTheInterfacesLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Json>("strings");
        QTest::addColumn<QString>("expected");
        const Json labels { { "en", "Weight" }, { "de", "Gewicht" }, { "pl", "Waga" } };
        QTest::newRow("German") << "de" << labels << "Gewicht";
        QTest::newRow("Polish") << "pl" << labels << "Waga";
        // The fallback is the record's own label, "Weight (kg)", and not the English translation
        // "Weight".
        QTest::newRow("language the schema leaves out") << "fr" << labels << "Weight (kg)";
        // A translation of blanks only counts as missing.
        QTest::newRow("empty translation") << "de" << Json { { "de", " " } } << "Weight (kg)";
        QTest::newRow("translation not text") << "de" << Json { { "de", 3 } } << "Weight (kg)";
        QTest::newRow("no labels") << "de" << Json() << "Weight (kg)";
    }

    void labelReadsInTheInterfacesLanguage()
    {
        QFETCH(QString, language);
        QFETCH(Json, strings);
        QFETCH(QString, expected);
        Json extra = Json::object();
        // The null of the "no labels" row leaves the key out altogether, so that row tests a
        // record without translations and not one with a null entry.
        if (!strings.is_null())
            extra["strings"] = strings;
        const FormField field { QStringLiteral("weight"), record("Weight (kg)", "float", extra) };
        const QLocale before = Translations::currentLocale();
        Translations::setCurrentLocale(QLocale(language));
        const QString label = field.label();
        // The language is shared by the whole program, so it is put back before the comparison: a
        // failing QCOMPARE returns at once and would leave the other tests in the wrong language.
        Translations::setCurrentLocale(before);
        QCOMPARE(label, expected);
    }

    void extractNumericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("expected");
        // The same text gives 1299 or 1299.90 depending on the flag: the dot goes as a thousands
        // mark, and the part after the comma is either cut, not rounded, or kept behind a dot.
        QTest::newRow("euro amount, integer") << "EUR 1.299,90" << false << "1299";
        QTest::newRow("euro amount, monetary") << "EUR 1.299,90" << true << "1299.90";
        QTest::newRow("comma decimal with unit") << "12,5 kg" << true << "12.5";
        QTest::newRow("english thousands") << "$1,234.56" << true << "1234.56";
        QTest::newRow("comma thousands only") << "1,234,567" << true << "1234567";
        // A single comma is ambiguous. With three digits after it, it is read as a thousands mark,
        // so "1,299" gives 1299, while "12,5" above gives 12.5.
        QTest::newRow("one comma, three digits after") << "1,299" << true << "1299";
        QTest::newRow("dots as thousands") << "1.234.567,8" << true << "1234567.8";
        // Without a comma the first dot is the decimal one and the text is cut at the second.
        QTest::newRow("two dots, no comma") << "1.2.3" << true << "1.2";
        QTest::newRow("no digits") << "n/a" << true << "";
        QTest::newRow("integer cuts decimals") << "12.99 €" << false << "12";
        // The result keeps the text's form; no zero is put in front.
        QTest::newRow("leading dot") << ".5" << true << ".5";
    }
    void extractNumericValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, decimals);
        QFETCH(QString, expected);
        QCOMPARE(ProductFormRules::extractNumericValue(text, decimals), expected);
    }

    // Groups, order (missing = 999), the hidden record id, and a search on
    // label or name that leaves the pictures alone.
    void groupFields_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("optional");
        // The main fields come by order: list_price 1, name 2, note 5, and type last for want of
        // an order. The optional ones are sorted on their own, cost 3 before volume 9.
        QTest::newRow("all") << QString() << QStringList { "list_price", "name", "note", "type" }
                             << QStringList { "image_1920" } << QStringList { "cost", "volume" };
        QTest::newRow("pri: label Sales Price and name list_price")
            << "pri" << QStringList { "list_price" } << QStringList { "image_1920" }
            << QStringList {};
        QTest::newRow("upper case search")
            << "VOL" << QStringList {} << QStringList { "image_1920" } << QStringList { "volume" };
        QTest::newRow("label missing: the name counts")
            << "not" << QStringList { "note" } << QStringList { "image_1920" } << QStringList {};
    }
    void groupFields()
    {
        QFETCH(QString, search);
        // The keys are added out of their expected order on purpose. This JSON type keeps
        // insertion order, so the expected lists come out only if the fields are sorted.
        Json schema = Json::object();
        schema["ID"] = record("ID", "integer");
        schema["type"] = record("Type", "selection"); // no order: last
        // record() sets an order of 0, which would put this field first instead of last, so the
        // key has to be removed.
        schema["type"].erase("order");
        schema["name"] = record("Name", "char", { { "order", 2 }, { "required", true } });
        schema["list_price"] = record("Sales Price", "monetary", { { "order", 1 } });
        schema["note"] = record(nullptr, "text", { { "order", 5 } });
        schema["image_1920"] = record("Image", "binary", { { "order", 0 } });
        schema["volume"] = record("Volume", "float", { { "order", 9 }, { "optional", true } });
        schema["cost"] = record("Cost", "float", { { "order", 3 }, { "optional", true } });
        const FormFieldGroups groups = ProductFormRules::groupFields(schema, search);
        // QTEST compares with the column of that name in the current row, so the expected lists
        // need no QFETCH.
        QTEST(names(groups.main), "main");
        QTEST(names(groups.images), "images");
        QTEST(names(groups.optional), "optional");
        // Holds in each row, even where the search leaves the optional group empty as "pri" does:
        // the flag tells about the schema, not about the search result.
        QVERIFY(groups.schemaHasOptionalFields);
    }

    void controlsAndEntries()
    {
        using namespace ProductFormRules;
        // The type many2one wins over a filled selection list, which would otherwise make the
        // field a Selection like the char field below.
        QCOMPARE(
            controlFor({ "categ_id",
                         record("Category", "many2one", { { "selection", Json::array({ 1 }) } }) }),
            FormControl::Many2One);
        QCOMPARE(controlFor({ "image", record("Image", "binary") }), FormControl::Image);
        QCOMPARE(controlFor({ "state",
                              record("State", "char", { { "selection", Json::array({ "a" }) } }) }),
                 FormControl::Selection);
        // The reverse case: a selection type without entries has nothing to offer and falls back
        // to a text field.
        QCOMPARE(controlFor(
                     { "state", record("State", "selection", { { "selection", Json::array() } }) }),
                 FormControl::Text);
        QCOMPARE(controlFor({ "note", record("Note", "html") }), FormControl::MultiLineText);
        QCOMPARE(controlFor({ "weight", record("Weight", "float") }), FormControl::Number);
        QCOMPARE(controlFor({ "sale_ok", record("Can be Sold", "boolean") }), FormControl::Boolean);

        // One entry for each shape a schema may use: a value and label pair, an object without a
        // label, a number as value, an object without a value, and a bare number. A missing label
        // repeats the value, numbers become text, and a missing value becomes an empty one without
        // dropping the entry.
        const Json selection
            = record("Type", "selection",
                     { { "selection",
                         Json::array({ Json::array({ "consu", "Consumable" }),
                                       Json { { "value", "service" } },
                                       Json { { "value", 3 }, { "label", "Three" } },
                                       Json { { "label", "No value" } }, 7 }) } });
        const QList<SelectionEntry> expected = { { "consu", "Consumable" },
                                                 { "service", "service" },
                                                 { "3", "Three" },
                                                 { "", "No value" },
                                                 { "7", "7" } };
        QCOMPARE(selectionEntries(selection), expected);
        // With no current value, two fields have a preset start, "consu" for type and "product"
        // for detailed_type, and invoice_policy stays empty. A value already set is kept, as the
        // last of these checks shows.
        QCOMPARE(initialSelection("type", ""), QString("consu"));
        QCOMPARE(initialSelection("detailed_type", ""), QString("product"));
        QCOMPARE(initialSelection("invoice_policy", ""), QString());
        QCOMPARE(initialSelection("type", "service"), QString("service"));

        QVERIFY(acceptsNumericInput("integer", "12"));
        QVERIFY(!acceptsNumericInput("integer", "12.5"));
        QVERIFY(acceptsNumericInput("monetary", "12.5"));
        // The check is on the whole text: a second dot or a minus sign makes it unacceptable.
        QVERIFY(!acceptsNumericInput("float", "1.2.3"));
        QVERIFY(!acceptsNumericInput("float", "-1"));
    }

    void many2one()
    {
        const Json categories
            = record("Category", "many2one",
                     { { "options",
                         Json::array({ Json { { "id", 4 }, { "name", "Furniture" } },
                                       Json { { "id", 5 }, { "name", "Clothing" } },
                                       Json { { "id", 6 }, { "name", "Home textiles" } } }) } });
        // The options hold numeric ids while the form works with text, so "5" has to find the id
        // 5. An id that is not among the options gives an empty name.
        QCOMPARE(ProductFormRules::many2oneName(categories, "5"), QString("Clothing"));
        QCOMPARE(ProductFormRules::many2oneName(categories, "7"), QString());
        // The search matches inside the name without regard to case, "TEX" in "Home textiles", and
        // returns ids, not names. An empty search returns all ids in the options' order, and a
        // record without options gives an empty list.
        QCOMPARE(ProductFormRules::searchMany2one(categories, "TEX"), QStringList { "6" });
        QCOMPARE(ProductFormRules::searchMany2one(categories, ""), (QStringList { "4", "5", "6" }));
        QCOMPARE(ProductFormRules::searchMany2one(record("Unit", "many2one"), ""), QStringList());
    }

    // The texts follow the current product field by field, start afresh for
    // another product, and keep the text of the field being edited.
    void textValues()
    {
        FormTextValues texts;
        // sync() returns true when it starts afresh for a product, as on this first call, and
        // false when it only updates the texts of the same one.
        QVERIFY(texts.sync(
            0, Json { { "name", "Shirt" }, { "list_price", 49.9 }, { "barcode", nullptr } }));
        QCOMPARE(texts.text("name"), QString("Shirt"));
        QCOMPARE(texts.text("list_price"), QString("49.9"));
        // A null value still counts as a field, with an empty text. That differs from a field
        // missing from the product, which contains() denies further down.
        QVERIFY(texts.contains("barcode"));
        QCOMPARE(texts.text("barcode"), QString());

        texts.setText("name", "Shirt, lin");
        // The third argument names the field being edited: its half-typed text outlives the
        // product's "Shirt", while list_price takes the new value and barcode, gone from the
        // product, is dropped.
        QVERIFY(!texts.sync(0, Json { { "name", "Shirt" }, { "list_price", "12" } }, "name"));
        QCOMPARE(texts.text("name"), QString("Shirt, lin"));
        QCOMPARE(texts.text("list_price"), QString("12"));
        QVERIFY(!texts.contains("barcode"));

        // The index changes from 0 to 1, so the name is replaced although it is still passed as
        // the edited field; otherwise one product's typed text would end up in another.
        QVERIFY(texts.sync(1, Json { { "name", "Table" } }, "name"));
        QCOMPARE(texts.text("name"), QString("Table"));
        QCOMPARE(texts.productIndex(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProductForm)
#include "tst_productform.moc"
