/*
 * Runs lesson cards against a local HTTP server and compares what the learner sees with what lands
 * on disk and in the database. The server is started once for the whole run, while the storage,
 * the learner's rows and the running app are made anew for each test. A test opens a card, presses
 * its handlers directly, lets the event loop turn until a state or message appears, and then
 * checks the flags, the server's request log, the content folders and the word rows. Since the
 * server is shared, a test that slows or breaks it has to put it back.
 */
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "component/lessons/lessonCart.h"
#include "platform/Device.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace levelfixture;

namespace {
// Learner 4 speaks Turkish (turkce, "tr") and learns English (ingilizce, "en").
const QString kSounds1 = QStringLiteral("sesler/ingilizce/1");
// Pictures are filed by level number alone, sounds by language and level, and texts by language
// alone.
const QString kPictures1 = QStringLiteral("resimler/1");
const QString kMainTexts = QStringLiteral("textler/turkce");
const QString kLearnTexts = QStringLiteral("textler/ingilizce");

// The card's six visible flags taken at one moment, so that a single comparison covers all of them
// and a failure prints them together.
struct State {
    bool rng, loadShown, loadEnabled, updateShown, updateEnabled, start;
};
// The values are matched to the fields by position. All six are bool, so a swapped pair would
// still compile and make the constants below mean something else.
State stateOf(const lessonCart *c)
{
    return {c->rngLoadVisible(),   c->btnLoadVisible(),   c->btnLoadEnabled(),
            c->btnUpdateVisible(), c->btnUpdateEnabled(), c->btnStartEnabled()};
}
// QCOMPARE needs this operator to compare two states.
bool operator==(const State &a, const State &b)
{
    return a.rng == b.rng && a.loadShown == b.loadShown && a.loadEnabled == b.loadEnabled &&
           a.updateShown == b.updateShown && a.updateEnabled == b.updateEnabled &&
           a.start == b.start;
}
// QCOMPARE finds this overload through the argument's type and frees the returned copy itself,
// hence qstrdup. kDownload prints as "rng 1 load 1/1 update 0/0 start 0".
char *toString(const State &s)
{
    return qstrdup(QStringLiteral("rng %1 load %2/%3 update %4/%5 start %6")
                       .arg(s.rng)
                       .arg(s.loadShown)
                       .arg(s.loadEnabled)
                       .arg(s.updateShown)
                       .arg(s.updateEnabled)
                       .arg(s.start)
                       .toUtf8()
                       .constData());
}
// Nothing on the device yet: the bar and a usable download button are shown, and the level cannot
// start.
const State kDownload{true, true, true, false, false, false};
// Differs from kDownload only in the disabled button, which keeps a second press from being
// offered.
const State kDownloading{true, true, false, false, false, false};
// A fetch has just ended on this card: the level can start, and the update button is shown but
// disabled.
const State kReady{false, false, true, true, false, true};
// A card opened on content that was already there, so unlike kReady it offers the update.
const State kOnDevice{false, false, true, true, true, true};
// Updating: the old content stays playable until the new has arrived whole.
const State kUpdating{true, false, false, true, false, true};
// The bar is gone and the update can be pressed again, with the old content still playable.
const State kUpdateFailed{false, false, false, true, true, true};
// As kDownload but without the bar, so the learner can press the same button again.
const State kDownloadFailed{false, true, true, false, false, false};

// Makes the folder with its parents, or uses the one already there, and puts a marker file in it.
// Whether keep.txt is still there later tells a folder left alone from one that was replaced.
void makeFolder(const QString &path)
{
    QDir().mkpath(path);
    QFile f(path + QStringLiteral("/keep.txt"));
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// The condition is pasted into the SQL as it stands, so callers pass a complete expression with
// its own quotes.
int words(const QString &where)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM words WHERE ") + where).toInt();
}

// Every file below a folder with its size, to see that nothing changed.
QStringList tree(const QString &root)
{
    QStringList files;
    // Hidden files are included, so leftovers under a dotted name would show up as a difference
    // too.
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        files << it.filePath().mid(root.size()) + u' ' + QString::number(it.fileInfo().size());
    }
    // QDirIterator promises no order, so two listings can be compared only after sorting.
    files.sort();
    return files;
}

