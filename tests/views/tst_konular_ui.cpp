/*
 * Runs the built application in a real window and checks the level list as a learner sees it: its
 * rows, the level card, the menu, the back key and taps. A case sets the locale, creates a
 * FreshDevice, edits the learner's rows with SQL and then starts App, because the rows have to be
 * in place before the list is shown. From there it clicks items by object name through UiDriver,
 * waits for the resulting items or pop-ups, and compares item properties, the navigator's depth
 * and the database. The content server started in initTestCase is shared by the cases, so a case
 * that alters one of its responses has to clear it again.
 */
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/lessons/lessonCart.h"
#include "platform/Device.h"
#include "platform/PopUp.h"
#include "platform/QmlHost.h"
#include "tolvinar.h"

#include <QColor>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// The plugin is linked in statically, so nothing loads it at run time. Without this import its QML
// types would not be registered and the window's QML could not be created.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

using namespace levelfixture;

namespace {
// Owns the application for the length of one test; window and nav are borrowed from it and stay
// null until start() gets that far. The tests declare FreshDevice before App, so the application
// is destroyed first and the device after it.
struct App {
    tolvinar application;
    QQuickWindow *window = nullptr;
    Navigator *nav = nullptr;

    // The pointers are read after application.start() has succeeded, since window and navigator
    // are asked of a started application. A false result can also mean that the window was not
    // exposed in time; in that case both pointers are already set.
    bool start()
    {
        if (!application.start())
            return false;
        window = application.window();
        nav = application.navigator();
        return QTest::qWaitForWindowExposed(window);
    }
    // Asks the navigator anew on each call, so the answer follows pushes and pops. The result is
    // null when another view is active, and nav must already be set by start().
    Konular *konular() const { return qobject_cast<Konular *>(nav->activeView()); }
    // Runs the event loop until the item can be found or the time is up. Being found does not mean
    // an item has stopped moving, so tests that click during a transition also call
    // UiDriver::waitSettled().
    bool waitFor(const QString &name, int ms = 5000) const
    {
        return QTest::qWaitFor([&] { return UiDriver::find(window, name) != nullptr; }, ms);
    }
    // An item that is not there gives a null string, and a null QString compares equal to an empty
    // one. A comparison with an empty text therefore passes both for an empty item and for none at
    // all.
    QString text(const QString &name) const
    {
        QQuickItem *item = UiDriver::find(window, name);
        return item ? item->property("text").toString() : QString();
    }
};
} // namespace

class KonularUiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StaticHttpServer> m_server;

    // The row names equal the codes. shot() builds file names from the current row's name, so the
    // two locales write separate screenshots.
    static void addLocales()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    // Sets the language code and the preferred-language list together so that they agree. Any code
    // other than "tr" gets en-US as its preferred language. The tests call this before the
    // application starts.
    static void setLocale(const QString &code)
    {
        Device::setLanguageCode(code);
        Device::setPreferredLanguages(
            QStringList{code == QStringLiteral("tr") ? QStringLiteral("tr-TR") : "en-US"});
    }
    // For example, shot("card") in the "tr" row gives konular-card-tr. A test without data rows
    // has no tag and would end up with a trailing dash, so those tests pass a complete name to
    // screenshot() instead.
    static QString shot(const QString &name)
    {
        return QStringLiteral("konular-") + name + u'-' +
               QString::fromLatin1(QTest::currentDataTag());
    }

