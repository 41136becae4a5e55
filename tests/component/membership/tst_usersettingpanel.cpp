// The learning-language pop-up over a level list.
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "component/membership/userSettingPanel.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/Konular.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Counts the rows of all users, as the query names no learner; the totals are exact because open()
// creates one. A query that gives no row yields -1, so it cannot pass for a count of 0.
int rowsOf(int lang)
{
    return dbInts(QStringLiteral("SELECT COUNT(*) FROM userlevels WHERE learninglangid = %1")
                      .arg(lang))
        .value(0, -1);
}

// A learner of English (the edition language) whose main language is
// Arabic, on the level list.
struct Run {
    // Built top down and destroyed bottom up, so nav, which is given the address of host, goes
    // before it, and device outlasts both.
    FreshDevice device;
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    ViewData *data = nullptr;
    View *list = nullptr;

    // Must run before show(), which needs list and data. The id from createUser() goes into u
    // first, because the active-user update, the level rows and the session all use it. The start
    // screen and the pushed list make a depth of 2, the base for the depth checks in the tests.
    bool open()
    {
        if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
            return false;
        SqLite db;
        UserObj u;
        u.user = QStringLiteral("Selin");
        u.email = QStringLiteral("selin@example.test");
        u.usertype = QStringLiteral("form");
        u.mainlang = 7;
        u.learninglang = 2;
        u.id = db.createUser(u);
        db.updateActiveUser(u.id);
        // Gives English its level rows (180 by a later check), which puts it among the learned
        // languages.
        db.levelExecute(u, *db.getLangByID(2));
        nav.start();
        data = nav.newSession();
        data->user = u;
        data->mainl = db.getLangByID(7);
        data->learnl = db.getLangByID(2);
        list = nav.push<Konular>(data);
        return true;
    }

    userSettingPanel *show()
    {
        // Not deleted here: the panel goes by itself some time after closing, so a pointer from
        // show() must not be used once closed has been awaited.
        auto *panel = new userSettingPanel(list);
        panel->show(data);
        return panel;
    }
};
} // namespace

class UserSettingPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the device language, so that the expected English names do not depend on the machine;
    // cleanup() lifts it again, also after a failed test.
    void init() { Device::setLanguageCode(QStringLiteral("en")); }
    void cleanup() { Device::resetOverrides(); }

    void listsAndLook()
    {
        Run run;
        QVERIFY(run.open());
        auto *panel = run.show();
        QVERIFY(panel->isOpen());
        QCOMPARE(panel->owner(), run.list);
        QCOMPARE(run.list->opacity(), 0.1);
        // The panel covers 80 percent of a 400 by 700 screen and sits in its middle: 320 by 560,
        // which leaves (400 - 320) / 2 = 40 at the side and (700 - 560) / 2 = 70 above.
        QCOMPARE(panel->width(), 400 * 0.8);
        QCOMPARE(panel->height(), 700 * 0.8);
        QCOMPARE(panel->x(), 40.0);
        QCOMPARE(panel->y(), 70.0);
        // The edition language learned; every other but the main language.
        QCOMPARE(panel->learnedNames(), QStringList{QStringLiteral("English")});
        QCOMPARE(panel->otherNames(),
                 (QStringList{QStringLiteral("Turkish"), QStringLiteral("German"),
                              QStringLiteral("Hebrew"), QStringLiteral("Korean")}));
    }

    // Languages are named as the device's language calls them, as in the
    // level list; the lists still compare by English name.
    void namesFollowTheDevice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("learned");
        QTest::addColumn<QStringList>("other");
        QTest::newRow("tr") << "tr" << QStringList{QStringLiteral("İngilizce")}
                            << QStringList{QStringLiteral("Türkçe"), QStringLiteral("Almanca"),
                                           QStringLiteral("İbranice"), QStringLiteral("Korece")};
        // German names are not expected on a German device: the lists fall back to the English
        // ones.
        QTest::newRow("de") << "de" << QStringList{QStringLiteral("English")}
                            << QStringList{QStringLiteral("Turkish"), QStringLiteral("German"),
                                           QStringLiteral("Hebrew"), QStringLiteral("Korean")};
    }

    void namesFollowTheDevice()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, learned);
        QFETCH(QStringList, other);
        Device::setLanguageCode(code);
        Run run;
        QVERIFY(run.open());
        auto *panel = run.show();
        QCOMPARE(panel->learnedNames(), learned);
        QCOMPARE(panel->otherNames(), other);
        // A tap starts the language named in that row.
        panel->lstLanguages_clickHandler(1);
        // Row 1 is German under both codes, and its id is 3 whatever name is shown.
        QCOMPARE(run.data->learnl->id, 3);
        QCOMPARE(panel->learnedNames(), learned + QStringList{other.at(1)});
    }

    void doubleTapSwitches()
    {
        Run run;
        QVERIFY(run.open());
        run.data->learnl = std::nullopt; // shows that the choice is written
        // Turns null when the panel is deleted, which the last wait in this test looks for.
        QPointer<userSettingPanel> panel = run.show();
        QSignalSpy closed(panel.data(), &PopUp::closed);

        panel->lstLearningLangs_doubleClickHandler(5); // no such row: nothing
        QVERIFY(panel->isOpen());
        QCOMPARE(run.nav.depth(), 2);

        panel->lstLearningLangs_doubleClickHandler(0);
        QCOMPARE(run.nav.depth(), 3);
        QCOMPARE(run.nav.activeView()->viewName(), QStringLiteral("Konular"));
        QCOMPARE(run.nav.activeView()->data, run.data);
        QCOMPARE(run.data->learnl->id, 2);
        // closed can come after the handler has returned, so the event loop has to run while
        // waiting.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(run.list->opacity(), 1.0);
        QTRY_VERIFY(!panel);
        // Still the rows made by open(): choosing a language already learned adds none.
        QCOMPARE(rowsOf(2), 180);
    }

    void tapStartsANewLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("levels");
        QTest::newRow("Turkish, 180 levels") << "Turkish" << 1 << 180;
        QTest::newRow("German, 90 levels") << "German" << 3 << 90;
    }

    void tapStartsANewLanguage()
    {
        QFETCH(QString, name);
        QFETCH(int, lang);
        QFETCH(int, levels);
        Run run;
        QVERIFY(run.open());
        auto *panel = run.show();
        QSignalSpy closed(panel, &PopUp::closed);
        const int index = panel->otherNames().indexOf(name);
        QVERIFY(index >= 0);
        panel->lstLanguages_clickHandler(index);

        // The panel is read before closed is awaited, since it may be gone afterwards. The tapped
        // name has moved from one list to the other at once.
        QVERIFY(!panel->otherNames().contains(name));
        QCOMPARE(panel->learnedNames(), (QStringList{QStringLiteral("English"), name}));
        QCOMPARE(run.data->learnl->id, lang);
        QCOMPARE(run.nav.depth(), 3);
        QCOMPARE(run.nav.activeView()->viewName(), QStringLiteral("Konular"));
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);

        const int user = run.data->user->id;
        // This language had no rows before the tap, so the total is what the tap created.
        QCOMPARE(rowsOf(lang), levels);
        QCOMPARE(dbInts(QStringLiteral("SELECT levelid FROM userlevels WHERE learninglangid = "
                                       "%1 AND isopen = 1")
                            .arg(lang)),
                 QList<int>{1});
        // The registration language of the learner stays.
        QCOMPARE(dbInts(QStringLiteral("SELECT learninglang FROM users WHERE id = %1").arg(user)),
                 QList<int>{2});
        SqLite db;
        QCOMPARE(db.getLevelsResult(*run.data->user, *run.data->learnl).size(), levels);

        // The next opening lists it among the learned languages.
        auto *again = run.show();
        // A second panel fills its lists anew, so this shows that the choice outlasts the first
        // one.
        QCOMPARE(again->learnedNames().size(), 2);
        QVERIFY(!again->otherNames().contains(name));
    }

    void closePictureChangesNothing()
    {
        Run run;
        QVERIFY(run.open());
        auto *panel = run.show();
        QSignalSpy closed(panel, &PopUp::closed);
        // Counted over every language, so a row added for any of them would show.
        const int rowsBefore = dbInts(QStringLiteral("SELECT COUNT(*) FROM userlevels")).value(0);
        panel->kapat_clickHandler();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(run.nav.depth(), 2);
        QCOMPARE(run.data->learnl->id, 2);
        QCOMPARE(run.list->opacity(), 1.0);
        QCOMPARE(dbInts(QStringLiteral("SELECT COUNT(*) FROM userlevels")).value(0), rowsBefore);
    }
};

TOLVINAR_TEST_MAIN(UserSettingPanelTest)
#include "tst_usersettingpanel.moc"
