#include "Alerts/okDialog.h"
#include "BackendEnv.h"
#include "LevelFixture.h"
#include "TestMain.h"
#include "component/sayac.h"
#include "component/testler/Exercise.h"
#include "component/testler/makeSentence.h"
#include "component/testler/touchcomp.h"
#include "main/network/BackendClient.h"
#include "platform/Texts.h"
#include "testler/ExerciseMaker.h"
#include "views/ResultPage.h"
#include "views/container.h"

#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace levelfixture::game;

namespace {
constexpr int kWaitMs = 20000;
// Longer than the next-question delay, for what must not happen.
constexpr int kPastDelayMs = container::delayMs + 400;

// Points for a level whose words add up to total, lowest words last.
QList<int> pointsFor(int total)
{
    QList<int> out;
    for (int i = 0; i < 40; ++i) {
        const int p = std::min(4, std::max(0, total - 4 * i));
        out << p;
    }
    return out;
}

// An exercise answered by the test: a choice sets cevap, then the press
// reaches the game, as the QML half reports it.
class TestExercise : public Exercise {
    Q_OBJECT
public:
    TestExercise(int puan, QObject *parent) : Exercise(0, puan, parent) {}
    QString uiPath() const override { return {}; }
    void choose(int cevap)
    {
        setCevap(cevap);
        pressed();
    }
};

// The types of the exercises the game made, in order.
QStringList &made()
{
    static QStringList list;
    return list;
}

// A game whose exercises, of every type, the test answers.
container *startGame(Run &run)
{
    made().clear();
    exerciseMaker() = [](const Question &q, QObject *parent) -> Exercise * {
        made() << q.type;
        return new TestExercise(q.type == QLatin1String("y") ? 20 : 40, parent);
    };
    return run.nav.push<container>(run.data);
}

// A choice on the current exercise: on the touch exercise a touch on the
// asked word's picture or on another one, then the press reaching the game.
void answer(container *game, bool right)
{
    if (auto *e = qobject_cast<TestExercise *>(game->exercise())) {
        e->choose(right ? Exercise::right : Exercise::wrong);
        return;
    }
    auto *touch = qobject_cast<touchcomp *>(game->exercise());
    QVERIFY(touch);
    const QString asked = game->paket().at(game->sira()).learningword;
    for (touchme *tile : touch->tiles()) {
        if ((tile->str() == asked) == right) {
            touch->kontrol(tile);
            touch->pressed();
            return;
        }
    }
    QFAIL("no tile to touch");
}

// The right answer, then the next question after the delay.
bool answerAndAdvance(container *game)
{
    QSignalSpy next(game, &container::questionStarted);
    answer(game, true);
    return next.wait(kWaitMs) && next.size() == 1;
}

int storedPoints(const Level &l)
{
    return levelColumn(l, "levelpoint");
}

int sum(const QList<int> &v)
{
    return std::accumulate(v.begin(), v.end(), 0);
}

okDialog *openDialog(View *view)
{
    for (okDialog *d : view->findChildren<okDialog *>()) {
        if (d->isOpen())
            return d;
    }
    return nullptr;
}
} // namespace

class ContainerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    QString m_masterKey;

    QJsonObject masterGet(const QString &path) { return ::masterGet(m_masterKey, path); }

