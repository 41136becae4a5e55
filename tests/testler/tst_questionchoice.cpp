/*
 * Tests how a question's type, word and answer options are chosen, mostly on packages built in
 * memory and once on words stored in a database. TestMaker picks a type and an index into the
 * package; TouchService and YesNoService turn an index into options, which the tests compare as
 * positions. Random results are checked by repetition, either against a statistical bound or by
 * requiring that each possible outcome turns up.
 */
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "TestMain.h"
#include "main/helper/Random.h"
#include "testler/TestMaker.h"
#include "testler/TouchService.h"
#include "testler/YesNoService.h"

#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Word i has wordID i + 1 and the given points (the rest 0).
QList<qevObject> package(QList<int> points, int size = 40)
{
    // Positions beyond the given points get 0: {} makes a package of equal words, and {2, 0, 3}
    // leaves indices 3 to 39 at 0 too.
    QList<qevObject> out;
    for (int i = 0; i < size; ++i) {
        qevObject w;
        w.wordID = i + 1;
        w.learningword = QStringLiteral("w%1").arg(i);
        w.successpoint = i < points.size() ? points.at(i) : 0;
        out.append(w);
    }
    return out;
}

QList<int> ids(const QList<qevObject> &words)
{
    // Undoes the + 1 of package(), so results can be compared with indices directly.
    QList<int> out;
    for (const qevObject &w : words)
        out.append(w.wordID - 1);
    return out;
}

QList<int> sorted(QList<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}

