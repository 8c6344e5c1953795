/*
 * Drives a ClipboardService over a fake clipboard, from capture and duplicate detection through
 * the limit on items and removal to pausing and disposal. The Fixture shares one State with the
 * FakeClipboard that the service owns, so a test can change the content from outside and see what
 * the service writes back. Where timing is not the subject, checkClipboard is called directly; the
 * tick test shortens the poll timer and runs the event loop instead. The list runs from oldest to
 * newest, and the removals by index depend on that.
 */
#include "FakeClipboard.h"
#include "clipboard/ClipboardService.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Fixture
{
    // Has to be declared before service, whose initializer hands this pointer to the fake; members
    // are initialized in the order of their declaration.
    std::shared_ptr<FakeClipboard::State> clipboard = std::make_shared<FakeClipboard::State>();
    ClipboardService service { std::make_unique<FakeClipboard>(clipboard) };
    int notifications = 0;

    Fixture()
    {
        // The callback holds this, so a Fixture has to stay where it was built and must not be
        // copied or moved.
        service.startClipboardCheck([this](const QList<ClipboardItem> &) { ++notifications; });
    }

    void copyText(const QString &text)
    {
        // Sets one format and clears the other, as a real copy replaces the whole content, then
        // polls at once. As long as a test does not run the event loop, the service's own timer
        // adds no polls.
        clipboard->text = text;
        clipboard->image.reset();
        service.checkClipboard();
    }
    void copyImage(const QByteArray &bytes)
    {
        clipboard->text.reset();
        clipboard->image = bytes;
        service.checkClipboard();
    }
    QStringList texts() const
    {
        // Pictures all appear as "<image>", so mixed lists can be compared in one line. Two
        // different pictures look alike here; tests that must tell them apart check the number of
        // items or the bytes.
        QStringList result;
        for (const auto &item : service.clipboardItems())
            result << (item.type() == ClipboardItemType::Text ? *item.text()
                                                              : QStringLiteral("<image>"));
        return result;
    }
};

QByteArray picture(char fill, qsizetype size = 10000)
{
    // The PNG signature followed by a uniform fill: bytes to compare, not a picture that could be
    // decoded. The size counts the fill alone, so the default gives 8 + 10000 = 10008 bytes.
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    bytes.append(size, fill);
    return bytes;
}

} // namespace

