/*
 * Checks the touch, pop quiz, true-or-false and word-builder exercises: what they show, how they
 * judge, what they are worth and which sounds they start. A test fills in the word package and the
 * asked word, hands the exercise to Host::show() and then calls its handlers directly. A handler
 * judges the choice; the pressed() after it makes the host stop all sounds and log cevap, so the
 * two are called in that order. Words are shuffled, hence positions are looked up by text, and the
 * random seed is set again before each test.
 */
#include "TestMain.h"
#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/touchcomp.h"
#include "component/testler/yesno.h"
#include "main/helper/Random.h"
#include "main/sound/MakeSound.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The directory comes from the build and has to hold one.mp3 and two.mp3, the two names that
// sound() hands out.
const QString soundDir = QStringLiteral(TEST_SOUND_DIR);
// Only the sound test plays real files; elsewhere the addresses lead
// nowhere, so hundreds of questions leave no players behind.
bool realSounds = false;
// Odd words get two.mp3 and even ones one.mp3, so direct neighbours differ: a test can tell the
// sound of word 10 from that of 9 or 11, but not from that of 12. The flag is read at the call, so
// it must be set before package() builds the words.
QString sound(int i)
{
    return (realSounds ? soundDir : QStringLiteral("/nowhere")) +
           (i % 2 ? QStringLiteral("/two.mp3") : QStringLiteral("/one.mp3"));
}

// Word i: text "w<i>", picture "/pictures/<i>.png" (not read headless),
// and one of two sounds.
QList<qevObject> package(int size = 40)
{
    QList<qevObject> out;
    for (int i = 0; i < size; ++i) {
        qevObject w;
        // Ids start at 1 while text, picture and sound count from 0: the word "w5" has id 6.
        w.wordID = i + 1;
        w.learningword = QStringLiteral("w%1").arg(i);
        w.img = QStringLiteral("/pictures/%1.png").arg(i);
        w.ses = sound(i);
        out.append(w);
    }
    return out;
}

// Makes a shuffled list comparable. The order is that of text, not of numbers: "w10" would come
// before "w8", so expected lists must be written that way.
QStringList sorted(QStringList v)
{
    v.sort();
    return v;
}

// A host as both hosts behave: on every click it stops all sounds and
// reads cevap.
struct Host {
    // Destroyed in reverse order: the spy goes first, then the exercise, and the screen host it
    // was shown in last.
    HeadlessHost ui;
    std::unique_ptr<Exercise> exercise;
    // One entry for each click, in order: 1 for right, 0 for wrong or nothing chosen yet, and 2
    // for a word builder whose answer row is not full.
    QList<int> heard;
    std::unique_ptr<QSignalSpy> sounds;

    // Takes over the exercise and returns it under its own type, so that the test can reach the
    // handlers of that kind. Its words and asked index must be set before the call, because
    // showing it builds the question.
    template <class E> E *show(E *e)
    {
        // Deletes the exercise shown before, so pointers from an earlier show() end here.
        exercise.reset(e);
        // Attached before the exercise is shown, since the asked word's sound starts during
        // showComponent() and would otherwise be missed.
        sounds = std::make_unique<QSignalSpy>(e, &Exercise::soundStarted);
        // The exercise is also the context object, so the connection ends with it. The sounds are
        // stopped inside the click, after the handler has started its feedback sound; that
        // feedback has to survive this.
        QObject::connect(e, &ScreenComponent::clicked, e, [this] {
            MakeSound::stopAll();
            heard.append(exercise->cevap());
        });
        ui.showComponent(e, nullptr);
        return e;
    }
    // Lists the addresses in the order they were started. Unless the exercise is held or the spy
    // was cleared, the first is the asked word's own sound.
    QStringList soundUrls() const
    {
        QStringList out;
        for (const QList<QVariant> &args : *sounds)
            out.append(args.at(0).toString());
        return out;
    }
};

// The package is taken by value, so a caller can build several exercises from one list.
touchcomp *makeTouch(Host &h, QList<qevObject> paket, int index)
{
    auto *t = new touchcomp();
    t->myPaket = std::move(paket);
    t->sorulacak = index;
    return h.show(t);
}

// Finds the first tile with this text or, with equal false, the first one without it. For asked
// word 5 the tiles are w4 to w7, so the second form gives w4, w6 or w7, whichever stands first.
// Null if no tile fits.
touchme *tileWith(touchcomp *t, const QString &str, bool equal = true)
{
    for (touchme *tile : t->tiles())
        if ((tile->str() == str) == equal)
            return tile;
    return nullptr;
}

ViewData learning(const char *sortlang)
{
    ViewData d;
    langObje l;
    l.sortlang = QString::fromLatin1(sortlang);
    d.learnl = l;
    return d;
}

} // namespace

