// The product list kept on disk: back after a quit or a crash for the same
// user only, private, cheap to rewrite while typing, rid of what was created,
// and an unreadable file never more than an empty list.

#include "InMemorySecureStore.h"
#include "ScriptedRepository.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "crm/JsonText.h"
#include "storage/DraftStore.h"
#include "viewmodels/product/ProductListKeeper.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using json = nlohmann::ordered_json;

namespace {

// The part before the @ becomes the account id in idOf(), so the two addresses must differ there.
// Otherwise both users would share one kept list and the "another user" row would prove nothing.
const QString ada = QStringLiteral("ada@example.com");
const QString grace = QStringLiteral("grace@example.com");

// Base64 text of `bytes` random bytes: a picture as the form holds it.
std::string picture(qsizetype bytes, quint32 seed)
{
    // fillRange writes 32-bit words, so `bytes` must be a multiple of 4 or the last one to three
    // bytes stay uninitialised. The callers pass whole multiples of 1024. The fixed seed gives the
    // same picture for the same call, and different seeds keep the pictures of one test apart.
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return raw.toBase64().toStdString();
}

QString idOf(const QString &email)
{
    return QStringLiteral("id-") + email.section(u'@', 0, 0);
}

} // namespace

// Each test plays one or more program starts over a single temporary folder. start() signs a user
// in and loads the list, destroying that list stands for quitting, and a second start() shows what
// came back. The checks look either at the next list or straight at the files.
class TestProductListKeeper : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by every list of a test, which is what lets a later start() find what an earlier one
    // wrote.
    std::shared_ptr<DraftStore> m_drafts;
    // One per start; a list of an earlier start may still be alive.
    std::vector<std::unique_ptr<BackendApiClient>> m_clients;
    // No script means that each creation succeeds; tests that need a refusal or an expired session
    // set one.
    std::shared_ptr<ScriptedRepository> m_repository;

    // The program starting with `email` signed in (remembered).
    std::unique_ptr<ProductViewModel> start(const QString &email)
    {
        // The view model gets a plain pointer to the client, so the client has to stay in
        // m_clients for as long as the list lives.
        auto list = std::make_unique<ProductViewModel>(
            signedIn(email, idOf(email)), [] {}, json::object(), m_repository, nullptr, m_drafts);
        // Five milliseconds instead of the normal delay keeps the tests short. It is set before
        // the user is loaded, so it holds from the first edit on.
        list->keeper()->setWriteDelay(std::chrono::milliseconds(5));
        // The kept list comes back during this call, since only now is it known whose list to look
        // for.
        await(list->loadUserInfo());
        return list;
    }
    BackendApiClient *signedIn(const QString &email, const QString &id)
    {
        m_clients.push_back(std::make_unique<BackendApiClient>(
            QUrl(QStringLiteral("http://127.0.0.1:9")), std::make_unique<InMemorySecureStore>()));
        // Later sign-ins may make the vector move its elements, but only the owning pointers move;
        // the client itself stays where it is and this pointer remains valid.
        BackendApiClient *client = m_clients.back().get();
        await(client->saveTokens(QStringLiteral("A"), QStringLiteral("R"), email,
                                 QStringLiteral("Name"), QStringLiteral("user"), id));
        return client;
    }
    // The key is "id:" plus the account id because signedIn() hands an id to saveTokens. This must
    // match the key the keeper uses, or the tests would look at a file that nobody writes.
    QString documentOf(const QString &email) const
    {
        return m_drafts->documentPath(QStringLiteral("id:") + idOf(email));
    }
    // Pictures lie in their own folder beside the document, one file each, so tests can count them
    // and compare their names.
    QString picturesOf(const QString &email) const
    {
        return m_drafts->userFolder(QStringLiteral("id:") + idOf(email))
            + QStringLiteral("/pictures");
    }
    // The names in the kept file as it is now, without waiting for a write.
    QStringList namesOnDisk(const QString &email) const
    {
        // A second keeper over the same store reads the file, so the result owes nothing to the
        // memory of the list under test. If nothing can be restored, the result is an empty
        // QStringList, which differs from a list holding one empty name.
        ProductListKeeper reader(m_drafts, [] { return ProductListKeeper::Snapshot {}; });
        QStringList result;
        if (const auto kept = reader.restore(QStringLiteral("id:") + idOf(email))) {
            for (const Product &product : kept->products)
                result.append(jsonTextForm(product.fieldValues.value("name", json(""))));
        }
        return result;
    }
    // qWaitFor keeps the event loop turning, which the delayed write needs to run at all. On a
    // timeout QVERIFY records the failure but returns only from this helper, so the calling test
    // goes on to its next check.
    static void waitForWrite(ProductViewModel &list)
    {
        QVERIFY(QTest::qWaitFor([&] { return !list.keeper()->hasPendingWrite(); }, 5000));
    }
    // The lists here have an empty schema, so a fresh product has no "name" at all and reads as
    // "". That is why an empty list shows as one empty string in the checks.
    static QStringList names(const ProductViewModel &list)
    {
        QStringList result;
        for (const Product &product : list.products())
            result.append(jsonTextForm(product.fieldValues.value("name", json(""))));
        return result;
    }

