/*
 * Runs the whole application in a window and uses the tutor on screen: openTutor prepares the
 * device and level, starts the application and clicks its way from the level home into the tutor.
 * The cases then find items by name, click them, and let the slides, sounds and timers run at
 * their own pace, which is why the waits are long. Exercises are answered through their methods,
 * and screenshots are saved on the way. The device must outlive the application, so both are set
 * up and torn down in a fixed order.
 */
#include "Alerts/okDialog.h"
#include "Alerts/yesnoDialog.h"
#include "CannedHttp.h"
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "TestMain.h"
#include "TutorTestExercise.h"
#include "UiDriver.h"
#include "component/Report_Form.h"
#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/ogrenme.h"
#include "component/testler/touchcomp.h"
#include "component/testler/touchme.h"
#include "component/testler/yesno.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "tolvinar.h"
#include "views/giris.h"
#include "views/ogretici.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Pulls the statically linked QML module into the test program; without it the engine would not
// find the module's types.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

using namespace levelfixture::tutor;

namespace {
constexpr int kWaitMs = 10000;
const QString kTick = QStringLiteral(TUTOR_SOUND_DIR "/tick.mp3");

// The card on screen has slid fully into the card area.
bool cardInPlace(QQuickWindow *window, ogretici *t)
{
    ogrenme *card = t->kelimeKarti();
    // The card, its visual or the area may not exist yet. Each of these gives false and not a
    // crash, so the function can be polled from the moment the tutor opens.
    auto *item = card ? qobject_cast<QQuickItem *>(card->visual()) : nullptr;
    auto *area = UiDriver::find(window, QStringLiteral("wrap"));
    // ...and the one before it has left.
    return item && area && item->parentItem() == area && qFuzzyIsNull(item->x()) &&
           qFuzzyCompare(item->width(), area->width()) && area->childItems().size() == 1;
}

// Takes the window as it is at this moment, so callers first wait for what they want in the
// picture. mkpath() also succeeds when the folder is already there.
void shot(QQuickWindow *window, const QString &name)
{
    const QString dir = testOutputFolder() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    window->grabWindow().save(dir + QStringLiteral("/tutor-") + name + QStringLiteral(".png"));
}

// Null when no such popup is open, which lets the same call wait for a dialog to appear and to go
// away.
template <class P> P *openPopup(View *v)
{
    for (P *p : v->findChildren<P *>()) {
        if (p->isOpen())
            return p;
    }
    return nullptr;
}
} // namespace

class OgreticiUiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    // Declared after the device and so destroyed before it, the same order that cleanup() follows.
    std::unique_ptr<tolvinar> m_app;
    Level m_level;

    // Starts the application at the level home and opens the tutor from it.
    ogretici *openTutor(const QString &language, int learning, int lastpart)
    {
        // The order matters here: the main language is set before the level is prepared, and the
        // device languages before the application is created. Each failing stage returns null,
        // which the calling case checks.
        m_device = std::make_unique<FreshDevice>();
        m_level.learningId = learning;
        m_level.mainId = language.startsWith(u"tr") ? kTurkish : kEnglish;
        if (!prepare(m_level, *m_device, lastpart, kTick))
            return nullptr;
        Device::setPreferredLanguages(QStringList{language});
        // The first two letters are the language code: "en-US" gives "en".
        Device::setLanguageCode(language.left(2));
        m_app = std::make_unique<tolvinar>();
        if (!m_app->start())
            return nullptr;
        QQuickWindow *window = m_app->window();
        // Carries out the deletions that are still queued from the start, before items are
        // searched for in the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        // The button must exist and the window be at rest before the click, since an item that is
        // still sliding could be missed.
        if (!QTest::qWaitFor([&] {
                return UiDriver::settled(window) && UiDriver::find(window, u"btnreview"_qs);
            }))
            return nullptr;
        if (!UiDriver::click(window, QStringLiteral("btnreview")))
            return nullptr;
        if (!QTest::qWaitFor(
                [&] { return m_app->navigator()->activeView()->viewName() == u"ogretici"; }))
            return nullptr;
        return qobject_cast<ogretici *>(m_app->navigator()->activeView());
    }

