/*
 * Checks the scoring, percentage, text and shuffle helpers with tables of inputs and expected
 * results. Qt Test runs each function ending in _data first, then calls the slot of the same name
 * once per row, which fetches its values by column name. The random helpers have no fixed answer,
 * so they are judged by range, by coverage and, for the shuffle, by a chi-squared statistic. That
 * statistic is also run on a deliberately biased shuffle, to show that it can fail.
 */
#include "main/helper/Math_Helper.h"
#include "main/helper/diziHelper.h"
#include "main/helper/str_Helper.h"

#include "TestMain.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

QList<qevObject> wordsWithPoints(const QList<int> &points)
{
    QList<qevObject> words;
    for (int p : points) {
        qevObject w;
        w.successpoint = p;
        w.wordID = int(words.size()) + 1;
        words.append(w);
    }
    return words;
}

// Chi-squared statistic of how often each of the 24 orders of {0,1,2,3}
// came out of `shuffle` in `trials` runs.
double chiSquaredOfOrders(const std::function<QList<int>(const QList<int> &)> &shuffle, int trials,
                          int *ordersSeen)
{
    const QList<int> input{0, 1, 2, 3};
    QMap<QList<int>, int> counts;
    for (int t = 0; t < trials; ++t)
        ++counts[shuffle(input)];
    // Must start in ascending order: next_permutation then visits all 24 orders and returns false
    // after the last. Reading with value() inserts nothing, so the map's size remains the number
    // of orders that really came out.
    QList<int> order = input;
    double chi2 = 0;
    const double expected = double(trials) / 24;
    do {
        // With 10000 expected, an order seen 10200 times adds 200 * 200 / 10000 = 4. One that
        // never came out reads as 0 and adds the full 10000.
        const double d = counts.value(order) - expected;
        chi2 += d * d / expected;
    } while (std::next_permutation(order.begin(), order.end()));
    *ordersSeen = int(counts.size());
    return chi2;
}

// The classic wrong shuffle (swap each place with any place): 4^4 equally
// likely paths over 24 orders cannot be uniform.
QList<int> naiveShuffle(const QList<int> &items)
{
    QList<int> out = items;
    // Four steps with four choices give 256 paths, and 256 / 24 is not a whole number, so some
    // orders must be likelier than others.
    for (qsizetype i = 0; i < out.size(); ++i)
        out.swapItemsAt(i, QRandomGenerator::global()->bounded(int(out.size())));
    return out;
}

} // namespace

class HelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomIntRange_data();
    void randomIntRange();
    void puanHesapla_data();
    void puanHesapla();
    void yuzdeHesapla_data();
    void yuzdeHesapla();
    void strTemizle_data();
    void strTemizle();
    void enUzunKelime_data();
    void enUzunKelime();
    void shuffleKeepsItems_data();
    void shuffleKeepsItems();
    void shuffleIsUniform();
};

void HelpersTest::randomIntRange_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // Both ends belong to the range: 0 to 1 must give both values, and 5 to 5 can give only 5.
    QTest::newRow("word index") << 0 << 39;
    QTest::newRow("single value") << 5 << 5;
    QTest::newRow("coin") << 0 << 1;
    QTest::newRow("negative") << -3 << 2;
}

void HelpersTest::randomIntRange()
{
    QFETCH(int, min);
    QFETCH(int, max);
    // 200 draws per value: the chance that a value of 40 is never drawn is
    // 40 * (39/40)^8000, far below anything observable.
    const int draws = 200 * (max - min + 1);
    QSet<int> seen;
    for (int i = 0; i < draws; ++i) {
        const int v = Math_Helper::randomIntRange(min, max);
        QVERIFY2(v >= min && v <= max, qPrintable(QString::number(v)));
        // randomNumberRange returns a double, yet it must be a whole number within the same
        // limits.
        const double d = Math_Helper::randomNumberRange(min, max);
        QVERIFY2(d >= min && d <= max && d == std::floor(d), qPrintable(QString::number(d)));
        seen.insert(v);
    }
    // The draws were already checked against the limits, so the right number of distinct values
    // means each one was drawn: 6 for -3 to 2.
    QCOMPARE(seen.size(), max - min + 1);
}

