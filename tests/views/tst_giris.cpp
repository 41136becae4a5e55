/*
 * Checks the level home, giris, without its QML half: which games the stored points open, the
 * figures and caption it shows, the views it pushes, its reset question and its building of the
 * word package. Before each test, init() writes a new database holding one learner and one active
 * level. The test may change the points with setPoints() and then builds a Run, whose constructor
 * reads those rows into the shared ViewData. Run::home() pushes the view; the test calls its
 * handlers directly and compares the navigator, the headless host, the session data and the
 * database. The order matters, because an open home does not pick up later points.
 */
#include "Alerts/yesnoDialog.h"
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "Waits.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"
#include "views/Konular.h"
#include "views/giris.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {
// The user and level ids tie the rows inserted by init(), the UPDATE in setPoints() and the
// session filled by Run together. If they drift apart, the UPDATE matches no row and reports
// nothing. The level also names the text file (3.txt) and appears in the expected caption.
constexpr int kUser = 4;
constexpr int kLevel = 3;
constexpr int kGerman = 3; // learning language: "Almanca" / "German", folder almanca
constexpr int kArabic = 7; // main language, folder arapca
constexpr int kEnglish = 2;

// Overwrites the points of the one level row that init() inserted. Call it before pushing the home
// that should show them; unchangedWhenReturnedTo() relies on a home that is already open keeping
// its old figures.
void setPoints(int points)
{
    execSql(
        QStringLiteral("UPDATE userlevels SET levelpoint = %1 WHERE userid = %2 AND levelid = %3")
            .arg(points)
            .arg(kUser)
            .arg(kLevel));
}

// A level text file as the text packages ship it: 45 entries, more than used.
void writeTexts(const QString &storage, const QString &ham, const QString &word)
{
    QStringList entries;
    for (int i = 1; i <= 45; ++i)
        entries << QStringLiteral("%1 %2").arg(word).arg(i);
    const QString dir = storage + QStringLiteral("/tavomobile/textler/") + ham;
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/%1.txt").arg(kLevel));
    // On failure QVERIFY leaves the enclosing function with a plain return, so this helper has to
    // stay void.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The entries are joined with '@' first and the whole list is percent-encoded afterwards, so
    // the separators are encoded too: "Wort 1" and "Wort 2" become yabanci=Wort%201%40Wort%202. A
    // reader has to decode before it splits.
    f.write("yabanci=" + QUrl::toPercentEncoding(entries.join(u'@')));
}

// One run of the application below the level home: a headless host and a
// navigator whose first view stands for the start view.
struct Run {
    // Declared before nav, which is given its address. Members are destroyed in reverse order, so
    // the host also outlives the navigator.
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    SqLite db;
    ViewData *data = nullptr;

    // Does by hand what the start-up and the level list would have done before a level home opens.
    // The user and the active level come from the database, so init() and any setPoints() must
    // have run already. The start view counts as depth 1, so a home pushed on it makes 2 and a
    // game 3.
    Run()
    {
        nav.start();
        data = nav.newSession();
        data->mainFile = Device::storageFolder();
        data->mainFolder = QStringLiteral("tavomobile");
        data->user = db.activeMemberExists();
        data->levelobje = db.getActiveLevel();
        data->lessonNo = kLevel;
        data->mainl = db.getLangByID(kArabic);
        data->learnl = db.getLangByID(kGerman);
    }
    giris *home() { return nav.push<giris>(data); }
    QString top() const { return nav.activeView()->viewName(); }
    QList<qevObject> words() { return db.getWordsResult(*data); }
    // Reads the level again from the database instead of using the copy in the session, so it
    // shows whether the chosen game was really stored.
    QString activegame() { return db.getLevel(*data->levelobje)->activegame; }
};

// Asks for the codes in a fixed order, the order in which rising points open the games. The result
// can thus be compared as one string: 70 points give "otpy", and a gap or an extra game shows at
// once.
QString enabledCodes(const giris *home)
{
    QString out;
    for (const char *code : {"o", "t", "p", "y", "f", "r"}) {
        if (home->gameEnabled(QLatin1String(code)))
            out += QLatin1String(code);
    }
    return out;
}

