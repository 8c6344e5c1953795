#include "ScreenFixture.h"
#include "TestPictures.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "ui/clipboard/ClipboardImageStrip.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/main/MainWindowHooks.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

void hover(QWidget *widget)
{
    QEnterEvent enter(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                      widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
}

} // namespace

class TestClipboardPanel : public QObject
{
    Q_OBJECT

private:
    struct Screen
    {
        std::unique_ptr<MarbleweftApp> window;
        std::shared_ptr<ClipboardViewModel> clipboard;
        ClipboardSection *section = nullptr;
        ClipboardImageStrip *strip = nullptr;
    };

    static Screen openMainWindow(ScreenFixture &fixture, std::shared_ptr<MainWindowHooks> hooks)
    {
        serviceLocator().unregister<MainWindowHooks>();
        serviceLocator().registerLazySingleton<MainWindowHooks>(
            [hooks] { return std::static_pointer_cast<MainWindowHooks>(hooks); });
        fixture.storeSignIn();
        Screen screen;
        screen.window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        screen.window->resize(1440, 900);
        screen.window->openMainWindow(std::nullopt, std::nullopt);
        screen.window->show();
        screen.clipboard = serviceLocator().get<ClipboardViewModel>();
        screen.clipboard->clearAllClipboardItems();
        screen.section = screen.window->findChild<ClipboardSection *>();
        screen.strip = screen.window->findChild<ClipboardImageStrip *>();
        return screen;
    }

