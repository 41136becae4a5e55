/*
 * Checks the level list, Konular, and the renderer that turns one level into the texts and icons
 * of its row. The renderer tests build a LevelObj by hand, while the others store a learner
 * through the level fixture, start a Run and take the list from run.konular(). From there they tap
 * rows or choose menu entries and look at the pop-ups, the session data, the navigator and the
 * database. One local server lives for the whole class, because the reset test makes the start-up
 * fetch its database again; the device is new for each test.
 */
#include "Alerts/okDialog.h"
#include "Alerts/yesnoDialog.h"
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "Waits.h"
#include "ZipWriter.h"
#include "component/lessons/lessonCart.h"
#include "component/membership/userSettingPanel.h"
#include "platform/Device.h"
#include "platform/Texts.h"
#include "renderer/lessonRender.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace levelfixture;

namespace {
// Uses one number for both levelno and levelid, and leaves the fields not set here at their
// defaults. The flag is an int, so a row can also try values other than 0 and 1.
LevelObj level(int no, int points, int open, const QString &title = {})
{
    LevelObj l;
    l.levelno = no;
    l.levelid = no;
    l.levelpoint = points;
    l.isopen = open;
    l.title = title;
    return l;
}

// Reads a row through the model's roles, as a view would. A role without a value comes back as an
// empty string, so comparing with QString() also accepts a missing one.
QString role(Konular *k, int row, LevelListModel::Role r)
{
    return k->sdcKonular()->data(k->sdcKonular()->index(row), r).toString();
}
} // namespace

class KonularTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Declared after the folder it serves, so it is destroyed first and never outlives its files.
    std::unique_ptr<StaticHttpServer> m_server;
    std::unique_ptr<FreshDevice> m_device;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = startDatabaseServer(m_root.path());
        QVERIFY(m_server);
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
    }

    // Forgetting earlier requests lets resetAll() compare the complete request list with a single
    // download. The language is set again each time, since several tests change it.
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        m_server->clearRequests();
        Device::setLanguageCode(QStringLiteral("en"));
    }

    // Clears the density set by iconSize(), which would otherwise decide the icon size of every
    // renderer built later.
    void cleanup()
    {
        m_device.reset();
        Device::setScreenDensity(std::nullopt);
    }

    // The label puts the maximum before the points, so 35 points read "160/35". Points above 160
    // are cut to 160 and the cup appears from exactly 160, with 159 as the last value without it.
    // Any open flag but 0 unlocks, as the row with 5 shows, and the title appears only on a
    // Turkish device.
    void rowTexts_data()
    {
        QTest::addColumn<LevelObj>("level");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("decorator");
        const QString unlocked = QStringLiteral("assets/status/unlocked.png");
        const QString locked = QStringLiteral("assets/status/locked.png");
        const QString cup = QStringLiteral("assets/status/cup.png");
        const QString nocup = QStringLiteral("assets/status/nocup.png");
        QTest::newRow("7 with 35") << level(7, 35, 1, "Meyveler") << "en"
                                   << "Level:7   160/35" << unlocked << "" << nocup;
        QTest::newRow("points capped") << level(12, 200, 1, "Hayvanlar") << "en"
                                       << "Level:12   160/160" << unlocked << "" << cup;
        QTest::newRow("exactly 160") << level(3, 160, 1) << "en"
                                     << "Level:3   160/160" << unlocked << "" << cup;
        QTest::newRow("159") << level(3, 159, 1) << "en"
                             << "Level:3   160/159" << unlocked << "" << nocup;
        QTest::newRow("locked") << level(180, 0, 0, "Son") << "en"
                                << "Level:180   160/0" << locked << "" << nocup;
        QTest::newRow("any open flag") << level(2, 0, 5) << "en"
                                       << "Level:2   160/0" << unlocked << "" << nocup;
        QTest::newRow("tr shows the title")
            << level(7, 35, 1, "Meyveler") << "tr"
            << "Level:7   160/35" << unlocked << "Meyveler" << nocup;
        QTest::newRow("de shows no title") << level(7, 35, 1, "Meyveler") << "de"
                                           << "Level:7   160/35" << unlocked << "" << nocup;
    }

    void rowTexts()
    {
        QFETCH(LevelObj, level);
        QFETCH(QString, code);
        Device::setLanguageCode(code);
        lessonRender render;
        render.setData(level);
        QTEST(render.label(), "label");
        QTEST(render.icon(), "icon");
        QTEST(render.mesaj(), "mesaj");
        QTEST(render.decorator(), "decorator");
    }

    // The steps lie at 320 and 240 and include the limit itself: 320 gives 128 pixels while 319
    // drops to 64, and 240 gives 64 while 239 drops to 48.
    void iconSize_data()
    {
        QTest::addColumn<qreal>("density");
        QTest::addColumn<int>("size");
        QTest::newRow("480") << 480.0 << 128;
        QTest::newRow("320") << 320.0 << 128;
        QTest::newRow("319") << 319.0 << 64;
        QTest::newRow("240") << 240.0 << 64;
        QTest::newRow("239") << 239.0 << 48;
        QTest::newRow("160") << 160.0 << 48;
    }

    void iconSize()
    {
        QFETCH(qreal, density);
        QFETCH(int, size);
        Device::setScreenDensity(density);
        lessonRender render;
        Device::setScreenDensity(96.0); // fixed at creation
        QCOMPARE(render.iconSize(), size);
    }

    // The list as the learner's device shows it, in both kinds of device.
    void creation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }

    void creation()
    {
        QFETCH(QString, code);
        Device::setLanguageCode(code);
        learner(1, {2, 3}); // Turkish speaker learning English (180) and German (90)
        Run run;
        Konular *k = run.konular();
        QVERIFY(k);
        // No learnl: the learner's own learning language, written back.
        QCOMPARE(run.data()->learnl->id, 2);
        // The list fills in both languages of the session from the stored learner. With two
        // languages being learned, the row count of 180 confirms that English, not German with its
        // 90 levels, was taken.
        QCOMPARE(run.data()->mainl->id, 1);
        QCOMPARE(k->lbllang(), code == "tr" ? QStringLiteral("İngilizce") : "English");
        QCOMPARE(k->sdcKonular()->rowCount(), 180);
        QCOMPARE(k->selectedIndex(), -1);
        QCOMPARE(role(k, 0, LevelListModel::LabelRole), QStringLiteral("Level:1   160/0"));
        QCOMPARE(role(k, 0, LevelListModel::IconRole),
                 QStringLiteral("assets/status/unlocked.png"));
        QCOMPARE(role(k, 1, LevelListModel::IconRole), QStringLiteral("assets/status/locked.png"));
        // Rows count from 0 and levels from 1, so row 41 holds level 42.
        QCOMPARE(role(k, 41, LevelListModel::MesajRole),
                 code == "tr" ? QStringLiteral("Seviye 42") : QString());
        QCOMPARE(k->menuLabels().size(), 3);
    }

    // The selected row is the active level's number minus one, whatever language the level belongs
    // to: level 5 active in English selects row 4 of the German list. Level 150 would be row 149,
    // which the 90 German rows do not have, so nothing is selected.
    void selection_data()
    {
        QTest::addColumn<int>("activeLang");
        QTest::addColumn<int>("activeLevel"); // 0: none
        QTest::addColumn<int>("listLang");
        QTest::addColumn<int>("selected");
        QTest::newRow("no active level") << 2 << 0 << 2 << -1;
        QTest::newRow("same language") << 2 << 150 << 2 << 149;
        QTest::newRow("other language") << 2 << 5 << 3 << 4;
        QTest::newRow("beyond the last row") << 2 << 150 << 3 << -1;
    }

    void selection()
    {
        QFETCH(int, activeLang);
        QFETCH(int, activeLevel);
        QFETCH(int, listLang);
        learner(1, {2, 3});
        // The fixture leaves every level inactive, so the row with 0 skips the update and covers
        // the case of no selection.
        if (activeLevel > 0)
            QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isactive = 1 WHERE levelid = %1 "
                                        "AND learninglangid = %2")
                             .arg(activeLevel)
                             .arg(activeLang)));
        // No sound folder yet, so Start shows the list; a second one comes with learnl set,
        // as after a language switch.
        Run run;
        QVERIFY(run.konular());
        ViewData *d = run.data();
        d->learnl = lang(listLang);
        auto *k = run.nav.push<Konular>(d);
        QCOMPARE(d->learnl->id, listLang);
        QCOMPARE(k->sdcKonular()->rowCount(), listLang == 3 ? 90 : 180);
        QTEST(k->selectedIndex(), "selected");
    }

    void lockedRowTellsTheHighestOpenLevel_data()
    {
        QTest::addColumn<int>("openTill"); // 0: none open
        QTest::addColumn<QString>("shown");
        QTest::newRow("only the first") << 1 << "1";
        QTest::newRow("first five") << 5 << "5";
        QTest::newRow("none open") << 0 << "";
    }

    void lockedRowTellsTheHighestOpenLevel()
    {
        QFETCH(int, openTill);
        QFETCH(QString, shown);
        learner(1, {2});
        // In SQLite a comparison yields 1 or 0, so one statement opens levels 1 to openTill and
        // closes the rest; 0 closes them all.
        QVERIFY(
            exec(QStringLiteral("UPDATE userlevels SET isopen = (levelid <= %1)").arg(openTill)));
        Run run;
        Konular *k = run.konular();
        QVERIFY(k);
        // Row 9 is level 10, which is locked in each of the data rows. The tap still selects it,
        // even when no level is open and therefore no message can name one.
        k->sdcKonular_clickHandler(9);
        QCOMPARE(k->selectedIndex(), 9);
        QVERIFY(!k->findChild<lessonCart *>());
        auto *dialog = k->findChild<okDialog *>();
        QCOMPARE(dialog != nullptr, !shown.isEmpty());
        if (dialog) {
            QVERIFY(dialog->isOpen());
            QCOMPARE(dialog->message(), Texts::alert("LEVEL_DOSENT_COMPLATE", {shown}));
            // The comparison above would also pass if the text had no place for the number, so
            // this makes sure that the number is really in the message.
            QVERIFY(dialog->message().contains(shown));
        }
        QVERIFY(!run.data()->lessonNo && !run.data()->levelobje);
        // Telling the learner about a locked level must not open it. The count equals openTill
        // because this learner has a single language; a second one would add its own open rows.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM userlevels WHERE isopen = 1")).toInt(),
                 openTill);
    }

    // The stored row gets a distinct value in each field, so a field lost on the way from the
    // database to the session would show up as a default.
    void openRowOpensTheCard()
    {
        learner(1, {2});
        QVERIFY(exec(QStringLiteral("UPDATE userlevels SET isopen = 1, levelpoint = 44, "
                                    "iscomplate = 1, activegame = 'touch', record = 560, "
                                    "lastpart = 3 WHERE levelid = 2")));
        Run run;
        Konular *k = run.konular();
        QVERIFY(k);
        ViewData *d = run.data();

        // Dismissed: nothing written, nothing pushed.
        k->sdcKonular_clickHandler(1);
        auto *card = k->findChild<lessonCart *>();
        QVERIFY(card && card->isOpen());
        QCOMPARE(card->veriler, d);
        QCOMPARE(card->level().levelno, 2);
        QCOMPARE(card->level().record, 560); // the level as stored, not only what the row shows
        QCOMPARE(k->opacity(), 0.3);
        card->kapat_clickHandler();
        // The card is deleted some time after it is dismissed, so the test waits for the child to
        // disappear. The old pointer must not be used after that, which is why the card is looked
        // up again below.
        QVERIFY(QTest::qWaitFor([&] { return !k->findChild<lessonCart *>(); }));
        QCOMPARE(k->opacity(), 1.0);
        QVERIFY(!d->lessonNo && !d->levelobje);
        QCOMPARE(run.top(), k);

        // Started: the tapped level and its number go in together, then the level home.
        k->sdcKonular_clickHandler(1);
        card = k->findChild<lessonCart *>();
        QVERIFY(card);
        // Closes the card with the answer that means start, in place of a tap on its button. The
        // list reacts to the answer later, hence the wait for another view on top.
        card->close(true);
        QVERIFY(QTest::qWaitFor([&] { return run.top() != k; }));
        QCOMPARE(run.top()->viewName(), QStringLiteral("giris"));
        QCOMPARE(run.top()->data, d);
        QCOMPARE(run.host.lastTransition(), Transition::SlideDown);
        QCOMPARE(*d->lessonNo, 2);
        QCOMPARE(d->levelobje->levelno, 2);
        QCOMPARE(d->levelobje->levelpoint, 44);
        QCOMPARE(d->levelobje->learninglangid, 2);
        QCOMPARE(d->levelobje->userid, 4);
        QCOMPARE(d->levelobje->title, QStringLiteral("Seviye 2"));
        QCOMPARE(d->levelobje->iscomplate, 1);
        QCOMPARE(d->levelobje->activegame, QStringLiteral("touch"));
        QCOMPARE(d->levelobje->record, 560);
        QCOMPARE(d->levelobje->lastpart, 3);
    }

    // The entries are tried by index: 0 opens the language pop-up and 2 quits, while 1 is left to
    // resetAll(). The quit flag is checked before entry 2 is chosen, so it cannot stem from the
    // pop-up.
    void menuAndBackKey()
    {
        learner(1, {2});
        Run run;
        Konular *k = run.konular();
        QVERIFY(k);
        k->openViewMenu();
        k->chooseMenuEntry(0); // the learning-language pop-up, over the list
        auto *languages = k->findChild<userSettingPanel *>();
        QVERIFY(languages && languages->isOpen());
        QCOMPARE(languages->owner(), k);
        QVERIFY(!run.host.quitRequested());
        k->chooseMenuEntry(2);
        QVERIFY(run.host.quitRequested());

        Run again;
        QVERIFY(again.konular());
        again.nav.back();
        QVERIFY(again.host.quitRequested());
        // The back key asks the host to quit and pops nothing, so the start view and the list are
        // both still there.
        QCOMPARE(again.nav.depth(), 2);
    }

    void resetAll_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void resetAll()
    {
        QFETCH(bool, yes);
        learner(1, {2});
        const QString keep = m_device->storage() + QStringLiteral("/tavomobile/resimler/1/1.jpg");
        Run run;
        Konular *k = run.konular();
        QVERIFY(k);
        QVERIFY(QDir().mkpath(QFileInfo(keep).path()));
        // Opening for writing creates an empty file, and the temporary QFile closes it at once.
        // Only its existence matters for the check at the end.
        QFile(keep).open(QIODevice::WriteOnly);
        ViewData *before = run.data();

        k->chooseMenuEntry(1);
        // The pop-up deletes itself after it is answered. A QPointer turns null at that moment,
        // which the branch for "no" uses to know that the answer has been handled.
        QPointer<yesnoDialog> question = k->findChild<yesnoDialog *>();
        QVERIFY(question && question->isOpen());
        QCOMPARE(question->message(), Texts::alert("RESET_ALL"));
        QCOMPARE(question->ikon, QStringLiteral("question"));
        if (yes)
            question->yes_clickHandler();
        else
            question->no_clickHandler();

        if (!yes) {
            QTRY_VERIFY(question.isNull()); // its answer has been handled
            runQueued();
            QCOMPARE(run.top(), k);
            QVERIFY(QFileInfo::exists(SqLite::databasePath()));
            QCOMPARE(k->opacity(), 1.0);
            return;
        }
        // The start-up runs again from its first step: no database, so it is fetched.
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 1; }));
        // Looked at while the start view is alone on the stack, before the next wait lets the
        // start-up bring in a new database.
        QVERIFY(!QFileInfo::exists(SqLite::databasePath()));
        QVERIFY(qobject_cast<Start *>(run.top()));
        // The longer limit leaves time for fetching and unpacking. The new database has no
        // learner, so the start-up ends at the membership view and not at the level list.
        QVERIFY(QTest::qWaitFor([&] { return run.nav.depth() == 2; }, 15000));
        QCOMPARE(m_server->requests(), QStringList{QStringLiteral("mobile/tolvinar.zip")});
        QCOMPARE(run.top()->viewName(), QStringLiteral("Member_Ship"));
        // Comparing addresses alone would not do, since a new session may be allocated where the
        // old one was. In that case the missing user shows that the old data is gone.
        QVERIFY(run.data() != before || !run.data()->user);
        QVERIFY(QFileInfo::exists(keep)); // downloaded content stays
    }
};

TOLVINAR_TEST_MAIN(KonularTest)
#include "tst_konular.moc"
