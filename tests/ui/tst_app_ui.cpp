/*
 * Starts the whole application in a window against a local HTTP server and checks where start-up
 * leads: progress, a retry after a failure, the right first view, and the files and fonts that
 * view needs. Tests that start it first make a FreshDevice, then prepare files on it or answers on
 * the server, and only then call start. They follow progress through the navigator, where depth 2
 * means that a first screen lies on top of the start view. One server is shared by all tests.
 */
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "ZipWriter.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "tolvinar.h"
#include "views/Konular.h"
#include "views/Member_Ship.h"
#include "views/Start.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

class AppUiTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Declared after m_root, so it is destroyed first, while the folder it was given still exists.
    std::unique_ptr<StaticHttpServer> m_server;

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        m_server = startDatabaseServer(m_root.path());
        // When this fails, Qt Test runs none of the test functions, so init and the tests can use
        // m_server without a null check.
        QVERIFY(m_server);
    }

    // Runs before each data row as well, so an answer set by one test, such as the 404 below, does
    // not reach the next.
    void init() { m_server->clearResponses(); }

    void firstStartShowsProgressThenFirstScreen_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("tr") << QStringList{QStringLiteral("tr-TR")};
        QTest::newRow("en") << QStringList{QStringLiteral("en-US")};
    }

    void firstStartShowsProgressThenFirstScreen()
    {
        QFETCH(QStringList, languages);
        FreshDevice device;
        Device::setPreferredLanguages(languages);
        m_server->setThrottle(256, 100); // slow enough to see the bar
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QCOMPARE(window->width(), 400);
        QCOMPARE(window->height(), 700);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(UiDriver::find(window, QStringLiteral("range")));
        UiDriver::screenshot(window,
                             QStringLiteral("start-downloading-") + QTest::currentDataTag());
        // Lifts the throttle once the bar has been seen, so that the fetch can end within the 30
        // seconds allowed below.
        m_server->setThrottle(0, 0);
        QVERIFY(QTest::qWaitFor([&] { return app.navigator()->depth() == 2; }, 30000));
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("Member_Ship")) != nullptr; },
            5000));
        const QString shot =
            UiDriver::screenshot(window, QStringLiteral("first-screen-") + QTest::currentDataTag());
        QImage image(shot);
        // grabWindow delivers device pixels: at a ratio of 2 the 400 x 700 window gives an 800 x
        // 1400 image. A picture that was not saved loads as a null image and fails here too.
        QCOMPARE(image.size(), QSize(400, 700) * window->devicePixelRatio());
    }

    void failedFetchShowsRetryThatWorks()
    {
        FreshDevice device;
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
        // Set before start, so that the very first fetch already meets the 404.
        m_server->setResponse(QStringLiteral("mobile/tolvinar.zip"), 404);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *start = qobject_cast<Start *>(app.navigator()->activeView());
        QVERIFY(start);
        QVERIFY(QTest::qWaitFor([&] { return start->failed(); }, 15000));
        // The failed flag and the visible button are waited for separately, as the flag alone does
        // not prove that the user can retry.
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("btnRetry")) != nullptr; }, 5000));
        UiDriver::screenshot(window, QStringLiteral("start-failed"));

        // Has to come before the click, or the retry would meet the same 404.
        m_server->clearResponses();
        QVERIFY(UiDriver::click(window, QStringLiteral("btnRetry")));
        QVERIFY(QTest::qWaitFor([&] { return app.navigator()->depth() == 2; }, 15000));
    }

    // A file where the content folder belongs: the start view names it and
    // its retry works once the file is gone.
    void blockedContentFolderShowsWhy()
    {
        FreshDevice device;
        Device::setPreferredLanguages(QStringList{QStringLiteral("tr-TR")});
        // With a database already in place, the blocked folder is the one obstacle left on the way
        // to the first screen.
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        const QString blocker = device.storage() + QStringLiteral("/tavomobile");
        // Makes the parent folder only; the last part of the path is then created as a plain file,
        // so no folder of that name can be made.
        QVERIFY(QDir().mkpath(device.storage()));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("btnRetry")) != nullptr; }, 5000));
        QVERIFY(UiDriver::find(window, QStringLiteral("statusText"))
                    ->property("text")
                    .toString()
                    .contains(blocker));
        UiDriver::screenshot(window, QStringLiteral("start-folder-blocked-tr"));

        QVERIFY(QFile::remove(blocker));
        QVERIFY(UiDriver::click(window, QStringLiteral("btnRetry")));
        QVERIFY(QTest::qWaitFor([&] { return app.navigator()->depth() == 2; }, 15000));
    }

    // A file the start-up cannot use is set aside whole and fetched again,
    // though the application opens the database while its window loads.
    void unusableDatabaseIsSetAsideAndFetched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("database"); // else kept byte for byte
        QTest::newRow("not a database") << QByteArray(4096, 'x') << false;
        QByteArray tableless;
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("other.db"));
            {
                // The path doubles as the connection name, which keeps this connection apart from
                // the default one and from others in the process.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (id INTEGER)")));
            }
            // The handle must be out of scope before its connection is removed, otherwise Qt warns
            // that the connection is still in use. The file is closed by then, so the bytes read
            // next are complete.
            QSqlDatabase::removeDatabase(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            tableless = file.readAll();
        }
        QTest::newRow("tables missing") << tableless << true;
    }

    void unusableDatabaseIsSetAsideAndFetched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, database);
        FreshDevice device;
        // QFile does not create missing folders, so on a fresh device the open below would fail
        // without this.
        QVERIFY(QDir().mkpath(SqLite::databaseFolder()));
        QFile file(SqLite::databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        {
            // The inner scope ends the application before the set-aside file is opened and
            // checked.
            tolvinar app;
            QVERIFY(app.start());
            QVERIFY(QTest::qWaitFor([&] { return app.navigator()->depth() == 2; }, 15000));
            QCOMPARE(app.navigator()->activeView()->viewName(), QStringLiteral("Member_Ship"));
        }
        const QString aside = SqLite::databasePath() + QStringLiteral(".unreadable");
        // A valid SQLite file may change when it is merely opened, for example in its header, so
        // here only the notes table has to survive. The 4096 x characters have to come back
        // unchanged.
        if (database) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), aside);
                db.setDatabaseName(aside);
                QVERIFY(db.open());
                QVERIFY(db.tables().contains(QStringLiteral("notes")));
            }
            QSqlDatabase::removeDatabase(aside);
        } else {
            QFile file(aside);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        // The set-aside file held none of these tables, so finding them and at least one language
        // shows that a new database took its place.
        SqLite fetched;
        QVERIFY(fetched.tablesPresent());
        QVERIFY(!fetched.getLangs().isEmpty());
    }

    // The pictures and sounds that screens name by path ship inside the program.
    void shippedFiles_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *name :
             {"assets/status/info128.png", "assets/status/warning128.png",
              "assets/status/question128.png", "sound/win.mp3", "sound/sec.mp3", "sound/geri.mp3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void shippedFiles()
    {
        QFETCH(QString, path);
        // The prefix selects Qt's resource system, so sound/win.mp3 is read as :/sound/win.mp3
        // from the binary, not from disk.
        QFile file(QStringLiteral(":/") + path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 100);
    }

    // The fonts made ahead for the first screen are those its texts show:
    // one missing from the list is made on the first frame's way, one the
    // screen does not show is made for nothing.
    void firstScreenFontsAreMadeAhead_data()
    {
        QTest::addColumn<bool>("learner");
        QTest::newRow("membership") << false;
        QTest::newRow("level list") << true;
    }
    void firstScreenFontsAreMadeAhead()
    {
        QFETCH(bool, learner);
        FreshDevice device;
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        if (learner) {
            execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, "
                                   "usertype, isactive) VALUES (4, 'ayse', 1, 2, 'form', 1)"));
            // Both dereferences need a value: the row above is active, so activeMemberExists finds
            // it, and language 2 must be among the sample languages. All this is done before
            // start, which chooses the first view by the active member.
            SqLite db;
            db.levelExecute(*db.activeMemberExists(), *db.getLangByID(2));
        }
        tolvinar app;
        QVERIFY(app.start());
        QCOMPARE(app.navigator()->activeView()->viewName(),
                 learner ? QStringLiteral("Konular") : QStringLiteral("Member_Ship"));
        QVERIFY(UiDriver::waitSettled(app.window()));

        const QString family = QGuiApplication::font().family();
        // Builds the key by which fonts are compared: 16 pixels bold gives "16b", regular "16 ".
        // The family is checked on its own and left out.
        auto name = [](const QFont &font) {
            return QString::number(font.pixelSize()) + (font.bold() ? u'b' : u' ');
        };
        QStringList listed;
        for (const QFont &font :
             learner ? Konular::firstFrameFonts() : Member_Ship::firstFrameFonts()) {
            QCOMPARE(font.family(), family);
            listed << name(font);
        }
        QStringList shown;
        // A std::function, because a lambda held in an auto variable cannot call itself by name.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // Matched by class name, since QQuickText is not part of Qt's public C++ API. Hidden
            // and empty texts draw no glyphs and so need no font.
            if (item->inherits("QQuickText") && item->isVisible() &&
                !item->property("text").toString().isEmpty()) {
                const QFont font = item->property("font").value<QFont>();
                // On a mismatch this returns from the lambda only: the failure is recorded, but
                // the walk goes on with the other items.
                QCOMPARE(font.family(), family);
                shown << name(font);
            }
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(app.window()->contentItem());
        // Both lists become sorted sets, so order and repeats do not count: three texts in "16b"
        // match one listed entry. The comparison then fails for a font missing on either side.
        listed.removeDuplicates();
        listed.sort();
        shown.removeDuplicates();
        shown.sort();
        QCOMPARE(shown, listed);
    }

    // The empty start view is never uncovered: back on the first screen quits.
    void backKeyOnFirstScreenQuits()
    {
        FreshDevice device;
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        tolvinar app;
        QVERIFY(app.start());
        // Checked without waiting: with the database in place, the first screen is up when start
        // returns.
        QCOMPARE(app.navigator()->depth(), 2);
        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        // Connected before the key press, because the signal comes during keyClick; that is also
        // why the count is read without a wait.
        QSignalSpy quit(app.navigator(), &Navigator::quitting);
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QCOMPARE(quit.size(), 1);
        QCOMPARE(app.navigator()->depth(), 2);
    }
};

TOLVINAR_TEST_MAIN(AppUiTest)
#include "tst_app_ui.moc"
