/*
 * Checks that entries written by content::levelText come back from loadText::decodeVariable as
 * expected; one data-driven test takes rows of input and expected entries and splits the decoded
 * value at "@".
 */
#include "LevelText.h"
#include "TestMain.h"
#include "main/text/loadText.h"

#include <QTest>

// Whatever an entry holds, the application reads back exactly the entries
// the tool wrote, one for one.
class LevelTextToolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesSurviveTheRoundTrip_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("read");
        const QString fullwidthAt(QChar(0xFF20));
        QTest::newRow("plain") << QStringList{"ev", "okul"} << QStringList{"ev", "okul"};
        // "@" separates the entries, so one inside an entry is expected back as the full-width
        // U+FF20, and three entries still split into three.
        QTest::newRow("at sign inside")
            << QStringList{"e-mail @ home", "@", "x"}
            << QStringList{"e-mail " + fullwidthAt + " home", fullwidthAt, "x"};
        QTest::newRow("query characters")
            << QStringList{"a&b=c", "50% + 1", "?#"} << QStringList{"a&b=c", "50% + 1", "?#"};
        QTest::newRow("leading U+FEFF and spaces")
            << QStringList{QString(QChar(0xFEFF)) + "x", " y "}
            << QStringList{QString(QChar(0xFEFF)) + "x", " y "};
    }

    void entriesSurviveTheRoundTrip()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, read);
        const std::optional<QString> value =
            loadText::decodeVariable(content::levelText(entries), QStringLiteral("yabanci"));
        // Ends the test before an empty optional is dereferenced.
        QVERIFY(value);
        QCOMPARE(value->split(u'@'), read);
    }
};

TOLVINAR_TEST_MAIN(LevelTextToolTest)
#include "tst_leveltext_tool.moc"
