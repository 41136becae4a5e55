/*
 * Plays the tutor view without a window: each case prepares a device and a level, builds a Run
 * that pushes the tutor over the level home, and then calls slots and click handlers directly, in
 * place of the QML side and the learner. A part goes through four cards and then four tests, and
 * the checks follow the state, the pending steps, the popups and the stored last part along that
 * path. The level must be prepared before the Run is built, as the tutor picks its starting part
 * when it is pushed. Cards go on only after their sound has ended, so many waits depend on
 * playback.
 */
#include "Alerts/okDialog.h"
#include "Alerts/yesnoDialog.h"
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "TestMain.h"
#include "TutorTestExercise.h"
#include "component/Report_Form.h"
#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/ogrenme.h"
#include "component/testler/touchcomp.h"
#include "component/testler/touchme.h"
#include "component/testler/yesno.h"
#include "main/helper/Random.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "views/giris.h"
#include "views/ogretici.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace levelfixture::tutor;

namespace {
// A ceiling and not a delay: the QTRY waits end as soon as their condition holds, so the full time
// is spent only by a failing case.
constexpr int kWaitMs = 10000;
// Handed to prepare() as the level's sound, and copied in again by cardWhoseSoundCannotLoad to
// bring back the sound of word 2.
const QString kTick = QStringLiteral(TUTOR_SOUND_DIR "/tick.mp3");

// The level home below, the tutor pushed over it as the home's tutor button does.
struct Run {
    // Declared before nav, which holds its address: members are destroyed in reverse order, so the
    // navigator goes first while the host still exists.
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    // The session shared by both views; cases compare this pointer with the one an exercise
    // received, to show that the same session reached it.
    ViewData *data = nullptr;
    ogretici *tutor = nullptr;

    // The session is filled before the pushes because the tutor settles its part, label and first
    // card at once; cases read them right after construction, without a wait.
    explicit Run(const Level &level)
    {
        nav.start();
        data = nav.newSession();
        fill(*data, level);
        nav.push<giris>(data);
        tutor = nav.push<ogretici>(data);
    }
    QString top() const { return nav.activeView()->viewName(); }
    // Looks only under the active view, so a dialog of a view that has been covered is not found.
    // A closed dialog may still be a child of its view, hence the isOpen() test; null means that
    // none of this type is open.
    template <class P> P *popup() const
    {
        const auto all = nav.activeView()->findChildren<P *>();
        for (P *p : all) {
            if (p->isOpen())
                return p;
        }
        return nullptr;
    }
};

// Null in two cases: no exercise is running, or the running one is a real exercise and not a
// TutorTestExercise. Callers check it where that could happen.
TutorTestExercise *currentTest(ogretici *t)
{
    return qobject_cast<TutorTestExercise *>(t->currentGame());
}

// The new card's slide ends (and the old card's), as the QML half reports them.
void arrive(ogretici *t)
{
    // The first card of a run has no card before it, so there is no slide out to report.
    if (t->oncekikart())
        t->oncekikart()->moveEnded();
    // QVERIFY returns from this helper only: the failure is recorded, but the calling test
    // function carries on.
    QVERIFY(t->kelimeKarti());
    t->kelimeKarti()->moveEnded();
}

// One card: it slides in, its sound plays to the end, the next-card step runs.
void passCard(ogretici *t)
{
    // The slide must be reported first, since a card speaks only once it is in place, and only the
    // end of its sound makes the next step pending.
    arrive(t);
    QTRY_VERIFY_WITH_TIMEOUT(t->nextCardPending(), kWaitMs);
    // Called by hand, so that a card costs the length of its sound but not the 500 ms after it.
    t->tmrNextCart_timeout();
}

// Expects the tutor at the first card of a part. The package has 40 words in ten parts, so four
// steps use up the part and the last one switches to the tests.
void passCards(ogretici *t)
{
    for (int i = 0; i < 4; ++i)
        passCard(t);
    QCOMPARE(t->state(), ogretici::State::Tests);
}

// Passes a part with one right tap per test and fires the next-test step by hand in place of the
// 1000 ms wait. It works with TutorTestExercise only, as currentTest() gives null for the real
// exercises. The fourth step stores the part and opens the next one, or ends the tutorial after
// Part 10.
void passTests(ogretici *t)
{
    for (int i = 0; i < 4; ++i) {
        TutorTestExercise *test = currentTest(t);
        QVERIFY(test);
        test->tap(1);
        t->tmrNextTest_timeout();
    }
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every row gets
// a new device, while the test object itself and its level live through the whole run.
class OgreticiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    // Kept from case to case, which is why prepareLevel sets the learning language each time:
    // without that, a Korean row would change the words of the cases after it.
    Level m_level;

    // lastpart is the value the store holds when the tutor opens. Changes to the words or sound
    // files must come after this call and before the Run is built.
    void prepareLevel(int lastpart, int learning = kGerman)
    {
        m_level.learningId = learning;
        QVERIFY(prepare(m_level, *m_device, lastpart, kTick));
    }

public:
    OgreticiTest() { MakeSound::chooseBackend(); }

private Q_SLOTS:
    void initTestCase()
    {
        Texts::setLocale(QStringLiteral("en_US"));
        // Fails early and clearly; without the file, cards would just stop moving on and the cases
        // would run into their timeouts.
        QVERIFY(QFile::exists(kTick));
    }

    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        // Puts the test exercises back after cases that set their own exerciseMaker(), such as
        // realExercises. Cases also count made() and asked() from zero: the first test of
        // testsOfAPart expects a size of 1.
        TutorTestExercise::install();
        Random::seed(11); // the draws of each case are the same on every run
    }