private Q_SLOTS:
    void initTestCase()
    {
        MakeSound::chooseBackend();
        tolvinar::prepareApplication();
        // No server of this test listens on port 1, so requests fail unless a case sets another
        // address.
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        qputenv("TOLVINAR_BACKEND_URL", "http://127.0.0.1:1/parse");
        QVERIFY(QFile::exists(kTick));
    }

    // The level and the application depend on the language of each row, so openTutor makes them
    // and not init().
    void init() { TutorTestExercise::install(); }

    void cleanup()
    {
        MakeSound::stopAll();
        // The application goes before the overrides and the device it runs on. A case that failed
        // early may have no application, and resetting an empty pointer does nothing.
        m_app.reset();
        Device::resetOverrides();
        m_device.reset();
    }

    void cardPauseReport_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("learning");
        // The rows mix two interface languages with three learning languages, among them Arabic
        // for text that runs from right to left.
        QTest::newRow("en-German") << "en-US" << kGerman;
        QTest::newRow("tr-German") << "tr-TR" << kGerman;
        QTest::newRow("en-Arabic") << "en-US" << kArabic;
        QTest::newRow("tr-Korean") << "tr-TR" << kKorean;
    }

    // A card slides in and moves on; paused, it offers play again,
    // translate and report; the report form sends and thanks.
    void cardPauseReport()
    {
        QFETCH(QString, language);
        QFETCH(int, learning);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ogretici *t = openTutor(language, learning, 1);
        QVERIFY(t);
        QQuickWindow *window = m_app->window();
        QTRY_VERIFY(UiDriver::settled(window));
        QCOMPARE(UiDriver::find(window, u"lblpart"_qs)->property("text").toString(),
                 u"Part:1/10"_qs);
        // The report button exists on screen only while the tutor is paused.
        QVERIFY(!UiDriver::find(window, u"btnReport"_qs));

        // The first card arrives, speaks and moves on by itself.
        QTRY_VERIFY_WITH_TIMEOUT(cardInPlace(window, t), kWaitMs);
        shot(window, QStringLiteral("card-") + tag);
        // Nothing is fired by hand: the slide, the sound and the 500 ms after it all have to run
        // for the index to reach 1.
        QTRY_COMPARE_WITH_TIMEOUT(t->siradakiKelimeKarti(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(cardInPlace(window, t), kWaitMs);
        QCOMPARE(t->kelimeKarti()->item.learningword, words(learning).at(1));

        // Pause.
        QVERIFY(UiDriver::click(window, u"btnPause"_qs));
        QVERIFY(t->isPause());
        QTRY_VERIFY(UiDriver::find(window, u"btnReport"_qs));
        QVERIFY(UiDriver::find(window, u"playagain"_qs));
        QVERIFY(UiDriver::find(window, u"translateit"_qs));
        UiDriver::screenshot(window, QStringLiteral("tutor-paused-") + tag);
        QVERIFY(UiDriver::click(window, u"translateit"_qs));
        // Translating swaps the card's text for the same entry in the main language, which
        // openTutor derived from the row's language.
        QCOMPARE(UiDriver::find(window, u"txt"_qs)->property("text").toString(),
                 words(m_level.mainId).at(1));
        UiDriver::screenshot(window, QStringLiteral("tutor-translated-") + tag);

        // Report: tick two boxes, write a remark, send, thanks.
        QVERIFY(UiDriver::click(window, u"btnReport"_qs));
        QTRY_VERIFY(UiDriver::find(window, u"soundMistake"_qs));
        QVERIFY(UiDriver::click(window, u"soundMistake"_qs));
        QVERIFY(UiDriver::click(window, u"wordMistake"_qs));
        auto *form = openPopup<Report_Form>(t);
        QVERIFY(form);
        QVERIFY(form->soundMistake() && form->wordMistake() && !form->imageMistake());
        // Index 1, counted from 0, for the second word.
        QCOMPARE(form->params().soruNo, 1);
        // The tutor is dimmed while the form is open and goes back to full opacity after the
        // thanks are closed.
        QCOMPARE(t->opacity(), 0.3);
        UiDriver::screenshot(window, QStringLiteral("tutor-report-") + tag);
        // No back-end answers: not sent, and no thanks; the form stays as it was.
        QVERIFY(UiDriver::click(window, u"btnSend"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup<okDialog>(t), kWaitMs);
        QCOMPARE(openPopup<okDialog>(t)->message(), Texts::alert("REPORT_NOT_SENT"));
        QTRY_VERIFY(UiDriver::find(window, u"yes"_qs));
        UiDriver::screenshot(window, QStringLiteral("tutor-report-notsent-") + tag);
        QVERIFY(UiDriver::click(window, u"yes"_qs));
        QTRY_VERIFY(!openPopup<okDialog>(t));
        // A failed send keeps the form open with its ticks, so the second click on send below
        // needs no new input.
        QVERIFY(form->isOpen() && form->soundMistake() && form->wordMistake());
        // A back-end that takes it: sent, thanks.
        CannedHttp backend(201, R"({"objectId":"r1","createdAt":"2027-01-01T00:00:00.000Z"})");
        QVERIFY(backend.listen());
        // Set while the application is running: the address has to be read at the time of sending
        // for this to work.
        qputenv("TOLVINAR_BACKEND_URL", backend.backendUrl());
        QVERIFY(UiDriver::click(window, u"btnSend"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup<okDialog>(t), kWaitMs);
        // Put back as soon as the answer is in, so that a check failing below does not leave this
        // address to later cases.
        qputenv("TOLVINAR_BACKEND_URL", "http://127.0.0.1:1/parse");
        // One click sends one request, and the failed attempt before it never reached this server.
        QCOMPARE(backend.requests(), 1);
        QCOMPARE(openPopup<okDialog>(t)->message(), Texts::alert("ALERT_THANK_REPORT"));
        QTRY_VERIFY(UiDriver::find(window, u"yes"_qs));
        QCOMPARE(UiDriver::find(window, u"yes"_qs)->property("text").toString(),
                 Texts::button("OK"));
        UiDriver::screenshot(window, QStringLiteral("tutor-thanks-") + tag);
        QVERIFY(UiDriver::click(window, u"yes"_qs));
        QTRY_VERIFY(!openPopup<okDialog>(t));
        QCOMPARE(t->opacity(), 1.0);
        QVERIFY(t->isPause());

        // Resume: the same word again, and on.
        QVERIFY(UiDriver::click(window, u"btnPause"_qs));
        QVERIFY(!t->isPause());
        // Resuming repeats the word and does not skip it: the index stays at 1 until the sound has
        // been played again.
        QCOMPARE(t->siradakiKelimeKarti(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(t->siradakiKelimeKarti(), 2, kWaitMs);

        // Home: a new level home; the tutor's pending step does nothing.
        QTRY_VERIFY(UiDriver::settled(window));
        QVERIFY(UiDriver::click(window, u"devam"_qs));
        QTRY_COMPARE(m_app->navigator()->activeView()->viewName(), u"giris"_qs);
    }

    void eachTestInTheTutor_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("learning");
        QTest::newRow("en-German") << "en-US" << kGerman;
        QTest::newRow("tr-Korean") << "tr-TR" << kKorean;
        QTest::newRow("en-Arabic") << "en-US" << kArabic;
    }

    // The four real exercises of Part 1, answered rightly one after the other.
    void eachTestInTheTutor()
    {
        QFETCH(QString, language);
        QFETCH(int, learning);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Comes after init() installed the test exercises and before the tutor opens, so that the
        // four real ones are made.
        exerciseMaker() = &makeExercise;
        ogretici *t = openTutor(language, learning, 1);
        QVERIFY(t);
        QQuickWindow *window = m_app->window();
        // Four cards play in full before the tests, so the limit is four times the usual one.
        QTRY_VERIFY_WITH_TIMEOUT(t->state() == ogretici::State::Tests, 4 * kWaitMs);
        // Null in the first round, so the wait below passes at once on that part; later it holds
        // until the answered exercise has been deleted.
        QPointer<Exercise> previous;
        for (int i = 0; i < 4; ++i) {
            // The next test comes 1000 ms after the right answer to the last.
            QTRY_VERIFY2_WITH_TIMEOUT(!previous && t->currentGame() && t->sira() == i,
                                      qPrintable(QStringLiteral("sira %1 of %2, state %3")
                                                     .arg(t->sira())
                                                     .arg(i)
                                                     .arg(int(t->state()))),
                                      kWaitMs);
            Exercise *game = t->currentGame();
            previous = game;
            // The exercise object may exist before its item is on screen, and a screenshot taken
            // then would not show it.
            QTRY_VERIFY(game->visual() && qobject_cast<QQuickItem *>(game->visual())->isVisible());
            const QString asked = t->paket().at(i).learningword;
            QString type;
            if (auto *e = qobject_cast<touchcomp *>(game)) {
                type = u"touch"_qs;
                UiDriver::screenshot(window, QStringLiteral("tutor-test-%1-%2").arg(type, tag));
                // Only the tile with the asked word is tried. kontrol() sets the answer, and the
                // single pressed() after the branches reports it for all four types.
                for (touchme *tile : e->tiles()) {
                    if (tile->str() == asked)
                        e->kontrol(tile);
                }
            } else if (auto *e = qobject_cast<yesno *>(game)) {
                type = u"yesno"_qs;
                UiDriver::screenshot(window, QStringLiteral("tutor-test-%1-%2").arg(type, tag));
                e->sonuc() ? e->btnDogru_clickHandler() : e->btnYanlis_clickHandler();
            } else if (auto *e = qobject_cast<PopQuiz *>(game)) {
                type = u"popquiz"_qs;
                UiDriver::screenshot(window, QStringLiteral("tutor-test-%1-%2").arg(type, tag));
                e->kontrolet(int(e->optionTexts().indexOf(asked)));
            } else if (auto *e = qobject_cast<makeSentence *>(game)) {
                type = u"builder"_qs;
                for (int k = 0; k < e->elemanlar().size(); ++k) {
                    e->tileClicked(k);
                    // The picture slides out by itself here, where the headless test reports the
                    // end by hand. The next tile has to wait until it is gone.
                    if (k == 0)
                        QTRY_VERIFY(e->picture() == makeSentence::Removed);
                    // Shows the word half built. A word with a single tile is already finished at
                    // this point, so it gets only the picture of the finished state.
                    if (k == 0 && e->elemanlar().size() > 1)
                        UiDriver::screenshot(window,
                                             QStringLiteral("tutor-test-%1-%2").arg(type, tag));
                }
            }
            game->pressed();
            // The type is the failure message, as the drawn order does not tell which exercise
            // went wrong.
            QVERIFY2(game->cevap() == 1, qPrintable(type));
            if (type == u"builder"_qs)
                UiDriver::screenshot(window, QStringLiteral("tutor-test-builder-done-") + tag);
        }
        QTRY_VERIFY_WITH_TIMEOUT(t->state() == ogretici::State::Cards, 2 * kWaitMs);
        // The stored value is the part just passed, while the label already shows the next one.
        QCOMPARE(storedLastpart(), 1);
        QCOMPARE(t->lblpart()->text(), QStringLiteral("Part:2/10"));
    }

    void endOfTheTutorial_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en-US";
        QTest::newRow("tr") << "tr-TR";
    }

    void endOfTheTutorial()
    {
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ogretici *t = openTutor(language, kGerman, 9);
        QVERIFY(t);
        QQuickWindow *window = m_app->window();
        int shown = 0;
        // Two rounds, Part 9 and Part 10, since a stored 10 would open with the question. The
        // shown count runs on through both, from 1 to 8.
        for (int part = 0; part < 2; ++part) {
            QTRY_VERIFY_WITH_TIMEOUT(t->state() == ogretici::State::Tests, 4 * kWaitMs);
            for (int i = 0; i < 4; ++i) {
                QTRY_VERIFY_WITH_TIMEOUT(UiDriver::find(window, u"testExercise"_qs), kWaitMs);
                ++shown;
                QTRY_COMPARE(TutorTestExercise::asked().size(), shown);
                if (part == 0 && i == 0)
                    shot(window, QStringLiteral("test-") + tag);
                // Watched by a guard: the next exercise may be made at the
                // address of the one it replaces.
                QPointer<TutorTestExercise> test =
                    qobject_cast<TutorTestExercise *>(t->currentGame());
                QVERIFY(test);
                test->tap(1);
                // Either sign means that the answer was taken: the exercise is gone, or the part's
                // last test has moved the tutor out of the tests.
                QTRY_VERIFY_WITH_TIMEOUT(!test || t->state() != ogretici::State::Tests, kWaitMs);
            }
        }
        QTRY_VERIFY(openPopup<okDialog>(t));
        QCOMPARE(storedLastpart(), 10);
        // The dialog counts as open before its button can be found on screen, so the button is
        // waited for separately.
        QTRY_VERIFY(UiDriver::find(window, u"yes"_qs));
        QCOMPARE(UiDriver::find(window, u"yes"_qs)->property("text").toString(),
                 Texts::button("GAMES_SCREEN"));
        UiDriver::screenshot(window, QStringLiteral("tutor-end-") + tag);
        QVERIFY(UiDriver::click(window, u"yes"_qs));
        QTRY_COMPARE(m_app->navigator()->activeView()->viewName(), u"giris"_qs);
    }

    void askedAgainAfterTheWholeTutorial()
    {
        ogretici *t = openTutor(QStringLiteral("en-US"), kGerman, 10);
        QVERIFY(t);
        QQuickWindow *window = m_app->window();
        // The end message has a single button, found as yes; an item called no shows that the
        // two-button question is up.
        QTRY_VERIFY(UiDriver::find(window, u"no"_qs));
        UiDriver::screenshot(window, QStringLiteral("tutor-again-question-en"));
        QVERIFY(UiDriver::click(window, u"yes"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(cardInPlace(window, t), kWaitMs);
        // The answer yes has overwritten the stored 10, so the tutorial counts as begun anew.
        QCOMPARE(storedLastpart(), 1);
    }
};

TOLVINAR_TEST_MAIN(OgreticiUiTest)
#include "tst_ogretici_ui.moc"