private Q_SLOTS:
    // The archive check comes first so that an unprepared tree stops the run with a hint instead
    // of failing later as a download error. The server takes its address in listen(), so the
    // content URL can be exported only after that, and it must be exported before the first App
    // starts. The probe URL also points at this machine.
    void initTestCase()
    {
        tolvinar::prepareApplication();
        const QString tree = QStringLiteral(TOLVINAR_BINARY_DIR "/test-output/content-small");
        QVERIFY2(QFileInfo::exists(tree + QStringLiteral("/mobile/resimler/1.zip")),
                 "run the content_small fixture first");
        m_server = std::make_unique<StaticHttpServer>(tree);
        QVERIFY(m_server->listen());
        qputenv("TOLVINAR_CONTENT_URL", m_server->baseUrl().toUtf8());
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        Device::setScreenDensity(160);
    }

    // Start -> level list -> level card -> download -> start -> level home.
    void learnersRoad_data() { addLocales(); }
    void learnersRoad()
    {
        QFETCH(QString, code);
        setLocale(code);
        FreshDevice device;
        learner(1, {2});
        // Opens levels 1 to 3 with 60, 120 and 180 points. Level 1 therefore has to read 160/60 in
        // its label below.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1, levelpoint = levelid * 60 "
                                    "WHERE levelid <= 3")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.konular());
        QVERIFY(app.waitFor(QStringLiteral("level1")));
        QCOMPARE(app.text(QStringLiteral("lbllang")),
                 code == "tr" ? QStringLiteral("İngilizce") : "English");
        QCOMPARE(app.text(QStringLiteral("label")), QStringLiteral("Level:1   160/60"));
        // The title's line only where titles show.
        QCOMPARE(app.text(QStringLiteral("mesaj")),
                 code == "tr" ? QStringLiteral("Seviye 1") : QString());
        UiDriver::screenshot(app.window, shot(QStringLiteral("list")));

        QVERIFY(UiDriver::click(app.window, QStringLiteral("level1")));
        QVERIFY(app.waitFor(QStringLiteral("btnLoad")));
        auto *card = app.konular()->findChild<lessonCart *>();
        QVERIFY(card);
        // Before the download there is no Update item at all, while Start exists but is disabled.
        // The two checks differ for that reason: one looks for absence, the other for the enabled
        // state.
        QVERIFY(!UiDriver::find(app.window, QStringLiteral("btnUpdate")));
        QVERIFY(!UiDriver::find(app.window, QStringLiteral("btnStart"))->isEnabled());
        UiDriver::screenshot(app.window, shot(QStringLiteral("card")));

        QVERIFY(UiDriver::click(app.window, QStringLiteral("btnLoad")));
        QVERIFY(QTest::qWaitFor([&] { return card->btnStartEnabled(); }, 20000));
        QVERIFY(app.waitFor(QStringLiteral("btnUpdate")));
        QVERIFY(!UiDriver::find(app.window, QStringLiteral("rngLoad")));
        UiDriver::screenshot(app.window, shot(QStringLiteral("card-ready")));

        // Opened again, the card finds the content on the device and offers
        // Update beside Start.
        QVERIFY(UiDriver::click(app.window, QStringLiteral("kapat")));
        // Closing the card destroys it after a delay, so this waits until the view has no
        // lessonCart child. The card pointer fetched earlier dangles from here on and must not be
        // used again.
        QVERIFY(QTest::qWaitFor([&] { return !app.konular()->findChild<lessonCart *>(); }));
        QVERIFY(UiDriver::waitSettled(app.window));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("level1")));
        QVERIFY(app.waitFor(QStringLiteral("btnUpdate")));
        QVERIFY(UiDriver::find(app.window, QStringLiteral("btnUpdate"))->isEnabled());
        UiDriver::screenshot(app.window, shot(QStringLiteral("card-on-device")));

        // An update the server cannot serve keeps the level: its message, Update
        // to try again, and Start as before.
        m_server->setResponse(QStringLiteral("mobile/sesler/ingilizce/1.zip"), 500);
        // The failing response is set before this click, so the update meets it on its way through
        // the files.
        QVERIFY(UiDriver::click(app.window, QStringLiteral("btnUpdate")));
        QVERIFY(app.waitFor(QStringLiteral("txtMessage"), 20000));
        // Cleared once the message is up. The server object outlives this test, and the next data
        // row downloads the same level again.
        m_server->clearResponses();
        QVERIFY(UiDriver::find(app.window, QStringLiteral("btnUpdate"))->isEnabled());
        QVERIFY(UiDriver::find(app.window, QStringLiteral("btnStart"))->isEnabled());
        UiDriver::screenshot(app.window, shot(QStringLiteral("card-update-failed")));

        QVERIFY(UiDriver::click(app.window, QStringLiteral("btnStart")));
        // The level list sits at depth 2, so a depth of 3 means that Start pushed exactly one view
        // on top of it. The checks that follow make sure the new view and the database agree on
        // level 1.
        QVERIFY(QTest::qWaitFor([&] { return app.nav->depth() == 3; }));
        QCOMPARE(app.nav->activeView()->viewName(), QStringLiteral("giris"));
        const ViewData *d = app.nav->activeView()->data;
        QCOMPARE(*d->lessonNo, 1);
        QCOMPARE(d->levelobje->levelno, 1);
        QCOMPARE(
            scalar(QStringLiteral("SELECT levelid FROM userlevels WHERE isactive = 1")).toInt(), 1);
        QVERIFY(app.waitFor(QStringLiteral("giris")));
        UiDriver::screenshot(app.window, shot(QStringLiteral("level-home")));
    }

    // A level the content server does not have yet: the card says so in the
    // device's language and offers Download again.
    void missingLevelSaysSo_data() { addLocales(); }
    void missingLevelSaysSo()
    {
        QFETCH(QString, code);
        setLocale(code);
        FreshDevice device;
        learner(1, {2});
        // Level 3 has to be open, because a locked level answers a tap with an alert and shows no
        // card. The missing content would then not be reached.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1 WHERE levelid <= 3")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level3")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("level3")));
        QVERIFY(app.waitFor(QStringLiteral("btnLoad")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("btnLoad")));
        QVERIFY(app.waitFor(QStringLiteral("txtMessage"), 20000));
        QCOMPARE(app.text(QStringLiteral("txtMessage")),
                 code == "tr" ? QStringLiteral("Bu seviyenin dersleri henüz hazır değil. Lütfen "
                                               "daha sonra yeniden deneyin.")
                              : "This level's lessons are not available yet. Please try again "
                                "later.");
        QVERIFY(UiDriver::find(app.window, QStringLiteral("btnLoad"))->isEnabled());
        QVERIFY(!UiDriver::find(app.window, QStringLiteral("rngLoad")));
        UiDriver::screenshot(app.window, shot(QStringLiteral("card-not-available")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("kapat")));
        QVERIFY(QTest::qWaitFor([&] { return !app.konular()->findChild<lessonCart *>(); }));
    }

    void lockedRowAndMenu_data() { addLocales(); }
    void lockedRowAndMenu()
    {
        QFETCH(QString, code);
        setLocale(code);
        FreshDevice device;
        learner(1, {2});
        // Only levels 1 and 2 are opened here, which leaves the tapped level 4 locked. The alert's
        // text must contain a 2, and no level card may appear beside it.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1 WHERE levelid <= 2")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level4")));
        QVERIFY(UiDriver::waitSettled(app.window)); // the push slide ends
        QVERIFY(UiDriver::click(app.window, QStringLiteral("level4")));
        QVERIFY(app.waitFor(QStringLiteral("alertMessageText")));
        QVERIFY(app.text(QStringLiteral("alertMessageText")).contains(u'2'));
        QVERIFY(!app.konular()->findChild<lessonCart *>());
        UiDriver::screenshot(app.window, shot(QStringLiteral("locked")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("yes")));
        QVERIFY(QTest::qWaitFor(
            [&] { return !UiDriver::find(app.window, QStringLiteral("alertMessageText")); }));

        QVERIFY(UiDriver::click(app.window, QStringLiteral("btnMenu")));
        QVERIFY(app.waitFor(QStringLiteral("menuEntry1")));
        UiDriver::screenshot(app.window, shot(QStringLiteral("menu")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("menuEntry1")));
        QVERIFY(app.waitFor(QStringLiteral("no")));
        UiDriver::screenshot(app.window, shot(QStringLiteral("reset-question")));
        QVERIFY(UiDriver::click(app.window, QStringLiteral("no")));
        QTRY_VERIFY(!UiDriver::find(app.window, QStringLiteral("no")));
        QVERIFY(UiDriver::waitSettled(app.window));
        // The answer "no" must change nothing: the list is still the view at depth 2 and the
        // database file is still on disk.
        QCOMPARE(app.nav->depth(), 2);
        QVERIFY(QFileInfo::exists(SqLite::databasePath()));
    }

    // The back key closes only what is open over the list; on the list
    // itself it quits.
    void backKey_data()
    {
        // The value is the object name of the item to click, and it doubles as the switch for the
        // expected result. An empty value means nothing is opened, and then the key has to quit.
        QTest::addColumn<QString>("open"); // what is open when back is pressed
        QTest::newRow("level card") << "level1";
        QTest::newRow("view menu") << "btnMenu";
        QTest::newRow("reset question") << "menuEntry1";
        QTest::newRow("nothing") << "";
    }
    void backKey()
    {
        QFETCH(QString, open);
        setLocale(QStringLiteral("en"));
        FreshDevice device;
        learner(1, {2});
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level1")));
        QVERIFY(UiDriver::waitSettled(app.window)); // the push slide ends
        // The reset question is asked by an entry inside the menu, so the menu has to be opened
        // first to make that entry clickable.
        if (open == u"menuEntry1")
            QVERIFY(UiDriver::click(app.window, QStringLiteral("btnMenu")));
        if (!open.isEmpty()) {
            QVERIFY(app.waitFor(open));
            QVERIFY(UiDriver::click(app.window, open));
        }
        // Adds the number of pop-ups and the menu flag, 0 or 1, to prove that one thing is open.
        // The level card gives 1 + 0 and the view menu 0 + 1. The reset question gives 1 + 0 once
        // the menu has closed behind it, which is why the comparison is retried.
        QTRY_COMPARE(app.konular()->findChildren<PopUp *>().size() + app.konular()->menuOpen(),
                     open.isEmpty() ? 0 : 1);
        // The spy starts after the set-up clicks, so it counts what the key press alone causes.
        // The count is compared directly after keyClick(), which means quitting has to be emitted
        // while the key event is handled.
        QSignalSpy quit(app.nav, &Navigator::quitting);
        QTest::keyClick(app.window, Qt::Key_Escape);
        QCOMPARE(quit.size(), open.isEmpty() ? 1 : 0);
        QCOMPARE(app.nav->depth(), 2);
        QVERIFY(!app.konular()->menuOpen());
        QTRY_VERIFY(app.konular()->findChildren<PopUp *>().isEmpty());
        QTRY_COMPARE(app.konular()->opacity(), 1.0);
        QVERIFY(QFileInfo::exists(SqLite::databasePath()));
    }

    // One tap, one action: a double tap on the menu button leaves the menu
    // open; a double tap on an entry does not reach the row below.
    void doubleTaps()
    {
        setLocale(QStringLiteral("en"));
        FreshDevice device;
        learner(1, {2});
        // With all levels open, a second tap that fell through to a row would open a level card,
        // and the checks for lessonCart below would catch it.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("btnMenu")));
        QVERIFY(UiDriver::waitSettled(app.window)); // the push slide ends
        // Gives an item's middle in scene coordinates, which is what the mouse functions take for
        // this window. The point is computed once before a double tap, because the first tap may
        // remove the item and the second must still land on the same spot. An item that is not
        // found gives the point (0, 0).
        auto centre = [&](const QString &name) {
            QQuickItem *item = UiDriver::find(app.window, name);
            return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                        : QPoint();
        };
        const QPoint menu = centre(QStringLiteral("btnMenu"));
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, menu);
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, menu, 80);
        QVERIFY(app.konular()->menuOpen());
        QVERIFY(app.waitFor(QStringLiteral("menuEntry0")));
        UiDriver::screenshot(app.window, QStringLiteral("konular-menu-after-double-tap"));

        QTRY_VERIFY(!app.nav->inputHeld()); // a later tap, not the double tap's
        const QPoint entry = centre(QStringLiteral("menuEntry0"));
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, entry);
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, entry, 80);
        // Checked twice: as soon as the first pop-up exists, and again after the input hold has
        // ended and the window has settled. A late effect of the second tap shows up in the second
        // round.
        QTRY_COMPARE(app.konular()->findChildren<PopUp *>().size(), 1);
        QVERIFY(!app.konular()->findChild<lessonCart *>());
        QTRY_VERIFY(!app.nav->inputHeld());
        QVERIFY(UiDriver::waitSettled(app.window));
        QCOMPARE(app.konular()->findChildren<PopUp *>().size(), 1);
        QVERIFY(!app.konular()->findChild<lessonCart *>());
    }

    // Where titles show, a level without one has no second line and its
    // label stands in the middle of the row; one with a title has its label
    // above the middle. Also in rows reused from a level of the other kind.
    void untitledLevelsShowNoSecondLine()
    {
        setLocale(QStringLiteral("tr"));
        FreshDevice device;
        learner(1, {2});
        // Blanks the titles of levels 3, 6, 9 and so on. Titled and untitled rows then lie next to
        // each other, and scrolling reuses rows of one kind for the other.
        QVERIFY(exec(QStringLiteral("UPDATE levels SET title = '' WHERE id % 3 = 0")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level1")));
        auto *list = UiDriver::find(app.window, QStringLiteral("sdcKonular"));
        QVERIFY(list);
        auto *content = list->property("contentItem").value<QQuickItem *>();
        // Counts row checks, not distinct levels, since a row may be in sight at two scroll
        // positions. A quarter of the 180 levels is 45, the least the loop has to reach; without
        // this count a filter that matched nothing would pass.
        int checked = 0;
        for (qreal y = 0; y < list->property("contentHeight").toReal() / 4; y += 170) {
            list->setProperty("contentY", y);
            QVERIFY(UiDriver::waitFrame(app.window));
            for (QQuickItem *row : content->childItems()) {
                // Keeps rows that overlap the visible stretch from y to y + height. At y = 170 a
                // row ending at 170 is skipped and one ending at 171 is checked. The name test
                // leaves out the content item's other children.
                if (!row->isVisible() || !row->objectName().startsWith(QStringLiteral("level")) ||
                    row->y() + row->height() <= y || row->y() >= y + list->height())
                    continue;
                const int no = row->objectName().mid(5).toInt();
                auto *label = row->findChild<QQuickItem *>(QStringLiteral("label"));
                auto *title = row->findChild<QQuickItem *>(QStringLiteral("mesaj"));
                QVERIFY(label && title && label->height() > 0);
                if (no % 3 == 0) {
                    QVERIFY2(!title->isVisible(), qPrintable(row->objectName()));
                    // Compares the label's middle with the row's middle. Half a pixel is allowed
                    // because halving an odd height does not give a whole number.
                    QVERIFY2(qAbs(label->y() + label->height() / 2 - row->height() / 2) <= 0.5,
                             qPrintable(row->objectName()));
                } else {
                    QVERIFY2(title->isVisible(), qPrintable(row->objectName()));
                    QCOMPARE(title->property("text").toString(),
                             QStringLiteral("Seviye %1").arg(no));
                    QCOMPARE(label->y() + label->height(), row->height() / 2);
                    QVERIFY(title->y() >= row->height() / 2);
                }
                ++checked;
            }
        }
        QVERIFY(checked >= 45);
    }

    // The active level's row is in sight in the list's middle when the list
    // opens, also far down the list.
    void activeLevelOpensInSight()
    {
        setLocale(QStringLiteral("en"));
        FreshDevice device;
        learner(1, {2});
        // In SQLite a comparison yields 0 or 1, so both columns are set from a condition. Level 50
        // becomes open and active, level 49 open and inactive, level 51 closed and inactive. This
        // also clears any earlier active level.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = levelid <= 50, "
                                    "isactive = levelid = 50")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level50")));
        QVERIFY(app.konular());
        QCOMPARE(app.konular()->selectedIndex(), 49);
        QVERIFY(UiDriver::waitFrame(app.window));
        auto *list = UiDriver::find(app.window, QStringLiteral("sdcKonular"));
        QQuickItem *row = UiDriver::find(app.window, QStringLiteral("level50"));
        QVERIFY(list && row);
        // List and row have different parents, so both rectangles are brought into scene
        // coordinates before they are compared. contains() asks for the whole row to be visible;
        // the later check on the centres allows half a row's height of offset.
        const QRectF sight = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF shown = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QVERIFY2(sight.contains(shown), qPrintable(QStringLiteral("row at %1, list %2..%3")
                                                       .arg(shown.top())
                                                       .arg(sight.top())
                                                       .arg(sight.bottom())));
        QVERIFY(qAbs(shown.center().y() - sight.center().y()) <= row->height() / 2);
        UiDriver::screenshot(app.window, QStringLiteral("konular-active-level-far-down"));
    }

    // Rows are reused while scrolling: each must show its own level's cup.
    void scrolledRowsShowTheirOwnCup()
    {
        setLocale(QStringLiteral("en"));
        FreshDevice device;
        learner(1, {2});
        // Multiples of 7 get the full 160 points and the others half their number, rounded down,
        // which is 89 at most. Level 14 must show the cup and 160/160, level 15 no cup and 160/7.
        // Neighbouring rows differ, so a value left over from reuse is noticed.
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1, levelpoint = CASE WHEN "
                                    "levelid % 7 = 0 THEN 160 ELSE levelid / 2 END")));
        App app;
        QVERIFY(app.start());
        QVERIFY(app.waitFor(QStringLiteral("level1")));
        auto *list = UiDriver::find(app.window, QStringLiteral("sdcKonular"));
        QVERIFY(list);
        int checked = 0;
        for (qreal y = 0; y < list->property("contentHeight").toReal(); y += 170) {
            list->setProperty("contentY", y);
            QVERIFY(UiDriver::waitFrame(app.window)); // the rows are placed
            auto *content = list->property("contentItem").value<QQuickItem *>();
            for (QQuickItem *row : content->childItems()) {
                // Only rows in sight: pooled rows wait outside it with their last values.
                if (!row->isVisible() || !row->objectName().startsWith(QStringLiteral("level")) ||
                    row->y() + row->height() <= y || row->y() >= y + list->height())
                    continue;
                const int no = row->objectName().mid(5).toInt();
                const QString expected = no % 7 == 0 ? QStringLiteral("assets/status/cup.png")
                                                     : QStringLiteral("assets/status/nocup.png");
                QCOMPARE(row->property("decorator").toString(), expected);
                QCOMPARE(
                    row->property("label").toString(),
                    QStringLiteral("Level:%1   160/%2").arg(no).arg(no % 7 == 0 ? 160 : no / 2));
                ++checked;
            }
        }
        QVERIFY(checked >= 180); // every level was seen at least once

        // The list's one tap handler finds the row under the finger in the
        // scrolled list: that row shows pressed, and its level is the one acted on.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QVERIFY(UiDriver::waitFrame(app.window));
        UiDriver::screenshot(app.window, QStringLiteral("konular-scrolled-end"));
        QQuickItem *last = UiDriver::find(app.window, QStringLiteral("level180"));
        QVERIFY(last);
        const QPoint at =
            last->mapToScene(QPointF(last->width() / 2, last->height() / 2)).toPoint();
        // Press and release are sent separately so that the pressed colour can be observed in
        // between. The row above is checked as well, to show that the handler picked one row.
        // Level 180 then appears as index 179, since the index counts from zero.
        QTest::mousePress(app.window, Qt::LeftButton, {}, at);
        QTRY_COMPARE(last->property("color").value<QColor>(), QColor(QStringLiteral("#EEF1F6")));
        QQuickItem *before = UiDriver::find(app.window, QStringLiteral("level179"));
        QVERIFY(before);
        QVERIFY(before->property("color").value<QColor>() != QColor(QStringLiteral("#EEF1F6")));
        QTest::mouseRelease(app.window, Qt::LeftButton, {}, at);
        QTRY_COMPARE(app.konular()->selectedIndex(), 179);
        QTRY_VERIFY(last->property("color").value<QColor>() != QColor(QStringLiteral("#EEF1F6")));
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included
// after the class; otherwise its meta-object code would not be compiled in.
TOLVINAR_TEST_MAIN(KonularUiTest)
#include "tst_konular_ui.moc"