class TestClipboardService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textCapture_data()
    {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same text twice") << QStringList { QStringLiteral("A"), QStringLiteral("A") }
                                         << QStringList { QStringLiteral("A") };
        // The second A is dropped although B came in between, so the duplicate check has to look
        // past the newest item. The first A keeps its place.
        QTest::newRow("A B A keeps order")
            << QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A") }
            << QStringList { QStringLiteral("A"), QStringLiteral("B") };
        // Texts are compared exactly, without trimming or folding case, so all three stay.
        QTest::newRow("white space counts")
            << QStringList { QStringLiteral(" A"), QStringLiteral(" A "), QStringLiteral("a") }
            << QStringList { QStringLiteral(" A"), QStringLiteral(" A "), QStringLiteral("a") };
    }

    void textCapture()
    {
        QFETCH(QStringList, copies);
        QFETCH(QStringList, expected);
        Fixture f;
        for (const QString &text : copies)
            f.copyText(text);
        QCOMPARE(f.texts(), expected);
        // One notification for each item added and none for a duplicate: A, B, A gives two.
        // Starting the check must not notify either.
        QCOMPARE(f.notifications, expected.size());
    }

    void textWinsOverPicture()
    {
        Fixture f;
        // Set directly, because copyText and copyImage each clear the other format and both are
        // needed at once.
        f.clipboard->text = QStringLiteral("name");
        f.clipboard->image = picture('x');
        f.service.checkClipboard();
        QCOMPARE(f.texts(), QStringList { QStringLiteral("name") });
    }

    void keepsNewestFifty()
    {
        Fixture f;
        // The 51 copies are "0" to "50". One is too many, so "0" drops out at the front and "1"
        // becomes the first.
        for (int i = 0; i < 51; ++i)
            f.copyText(QString::number(i));
        QCOMPARE(f.service.clipboardItems().size(), 50);
        QCOMPARE(*f.service.clipboardItems().first().text(), QStringLiteral("1"));
        QCOMPARE(*f.service.clipboardItems().last().text(), QStringLiteral("50"));
    }

    void picturesAreDeduplicatedByContent()
    {
        Fixture f;
        f.copyImage(picture('x'));
        f.copyImage(picture('x')); // same bytes, new buffer
        f.copyImage(picture('y'));
        QCOMPARE(f.texts().size(), 2);
        // This reference points into the service's list, so it is used only before the next copy,
        // which may move the items.
        const ClipboardItem &item = f.service.clipboardItems().first();
        QCOMPARE(item.imageBase64(), QString::fromLatin1(picture('x').toBase64()));
        // Same size and same sampled bytes, but different elsewhere.
        QByteArray almost = picture('x', 1'000'000);
        f.copyImage(almost);
        // Changes one byte near the middle of 1,000,008. A check by size and a few samples would
        // take it for a duplicate; the full content has to decide, which brings the two items to
        // four. Writing detaches the QByteArray, so the copy already on the clipboard stays as it
        // was.
        almost[500'001] = 'z';
        f.copyImage(almost);
        QCOMPARE(f.texts().size(), 4);
    }

    void removedPictureComesBackWhileOnClipboard()
    {
        Fixture f;
        f.copyImage(picture('x'));
        // Added to the list without touching the clipboard, so the picture at index 0 is now the
        // older item while the clipboard still holds it. Its removal must also clear it from the
        // duplicate check, or the next poll would not bring it back at the end.
        f.service.addClipboardItem(ClipboardItem::fromText(QStringLiteral("newer")));
        f.service.removeClipboardItem(0);
        QVERIFY(f.clipboard->image); // an older item: the clipboard keeps its content
        f.service.checkClipboard();
        QCOMPARE(f.texts(), (QStringList { QStringLiteral("newer"), QStringLiteral("<image>") }));
    }

    void removalEmptiesClipboardOnlyForNewest()
    {
        Fixture f;
        f.copyText(QStringLiteral("A"));
        f.copyText(QStringLiteral("B"));
        // Index 0 is A, the older of the two, so the clipboard keeps B.
        f.service.removeClipboardItem(0);
        QCOMPARE(f.clipboard->text, std::optional(QStringLiteral("B")));
        f.service.removeClipboardItem(0);
        // B was the newest, so the clipboard is emptied by writing an empty text. The optional
        // still has a value, and that is why the next poll finds something to capture.
        QCOMPARE(f.clipboard->text, std::optional(QString()));
        // The emptied clipboard is captured as an empty text item once.
        f.service.checkClipboard();
        f.service.checkClipboard();
        QCOMPARE(f.texts(), QStringList { QString() });
    }

    void removeSelectedItems()
    {
        Fixture f;
        for (const char *text : { "A", "B", "C", "D" })
            f.copyText(QString::fromLatin1(text));
        // A reference to the service's own list, so the selection reaches the items that are
        // removed. Indexes 1 and 3 are B and D.
        auto &items = f.service.clipboardItems();
        items[1].setSelected(true);
        items[3].setSelected(true);
        f.service.removeClipboardItems();
        QCOMPARE(f.texts(), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
        QCOMPARE(f.clipboard->text, std::optional(QString())); // the newest was among them

        // No poll ran between the removal and this copy, so the emptied clipboard left no item and
        // the list is A, C, E. Removing A leaves the newest alone, and E stays on the clipboard.
        f.copyText(QStringLiteral("E"));
        f.service.clipboardItems()[0].setSelected(true);
        f.service.removeClipboardItems();
        QCOMPARE(f.clipboard->text, std::optional(QStringLiteral("E")));
    }

    void clearEmptiesListAndClipboard()
    {
        Fixture f;
        f.copyText(QStringLiteral("A"));
        f.service.clearClipboard();
        QVERIFY(f.service.clipboardItems().isEmpty());
        QCOMPARE(f.clipboard->text, std::optional(QString()));
    }

    // Proven by counting the poll timer's ticks, not by sleeping.
    void pausedOrHiddenTicksReadNothing()
    {
        Fixture f;
        f.service.setPollInterval(std::chrono::milliseconds(5));
        f.clipboard->text = QStringLiteral("copied");
        // The timer is found as a child object of the service; without one, findChild returns null
        // and the check below ends the test.
        auto *timer = f.service.findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        QSignalSpy ticks(timer, &QTimer::timeout);
        // Clears the spy first so that earlier ticks do not count. Each wait runs the event loop
        // until the next tick; a full second without one gives false, so a stopped timer fails the
        // test instead of hanging it.
        const auto waitForTicks = [&ticks](int count) {
            ticks.clear();
            while (ticks.size() < count) {
                if (!ticks.wait(1000))
                    return false;
            }
            return true;
        };

        // Set before the event loop has run at all, so no tick can have read anything yet. The
        // timer keeps ticking while hidden; only the read is left out.
        f.service.didChangeAppLifecycleState(AppLifecycleState::Hidden);
        QVERIFY(waitForTicks(3));
        QCOMPARE(f.clipboard->reads, 0);
        f.service.didChangeAppLifecycleState(AppLifecycleState::Inactive);
        QVERIFY(waitForTicks(3));
        QCOMPARE(f.clipboard->reads, 0);

        // Copied while the window was in the background: captured on return.
        f.service.didChangeAppLifecycleState(AppLifecycleState::Resumed);
        // Retries for a while, because the capture may come with a later tick and not within the
        // call above.
        QTRY_COMPARE(f.texts(), QStringList { QStringLiteral("copied") });

        f.service.pauseMonitoring();
        // Taken after the pause, while the application counts as resumed, so only the pause can
        // keep this number still.
        const int readsBefore = f.clipboard->reads;
        QVERIFY(waitForTicks(3));
        QCOMPARE(f.clipboard->reads, readsBefore);
    }

    // Pause means: nothing copied meanwhile is captured, not even at resume.
    void pauseIgnoresWhatWasCopiedMeanwhile_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("text") << false;
        QTest::newRow("picture") << true;
    }
    void pauseIgnoresWhatWasCopiedMeanwhile()
    {
        QFETCH(bool, picture);
        Fixture f;
        f.copyText(QStringLiteral("before"));
        f.service.pauseMonitoring();
        if (picture) {
            f.clipboard->text.reset();
            // The fetched bool hides the function of the same name, hence the leading colons.
            f.clipboard->image = ::picture('p');
        } else {
            f.clipboard->text = QStringLiteral("private");
        }
        f.service.resumeMonitoring();
        // Several polls, because content skipped only at the first one would still slip in at the
        // second.
        for (int poll = 0; poll < 3; ++poll)
            f.service.checkClipboard();
        QCOMPARE(f.texts(), QStringList { QStringLiteral("before") });

        // Later copies are captured, pictures too.
        f.copyText(QStringLiteral("after"));
        f.copyImage(::picture('q'));
        QCOMPARE(f.texts(),
                 (QStringList { QStringLiteral("before"), QStringLiteral("after"),
                                QStringLiteral("<image>") }));
    }

    void failingReadEndsPollQuietly()
    {
        Fixture f;
        f.clipboard->failing = true;
        f.clipboard->text = QStringLiteral("A");
        // readText throws here, and checkClipboard has to swallow it. The unread text must not
        // count as seen, or the poll after the recovery would capture nothing.
        f.service.checkClipboard();
        QVERIFY(f.service.clipboardItems().isEmpty());
        f.clipboard->failing = false;
        f.service.checkClipboard();
        QCOMPARE(f.texts(), QStringList { QStringLiteral("A") });
    }

    void disposeStopsPolling()
    {
        Fixture f;
        f.service.setPollInterval(std::chrono::milliseconds(5));
        auto *timer = f.service.findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        f.service.dispose();
        // The timer has to be stopped but not deleted by dispose, since it is still asked here.
        QVERIFY(!timer->isActive()); // nothing left to tick
        f.clipboard->text = QStringLiteral("late");
        QCoreApplication::processEvents();
        QCOMPARE(f.clipboard->reads, 0);
    }
};

QTEST_MAIN(TestClipboardService)
#include "tst_clipboardservice.moc"