private Q_SLOTS:
    void initTestCase()
    {
        Texts::setLocale(QStringLiteral("en_US"));
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
    }
    void init()
    {
        exerciseMaker() = &makeExercise;
        m_device = std::make_unique<FreshDevice>();
        Device::setLanguageCode(QStringLiteral("en"));
    }
    void cleanup()
    {
        Device::resetOverrides();
        m_device.reset();
    }

    // Ten right first answers in a row: 40 x (1+1+1+2+2+2+3+3+3+4), the
    // streak announced at 3, 6 and 9, and after every answer the stored
    // level points equal the sum of the word points.
    void tenRightAnswers()
    {
        Level l;
        write(l);
        Run run(l, QStringLiteral("t"));
        auto *game = run.nav.push<container>(run.data);
        QVERIFY(qobject_cast<touchcomp *>(game->exercise()));
        QCOMPARE(game->clock()->sure, 180);
        QVERIFY(game->clock()->tmr->isActive());
        QCOMPARE(game->pano()->text(), Texts::alert("PHOTO_TOUCH"));
        QCOMPARE(game->testImage(), QStringLiteral("PhotoHunt"));

        const QList<int> scores{40, 80, 120, 200, 280, 360, 480, 600, 720, 880};
        const QMap<int, QString> announced{
            {3, Texts::alert("2X")}, {6, Texts::alert("3X")}, {9, Texts::alert("4X")}};
        for (int i = 0; i < 10; ++i) {
            QSignalSpy announcements(game, &container::announced);
            const int asked = game->paket().at(game->sira()).wordID;
            const int before = wordPoints(l).at(asked - 1);
            answer(game, true);
            QCOMPARE(game->dogrucevap, i + 1);
            QCOMPARE(game->toplampuan(), scores.at(i));
            QCOMPARE(game->puan()->text(), QString::number(scores.at(i)));
            QCOMPARE(game->levelPoint(), i + 1);
            QCOMPARE(wordPoints(l).at(asked - 1), before + 1);
            QCOMPARE(storedPoints(l), sum(wordPoints(l)));
            QCOMPARE(storedPoints(l), i + 1);
            if (announced.contains(i + 1)) {
                QCOMPARE(announcements.size(), 1);
                QCOMPARE(game->pano()->text(), announced.value(i + 1));
                QVERIFY(game->announcing());
            } else {
                QCOMPARE(announcements.size(), 0);
            }
            QSignalSpy next(game, &container::questionStarted);
            QVERIFY(next.wait(kWaitMs));
            // The next question puts its own title back.
            QCOMPARE(game->pano()->text(), Texts::alert("PHOTO_TOUCH"));
            QVERIFY(!game->announcing());
        }
        QCOMPARE(game->toplampuan(), 880);
    }

    void unlockAnnouncements_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("34") << 34 << 1 << QStringList{Texts::alert("POP_QUIZ_OPENED")};
        QTest::newRow("69") << 69 << 1 << QStringList{Texts::alert("YES_OR_NO_OPENED")};
        QTest::newRow("104") << 104 << 1 << QStringList{Texts::alert("WORD_PUZZLE_OPENED")};
        QTest::newRow("139") << 139 << 1 << QStringList{Texts::alert("GENIUS_GAME_OPENED")};
        QTest::newRow("35 is past") << 35 << 1 << QStringList{};
        // Streak 3 and 35 points on one answer: both, the unlock text last.
        QTest::newRow("32, streak and unlock")
            << 32 << 3 << QStringList{Texts::alert("2X"), Texts::alert("POP_QUIZ_OPENED")};
    }

    void unlockAnnouncements()
    {
        QFETCH(int, start);
        QFETCH(int, answers);
        QFETCH(QStringList, texts);
        Level l;
        l.levelpoint = start;
        l.points = pointsFor(start);
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        for (int i = 0; i < answers - 1; ++i)
            QVERIFY(answerAndAdvance(game));
        QSignalSpy announcements(game, &container::announced);
        QSignalSpy panoText(game->pano(), &Label::textChanged);
        answer(game, true);
        QStringList got;
        for (const QList<QVariant> &args : announcements)
            got << args.first().toString();
        QCOMPARE(got, texts); // one win sound for each
        if (!texts.isEmpty())
            QCOMPARE(game->pano()->text(), texts.last());
        QCOMPARE(panoText.size(), texts.size());
    }

    // A judged wrong answer ends the streak; the right choice after it
    // scores nothing and still moves on, one second later.
    void wrongAnswer()
    {
        Level l;
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        QVERIFY(answerAndAdvance(game));
        QVERIFY(answerAndAdvance(game));
        QCOMPARE(game->dogrucevap, 2);
        const QList<int> before = wordPoints(l);

        answer(game, false);
        QCOMPARE(game->dogrucevap, 0);
        QVERIFY(!game->zamanlayici()->isActive());
        answer(game, false); // still wrong: nothing starts
        QVERIFY(!game->zamanlayici()->isActive());

        QSignalSpy next(game, &container::questionStarted);
        answer(game, true);
        QCOMPARE(game->dogrucevap, 0);
        QCOMPARE(game->toplampuan(), 80);
        QCOMPARE(wordPoints(l), before);
        QCOMPARE(storedPoints(l), 2);
        QVERIFY(game->zamanlayici()->isActive());
        QVERIFY(next.wait(kWaitMs));

        // The streak counts again from one.
        answer(game, true);
        QCOMPARE(game->dogrucevap, 1);
        QCOMPARE(game->toplampuan(), 120);
    }

    // A tap inside the touch exercise that chooses nothing is its wrong answer.
    void tapOnNothing()
    {
        Level l;
        write(l);
        Run run(l);
        auto *game = run.nav.push<container>(run.data);
        QVERIFY(answerAndAdvance(game));
        QCOMPARE(game->dogrucevap, 1);
        game->exercise()->pressed();
        QCOMPARE(game->dogrucevap, 0);
        QVERIFY(!game->zamanlayici()->isActive());
        answer(game, true);
        QCOMPARE(game->toplampuan(), 40);
        QVERIFY(game->zamanlayici()->isActive());
    }

    void secondPressWithinTheDelay()
    {
        Level l;
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        QSignalSpy next(game, &container::questionStarted);
        answer(game, true);
        answer(game, true);
        answer(game, false); // a later wrong choice changes nothing either
        QCOMPARE(game->dogrucevap, 1);
        QCOMPARE(game->toplampuan(), 40);
        QVERIFY(next.wait(kWaitMs));
        QVERIFY(!next.wait(kPastDelayMs));
        QCOMPARE(next.size(), 1);
        QCOMPARE(made().size(), 2);
    }

    // 159 points: the next scored answer raises the last word, completes the
    // level, opens the next one and reaches the learner's account.
    void completion()
    {
        BackendClient client;
        BackendClient::NewUser u;
        u.username = QStringLiteral("Ayşe");
        u.password = QStringLiteral("a long password");
        u.email =
            QStringLiteral("game.%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        u.mainlang = kTurkish;
        u.learninglang = kGerman;
        u.usertype = QStringLiteral("form");
        QSignalSpy created(&client, &BackendClient::created);
        client.createUser(u);
        QVERIFY(created.wait(kWaitMs));
        const QString objectId = created.first().first().toString();

        Level l;
        l.levelpoint = 159;
        l.points = pointsFor(159);
        l.date = objectId;
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        QCOMPARE(game->sira(), 39); // the weak word is asked
        answer(game, true);
        QCOMPARE(wordPoints(l).at(39), 4);
        QCOMPARE(storedPoints(l), 160);
        QCOMPARE(levelColumn(l, "iscomplate"), 1);
        QCOMPARE(levelColumn(l, "isopen", l.levelid + 1), 1);
        okDialog *done = openDialog(game);
        QVERIFY(done);
        QCOMPARE(
            done->message(),
            QStringLiteral("Tebrikler, Level 3 Başarıyla Tamamlandı. Level 4'nin Klidi Açıldı! "));
        const auto lastlevel = [&] {
            return masterGet(QStringLiteral("classes/user/") + objectId)
                .value(QStringLiteral("lastlevel"))
                .toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastlevel(), l.levelid + 1, kWaitMs);

        // The clock runs on behind the pop-up, the next question is built.
        QVERIFY(game->clock()->tmr->isActive());
        QSignalSpy next(game, &container::questionStarted);
        QVERIFY(next.wait(kWaitMs));
        QVERIFY(done->isOpen());
    }

    void alreadyComplete()
    {
        Level l;
        l.levelpoint = 160;
        l.points = pointsFor(160);
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        answer(game, true);
        QCOMPARE(wordPoints(l), pointsFor(160));
        QCOMPARE(storedPoints(l), 160);
        QCOMPARE(levelColumn(l, "iscomplate"), 1);
        QCOMPARE(game->toplampuan(), 40);
        QCOMPARE(game->dogrucevap, 1);
        QVERIFY(!openDialog(game));
    }

    // The clock's ticks, fired by the test: the label counts down, the bar
    // narrows, and the last tick ends the game.
    void clockEndsTheGame()
    {
        Level l;
        l.record = 40;
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        sayac *clock = game->clock();
        clock->tmr->stop();
        clock->setWidth(360);
        QCOMPARE(clock->prgbar(), 360.0);
        clock->tick();
        QCOMPARE(game->sayacsaati()->text(), QStringLiteral("179"));
        QCOMPARE(clock->prgbar(), 358.0);
        answer(game, true); // 40: equal to the record
        while (clock->ticks() < 179)
            clock->tick();
        QCOMPARE(run.topName(), QStringLiteral("container"));
        QVERIFY(!game->isPause);
        clock->tick();
        QCOMPARE(game->sayacsaati()->text(), QStringLiteral("0"));
        QCOMPARE(clock->prgbar(), 0.0);
        QVERIFY(game->isPause);
        QCOMPARE(run.topName(), QStringLiteral("ResultPage"));
        QCOMPARE(run.host.lastTransition(), Transition::FlipDown);
        QVERIFY(!game->exercise());
        QCOMPARE(levelColumn(l, "record"), 40); // equal: nothing stored
        // A delay still pending when the time is up starts no question.
        QSignalSpy next(game, &container::questionStarted);
        QVERIFY(!next.wait(kPastDelayMs));
    }

    // A completion message left open at time up goes before the results
    // come, with the rest of the game.
    void timeUpClosesTheCompletionMessage()
    {
        Level l;
        l.levelpoint = 159;
        l.points = pointsFor(159);
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        answer(game, true);
        QPointer<okDialog> done = openDialog(game);
        QVERIFY(done);
        QSignalSpy closed(done, &PopUp::closed);
        QVERIFY(!game->ended());
        game->clock()->tmr->stop();
        game->clock()->sure = game->clock()->ticks() + 1;
        game->clock()->tick();
        QCOMPARE(run.topName(), QStringLiteral("ResultPage"));
        QVERIFY(game->ended());
        QVERIFY(!game->exercise());
        QVERIFY(!done || !done->isOpen());
        QCOMPARE(game->opacity(), 1.0);
        QTRY_COMPARE(closed.size(), 1);
    }

    // The record is stored only when beaten; a replay starts from the stored
    // points and compares with the stored record.
    void recordAndReplay()
    {
        Level l;
        l.record = 79;
        write(l);
        Run run(l, QStringLiteral("t"));
        container *game = startGame(run);
        QVERIFY(answerAndAdvance(game));
        answer(game, true);
        QCOMPARE(game->toplampuan(), 80);
        game->clock()->sure = game->clock()->ticks() + 1; // the seam: end at the next tick
        QTRY_COMPARE_WITH_TIMEOUT(run.topName(), QStringLiteral("ResultPage"), kWaitMs);
        QCOMPARE(levelColumn(l, "record"), 80);

        auto *page = qobject_cast<ResultPage *>(run.top());
        page->dur_clickHandler();
        auto *again = qobject_cast<container *>(run.top());
        QVERIFY(again);
        QCOMPARE(again->levelPoint(), 2);
        again->clock()->sure = again->clock()->ticks() + 1;
        QTRY_COMPARE_WITH_TIMEOUT(run.topName(), QStringLiteral("ResultPage"), kWaitMs);
        QCOMPARE(levelColumn(l, "record"), 80); // 0 does not overwrite it
    }

    void leaving_data()
    {
        QTest::addColumn<bool>("stopButton");
        QTest::addColumn<bool>("delayPending");
        QTest::newRow("stop") << true << false;
        QTest::newRow("stop, delay pending") << true << true;
        QTest::newRow("back") << false << false;
        QTest::newRow("back, delay pending") << false << true;
    }

    void leaving()
    {
        QFETCH(bool, stopButton);
        QFETCH(bool, delayPending);
        Level l;
        write(l);
        Run run(l, QStringLiteral("t"));
        View *below = run.nav.push<View>(run.data); // the level home the game came from
        container *game = startGame(run);
        QPointer<container> alive(game);
        QSignalSpy next(game, &container::questionStarted);
        answer(game, true);
        if (!delayPending)
            QVERIFY(next.wait(kWaitMs));
        next.clear();
        QCOMPARE(storedPoints(l), 1);
        game->clock()->sure = game->clock()->ticks() + 1; // would end within a second

        if (stopButton) {
            game->dur_clickHandler();
            QCOMPARE(run.topName(), QStringLiteral("giris"));
            QVERIFY(!game->clock()->tmr->isActive());
            QVERIFY(!game->exercise());
        } else {
            run.nav.back();
            QCOMPARE(run.top(), below);
        }
        QVERIFY(!next.wait(kPastDelayMs));
        QVERIFY(!run.top()->inherits("ResultPage"));
        QCOMPARE(levelColumn(l, "record"), 0);
        QCOMPARE(storedPoints(l), 1); // what was stored stays
        if (alive)
            QVERIFY(!alive->clock()->tmr->isActive() && !alive->zamanlayici()->isActive());
    }

    void gameCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("component");
        QTest::newRow("t") << "t"
                           << "PHOTO_TOUCH"
                           << "PhotoHunt"
                           << "touchcomp";
        QTest::newRow("o") << "o"
                           << "PHOTO_TOUCH"
                           << "PhotoHunt"
                           << "touchcomp";
        QTest::newRow("no code") << QString() << "PHOTO_TOUCH"
                                 << "PhotoHunt"
                                 << "touchcomp";
        QTest::newRow("unknown") << "z"
                                 << "PHOTO_TOUCH"
                                 << "PhotoHunt"
                                 << "touchcomp";
        QTest::newRow("p") << "p"
                           << "POP_QUIZ"
                           << "TagIt"
                           << "PopQuiz";
        QTest::newRow("y") << "y"
                           << "YES_OR_NO"
                           << "TrueFalse"
                           << "yesno";
        QTest::newRow("f") << "f"
                           << "WORD_PUZZLE"
                           << "WordPuzzle"
                           << "makeSentence";
    }

    void gameCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, picture);
        QFETCH(QString, component);
        Level l;
        write(l);
        Run run(l, code);
        auto *game = run.nav.push<container>(run.data);
        QCOMPARE(game->pano()->text(), Texts::alert(title.toLatin1().constData()));
        QCOMPARE(game->testImage(), picture);
        QVERIFY(game->exercise());
        QCOMPARE(QString::fromLatin1(game->exercise()->metaObject()->className()), component);
    }

    // One piece is built as a word; several as a word or as a sentence.
    void wordBuilderMode()
    {
        Level l;
        write(l);
        QSet<QString> modes;
        for (int i = 0; i < 12; ++i) {
            Run run(l, QStringLiteral("f"));
            auto *game = run.nav.push<container>(run.data);
            modes << qobject_cast<makeSentence *>(game->exercise())->tur;
        }
        QCOMPARE(modes, QSet<QString>({"word", "sentence"}));
        execSql(QStringLiteral("UPDATE words SET learningword = 'Hund'"));
        Run run(l, QStringLiteral("f"));
        auto *game = run.nav.push<container>(run.data);
        QCOMPARE(qobject_cast<makeSentence *>(game->exercise())->tur, QStringLiteral("word"));
    }

    // A word of signs only gives the word builder no tile: it is never asked.
    // The next words are tried in turn; with nothing else to ask the game moves on after
    // the delay and still ends at time up.
    void wordBuilderWithoutTiles()
    {
        Level l;
        write(l);
        execSql(QStringLiteral("UPDATE words SET learningword = '?!' WHERE wordID <> 7"));
        for (int i = 0; i < 3; ++i) {
            Run run(l, QStringLiteral("f"));
            auto *game = run.nav.push<container>(run.data);
            auto *builder = qobject_cast<makeSentence *>(game->exercise());
            QVERIFY(builder);
            QCOMPARE(builder->soruItem.learningword, QStringLiteral("Wort 7"));
            QCOMPARE(game->sira(), 6);
            QVERIFY(!builder->elemanlar().isEmpty());
        }

        execSql(QStringLiteral("UPDATE words SET learningword = '?!'"));
        Run run(l, QStringLiteral("f"));
        auto *game = run.nav.push<container>(run.data);
        QVERIFY(!game->exercise());
        QVERIFY(game->zamanlayici()->isActive());
        game->onTick();
        QVERIFY(!game->exercise());
        QVERIFY(game->zamanlayici()->isActive());
        game->clock()->sure = game->clock()->ticks() + 1;
        game->clock()->tick();
        QTRY_COMPARE(run.topName(), QStringLiteral("ResultPage"));
    }

    // "r" picks a type for every question.
    void mixedGame()
    {
        Level l;
        write(l);
        Run run(l, QStringLiteral("r"));
        container *game = startGame(run);
        QSet<QString> types{game->soruType()};
        for (int i = 0; i < 12 && types.size() < 3; ++i) {
            QVERIFY(answerAndAdvance(game));
            types << game->soruType();
        }
        QVERIFY(types.size() >= 3);
        QVERIFY(QSet<QString>({"p", "t", "y", "f"}).contains(types));
    }
};

TOLVINAR_TEST_MAIN(ContainerTest)
#include "tst_container.moc"