// Runs a whole tap without waiting for an animation. On a closed game the first call sets no
// target, so the second finds no effect to end and nothing is pushed.
void startGame(giris *home, const QString &code)
{
    home->gameButton_clickHandler(code);
    home->don_effectEndHandler(code); // the effect's end, as the QML half reports it
}
} // namespace

class GirisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;

private Q_SLOTS:
    void initTestCase() { Texts::setLocale(QStringLiteral("en_US")); }

    // Qt Test runs this before every data row as well, so points, active games and word rows from
    // one row never reach the next. The database file must be written before the inserts, which
    // need its tables.
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        Device::setLanguageCode(QStringLiteral("en"));
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (%1, 'Ayşe', %2, %3, 'form', 1)")
                    .arg(kUser)
                    .arg(kArabic)
                    .arg(kGerman));
        // The list handed the level in with 0 points; the stored row is what counts.
        execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                               "isactive, levelpoint) VALUES (%1, %2, %3, 1, 1, 0)")
                    .arg(kUser)
                    .arg(kLevel)
                    .arg(kGerman));
    }

    // The device overrides are static and would carry over into the next test, so they are cleared
    // here before the temporary device goes away.
    void cleanup()
    {
        Device::resetOverrides();
        m_device.reset();
    }

    // Each limit is tried at its first open value, and the outer two also one point below: 34
    // keeps "p" closed and 35 opens it, 139 keeps "r" closed and 140 opens it. 200 shows that
    // points above the 160 maximum close nothing again.
    void thresholds_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("34") << 34 << "ot";
        QTest::newRow("35") << 35 << "otp";
        QTest::newRow("70") << 70 << "otpy";
        QTest::newRow("105") << 105 << "otpyf";
        QTest::newRow("139") << 139 << "otpyf";
        QTest::newRow("140") << 140 << "otpyfr";
        QTest::newRow("200") << 200 << "otpyfr";
    }

    void thresholds()
    {
        QFETCH(int, points);
        QFETCH(QString, enabled);
        setPoints(points);
        Run run;
        giris *home = run.home();
        QCOMPARE(enabledCodes(home), enabled);

        // The QML half sees the same state, through the model's roles.
        const GameButtons *games = home->games();
        // Collects the codes of the enabled rows in row order, so the comparison checks the order
        // of the model as well as its enabled flags.
        QString fromModel;
        for (int row = 0; row < games->rowCount(); ++row) {
            const QModelIndex at = games->index(row);
            if (games->data(at, GameButtons::EnabledRole).toBool())
                fromModel += games->data(at, GameButtons::CodeRole).toString();
        }
        QCOMPARE(fromModel, enabled);
        QCOMPARE(games->data(games->index(5), GameButtons::NameRole).toString(),
                 QStringLiteral("btngenius"));

        // A tap on a closed game plays nothing and starts nothing.
        if (!enabled.contains(u'r')) {
            startGame(home, QStringLiteral("r"));
            QVERIFY(home->donTarget().isEmpty());
            QCOMPARE(run.top(), QStringLiteral("giris"));
            QVERIFY(run.activegame().isEmpty());
        }
    }

    // The percentage is the points over 160 with the fraction dropped: 159 * 100 / 160 is 99.375
    // and gives 99, and 1 point gives 0 where rounding would give 1. At 200 both the percentage
    // and the label stop at the maximum.
    void figures_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << 0 << "0";
        QTest::newRow("1") << 1 << 0 << "1";
        QTest::newRow("80") << 80 << 50 << "80";
        QTest::newRow("159") << 159 << 99 << "159";
        QTest::newRow("160") << 160 << 100 << "160";
        QTest::newRow("200 is capped") << 200 << 100 << "160";
    }

    void figures()
    {
        QFETCH(int, points);
        QFETCH(int, percent);
        QFETCH(QString, label);
        setPoints(points);
        Run run;
        giris *home = run.home();
        QCOMPARE(home->tamamlananYuzde(), percent);
        QCOMPARE(home->yuzde()->value(), qreal(percent));
        QCOMPARE(home->lbllevelpoint()->text(), label);
        QCOMPARE(home->lbluser()->text(), QStringLiteral("Ayşe"));
        // The cap applies to the display only. With 200 stored, the label says 160 while the level
        // object still holds 200.
        QCOMPARE(home->level()->levelpoint, points);
    }

    // Only "tr" gets the Turkish name of the learning language. The "de" row shows that another
    // device language falls back to the English name, not to a German one.
    void caption_data()
    {
        QTest::addColumn<QString>("languageCode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("tr") << "tr"
                            << "Almanca Level 3";
        QTest::newRow("en") << "en"
                            << "German Level 3";
        QTest::newRow("de") << "de"
                            << "German Level 3";
    }

    void caption()
    {
        QFETCH(QString, languageCode);
        QFETCH(QString, caption);
        Device::setLanguageCode(languageCode);
        Run run;
        QCOMPARE(run.home()->lblLevel()->text(), caption);
    }

    // The code "o" opens a view of its own. The other five share one container view, which leaves
    // the code in soruTipi to tell them apart.
    void startingAGame_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("view");
        QTest::newRow("tutor") << "o"
                               << "ogretici";
        QTest::newRow("touch") << "t"
                               << "container";
        QTest::newRow("pop quiz") << "p"
                                  << "container";
        QTest::newRow("true or false") << "y"
                                       << "container";
        QTest::newRow("word builder") << "f"
                                      << "container";
        QTest::newRow("genius") << "r"
                                << "container";
    }

    void startingAGame()
    {
        QFETCH(QString, code);
        QFETCH(QString, view);
        setPoints(160);
        Run run;
        giris *home = run.home();
        // Meanwhile another view switched the languages in the shared data.
        run.data->learnl = run.db.getLangByID(kEnglish);
        // The two languages are disturbed in different ways, one replaced and one emptied. The
        // checks below therefore show that starting a game writes both back, and does not merely
        // fill in a missing one.
        run.data->mainl.reset();

        home->gameButton_clickHandler(code);
        QCOMPARE(home->donTarget(), code);
        QCOMPARE(run.top(), QStringLiteral("giris")); // nothing before the effect ends
        home->don_effectEndHandler(code);

        QCOMPARE(run.top(), view);
        QCOMPARE(run.nav.activeView()->data, run.data);
        QCOMPARE(run.host.lastTransition(), Transition::Default);
        QCOMPARE(run.data->soruTipi.value_or(QString()), code);
        QCOMPARE(run.activegame(), code);
        QCOMPARE(run.data->learnl->id, kGerman);
        QVERIFY(run.data->mainl);
        QCOMPARE(run.data->mainl->id, kArabic);
        QVERIFY(home->donTarget().isEmpty());
    }

    // Follows the depth to count the views pushed. Tapping "t" makes it the target, so the tap on
    // "p" and the end reported for "p" are ignored and the depth stays 2. The first end for "t"
    // pushes the game, and the second finds the target already cleared, so the depth stops at 3.
    void oneEffectStartsOneGame()
    {
        setPoints(160);
        Run run;
        giris *home = run.home();
        // An end with no effect playing, and a second tap while one plays, do nothing.
        home->don_effectEndHandler(QStringLiteral("t"));
        QCOMPARE(run.nav.depth(), 2);
        home->gameButton_clickHandler(QStringLiteral("t"));
        home->gameButton_clickHandler(QStringLiteral("p"));
        home->don_effectEndHandler(QStringLiteral("p"));
        QCOMPARE(run.nav.depth(), 2);
        home->don_effectEndHandler(QStringLiteral("t"));
        home->don_effectEndHandler(QStringLiteral("t"));
        QCOMPARE(run.nav.depth(), 3);
        QCOMPARE(run.data->soruTipi.value_or(QString()), QStringLiteral("t"));
    }

    // The writesLanguages column separates two kinds of push: both ways to the results put the
    // home's learning language back into the session, while the chat and the level list leave what
    // another view chose. Buttons and menu entries for the same view must behave alike.
    void otherPushes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("transition");
        QTest::addColumn<bool>("writesLanguages");
        QTest::newRow("result button") << "result"
                                       << "ResultPage" << int(Transition::FlipDown) << true;
        QTest::newRow("chatting") << "chatting"
                                  << "chatWithOthers" << int(Transition::Default) << false;
        QTest::newRow("menu: levels") << "menu1"
                                      << "Konular" << int(Transition::SlideUp) << false;
        QTest::newRow("menu: results") << "menu2"
                                       << "ResultPage" << int(Transition::FlipDown) << true;
        QTest::newRow("menu: chat") << "menu3"
                                    << "chatWithOthers" << int(Transition::Default) << false;
    }

    void otherPushes()
    {
        QFETCH(QString, action);
        QFETCH(QString, view);
        QFETCH(int, transition);
        QFETCH(bool, writesLanguages);
        Run run;
        giris *home = run.home();
        run.data->soruTipi = QStringLiteral("y");        // the last game played
        run.data->learnl = run.db.getLangByID(kEnglish); // switched by another view

        if (action == QLatin1String("result"))
            home->btnResult_clickHandler();
        else if (action == QLatin1String("chatting"))
            home->chatting_clickHandler();
        else
            home->chooseMenuEntry(action.mid(4).toInt());

        // The same session object must travel along, with the last game type still "y". No game is
        // stored as active either, since only starting one does that.
        QCOMPARE(run.top(), view);
        QCOMPARE(run.nav.activeView()->data, run.data);
        QCOMPARE(int(run.host.lastTransition()), transition);
        QCOMPARE(run.data->soruTipi.value_or(QString()), QStringLiteral("y"));
        QCOMPARE(run.data->learnl->id, writesLanguages ? kGerman : kEnglish);
        QVERIFY(run.activegame().isEmpty());
    }

    // The level list is pushed under the home on purpose. With only the start view below, a back
    // key that popped would be harder to tell from the intended quit; here the depth must remain
    // 3: start, list and home.
    void menuAndBackKeyQuit()
    {
        Run run;
        run.nav.push<Konular>(run.data);
        giris *home = run.home();
        QCOMPARE(home->menuLabels().size(), 5);
        run.nav.back();
        QVERIFY(run.host.quitRequested());
        QCOMPARE(run.nav.depth(), 3); // quits, not back to the level list

        Run again;
        again.home()->chooseMenuEntry(4);
        QVERIFY(again.host.quitRequested());
    }

    // The builder is a child of the home and works in the background, so the test looks for the
    // child first and then polls the database for up to five seconds.
    void packageBuiltOnce()
    {
        writeTexts(m_device->storage(), QStringLiteral("arapca"), QStringLiteral("kalima"));
        writeTexts(m_device->storage(), QStringLiteral("almanca"), QStringLiteral("Wort"));
        Run run;
        QVERIFY(run.words().isEmpty());
        giris *first = run.home();
        QCOMPARE(first->findChildren<MakePackage *>().size(), 1);
        // Not awaited: the figures are there before the rows.
        QCOMPARE(first->lbluser()->text(), QStringLiteral("Ayşe"));
        QVERIFY(QTest::qWaitFor([&] { return !run.words().isEmpty(); }, 5000));
        const QList<qevObject> words = run.words();
        // Each file offers 45 entries but 40 rows are stored, so numbers 41 to 45 are left out.
        // The first and last rows also show that the two files are paired by position and land in
        // the right columns.
        QCOMPARE(words.size(), 40);
        QCOMPARE(words.first().learningword, QStringLiteral("Wort 1"));
        QCOMPARE(words.last().mainword, QStringLiteral("kalima 40"));

        // A later level home for the same level finds the rows and builds nothing.
        giris *second = run.home();
        QVERIFY(second->findChildren<MakePackage *>().isEmpty());
        runQueued();
        QCOMPARE(run.words().size(), 40);
    }

    // No text files are written here, so the builder has nothing to read. It must still finish and
    // remove itself, leave no word rows behind, and keep neither the buttons nor the start of a
    // game waiting.
    void missingTextsLeaveTheHomeAsUsual()
    {
        setPoints(70);
        Run run;
        giris *home = run.home();
        QCOMPARE(enabledCodes(home), QStringLiteral("otpy"));
        QVERIFY(
            QTest::qWaitFor([&] { return home->findChildren<MakePackage *>().isEmpty(); }, 5000));
        QVERIFY(run.words().isEmpty());
        startGame(home, QStringLiteral("y"));
        QCOMPARE(run.top(), QStringLiteral("container"));
    }

    // Covers the two ways in which nothing is reset: the learner answers no, or answers yes when
    // there is no database folder left to delete.
    void resetAll_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << false << true;
        QTest::newRow("yes, folder already gone") << true << false;
    }

    void resetAll()
    {
        QFETCH(bool, yes);
        QFETCH(bool, folderThere);
        const QString content = m_device->storage() + QStringLiteral("/tavomobile/sesler/almanca");
        QDir().mkpath(content);
        Run run;
        giris *home = run.home();
        home->chooseMenuEntry(0);
        auto *question = home->findChild<yesnoDialog *>();
        QVERIFY(question);
        QCOMPARE(question->ikon, QStringLiteral("question"));
        QCOMPARE(question->message(), Texts::alert("RESET_ALL"));
        QVERIFY(question->yes().isEmpty() && question->no().isEmpty());
        QCOMPARE(home->opacity(), 0.5);
        if (!folderThere)
            QVERIFY(QDir(SqLite::databaseFolder()).removeRecursively());

        // The spy has to exist before the answer is given, or a signal sent during the click would
        // be missed. The outcome is checked after closed, since the answer is acted on only when
        // the pop-up closes.
        QSignalSpy closed(question, &PopUp::closed);
        if (yes)
            question->yes_clickHandler();
        else
            question->no_clickHandler();
        QVERIFY(closed.wait(2000));

        // A reset returns to the start view, depth 1. Otherwise the home stays on top at depth 2
        // and its opacity goes from 0.5 back to 1.
        const bool reset = yes && folderThere;
        QCOMPARE(run.nav.depth(), reset ? 1 : 2);
        QCOMPARE(QDir(SqLite::databaseFolder()).exists(), folderThere && !yes);
        QVERIFY(QFileInfo::exists(content)); // downloaded content stays
        if (!reset) {
            QCOMPARE(run.top(), QStringLiteral("giris"));
            QCOMPARE(home->opacity(), 1.0);
        }
    }

    // A home that is uncovered again shows what it had when it was built. 40 points give 40 * 100
    // / 160 = 25 percent and the games "otp"; the 150 written meanwhile would give 93 percent and
    // open all six.
    void unchangedWhenReturnedTo()
    {
        setPoints(40);
        Run run;
        giris *home = run.home();
        const QList<GameButton> games = home->games()->buttons();
        startGame(home, QStringLiteral("t"));
        QCOMPARE(run.top(), QStringLiteral("container"));
        setPoints(150); // what the game wrote meanwhile

        run.nav.back(); // the game's back key pops it
        // Gives a refresh queued by the return the chance to run, so that one would be caught by
        // the comparisons that follow.
        QCoreApplication::processEvents();
        QCOMPARE(run.nav.activeView(), home);
        QCOMPARE(home->lbllevelpoint()->text(), QStringLiteral("40"));
        QCOMPARE(home->tamamlananYuzde(), 25);
        QCOMPARE(enabledCodes(home), QStringLiteral("otp"));
        QCOMPARE(home->games()->buttons(), games);

        // And it still starts games.
        startGame(home, QStringLiteral("p"));
        QCOMPARE(run.top(), QStringLiteral("container"));
        QCOMPARE(run.activegame(), QStringLiteral("p"));
    }
};

TOLVINAR_TEST_MAIN(GirisTest)
#include "tst_giris.moc"