    void cleanup()
    {
        // Comes before the device is dropped, because a case may end while a card is still
        // speaking.
        MakeSound::stopAll();
        Device::resetOverrides();
        m_device.reset();
    }

    void startsAtTheStoredPart_data()
    {
        // The stored part is played again, not the one after it. Its first card has the index
        // (part - 1) * 4, so 3 gives 8 and 9 gives 32; a stored 0 counts as Part 1.
        QTest::addColumn<int>("lastpart");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("card");
        QTest::newRow("below 1") << 0 << "Part:1/10" << 0;
        QTest::newRow("new level") << 1 << "Part:1/10" << 0;
        QTest::newRow("Part 3 passed") << 3 << "Part:3/10" << 8;
        QTest::newRow("Part 9 passed") << 9 << "Part:9/10" << 32;
    }

    void startsAtTheStoredPart()
    {
        QFETCH(int, lastpart);
        QFETCH(QString, label);
        QFETCH(int, card);
        prepareLevel(lastpart);
        Run run(m_level);
        ogretici *t = run.tutor;
        QCOMPARE(t->state(), ogretici::State::Cards);
        QCOMPARE(t->paket().size(), 40);
        QCOMPARE(t->lblpart()->text(), label);
        QCOMPARE(t->siradakiKelimeKarti(), card);
        QCOMPARE(t->sira(), card);
        QVERIFY(t->kelimeKarti());
        // Word IDs count from 1 and card indexes from 0: card 8 is word 9.
        QCOMPARE(t->kelimeKarti()->item.wordID, card + 1);
        // The word list repeats after 12 entries: card 32 shows entry 32 % 12 = 8, the same text
        // as card 8, so only the ID above tells the two apart.
        QCOMPARE(t->kelimeKarti()->txt(), words(kGerman).at(card % 12));
        QVERIFY(!t->isPause() && !t->reportShown());
        QCOMPARE(storedLastpart(), lastpart); // reading stores nothing
    }

    // Without the whole package there is nothing to teach: a message, and home.
    void packageMissing()
    {
        prepareLevel(1);
        // Leaves 30 of the 40 words. Words 1 to 4 of Part 1 are still there, yet no card may
        // appear: the package counts as a whole.
        execSql(QStringLiteral("DELETE FROM words WHERE wordID > 30"));
        Run run(m_level);
        ogretici *t = run.tutor;
        QVERIFY(!t->kelimeKarti());
        auto *message = run.popup<okDialog>();
        QVERIFY(message);
        QCOMPARE(message->message(), Texts::alert("LEVEL_CONTENT_MISSING"));
        QCOMPARE(message->ok(), Texts::button("OK"));
        message->yes_clickHandler();
        // Waited for, as the move home need not happen within the click itself.
        QTRY_COMPARE(run.top(), QStringLiteral("giris"));
        QVERIFY(run.nav.activeView() != t);
    }

