/*
 * Drives the product list's view model through editing, saving, signing in and out, and looking
 * for duplicates. A scripted repository plays the shop system: it hands out prepared answers in
 * order and records what it was asked, while a recording screen collects popups, snack bars and
 * questions. Tests set the script first, run a save, then compare the remaining products with both
 * records. The draft store and the client are shared by the view models of one test, so a second
 * view model can play the next sign-in.
 */
#include "CrmCredentials.h"
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "RecordingLinkOpener.h"
#include "ScriptedRepository.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "crm/JsonText.h"
#include "storage/DraftStore.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QSignalSpy>
#include <QtTest>

using json = nlohmann::ordered_json;
using Kind = ProductSaveScreen::PopupKind;

// QtTest needs these types known to the meta-type system before they can be columns of a data
// table and be read back with QFETCH.
Q_DECLARE_METATYPE(json)
Q_DECLARE_METATYPE(CreatedProduct)
Q_DECLARE_METATYPE(DuplicateLookup::FailureKind)

namespace {

// Small on purpose, with one field per rule tested: a many2one default given as a pair of id and
// name, a plain text default, and the two units of which one follows the other.
json schema()
{
    return json {
        { "name", { { "string", "Name" }, { "type", "char" }, { "defaultValue", nullptr } } },
        { "list_price",
          { { "string", "Sales Price" }, { "type", "float" }, { "defaultValue", nullptr } } },
        { "categ_id",
          { { "string", "Category" },
            { "type", "many2one" },
            { "defaultValue", json::array({ 3, "Electronics" }) } } },
        { "uom_id", { { "string", "Unit" }, { "type", "many2one" }, { "defaultValue", nullptr } } },
        { "uom_po_id",
          { { "string", "Purchase Unit" }, { "type", "many2one" }, { "defaultValue", nullptr } } },
        { "description_sale",
          { { "string", "Description" }, { "type", "text" }, { "defaultValue", "abc" } } }
    };
}

// A creation that succeeds with this id, which may also be null.
ScriptedRepository::Answer result(json id)
{
    return ScriptedRepository::createdAs(std::move(id));
}

ScriptedRepository::Answer refused(const char *reason,
                                   SaveFailureKind kind = SaveFailureKind::Rejected)
{
    return ScriptedRepository::failed(QString::fromUtf8(reason), kind);
}

ScriptedRepository::Answer expired()
{
    return ScriptedRepository::expired();
}

// The second member carries the text of an exception. With a text there the repository throws
// instead of returning the outcome, which is why the other answers leave it empty.
ScriptedRepository::Answer thrown(const char *message)
{
    return { CreatedProduct {}, QString::fromLatin1(message) };
}

} // namespace

class TestProductViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> m_backend;
    // View models hold a plain pointer to it; they are locals of the tests and so end before
    // init() replaces it.
    std::unique_ptr<BackendApiClient> m_client;
    std::shared_ptr<SecureStorageService> m_secure;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::shared_ptr<DraftStore> m_drafts;
    std::shared_ptr<ScriptedRepository> m_repository;
    // Counted by the callback handed to each view model. A save that succeeds calls it, one that
    // fails does not.
    int m_clipboardRemovals = 0;

    // Each call gives a new view model over the same client, storage, drafts and repository, as a
    // new main window would have. Tests that don't care about defaults pass an empty schema.
    std::unique_ptr<ProductViewModel> makeViewModel(json fieldSchema = schema())
    {
        return std::make_unique<ProductViewModel>(
            m_client.get(), [this] { ++m_clipboardRemovals; }, std::move(fieldSchema), m_repository,
            m_secure, m_drafts);
    }
    // Unlike the keeper's tests, saveTokens gets no account id here, so the kept list is filed
    // under "email:" plus the address. keepsListOf() relies on that key.
    void signIn(const QString &email)
    {
        m_backend->addAccount(email, QStringLiteral("pw"));
        const auto [access, refresh] = m_backend->issueTokens(email);
        await(m_client->saveTokens(access, refresh, email, QStringLiteral("Ada"),
                                   QStringLiteral("admin")));
    }
    bool keepsListOf(const QString &email) const
    {
        return QFile::exists(m_drafts->documentPath(QStringLiteral("email:") + email));
    }
    // Products named by their "name" values, in list order.
    static QStringList names(const ProductViewModel &viewModel)
    {
        // A missing name falls back to null, which reads as "null". A fresh product therefore
        // shows as "null" in the expected lists, whether its schema has a name field or not.
        QStringList list;
        for (const Product &product : viewModel.products())
            list.append(jsonTextForm(product.fieldValues.value("name", json())));
        return list;
    }
    static void fill(ProductViewModel &viewModel, const QStringList &productNames)
    {
        // The list starts with one product, so only the second name onwards adds one: three names
        // make 2 adds and 3 updates. An empty name leaves its product untouched, and the last
        // product ends up current.
        for (qsizetype i = 0; i < productNames.size(); ++i) {
            if (i > 0)
                viewModel.addProduct();
            if (!productNames.at(i).isEmpty())
                viewModel.updateProduct(QStringLiteral("name"), jsonText(productNames.at(i)));
        }
    }