// Two-sided bound on a binomial count (n draws, chance p) that a correct
// draw leaves about once in ten million: 5.3 standard deviations.
bool withinBound(int count, int n, double p)
{
    // For 4000 draws at 0.25 the mean is 1000 and the deviation about 27.4, so counts from 855 to
    // 1145 pass.
    const double mean = n * p;
    const double sd = std::sqrt(n * p * (1 - p));
    return std::abs(count - mean) <= 5.3 * sd;
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name. Qt Test calls init()
// before each row, so a row draws the same numbers whether it runs alone or after others.
class QuestionChoiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The draws of each case are the same on every run: the share and
    // every-outcome checks below hold or fail for good.
    void init() { Random::seed(11); }

    void typeRule_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *c : {"t", "p", "y", "f", "o", ""})
            QTest::newRow(*c ? c : "no code") << QString::fromLatin1(c);
    }

    void typeRule()
    {
        QFETCH(QString, code);
        // Each listed code must come back as given; the 200 repeats would show one that is
        // sometimes replaced by a random type.
        const TestMaker maker(package({}));
        for (int i = 0; i < 200; ++i)
            QCOMPARE(maker.sec(code).soruType, code);
    }

    void randomTypeIsAQuarterEach()
    {
        const TestMaker maker(package({}));
        constexpr int n = 4000;
        QHash<QString, int> counts;
        for (int i = 0; i < n; ++i)
            ++counts[maker.sec(QStringLiteral("r")).soruType];
        // Catches a type outside the expected four. One that is never drawn counts as 0 below and
        // fails its bound.
        QCOMPARE(counts.size(), 4);
        for (const QString &t : TestMaker::TestTypes)
            QVERIFY2(withinBound(counts.value(t), n, 0.25),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(t).arg(counts.value(t)).arg(n)));
    }

    void weakerWordRule_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("asked");
        // The first word below the drawn one, not the lowest.
        QTest::newRow("2 0 3, drawn 2") << QList<int>{2, 0, 3} << 2 << 0;
        // Index 0 has 2 points and index 1 is the first with fewer. In the next row index 1 is
        // drawn itself, and as nothing is below 0 it stays.
        QTest::newRow("2 0 3, drawn 0") << QList<int>{2, 0, 3} << 0 << 1;
        QTest::newRow("2 0 3, drawn 1") << QList<int>{2, 0, 3} << 1 << 1;
        // The drawn word has 1 point and the others 4, so there is nothing weaker to switch to.
        QList<int> weakest(40, 4);
        weakest[3] = 1;
        QTest::newRow("drawn word is the weakest") << weakest << 3 << 3;
        // Equal points do not count as weaker, so the drawn 17 is kept.
        QList<int> four(40, 4);
        QTest::newRow("all at 4") << four << 17 << 17;
        // The search has to reach the end of the package: index 39 alone lies below the drawn
        // word's 3 points.
        QList<int> last(40, 3);
        last[39] = 0;
        QTest::newRow("only the last is lower") << last << 0 << 39;
    }

    void weakerWordRule()
    {
        QFETCH(QList<int>, points);
        QFETCH(int, drawn);
        QFETCH(int, asked);
        QCOMPARE(TestMaker::soruSec(package(points), drawn), asked);
    }

    void weakWordIsAlwaysAsked()
    {
        // Whichever index is drawn, the answer is fixed: a word with 1 point gives way to index 5,
        // the single weaker one, and index 5 itself stays.
        QList<int> points(40, 1);
        points[5] = 0;
        const TestMaker maker(package(points));
        for (int i = 0; i < 500; ++i)
            QCOMPARE(maker.sec(QStringLiteral("t")).secilen, 5);
    }

    void equalPointsAskUniformly()
    {
        // With all points 0 no word is weaker than the drawn one, so secilen shows the draw
        // itself. The expected count per index is 8000 / 40 = 200, and 126 to 274 passes.
        const TestMaker maker(package({}));
        constexpr int n = 8000;
        QList<int> counts(40, 0);
        for (int i = 0; i < n; ++i) {
            const TestMaker::Result r = maker.sec(QStringLiteral("p"));
            QCOMPARE(r.paket.size(), 40);
            QVERIFY(r.secilen >= 0 && r.secilen < 40);
            ++counts[r.secilen];
        }
        // Per index about 1e-7, so about once in 250 000 runs for the 40.
        for (int i = 0; i < 40; ++i)
            QVERIFY2(withinBound(counts[i], n, 1.0 / 40),
                     qPrintable(QStringLiteral("index %1: %2").arg(i).arg(counts[i])));
    }

    // Other than 40 words: draws stay inside the package.
    void shortPackageStaysInside_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("seven") << 7;
        QTest::newRow("forty-three") << 43;
    }

    void shortPackageStaysInside()
    {
        QFETCH(int, size);
        const TestMaker maker(package({}, size));
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const TestMaker::Result r = maker.sec(QStringLiteral("r"));
            QCOMPARE(r.paket.size(), size);
            // An empty package has no valid index; 0 is the agreed result, and both option lists
            // must then be empty.
            if (size == 0)
                QCOMPARE(r.secilen, 0);
            else
                QVERIFY(r.secilen >= 0 && r.secilen < size);
            seen.insert(r.secilen);
            const QList<int> options = ids(TouchService::makeTouch(r.paket, r.secilen));
            // Touch questions offer four options and yes/no questions three candidates, or the
            // whole package when it is smaller: one word gives one of each.
            QCOMPARE(options.size(), std::min(4, size));
            QVERIFY(size == 0 || options.contains(r.secilen));
            for (int o : options)
                QVERIFY(o >= 0 && o < size);
            const QList<int> candidates = YesNoService::yesnosiklari(r.secilen, size);
            QCOMPARE(candidates.size(), size == 0 ? 0 : std::min(3, size));
            for (int c : candidates)
                QVERIFY(c >= 0 && c < size);
        }
        // Each index must have been drawn at least once. With 43 words, the chance that 2000 draws
        // miss a given one is about 4e-21. The empty package still records its index 0, hence the
        // 1.
        QCOMPARE(seen.size(), std::max(1, size));
    }

    void touchGroups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("group");
        // Groups are fixed blocks of four starting at multiples of four, so indices 4 and 7 share
        // the options 4 to 7.
        QTest::newRow("0") << 0 << 40 << range(0, 3);
        QTest::newRow("4") << 4 << 40 << range(4, 7);
        QTest::newRow("7") << 7 << 40 << range(4, 7);
        QTest::newRow("38") << 38 << 40 << range(36, 39);
        QTest::newRow("39") << 39 << 40 << range(36, 39);
        // The last group cut short moves back to end with the package.
        QTest::newRow("41 of 42") << 41 << 42 << range(38, 41);
        // With fewer than four words the group is the whole package. In the last row the index
        // equals the size, one past the end, and gives no options.
        QTest::newRow("1 of 3") << 1 << 3 << range(0, 2);
        QTest::newRow("outside") << 40 << 40 << QList<int>{};
    }

    void touchGroups()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(QList<int>, group);
        const QList<qevObject> paket = package({}, size);
        // Collects the distinct orders. Four options have 4! = 24, and 600 draws miss a given one
        // with a chance of about 8e-12.
        QSet<QList<int>> orders;
        for (int i = 0; i < 600; ++i) {
            const QList<int> options = ids(TouchService::makeTouch(paket, index));
            // Compared sorted, since here only membership counts; the unsorted list goes into
            // orders.
            QCOMPARE(sorted(options), group);
            orders.insert(options);
        }
        // Random order: all 24 orders of four turn up in 600 draws.
        if (group.size() == 4)
            QCOMPARE(orders.size(), 24);
    }

    void yesNoNeighbours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("candidates");
        // Unlike the touch groups, this window of three moves with the index: 7 gives 6 to 8. At
        // either end it shifts inwards, so 0 gives 0 to 2 and 39 gives 37 to 39.
        QTest::newRow("0") << 0 << 40 << QList<int>{0, 1, 2};
        QTest::newRow("4") << 4 << 40 << QList<int>{3, 4, 5};
        QTest::newRow("7") << 7 << 40 << QList<int>{6, 7, 8};
        QTest::newRow("38") << 38 << 40 << QList<int>{37, 38, 39};
        QTest::newRow("39") << 39 << 40 << QList<int>{37, 38, 39};
        QTest::newRow("last of 10") << 9 << 10 << QList<int>{7, 8, 9};
        QTest::newRow("0 of 2") << 0 << 2 << QList<int>{0, 1};
        QTest::newRow("0 of 1") << 0 << 1 << QList<int>{0};
        QTest::newRow("outside") << 40 << 40 << QList<int>{};
    }

    void yesNoNeighbours()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(QList<int>, candidates);
        QSet<int> firsts;
        for (int i = 0; i < 300; ++i) {
            const QList<int> got = YesNoService::yesnosiklari(index, size);
            QCOMPARE(sorted(got), candidates);
            // The "outside" row yields no candidates and so no first(); both sizes compared below
            // are then 0.
            if (!got.isEmpty())
                firsts.insert(got.first());
        }
        // Any of them comes first (the shown picture).
        QCOMPARE(firsts.size(), candidates.size());
    }

    // Every TestMaker reads the stored points afresh.
    void readsThePackageAfreshEachTime()
    {
        FreshDevice device;
        const UserObj u = levelfixture::learner(1, {2});
        // wordID i gets the text w(i - 1), so wordID 6, the only one with 0 points, is "w5" at
        // index 5 and must be the word asked.
        for (int i = 1; i <= 40; ++i)
            QVERIFY(levelfixture::exec(
                QStringLiteral("INSERT INTO words (userid, wordlevel, wordID, learningword, "
                               "successpoint) VALUES (4, 'tren1', %1, 'w%2', %3)")
                    .arg(i)
                    .arg(i - 1)
                    .arg(i == 6 ? 0 : 1)));
        ViewData data;
        data.user = u;
        data.learnl = levelfixture::lang(2);
        data.lessonNo = 1;
        const TestMaker::Result first = TestMaker(data).sec(QStringLiteral("t"));
        QCOMPARE(first.paket.size(), 40);
        // The first and last words show that the package is in wordID order, on which the expected
        // indices 5 and 30 depend.
        QCOMPARE(first.paket.at(0).learningword, QStringLiteral("w0"));
        QCOMPARE(first.paket.at(39).learningword, QStringLiteral("w39"));
        QCOMPARE(first.secilen, 5);

        // The two updates move the single weakest word from wordID 6 to wordID 31, which is index
        // 30. The same data object is passed again, so points kept from the first read would still
        // give 5.
        QVERIFY(levelfixture::exec(
            QStringLiteral("UPDATE words SET successpoint = 1 WHERE wordID = 6")));
        QVERIFY(levelfixture::exec(
            QStringLiteral("UPDATE words SET successpoint = 0 WHERE wordID = 31")));
        QCOMPARE(TestMaker(data).sec(QStringLiteral("t")).secilen, 30);

        // A level without words yet: index 0 and an empty package.
        data.lessonNo = 2;
        const TestMaker::Result none = TestMaker(data).sec(QStringLiteral("r"));
        QCOMPARE(none.secilen, 0);
        QVERIFY(none.paket.isEmpty());
    }
};

TOLVINAR_TEST_MAIN(QuestionChoiceTest)
#include "tst_questionchoice.moc"