    void allPassedAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void allPassedAsksFirst()
    {
        QFETCH(bool, yes);
        // A stored 9 starts Part 9 at once, but a stored 10 means that the whole tutorial is done,
        // so the tutor asks before it makes a card.
        prepareLevel(10);
        Run run(m_level);
        ogretici *t = run.tutor;
        QCOMPARE(t->state(), ogretici::State::Asking);
        QVERIFY(!t->kelimeKarti());
        auto *question = run.popup<yesnoDialog>();
        QVERIFY(question);
        QCOMPARE(question->message(), Texts::alert("TUTORIAL_AGAIN"));
        // The texts are there as soon as the dialog is open; the picture may come later, so it
        // alone is waited for.
        QTRY_COMPARE(question->picture(), yesnoDialog::pictureFor(QStringLiteral("question")));
        QCOMPARE(question->yesText(), Texts::button("YES"));
        QCOMPARE(question->noText(), Texts::button("NO"));

        if (yes) {
            question->yes_clickHandler();
            // Yes resets the store as well as the view, so leaving now and coming back would start
            // at Part 1 without a question.
            QTRY_COMPARE(storedLastpart(), 1);
            QCOMPARE(t->state(), ogretici::State::Cards);
            QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:1/10"));
            QCOMPARE(t->kelimeKarti()->item.wordID, 1);
        } else {
            // No leaves 10 in the store, so the next visit would ask again, and the tutor stays
            // idle with neither card nor test.
            question->no_clickHandler();
            QTRY_COMPARE(t->state(), ogretici::State::Idle);
            QVERIFY(!t->kelimeKarti() && !t->currentGame());
            QCOMPARE(storedLastpart(), 10);
            // Again then starts Part 1.
            t->again_clickHandler();
            QCOMPARE(t->state(), ogretici::State::Cards);
            QCOMPARE(t->kelimeKarti()->item.wordID, 1);
        }
    }

    // Each card slides in, speaks, and 500 ms after the sound's end the next
    // one comes; after the fourth, the part's tests.
    void cardLoop()
    {
        prepareLevel(1);
        Run run(m_level);
        ogretici *t = run.tutor;
        ogrenme *first = t->kelimeKarti();
        QVERIFY(first && !t->oncekikart());

        // Nothing speaks before the card is in place.
        QCOMPARE(MakeSound::playingCount(), 0);
        first->moveEnded();
        QTRY_VERIFY_WITH_TIMEOUT(t->nextCardPending(), kWaitMs);

        // The step itself waits the full 500 ms.
        QElapsedTimer clock;
        // The clock starts when polling first sees the step pending, slightly after the timer
        // itself started. That is why 450 ms is the lower limit below and not 500.
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(t->kelimeKarti() != first, kWaitMs);
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(t->oncekikart(), first);
        QCOMPARE(t->kelimeKarti()->item.wordID, 2);
        // The plain pointer would dangle once the card is deleted; the guard turns null and can be
        // polled.
        QPointer<ogrenme> gone = first;
        first->moveEnded(); // its slide out ends: it leaves the area
        QTRY_VERIFY(!gone);

        passCard(t);
        passCard(t);
        QCOMPARE(t->kelimeKarti()->item.wordID, 4);
        passCard(t);
        // Four steps in all: the timer made the first one and passCard the other three. The last
        // finds no fifth card in the part and opens the first test.
        QCOMPARE(t->state(), ogretici::State::Tests);
        QVERIFY(!t->kelimeKarti());
        QVERIFY(currentTest(t));
    }

    // The four tests of Part 3 are on words 8 to 11, each type once; a
    // wrong answer keeps the test, a right one moves on once.
    void testsOfAPart()
    {
        prepareLevel(3);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);