private Q_SLOTS:
    // Everything is rebuilt before each test and data row, the counter included, so neither
    // sign-ins nor kept lists carry over.
    void init()
    {
        m_backend = std::make_unique<FakeBackend>();
        m_client = std::make_unique<BackendApiClient>(m_backend->url(),
                                                      std::make_unique<InMemorySecureStore>());
        m_secure = std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(std::make_unique<InMemorySecureStore>()));
        m_dataDir = std::make_unique<QTemporaryDir>();
        m_drafts = std::make_shared<DraftStore>(m_dataDir->path());
        m_repository = std::make_shared<ScriptedRepository>();
        m_clipboardRemovals = 0;
    }

    void newProductStartsWithDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // Compared as dumped text, so the order of the fields counts: the schema's first, then the
        // added ones. The category's pair [3, "Electronics"] shrinks to its id 3.
        QTest::newRow("odoo")
            << "OdooDirectRepository"
            << R"({"name":null,"list_price":null,"categ_id":3,"uom_id":null,"uom_po_id":null,)"
               R"("description_sale":"abc","type":"consu","sale_ok":true,"purchase_ok":true,"active":true})";
        // The backend's products get only "active"; the type and the two flags for sale and
        // purchase belong to the Odoo form.
        QTest::newRow("backend")
            << "BackendRepository"
            << R"({"name":null,"list_price":null,"categ_id":3,"uom_id":null,"uom_po_id":null,)"
               R"("description_sale":"abc","active":true})";
    }
    void newProductStartsWithDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // The repository's kind decides which defaults are added, so it has to be replaced before
        // the view model is made.
        m_repository = std::make_shared<ScriptedRepository>(kind);
        const auto viewModel = makeViewModel();
        QCOMPARE(viewModel->products().size(), 1);
        QCOMPARE(QString::fromStdString(viewModel->products().first().fieldValues.dump()),
                 expected);
    }

    void editingKeepsTheListSound()
    {
        const auto viewModel = makeViewModel(json::object());
        QSignalSpy changed(viewModel.get(), &ProductViewModel::changed);
        // Removing the only product does not empty the list: a fresh one takes its place, so the
        // form always has something to show.
        viewModel->removeProduct(0);
        QCOMPARE(viewModel->products().size(), 1);
        QCOMPARE(viewModel->currentProductIndex(), 0);
        fill(*viewModel, { "A", "B", "C" });
        QCOMPARE(viewModel->currentProductIndex(), 2);
        // The current product was the one removed, at index 2, so the index has to step back to 1
        // to stay inside the list of two.
        viewModel->removeProduct(2);
        QCOMPARE(viewModel->currentProductIndex(), 1);
        QCOMPARE(names(*viewModel), QStringList({ "A", "B" }));
        // An index past the end is ignored, and it adds nothing to the 8 signals counted below.
        viewModel->setCurrentProductIndex(5);
        QCOMPARE(viewModel->currentProductIndex(), 1);
        viewModel->clearAll();
        QCOMPARE(viewModel->products().size(), 1);
        QCOMPARE(changed.count(),
                 1 + 5 + 1 + 1); // remove, fill (2 adds, 3 updates), remove, clearAll
    }

    void fieldsAndAttributes()
    {
        const auto viewModel = makeViewModel();
        QSignalSpy changed(viewModel.get(), &ProductViewModel::changed);
        // The purchase unit is still empty, so it takes the unit's value 5. After it has been set
        // to 3 itself, changing the unit to 6 must leave it alone.
        viewModel->updateField(0, QStringLiteral("uom_id"), 5);
        QCOMPARE(viewModel->products()[0].fieldValues["uom_po_id"], json(5));
        viewModel->updateField(0, QStringLiteral("uom_po_id"), 3);
        viewModel->updateField(0, QStringLiteral("uom_id"), 6);
        QCOMPARE(viewModel->products()[0].fieldValues["uom_po_id"], json(3));
        // updateField accepts only fields of the schema and products in the list. Both calls here
        // are dropped in silence, so the count stays at the 3 real changes above.
        viewModel->updateField(0, QStringLiteral("not_in_schema"), "x");
        viewModel->updateField(4, QStringLiteral("name"), "x");
        QVERIFY(!viewModel->products()[0].fieldValues.contains("not_in_schema"));
        QCOMPARE(changed.count(), 3);

        viewModel->addAttribute(0, QStringLiteral("Size"), { "S", "M" });
        // Values added under a name already there are merged: S, M and M, L give S, M, L, in order
        // and without a second M.
        viewModel->addAttribute(0, QStringLiteral("Size"), { "M", "L" });
        QCOMPARE(viewModel->products()[0].attributes,
                 ProductAttributes({ { "Size", { "S", "M", "L" } } }));
        // Removing a name that isn't there sends no signal: 3 from the fields and 2 from the adds
        // make 5, and the real removal below makes 6.
        viewModel->removeAttributeByName(0, QStringLiteral("Colour"));
        QCOMPARE(changed.count(), 5);
        viewModel->removeAttributeByName(0, QStringLiteral("Size"));
        QCOMPARE(changed.count(), 6);
        QVERIFY(viewModel->products()[0].attributes.isEmpty());
    }

    void saveOne_data()
    {
        QTest::addColumn<QList<ScriptedRepository::Answer>>("script");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("authError");
        QTest::addColumn<QString>("popup"); // title | message, empty for none
        QTest::newRow("id") << QList { result(7) } << true << false
                            << "Success|Product saved successfully";
        // Success is told by the outcome, not by the id, so a null id must not be taken for a
        // failure.
        QTest::newRow("null record counts")
            << QList { result(nullptr) } << true << false << "Success|Product saved successfully";
        QTest::newRow("refused") << QList { refused("Invalid field") } << false << false
                                 << "Error saving product Mug|Invalid field";
        QTest::newRow("rate limited")
            << QList { refused("Rate limited. Please retry after 2 seconds.",
                               SaveFailureKind::RateLimited) }
            << false << false
            << "Error saving product Mug|Rate limited. Please retry after 2 seconds.";
        // These are the shop system's credentials. Refusing them is an ordinary failure to show;
        // treating it as an expired session would sign the user out of the program.
        QTest::newRow("refused credentials are no expired session")
            << QList { refused("Access Denied", SaveFailureKind::CredentialsRefused) } << false
            << false << "Error saving product Mug|Access Denied";
        // The reason contains both "401" and "Unauthorized", yet only the failure's kind may
        // decide that a session has expired. The thrown row further down checks the same for an
        // exception's text.
        QTest::newRow("a 401 in the reason is no expired session")
            << QList { refused("Field x_401: Unauthorized value") } << false << false
            << "Error saving product Mug|Field x_401: Unauthorized value";
        QTest::newRow("thrown") << QList {
            thrown("POST /api/products failed with status 500")
        } << false << false << "Error saving product Mug|POST /api/products failed with status 500";
        // No popup is expected here: the error flag alone tells the window that it has to ask for
        // a new sign-in.
        QTest::newRow("session expired") << QList { expired() } << false << true << "";
        QTest::newRow("thrown 401 text is no expired session")
            << QList { thrown("POST /api/products failed with status 401") } << false << false
            << "Error saving product Mug|POST /api/products failed with status 401";
    }
    void saveOne()
    {
        QFETCH(QList<ScriptedRepository::Answer>, script);
        QFETCH(bool, saved);
        QFETCH(bool, authError);
        QFETCH(QString, popup);
        // Signing in and loading the user come first because a list is kept only for a known user,
        // and the last check asks for the kept file.
        signIn(QStringLiteral("ada@example.com"));
        const auto viewModel = makeViewModel();
        await(viewModel->loadUserInfo());
        viewModel->updateProduct(QStringLiteral("name"), "Mug");
        viewModel->updateProduct(QStringLiteral("list_price"), "9,90");
        m_repository->script = script;
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProduct(screen));

        QCOMPARE(m_repository->created.size(), 1);
        // "9,90" was typed with a decimal comma and must reach the repository as the number 9.9.
        QCOMPARE(m_repository->created.first()["list_price"], json(9.9));
        QCOMPARE(screen->progressShown, 1);
        // Must be hidden on each path, thrown errors included, or the progress display would stay
        // over the window.
        QCOMPARE(screen->progressHidden, 1);
        // A saved product leaves the list and, being the only one, is replaced by a fresh product
        // that reads as "null". A refused one stays as it was.
        QCOMPARE(names(*viewModel), saved ? QStringList { "null" } : QStringList { "Mug" });
        QCOMPARE(m_clipboardRemovals, saved ? 1 : 0);
        QCOMPARE(viewModel->hasAuthError(), authError);
        QCOMPARE(screen->popups.size(), popup.isEmpty() ? 0 : 1);
        if (!popup.isEmpty())
            QCOMPARE(screen->popups.first().title + u'|' + screen->popups.first().message, popup);
        // Written at once either way: kept for the next sign-in, or gone with
        // the product created in the catalogue.
        if (authError || saved)
            QCOMPARE(keepsListOf(QStringLiteral("ada@example.com")), authError);
    }

    void saveOneOffersTheCreatedProductsLink_data()
    {
        QTest::addColumn<CreatedProduct>("created");
        QTest::addColumn<bool>("withOpener");
        QTest::addColumn<QString>("snackBar");
        const QUrl admin(QStringLiteral("https://weft.myshopify.com/admin/products/7"));
        QTest::newRow("link") << CreatedProduct { 7, admin } << true
                              << "Created in Shopify.|Open in Shopify";
        // The recorder joins a snack bar's message and its action with "|". Notices follow the
        // sentence about the creation in the same message.
        QTest::newRow("link and notices")
            << CreatedProduct { 7, admin, { QStringLiteral("1 picture left out.") } } << true
            << "Created in Shopify. 1 picture left out.|Open in Shopify";
        QTest::newRow("no link") << CreatedProduct { 7, std::nullopt } << true << "";
        // An invalid address counts as no link at all, so no action is offered that could only
        // fail.
        QTest::newRow("invalid link") << CreatedProduct { 7, QUrl() } << true << "";
        // Without an opener the link is useless and goes unmentioned, but the notice about the
        // picture still has to be shown.
        QTest::newRow("no opener, notices only")
            << CreatedProduct { 7, admin, { QStringLiteral("1 picture left out.") } } << false
            << "1 picture left out.";
    }
    void saveOneOffersTheCreatedProductsLink()
    {
        QFETCH(CreatedProduct, created);
        QFETCH(bool, withOpener);
        QFETCH(QString, snackBar);
        const auto viewModel = makeViewModel(json::object());
        const auto browser = std::make_shared<RecordingLinkOpener>();
        // A reference into the recorder, not a copy, so addresses opened later on show up here.
        const QList<QUrl> &opened = browser->opened;
        if (withOpener) {
            viewModel->setLinkOpener(browser);
            viewModel->setShopSystemName(QStringLiteral("Shopify"));
        }
        viewModel->updateProduct(QStringLiteral("name"), "Mug");
        m_repository->script = { { SaveOutcome(created), {} } };
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProduct(screen));

        QCOMPARE(screen->popups.size(), 1);
        QCOMPARE(screen->snackBars, snackBar.isEmpty() ? QStringList() : QStringList { snackBar });
        QVERIFY(opened.isEmpty()); // only when the user asks
        // Rows without a link end here; the rest checks the action.
        if (screen->snackBarActions.isEmpty())
            return;
        // The action outlives the saved product, which has left the list.
        QCOMPARE(names(*viewModel), QStringList { "null" });
        // The product has already been replaced by a fresh one, so the action must hold the
        // address itself and not look it up in the list.
        screen->snackBarActions.first()();
        QCOMPARE(opened, QList { *created.link });
    }

    void saveOneWithNothingToSave()
    {
        const auto viewModel = makeViewModel(json::object());
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProduct(screen));
        // A product without data is never sent; the user gets a snack bar instead of a popup.
        QVERIFY(m_repository->created.isEmpty());
        QCOMPARE(screen->snackBars, QStringList { "No product data to save" });
    }

    void saveAll_data()
    {
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QList<ScriptedRepository::Answer>>("script");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("tried");
        // The kind is the number of the enum value: 0 success, 1 warning, 2 error. Reordering
        // PopupKind would change these texts.
        QTest::addColumn<QString>("popup"); // kind|title|message, empty for none
        QTest::addColumn<QString>("snackBar");
        // With an empty script each creation succeeds, so both products go and one fresh product
        // remains.
        QTest::newRow("all saved")
            << QStringList { "A", "B" } << QList<ScriptedRepository::Answer> {}
            << QStringList { "null" } << 2 << "0|Success|All 2 products saved successfully!"
            << "";
        QTest::newRow("one saved")
            << QStringList { "A" } << QList<ScriptedRepository::Answer> {} << QStringList { "null" }
            << 1 << "0|Success|All 1 product saved successfully!"
            << "";
        // The failure of B does not stop the run: C is still tried and saved, and only B remains.
        QTest::newRow("failure in the middle")
            << QStringList { "A", "B", "C" }
            << QList { result(1), refused("Invalid field"), result(3) } << QStringList { "B" } << 3
            << "1|Partial Success|2 products saved successfully.\n1 failed:\n• B: Invalid "
               "field\nFailed products remain in the list."
            << "";
        // Three reasons are written out and the others counted, 5 - 3 = 2. The unreachable server
        // and the exception are failures like the refusals, and the run goes on after each.
        QTest::newRow("five failures")
            << QStringList { "A", "B", "C", "D", "E" }
            << QList { refused("one"), refused("two", SaveFailureKind::Unreachable), thrown("boom"),
                       refused("four"), refused("five") }
            << QStringList { "A", "B", "C", "D", "E" } << 5
            << "2|Error|Failed to save 5 products:\n• A: one\n• B: two\n• C: "
               "boom\n...and 2 more"
            << "";
        // The run stops at once: B is not tried. As nothing was created or refused, there is
        // nothing to report and no popup.
        QTest::newRow("session expired at the first")
            << QStringList { "A", "B" } << QList { expired() } << QStringList { "A", "B" } << 1
            << ""
            << "";
        // A is refused and stays, B is created and goes, C meets the expired session and stays.
        // All three were tried, and the popup still names A's reason.
        QTest::newRow("session expired after a failure")
            << QStringList { "A", "B", "C" } << QList { refused("bad"), result(2), expired() }
            << QStringList { "A", "C" } << 3
            << "1|Saving interrupted|1 product was created before the session "
               "expired. The remaining products are kept for your next sign-in.\n• A: bad"
            << "";
        QTest::newRow("session expired after one saved")
            << QStringList { "A", "B" } << QList { result(1), expired() } << QStringList { "B" }
            << 2
            << "1|Saving interrupted|1 product was created before the session "
               "expired. The remaining products are kept for your next sign-in."
            << "";
        // Products without data are neither sent nor removed, so both remain and none was tried.
        QTest::newRow("nothing to save")
            << QStringList { "", "" } << QList<ScriptedRepository::Answer> {}
            << QStringList { "null", "null" } << 0 << ""
            << "No product data to save";
    }
    void saveAll()
    {
        QFETCH(QStringList, products);
        QFETCH(QList<ScriptedRepository::Answer>, script);
        QFETCH(QStringList, remaining);
        QFETCH(int, tried);
        QFETCH(QString, popup);
        QFETCH(QString, snackBar);
        const auto viewModel = makeViewModel(json::object());
        fill(*viewModel, products);
        m_repository->script = script;
        auto screen = std::make_shared<RecordingScreen>();
        // Made after the list is filled, so that only signals from the run itself are counted.
        QSignalSpy changed(viewModel.get(), &ProductViewModel::changed);
        await(viewModel->saveProducts(screen));

        QCOMPARE(m_repository->created.size(), tried);
        QCOMPARE(names(*viewModel), remaining);
        // Removing products in a run can leave the old index past the end, which the form must
        // never see.
        QVERIFY(viewModel->currentProductIndex() < viewModel->products().size());
        QCOMPARE(screen->popups.size(), popup.isEmpty() ? 0 : 1);
        if (!popup.isEmpty()) {
            const auto &shown = screen->popups.first();
            QCOMPARE(QString::number(int(shown.kind)) + u'|' + shown.title + u'|' + shown.message,
                     popup);
        }
        QCOMPARE(screen->snackBars, snackBar.isEmpty() ? QStringList() : QStringList { snackBar });
        QVERIFY(changed.count() >= 1);
    }

    void savedProductLeavesEvenWhenAnotherBecameCurrent()
    {
        const auto viewModel = makeViewModel(json::object());
        fill(*viewModel, { "A", "B" });
        viewModel->setCurrentProductIndex(0);
        // The creation takes 100 ms and the switch to B comes after 10, while A is still on its
        // way. Afterwards A has to leave, not whichever product is current by then.
        m_repository->delay = std::chrono::milliseconds(100);
        QTimer::singleShot(10, viewModel.get(),
                           [&viewModel] { viewModel->setCurrentProductIndex(1); });
        await(viewModel->saveProduct(std::make_shared<RecordingScreen>()));
        QCOMPARE(names(*viewModel), QStringList { "B" });
    }

    void messagesWaitForTheScreen()
    {
        const auto viewModel = makeViewModel(json::object());
        fill(*viewModel, { "A" });
        m_repository->script = { refused("refused") };
        auto screen = std::make_shared<RecordingScreen>();
        // With the screen out of sight no popup may appear on it. The refused product stays in the
        // list, so nothing is lost meanwhile.
        screen->shown = false;
        await(viewModel->saveProduct(screen));
        QVERIFY(screen->popups.isEmpty());
        QCOMPARE(names(*viewModel), QStringList { "A" });
    }

    void unsavedWork_data()
    {
        QTest::addColumn<json>("values");
        QTest::addColumn<bool>("attribute");
        QTest::addColumn<bool>("expected");
        // Values that a fresh product may hold by itself don't count as work: the type, the flags,
        // unit 1, null and an empty text.
        QTest::newRow("defaults only")
            << json { { "type", "consu" },  { "sale_ok", true }, { "purchase_ok", true },
                      { "active", true },   { "uom_id", 1 },     { "name", nullptr },
                      { "description", "" } }
            << false << false;
        // A price of 0 was entered by someone and counts, unlike an empty value.
        QTest::newRow("a zero") << json { { "list_price", 0 } } << false << true;
        QTest::newRow("a text") << json { { "name", "Mug" } } << false << true;
        QTest::newRow("an attribute") << json::object() << true << true;
    }
    void unsavedWork()
    {
        QFETCH(json, values);
        QFETCH(bool, attribute);
        QFETCH(bool, expected);
        const auto viewModel = makeViewModel(json::object());
        // updateProduct takes any key, whatever the schema holds, which is how the rows can set
        // these fields on a view model with an empty schema.
        for (const auto &[key, value] : values.items())
            viewModel->updateProduct(QString::fromStdString(key), value);
        if (attribute)
            viewModel->addAttribute(0, QStringLiteral("Size"), { "S" });
        QCOMPARE(viewModel->hasAnyFilledData(), expected);
        // A second product counts as work even when it is empty: the defaults-only row turns from
        // false to true here.
        viewModel->addProduct();
        QVERIFY(viewModel->hasAnyFilledData());
    }

    // The backend's own catalogue: its statuses become the failure kinds.
    void backendSavesHaveTheirKind_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("kind"); // -1: created
        QTest::newRow("signed in") << "signed in" << -1;
        QTest::newRow("refused by the server") << "refused" << int(SaveFailureKind::Rejected);
        QTest::newRow("no session") << "signed out" << int(SaveFailureKind::SessionExpired);
        QTest::newRow("no server") << "unreachable" << int(SaveFailureKind::Unreachable);
    }
    void backendSavesHaveTheirKind()
    {
        QFETCH(QString, situation);
        QFETCH(int, kind);
        // All rows but one sign in on the shared client. Without a session the save must report
        // that it has expired.
        if (situation != QLatin1String("signed out"))
            signIn(QStringLiteral("ada@example.com"));
        if (situation == QLatin1String("refused"))
            m_backend->setProductCheck(
                [](const json &) { return QStringLiteral("Name is taken"); });
        // Made for each row but used only by the unreachable one. No server is expected on this
        // port of the local machine.
        BackendApiClient unreachable(QUrl(QStringLiteral("http://127.0.0.1:1")),
                                     std::make_unique<InMemorySecureStore>());
        BackendRepository repository(situation == QLatin1String("unreachable") ? &unreachable
                                                                               : m_client.get());
        const SaveOutcome outcome
            = await(repository.createProduct(json { { "name", "Mug" } }, Product {}, nullptr));
        // failure() is read only when nothing was created, so -1 stands for success in the table.
        QCOMPARE(outcome.isCreated() ? -1 : int(outcome.failure().kind), kind);
        // Only the end of the reason is checked: the server's own text must arrive whole, whatever
        // is put in front of it.
        if (situation == QLatin1String("refused"))
            QVERIFY2(outcome.failure().reason.endsWith(QLatin1String(": Name is taken")),
                     qPrintable(outcome.failure().reason));
    }

    void expiredSessionKeepsProductsForTheSameUser()
    {
        signIn(QStringLiteral("ada@example.com"));
        auto first = makeViewModel();
        await(first->loadUserInfo());
        first->updateProduct(QStringLiteral("name"), "Mug");
        first->addAttribute(0, QStringLiteral("Size"), { "S", "M" });
        first->addProduct();
        first->updateProduct(QStringLiteral("image_1920"), "iVBORw0KGgo=");
        // Copied before the run, as the reference for what the next sign-in has to bring back:
        // names, attributes and the picture field alike.
        const QList<Product> prepared = first->products();
        m_repository->script = { expired() };
        await(first->saveProducts(std::make_shared<RecordingScreen>()));
        QVERIFY(first->hasAuthError());
        first.reset(); // the main window goes with the session

        auto again = makeViewModel();
        // Before the user is loaded the new view model has just its one fresh product. Restoring
        // any earlier would show the list without knowing whose it is.
        QCOMPARE(again->products().size(), 1);
        await(again->loadUserInfo());
        QCOMPARE(again->products(), prepared);
        // The second product was current when the session expired, and it is again.
        QCOMPARE(again->currentProductIndex(), 1);

        // Expired again, and someone else signs in.
        again->keepProductsForNextSignIn();
        again.reset();
        // The old tokens go first, or the client would still hold Ada's session while Grace's is
        // being set up.
        await(m_client->clearTokens());
        signIn(QStringLiteral("grace@example.com"));
        auto other = makeViewModel();
        await(other->loadUserInfo());
        QCOMPARE(names(*other), QStringList { "null" });
        QVERIFY(other->products().first().attributes.isEmpty());
        // Ada's list still waits for her.
        QVERIFY(keepsListOf(QStringLiteral("ada@example.com")));
    }

    void logoutEndsEverySession_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("backend") << "BackendRepository";
        QTest::newRow("odoo") << "OdooDirectRepository";
    }
    void logoutEndsEverySession()
    {
        QFETCH(QString, kind);
        m_repository = std::make_shared<ScriptedRepository>(kind);
        signIn(QStringLiteral("ada@example.com"));
        // Credentials of both systems are stored, whichever repository is in use, to show that
        // logout clears them all and not only those of the active one.
        await(storeOdooCredentials(*m_secure, "pw", "2", "https://odoo.example", "weft"));
        await(storeShopifyCredentials(*m_secure, "shpua_x", "weft.myshopify.com"));
        const auto viewModel = makeViewModel();
        await(viewModel->loadUserInfo());
        viewModel->updateProduct(QStringLiteral("name"), "Mug");
        QSignalSpy loggedOut(viewModel.get(), &ProductViewModel::loggedOut);
        await(viewModel->logout());
        QCOMPARE(m_repository->logouts, 1);
        // The backend's repository ends the session in its own logout, so the view model must not
        // send a second request. For a direct repository it has to send the one request itself.
        QCOMPARE(m_backend->requestCount(QStringLiteral("/api/auth/logout")),
                 kind == QLatin1String("BackendRepository") ? 0 : 1);
        QVERIFY(!await(m_secure->getCredentials(OdooConnector().credentialKeys())));
        QVERIFY(!await(m_secure->getCredentials(ShopifyConnector().credentialKeys())));
        // The list waits for the next sign-in.
        QVERIFY(keepsListOf(QStringLiteral("ada@example.com")));
        QCOMPARE(loggedOut.count(), 1);
    }

    void sessionCredentials()
    {
        // Nobody has signed in, so there is no key to hand out and the result is empty, not an
        // error.
        const auto viewModel = makeViewModel();
        QVERIFY(!await(viewModel->getApiKeyAndUid()));
    }

    // Signed in without "Remember me": the token lives in memory only, and
    // saving still finds the session.
    void runOnlySignInStillSaves()
    {
        m_backend->addAccount(QStringLiteral("ada@example.com"), QStringLiteral("pw"));
        // The last argument says not to remember the sign-in. Both the user and the key must still
        // be found in this run.
        await(m_client->login(QStringLiteral("ada@example.com"), QStringLiteral("pw"), false));
        const auto viewModel = makeViewModel();
        await(viewModel->loadUserInfo());
        QCOMPARE(viewModel->userEmail(), std::optional(QStringLiteral("ada@example.com")));
        const auto credentials = await(viewModel->getApiKeyAndUid());
        QVERIFY(credentials);
        QCOMPARE(credentials->key, *m_client->accessToken());
    }

    // Clip looks the product up just before creating it: a match asks
    // "Create anyway" / "Skip"; a lookup that fails says so and saves.
    void clipAsksBeforeCreatingAProductAlreadyThere_data()
    {
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("lookupFails");
        // The answers given to the question, in order. Rows that expect no question leave the list
        // empty.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("snackBar");

        QTest::newRow("no match") << false << false << QList<bool> {} << false << true << "";
        QTest::newRow("a match, skipped") << true << false << QList<bool> { false } << true << false
                                          << "Skipped: “Oak chair” is already in your catalogue.";
        QTest::newRow("a match, created anyway")
            << true << false << QList<bool> { true } << true << true << "";
        QTest::newRow("the lookup fails: said, and created")
            << false << true << QList<bool> {} << false << true << "Could not check for duplicates";
    }
    void clipAsksBeforeCreatingAProductAlreadyThere()
    {
        QFETCH(bool, matches);
        QFETCH(bool, lookupFails);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, created);
        QFETCH(QString, snackBar);
        // Maps a reference to the name of the product in the catalogue. The name differs from the
        // clipped one so that the question can be seen to quote the catalogue's.
        if (matches)
            m_repository->existing.insert(QStringLiteral("OAK-1"),
                                          QStringLiteral("Oak chair (old)"));
        m_repository->lookupFails = lookupFails;
        auto viewModel = makeViewModel();
        fill(*viewModel, { QStringLiteral("Oak chair") });
        // The schema used here has no "default_code". updateProduct stores it all the same, where
        // updateField would drop it.
        viewModel->updateProduct(QStringLiteral("default_code"), jsonText(QStringLiteral("OAK-1")));
        auto screen = std::make_shared<RecordingScreen>();
        screen->createAnywayAnswers = answers;
        await(viewModel->saveProduct(screen));

        // One lookup per save, done before the creation and with the reference as it stands at
        // that moment.
        QCOMPARE(m_repository->lookups.size(), 1);
        QCOMPARE(m_repository->lookups[0].reference, QStringLiteral("OAK-1"));
        QCOMPARE(!screen->questions.isEmpty(), asked);
        if (asked)
            QVERIFY(screen->questions[0].contains(
                QStringLiteral("Same reference (OAK-1) as “Oak chair (old)”")));
        QCOMPARE(m_repository->created.size(), created ? 1 : 0);
        // value(0) gives an empty string when no snack bar was shown, so the rows with "" check
        // for silence.
        QCOMPARE(screen->snackBars.value(0), snackBar);
        // A skipped product stays, its card telling why.
        if (!created) {
            QCOMPARE(names(*viewModel), QStringList { QStringLiteral("Oak chair") });
            const DuplicateNotice notice = viewModel->duplicateNotice(0);
            QCOMPARE(notice.kind, DuplicateNotice::Kind::InCatalogue);
            QCOMPARE(notice.title, QStringLiteral("Already in your catalogue"));
            QCOMPARE(notice.link,
                     std::optional(QUrl(QStringLiteral("https://shop.test/admin/OAK-1"))));
        }
    }

    // Clip All skips what is already there unless "Create anyway" was chosen
    // for it, and its summary counts created, skipped and failed products.
    void clipAllSkipsDuplicatesAndCountsThem()
    {
        m_repository->existing.insert(QStringLiteral("A-1"), QStringLiteral("Lamp"));
        m_repository->existing.insert(QStringLiteral("B-2"), QStringLiteral("Shade"));
        // Only creations take answers from the script. Lamp is skipped and takes none, Shade gets
        // the first, Bulb the refusal, and Cable finds the script empty and is created.
        m_repository->script = { result(1), refused("Name taken") };
        auto viewModel = makeViewModel();
        fill(*viewModel,
             { QStringLiteral("Lamp"), QStringLiteral("Shade"), QStringLiteral("Bulb"),
               QStringLiteral("Cable") });
        const QStringList references { QStringLiteral("A-1"), QStringLiteral("B-2"),
                                       QStringLiteral("C-3"), QStringLiteral("D-4") };
        for (int i = 0; i < references.size(); ++i) {
            // updateProduct works on the current product, so the index has to move along with the
            // references.
            viewModel->setCurrentProductIndex(i);
            viewModel->updateProduct(QStringLiteral("default_code"), jsonText(references[i]));
        }
        // Given for Shade at index 1 before the run, so its match in the catalogue no longer holds
        // it back. Lamp has no such mark.
        viewModel->setCreateAnyway(1, true);
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));

        // A run over the whole list never stops to ask; what was not cleared beforehand is
        // skipped.
        QVERIFY(screen->questions.isEmpty());
        // Shade (created anyway), Bulb and Cable were sent; Bulb was refused.
        QCOMPARE(m_repository->created.size(), 3);
        // Shade and Cable were created, the "2 products saved" of the summary. Lamp was skipped
        // and Bulb refused, and both stay to be dealt with.
        QCOMPARE(names(*viewModel),
                 (QStringList { QStringLiteral("Lamp"), QStringLiteral("Bulb") }));
        QCOMPARE(screen->popups.size(), 1);
        QCOMPARE(screen->popups[0].kind, Kind::Warning);
        const QString summary = screen->popups[0].message;
        QVERIFY2(summary.contains(QStringLiteral("2 products saved successfully.")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("1 product skipped: already in your catalogue.")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("1 failed")), qPrintable(summary));
    }

    // A product whose lookup failed is created as a single Clip is (the
    // lookup never blocks a save), and the summary says how many were; a
    // system without a lookup has nothing to report.
    void clipAllCountsProductsItCouldNotCheck_data()
    {
        using Failure = DuplicateLookup::FailureKind;
        // At most two entries, because A-1 is always looked up without trouble.
        QTest::addColumn<QList<Failure>>("failures"); // the lookups of B-2 and C-3
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("summary");
        const QString three = QStringLiteral("3 products saved successfully.\n");
        QTest::newRow("one unreachable")
            << QList { Failure::Unreachable } << int(Kind::Warning)
            << three + "1 product could not be checked for duplicates and was created anyway.";
        QTest::newRow("timed out and rejected")
            << QList { Failure::TimedOut, Failure::Rejected } << int(Kind::Warning)
            << three + "2 products could not be checked for duplicates and were created anyway.";
        // An expired session reported by a lookup is only a failed check. It does not end the run
        // as one reported by a creation does.
        QTest::newRow("session expired")
            << QList { Failure::SessionExpired } << int(Kind::Warning)
            << three + "1 product could not be checked for duplicates and was created anyway.";
        // Unsupported means that there is no check to miss, so the summary stays the plain success
        // without a warning.
        QTest::newRow("no lookup offered")
            << QList { Failure::Unsupported, Failure::Unsupported } << int(Kind::Success)
            << "All 3 products saved successfully!";
    }
    void clipAllCountsProductsItCouldNotCheck()
    {
        QFETCH(QList<DuplicateLookup::FailureKind>, failures);
        QFETCH(int, kind);
        QFETCH(QString, summary);
        const QStringList references { QStringLiteral("A-1"), QStringLiteral("B-2"),
                                       QStringLiteral("C-3") };
        // The first failure goes to references[1], "B-2", and the second to references[2], "C-3".
        // A third would run past the end of the references.
        for (qsizetype i = 0; i < failures.size(); ++i)
            m_repository->failingLookups.insert(references[i + 1], failures[i]);
        auto viewModel = makeViewModel();
        fill(*viewModel,
             { QStringLiteral("Lamp"), QStringLiteral("Shade"), QStringLiteral("Bulb") });
        for (int i = 0; i < references.size(); ++i) {
            viewModel->setCurrentProductIndex(i);
            viewModel->updateProduct(QStringLiteral("default_code"), jsonText(references[i]));
        }
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));

        // A failed lookup stops neither the lookups nor the creations after it.
        QCOMPARE(m_repository->lookups.size(), 3);
        QCOMPARE(m_repository->created.size(), 3);
        QCOMPARE(names(*viewModel), QStringList { "null" });
        QCOMPARE(screen->popups.size(), 1);
        QCOMPARE(int(screen->popups[0].kind), kind);
        QCOMPARE(screen->popups[0].message, summary);
    }

    // With a skipped product and a failed creation the lines add up.
    void clipAllSummaryCountsEveryKind()
    {
        m_repository->existing.insert(QStringLiteral("A-1"), QStringLiteral("Lamp"));
        m_repository->failingLookups.insert(QStringLiteral("B-2"),
                                            DuplicateLookup::FailureKind::TimedOut);
        m_repository->failingLookups.insert(QStringLiteral("C-3"),
                                            DuplicateLookup::FailureKind::Unreachable);
        // Lamp is skipped without a creation, so Shade takes the first answer and Bulb the
        // refusal.
        m_repository->script = { result(2), refused("Name taken") };
        auto viewModel = makeViewModel();
        fill(*viewModel,
             { QStringLiteral("Lamp"), QStringLiteral("Shade"), QStringLiteral("Bulb") });
        const QStringList references { QStringLiteral("A-1"), QStringLiteral("B-2"),
                                       QStringLiteral("C-3") };
        for (int i = 0; i < references.size(); ++i) {
            viewModel->setCurrentProductIndex(i);
            viewModel->updateProduct(QStringLiteral("default_code"), jsonText(references[i]));
        }
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));

        // Bulb's lookup failed too, but it was not created: it is a failure only.
        QCOMPARE(names(*viewModel),
                 (QStringList { QStringLiteral("Lamp"), QStringLiteral("Bulb") }));
        QCOMPARE(screen->popups.size(), 1);
        QCOMPARE(screen->popups[0].kind, Kind::Warning);
        // Saved, skipped and failed are 1 each and add up to the three products. The product that
        // could not be checked is Shade again, already counted among the saved ones, so that line
        // is not a fourth.
        QCOMPARE(screen->popups[0].message,
                 QStringLiteral("1 product saved successfully.\n"
                                "1 product skipped: already in your catalogue.\n"
                                "1 product could not be checked for duplicates and was created "
                                "anyway.\n1 failed:\n• Bulb: Name taken"));
    }

    // The summary lists the created products that have a page in the shop
    // system, each opened on request, after they left the list.
    void clipAllSummaryOffersTheCreatedProducts()
    {
        const QUrl lamp(QStringLiteral("https://weft.myshopify.com/admin/products/1"));
        const QUrl bulb(QStringLiteral("https://weft.myshopify.com/admin/products/3"));
        // Three creations, of which the second has no page. Shade counts as saved but must not
        // appear among the products to open.
        m_repository->script = { { SaveOutcome(CreatedProduct { 1, lamp }), {} },
                                 { SaveOutcome(CreatedProduct { 2, std::nullopt }), {} },
                                 { SaveOutcome(CreatedProduct { 3, bulb }), {} } };
        m_repository->failingLookups.insert(QStringLiteral("C-3"),
                                            DuplicateLookup::FailureKind::Unreachable);
        auto viewModel = makeViewModel();
        const auto browser = std::make_shared<RecordingLinkOpener>();
        const QList<QUrl> &opened = browser->opened;
        viewModel->setLinkOpener(browser);
        viewModel->setShopSystemName(QStringLiteral("Shopify"));
        fill(*viewModel,
             { QStringLiteral("Lamp"), QStringLiteral("Shade"), QStringLiteral("Bulb") });
        // fill() leaves the last product current, so this reference goes to Bulb, the one whose
        // lookup is set to fail.
        viewModel->updateProduct(QStringLiteral("default_code"), jsonText(QStringLiteral("C-3")));
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));

        QCOMPARE(screen->summaries.size(), 1);
        const ProductSaveScreen::RunSummary &summary = screen->summaries[0];
        QCOMPARE(summary.createdHeading, QStringLiteral("Created in Shopify"));
        QCOMPARE(summary.openAction, QStringLiteral("Open in Shopify"));
        QCOMPARE(summary.created.size(), 2);
        QCOMPARE(summary.created[0].name, QStringLiteral("Lamp"));
        QCOMPARE(summary.created[0].note, QString());
        QCOMPARE(summary.created[1].name, QStringLiteral("Bulb"));
        // The note tells on the product's own row that its check failed; Lamp, checked without
        // trouble, has none.
        QCOMPARE(summary.created[1].note, QStringLiteral("Could not check for duplicates"));
        QVERIFY(opened.isEmpty()); // only when the user asks
        QCOMPARE(names(*viewModel), QStringList { "null" });
        // The number is a row of summary.created, not of the former list: 1 is Bulb, although Bulb
        // was the third product. Row 2 does not exist and opens nothing.
        summary.open(1);
        summary.open(0);
        summary.open(2); // no such row
        QCOMPARE(opened, (QList { bulb, lamp }));
    }

    // A session that expires during the run still leaves the products it
    // created to open, and counts those it could not check.
    void sessionStoppedSummaryOffersTheCreatedProducts()
    {
        const QUrl lamp(QStringLiteral("https://weft.myshopify.com/admin/products/1"));
        m_repository->script = { { SaveOutcome(CreatedProduct { 1, lamp }), {} }, expired() };
        // Both lookups fail, but only Lamp is created before the session expires. Shade was
        // neither checked nor created, so the message counts 1 and not 2.
        m_repository->lookupFails = true;
        auto viewModel = makeViewModel();
        const auto browser = std::make_shared<RecordingLinkOpener>();
        viewModel->setLinkOpener(browser);
        viewModel->setShopSystemName(QStringLiteral("Shopify"));
        fill(*viewModel, { QStringLiteral("Lamp"), QStringLiteral("Shade") });
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));

        QCOMPARE(screen->summaries.size(), 1);
        const ProductSaveScreen::RunSummary &summary = screen->summaries[0];
        QCOMPARE(summary.title, QStringLiteral("Saving interrupted"));
        QVERIFY2(summary.message.endsWith(QStringLiteral(
                     "\n1 product could not be checked for duplicates and was created anyway.")),
                 qPrintable(summary.message));
        QCOMPARE(summary.created.size(), 1);
        QCOMPARE(summary.created[0].name, QStringLiteral("Lamp"));
        // Opening must still work after the interrupted run, when Lamp has already left the list.
        summary.open(0);
        QCOMPARE(browser->opened, QList { lamp });
    }

    // Without a shop system to name (the company's own catalogue) or a way
    // to open pages, the summary lists nothing to open.
    void clipAllSummaryWithoutOpenerListsNothing()
    {
        // The created product does have a page here, so an empty list can only come from the
        // missing opener and name.
        m_repository->script
            = { { SaveOutcome(CreatedProduct { 1, QUrl(QStringLiteral("https://shop.test/p/1")) }),
                  {} } };
        auto viewModel = makeViewModel();
        fill(*viewModel, { QStringLiteral("Lamp") });
        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));
        QCOMPARE(screen->summaries.size(), 1);
        // The summary itself is still shown. Its open function stays empty, and the screen has to
        // check for that before calling it.
        QVERIFY(screen->summaries[0].created.isEmpty());
        QVERIFY(!screen->summaries[0].open);
    }

    // The card's Open goes through the view model to the browser service,
    // with the matching product's page; nothing to open, nothing asked.
    void duplicateOpenAsksTheBrowserForTheMatch_data()
    {
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("withBrowser");
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("asked");
        QTest::newRow("a match") << true << true << true << true << 1;
        // The browser was asked but refused: the request is recorded, and the result is false so
        // that the card can say so.
        QTest::newRow("the browser refuses") << true << true << false << false << 1;
        QTest::newRow("no match") << false << true << true << false << 0;
        QTest::newRow("no browser") << true << false << true << false << 0;
    }
    void duplicateOpenAsksTheBrowserForTheMatch()
    {
        QFETCH(bool, matches);
        QFETCH(bool, withBrowser);
        QFETCH(bool, browserOpens);
        QFETCH(bool, result);
        QFETCH(int, asked);
        if (matches)
            m_repository->existing.insert(QStringLiteral("OAK-1"), QStringLiteral("Oak chair"));
        auto viewModel = makeViewModel();
        const auto browser = std::make_shared<RecordingLinkOpener>();
        browser->opens = browserOpens;
        if (withBrowser)
            viewModel->setLinkOpener(browser);
        // The second product has no match and serves below as the card that opens nothing.
        fill(*viewModel, { QStringLiteral("Oak chair"), QStringLiteral("Beech stool") });
        viewModel->setCurrentProductIndex(0);
        viewModel->updateProduct(QStringLiteral("default_code"), jsonText(QStringLiteral("OAK-1")));
        // The card knows the matching product only after a lookup, and opening a link does not
        // start one.
        await(viewModel->checkForDuplicates(viewModel->productIdAt(0)));

        QCOMPARE(viewModel->openDuplicateLink(0), result);
        QCOMPARE(browser->opened.size(), asked);
        if (asked > 0)
            QCOMPARE(browser->opened[0], QUrl(QStringLiteral("https://shop.test/admin/OAK-1")));
        // Another card, or none, opens nothing.
        QVERIFY(!viewModel->openDuplicateLink(1));
        QVERIFY(!viewModel->openDuplicateLink(7));
        QCOMPARE(browser->opened.size(), asked);
    }

    // A reference or barcode typed in the form is looked up again once the
    // typing rests: one lookup for the burst, with the last value; other
    // fields, and a value set again unchanged, ask nothing.
    void editedReferenceIsLookedUpAgain_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("lookedUp"); // the lookups' references
        QTest::newRow("a burst of typing")
            << "default_code" << QStringList { "O", "OA", "OAK", "OAK-1" }
            << QStringList { "OAK-1" };
        QTest::newRow("shop systems' name")
            << "sku" << QStringList { "OAK-1" } << QStringList { "OAK-1" };
        // A barcode is looked up without a reference, hence the empty text; the barcode itself is
        // compared at the end of the test.
        QTest::newRow("barcode") << "barcode" << QStringList { "4006381333931" }
                                 << QStringList { "" };
        QTest::newRow("the name") << "name" << QStringList { "Oak chair" } << QStringList {};
        // The same value the field is given beforehand, so setting it again must not cost a
        // lookup.
        QTest::newRow("unchanged") << "default_code" << QStringList { "BEECH-2" } << QStringList {};
    }
    void editedReferenceIsLookedUpAgain()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, lookedUp);
        // The fields have to be in the schema because this test edits through updateField, which
        // ignores unknown ones.
        json fields = schema();
        for (const char *key : { "default_code", "sku", "barcode" })
            fields[key] = { { "string", key }, { "type", "char" }, { "defaultValue", nullptr } };
        auto viewModel = makeViewModel(fields);
        viewModel->setDuplicateRecheckDelay(std::chrono::milliseconds(20));
        // The field held a value before.
        viewModel->updateField(0, field, jsonText(QStringLiteral("BEECH-2")));
        QTest::qWait(60);
        m_repository->lookups.clear();

        // The loop never returns to the event loop, so the whole burst falls within one delay and
        // only the last value can be looked up.
        for (const QString &text : typed)
            viewModel->updateField(0, field, jsonText(text));
        QTest::qWait(60); // three delays: a second lookup would have started
        QStringList references;
        for (const DuplicateQuery &query : std::as_const(m_repository->lookups))
            references.append(query.reference);
        QCOMPARE(references, lookedUp);
        if (field == QLatin1String("barcode"))
            QCOMPARE(m_repository->lookups[0].barcode, typed.last());
    }

    // The lookup of a reference since edited answers after the newer one:
    // its answer is dropped, whichever order they come in. The card tells
    // what holds for the reference typed last.
    void outdatedLookupNeverOverwritesANewerOne_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("kind"); // the card's notice at the end
        QTest::newRow("a match, then none") << "OAK-1"
                                            << "BEECH-2" << int(DuplicateNotice::Kind::None);
        QTest::newRow("none, then a match") << "BEECH-2"
                                            << "OAK-1" << int(DuplicateNotice::Kind::InCatalogue);
    }
    void outdatedLookupNeverOverwritesANewerOne()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, kind);
        m_repository->existing.insert(QStringLiteral("OAK-1"), QStringLiteral("Oak chair"));
        // Slows only the first reference, so its answer arrives about 150 ms after the question
        // and well after that of the second.
        m_repository->lookupDelays.insert(first, std::chrono::milliseconds(150));
        json fields = schema();
        fields["default_code"]
            = { { "string", "Reference" }, { "type", "char" }, { "defaultValue", nullptr } };
        auto viewModel = makeViewModel(fields);
        viewModel->setDuplicateRecheckDelay(std::chrono::milliseconds(10));
        const quint64 id = viewModel->productIdAt(0);

        viewModel->updateField(0, QStringLiteral("default_code"), jsonText(first));
        // Without this wait the second edit would fall within the same delay, only one lookup
        // would start and nothing could arrive out of order.
        QTRY_COMPARE(m_repository->lookups.size(), 1); // the slow one is under way
        viewModel->updateField(0, QStringLiteral("default_code"), jsonText(second));
        // The card turns to checking with the edit itself, before the delay is over, so what held
        // for the earlier reference is no longer shown as settled.
        QCOMPARE(viewModel->duplicateChecks().checkOf(id).state, DuplicateChecks::State::Checking);
        // The first answer in is the one for the second reference, and the notice must already
        // match it.
        QTRY_COMPARE(m_repository->lookupsAnswered, 1);
        QCOMPARE(int(viewModel->duplicateNotice(0).kind), kind);
        QTRY_COMPARE(m_repository->lookupsAnswered, 2); // the outdated one
        // The late answer has now arrived as well. The first row would turn back to "in the
        // catalogue" here if answers were simply taken as they come.
        QCOMPARE(int(viewModel->duplicateNotice(0).kind), kind);
        QCOMPARE(m_repository->lookups.size(), 2);
    }

    // An edited reference no longer carries the "Create anyway" given for
    // the match of the one before.
    void editedReferenceDropsCreateAnyway()
    {
        m_repository->existing.insert(QStringLiteral("OAK-1"), QStringLiteral("Oak chair"));
        m_repository->existing.insert(QStringLiteral("OAK-2"), QStringLiteral("Oak bench"));
        json fields = schema();
        fields["default_code"]
            = { { "string", "Reference" }, { "type", "char" }, { "defaultValue", nullptr } };
        auto viewModel = makeViewModel(fields);
        viewModel->setDuplicateRecheckDelay(std::chrono::milliseconds(10));
        viewModel->updateField(0, QStringLiteral("name"), jsonText(QStringLiteral("Oak")));
        viewModel->updateField(0, QStringLiteral("default_code"),
                               jsonText(QStringLiteral("OAK-1")));
        // The permission is given for a known match, so the lookup of OAK-1 has to be finished
        // first.
        QTRY_COMPARE(viewModel->duplicateNotice(0).kind, DuplicateNotice::Kind::InCatalogue);
        viewModel->setCreateAnyway(0, true);
        viewModel->updateField(0, QStringLiteral("default_code"),
                               jsonText(QStringLiteral("OAK-2")));
        QTRY_COMPARE(viewModel->duplicateNotice(0).kind, DuplicateNotice::Kind::InCatalogue);
        QVERIFY(!viewModel->duplicateNotice(0).createAnyway);
        // The details name Oak bench, which shows that the notice belongs to OAK-2 and is not left
        // over from OAK-1.
        QVERIFY(viewModel->duplicateNotice(0).details.contains(QStringLiteral("Oak bench")));

        auto screen = std::make_shared<RecordingScreen>();
        await(viewModel->saveProducts(screen));
        // Had the permission survived the edit, the product would have been sent. Without it the
        // run skips the product as already in the catalogue.
        QVERIFY(m_repository->created.isEmpty());
    }

    // Two products of the list with the same source address or reference
    // are flagged on their cards, before anything is asked of the catalogue.
    void twinsInTheListAreFlagged()
    {
        auto viewModel = makeViewModel();
        fill(*viewModel,
             { QStringLiteral("Lamp"), QStringLiteral("Lamp again"), QStringLiteral("Bulb") });
        viewModel->setCurrentProductIndex(0);
        // The address belongs to the current product, so the index is moved first. Both products
        // get the same address; Bulb gets none.
        viewModel->setCurrentSource(QStringLiteral("https://shop.test/lamp"), QString());
        viewModel->setCurrentProductIndex(1);
        viewModel->setCurrentSource(QStringLiteral("https://shop.test/lamp"), QString());
        QCOMPARE(viewModel->duplicateNotice(0).kind, DuplicateNotice::Kind::InList);
        // Indexes start at 0 but the text counts from 1: the card at index 0 points to "Product
        // 2", the one at index 1 to "Product 1".
        QCOMPARE(viewModel->duplicateNotice(0).details,
                 QStringLiteral("Product 2 has the same source address or reference."));
        QCOMPARE(viewModel->duplicateNotice(1).details,
                 QStringLiteral("Product 1 has the same source address or reference."));
        QCOMPARE(viewModel->duplicateNotice(2).kind, DuplicateNotice::Kind::None);
        await(viewModel->checkForDuplicates(viewModel->productIdAt(2)));
        QCOMPARE(viewModel->duplicateNotice(2).kind, DuplicateNotice::Kind::None);
        // The same product is checked again, now with a failing lookup. The notice has to change
        // from none to the failed check instead of keeping the earlier answer.
        m_repository->lookupFails = true;
        await(viewModel->checkForDuplicates(viewModel->productIdAt(2)));
        QCOMPARE(viewModel->duplicateNotice(2).title,
                 QStringLiteral("Could not check for duplicates"));
    }
};

// The screen and the browser are both recorders, so the tests run without a display.
QTEST_GUILESS_MAIN(TestProductViewModel)
#include "tst_productviewmodel.moc"
