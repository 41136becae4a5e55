/*
 * Runs the lesson fetcher against a local HTTP server and checks which packages it requests, in
 * which order, and what it shows and signals on the way. initTestCase() writes the zip packages
 * once and starts the server; init() then gives each test row a new device, a new database and a
 * content tree without packages, so no row sees another's files. A test arranges folders with
 * makePresent() or replaces a server answer, calls fetch(), and compares the returned Observed and
 * the server's request list with what it expects. fetch() waits for the fetcher to delete itself,
 * so its results are normally final when it returns.
 */
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "ZipWriter.h"
#include "main/database/SqLite.h"
#include "platform/Controls.h"
#include "qev/LessonDownloader.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Entries = QList<QPair<QString, QByteArray>>;

// These are compared literally with the label's text. progressFollowsEachPackage() also uses them
// to tell which package a progress report belongs to.
const QString kSounds = QStringLiteral("Sound Files Downloading");
const QString kImages = QStringLiteral("Image Files Downloading");
const QString kMainTexts = QStringLiteral("Main Language Files Downloading");
const QString kLearningTexts = QStringLiteral("Learning Language Files Downloading");

// Incompressible bytes, so a throttled body arrives in many chunks.
QByteArray noise(int size)
{
    // Uninitialized is fine here because the loop writes every byte before the array is returned.
    QByteArray b(size, Qt::Uninitialized);
    // Seeding with the size makes the bytes repeatable: the same size gives the same content on
    // each run.
    QRandomGenerator gen(size);
    for (char &c : b)
        c = char(gen.bounded(256));
    return b;
}

// Forty entries, each one byte longer than the one before. levelFiles("1", "mp3", 3000) gives
// 1/1.mp3 with 3001 bytes up to 1/40.mp3 with 3040, together 120,820 bytes, which is big enough
// for a throttled download to report progress several times.
Entries levelFiles(const QString &folder, const char *ext, int bytes)
{
    Entries e;
    for (int n = 1; n <= 40; ++n)
        e.append({QStringLiteral("%1/%2.%3").arg(folder).arg(n).arg(QLatin1String(ext)),
                  noise(bytes + n)});
    return e;
}

// Used both as a file name below the server's root and as an expected entry of requests(), so it
// has no leading slash. sesPath(2) is mobile/sesler/korece/2.zip: one package per language and
// level.
QString sesPath(int level)
{
    return QStringLiteral("mobile/sesler/korece/%1.zip").arg(level);
}
// No language in this path: pictures belong to a level alone, so they can already be there when
// its sounds in another language are not.
QString resimPath(int level)
{
    return QStringLiteral("mobile/resimler/%1.zip").arg(level);
}
// Texts come as one package per language that covers both levels, so a level fetched later may
// need no text package at all.
const QString kArapcaPath = QStringLiteral("mobile/textler/arapca.zip");
const QString kKorecePath = QStringLiteral("mobile/textler/korece.zip");

// What one fetch showed and said, in order.
struct Observed {
    QStringList labels;
    QList<QPair<QString, qreal>> progress; // label at the time, bar value
    QStringList successes;                 // which packages had landed, per "success"
    QList<Downloader::Failure> failures;   // what "failed" said
};
} // namespace

class LessonDownloaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Declared after m_root, so it is destroyed first and the server is gone before its folder is
    // removed.
    std::unique_ptr<StaticHttpServer> m_server;
    std::unique_ptr<FreshDevice> m_device;
    // The fetcher holds a pointer to this, so it must outlive each fetch. init() resets it for
    // every row.
    ViewData m_data;

    // The folder name here must equal mainFolder in init(), or the tests would look in a different
    // place from the one the fetcher writes to.
    QString content(const QString &rel) const
    {
        return m_device->storage() + QStringLiteral("/tavomobile/") + rel;
    }

    // A text the server sent, not one an earlier fetch left.
    bool fetchedText(const QString &rel) const
    {
        // The content has to match exactly, since mere existence would also accept a file written
        // by makePresent(). A file that is missing gives false.
        QFile f(content(rel));
        return f.open(QIODevice::ReadOnly) && f.readAll() == "yabanci=a@b";
    }

    // A content folder as an earlier fetch left it; a language's texts hold
    // both levels' files.
    void makePresent(const QString &rel) const
    {
        // For sounds and pictures the empty folder is all that is made. A failing QVERIFY in this
        // helper leaves only the helper; the calling test goes on, already marked as failed.
        QVERIFY(QDir().mkpath(content(rel)));
        if (!rel.startsWith(QStringLiteral("textler/")))
            return;
        // Both files get content, because an empty level file counts as absent (see
        // textsWithoutTheLevelAreFetchedAgain).
        for (const char *file : {"/1.txt", "/2.txt"}) {
            QFile f(content(rel) + QLatin1String(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Differs from the server's a@b so that fetchedText() can tell an old text from a
            // fetched one. Both are 11 bytes long, so the size would not show it.
            f.write("yabanci=x@y");
        }
    }

    // Learner 4: main language Arabic (arapca), learning Korean (korece, id 16).
    LevelObj level(int no) const
    {
        LevelObj l;
        // All three get the same number, so these tests cannot show which of them was used.
        l.id = l.levelid = l.levelno = no;
        l.userid = 4;
        l.learninglangid = 16;
        return l;
    }

    // Runs one fetch to its end (the fetcher deletes itself).
    Observed fetch(int levelNo)
    {
        Observed seen;
        ProgressBar bar;
        Label label;
        auto *d = new LessonDownloader(level(levelNo), &m_data);
        // Becomes null when the fetcher is destroyed, which is the sign that the fetch has ended.
        // The raw pointer must not be used after that.
        QPointer<LessonDownloader> alive(d);
        d->range = &bar;
        d->txtdownloadingInfo = &label;
        // All connections are made before indirici() starts the work, so no early signal is
        // missed.
        connect(&label, &Label::textChanged, [&] { seen.labels << label.text(); });
        // Stores the label's text together with the value, which lets a test assign each report to
        // a package afterwards.
        connect(&bar, &ProgressBar::valueChanged, [&] {
            seen.progress.append({label.text(), bar.value()});
        });
        // Can run more than once in a fetch. Each call looks at the disk at that moment and notes
        // s for sounds, p for pictures, m for main texts and l for learning texts. The letters
        // follow the order of these checks, not the order of arrival, so "sp" only says that both
        // were there.
        connect(d, &LessonDownloader::success, [&, levelNo] {
            QString landed;
            const QString n = QString::number(levelNo);
            if (QFile::exists(content(QStringLiteral("sesler/korece/%1/1.mp3").arg(n))))
                landed += u's';
            if (QFile::exists(content(QStringLiteral("resimler/%1/1.jpg").arg(n))))
                landed += u'p';
            // Texts count only with the server's content. With texts left by makePresent() the
            // result is therefore "sp", although all four folders exist.
            if (fetchedText(QStringLiteral("textler/arapca/%1.txt").arg(n)))
                landed += u'm';
            if (fetchedText(QStringLiteral("textler/korece/%1.txt").arg(n)))
                landed += u'l';
            seen.successes << landed;
        });
        connect(d, &LessonDownloader::failed,
                [&](Downloader::Failure why) { seen.failures << why; });
        d->indirici(levelNo);
        // Runs the event loop, without which no download would proceed. On a timeout the caller
        // still gets what was seen up to then, and its comparisons decide.
        if (!QTest::qWaitFor([&] { return alive.isNull(); }, 20000))
            qWarning("the fetcher did not end");
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (int lv : {1, 2}) {
            // The top folder inside the archive is the level number. Unpacked in sesler/korece,
            // level 1 gives sesler/korece/1/1.mp3, the path that fetch() looks for.
            QVERIFY(writeZip(m_root.filePath(sesPath(lv)),
                             levelFiles(QString::number(lv), "mp3", 3000)));
            QVERIFY(writeZip(m_root.filePath(resimPath(lv)),
                             levelFiles(QString::number(lv), "jpg", 3000)));
        }
        for (const char *ham : {"arapca", "korece"}) {
            // Here the top folder is the language: korece.zip holds korece/1.txt and korece/2.txt.
            Entries texts;
            for (int lv : {1, 2})
                texts.append(
                    {QStringLiteral("%1/%2.txt").arg(QLatin1String(ham)).arg(lv), "yabanci=a@b"});
            QVERIFY(writeZip(
                m_root.filePath(QStringLiteral("mobile/textler/%1.zip").arg(QLatin1String(ham))),
                texts));
        }
        m_server = std::make_unique<StaticHttpServer>(m_root.path());
        QVERIFY(m_server->listen());
        // The tests compare requests() as an exact list, so a single extra entry would fail them.
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/"); // keep the server's log to packages
    }

    void init()
    {
        // The device comes first because content() and mainFile below take their paths from it.
        m_device = std::make_unique<FreshDevice>();
        // The server is shared by all tests, so its request log, replaced answers and throttle
        // would otherwise carry over into the next row.
        m_server->clearRequests();
        m_server->clearResponses();
        m_server->setThrottle(0, 0);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // User 4 and the languages 7 and 16 appear again in level() and in m_data below; change
        // them together.
        execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (4, 'ayse', 7, 16, 'form', 1)"));
        // Only the three parent folders exist. No level or language folder is below them, so a
        // test starts with nothing present unless it calls makePresent().
        QDir().mkpath(content(QStringLiteral("sesler")));
        QDir().mkpath(content(QStringLiteral("resimler")));
        QDir().mkpath(content(QStringLiteral("textler")));

        // Starts from empty optional fields; the last check in fetchOrder() relies on this to show
        // that the fetcher wrote none of them.
        m_data = ViewData{};
        m_data.mainLink = m_server->baseUrl();
        m_data.mainFile = m_device->storage();
        m_data.mainFolder = QStringLiteral("tavomobile");
        m_data.user = UserObj{};
        m_data.user->id = 4;
        m_data.user->mainlang = 7;
    }

    // Releases the old device before init() makes the next. The assignment there alone would build
    // the new one while the old one still existed.
    void cleanup() { m_device.reset(); }

    void fetchOrder_data()
    {
        QTest::addColumn<int>("levelNo");
        QTest::addColumn<QStringList>("present"); // folders there before the fetch
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("labels");
        // One element per success signal. {"s", "sp"} means two signals: one when only the new
        // sounds had landed, and a second after the pictures were fetched as well.
        QTest::addColumn<QStringList>("successes");
        // With nothing present all four packages are fetched, and success comes once, after the
        // last of them.
        QTest::newRow("fresh device, level 1")
            << 1 << QStringList{} << QStringList{sesPath(1), resimPath(1), kArapcaPath, kKorecePath}
            << QStringList{kSounds, kImages, kMainTexts, kLearningTexts} << QStringList{"spml"};
        QTest::newRow("second level, texts there")
            << 2 << QStringList{"textler/arapca", "textler/korece"}
            << QStringList{sesPath(2), resimPath(2)} << QStringList{kSounds, kImages}
            << QStringList{"sp"};
        // The pictures came with another learning language: the re-read after
        // the sounds finds every folder while the pictures are fetched again.
        QTest::newRow("texts and pictures there")
            << 2 << QStringList{"textler/arapca", "textler/korece", "resimler/2"}
            << QStringList{sesPath(2), resimPath(2)} << QStringList{kSounds, kImages}
            << QStringList{"s", "sp"};
        // Each text language is judged by itself: arapca is there, so only korece is requested,
        // and the m is missing because the old main text stays.
        QTest::newRow("only main texts there")
            << 1 << QStringList{"textler/arapca"}
            << QStringList{sesPath(1), resimPath(1), kKorecePath}
            << QStringList{kSounds, kImages, kLearningTexts} << QStringList{"spl"};
    }

    void fetchOrder()
    {
        QFETCH(int, levelNo);
        QFETCH(QStringList, present);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, successes);
        for (const QString &f : present)
            makePresent(f);
        const Observed seen = fetch(levelNo);
        QCOMPARE(m_server->requests(), requests);
        QCOMPARE(seen.labels, labels);
        QCOMPARE(seen.successes, successes);
        QVERIFY(seen.failures.isEmpty());
        // The success check looks at file 1; file 40 shows that the archive was unpacked to its
        // end.
        QVERIFY(QFile::exists(content(QStringLiteral("sesler/korece/%1/40.mp3").arg(levelNo))));
        // The downloaded archive must not stay beside the unpacked level folder.
        QVERIFY(!QFile::exists(content(QStringLiteral("sesler/korece/file.zip"))));
        // The view data is read, never written.
        QVERIFY(!m_data.lessonNo && !m_data.levelobje && !m_data.learnl);
    }

    // A fetch killed while the learning texts were unpacked left part of them
    // in the staging folder, where no presence check looks: the next fetch
    // fetches them again and the language's folder appears whole.
    void textsCutShortByAKillAreFetchedAgain()
    {
        // The path has to match the fetcher's own staging folder, or the leftover would not be in
        // its way.
        const QString staged = content(QStringLiteral("textler/.unpacking/korece"));
        QVERIFY(QDir().mkpath(staged));
        QFile half(staged + QStringLiteral("/1.txt"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("yaban");
        // Closing writes the buffered bytes to disk before the fetch starts.
        half.close();
        // With the main texts present, korece is the only text package that can appear in the
        // request list.
        makePresent(QStringLiteral("textler/arapca"));

        const Observed seen = fetch(1);
        QCOMPARE(m_server->requests(), (QStringList{sesPath(1), resimPath(1), kKorecePath}));
        QCOMPARE(seen.successes, QStringList{"spl"});
        // An exact list: both levels' files must be there and nothing else.
        QCOMPARE(QDir(content(QStringLiteral("textler/korece"))).entryList(QDir::Files),
                 (QStringList{"1.txt", "2.txt"}));
        // The same name as the five-byte leftover, so its content shows that the fetched file won.
        QFile whole(content(QStringLiteral("textler/korece/1.txt")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QCOMPARE(whole.readAll(), QByteArray("yabanci=a@b"));
        // The staging folder itself must be gone after a completed fetch.
        QVERIFY(!QFileInfo::exists(content(QStringLiteral("textler/.unpacking"))));
    }

    // A language's texts whose file for the level is empty (a damaged
    // package) or missing (the level is newer than the texts) are not there:
    // they are fetched again.
    void textsWithoutTheLevelAreFetchedAgain_data()
    {
        // QByteArray("") is empty but not null, while QByteArray() is null. Only isNull() tells
        // the two rows apart.
        QTest::addColumn<QByteArray>("levelFile"); // null: no file
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("missing") << QByteArray();
    }

    void textsWithoutTheLevelAreFetchedAgain()
    {
        QFETCH(QByteArray, levelFile);
        makePresent(QStringLiteral("textler/korece"));
        QVERIFY(QDir().mkpath(content(QStringLiteral("textler/arapca"))));
        // Level 2's text makes the language folder exist with a file in it, so a check of the
        // folder alone would wrongly find the texts present for level 1.
        QFile other(content(QStringLiteral("textler/arapca/2.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("yabanci=x");
        other.close();
        // Opening for writing creates the file with zero bytes; nothing is written on purpose.
        if (!levelFile.isNull()) {
            QFile f(content(QStringLiteral("textler/arapca/1.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const Observed seen = fetch(1);
        QCOMPARE(m_server->requests(), (QStringList{sesPath(1), resimPath(1), kArapcaPath}));
        QCOMPARE(seen.successes, QStringList{"spm"});
        // 11 is the length of yabanci=a@b, so the file is neither missing nor still empty.
        QCOMPARE(QFileInfo(content(QStringLiteral("textler/arapca/1.txt"))).size(), 11);
    }

    void failingPackageEndsTheFetch_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status");
        // The list ends with the failing package: nothing after it may be requested.
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Downloader::Failure>("why");
        QTest::newRow("sounds missing") << sesPath(1) << 404 << QStringList{sesPath(1)} << kSounds
                                        << Downloader::Failure::Missing;
        QTest::newRow("pictures fail")
            << resimPath(1) << 500 << QStringList{sesPath(1), resimPath(1)} << kImages
            << Downloader::Failure::Server;
        // An error page sent with success status: saved, does not unpack.
        QTest::newRow("main texts not a zip")
            << kArapcaPath << 200 << QStringList{sesPath(1), resimPath(1), kArapcaPath}
            << kMainTexts << Downloader::Failure::Damaged;
    }

    void failingPackageEndsTheFetch()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(QStringList, requests);
        QFETCH(QString, label);
        QFETCH(Downloader::Failure, why);
        // With 404 and 500 the status gives the expected reason. With 200 it is the body, which is
        // not a zip.
        m_server->setResponse(failing, status, "<html>not here</html>");
        const Observed seen = fetch(1);
        QCOMPARE(m_server->requests(), requests);
        QVERIFY(seen.successes.isEmpty());
        // The label must still name the package that failed. last() needs at least one entry.
        QCOMPARE(seen.labels.last(), label);
        // Exactly one failure signal, with the right reason.
        QCOMPARE(seen.failures, QList<Downloader::Failure>{why});
    }

    // Archives that unpack fine but never yield the level's folder.
    void repeatIsBounded_data()
    {
        QTest::addColumn<bool>("picturesToo");
        QTest::addColumn<QStringList>("requests");
        // The sounds unpack without giving the level's folder. The pictures follow, then the
        // sounds are tried once more, and there is no third try.
        QTest::newRow("sounds") << false << QStringList{sesPath(1), resimPath(1), sesPath(1)};
        QTest::newRow("sounds and pictures")
            << true << QStringList{sesPath(1), resimPath(1), sesPath(1), resimPath(1)};
    }

    void repeatIsBounded()
    {
        QFETCH(bool, picturesToo);
        QFETCH(QStringList, requests);
        QTemporaryDir tmp;
        const QString wrong = tmp.filePath(QStringLiteral("wrong.zip"));
        // A valid zip whose only folder is not the level's, so unpacking succeeds and the level
        // stays absent.
        QVERIFY(writeZip(wrong, {{QStringLiteral("elsewhere/1.mp3"), "x"}}));
        QFile f(wrong);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray body = f.readAll();
        m_server->setResponse(sesPath(1), 200, body);
        if (picturesToo)
            m_server->setResponse(resimPath(1), 200, body);
        // Texts are present, so the request list shows the repeats of sounds and pictures alone.
        makePresent(QStringLiteral("textler/arapca"));
        makePresent(QStringLiteral("textler/korece"));
        const Observed seen = fetch(1);
        QCOMPARE(m_server->requests(), requests);
        QVERIFY(seen.successes.isEmpty());
        // The reason is Missing although the server answered 200: what counts is that the content
        // never appeared.
        QCOMPARE(seen.failures, QList<Downloader::Failure>{Downloader::Failure::Missing});
    }

    void progressFollowsEachPackage()
    {
        // Qt reports download progress at most every 100 ms: spread each big
        // package over about half a second.
        m_server->setThrottle(4000, 20);
        const Observed seen = fetch(1);
        QCOMPARE(seen.successes.size(), 1);
        const QStringList order{kSounds, kImages, kMainTexts, kLearningTexts};
        // Reports of one package come together, under its own status text.
        QStringList runs;
        // Joins neighbouring reports with the same label into one run: A A B B becomes A B, but A
        // B A stays three runs.
        for (const auto &[label, value] : seen.progress)
            if (runs.isEmpty() || runs.last() != label)
                runs << label;
        // Only the two big packages must have reported. The text packages are tiny, and the test
        // also accepts a fetch in which they show no progress.
        QVERIFY(runs.size() >= 2);
        QCOMPARE(runs.mid(0, 2), order.mid(0, 2));
        // A set drops duplicates, so equal sizes mean that no label came back in a later run.
        QCOMPARE(QSet<QString>(runs.begin(), runs.end()).size(), runs.size());
        for (int i = 0; i < 2; ++i) { // the two big packages
            QList<qreal> values;
            for (const auto &[label, value] : seen.progress)
                if (label == order[i])
                    values << value;
            // Three reports or more show that the bar moved in steps and did not just jump to the
            // end.
            QVERIFY2(values.size() >= 3, qPrintable(order[i]));
            // Equal neighbours are allowed; only a step backwards fails.
            QVERIFY(std::is_sorted(values.begin(), values.end()));
            QCOMPARE(values.last(), 100.0);
            if (i > 0) // the new package starts over from its own first report
                QVERIFY(values.first() < 50.0);
        }
    }

    void unsafeLanguageCodeFetchesNothing_data()
    {
        QTest::addColumn<QString>("ham");
        // As part of a path, ".." names the folder above. In the next row, textler/a/../../x
        // resolves to an x beside textler.
        QTest::newRow("parent") << "..";
        QTest::newRow("nested") << "a/../../x";
        QTest::newRow("empty") << "";
    }

    void unsafeLanguageCodeFetchesNothing()
    {
        QFETCH(QString, ham);
        // Only the learning language is changed, after init() stored a usable one. The value goes
        // into the SQL text as it is, so a row must not contain a single quote.
        execSql(QStringLiteral("UPDATE langs SET ham = '%1' WHERE id = 16").arg(ham));
        const Observed seen = fetch(1);
        // Not even the pictures are requested, although their path contains no language.
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(seen.labels.isEmpty() && seen.successes.isEmpty());
        // One failure is required, but its reason is left open.
        QCOMPARE(seen.failures.size(), 1);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in a .cpp file.
TOLVINAR_TEST_MAIN(LessonDownloaderTest)
#include "tst_lessondownloader.moc"
