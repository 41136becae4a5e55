/*
 * Runs the application's start-up from its first view to the first real screen, against a local
 * HTTP server that stands in for the content host. Constructing a Run starts the navigator, and
 * Start then prepares its folders, obtains a usable database, picks the locale and pushes the
 * screen that fits the stored learner and level, or stays on top and reports a failure. With a
 * usable database in place all this is over when the constructor returns; a fetch goes on
 * afterwards and needs waitForScreen. Tests therefore prepare files, languages and server
 * responses before they create the Run. The server is shared by all tests, while the device is new
 * for each.
 */
#include "FreshDevice.h"
#include "RawDb.h"
#include "ShippedDatabase.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "ZipWriter.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/Member_Ship.h"
#include "views/Start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// One application run: a headless host and a navigator whose first view is Start.
struct Run {
    // Must stay declared before nav, which is given its address: members are built in this order
    // and destroyed in reverse, so the host outlives the navigator.
    HeadlessHost host;
    Navigator nav{[] { return new Start(); }, &host};

    Run() { nav.start(); }
    // Takes the bottom of the stack, not the top, so the start view can still be asked after
    // another view was pushed over it.
    Start *start() const { return qobject_cast<Start *>(nav.views().first()); }
    QString top() const { return nav.activeView()->viewName(); }
    // Returns true for a failed start-up as well as for a pushed screen, so callers still have to
    // check which of the two happened. False means that neither came within 15 seconds.
    bool waitForScreen() const
    {
        return QTest::qWaitFor([this] { return nav.depth() > 1 || start()->failed(); }, 15000);
    }
};

} // namespace

class StartTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Declared after m_root and so destroyed before it: the folder the server was started on
    // outlasts the server.
    std::unique_ptr<StaticHttpServer> m_server;
    std::unique_ptr<FreshDevice> m_device;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = startDatabaseServer(m_root.path());
        // A failure in initTestCase makes Qt Test skip all the test functions, none of which could
        // work without the server.
        QVERIFY(m_server);
    }

    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        // The request log and the canned responses belong to the shared server. Clearing both for
        // each row makes the request counts below per row and stops a 404 set by one test from
        // reaching the next.
        m_server->clearRequests();
        m_server->clearResponses();
    }

    void cleanup() { m_device.reset(); }

    void firstStartFetchesTheDatabase()
    {
        Run run;
        // The fetch has only begun when the constructor returns, so the start view is still the
        // only one and reports a download.
        QVERIFY(run.start()->downloading());
        QVERIFY(run.waitForScreen());
        QCOMPARE(m_server->requests(), QStringList{QStringLiteral("mobile/tolvinar.zip")});
        const QDir dbFolder(m_device->documents() + QStringLiteral("/org.tolvinar.global"));
        QCOMPARE(SqLite::databaseFolder(), dbFolder.path());
        QVERIFY(dbFolder.exists(QStringLiteral("tolvinar.db")));
        // The archive is only a step on the way: it must be deleted once the database is unpacked.
        QVERIFY(!dbFolder.exists(QStringLiteral("file.zip")));
        QVERIFY(RawDb().columns(QStringLiteral("users")).contains(QStringLiteral("fbwallshare")));
        QCOMPARE(RawDb().columns(QStringLiteral("tokens")),
                 (QStringList{QStringLiteral("id"), QStringLiteral("facebook"),
                              QStringLiteral("google"), QStringLiteral("twitter")}));
        // The fetched database has no active learner, so the membership view comes first.
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(run.host.lastTransition(), Transition::None);

        // The pushed view holds the session's one view data with the first three keys.
        ViewData *d = run.nav.activeView()->data;
        QCOMPARE(d, run.nav.session());
        QCOMPARE(d->mainLink, m_server->baseUrl());
        // mainFile is the full path of the storage folder, while mainFolder is only the name of
        // the content folder inside it.
        QCOMPARE(d->mainFile, m_device->storage());
        QCOMPARE(d->mainFolder, QStringLiteral("tavomobile"));
        QVERIFY(!d->user && !d->learnl && !d->levelobje);

        // A second start with the file present asks nothing of the network.
        Run again;
        QCOMPARE(again.nav.depth(), 2);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void failedFetchOffersRetry()
    {
        // Has to be set before the Run exists, because its constructor already starts the fetch.
        m_server->setResponse(QStringLiteral("mobile/tolvinar.zip"), 404);
        Run run;
        QVERIFY(run.waitForScreen());
        QVERIFY(run.start()->failed());
        QCOMPARE(run.nav.depth(), 1);
        QVERIFY(!run.start()->statusText().isEmpty());

        // Without the canned 404 the server delivers the real package again, so the same start
        // view can recover: one failed request and one from the retry make 2.
        m_server->clearResponses();
        run.start()->btnRetry_clickHandler();
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 2; }, 15000));
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(m_server->requests().size(), 2);
    }

    // A file the start-up cannot use is set aside and fetched again like a
    // missing one: a kill while it was written, garbage, a foreign database.
    void unreadableDatabaseIsFetchedAgain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("0 bytes") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("tables missing") << "foreign";
    }

    void unreadableDatabaseIsFetchedAgain()
    {
        QFETCH(QString, kind);
        const QString path = SqLite::databasePath();
        // Starts from a good database in each case and then damages it, so the damage is the only
        // difference from a normal start.
        QVERIFY(writeShippedDatabase(path, sampleLangs()));
        QFile f(path);
        if (kind == QStringLiteral("empty")) {
            QVERIFY(f.resize(0));
        } else if (kind == QStringLiteral("truncated")) {
            QVERIFY(f.resize(f.size() / 3));
        } else if (kind == QStringLiteral("garbage")) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
            f.close();
        } else {
            // This leaves a valid SQLite file without the expected tables. It can be opened like
            // any other, so only a check of its tables can reject it.
            QVERIFY(QFile::remove(path));
            execSql(QStringLiteral("CREATE TABLE other (a INTEGER)"));
        }
        Run run;
        QVERIFY(run.waitForScreen());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(m_server->requests(), QStringList{QStringLiteral("mobile/tolvinar.zip")});
        SqLite db;
        QVERIFY(db.tablesPresent());
        QVERIFY(db.langObjeExists());
        // The rejected file is renamed with this suffix rather than deleted, and the fresh
        // database takes its old place.
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".unreadable")));
    }

    // The message names the cause: the connection only when it is the cause.
    void failureTextNamesTheCause_data()
    {
        // Status 0 is not an HTTP status but marks the row in which no server is reached. Likewise
        // the body "zip" is a marker, replaced in the test by a real archive.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::newRow("no server") << 0 << QByteArray() << "DB_DOWNLOAD_FAILED";
        QTest::newRow("not an archive") << 200 << QByteArray("<html>") << "DB_UNREADABLE";
        QTest::newRow("archive of no database") << 200 << QByteArray("zip") << "DB_UNREADABLE";
    }

    void failureTextNamesTheCause()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        // Kept so that the row without a server can put it back; the variable belongs to the whole
        // process and would otherwise affect later tests.
        const QByteArray url = qgetenv("TOLVINAR_CONTENT_URL");
        if (status == 0) {
            qputenv("TOLVINAR_CONTENT_URL", "http://127.0.0.1:1/");
        } else if (body == "zip") {
            QTemporaryDir work;
            const QString zip = work.filePath(QStringLiteral("db.zip"));
            // The archive itself is valid and holds a file of the right name, but its 2048 bytes
            // are no database. Unpacking succeeds and the failure comes only afterwards.
            QVERIFY(writeZip(zip, {{QStringLiteral("tolvinar.db"), QByteArray(2048, 'x')}}));
            QFile f(zip);
            QVERIFY(f.open(QIODevice::ReadOnly));
            m_server->setResponse(QStringLiteral("mobile/tolvinar.zip"), status, f.readAll());
        } else {
            m_server->setResponse(QStringLiteral("mobile/tolvinar.zip"), status, body);
        }
        Run run;
        QVERIFY(run.waitForScreen());
        // Put back before the checks below, which leave the function when they fail, and before
        // the retry, which has to reach the server.
        qputenv("TOLVINAR_CONTENT_URL", url);
        QVERIFY(run.start()->failed());
        QCOMPARE(run.start()->statusText(), Texts::alert(key.toLatin1().constData()));
        QCOMPARE(run.nav.depth(), 1);
        // Fetched once: a package that brings no usable database is not fetched in a loop.
        QCOMPARE(m_server->requests().size(), status == 0 ? 0 : 1);

        m_server->clearResponses();
        run.start()->btnRetry_clickHandler();
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 2; }, 15000));
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
    }

    void firstScreen_data()
    {
        // The home view giris needs all three: an active learner, an active level and the sounds
        // folder. Without a learner the answer is Member_Ship whatever else is there; with a
        // learner but without a level or sounds it is Konular.
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("level");
        QTest::addColumn<bool>("sounds");
        QTest::addColumn<bool>("folders"); // the content folders are there already
        QTest::addColumn<QString>("view");
        QTest::newRow("learner, level, sounds") << true << true << true << true << "giris";
        QTest::newRow("learner, level, no sounds") << true << true << false << true << "Konular";
        QTest::newRow("learner, level, no folders yet")
            << true << true << false << false << "Konular";
        QTest::newRow("learner, no level") << true << false << true << true << "Konular";
        QTest::newRow("no learner") << false << true << true << true << "Member_Ship";
        QTest::newRow("no learner, no folders yet")
            << false << true << false << false << "Member_Ship";
    }

    void firstScreen()
    {
        QFETCH(bool, user);
        QFETCH(bool, level);
        QFETCH(bool, sounds);
        QFETCH(bool, folders);
        QFETCH(QString, view);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // The learner's row is written in either case and only isactive differs, so a stored but
        // inactive learner must count as none. The level row below works the same way.
        execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (4, 'ayse', 7, 2, 'form', %1)")
                    .arg(user ? 1 : 0));
        // Level 3 of German is active; its own sounds are not what counts.
        execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                               "isactive, levelpoint) VALUES (4, 3, 3, 1, %1, 12)")
                    .arg(level ? 1 : 0));
        if (folders)
            QDir().mkpath(m_device->storage() + QStringLiteral("/tavomobile/sesler"));
        // mkpath also creates the parent folders, so this row would have the content folder even
        // without the step above.
        if (sounds)
            QDir().mkpath(m_device->storage() + QStringLiteral("/tavomobile/sesler/korece"));
        QStringList foreseen;
        {
            // Asked before the run, while the device is still in the state the start-up will find,
            // since the start-up itself creates folders. The inner block destroys this database
            // object before the Run begins.
            SqLite db;
            foreseen = Start::firstScreenUis(db);
        }

        Run run;
        QCOMPARE(run.top(), view);
        // The look-ahead compiles the visuals of what the start-up shows first.
        QStringList shown{run.nav.activeView()->uiPath()};
        if (auto *membership = qobject_cast<Member_Ship *>(run.nav.activeView()))
            shown << membership->currentPanel()->uiPath();
        QCOMPARE(foreseen, shown);
        QVERIFY(m_server->requests().isEmpty());
        const ViewData *d = run.nav.activeView()->data;
        QCOMPARE(bool(d->user), user);
        if (user)
            QCOMPARE(d->user->id, 4);
        const bool home = view == QStringLiteral("giris");
        // The level and lesson are filled in only on the way to the home view. A learner with an
        // active level but no sounds lands on Konular with both unset.
        QCOMPARE(bool(d->levelobje), home);
        QCOMPARE(bool(d->lessonNo), home);
        if (!user) {
            QVERIFY(!d->mainl && !d->learnl);
        }
        if (home) {
            QCOMPARE(d->levelobje->levelno, 3);
            QCOMPARE(d->levelobje->levelpoint, 12);
            QCOMPARE(*d->lessonNo, 3);
            QCOMPARE(d->mainl->sortlang, QStringLiteral("arb"));
            // The learning language comes from the active level, which is 3, and not from the 2 in
            // the learner's own row. The main language does come from that row.
            QCOMPARE(d->learnl->id, 3);
        }
    }

    void locale_data()
    {
        // Only the first entry decides: en-US followed by tr-TR stays English. Turkish is chosen
        // if that entry has the language tr, in either case of letters, or the region TR, as in
        // en-TR. Everything else, an empty list included, falls back to en_US.
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("locale");
        QTest::newRow("tr-TR") << QStringList{"tr-TR"} << "tr_TR";
        QTest::newRow("tr") << QStringList{"tr"} << "tr_TR";
        QTest::newRow("TR") << QStringList{"TR"} << "tr_TR";
        QTest::newRow("en-TR") << QStringList{"en-TR", "tr"} << "tr_TR";
        QTest::newRow("en-US") << QStringList{"en-US", "tr-TR"} << "en_US";
        QTest::newRow("de-DE") << QStringList{"de-DE"} << "en_US";
        QTest::newRow("pt-BR") << QStringList{"pt-BR"} << "en_US";
        QTest::newRow("none") << QStringList{} << "en_US";
    }

    void locale()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, locale);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // The start-up chooses the locale inside the Run's constructor, so the languages have to
        // be set first.
        Device::setPreferredLanguages(languages);
        Run run;
        QCOMPARE(Texts::locale(), locale);
        // The bundles of that locale are the ones in use.
        const QString retry = locale == QStringLiteral("tr_TR") ? QStringLiteral("Yeniden dene")
                                                                : QStringLiteral("Try again");
        QCOMPARE(Texts::button("RETRY"), retry);
    }

    void noScreenWithoutContentFolder()
    {
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // A file where the content folder belongs: the folder cannot be made.
        QDir().mkpath(m_device->storage());
        // The parent folder is made first, because opening a file for writing does not create
        // missing folders.
        QFile blocker(m_device->storage() + QStringLiteral("/tavomobile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Run run;
        // Nothing is waited for: with the database present the start-up has already given up when
        // the constructor returns.
        QCOMPARE(run.nav.depth(), 1);
        QCOMPARE(run.top(), QStringLiteral("Start"));
    }

    // A folder the start-up needs cannot be made: the start view says which
    // and why, and its retry goes on once the cause is gone.
    void folderThatCannotBeMadeSaysWhy_data()
    {
        // The blocked path and the folder named in the message differ when the obstacle lies
        // higher up, as with a file at tolvinar when tolvinar/tavomobile is wanted. The last
        // column is false where the documents side is blocked, since the database lives in that
        // very folder.
        QTest::addColumn<QString>("blocked"); // relative to HOME
        QTest::addColumn<QString>("folder");  // the folder named, relative to HOME
        QTest::addColumn<bool>("readOnly");   // a read-only folder, not a file, blocks it
        QTest::addColumn<bool>("database");   // the database file is there
        QTest::newRow("file in place of the content folder")
            << ".local/share/tolvinar/tavomobile"
            << ".local/share/tolvinar/tavomobile" << false << true;
        QTest::newRow("file in place of the storage folder")
            << ".local/share/tolvinar"
            << ".local/share/tolvinar/tavomobile" << false << true;
        QTest::newRow("file in place of the database folder")
            << "Documents/org.tolvinar.global"
            << "Documents/org.tolvinar.global" << false << false;
        QTest::newRow("read-only data folder")
            << ".local/share"
            << ".local/share/tolvinar/tavomobile" << true << true;
        QTest::newRow("read-only documents") << "Documents"
                                             << "Documents/org.tolvinar.global" << true << false;
    }

    void folderThatCannotBeMadeSaysWhy()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, folder);
        QFETCH(bool, readOnly);
        QFETCH(bool, database);
        // Root may write into a folder whatever its permission bits say, so nothing would be
        // blocked and the start-up would succeed.
        if (readOnly && geteuid() == 0)
            QSKIP("permissions do not bind root");
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
        // Has to happen before the obstacle is set up, because afterwards folders on the way may
        // no longer be writable.
        if (database)
            QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        const QString home = m_device->home() + u'/';
        const QString blocker = home + blocked;
        if (readOnly) {
            QVERIFY(QDir().mkpath(blocker));
            // Read and execute still allow the folder to be entered and listed; only creating
            // something in it fails.
            QVERIFY(QFile::setPermissions(blocker, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(blocker).path()));
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Run run;
        QVERIFY(run.waitForScreen());
        QVERIFY(run.start()->failed());
        QCOMPARE(run.nav.depth(), 1);
        QString why = readOnly ? QStringLiteral("The folder %1 cannot be written to. Allow "
                                                "writing there, then try again.")
                               : QStringLiteral("A file is in its place: %1. Move or delete "
                                                "that file, then try again.");
        // The file sits exactly where the folder belongs, so its path is already in the first
        // sentence. This text has no %1, and arg(blocker) below leaves its wording unchanged.
        if (blocked == folder)
            why = QStringLiteral("A file of that name is in its place. Move or delete that file, "
                                 "then try again.");
        QCOMPARE(run.start()->statusText(),
                 QStringLiteral("Tolvinar cannot create its folder %1. ").arg(home + folder) +
                     why.arg(blocker));
        // The folders come before the fetch: even the rows without a database must not have asked
        // the server for anything.
        QVERIFY(m_server->requests().isEmpty());

        if (readOnly)
            QVERIFY(QFile::setPermissions(blocker,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        else
            QVERIFY(QFile::remove(blocker));
        run.start()->btnRetry_clickHandler();
        // In the rows without a database the retry still has to fetch one, so the screen is waited
        // for.
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 2; }, 15000));
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QVERIFY(QFileInfo(m_device->storage() + QStringLiteral("/tavomobile/sesler")).isDir());
    }

    // What a kill or a useless package left in the database folder is gone
    // after the next start; files set aside as unreadable stay.
    void leftoversInTheDatabaseFolderAreCleared_data()
    {
        QTest::addColumn<bool>("database");
        QTest::newRow("killed before the archive was deleted") << true;
        QTest::newRow("a package without the database unpacked here") << false;
    }

    void leftoversInTheDatabaseFolderAreCleared()
    {
        QFETCH(bool, database);
        const QDir folder(SqLite::databaseFolder());
        // mkpath makes the database folder itself as well, and "sub" must exist before sub/a.txt
        // can be written into it.
        QVERIFY(folder.mkpath(QStringLiteral(".unpacking/1")));
        QVERIFY(folder.mkpath(QStringLiteral("sub")));
        if (database)
            QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        for (const char *name :
             {"file.zip", "file.zip.Ab12Cd", "readme.txt", "sub/a.txt", "tolvinar.db.unreadable"}) {
            QFile f(folder.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("left");
        }
        Run run;
        QVERIFY(run.waitForScreen());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        // With a working database nothing is fetched, so the clearing cannot depend on a download
        // taking place.
        QCOMPARE(m_server->requests().size(), database ? 0 : 1);
        // Files of unknown use beside a database that works are not ours to judge.
        QStringList expected{"tolvinar.db", "tolvinar.db.unreadable"};
        // Beside a working database only the start-up's own leftovers go: the archive, its
        // suffixed sibling and .unpacking. Without a database, readme.txt and sub are cleared as
        // well.
        if (database)
            expected << "readme.txt"
                     << "sub";
        expected.sort();
        QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // SQLite keeps these side files next to a database in write-ahead logging mode while it is
        // in use, so whether they exist says nothing about the clearing.
        left.removeAll(QStringLiteral("tolvinar.db-wal"));
        left.removeAll(QStringLiteral("tolvinar.db-shm"));
        left.sort();
        QCOMPARE(left, expected);
    }

    // Served as the database package, an archive without the database leaves
    // nothing behind, and the retry fetches it again.
    void packageWithoutTheDatabaseLeavesNothing()
    {
        QTemporaryDir work;
        const QString zip = work.filePath(QStringLiteral("db.zip"));
        QVERIFY(writeZip(
            zip, {{QStringLiteral("readme.txt"), "hello"}, {QStringLiteral("sub/a.txt"), "a"}}));
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_server->setResponse(QStringLiteral("mobile/tolvinar.zip"), 200, f.readAll());
        Run run;
        QVERIFY(run.waitForScreen());
        QVERIFY(run.start()->failed());
        const QDir folder(SqLite::databaseFolder());
        // Hidden entries are listed too, so a forgotten .unpacking folder would fail this as
        // surely as readme.txt or sub.
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        m_server->clearResponses();
        run.start()->btnRetry_clickHandler();
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 2; }, 15000));
        QVERIFY(folder.exists(QStringLiteral("tolvinar.db")));
        // The retry succeeds with the real package, and nothing of the useless one may have come
        // back with it.
        QVERIFY(!folder.exists(QStringLiteral("readme.txt")));
    }

    void returnToFirstViewRunsStartUpAgain()
    {
        Run run;
        QVERIFY(run.waitForScreen());
        ViewData *first = run.nav.session();
        // With the database gone, going back to the first view needs a second fetch, which makes
        // the repeated start-up visible in the request count.
        QDir(SqLite::databaseFolder()).removeRecursively();
        const QString content = m_device->storage() + QStringLiteral("/tavomobile/sesler/keep");
        QDir().mkpath(content);

        run.nav.popToFirstView();
        // The stack is down to the start view while the new fetch is still under way; the screen
        // follows only after the wait.
        QCOMPARE(run.nav.depth(), 1);
        QVERIFY(run.waitForScreen());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(m_server->requests().size(), 2); // fetched afresh
        // A new session may be allocated at the address of the old one, so different pointers
        // cannot be demanded alone. With equal addresses the active view must at least hold the
        // navigator's current session.
        QVERIFY(run.nav.session() != first || run.nav.activeView()->data == run.nav.session());
        QVERIFY(QFileInfo::exists(content)); // downloaded content stays
    }
};

// StartTest has Q_OBJECT in a source file, so the moc output has to be included after the class
// definition, as done below.
TOLVINAR_TEST_MAIN(StartTest)
#include "tst_start.moc"
