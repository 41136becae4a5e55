// One level of the demo content, from the content server to a word card's
// picture and sound: fetch, unpack, build the word package, open the files.

#include "FreshDevice.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "main/database/SqLite.h"
#include "main/services/Zip.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "qev/LessonDownloader.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
// The macro has to be a string literal. The tree is served over HTTP and also read directly for
// the database package.
const QString kTree = QStringLiteral(CONTENT_SMALL_DIR);

// An ID3v2 tag or an MPEG audio frame header.
bool looksLikeMp3(const QByteArray &d)
{
    // A frame header starts with eleven set bits: 0xFF, then the top three bits of the next byte.
    // 0xFB passes, since 0xFB & 0xE0 is 0xE0. The uchar casts matter where char is signed, as 0xFF
    // would then be -1.
    return d.startsWith("ID3") ||
           (d.size() >= 2 && uchar(d[0]) == 0xFF && (uchar(d[1]) & 0xE0) == 0xE0);
}
} // namespace

// One long test, because each stage works on what the stage before left on disk or in the
// database.
class LevelContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelOneFromServerToWordCard()
    {
        FreshDevice device;
        StaticHttpServer server(kTree);
        QVERIFY(server.listen());
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");

        // The database package gives the languages.
        QVERIFY(QDir().mkpath(SqLite::databaseFolder()));
        const QString archive = SqLite::databaseFolder() + QStringLiteral("/file.zip");
        QVERIFY(QFile::copy(kTree + QStringLiteral("/mobile/tolvinar.zip"), archive));
        Zip zip(SqLite::databaseFolder());
        QSignalSpy unpacked(&zip, &Zip::success);
        zip.unziple(archive);
        // Checked without running an event loop, so unziple() has to emit success before it
        // returns.
        QCOMPARE(unpacked.count(), 1);

        ViewData data;
        data.mainLink = server.baseUrl();
        data.mainFile = device.storage();
        data.mainFolder = QStringLiteral("tavomobile");
        QVERIFY(dbGuard([&] {
            SqLite db;
            UserObj u;
            u.user = QStringLiteral("ayse");
            u.usertype = QStringLiteral("form");
            u.mainlang = 7;      // Arabic
            u.learninglang = 16; // Korean
            // The id given by the database is used for the level and for reading the words later.
            u.id = db.createUser(u);
            data.user = u;
            data.learnl = db.getLangByID(16);
        }));
        // Tests that learnl is set before reading it, and ties id 16 to the folder name korece.
        QVERIFY(data.learnl && data.learnl->ham == QStringLiteral("korece"));

        HeadlessHost host;
        Navigator nav([] { return new View(); }, &host);
        nav.start();
        nav.push<View>(&data);

        LevelObj level;
        level.id = level.levelid = level.levelno = 1;
        level.userid = data.user->id;
        level.learninglangid = 16;
        // Neither range nor txtdownloadingInfo is set here, and the fetch still has to succeed.
        QPointer<LessonDownloader> fetcher = new LessonDownloader(level, &data);
        QSignalSpy fetched(fetcher.data(), &LessonDownloader::success);
        fetcher->indirici(1);
        // The builder reads the unpacked texts, so it must not start before the fetcher is done.
        QVERIFY(QTest::qWaitFor([&] { return fetcher.isNull(); }, 30000));
        QCOMPARE(fetched.count(), 1);

        // Set before the builder is made. Constructing it is enough to start the build, and
        // getWordsResult() gets the same view data.
        data.lessonNo = 1;
        QPointer<MakePackage> builder = new MakePackage(&data);
        QSignalSpy built(builder.data(), &MakePackage::success);
        QVERIFY(QTest::qWaitFor([&] { return builder.isNull(); }, 10000));
        QCOMPARE(built.count(), 1);

        QList<qevObject> words;
        QVERIFY(dbGuard([&] { words = SqLite().getWordsResult(data); }));
        // Also guards the access to words[6] below.
        QCOMPARE(words.size(), 40);
        for (const qevObject &w : words) {
            QVERIFY2(!w.mainword.isEmpty() && !w.learningword.isEmpty(), qPrintable(w.img));
            QVERIFY2(QFile::exists(w.img) && QFile::exists(w.ses), qPrintable(w.ses));
        }
        const qevObject &card = words[6];
        // The key joins both language codes and the level: arb, kr and 1.
        QCOMPARE(card.wordlevel, QStringLiteral("arbkr1"));
        const QImage picture(card.img);
        QVERIFY(!picture.isNull());
        QFile sound(card.ses);
        QVERIFY(sound.open(QIODevice::ReadOnly));
        // The check reads no further than the third byte, so 16 are plenty.
        QVERIFY(looksLikeMp3(sound.read(16)));
    }
};

TOLVINAR_TEST_MAIN(LevelContentTest)
#include "tst_levelcontent.moc"