        QStringList types;
        QList<int> asked;
        for (int i = 0; i < 4; ++i) {
            TutorTestExercise *test = currentTest(t);
            QVERIFY(test);
            // Exercises are made one at a time, when their turn comes, and not all four at the
            // start of the tests.
            QCOMPARE(TutorTestExercise::made().size(), i + 1);
            types << test->test.type;
            asked << test->test.sira;
            QCOMPARE(test->test.paket.size(), 40);
            QCOMPARE(test->test.veriler, run.data);

            // i wrong tries first (the word builder also reports unfinished).
            for (int k = 0; k < i; ++k) {
                // 0 reports an unfinished answer and 2 a wrong one; neither may start the step to
                // the next test. The first test gets no such tries and the fourth gets three
                // pairs.
                test->tap(0);
                test->tap(2);
            }
            QVERIFY(!t->nextTestPending());
            QCOMPARE(t->currentGame(), test);
            test->tap(1);
            QVERIFY(t->nextTestPending());
            // A second right tap within the 1000 ms skips nothing.
            test->tap(1);
            test->tap(0);
            test->tap(1);
            // The index moves with the right answer and not with the step: after the first test it
            // is already 8 + 0 + 1 = 9 while the old exercise is still current. The extra taps
            // above must not push it further.
            QCOMPARE(t->sira(), 8 + i + 1);
            QPointer<TutorTestExercise> old = test;
            // Only the first round waits for the real timer, to check its length; the others fire
            // the step by hand to save a second each. The limit of 950 leaves the same slack as in
            // cardLoop.
            if (i == 0) {
                QElapsedTimer clock;
                clock.start();
                QTRY_VERIFY_WITH_TIMEOUT(!old, kWaitMs);
                QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
            } else {
                t->tmrNextTest_timeout();
                t->tmrNextTest_timeout(); // fired twice: still one step
            }
            // No wait is needed here: the step deletes the old exercise itself, even when it is
            // called directly.
            QVERIFY(!old);
            // The step that removes an exercise also makes the next one, so the count is 2 after
            // the first round and stays at 4 after the last, when cards follow.
            QCOMPARE(TutorTestExercise::asked().size(), i < 3 ? i + 2 : 4);
        }
        // The types come in a drawn order and are sorted before comparing; the words must come in
        // package order, so asked is compared as it stands.
        types.sort();
        QCOMPARE(types, QStringList({u"f"_qs, u"p"_qs, u"t"_qs, u"y"_qs}));
        QCOMPARE(asked, QList<int>({8, 9, 10, 11}));
        QCOMPARE(TutorTestExercise::made().size(), 4);