class ExercisesTest : public QObject {
    Q_OBJECT
public:
    // Runs once, ahead of the test functions, so the sound backend is chosen before an exercise
    // asks for a sound.
    ExercisesTest() { MakeSound::chooseBackend(); }

private Q_SLOTS:
    // Without the two files the sound test would just wait and report an unheard sound; this names
    // the cause at the start.
    void initTestCase()
    {
        QVERIFY(QFile::exists(soundDir + QStringLiteral("/one.mp3")));
        QVERIFY(QFile::exists(soundDir + QStringLiteral("/two.mp3")));
    }
    // Runs before each data row as well, so the outcome of a row does not depend on the rows
    // before it.
    void init() { Random::seed(11); } // the draws of each case are the same on every run
    void cleanup()
    {
        // Stopped players go before the next test makes new ones.
        MakeSound::stopAll();
        // Objects given to deleteLater() normally wait for the event loop, which many tests here
        // do not enter; this call deletes them now, for all receivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- touch the picture ---------------------------------------------

    void touchShowsTheGroup_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("group");
        // The package is cut into fixed groups of four, and the group holding the asked word is
        // shown: for 7, 7 / 4 = 1 gives words 4 to 7; for 38, 38 / 4 = 9 gives 36 to 39.
        QTest::newRow("0") << 0 << QStringList{"w0", "w1", "w2", "w3"};
        QTest::newRow("7") << 7 << QStringList{"w4", "w5", "w6", "w7"};
        QTest::newRow("38") << 38 << QStringList{"w36", "w37", "w38", "w39"};
    }

    void touchShowsTheGroup()
    {
        QFETCH(int, index);
        QFETCH(QStringList, group);
        Host h;
        touchcomp *t = makeTouch(h, package(), index);
        QCOMPARE(t->ilksira().size(), 2);
        QCOMPARE(t->ikincisira().size(), 2);
        QStringList shown;
        for (touchme *tile : t->tiles()) {
            shown.append(tile->str());
            // The picture is worked out from the tile's own text ("w36" gives 36.png), so a tile
            // that paired a word with another word's picture would fail.
            QCOMPARE(tile->myIMG(),
                     QUrl::fromLocalFile(QStringLiteral("/pictures/") + tile->str().mid(1) +
                                         QStringLiteral(".png")));
            QVERIFY(!tile->imgtrueVisible() && !tile->imgwrongVisible());
        }
        QCOMPARE(sorted(shown), group);
        QCOMPARE(h.soundUrls(), QStringList{sound(index)});
        // Before a touch the answer reads as wrong, so a press beside the pictures cannot count as
        // right.
        QCOMPARE(t->cevap(), 0);
        QCOMPARE(t->puan(), 40);
    }

    void touchWrongThenRight()
    {
        Host h;
        touchcomp *t = makeTouch(h, package(), 5);
        h.exercise->pressed(); // beside the pictures, before any choice
        touchme *wrongTile = tileWith(t, QStringLiteral("w5"), false);
        touchme *rightTile = tileWith(t, QStringLiteral("w5"));
        for (int i = 0; i < 2; ++i) { // the same wrong tile twice
            // kontrol() judges the tile and pressed() passes the click on; called the other way
            // round, the host would log the verdict of the touch before.
            t->kontrol(wrongTile);
            t->pressed();
        }
        t->kontrol(rightTile);
        t->pressed();
        t->kontrol(rightTile);
        t->pressed();
        // One press beside the tiles, two wrong touches and two right ones.
        QCOMPARE(h.heard, (QList<int>{0, 0, 0, 1, 1}));
        QVERIFY(wrongTile->imgwrongVisible() && !wrongTile->imgtrueVisible());
        QVERIFY(rightTile->imgtrueVisible() && !rightTile->imgwrongVisible());
        // The asked word's sound again after each wrong touch only.
        QCOMPARE(h.soundUrls(), QStringList(3, sound(5)));
        // A wrong touch after the right one: cevap follows the latest.
        t->kontrol(wrongTile);
        t->pressed();
        QCOMPARE(h.heard.last(), 0);
        // The mark of the right tile stays although the latest verdict is wrong.
        QVERIFY(rightTile->imgtrueVisible());
    }