// Adds 40 rows, the number the tests later count. The wordlevel joins main language, learning
// language and level number: "tren1" is Turkish, English, level 1.
void insertWords(int userid, const QString &wordlevel)
{
    for (int i = 1; i <= 40; ++i)
        exec(QStringLiteral("INSERT INTO words (userid, wordlevel, wordID, successpoint) "
                            "VALUES (%1, '%2', %3, 2)")
                 .arg(userid)
                 .arg(wordlevel)
                 .arg(i));
}
} // namespace

// The members are declared in order of dependence, so they are destroyed the other way round: the
// run first, then the device, then the server.
class LessonCartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StaticHttpServer> m_server;
    std::unique_ptr<FreshDevice> m_device;
    std::unique_ptr<Run> m_run;

    // Takes a path relative to the content root; an empty one gives the root itself, with a
    // trailing slash.
    QString content(const QString &rel) const
    {
        return m_device->storage() + QStringLiteral("/tavomobile/") + rel;
    }
    // Tells only that the folder exists, not that its files are complete.
    bool has(const QString &rel) const { return QFileInfo(content(rel)).isDir(); }

    // Reads the row afresh for learner 4 and language 2 (English). The result is dereferenced
    // directly, so the row must exist; init sets up the learner's rows.
    LevelObj levelRow(int levelno) const
    {
        SqLite db;
        LevelObj key;
        key.userid = 4;
        key.learninglangid = 2;
        key.levelid = levelno;
        return *db.getLevel(key);
    }

    // The card is made under the konular page, so the tests never delete it themselves. Its data
    // is set before show, and the level row is read at this moment, so changes a test makes to the
    // database must come before this call.
    lessonCart *openCard(int levelno)
    {
        auto *card = new lessonCart(m_run->konular());
        card->veriler = m_run->data();
        card->show(levelRow(levelno));
        return card;
    }

    // Waits up to 20 seconds for the start button. During an update of a complete level that
    // button stays enabled, so this returns at once and does not show that the update has ended.
    bool fetchReady(lessonCart *card)
    {
        return QTest::qWaitFor([&] { return card->btnStartEnabled(); }, 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString tree = QStringLiteral(TOLVINAR_BINARY_DIR "/test-output/content-small");
        // One package stands for the whole tree: without it each download would fail for a reason
        // that has nothing to do with the card.
        QVERIFY2(QFileInfo::exists(tree + QStringLiteral("/mobile/resimler/1.zip")),
                 "run the content_small fixture first");
        m_server = std::make_unique<StaticHttpServer>(tree);
        QVERIFY(m_server->listen());
        // The addresses are put in the environment here, before init builds the first Run.
        qputenv("TOLVINAR_CONTENT_URL", m_server->baseUrl().toUtf8());
        // A loopback port where normally nothing listens, so the probe stays on this machine.
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        // The tests compare English labels and messages, so the language must not depend on the
        // machine they run on.
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
        Device::setLanguageCode(QStringLiteral("en"));
    }

    // The order matters: the storage comes first, then the rows in its database, and only then the
    // Run that works with both.
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        learner(1, {2, 3});
        // There is no language condition, so levels 1 and 2 are opened in each language the
        // learner has.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1 WHERE levelid <= 2")));
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->konular());
        // The server outlives a test, so requests from earlier tests or from starting the Run
        // would spoil the exact lists compared later.
        m_server->clearRequests();
    }

    // The Run goes before the storage it works on.
    void cleanup()
    {
        m_run.reset();
        m_device.reset();
    }

    void downloadOnAFreshDevice()
    {
        lessonCart *card = openCard(1);
        // The page behind is dimmed while a card is open; startMarksTheLevelActive checks that it
        // returns to 1.0.
        QCOMPARE(m_run->konular()->opacity(), 0.3);
        QCOMPARE(stateOf(card), kDownload);
        QCOMPARE(card->lblLang(), QStringLiteral("English"));
        card->btnLoad_clickHandler();
        // Checked before the event loop turns again, so this is the state the click itself sets,
        // not one reached during the fetch.
        QCOMPARE(stateOf(card), kDownloading);
        QCOMPARE(card->txtDownload()->text(), QStringLiteral("Sound Files Downloading"));
        QVERIFY(fetchReady(card));
        QCOMPARE(stateOf(card), kReady);
        // The list is compared in order: sounds, pictures, main language texts, learning language
        // texts. Other tests rely on the learning texts coming last.
        QCOMPARE(m_server->requests(),
                 (QStringList{"mobile/sesler/ingilizce/1.zip", "mobile/resimler/1.zip",
                              "mobile/textler/turkce.zip", "mobile/textler/ingilizce.zip"}));
        QVERIFY(has(kSounds1) && has(kPictures1) && has(kMainTexts) && has(kLearnTexts));

        // A later card for the same level finds the content on the device.
        card->kapat_clickHandler();
        lessonCart *again = openCard(1);
        QCOMPARE(stateOf(again), kOnDevice);
        // The second level needs only its sounds and pictures.
        again->kapat_clickHandler();
        m_server->clearRequests();
        lessonCart *second = openCard(2);
        QCOMPARE(stateOf(second), kDownload);
        second->btnLoad_clickHandler();
        QVERIFY(fetchReady(second));
        // Gives an unwanted third request 100 ms to arrive, since the start button alone would not
        // reveal one. The texts are shared by the levels of a language and are already there.
        QVERIFY(!QTest::qWaitFor([&] { return m_server->requests().size() > 2; }, 100));
        QCOMPARE(m_server->requests(),
                 (QStringList{"mobile/sesler/ingilizce/2.zip", "mobile/resimler/2.zip"}));
        QCOMPARE(stateOf(second), kReady);
    }

    void updateReplacesTheLevelsContentOnly_data()
    {
        // The second row covers an incomplete level, which cannot start but must still offer the
        // update that repairs it.
        QTest::addColumn<bool>("picturesGone");
        QTest::newRow("all four there") << false;
        QTest::newRow("pictures deleted by hand") << true;
    }

    void updateReplacesTheLevelsContentOnly()
    {
        QFETCH(bool, picturesGone);
        lessonCart *first = openCard(1);
        first->btnLoad_clickHandler();
        QVERIFY(fetchReady(first));
        first->kapat_clickHandler();
        // Neighbours that must survive: another level, another language.
        for (const char *rel :
             {"sesler/ingilizce/2", "resimler/2", "sesler/almanca/1", "textler/almanca"})
            makeFolder(content(QString::fromLatin1(rel)));
        // Something the new package does not hold: the folder is replaced whole.
        makeFolder(content(kSounds1));
        // Only the first of these four sets belongs to the updated level. The others each differ
        // from it in one part: the level, the language or the learner.
        insertWords(4, QStringLiteral("tren1"));
        insertWords(4, QStringLiteral("tren2"));
        insertWords(4, QStringLiteral("trde1"));
        insertWords(5, QStringLiteral("tren1"));
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET levelpoint = 80 WHERE levelid = 1 "
                                    "AND learninglangid = 2")));
        if (picturesGone)
            QVERIFY(QDir(content(kPictures1)).removeRecursively());

        lessonCart *card = openCard(1);
        QCOMPARE(card->btnStartEnabled(), !picturesGone);
        QVERIFY(card->btnUpdateVisible() && card->btnUpdateEnabled());
        m_server->clearRequests();
        // Slows the server so that the checks below run while packages are still on their way.
        m_server->setThrottle(16 * 1024, 5);
        card->btnUpdate_clickHandler();

        // Until the four packages are whole, the level stays as it was.
        State updating = kUpdating;
        // With the pictures missing the level could not start before the update, and it must not
        // start during it either.
        updating.start = !picturesGone;
        QCOMPARE(stateOf(card), updating);
        QVERIFY(has(kSounds1) && has(kMainTexts) && has(kLearnTexts));
        QVERIFY(QFile::exists(content(kSounds1) + QStringLiteral("/keep.txt")));
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'tren1'")), 40);
        // The packages are fetched one after another, so a third request means that two have
        // arrived. The marker and the rows must still be there, because nothing is swapped until
        // all four are whole.
        QVERIFY(QTest::qWaitFor([&] { return m_server->requests().size() >= 3; }, 20000));
        QVERIFY(QFile::exists(content(kSounds1) + QStringLiteral("/keep.txt")));
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'tren1'")), 40);

        QVERIFY(fetchReady(card));
        m_server->setThrottle(0, 0);
        // This does the real waiting when all four folders were there, because fetchReady has then
        // returned at once.
        QTRY_COMPARE(stateOf(card), kReady);
        // An update fetches all four packages, including those whose folders are already on the
        // device.
        QCOMPARE(m_server->requests().size(), 4);
        QVERIFY(has(kSounds1) && has(kPictures1) && has(kMainTexts) && has(kLearnTexts));
        // The marker is not in the package, so its absence shows that the folder was replaced and
        // not merged.
        QVERIFY(!QFile::exists(content(kSounds1) + QStringLiteral("/keep.txt")));
        QCOMPARE(QDir(content(kSounds1)).entryList(QDir::Files).size(), 40);
        for (const char *rel :
             {"sesler/ingilizce/2", "resimler/2", "sesler/almanca/1", "textler/almanca"})
            QVERIFY2(QFile::exists(content(QString::fromLatin1(rel)) + QStringLiteral("/keep.txt")),
                     rel);
        // The level home builds the level's rows again from the new texts.
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'tren1'")), 0);
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'tren2'")), 40);
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'trde1'")), 40);
        QCOMPARE(words(QStringLiteral("userid = 5 AND wordlevel = 'tren1'")), 40);
        QCOMPARE(scalar(QStringLiteral("SELECT levelpoint FROM userlevels WHERE levelid = 1 AND "
                                       "learninglangid = 2"))
                     .toInt(),
                 80);
        // Hidden entries are listed too, so a staging folder left behind in the content root would
        // appear as a fifth name.
        QCOMPARE(QDir(content(QString()))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"konular", "resimler", "sesler", "textler"}));
    }

    // A server that lacks the package, fails, refuses the connection or never
    // answers: the card says why and offers the same button again. An update
    // that meets it leaves the level's files and word rows as they were.
    void failuresEndInAMessage_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        const QString noConnection = QStringLiteral(
            "The lessons could not be downloaded. Please check your internet connection and try "
            "again.");
        QTest::newRow("404") << "404"
                             << "This level's lessons are not available yet. Please try again "
                                "later.";
        QTest::newRow("500") << "500"
                             << "The lesson server could not send this level right now. Please "
                                "try again later.";
        QTest::newRow("refused") << "refused" << noConnection;
        QTest::newRow("times out") << "timeout" << noConnection;
    }

    void failuresEndInAMessage()
    {
        QFETCH(QString, server);
        QFETCH(QString, message);
        // The last package fails, after three have landed; a server that
        // cannot be reached fails the first.
        const QString learnTexts = QStringLiteral("mobile/textler/ingilizce.zip");
        // Listens but never replies: the system completes the connection, and the request then
        // waits until the deadline.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString goodLink = m_run->data()->mainLink;
        // The 404 and 500 cases break only the last package. The other two change the link, so the
        // very first request fails.
        auto breakServer = [&] {
            if (server == QStringLiteral("404"))
                m_server->setResponse(learnTexts, 404, "<html>not found</html>");
            else if (server == QStringLiteral("500"))
                m_server->setResponse(learnTexts, 500, QByteArray(200000, 'e'));
            else if (server == QStringLiteral("refused")) {
                // Listening yields a free port number. The socket closes at the end of this block,
                // so connections to that port are then refused.
                QTcpServer closed;
                QVERIFY(closed.listen(QHostAddress::LocalHost));
                m_run->data()->mainLink =
                    QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
            } else {
                // A 1.5 second deadline lets the timeout end well inside the 20 seconds that
                // failed() waits.
                qputenv("TOLVINAR_DOWNLOAD_DEADLINE_MS", "1500");
                m_run->data()->mainLink =
                    QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
            }
        };
        // Undoes every change breakServer can make, whichever case ran, so the same call serves
        // all rows. The deadline must not stay in the environment for later tests.
        auto mendServer = [&] {
            m_server->clearResponses();
            m_run->data()->mainLink = goodLink;
            qunsetenv("TOLVINAR_DOWNLOAD_DEADLINE_MS");
        };
        // The message is empty until a fetch fails, so its appearance marks the end.
        auto failed = [](lessonCart *c) {
            return QTest::qWaitFor([&] { return !c->txtMessage().isEmpty(); }, 20000);
        };

        breakServer();
        lessonCart *card = openCard(1);
        card->btnLoad_clickHandler();
        QVERIFY(failed(card));
        QCOMPARE(card->txtMessage(), message);
        QCOMPARE(stateOf(card), kDownloadFailed);
        QCOMPARE(card->rngLoad()->value(), 0.0);
        // In the 404 and 500 cases the server did answer for this package, but an error page must
        // not be unpacked as lessons.
        QVERIFY(!has(kLearnTexts));

        // Download again once the server is mended: the message goes.
        mendServer();
        card->btnLoad_clickHandler();
        QVERIFY(card->txtMessage().isEmpty());
        QVERIFY(fetchReady(card));
        card->kapat_clickHandler();
        insertWords(4, QStringLiteral("tren1"));
        const QStringList before = tree(content(QString()));
        // A fixed count keeps the later comparison from passing on two empty listings.
        QCOMPARE(before.size(), 84);

        breakServer();
        m_server->clearRequests();
        lessonCart *again = openCard(1);
        again->btnUpdate_clickHandler();
        QVERIFY(failed(again));
        QCOMPARE(again->txtMessage(), message + QStringLiteral(" The level stays as it was."));
        QCOMPARE(stateOf(again), kUpdateFailed);
        // In the 404 and 500 cases three new packages had already arrived, and none of them may
        // leave a trace.
        QCOMPARE(tree(content(QString())), before);
        QCOMPARE(words(QStringLiteral("userid = 4 AND wordlevel = 'tren1'")), 40);
        mendServer();
    }

    void startMarksTheLevelActive()
    {
        // Level 3 of German was the active one.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isactive = 1 WHERE levelid = 3 AND "
                                    "learninglangid = 3")));
        lessonCart *card = openCard(1);
        card->btnLoad_clickHandler();
        QVERIFY(fetchReady(card));
        // The spy is set up before the click so that the signal cannot be missed.
        QSignalSpy closed(card, &PopUp::closed);
        card->btnStart_clickHandler();
        QVERIFY(card->isClosed());
        QCOMPARE(m_run->konular()->opacity(), 1.0);
        // Level and language are joined into one value, so "1/2" is level 1 of English. The count
        // that follows shows that the German row lost its mark.
        QCOMPARE(scalar(QStringLiteral("SELECT levelid || '/' || learninglangid FROM userlevels "
                                       "WHERE isactive = 1"))
                     .toString(),
                 QStringLiteral("1/2"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM userlevels WHERE isactive = 1")).toInt(),
            1);
        // The card counts as closed at once, but the signal comes later through the event loop.
        QVERIFY(closed.wait());
        QCOMPARE(closed.first().first().toBool(), true);
    }

    void fetchGoesOnAfterTheCardCloses()
    {
        // Slow enough that the fetch is still running when the card closes.
        m_server->setThrottle(4096, 5);
        lessonCart *card = openCard(1);
        card->btnLoad_clickHandler();
        card->kapat_clickHandler();
        // The learning texts come last, so once their folder exists the other three must be there
        // too.
        QVERIFY(QTest::qWaitFor([&] { return has(kLearnTexts); }, 30000));
        m_server->setThrottle(0, 0);
        QVERIFY(has(kSounds1) && has(kPictures1) && has(kMainTexts));
        // The closed card itself is gone, although the fetch it started ran to its end.
        QVERIFY(!m_run->konular()->findChild<lessonCart *>());
    }

    // A card opened while an earlier card's fetch of the level still runs
    // follows that fetch to its end: its bar, its package, its outcome, with
    // nothing asked of the server twice. A second update would also remove
    // the word rows again after the first had landed and the learner had
    // played with it.
    void aSecondCardFollowsTheFetchUnderWay_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("fails");
        QTest::newRow("download") << false << false;
        QTest::newRow("update") << true << false;
        QTest::newRow("download that fails") << false << true;
    }

    void aSecondCardFollowsTheFetchUnderWay()
    {
        QFETCH(bool, update);
        QFETCH(bool, fails);
        const QString played = QStringLiteral("userid = 4 AND wordlevel = 'tren1'");
        // An update needs a level that is already on the device, and word rows that it can remove.
        if (update) {
            lessonCart *first = openCard(1);
            first->btnLoad_clickHandler();
            QVERIFY(fetchReady(first));
            first->kapat_clickHandler();
            insertWords(4, QStringLiteral("tren1"));
        }
        // A failing QVERIFY returns from the test at once; the guard still restores the shared
        // server.
        const auto mend = qScopeGuard([&] {
            m_server->setThrottle(0, 0);
            m_server->clearResponses();
        });
        if (fails)
            m_server->setResponse(QStringLiteral("mobile/textler/ingilizce.zip"), 404);
        // Drops the four requests of the first download, so that only the fetch under test is
        // counted.
        m_server->clearRequests();
        m_server->setThrottle(16 * 1024, 5);
        lessonCart *earlier = openCard(1);
        update ? earlier->btnUpdate_clickHandler() : earlier->btnLoad_clickHandler();
        // Closing the card leaves the fetch running, and the next card has to find it.
        earlier->kapat_clickHandler();
        // The sounds have landed, in place or staged; the pictures are coming.
        QVERIFY(QTest::qWaitFor([&] { return m_server->requests().size() >= 2; }, 20000));

        lessonCart *card = openCard(1);
        QVERIFY(card->btnUpdateVisible() && card->btnUpdateEnabled());
        // Joins the running fetch and starts none of its own, even when that fetch is a plain
        // download.
        card->btnUpdate_clickHandler();
        State following = kUpdating;
        following.start = update; // a level never downloaded whole cannot start yet
        QCOMPARE(stateOf(card), following);
        // Which package is under way depends on timing, so only the end of the text is checked.
        QVERIFY(card->txtDownload()->text().endsWith(QStringLiteral("Files Downloading")));
        QTRY_VERIFY_WITH_TIMEOUT(card->rngLoad()->value() > 0, 20000);

        if (fails) {
            QVERIFY(QTest::qWaitFor([&] { return !card->txtMessage().isEmpty(); }, 20000));
            // The fetch followed was a download: nothing was kept of an update.
            QCOMPARE(card->txtMessage(),
                     QStringLiteral(
                         "This level's lessons are not available yet. Please try again later."));
            // Unlike kDownloadFailed this card offers the update button, since it was opened when
            // part of the level was already in place.
            QCOMPARE(stateOf(card), (State{false, false, false, true, true, false}));
        } else {
            if (update) {
                // The update lands, its rows go, and the learner plays.
                QVERIFY(QTest::qWaitFor([&] { return words(played) == 0; }, 20000));
                // Stands for progress made after the update. The 40 rows must still be there at
                // the end; a second update would have removed them.
                insertWords(4, QStringLiteral("tren1"));
            }
            QVERIFY(QTest::qWaitFor([&] { return stateOf(card) == kReady; }, 20000));
        }
        if (update)
            QCOMPARE(words(played), 40);
        // Leaves 300 ms for a fifth request to show up. Four is right for the failing row as well,
        // since the package answered with 404 is the fourth.
        QVERIFY(!QTest::qWaitFor([&] { return m_server->requests().size() > 4; }, 300));
        QCOMPARE(m_server->requests().size(), 4);
    }

    // Folder codes come from the downloaded database: one that climbs out of
    // its folder makes the card refuse to download or delete anything.
    void unsafeFolderCodesTouchNothing()
    {
        lessonCart *first = openCard(1);
        first->btnLoad_clickHandler();
        QVERIFY(fetchReady(first));
        first->kapat_clickHandler();
        // With this code "textler/turkce" becomes "textler/..", which is the content root itself,
        // so replacing that folder would take every level with it.
        QVERIFY(exec(QStringLiteral("UPDATE langs SET ham = '..' WHERE id = 1")));
        m_server->clearRequests();

        lessonCart *card = openCard(1);
        // An empty list is how the card marks the level as one it will not touch.
        QVERIFY(card->contentFolders().isEmpty());
        QVERIFY(!card->btnLoadEnabled() && !card->btnUpdateVisible() && !card->btnStartEnabled());
        // The handlers are called directly, past the disabled or hidden buttons, so they have to
        // refuse on their own.
        card->btnLoad_clickHandler();
        card->btnUpdate_clickHandler();
        QVERIFY(!QTest::qWaitFor([&] { return !m_server->requests().isEmpty(); }, 100));
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(has(kSounds1) && has(kPictures1) && has(kMainTexts) && has(kLearnTexts));
    }
};

TOLVINAR_TEST_MAIN(LessonCartTest)
#include "tst_lessoncart.moc"