void HelpersTest::puanHesapla_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("levelpoint");
    QTest::addColumn<int>("iscomplate");
    QTest::newRow("40 words full") << QList<int>(40, 4) << 160 << 1;
    // 40 * 4 + 1 = 161. Complete means exactly 160 points, not at least 160, so one word too many
    // leaves the flag at 0. The next case, 39 * 4 + 3 = 159, misses from below.
    QList<int> over(40, 4);
    over.append(1);
    QTest::newRow("161 is not complete") << over << 161 << 0;
    QList<int> under(40, 4);
    under[7] = 3;
    QTest::newRow("159") << under << 159 << 0;
    QTest::newRow("empty") << QList<int>() << 0 << 0;
    QTest::newRow("mixed") << QList<int>{0, 1, 2, 3, 4} << 10 << 0;
}

void HelpersTest::puanHesapla()
{
    QFETCH(QList<int>, points);
    QFETCH(int, levelpoint);
    QFETCH(int, iscomplate);
    const LevelObj level = Math_Helper::puanHesapla(wordsWithPoints(points));
    QCOMPARE(level.levelpoint, levelpoint);
    QCOMPARE(level.iscomplate, iscomplate);
    // Nothing else is set.
    const LevelObj blank;
    // Going through the meta-object compares each remaining property with a blank LevelObj, so a
    // property added to the type later is covered without a change here.
    const QMetaObject &mo = LevelObj::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty prop = mo.property(i);
        if (qstrcmp(prop.name(), "levelpoint") == 0 || qstrcmp(prop.name(), "iscomplate") == 0)
            continue;
        QVERIFY2(prop.readOnGadget(&level) == prop.readOnGadget(&blank), prop.name());
    }
}

void HelpersTest::yuzdeHesapla_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("percent");
    // The fraction is dropped, not rounded: 15900 / 160 = 99.375 gives 99 and 3500 / 160 = 21.875
    // gives 21. Values above 100 are not capped, and a whole of 0 gives 0 instead of a division by
    // zero.
    QTest::newRow("159 of 160") << 159 << 160 << 99;
    QTest::newRow("1 of 160") << 1 << 160 << 0;
    QTest::newRow("200 of 160") << 200 << 160 << 125;
    QTest::newRow("160 of 160") << 160 << 160 << 100;
    QTest::newRow("35 of 160") << 35 << 160 << 21;
    QTest::newRow("whole 0") << 5 << 0 << 0;
    QTest::newRow("both 0") << 0 << 0 << 0;
    // Toward zero, not down.
    QTest::newRow("negative") << -1 << 160 << 0;
    QTest::newRow("negative 99") << -159 << 160 << -99;
}

void HelpersTest::yuzdeHesapla()
{
    QFETCH(int, part);
    QFETCH(int, whole);
    QFETCH(int, percent);
    QCOMPARE(Math_Helper::yuzdeHesapla(part, whole), percent);
}

void HelpersTest::strTemizle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    // Only question mark, full stop, exclamation mark and comma are removed. Spaces stay, also at
    // both ends, so the result is not trimmed.
    QTest::newRow("only marks") << QStringLiteral("?.!,,!.?") << QString();
    QTest::newRow("spaces kept") << QStringLiteral(" a, b. c? d! ") << QStringLiteral(" a b c d ");
    QTest::newRow("other marks kept")
        << QStringLiteral("don't; x:y-z \"q\" ¿¡") << QStringLiteral("don't; x:y-z \"q\" ¿¡");
    QTest::newRow("non-latin") << QStringLiteral("çğüş, мир! 😀?") << QStringLiteral("çğüş мир 😀");
    QTest::newRow("empty") << QString() << QString();
}

void HelpersTest::strTemizle()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(str_Helper::strTemizle(text), clean);
}