    void touchTwoWordsWithTheSameText()
    {
        QList<qevObject> paket = package();
        // Word 9 lies in the group of the asked word 8 (8 to 11), so two tiles now read "w8" with
        // different pictures.
        paket[9].learningword = QStringLiteral("w8");
        // Each of the two tiles has to count as right, so the touch is judged by text and not by
        // which word lies behind the tile. A new host per round keeps the first touch out of the
        // second.
        for (int pick = 0; pick < 2; ++pick) {
            Host h;
            touchcomp *t = makeTouch(h, paket, 8);
            QList<touchme *> same;
            for (touchme *tile : t->tiles())
                if (tile->str() == u"w8")
                    same.append(tile);
            QCOMPARE(same.size(), 2);
            t->kontrol(same.at(pick));
            QCOMPARE(t->cevap(), 1);
        }
    }

    // ---- pop quiz ------------------------------------------------------

    void popQuizSizeStyles_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("size");
        // The rows sit on the borders of the size rule: up to 39 big, exactly 40 popquizfont, 41
        // to 79 title, and popquizfont again at 80.
        QTest::newRow("39") << 39 << "popquizfontbig";
        QTest::newRow("40") << 40 << "popquizfont";
        QTest::newRow("41") << 41 << "title";
        QTest::newRow("79") << 79 << "title";
        QTest::newRow("80") << 80 << "popquizfont";
        QTest::newRow("1") << 1 << "popquizfontbig";
    }

    void popQuizSizeStyles()
    {
        QFETCH(int, length);
        QFETCH(QString, size);
        QList<qevObject> paket = package();
        // UTF-16 units: a character outside the 16-bit range counts twice.
        paket[2].learningword =
            QString(length % 2, u'x') + QString::fromUtf8("🍎").repeated(length / 2);
        QCOMPARE(paket[2].learningword.size(), length);
        Host h;
        auto *q = new PopQuiz();
        q->Paket = paket;
        // Word 1 is asked while word 2 has the changed text. Both are in the group 0 to 3, so the
        // long text is among the options and is a wrong answer.
        q->soruNo = 1;
        h.show(q);
        const qsizetype at = q->optionTexts().indexOf(paket[2].learningword);
        QVERIFY(at >= 0);
        // A style is the state followed by the size. The touch below turns the state from sitile
        // to false and must leave the size as it was.
        QCOMPARE(q->optionStyles().at(at), QStringLiteral("sitile ") + size);
        q->kontrolet(int(at));
        QCOMPARE(q->optionStyles().at(at), QStringLiteral("false ") + size);
    }

    void popQuizEnterSetsTheAnswer()
    {
        Host h;
        auto *q = new PopQuiz();
        q->Paket = package();
        q->soruNo = 13;
        ViewData data = learning("arb");
        q->veriler = &data;
        h.show(q);
        QCOMPARE(q->puan(), 40);
        QCOMPARE(q->img(), QUrl::fromLocalFile(QStringLiteral("/pictures/13.png")));
        QCOMPARE(sorted(q->optionTexts()), (QStringList{"w12", "w13", "w14", "w15"}));
        QVERIFY(q->isRightToLeft());
        QCOMPARE(q->font(), QStringLiteral("arabicFont"));
        const int right = int(q->optionTexts().indexOf(QStringLiteral("w13")));
        // The next option, wrapping from 3 to 0, is a different one and therefore wrong.
        const int wrong = (right + 1) % 4;

        q->pressed(); // the picture, before any option was entered
        q->sbelirle(right);
        // sbelirle() sets the answer without judging it: no colour, no sound. A press on the
        // picture then reports the option entered last.
        QCOMPARE(q->cevap(), 1); // on entering, before any touch
        q->pressed();            // the picture again
        q->kontrolet(wrong);     // a touch enters first
        q->pressed();
        // A wrong touch takes out just the option touched, so the right one can still be chosen.
        QVERIFY(!q->optionEnabled().at(wrong));
        QVERIFY(q->optionEnabled().at(right));
        QCOMPARE(q->optionStyles().at(wrong), QStringLiteral("false popquizfontbig"));
        q->kontrolet(right);
        q->pressed();
        QCOMPARE(q->optionStyles().at(right), QStringLiteral("true popquizfontbig"));
        // In order: the picture with nothing entered, the picture after entering the right option,
        // the wrong option, the right option.
        QCOMPARE(h.heard, (QList<int>{0, 1, 0, 1}));
        // One sound when shown and one after the wrong touch; entering and the right touch add
        // none.
        QCOMPARE(h.soundUrls(), QStringList(2, sound(13)));
        // A disabled option still takes the pointer, but is not judged again.
        q->kontrolet(wrong);
        // Touching the disabled option again still enters it, so the answer drops from 1 to 0,
        // while the unchanged sound count and style show that the judging was skipped.
        QCOMPARE(q->cevap(), 0);
        QCOMPARE(h.soundUrls().size(), 2);
        QCOMPARE(q->optionStyles().at(wrong), QStringLiteral("false popquizfontbig"));
    }

    void scriptRule_data()
    {
        QTest::addColumn<QString>("sortlang");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QString>("font");
        // Direction and font are separate choices: arb and hb run from right to left, kr alone has
        // its own font in these rows, and arabicFont is also what languages such as en get.
        QTest::newRow("arb") << "arb" << true << "arabicFont";
        QTest::newRow("hb") << "hb" << true << "arabicFont";
        QTest::newRow("kr") << "kr" << false << "gulim";
        QTest::newRow("ja") << "ja" << false << "arabicFont";
        QTest::newRow("en") << "en" << false << "arabicFont";
    }

    void scriptRule()
    {
        QFETCH(QString, sortlang);
        QFETCH(bool, rtl);
        QFETCH(QString, font);
        ViewData data = learning(sortlang.toLatin1().constData());
        Host h;
        auto *m = new makeSentence();
        m->veriler = &data;
        m->soruItem = package().at(0);
        m->tur = QStringLiteral("word");
        h.show(m);
        QCOMPARE(m->isRightToLeft(), rtl);
        QCOMPARE(m->font(), font);
    }

    // ---- true or false -------------------------------------------------

    void yesNoShowsANeighbour_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("shown");
        // Three words can be shown: the asked one and two near it. At an end both lie on the same
        // side, so 0 draws from 0 to 2 and 39 from 37 to 39; in the middle there is one on each
        // side.
        QTest::newRow("0") << 0 << QList<int>{0, 1, 2};
        QTest::newRow("39") << 39 << QList<int>{37, 38, 39};
        QTest::newRow("20") << 20 << QList<int>{19, 20, 21};
    }

    void yesNoShowsANeighbour()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, shown);
        QSet<int> seen;
        // The seed is set once before the row, so the draws go on from round to round instead of
        // repeating, and 200 rounds reach all three candidates the same way on every run.
        for (int i = 0; i < 200; ++i) {
            Host h;
            auto *y = new yesno();
            y->Paket = package();
            y->soruNo = index;
            h.show(y);
            QVERIFY(shown.contains(y->verilenIndex()));
            QCOMPARE(y->img(), QUrl::fromLocalFile(
                                   QStringLiteral("/pictures/%1.png").arg(y->verilenIndex())));
            // The sound belongs to the asked word even when the picture shows a neighbour; that
            // difference is the question.
            QCOMPARE(h.soundUrls(), QStringList{sound(index)});
            seen.insert(y->verilenIndex());
        }
        QCOMPARE(seen.size(), 3);
    }

    void yesNoAnswerTable_data()
    {
        QTest::addColumn<bool>("shownIsAsked");
        QTest::addColumn<bool>("trueButton");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("dogruColor");
        QTest::addColumn<QString>("yanlisColor");
        QTest::addColumn<QString>("brdColor");
        QTest::addColumn<bool>("pictureBecomesAsked");
        QTest::addColumn<QString>("feedback"); // "asked", "shown" or none
        QTest::newRow("true, right") << true << true << 1 << "Green"
                                     << ""
                                     << "Green" << false << "";
        // "True" for a neighbour's picture: button and frame turn red, and the sound of the word
        // in the picture is played.
        QTest::newRow("true, wrong") << false << true << 0 << "Red"
                                     << ""
                                     << "Red" << false << "shown";
        // "False" for a neighbour's picture is right: nothing is coloured, and the picture changes
        // to that of the asked word.
        QTest::newRow("false, right") << false << false << 1 << ""
                                      << ""
                                      << "" << true << "";
        // "False" although the picture fits: here the other button turns red, and the asked word
        // is played again.
        QTest::newRow("false, wrong") << true << false << 0 << ""
                                      << "Red"
                                      << "Red" << false << "asked";
    }

    void yesNoAnswerTable()
    {
        QFETCH(bool, shownIsAsked);
        QFETCH(bool, trueButton);
        QFETCH(int, cevap);
        QFETCH(QString, dogruColor);
        QFETCH(QString, yanlisColor);
        QFETCH(QString, brdColor);
        QFETCH(bool, pictureBecomesAsked);
        QFETCH(QString, feedback);
        // Draw until the shown word is (or is not) the asked one.
        Host h;
        yesno *y = nullptr;
        // Each round makes a new exercise and thereby a new draw; show() deletes the one before.
        // For a neighbour the loop ends with word 9 or 11.
        do {
            y = new yesno();
            y->Paket = package();
            // Neighbour 11 shares the asked word's picture file: still
            // another word.
            y->Paket[11].img = y->Paket[10].img;
            y->soruNo = 10;
            h.show(y);
        } while (y->sonuc() != shownIsAsked);
        // Index and picture are kept now, because a right "false" replaces the picture.
        const int shown = y->verilenIndex();
        const QUrl shownPicture = y->img();
        // Drops the question's own sound, so that what follows is feedback alone.
        h.sounds->clear();
        h.heard.clear();

        trueButton ? y->btnDogru_clickHandler() : y->btnYanlis_clickHandler();
        y->pressed();
        QCOMPARE(h.heard, QList<int>{cevap});
        // The button just pressed is disabled and the other one stays open.
        QCOMPARE(y->btnDogruEnabled(), !trueButton);
        QCOMPARE(y->btnYanlisEnabled(), trueButton);
        QCOMPARE(y->btnDogruColor(), dogruColor);
        QCOMPARE(y->btnYanlisColor(), yanlisColor);
        QCOMPARE(y->brdColor(), brdColor);
        QCOMPARE(y->imgtrueVisible(), cevap == 1);
        QCOMPARE(y->imgwrongVisible(), cevap == 0);
        QCOMPARE(y->img(), pictureBecomesAsked
                               ? QUrl::fromLocalFile(QStringLiteral("/pictures/10.png"))
                               : shownPicture);
        // In the "shown" row the picture is that of word 9 or 11, both with two.mp3, while the
        // asked word 10 has one.mp3, so the wrong choice of sound would be noticed.
        const QStringList expectedSounds = feedback.isEmpty()     ? QStringList()
                                           : feedback == u"asked" ? QStringList{sound(10)}
                                                                  : QStringList{sound(shown)};
        QCOMPARE(h.soundUrls(), expectedSounds);

        // The other button next: judged again; both end disabled.
        trueButton ? y->btnYanlis_clickHandler() : y->btnDogru_clickHandler();
        y->pressed();
        // The opposite button gets the opposite verdict: 1 becomes 0 and 0 becomes 1. The second
        // press is judged by the word drawn at first, also where the picture has changed since.
        QCOMPARE(h.heard.last(), 1 - cevap);
        QCOMPARE(y->imgtrueVisible(), cevap == 0);
        QCOMPARE(y->imgwrongVisible(), cevap == 1);
        QVERIFY(!y->btnDogruEnabled() && !y->btnYanlisEnabled());
        // A disabled button does nothing; the press still reaches the host.
        y->btnDogru_clickHandler();
        y->pressed();
        // The click arrives, but the verdict is the one from before, as the disabled button judged
        // nothing.
        QCOMPARE(h.heard.last(), 1 - cevap);
        // The end of the turn hides both marks.
        y->don_effectEnd();
        // The end of the effect is called by hand, so the test need not wait for it.
        QVERIFY(!y->imgtrueVisible() && !y->imgwrongVisible());
    }

    void yesNoTapBesideFirst()
    {
        Host h;
        auto *y = new yesno();
        y->Paket = package();
        y->soruNo = 3;
        h.show(y);
        y->pressed();
        // With no button pressed yet the answer counts as wrong.
        QCOMPARE(h.heard, QList<int>{0});
        QCOMPARE(y->puan(), 20);
    }

    // ---- word builder --------------------------------------------------

    void wordBuilderElements_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("puan");
        // In word mode the longest word is cut into letters and replaced by seven dots, whatever
        // its length. The worth is 5 for each element: 6 * 5 = 30.
        QTest::newRow("banana") << "banana"
                                << "word" << QStringList{"b", "a", "n", "a", "n", "a"} << "......."
                                << 30;
        // The comma is neither a tile nor part of the gap: it stays in the prompt. Without it
        // "apples" has six letters like "please", and the earlier word wins.
        QTest::newRow("trailing comma")
            << "the apples, please"
            << "word" << QStringList{"a", "p", "p", "l", "e", "s"} << "the ......., please" << 30;
        // The comma gets no tile here either, but "wonder" does not occur in the phrase as
        // written, and the prompt is expected unchanged.
        QTest::newRow("sign inside the word")
            << "a won,der"
            << "word" << QStringList{"w", "o", "n", "d", "e", "r"} << "a won,der" << 30;
        QTest::newRow("seven letters")
            << "my example"
            << "word" << QStringList{"e", "x", "a", "m", "p", "l", "e"} << "my ......." << 35;
        // Three words of three letters: the first is taken, for 3 * 5 = 15.
        QTest::newRow("first of the longest")
            << "red cat sat"
            << "word" << QStringList{"r", "e", "d"} << "....... cat sat" << 15;
        // Sentence mode splits at the spaces, makes a tile of each word and has no prompt: 4 * 5 =
        // 20.
        QTest::newRow("four words")
            << "I like red apples"
            << "sentence" << QStringList{"I", "like", "red", "apples"} << "" << 20;
        QTest::newRow("one word") << "사과"
                                  << "sentence" << QStringList{"사과"} << "" << 5;
        // The second space gives an empty element between the words. It is a tile like the others
        // and counts in the worth: 3 * 5 = 15.
        QTest::newRow("signs stay, two spaces")
            << "yes,  please!"
            << "sentence" << QStringList{"yes,", "", "please!"} << "" << 15;
        // Letters with their marks stay whole: Arabic with a shadda, a
        // Korean syllable, a character beyond 16 bits.
        QTest::newRow("arabic marks")
            << QString::fromUtf8("مُرّ") << "word"
            << QStringList{QString::fromUtf8("مُ"), QString::fromUtf8("رّ")} << "......." << 10;
        // The last character takes two UTF-16 units but is one tile, so there are four elements
        // and 4 * 5 = 20.
        QTest::newRow("no spaces")
            << QString::fromUtf8("りんご𠀋") << "word"
            << QStringList{"り", "ん", "ご", QString::fromUtf8("𠀋")} << "......." << 20;
    }

    void wordBuilderElements()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, tur);
        QFETCH(QStringList, elements);
        QFETCH(QString, prompt);
        QFETCH(int, puan);
        Host h;
        auto *m = new makeSentence();
        m->soruItem = package().at(0);
        m->soruItem.learningword = phrase;
        m->tur = tur;
        h.show(m);
        QCOMPARE(m->elemanlar(), elements);
        QCOMPARE(m->sorulbl(), prompt);
        QCOMPARE(m->puan(), puan);
        // 2 means that tiles are still missing, unlike the other exercises, which start at 0.
        QCOMPARE(m->cevap(), 2);
        QCOMPARE(m->hedef(), QList<int>{});
        // Both rows hold tile numbers, which are positions in elemanlar(). The source row is
        // shuffled; once sorted it must read 0, 1, 2 and so on, so no tile is lost or doubled.
        QList<int> source = m->kaynak();
        std::sort(source.begin(), source.end());
        QCOMPARE(source.size(), elements.size());
        for (int i = 0; i < source.size(); ++i)
            QCOMPARE(source.at(i), i);
        QCOMPARE(m->stiller(), QStringList(elements.size(), QStringLiteral("lblStyle")));
        QCOMPARE(h.soundUrls(), QStringList{sound(0)});
        QCOMPARE(m->imgview()->picture(), QUrl::fromLocalFile(QStringLiteral("/pictures/0.png")));
    }

    void wordBuilderWrongThenRight()
    {
        Host h;
        auto *m = new makeSentence();
        m->soruItem = package().at(0);
        m->soruItem.learningword = QStringLiteral("banana");
        m->tur = QStringLiteral("word");
        h.show(m);
        // Both steps are called by hand, because a tap would start the slide itself and further
        // tiles would be refused until it is over.
        m->slideOut(); // the picture is gone before the first tap
        m->slideOutFinished();
        m->pressed(); // the prompt, before any tile
        // Wrong: the three n/b tiles first... b a n a n a -> n n b a a a.
        const QList<int> wrongOrder{2, 4, 0, 1, 3, 5};
        for (int t : wrongOrder) {
            m->tileClicked(t);
            m->pressed();
        }
        // The press on the prompt and the first five tiles find the row unfinished; the sixth tile
        // fills it and brings the verdict.
        QCOMPARE(h.heard, (QList<int>{2, 2, 2, 2, 2, 2, 0}));
        QCOMPARE(m->hedef(), wrongOrder);
        // Positions n≠b, n≠a, b≠n, a=a, a≠n, a=a; styles are kept per tile.
        QCOMPARE(m->stiller(),
                 (QStringList{"yanlis", "dogru", "yanlis", "yanlis", "yanlis", "dogru"}));
        // Taking one back recolours nothing and keeps the verdict.
        m->tileClicked(4);
        m->pressed();
        // The row has a gap again, yet the answer stays at 0 and does not go back to 2.
        QCOMPARE(h.heard.last(), 0);
        QCOMPARE(m->stiller(),
                 (QStringList{"yanlis", "dogru", "yanlis", "yanlis", "lblStyle", "dogru"}));
        QCOMPARE(m->kaynak(), QList<int>{4});
        // Back out with everything, then in the right order; a's and n's
        // are interchangeable.
        for (int t : QList<int>{2, 0, 1, 3, 5})
            m->tileClicked(t);
        // A tap on a tile in the answer row sends it back, so these five taps empty the row.
        QCOMPARE(m->hedef(), QList<int>{});
        // Tiles 0, 3, 4, 5, 2, 1 spell b, a, n, a, n, a. Judging by tile number would call most of
        // them wrong; the letters decide.
        for (int t : QList<int>{0, 3, 4, 5, 2, 1})
            m->tileClicked(t);
        m->pressed();
        QCOMPARE(h.heard.last(), 1);
        QCOMPARE(m->stiller(), QStringList(6, QStringLiteral("dogru")));
        const QStringList urls = h.soundUrls();
        // Laying a tile plays sec.mp3 and taking one back plays geri.mp3: two full rows make 12,
        // and one tile followed by five makes 6.
        QCOMPARE(urls.count(QStringLiteral("sound/sec.mp3")), 6 + 6);
        QCOMPARE(urls.count(QStringLiteral("sound/geri.mp3")), 1 + 5);
    }

    void wordBuilderOneWordIsRightAtOnce()
    {
        Host h;
        auto *m = new makeSentence();
        m->soruItem = package().at(0);
        m->soruItem.learningword = QStringLiteral("사과");
        m->tur = QStringLiteral("sentence");
        h.show(m);
        m->tileClicked(0);
        m->pressed();
        // A single tile fills the row, so the first tap is judged at once, although that tap also
        // starts the picture's slide.
        QCOMPARE(h.heard, QList<int>{1});
    }

    void wordBuilderPictureSlide()
    {
        Host h;
        auto *m = new makeSentence();
        m->soruItem = package().at(0);
        m->soruItem.learningword = QStringLiteral("one two three four");
        m->tur = QStringLiteral("sentence");
        h.show(m);
        QCOMPARE(m->picture(), makeSentence::Shown);
        // A copy, because the source row changes with the taps and its positions would then mean
        // other tiles.
        const QList<int> source = m->kaynak();
        m->tileClicked(source.at(0)); // starts the slide-out and moves
        QCOMPARE(m->picture(), makeSentence::SlidingOut);
        QCOMPARE(m->hedef(), QList<int>{source.at(0)});
        m->tileClicked(source.at(1)); // refused while sliding out
        m->pressed();
        QCOMPARE(m->hedef(), QList<int>{source.at(0)});
        QCOMPARE(h.heard, QList<int>{2});
        m->tileClicked(source.at(0)); // the answer row still works
        QCOMPARE(m->hedef(), QList<int>{});
        // A tile taken back goes to the end of the source row, not to its old place.
        QCOMPARE(m->kaynak().last(), source.at(0));
        // The slide runs on a timer, so the event loop must run until the picture is gone; after
        // that the source tiles work again.
        QTRY_COMPARE_WITH_TIMEOUT(m->picture(), makeSentence::Removed, 2000);
        m->tileClicked(source.at(1));
        QCOMPARE(m->hedef(), QList<int>{source.at(1)});
        QCOMPARE(m->picture(), makeSentence::Removed);
    }

    void wordBuilderPictureLeavesByItself()
    {
        Host h;
        auto *m = new makeSentence();
        m->soruItem = package().at(0);
        m->tur = QStringLiteral("sentence");
        QElapsedTimer clock;
        clock.start();
        h.show(m);
        // Attached after the exercise is shown, so the two waits catch the start of the slide and
        // then its end.
        QSignalSpy picture(m, &makeSentence::pictureChanged);
        QVERIFY(picture.wait(7000));
        QCOMPARE(m->picture(), makeSentence::SlidingOut);
        // The clock started before the exercise was shown, so the picture has to stay for about
        // five seconds, and the wait of 7000 ms bounds it from above.
        QVERIFY2(clock.elapsed() >= 4900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(picture.wait(2000));
        QCOMPARE(m->picture(), makeSentence::Removed);
    }

    // ---- built ahead of its turn ---------------------------------------

    void heldBeginsAtRelease_data()
    {
        QTest::addColumn<QString>("exercise");
        QTest::newRow("touch") << "touch";
        QTest::newRow("pop quiz") << "popquiz";
        QTest::newRow("true or false") << "yesno";
        QTest::newRow("word builder") << "builder";
    }

    // Held, an exercise is built but silent; released, it plays the asked
    // word's sound once, as one shown at once does.
    void heldBeginsAtRelease()
    {
        QFETCH(QString, exercise);
        Host h;
        Exercise *e = nullptr;
        if (exercise == u"touch") {
            auto *t = new touchcomp();
            t->myPaket = package();
            t->sorulacak = 6;
            e = t;
        } else if (exercise == u"popquiz") {
            auto *q = new PopQuiz();
            q->Paket = package();
            q->soruNo = 6;
            e = q;
        } else if (exercise == u"yesno") {
            auto *y = new yesno();
            y->Paket = package();
            y->soruNo = 6;
            e = y;
        } else {
            auto *m = new makeSentence();
            m->soruItem = package().at(6);
            m->tur = QStringLiteral("sentence");
            e = m;
        }
        // Has to come before show(), which would otherwise start the question's sound.
        e->hold();
        h.show(e);
        QVERIFY(e->held());
        QVERIFY(h.soundUrls().isEmpty());
        // Attached after hold(), so it counts the change made by the release alone.
        QSignalSpy held(e, &Exercise::heldChanged);
        e->release();
        // A second release must do nothing: one heldChanged and one sound are expected in total.
        e->release();
        QVERIFY(!e->held());
        QCOMPARE(held.size(), 1);
        QCOMPARE(h.soundUrls(), QStringList{sound(6)});
    }

    // ---- the feedback sound outlives the host's stop -------------------

    void feedbackSoundIsHeard_data()
    {
        QTest::addColumn<QString>("exercise");
        QTest::newRow("touch") << "touch";
        QTest::newRow("pop quiz") << "popquiz";
        QTest::newRow("true or false") << "yesno";
        QTest::newRow("word builder") << "builder";
    }

    void feedbackSoundIsHeard()
    {
        QFETCH(QString, exercise);
        // Set before feedbackHeard() builds its package, as the sound addresses are fixed there.
        realSounds = true;
        // A failed QVERIFY2 returns from the function in the middle of the loop; the guard resets
        // the flag on that path too.
        auto back = qScopeGuard([] { realSounds = false; });
        // On a machine without a sound server a player that starts loading
        // just before another one is stopped now and then never plays (about
        // one press in thirty here, the same with MakeSound alone); so the
        // question is asked up to three times.
        int attempts = 0;
        while (!feedbackHeard(exercise)) {
            // The next attempt waits for exactly one playing sound, so what is left of this one
            // has to be stopped and deleted first.
            MakeSound::stopAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The count goes up after a failure: the first and second lead to another question,
            // the third ends the test.
            QVERIFY2(++attempts < 3, "the feedback sound was not heard");
            qWarning("feedback sound not heard, asking again");
        }
    }

private:
    // One question: the asked word's sound plays, a wrong press starts the
    // feedback sound, the host stops all sounds; the feedback sound plays.
    bool feedbackHeard(const QString &exercise)
    {
        Host h;
        // Holds a raw pointer to the exercise, which is valid while h lives, so it is called
        // within this function only.
        std::function<void()> wrongPress;
        if (exercise == u"touch") {
            touchcomp *t = makeTouch(h, package(), 6);
            wrongPress = [t] { t->kontrol(tileWith(t, QStringLiteral("w6"), false)); };
        } else if (exercise == u"popquiz") {
            auto *q = new PopQuiz();
            q->Paket = package();
            q->soruNo = 6;
            h.show(q);
            const int wrong = int(q->optionTexts().indexOf(QStringLiteral("w6")) + 1) % 4;
            wrongPress = [q, wrong] { q->kontrolet(wrong); };
        } else if (exercise == u"yesno") {
            auto *y = new yesno();
            y->Paket = package();
            y->soruNo = 6;
            h.show(y);
            wrongPress = [y] {
                // If the picture fits the asked word, "false" is the wrong answer; otherwise
                // "true" is.
                y->sonuc() ? y->btnYanlis_clickHandler() : y->btnDogru_clickHandler();
            };
        } else {
            auto *m = new makeSentence();
            m->soruItem = package().at(6);
            // Two words, so one tile leaves the sentence unfinished. The sound looked for here is
            // the one a tap on a tile makes, not a verdict.
            m->soruItem.learningword = QStringLiteral("one two");
            m->tur = QStringLiteral("sentence");
            h.show(m);
            wrongPress = [m] { m->tileClicked(m->kaynak().first()); };
        }
        // The question must really be playing before the press; otherwise the stop would have
        // nothing to end, and the later count could not tell the two sounds apart.
        if (!QTest::qWaitFor([] { return MakeSound::playingCount() == 1; }, 10000))
            return false;
        const qsizetype before = h.sounds->size();
        wrongPress();
        h.exercise->pressed(); // the host stops all sounds here
        // The press must start exactly one sound, and right after the stop nothing may play: the
        // question has ended and the feedback is still loading. Then a sound heard in the last
        // wait can only be the feedback.
        if (h.sounds->size() != before + 1 || MakeSound::playingCount() != 0) {
            qWarning("no feedback sound started, or a sound survived the stop");
            return false;
        }
        // The feedback sound, still loading at the stop, plays.
        return QTest::qWaitFor([] { return MakeSound::playingCount() == 1; }, 10000);
    }
};

TOLVINAR_TEST_MAIN(ExercisesTest)
#include "tst_exercises.moc"