    static QList<qsizetype> positions(const QList<ClipboardItemWidget *> &widgets)
    {
        QList<qsizetype> result;
        for (const ClipboardItemWidget *widget : widgets)
            result.append(widget->position());
        return result;
    }

private Q_SLOTS:
    // Chips, address cards and pictures land in the main window's slots, keep
    // their places in the full list, and react to taps, fetch, delete, pause
    // and clear.
    void panelShowsAndDrivesTheClipboardItems()
    {
        ScreenFixture fixture;
        auto hooks = std::make_shared<MainWindowHooks>();
        Screen screen = openMainWindow(fixture, hooks);
        QVERIFY(screen.section);
        QVERIFY(screen.strip);
        auto *page = qobject_cast<ProductPage *>(screen.window->currentScreen());
        QVERIFY(page);
        QVERIFY(page->clipboardSectionSlot()->isAncestorOf(screen.section));
        QVERIFY(screen.window->findChild<QWidget *>(QStringLiteral("clipboardImageAreaKey"))
                    ->isAncestorOf(screen.strip));
        QVERIFY(screen.window->findChild<QScrollArea *>(QStringLiteral("clipboardTextAreaKey")));
        QToolButton *pause
            = screen.window->findChild<QToolButton *>(QStringLiteral("clipboardPauseButtonKey"));
        QVERIFY(pause);

        const QString address = QStringLiteral("  HTTPS://www.example-shop.com/p/linen-shirt  ");
        ClipboardViewModel &clipboard = *screen.clipboard;
        clipboard.addClipboardItem(ClipboardItem::fromText(QStringLiteral("Linen shirt, blue")));
        clipboard.addClipboardItem(ClipboardItem::fromText(address));
        clipboard.addClipboardItem(ClipboardItem::fromText(QString()));
        clipboard.addClipboardItem(ClipboardItem::fromImage(pngOf({ 1600, 1200 }, Qt::darkCyan)));
        clipboard.addClipboardItem(ClipboardItem::fromText(QStringLiteral("example.com/p/1")));
        clipboard.addClipboardItem(ClipboardItem::fromText(QStringLiteral("https://localhost/p")));

        // Texts: the empty one is not shown but counts; only the schemed
        // address with a dotted host is a card.
        QList<ClipboardItemWidget *> items = screen.section->textItems()->itemWidgets();
        QCOMPARE(positions(items), (QList<qsizetype> { 0, 1, 4, 5 }));
        QVERIFY(qobject_cast<ClipboardChip *>(items[0]));
        QVERIFY(qobject_cast<ClipboardUrlCard *>(items[1]));
        QVERIFY(qobject_cast<ClipboardChip *>(items[2]));
        QVERIFY(qobject_cast<ClipboardChip *>(items[3]));

        // The fetch strip hands over the text as copied.
        auto *card = qobject_cast<ClipboardUrlCard *>(items[1]);
        QCOMPARE(card->fetchButton()->toolTip(), QStringLiteral("Fetch product data"));
        // (Only the hand-over: the page's own fetch would go out to that shop.)
        QObject::disconnect(screen.section, &ClipboardSection::fetchRequested, page, nullptr);
        QSignalSpy fetches(screen.section, &ClipboardSection::fetchRequested);
        card->fetchButton()->click();
        QCOMPARE(fetches.size(), 1);
        QCOMPARE(fetches[0][0].value<qsizetype>(), 1);
        QCOMPARE(fetches[0][1].toString(), address);

        // The picture: one tile at 13 % of the window's height, decoded once
        // and not again when the list changes around it.
        QCOMPARE(screen.strip->tiles().size(), 1);
        QCOMPARE(screen.strip->tiles()[0]->position(), 3);
        QCOMPARE(screen.strip->tiles()[0]->side(), qRound(screen.window->height() * 0.13));
        QVERIFY(!screen.strip->tiles()[0]->scaledPicture().isNull());
        QCOMPARE(screen.strip->decodeCount(), 1);

        // Tapping selects; the selection is drawn on the rebuilt item.
        QTest::mouseClick(screen.strip->tiles()[0], Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(clipboard.selectedClipboardItemIndex(), std::optional<qsizetype>(3));
        QVERIFY(screen.strip->tiles()[0]->isSelected());
        QTest::mouseClick(screen.section->textItems()->itemWidgets()[2], Qt::LeftButton, {},
                          QPoint(20, 20));
        QCOMPARE(clipboard.selectedClipboardItemIndex(), std::optional<qsizetype>(4));
        QVERIFY(screen.section->textItems()->itemWidgets()[2]->isSelected());
        QVERIFY(!screen.strip->tiles()[0]->isSelected());
        QCOMPARE(screen.strip->decodeCount(), 1);

        // The delete button appears over a hovered item and removes it; the
        // later items move up one place.
        ClipboardItemWidget *chip = screen.section->textItems()->itemWidgets()[0];
        QVERIFY(!chip->deleteButton()->isVisible());
        hover(chip);
        QVERIFY(chip->deleteButton()->isVisible());
        QCOMPARE(chip->deleteButton()->toolTip(), QStringLiteral("Delete"));
        chip->deleteButton()->click();
        QCOMPARE(positions(screen.section->textItems()->itemWidgets()),
                 (QList<qsizetype> { 0, 3, 4 }));
        QCOMPARE(screen.strip->tiles()[0]->position(), 2);
        ClipboardItemWidget *tile = screen.strip->tiles()[0];
        hover(tile);
        QVERIFY(tile->deleteButton()->isEnabled());
        tile->deleteButton()->click();
        QVERIFY(screen.strip->tiles().isEmpty());
        QCOMPARE(clipboard.clipboardItems().size(), 4);

        // Pause and resume.
        QCOMPARE(pause->toolTip(), QStringLiteral("Pause clipboard monitoring"));
        pause->click();
        QVERIFY(clipboard.isMonitoringPaused());
        QCOMPARE(pause->toolTip(), QStringLiteral("Resume clipboard monitoring"));
        pause->click();
        QVERIFY(!clipboard.isMonitoringPaused());

        // "Clear copy board" empties both areas at once.
        clipboard.addClipboardItem(ClipboardItem::fromImage(pngOf({ 40, 30 }, Qt::red)));
        QCOMPARE(screen.strip->tiles().size(), 1);
        auto *clear
            = screen.window->findChild<QPushButton *>(QStringLiteral("clearCopyBoardButton"));
        QCOMPARE(clear->text(), QStringLiteral("Clear copy board"));
        clear->click();
        QVERIFY(screen.section->textItems()->itemWidgets().isEmpty());
        QVERIFY(screen.strip->tiles().isEmpty());
    }

    // New copies join the built cards instead of rebuilding them all, also
    // when the oldest item drops out of a full list: the cards that stay are
    // the same widgets, renumbered.
    void newCopiesKeepTheBuiltCards()
    {
        ScreenFixture fixture;
        Screen screen = openMainWindow(fixture, std::make_shared<MainWindowHooks>());
        if (!screen.clipboard->isMonitoringPaused())
            screen.clipboard->toggleMonitoring();
        screen.clipboard->clearAllClipboardItems();
        const auto cards = [&] { return screen.section->textItems()->itemWidgets(); };
        for (int copy = 0; copy < 50; ++copy)
            screen.clipboard->addClipboardItem(
                ClipboardItem::fromText(QStringLiteral("Copy %1").arg(copy)));
        QTRY_COMPARE(cards().size(), 50);
        const QList<ClipboardItemWidget *> before = cards();

        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Copy 50")));
        const QList<ClipboardItemWidget *> after = cards();
        QCOMPARE(after.size(), 50);
        QCOMPARE(after.mid(0, 49), before.mid(1));
        for (qsizetype index = 0; index < after.size(); ++index)
            QCOMPARE(after[index]->position(), index);
        QCOMPARE(qobject_cast<ClipboardChip *>(after.constLast())->text(),
                 QStringLiteral("Copy 50"));

        // A tap on a renumbered card picks the item now at its place.
        QTest::mouseClick(after[5], Qt::LeftButton, {}, after[5]->rect().center());
        QCOMPARE(screen.clipboard->selectedClipboardItemIndex(), std::optional<qsizetype>(5));
        QCOMPARE(*screen.clipboard->clipboardItems()[5].text(), QStringLiteral("Copy 6"));
    }

    // A new copy that lands below the visible part of the board is scrolled
    // into view; a tap or a removal leaves the board where the user put it.
    void newestCopyScrollsIntoView()
    {
        ScreenFixture fixture;
        Screen screen = openMainWindow(fixture, std::make_shared<MainWindowHooks>());
        // Only the items added here: a poll could add the emptied clipboard's
        // hidden item after the newest one.
        if (!screen.clipboard->isMonitoringPaused())
            screen.clipboard->toggleMonitoring();
        auto *area
            = screen.window->findChild<QScrollArea *>(QStringLiteral("clipboardTextAreaKey"));
        QVERIFY(area);
        const auto shows = [area](QWidget *item) {
            const QRect inViewport(item->mapTo(area->viewport(), QPoint(0, 0)), item->size());
            return area->viewport()->rect().contains(inViewport);
        };
        for (int copy = 0; copy < 60; ++copy)
            screen.clipboard->addClipboardItem(ClipboardItem::fromText(
                QStringLiteral("Copied text number %1 of the long walk").arg(copy)));
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(shows(screen.section->textItems()->itemWidgets().constLast()));

        area->verticalScrollBar()->setValue(0);
        screen.clipboard->setSelectedClipboardItemIndex(3);
        screen.clipboard->removeClipboardItem(10);
        QTest::qWait(20);
        QCOMPARE(area->verticalScrollBar()->value(), 0);

        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Oak table")));
        QTRY_VERIFY(area->verticalScrollBar()->value() > 0);
        ClipboardItemWidget *newest = screen.section->textItems()->itemWidgets().constLast();
        QCOMPARE(newest->position(), screen.clipboard->clipboardItems().size() - 1);
        QTRY_VERIFY(shows(newest));
    }
};

QTEST_MAIN(TestClipboardPanel)
#include "tst_clipboardpanel.moc"