        // Part 3 passed: stored, and Part 4 begins.
        QCOMPARE(storedLastpart(), 3);
        QCOMPARE(t->state(), ogretici::State::Cards);
        QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:4/10"));
        QCOMPARE(t->kelimeKarti()->item.wordID, 13);
        // The list of types still due is filled again for the new part.
        QCOMPARE(t->testTurleri().size(), 4);
    }

    void clickBeforeAnswerChangesNothing()
    {
        prepareLevel(1);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);
        TutorTestExercise *test = currentTest(t);
        const int due = t->testTurleri().size();
        // Reports a press with the answer as it stands, before any try. The type leaves the due
        // list, but the exercise stays and no step is started.
        test->tap(test->cevap());
        QCOMPARE(t->testTurleri().size(), due - 1); // no longer due from the first click
        QVERIFY(!t->nextTestPending());
        QCOMPARE(t->currentGame(), test);
    }

    void endOfPartTen()
    {
        // Starting at 9 covers both the change into the last part and the end of it; a stored 10
        // would open with the question instead.
        prepareLevel(9);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);
        passTests(t);
        QCOMPARE(storedLastpart(), 9);
        QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:10/10"));
        passCards(t);
        // The first test of Part 10 is on index (10 - 1) * 4 = 36. The other three have not been
        // made yet, so it is the last entry.
        QCOMPARE(TutorTestExercise::asked().last().sira, 36);
        passTests(t);
        QCOMPARE(storedLastpart(), 10);
        QCOMPARE(t->state(), ogretici::State::Ended);
        QVERIFY(!t->kelimeKarti() && !t->currentGame());

        auto *message = run.popup<okDialog>();
        QVERIFY(message);
        QCOMPARE(message->message(), Texts::alert("SUCCESS_LEARNING_GAME"));
        QCOMPARE(message->ok(), Texts::button("GAMES_SCREEN"));
        t->again_clickHandler(); // not while the message is open
        QCOMPARE(t->state(), ogretici::State::Ended);
        message->yes_clickHandler();
        QTRY_COMPARE(run.top(), QStringLiteral("giris"));
        // The root view, the first level home, the tutor and a new level home: going home pushes a
        // view and does not pop back to the old one.
        QCOMPARE(run.nav.depth(), 4);
    }

    void againDuringTests()
    {
        prepareLevel(2);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);
        // A right tap leaves a step pending, so that again has something to cancel.
        currentTest(t)->tap(1);
        QVERIFY(t->nextTestPending());
        t->again_clickHandler();
        QVERIFY(!t->nextTestPending());
        QVERIFY(!t->currentGame());
        QCOMPARE(t->state(), ogretici::State::Cards);
        // Again restarts the current part and not the tutorial: Part 2 begins at word 5, index 4,
        // with all four types due once more although one was already used.
        QCOMPARE(t->kelimeKarti()->item.wordID, 5);
        QCOMPARE(t->sira(), 4);
        QCOMPARE(t->testTurleri().size(), 4);
        t->tmrNextTest_timeout(); // the cancelled step does nothing
        QCOMPARE(t->state(), ogretici::State::Cards);

        passCards(t);
        // Gathered from the running exercises, because asked() also holds the test that was
        // abandoned before again.
        QList<int> asked;
        QStringList types;
        for (int i = 0; i < 4; ++i) {
            asked << currentTest(t)->test.sira;
            types << currentTest(t)->test.type;
            currentTest(t)->tap(1);
            t->tmrNextTest_timeout();
        }
        types.sort();
        QCOMPARE(asked, QList<int>({4, 5, 6, 7}));
        QCOMPARE(types, QStringList({u"f"_qs, u"p"_qs, u"t"_qs, u"y"_qs}));
        QCOMPARE(storedLastpart(), 2);
    }

    void clear_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    // Asked while a card speaks: its sound is cut either way.
    void clear()
    {
        QFETCH(bool, yes);
        prepareLevel(4);
        // Word 13 is the first card of Part 4. It gets a long sound so that it is still speaking
        // when clear is clicked; the old file is removed first because QFile::copy does not
        // overwrite.
        QFile::remove(m_level.soundPath(13));
        QVERIFY(QFile::copy(QStringLiteral(TUTOR_SOUND_DIR "/long.mp3"), m_level.soundPath(13)));
        Run run(m_level);
        ogretici *t = run.tutor;
        ogrenme *card = t->kelimeKarti();
        QCOMPARE(card->item.wordID, 13);
        card->moveEnded();
        QTRY_COMPARE_WITH_TIMEOUT(MakeSound::playingCount(), 1, kWaitMs);

        t->clear_clickHandler();
        // Checked without a wait: the sound is cut by the click itself, before the question is
        // answered.
        QCOMPARE(MakeSound::playingCount(), 0);
        auto *question = run.popup<yesnoDialog>();
        QVERIFY(question);
        QCOMPARE(question->message(), Texts::alert("CLEAR_SESSION"));
        if (yes) {
            question->yes_clickHandler();
            QTRY_COMPARE(storedLastpart(), 1);
            QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:1/10"));
            QCOMPARE(t->kelimeKarti()->item.wordID, 1);
            QCOMPARE(t->sira(), 0);
        } else {
            question->no_clickHandler();
            QTRY_VERIFY(!question->isOpen() && !run.popup<yesnoDialog>());
            QCOMPARE(storedLastpart(), 4);
            QCOMPARE(t->kelimeKarti(), card);
            // The cut sound never ends: the loop waits until pause and resume.
            QVERIFY(!QTest::qWaitFor([&] { return t->nextCardPending(); }, 1500));
            // The first click pauses and the second resumes. Resuming makes a new card for the
            // same word, which can slide in and speak from the start.
            card->btnPause_clickHandler();
            card->btnPause_clickHandler();
            QVERIFY(t->kelimeKarti() != card);
            QCOMPARE(t->kelimeKarti()->item.wordID, 13);
        }
    }

    void pauseAndResume()
    {
        prepareLevel(2);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCard(t);
        ogrenme *card = t->kelimeKarti();
        QCOMPARE(card->item.wordID, 6);
        // The sound must end first, so that the pause meets a pending step and has to cancel it.
        arrive(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->nextCardPending(), kWaitMs);

        card->btnPause_clickHandler();
        QVERIFY(!t->nextCardPending());
        QVERIFY(t->isPause() && t->reportShown());
        QVERIFY(card->optionsShown());
        QCOMPARE(card->pauseIcon(), ogretici::playIcon);
        t->tmrNextCart_timeout(); // the cancelled step
        QCOMPARE(t->kelimeKarti(), card);

        // Play again speaks without moving the loop on.
        card->playagain_clickHandler();
        // The count is 0 before the sound starts, so waiting for 1 first proves that it really
        // played before its end is awaited.
        QTRY_COMPARE_WITH_TIMEOUT(MakeSound::playingCount(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(MakeSound::playingCount(), 0, kWaitMs);
        QVERIFY(!t->nextCardPending());

        // Report from the paused card: its index, and thanks after a send.
        t->btnReport_clickHandler();
        auto *form = run.popup<Report_Form>();
        QVERIFY(form);
        // The report carries the index counted from 0, so word 6 is sent as 5.
        QCOMPARE(form->params().soruNo, 5);
        QCOMPARE(form->params().levelObje.levelid, kLevel);
        QCOMPARE(form->params().user.email, QStringLiteral("ayse@example.test"));
        QCOMPARE(form->params().learningLang.eng, QStringLiteral("German"));
        QCOMPARE(form->params().mainLang.eng, QStringLiteral("Turkish"));
        // Closes the form without sending, so no thanks may open and the tutor stays paused.
        form->kapat_clickHandler();
        QTRY_VERIFY(!run.popup<Report_Form>());
        QVERIFY(!run.popup<okDialog>());
        QVERIFY(t->isPause());

        // Resume: the same word slides in again and the loop goes on.
        card->btnPause_clickHandler();
        QVERIFY(!t->isPause() && !t->reportShown());
        ogrenme *again = t->kelimeKarti();
        QVERIFY(again != card);
        QCOMPARE(again->item.wordID, 6);
        // The paused card becomes the old card and leaves, just as in a normal step to the next
        // word.
        QCOMPARE(t->oncekikart(), card);
        QCOMPARE(again->pauseIcon(), QStringLiteral("icons/pause"));
        QVERIFY(!again->optionsShown());
        passCard(t);
        QCOMPARE(t->kelimeKarti()->item.wordID, 7);
    }

    void againWhilePausedWaits()
    {
        prepareLevel(1);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCard(t);
        t->kelimeKarti()->btnPause_clickHandler();
        // Again goes back to word 1 but keeps the pause: the new card shows its options and speaks
        // once, and the end of its sound does not start a step.
        t->again_clickHandler();
        QVERIFY(t->isPause());
        ogrenme *card = t->kelimeKarti();
        QCOMPARE(card->item.wordID, 1);
        QVERIFY(card->optionsShown());
        card->moveEnded();
        QTRY_COMPARE_WITH_TIMEOUT(MakeSound::playingCount(), 1, kWaitMs); // it still speaks
        QTRY_COMPARE_WITH_TIMEOUT(MakeSound::playingCount(), 0, kWaitMs);
        QVERIFY(!t->nextCardPending());
    }

    void cardWhoseSoundCannotLoad()
    {
        prepareLevel(1);
        // Removed after the level was prepared. Word 1 keeps its sound, so the loop works up to
        // the second card.
        QVERIFY(QFile::remove(m_level.soundPath(2)));
        Run run(m_level);
        ogretici *t = run.tutor;
        passCard(t);
        ogrenme *card = t->kelimeKarti();
        QCOMPARE(card->item.wordID, 2);
        arrive(t);
        // The wait is expected to run out: 1500 ms is three times the normal step. A sound that
        // fails does not count as ended, so the card stays.
        QVERIFY(!QTest::qWaitFor([&] { return t->nextCardPending(); }, 1500));
        QCOMPARE(t->kelimeKarti(), card);

        // Pause and resume try the sound again; now it is there.
        QVERIFY(QFile::copy(kTick, m_level.soundPath(2)));
        card->btnPause_clickHandler();
        card->btnPause_clickHandler();
        passCard(t);
        QCOMPARE(t->kelimeKarti()->item.wordID, 3);
    }

    void wordBuilderMode_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sortlang");
        QTest::addColumn<QString>("modes"); // every mode seen over many draws
        QTest::newRow("one word") << "Hund"
                                  << "de"
                                  << "word";
        // Both modes can be drawn for a phrase. The modes seen are sorted and joined with a space,
        // which gives "sentence word"; Korean gives "sentence" only, even for a single word.
        QTest::newRow("phrase") << "guten Morgen"
                                << "de"
                                << "sentence word";
        QTest::newRow("Korean word") << u"개"_qs << "kr"
                                     << "sentence";
        QTest::newRow("Korean phrase") << u"좋은 아침"_qs << "kr"
                                       << "sentence";
        QTest::newRow("Arabic phrase") << u"صباح الخير"_qs << "arb"
                                       << "sentence word";
    }

    void wordBuilderMode()
    {
        QFETCH(QString, word);
        QFETCH(QString, sortlang);
        QFETCH(QString, modes);
        // Only the language code is filled in: the mode has to follow from it and from the word.
        langObje l;
        l.sortlang = sortlang;
        QSet<QString> seen;
        // With 200 draws, a mode that comes up at all is hardly ever missed, and the seed set in
        // init() makes the result repeatable.
        for (int i = 0; i < 200; ++i)
            seen.insert(TutorTests::wordBuilderMode(word, l));
        QStringList list = seen.values();
        list.sort();
        QCOMPARE(list.join(u' '), modes);
    }

    // The mode reaches the word builder of the tutor's own tests.
    void wordBuilderModeInTheTutor_data()
    {
        QTest::addColumn<int>("learning");
        QTest::addColumn<QString>("mode");
        QTest::newRow("German") << kGerman << "word";
        QTest::newRow("Korean") << kKorean << "sentence";
    }

    void wordBuilderModeInTheTutor()
    {
        QFETCH(int, learning);
        QFETCH(QString, mode);
        prepareLevel(1, learning);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);
        passTests(t);
        QCOMPARE(TutorTestExercise::asked().size(), 4);
        for (const Question &test : TutorTestExercise::asked()) {
            // Only the word builder has a mode; for the other three types the field must stay
            // empty.
            if (test.type == QLatin1String("f"))
                QCOMPARE(test.tur, mode);
            else
                QVERIFY(test.tur.isEmpty());
        }
    }

    // A word builder on a word of signs only has no tile to place: the tutor
    // counts it as done and the part goes on with the other three tests.
    void wordBuilderWithoutTilesIsPassedOver()
    {
        // Replaces the maker that init() installed: three types become test exercises, while the
        // word builder is the real one.
        exerciseMaker() = [](const Question &test, QObject *parent) -> Exercise * {
            if (test.type != QLatin1String("f")) {
                auto *e = new TutorTestExercise(test, parent);
                // This maker has to record the question itself, as the constructor does not; the
                // count of 3 below relies on it.
                TutorTestExercise::asked().append(test);
                return e;
            }
            // The question arrives const, so the word is changed in a copy.
            Question signs = test;
            signs.paket[signs.sira].learningword = QStringLiteral("?!");
            signs.tur = QStringLiteral("word");
            return makeExercise(signs, parent);
        };
        prepareLevel(1);
        Run run(m_level);
        ogretici *t = run.tutor;
        // Also a check, since Qt Test fails the case if the message never comes. It is set before
        // the cards because the word builder may be drawn as the very first test.
        QTest::ignoreMessage(QtWarningMsg, "tutor: no exercise of type f");
        passCards(t);
        // Three rounds by hand, as passTests() expects four test exercises.
        for (int i = 0; i < 3; ++i) {
            TutorTestExercise *test = currentTest(t);
            QVERIFY2(test, "only the three stand-ins are asked");
            test->tap(1);
            t->tmrNextTest_timeout();
        }
        QCOMPARE(TutorTestExercise::asked().size(), 3);
        QCOMPARE(storedLastpart(), 1);
        QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:2/10"));
        QCOMPARE(t->state(), ogretici::State::Cards);
    }

    // The tutor's own exercises, each with its inputs, answered as a learner would.
    void realExercises()
    {
        exerciseMaker() = &makeExercise;
        prepareLevel(2);
        Run run(m_level);
        ogretici *t = run.tutor;
        passCards(t);
        QStringList types;
        for (int i = 0; i < 4; ++i) {
            // Part 2 covers the indexes 4 to 7. The types come in a drawn order, so the casts
            // below find out which exercise is running.
            const int sira = 4 + i;
            const QString asked = t->paket().at(sira).learningword;
            Exercise *game = t->currentGame();
            QVERIFY(game);
            if (auto *e = qobject_cast<touchcomp *>(game)) {
                types << u"t"_qs;
                QCOMPARE(e->sorulacak, sira);
                QCOMPARE(e->myPaket.size(), 40);
                touchme *right = nullptr, *wrong = nullptr;
                // Leaves the tile with the asked word in right and the last of the other tiles in
                // wrong.
                for (touchme *tile : e->tiles())
                    (tile->str() == asked ? right : wrong) = tile;
                QVERIFY(right && wrong);
                // kontrol() sets the answer and pressed() reports it to the tutor; the wrong tile
                // must leave the tutor waiting for another try.
                e->kontrol(wrong);
                e->pressed();
                QVERIFY(!t->nextTestPending());
                e->kontrol(right);
                e->pressed();
            } else if (auto *e = qobject_cast<yesno *>(game)) {
                types << u"y"_qs;
                QCOMPARE(e->soruNo, sira);
                QCOMPARE(e->Paket.size(), 40);
                // sonuc() tells whether the statement shown is true, and so which of the two
                // buttons is the right one.
                e->sonuc() ? e->btnDogru_clickHandler() : e->btnYanlis_clickHandler();
                e->pressed();
            } else if (auto *e = qobject_cast<PopQuiz *>(game)) {
                types << u"p"_qs;
                QCOMPARE(e->soruNo, sira);
                QCOMPARE(e->veriler, run.data);
                QCOMPARE(e->Paket.size(), 40);
                e->kontrolet(int(e->optionTexts().indexOf(asked)));
                e->pressed();
            } else if (auto *e = qobject_cast<makeSentence *>(game)) {
                types << u"f"_qs;
                QCOMPARE(e->soruItem.learningword, asked);
                QCOMPARE(e->soruNo, sira);
                QCOMPARE(e->veriler, run.data);
                QCOMPARE(e->tur, QStringLiteral("word")); // one German word, no space
                // Clicking the tiles in list order builds the word. The first click sends the
                // picture out, and with no QML side here the end of that slide is reported by
                // hand.
                for (int k = 0; k < e->elemanlar().size(); ++k) {
                    e->tileClicked(k);
                    if (k == 0)
                        e->slideOutFinished();
                    e->pressed();
                }
            }
            QCOMPARE(game->cevap(), 1);
            QVERIFY(t->nextTestPending());
            t->tmrNextTest_timeout();
        }
        types.sort();
        QCOMPARE(types, QStringList({u"f"_qs, u"p"_qs, u"t"_qs, u"y"_qs}));
        QCOMPARE(storedLastpart(), 2);
        QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:3/10"));
    }

    void leavingWithAStepPending_data()
    {
        QTest::addColumn<bool>("home"); // home button, else the back key
        QTest::addColumn<bool>("inTests");
        QTest::newRow("home, next card") << true << false;
        QTest::newRow("back, next card") << false << false;
        QTest::newRow("home, next test") << true << true;
        QTest::newRow("back, next test") << false << true;
    }

    void leavingWithAStepPending()
    {
        QFETCH(bool, home);
        QFETCH(bool, inTests);
        prepareLevel(1);
        Run run(m_level);
        QPointer<ogretici> t = run.tutor;
        // Index 0 is the root view and 1 the level home under the tutor.
        QPointer<View> below = run.nav.views().at(1);
        if (inTests) {
            passCards(t);
            currentTest(t)->tap(1);
            QVERIFY(t->nextTestPending());
        } else {
            arrive(t);
            QTRY_VERIFY_WITH_TIMEOUT(t->nextCardPending(), kWaitMs);
        }
        const int card = t->siradakiKelimeKarti();
        const int made = TutorTestExercise::made().size();
        // The home button leaves the tutor alive under a new level home, so its steps could still
        // be fired and must do nothing. The back key removes the tutor, and the guard shows that
        // it is really deleted.
        if (home) {
            t->devam_clickHandler();
            QCOMPARE(run.top(), QStringLiteral("giris"));
            QVERIFY(run.nav.activeView() != below); // a new level home
            QVERIFY(!t->kelimeKarti() && !t->currentGame());
            // The steps were cancelled; fired anyway, they do nothing.
            QVERIFY(!t->nextCardPending() && !t->nextTestPending());
            t->tmrNextCart_timeout();
            t->tmrNextTest_timeout();
            QCOMPARE(t->siradakiKelimeKarti(), card);
            QCOMPARE(TutorTestExercise::made().size(), made);
            // 1200 ms is longer than both the 500 ms and the 1000 ms step, so a timer left running
            // would have fired by then.
            QVERIFY(!QTest::qWaitFor([&] { return t->kelimeKarti() != nullptr; }, 1200));
        } else {
            run.nav.back();
            QCOMPARE(run.nav.activeView(), below.data());
            QTRY_VERIFY(!t); // dropped with its pending step
        }
        QCOMPARE(TutorTestExercise::made().size(), made);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
TOLVINAR_TEST_MAIN(OgreticiTest)
#include "tst_ogretici.moc"
