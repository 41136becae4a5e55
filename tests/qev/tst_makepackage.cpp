/*
 * Checks that the package builder turns a level's two texts into forty word rows, and that
 * unusable input leaves no rows at all. levelText() encodes the entries, writeText() stores them
 * where the builder looks, build() runs the builder until it deletes itself and returns how often
 * it reported success, and rows() reads the result back from the database. init() prepares a new
 * device, database and view data for each row. build() and rows() both set the level in the shared
 * m_data, so a test must pass the same level to both.
 */
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "main/database/SqLite.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {
// A level text as the content server ships it.
QByteArray levelText(const QStringList &entries)
{
    // Each entry is encoded by itself and joined with a bare @ afterwards, so an @ inside an entry
    // becomes %40 and cannot split it. The entries "a b" and "c" give yabanci=a%20b@c.
    QByteArrayList encoded;
    for (const QString &e : entries)
        encoded << QUrl::toPercentEncoding(e);
    return "yabanci=" + encoded.join('@');
}

// Numbers start at 1: words("w", 3) is "w 1", "w 2", "w 3". The number in an entry therefore
// equals the wordID expected for its row.
QStringList words(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return out;
}
} // namespace

class MakePackageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    // The builder works through a pointer to this, so it has to outlive every build.
    ViewData m_data;

    QString content(const QString &rel) const
    {
        return m_device->storage() + QStringLiteral("/tavomobile/") + rel;
    }

    void writeText(const QString &ham, int level, const QByteArray &bytes)
    {
        // Level 7 of arapca goes to textler/arapca/7.txt. The language folder is created on the
        // way, and the file is closed when f goes out of scope, before a build reads it.
        const QString path = content(QStringLiteral("textler/%1/%2.txt").arg(ham).arg(level));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Runs one build to its end (the builder deletes itself); its "success" count.
    int build(int level)
    {
        // The level has to be in the view data before the builder is constructed, since there is
        // no separate start call.
        m_data.lessonNo = level;
        auto *p = new MakePackage(&m_data);
        QPointer<MakePackage> alive(p);
        // Connecting after construction is early enough because the work runs later, from the
        // event loop.
        QSignalSpy done(p, &MakePackage::success);
        if (!QTest::qWaitFor([&] { return alive.isNull(); }, 5000))
            qWarning("the builder did not end");
        // The spy keeps its count after the builder is gone.
        return int(done.count());
    }

    QList<qevObject> rows(int level)
    {
        // getWordsResult() takes the view data and no level of its own, so the level is set here
        // first.
        m_data.lessonNo = level;
        QList<qevObject> out;
        dbGuard([&] { out = SqLite().getWordsResult(m_data); });
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (4, 'ayse', 7, 16, 'form', 1)"));
        // Drops changes an earlier test made, such as a different ham in learnl.
        m_data = ViewData{};
        m_data.mainFile = m_device->storage();
        m_data.mainFolder = QStringLiteral("tavomobile");
        m_data.user = UserObj{};
        m_data.user->id = 4;
        m_data.user->mainlang = 7; // Arabic, arb
        // Takes the whole record with id 16, so the view data agrees with the languages written to
        // the database.
        for (const langObje &l : sampleLangs())
            if (l.id == 16)
                m_data.learnl = l; // Korean, kr
    }

    void cleanup() { m_device.reset(); }

    void buildsFortyRowsInWordOrder_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("mainText");
        QTest::addColumn<QByteArray>("learningText");
        QTest::addColumn<QString>("key");
        // Leading spaces and a non-ASCII letter must come through encoding, decoding and storing
        // unchanged.
        QStringList phrases = words(QStringLiteral("  ev ve bahçe"), 40);
        phrases[39] = QStringLiteral("son söz "); // kept whole, spaces and all
        // Two entries more than needed: 41 and 42 must be ignored, not rejected.
        QTest::newRow("level 7, 42 entries") << 7 << levelText(words(QStringLiteral("kelime"), 42))
                                             << levelText(phrases) << "arbkr7";
        // The trailing @ adds an empty entry after the fortieth, which must do no harm. Level 10
        // also gives a key with a two-digit level.
        QTest::newRow("level 10, trailing @")
            << 10 << levelText(words(QStringLiteral("kelime"), 40)) + "@"
            << levelText(phrases) + "@"
            << "arbkr10";
    }

    void buildsFortyRowsInWordOrder()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, mainText);
        QFETCH(QByteArray, learningText);
        QFETCH(QString, key);
        writeText(QStringLiteral("arapca"), level, mainText);
        writeText(QStringLiteral("korece"), level, learningText);
        QCOMPARE(build(level), 1);

        const QList<qevObject> got = rows(level);
        // Comes before the loop, which indexes up to got[39].
        QCOMPARE(got.size(), 40);
        const QStringList mainWords = words(QStringLiteral("kelime"), 40);
        for (int i = 1; i <= 40; ++i) {
            const qevObject &q = got[i - 1];
            // The row at index 0 has wordID 1.
            QCOMPARE(q.wordID, i);
            QCOMPARE(q.userid, 4);
            QCOMPARE(q.wordlevel, key);
            QCOMPARE(q.successpoint, 0);
            QCOMPARE(q.mainword, mainWords[i - 1]);
            QCOMPARE(q.learningword, i == 40 ? QStringLiteral("son söz ")
                                             : QStringLiteral("  ev ve bahçe %1").arg(i));
            // The paths follow from level and word number: word 3 of level 7 has
            // sesler/korece/7/3.mp3. No such file is created here, so the builder must not depend
            // on it.
            QCOMPARE(q.ses, content(QStringLiteral("sesler/korece/%1/%2.mp3").arg(level).arg(i)));
            QCOMPARE(q.img, content(QStringLiteral("resimler/%1/%2.jpg").arg(level).arg(i)));
        }
        // Stored order is word order.
        for (int i = 1; i < 40; ++i)
            QVERIFY(got[i].id > got[i - 1].id);
    }

    void badTextBuildsNothing_data()
    {
        QTest::addColumn<QByteArray>("mainText"); // empty: no file at all
        QTest::addColumn<QByteArray>("learningText");
        // The sound text, so that each row has a single defect on one side.
        const QByteArray good = levelText(words(QStringLiteral("w"), 40));
        QTest::newRow("main file missing") << QByteArray() << good;
        QTest::newRow("learning file missing") << good << QByteArray();
        // One entry too few is refused, while the 42 entries above are accepted.
        QTest::newRow("39 entries") << good << levelText(words(QStringLiteral("w"), 39));
        QTest::newRow("no yabanci") << good << QByteArray("other=a@b");
        // A percent sign with one hex digit is no complete escape. It is attached to the fortieth
        // entry, so the number of entries is still right.
        QTest::newRow("broken escape") << good << good + "%4";
        // The escape itself is valid, but the byte 0xFF never occurs in UTF-8.
        QTest::newRow("not UTF-8") << good << good + "%FF";
    }

    void badTextBuildsNothing()
    {
        QFETCH(QByteArray, mainText);
        QFETCH(QByteArray, learningText);
        if (!mainText.isEmpty())
            writeText(QStringLiteral("arapca"), 3, mainText);
        if (!learningText.isEmpty())
            writeText(QStringLiteral("korece"), 3, learningText);
        // No success signal, and below no rows either: nothing from the usable text may be stored.
        QCOMPARE(build(3), 0);
        QVERIFY(rows(3).isEmpty());
    }

    // Two builds of one level (two openings of the level home before the
    // first build ended) leave one package, not 80 rows.
    void secondBuildAddsNothing()
    {
        writeText(QStringLiteral("arapca"), 6, levelText(words(QStringLiteral("w"), 40)));
        writeText(QStringLiteral("korece"), 6, levelText(words(QStringLiteral("v"), 40)));
        m_data.lessonNo = 6;
        // Both builders exist before the event loop runs, so neither has finished when the other
        // is made.
        QPointer<MakePackage> first = new MakePackage(&m_data);
        QPointer<MakePackage> second = new MakePackage(&m_data);
        QTRY_VERIFY(first.isNull() && second.isNull());
        QCOMPARE(rows(6).size(), 40);
        // A third build, now with the package already stored. Its success count is left open; only
        // the number of rows matters.
        build(6);
        QCOMPARE(rows(6).size(), 40);
    }

    // A U+FEFF that starts an entry reaches the row, as every other character.
    void leadingFeffIsStored()
    {
        QStringList mainWords = words(QStringLiteral("w"), 40);
        // levelText() encodes this character as %EF%BB%BF, the same bytes that are put into the
        // learning text by hand below.
        mainWords[0] = QChar(0xFEFF) + mainWords[0];
        QByteArray learning = levelText(words(QStringLiteral("v"), 40));
        // Places the character right after the equals sign, at the very start of the first entry,
        // where a decoder could take it for a byte order mark and drop it.
        learning.replace("yabanci=", "yabanci=%EF%BB%BF");
        writeText(QStringLiteral("arapca"), 8, levelText(mainWords));
        writeText(QStringLiteral("korece"), 8, learning);
        QCOMPARE(build(8), 1);
        const QList<qevObject> got = rows(8);
        QCOMPARE(got.size(), 40);
        QCOMPARE(got[0].mainword, mainWords[0]);
        QCOMPARE(got[0].learningword, QChar(0xFEFF) + words(QStringLiteral("v"), 40)[0]);
    }

    // An insert failing part-way leaves no rows of the package behind.
    void failedInsertLeavesNoRows()
    {
        writeText(QStringLiteral("arapca"), 5, levelText(words(QStringLiteral("w"), 40)));
        writeText(QStringLiteral("korece"), 5, levelText(words(QStringLiteral("v"), 40)));
        // ABORT undoes only the statement that failed. If words 1 to 19 were inserted by earlier
        // statements, they disappear only when the builder rolls back a transaction around them
        // all.
        execSql(QStringLiteral("CREATE TRIGGER fail20 BEFORE INSERT ON words WHEN NEW.wordID = 20 "
                               "BEGIN SELECT RAISE(ABORT, 'full'); END"));
        QCOMPARE(build(5), 0);
        QVERIFY(rows(5).isEmpty());
    }

    void unsafeLanguageCodeBuildsNothing()
    {
        // Changes the view data alone; the langs row in the database keeps its code.
        m_data.learnl->ham = QStringLiteral("../../x");
        QDir().mkpath(content(QStringLiteral("x")));
        writeText(QStringLiteral("arapca"), 2, levelText(words(QStringLiteral("w"), 40)));
        QFile::copy(content(QStringLiteral("textler/arapca/2.txt")),
                    m_device->storage() + QStringLiteral("/x/2.txt"));
        QCOMPARE(build(2), 0);
        QVERIFY(rows(2).isEmpty());
    }
};

TOLVINAR_TEST_MAIN(MakePackageTest)
#include "tst_makepackage.moc"
