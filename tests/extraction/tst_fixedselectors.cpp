// Every selector the readers carry must be one the engine evaluates: a
// selector that does not compile is kept as "cannot evaluate" and its field
// silently comes out empty. Checked on the readers' own lists, as made when
// the readers run, so no copy of them can drift.

#include "extraction/ElementChecks.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QtTest>

using namespace extraction;

class TestFixedSelectors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFixedSelectorCompiles()
    {
        // Running every reader once makes each of its selector lists.
        const QString page
            = u"<html><head><meta property=\"og:title\" content=\"Chair\"></head><body>"
              u"<div itemscope itemtype=\"https://schema.org/Product\"><h1 "
              u"itemprop=\"name\">Chair</h1>"
              u"</div><h1>Chair</h1></body></html>"_qs;
        for (const auto &[key, shop] : SiteSelectorRegistry::entries())
            QVERIFY(
                UrlProductExtractor::extractFromPage(page, u"https://www."_qs + key + u"/p/1"_qs));

        const std::vector<FixedSelector::Made> made = FixedSelector::catalogue();
        QStringList broken;
        for (const FixedSelector::Made &selector : made) {
            if (!selector.compiled)
                broken << selector.text;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u" | ")));
        // The shop table alone has more than two hundred pieces, ids among them.
        QVERIFY2(made.size() > 300, qPrintable(QString::number(made.size())));
        const auto hasText = [&](const QString &text) {
            return std::any_of(made.begin(), made.end(),
                               [&](const FixedSelector::Made &m) { return m.text == text; });
        };
        QVERIFY(hasText(u"#productTitle"_qs));
        QVERIFY(hasText(u"[itemprop=\"brand\"] [itemprop=\"name\"]"_qs));
        QVERIFY(hasText(u".breadcrumb li:nth-last-child(2) a"_qs));
    }

    // The check notices a selector the engine rejects.
    void catalogueNotesFailures()
    {
        const FixedSelector broken(u"#productTitle:hover"_qs);
        QVERIFY(!broken.compiled);
        const std::vector<FixedSelector::Made> made = FixedSelector::catalogue();
        QVERIFY(!made.back().compiled);
        QCOMPARE(made.back().text, u"#productTitle:hover"_qs);
    }
};

QTEST_GUILESS_MAIN(TestFixedSelectors)
#include "tst_fixedselectors.moc"