void HelpersTest::enUzunKelime_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("longest");
    // On a tie the first word wins. Length is measured with the marks still in place and they are
    // removed afterwards: "hi!" ties with "yes" at three and comes back as "hi", and "a,b,c" with
    // five beats "abcd" with four although "abc" is shorter. For the same reason a word of marks
    // alone can win and give an empty result.
    QTest::newRow("one three seven")
        << QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("seven")}
        << QStringLiteral("three");
    QTest::newRow("mark counts, then removed")
        << QStringList{QStringLiteral("hi!"), QStringLiteral("yes")} << QStringLiteral("hi");
    QTest::newRow("inner marks") << QStringList{QStringLiteral("abcd"), QStringLiteral("a,b,c")}
                                 << QStringLiteral("abc");
    QTest::newRow("single one-letter word")
        << QStringList{QStringLiteral("a")} << QStringLiteral("a");
    QTest::newRow("all one letter")
        << QStringList{QStringLiteral("x"), QStringLiteral("y")} << QStringLiteral("x");
    QTest::newRow("only marks") << QStringList{QStringLiteral("?!"), QStringLiteral("a")}
                                << QString();
    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("empty words") << QStringList{QString(), QString()} << QString();
    // UTF-16 code units: the emoji counts as two.
    QTest::newRow("surrogate pair ties")
        << QStringList{QStringLiteral("😀"), QStringLiteral("ab")} << QStringLiteral("😀");
    QTest::newRow("surrogate pair loses")
        << QStringList{QStringLiteral("😀"), QStringLiteral("abc")} << QStringLiteral("abc");
    QTest::newRow("turkish") << QStringList{QStringLiteral("kuş"), QStringLiteral("ağaç")}
                             << QStringLiteral("ağaç");
}

void HelpersTest::enUzunKelime()
{
    QFETCH(QStringList, words);
    QFETCH(QString, longest);
    QCOMPARE(str_Helper::enUzunKelime(words), longest);
}

void HelpersTest::shuffleKeepsItems_data()
{
    QTest::addColumn<QList<int>>("items");
    QTest::newRow("empty") << QList<int>();
    QTest::newRow("one") << QList<int>{7};
    QTest::newRow("one value twice") << QList<int>{7, 7};
    QTest::newRow("duplicates") << QList<int>{1, 2, 2, 3, 3, 3};
    QTest::newRow("three indices") << QList<int>{12, 0, 39};
}

void HelpersTest::shuffleKeepsItems()
{
    QFETCH(QList<int>, items);
    const QList<int> before = items;
    QList<int> sortedItems = items;
    // Sorting both lists compares them as collections with repeats, so a lost, added or doubled
    // item shows whatever order the shuffle chose.
    std::sort(sortedItems.begin(), sortedItems.end());
    for (int run = 0; run < 50; ++run) {
        QList<int> out = diziHelper::shuffle(items);
        QCOMPARE(items, before);
        std::sort(out.begin(), out.end());
        QCOMPARE(out, sortedItems);
    }
    // A new list: changing the result leaves the given one alone.
    if (!items.isEmpty()) {
        QList<int> out = diziHelper::shuffle(items);
        out[0] = -1;
        QCOMPARE(items, before);
    }
}

void HelpersTest::shuffleIsUniform()
{
    // 240000 shuffles of four items: 10000 expected per order. With 23
    // degrees of freedom P(chi2 > 75) is about 2e-7, so a fair shuffle fails
    // this about once in five million runs. A biased one lands in the
    // thousands (the naive shuffle below scores about 7000).
    const int trials = 240000;
    const double bound = 75;
    int orders = 0;
    const double chi2 = chiSquaredOfOrders(
        [](const QList<int> &l) { return diziHelper::shuffle(l); }, trials, &orders);
    // Has to be checked before the second measurement, which writes its own count into the same
    // variable.
    QCOMPARE(orders, 24);
    QVERIFY2(chi2 < bound, qPrintable(QStringLiteral("chi2 = %1").arg(chi2)));

    // The check itself can tell a biased shuffle.
    const double naive = chiSquaredOfOrders(naiveShuffle, trials, &orders);
    QVERIFY2(naive > bound, qPrintable(QStringLiteral("naive chi2 = %1").arg(naive)));
}

TOLVINAR_TEST_MAIN(HelpersTest)
#include "tst_helpers.moc"