private Q_SLOTS:
    // Runs before each test and each data row, so no kept file passes from one to the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_drafts = std::make_shared<DraftStore>(m_dir->path());
        m_repository = std::make_shared<ScriptedRepository>();
    }
    // The lists are locals of the tests and are gone by now, so nothing still points at these
    // clients.
    void cleanup() { m_clients.clear(); }

    void quitAndStartAgain_data()
    {
        QTest::addColumn<QString>("nextUser");
        QTest::addColumn<bool>("restored");
        QTest::newRow("same user") << ada << true;
        QTest::newRow("another user") << grace << false;
    }
    void quitAndStartAgain()
    {
        QFETCH(QString, nextUser);
        QFETCH(bool, restored);
        QList<Product> prepared;
        {
            // The inner scope is the first run of the program. Its closing brace destroys the list
            // without waiting for the write delay.
            auto list = start(ada);
            list->updateProduct(QStringLiteral("name"), "Blue vase");
            list->updateProduct(QStringLiteral("image_1920"), picture(300 * 1024, 1));
            list->addAttribute(0, QStringLiteral("Colour"), { "Blue", "Teal" });
            list->addProduct();
            list->updateProduct(QStringLiteral("name"), "Red bowl");
            list->updateProduct(QStringLiteral("list_price"), 12.5);
            // The last product added is the current one, so going back to 0 makes the restored
            // index tell something: a keeper that ignored it and chose the last product would give
            // 1.
            list->setCurrentProductIndex(0);
            prepared = list->products();
            // Quit straight away: the write still waiting goes out now.
        }
        auto next = start(nextUser);
        // Grace gets one fresh product and no notice, although Ada's document lies in the same
        // store.
        if (!restored) {
            QCOMPARE(names(*next), QStringList { "" });
            QVERIFY(!next->takeRestoredNotice());
            return;
        }
        QCOMPARE(next->products(), prepared);
        QCOMPARE(next->currentProductIndex(), 0);
        QCOMPARE(next->takeRestoredNotice(), std::optional(QStringLiteral("2 products restored")));
        QVERIFY(!next->takeRestoredNotice()); // said once
    }

    void keptFilesArePrivateAndPicturesWrittenOnce()
    {
        auto list = start(ada);
        list->updateProduct(QStringLiteral("image_1920"), picture(2 * 1024 * 1024, 2));
        waitForWrite(*list);
        const QDir pictures(picturesOf(ada));
        const QStringList written = pictures.entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        const QFileInfo pictureFile(pictures.filePath(written.first()));
        const QDateTime pictureWritten = pictureFile.lastModified();

        // Waiting inside the loop makes each of the 20 edits a write of its own; without it the
        // short delay could merge several into one and hide a picture being rewritten.
        for (int key = 0; key < 20; ++key) {
            list->updateProduct(QStringLiteral("name"), std::string(size_t(key + 1), 'x'));
            waitForWrite(*list);
        }
        // Each edit rewrote a small document; the picture stayed as written.
        QVERIFY(QFileInfo(documentOf(ada)).size() < 4096);
        QCOMPARE(pictures.entryList(QDir::Files), written);
        // A new QFileInfo is needed because pictureFile has cached the time it read earlier and
        // would compare equal to itself.
        QCOMPARE(QFileInfo(pictureFile.filePath()).lastModified(), pictureWritten);

        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // 0x7700 covers Qt's owner and user bits. Masking them away leaves those for group and
        // others, which must be empty: 0x6600 leaves 0 and passes, 0x6644 leaves 0x0044 and fails.
        QCOMPARE(QFileInfo(documentOf(ada)).permissions() & ~QFileDevice::Permissions(0x7700),
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(documentOf(ada)).permissions() & ownerOnly, ownerOnly);
        QCOMPARE(pictureFile.permissions() & ~QFileDevice::Permissions(0x7700),
                 QFileDevice::Permissions());
        for (const QString &folder : { m_dir->path(), QFileInfo(documentOf(ada)).path() })
            QCOMPARE(QFileInfo(folder).permissions() & ~QFileDevice::Permissions(0x7700),
                     QFileDevice::Permissions());

        // Another picture replaces the file; nothing is left of the first.
        list->updateProduct(QStringLiteral("image_1920"), picture(64 * 1024, 3));
        waitForWrite(*list);
        // One file under a different name shows that the new picture got its own file and the old
        // file was removed, not overwritten in place.
        const QStringList now = pictures.entryList(QDir::Files);
        QCOMPARE(now.size(), 1);
        QVERIFY(now != written);
    }

    // A picture replaced while the earlier one is still being written in
    // pieces: what is kept is the new one, whole.
    void pictureReplacedWhileBeingWritten()
    {
        auto list = start(ada);
        const std::string replacement = picture(3 * 1024 * 1024, 6);
        // A few turns of the event loop into the write of the first picture
        // (6 MB as Base64 is 8 pieces to name, then 8 to write): it is under
        // way and not yet on disk.
        bool replaced = false;
        bool midWrite = false;
        int turns = 0;
        QTimer betweenPieces;
        // An interval of 0 fires once per turn of the event loop, which lets the lambda count
        // turns between the pieces of the write.
        betweenPieces.setInterval(0);
        connect(&betweenPieces, &QTimer::timeout, this, [&] {
            // Turns count only while a write is under way, because ++turns comes last in the
            // condition. The twelfth one goes through: past the 8 pieces of naming and about half
            // way through the 8 of writing. Testing `replaced` first also keeps later ticks from
            // touching the list, which is reset further down.
            if (replaced || !list->keeper()->isWriting() || ++turns < 12)
                return;
            midWrite = QDir(picturesOf(ada)).entryList(QDir::Files).isEmpty();
            list->updateProduct(QStringLiteral("image_1920"), replacement);
            replaced = true;
        });
        betweenPieces.start();
        list->updateProduct(QStringLiteral("image_1920"), picture(6 * 1024 * 1024, 5));
        QVERIFY(QTest::qWaitFor([&] { return replaced; }, 5000));
        // Guards the test itself: had the first picture already been on disk, the replacement
        // would have come too late to test anything.
        QVERIFY(midWrite);
        waitForWrite(*list);
        betweenPieces.stop();
        list.reset();
        auto next = start(ada);
        QVERIFY(next->products().first().fieldValues.value("image_1920", json()) == replacement);
        QCOMPARE(QDir(picturesOf(ada)).entryList(QDir::Files).size(), 1);
    }

    void killedWhileTyping()
    {
        QProcess typist;
        // The typist is a separate program, given the data folder and the address. Only a real
        // process can be killed without its destructors running.
        typist.start(QStringLiteral(MARBLEWEFT_TYPIST), { m_dir->path(), ada });
        QVERIFY(typist.waitForStarted());
        QByteArray reported;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // canReadLine holds back half a line still in the pipe. mid(5) drops the five
                // characters of "kept ", so "kept abc" gives "abc", and the last report wins.
                // Waiting for 40 bytes puts the kill well into the typing.
                while (typist.canReadLine()) {
                    const QByteArray line = typist.readLine().trimmed();
                    if (line.startsWith("kept "))
                        reported = line.mid(5);
                }
                return reported.size() >= 40;
            },
            20000));
        typist.kill(); // SIGKILL: no quit, no destructor, mid-typing
        QVERIFY(typist.waitForFinished());

        // The typist signs in as id "typist-1".
        ProductViewModel list(
            signedIn(ada, QStringLiteral("typist-1")), [] {}, json::object(), m_repository, nullptr,
            m_drafts);
        await(list.loadUserInfo());
        const QString name = names(list).first();
        // What was reported as kept is there; anything later is a longer
        // version of the same typing, never a torn one.
        QVERIFY2(name.startsWith(QString::fromLatin1(reported)), qPrintable(name));
        QCOMPARE(list.takeRestoredNotice(), std::optional(QStringLiteral("1 product restored")));
    }

    void clipAllStoppedByAnExpiredSession()
    {
        {
            auto list = start(ada);
            list->updateProduct(QStringLiteral("name"), "Created");
            list->addProduct();
            list->updateProduct(QStringLiteral("name"), "Waiting");
            waitForWrite(*list);
            // The first creation succeeds and the second finds the session expired, so exactly one
            // of the two products has to leave the list.
            m_repository->script
                = { ScriptedRepository::createdAs(1), ScriptedRepository::expired() };
            auto screen = std::make_shared<RecordingScreen>();
            await(list->saveProducts(screen));
            QVERIFY(list->hasAuthError());
            QCOMPARE(names(*list), QStringList { "Waiting" });
            // Read without waiting for a write: by the time saveProducts returns, the file must
            // already be without the created product.
            QCOMPARE(namesOnDisk(ada), QStringList { "Waiting" });
            // What was saved is said, even though the session ended the run.
            QCOMPARE(screen->popups.size(), 1);
            QVERIFY(screen->popups.first().message.startsWith(
                QStringLiteral("1 product was created before the session expired.")));
            // The page goes with the session.
        }
        auto next = start(ada);
        QCOMPARE(names(*next), QStringList { "Waiting" });
        QCOMPARE(next->takeRestoredNotice(), std::optional(QStringLiteral("1 product restored")));
    }

    // The window of an expired session lingers a moment beside the next
    // one; it must not put its older list back over the next one's.
    void listOfAnEndedSessionWritesNoMore()
    {
        auto expired = start(ada);
        expired->updateProduct(QStringLiteral("name"), "Draft");
        // Writes the list now and ends this list's right to write, so that the next sign-in takes
        // over from a settled file.
        expired->keepProductsForNextSignIn();
        auto next = start(ada);
        next->updateProduct(QStringLiteral("name"), "Draft, finished");
        waitForWrite(*next);
        // Tries both ways a late write could happen: an edit, which normally starts the delay, and
        // the destruction after it, which normally sends out a waiting write.
        expired->updateProduct(QStringLiteral("name"), "Stale");
        expired.reset();
        QCOMPARE(namesOnDisk(ada), QStringList { "Draft, finished" });
    }

    void createdProductLeavesTheFileAtOnce()
    {
        auto list = start(ada);
        list->updateProduct(QStringLiteral("name"), "Kept");
        list->addProduct();
        list->updateProduct(QStringLiteral("name"), "Created");
        // Both names must be on disk first; otherwise the file could lack "Created" simply because
        // it had never been written.
        waitForWrite(*list);
        await(list->saveProduct(std::make_shared<RecordingScreen>()));
        QCOMPARE(names(*list), QStringList { "Kept" });
        // Read straight from disk, before any delay: a crash now must not
        // bring "Created" back.
        QCOMPARE(namesOnDisk(ada), QStringList { "Kept" });
    }

    void onlyClearAllEmptiesTheKeptList()
    {
        {
            auto list = start(ada);
            list->updateProduct(QStringLiteral("name"), "Mug");
            waitForWrite(*list);
            await(list->logout());
        }
        auto again = start(ada);
        QCOMPARE(names(*again), QStringList { "Mug" });
        again->clearAll();
        // clearAll removes the document itself, at once. The destruction that follows must not
        // bring the list back, which the last start checks.
        QVERIFY(!QFile::exists(documentOf(ada)));
        again.reset();
        QCOMPARE(names(*start(ada)), QStringList { "" });
    }

    void unreadableKeptListGivesAnEmptyList_data()
    {
        QTest::addColumn<QByteArray>("document");
        // The well-formed document that the "truncated" row cuts in half. It shows the shape the
        // keeper reads: a format number, the current index and the products.
        const QByteArray valid = R"({"format":1,"currentIndex":0,"products":[{"fieldValues":)"
                                 R"({"name":"Mug"},"separate":{},"attributes":{}}]})";
        QTest::newRow("truncated") << valid.left(valid.size() / 2);
        // The explicit length matters: the text starts with a NUL, and without it QByteArray would
        // stop there and be empty, like the next row.
        QTest::newRow("not JSON") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("products not a list") << QByteArray(R"({"format":1,"products":"Mug"})");
        QTest::newRow("unknown format") << QByteArray(R"({"format":99,"products":[]})");
        // 100000 opening brackets must end in an empty list too, not in a crash from the depth of
        // nesting.
        QTest::newRow("nested too deep") << QByteArray(100000, '[');
        QTest::newRow("a list, not an object") << QByteArray("[1,2,3]");
    }
    void unreadableKeptListGivesAnEmptyList()
    {
        QFETCH(QByteArray, document);
        // No list has been started yet, so the user's folder has to be made before a file can be
        // put there.
        QDir().mkpath(QFileInfo(documentOf(ada)).path());
        QFile file(documentOf(ada));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        file.close();
        // Announced before the start that causes it. QtTest fails a test whose expected message
        // never comes, so this also checks that the warning is given.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("starting with an empty list")));
        auto list = start(ada);
        QCOMPARE(names(*list), QStringList { "" });
        QVERIFY(!list->takeRestoredNotice());
    }

    void alteredPictureIsLeftOut()
    {
        {
            auto list = start(ada);
            list->updateProduct(QStringLiteral("name"), "Vase");
            list->updateProduct(QStringLiteral("image_1920"), picture(100 * 1024, 4));
        }
        const QDir pictures(picturesOf(ada));
        // The product has a single picture, so the first file is the right one. Its name stays and
        // only its content changes, which is what the keeper has to notice.
        QFile file(pictures.filePath(pictures.entryList(QDir::Files).first()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("half a picture");
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not match")));
        auto list = start(ada);
        QCOMPARE(names(*list), QStringList { "Vase" });
        // The default given to value() is null, so a missing key and a null one both pass. The
        // product keeps its name; only the picture is lost.
        QVERIFY(list->products().first().fieldValues.value("image_1920", json()).is_null());
    }
};

// No window is opened here, so a core application and its event loop are enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestProductListKeeper)
#include "tst_productlistkeeper.moc"
