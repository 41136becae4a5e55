/*
 * Checks what the results of a level show and do: the totals, the pop-up of a completed level, the
 * word list with its success rates, the word card opened from that list, and the ways out of the
 * page. Most tests fill a Level, store it with write, build a Run from it and push a ResultPage
 * with the run's data, then compare the page, the database columns and the navigator's top view.
 * The level has to be stored before the push, because the page's figures are compared straight
 * after it. The last tests exercise the card's text styles and the elastic effect without a result
 * page.
 */
#include "Alerts/NextLevel.h"
#include "LevelFixture.h"
#include "TestMain.h"
#include "component/WordKart.h"
#include "component/results.h"
#include "platform/Texts.h"
#include "qev/Animations.h"
#include "renderer/resultRender.h"
#include "views/ResultPage.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace levelfixture::game;

namespace {
// Searches all descendants of the view and skips pop-ups that exist but are not open. Null
// therefore means that none is open, which figures relies on for levels short of completion.
NextLevel *openPopUp(View *view)
{
    for (NextLevel *p : view->findChildren<NextLevel *>()) {
        if (p->isOpen())
            return p;
    }
    return nullptr;
}

// An object with a size, as a button has.
class Box : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal width MEMBER width)
    Q_PROPERTY(qreal height MEMBER height)
public:
    // MEMBER exposes these fields as properties, so code that knows only a QObject can read and
    // write them by name while the test reads the fields directly.
    qreal width = 200;
    qreal height = 60;
};
} // namespace

// Qt Test calls init and cleanup around each test function and, for a data-driven one, around each
// of its rows, so every row gets its own device.
class ResultPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;

private Q_SLOTS:
    // Some expected texts below are English literals, such as "Level 3", so the locale must not
    // depend on the machine.
    void initTestCase() { Texts::setLocale(QStringLiteral("en_US")); }
    void init()
    {
        m_device = std::make_unique<FreshDevice>();
        // The language code is separate from the text locale: it decides how the learning language
        // is named, here "German". languageInTheDevicesNaming changes only this one.
        Device::setLanguageCode(QStringLiteral("en"));
    }
    void cleanup()
    {
        Device::resetOverrides();
        // Released here so that the old device is gone before init makes the next; assigning over
        // it would construct the new one first.
        m_device.reset();
    }

    void figures_data()
    {
        // A full score is 160, which is 40 words at 4 points each. The percentage is cut, not
        // rounded: 2 * 100 / 160 = 1.25 gives 1, and 159 gives 99.375, so 99. A stored 175 is
        // shown as 160 and 100 percent, and completion starts at exactly 160.
        QTest::addColumn<int>("levelpoint");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("complete");
        QTest::newRow("0") << 0 << "0" << 0 << false;
        QTest::newRow("1") << 1 << "1" << 0 << false;
        QTest::newRow("2 is truncated") << 2 << "2" << 1 << false;
        QTest::newRow("159") << 159 << "159" << 99 << false;
        QTest::newRow("160") << 160 << "160" << 100 << true;
        QTest::newRow("above 160") << 175 << "160" << 100 << true;
    }

    void figures()
    {
        QFETCH(int, levelpoint);
        QFETCH(QString, points);
        QFETCH(int, percent);
        QFETCH(bool, complete);
        Level l;
        l.levelpoint = levelpoint;
        l.record = 440;
        write(l);
        Run run(l);
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        QCOMPARE(page->lbllevelpoint()->text(), points);
        QCOMPARE(page->tamamlananYuzde(), percent);
        QCOMPARE(page->yuzde()->value(), qreal(percent));
        QCOMPARE(page->lblLevel()->text(), QStringLiteral("Level 3"));
        QCOMPARE(page->lblrecord()->text(), QStringLiteral("440"));
        QCOMPARE(page->lbllang()->text(), QStringLiteral("German"));
        QCOMPARE(page->wordList()->list()->rowCount(), 40);

        NextLevel *popup = openPopUp(page);
        QCOMPARE(popup != nullptr, complete);
        // Opening the page is what writes these flags: the level's own iscomplate and the isopen
        // of the level after it, here 3 and 4. Below 160 points both must stay 0.
        QCOMPARE(levelColumn(l, "iscomplate"), complete ? 1 : 0);
        QCOMPARE(levelColumn(l, "isopen", l.levelid + 1), complete ? 1 : 0);
        if (complete) {
            QCOMPARE(popup->message(), Texts::alert("LEVEL_COMPLATE", {"3", "4"}));
            // The comparison above would also pass if both sides lacked the numbers, so this makes
            // sure that both level numbers really got into the text.
            QVERIFY(popup->message().contains(u'3') && popup->message().contains(u'4'));
            QCOMPARE(page->opacity(), 0.5);
        }
    }

    void languageInTheDevicesNaming()
    {
        Level l;
        write(l);
        // Replaces the code set by init, and has to come before the page is built, which reads the
        // name.
        Device::setLanguageCode(QStringLiteral("tr"));
        Run run(l);
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        QCOMPARE(page->lbllang()->text(), QStringLiteral("Almanca"));
    }

    void rows_data()
    {
        // A word is worth at most 4 points, so 3 points give 75 percent. The medal needs the full
        // 4. The rate starts with a space because it is appended directly to the SUCCESS_RATE
        // text.
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("decorator");
        QTest::newRow("0") << 0 << " %0"
                           << "assets/status/nomedal.png";
        QTest::newRow("3") << 3 << " %75"
                           << "assets/status/nomedal.png";
        QTest::newRow("4") << 4 << " %100"
                           << "assets/status/medal.png";
    }

    void rows()
    {
        QFETCH(int, points);
        QFETCH(QString, rate);
        QFETCH(QString, decorator);
        Level l;
        // The first word gets a fixed 1 point, or 25 percent, and the second the value under test,
        // so a row that read its neighbour's points would show up.
        l.points = {1, points};
        write(l);
        Run run(l);
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        ResultListModel *list = page->wordList()->list();
        const QModelIndex row = list->index(1);
        QCOMPARE(list->data(row, ResultListModel::LabelRole).toString(),
                 Texts::alert("SUCCESS_RATE") + rate);
        QCOMPARE(list->data(row, ResultListModel::DecoratorRole).toString(), decorator);
        QCOMPARE(list->data(row, ResultListModel::MesajRole).toString(), QStringLiteral("Wort 2"));
        QCOMPARE(list->data(row, ResultListModel::IconRole).toString(),
                 QStringLiteral("file:///nowhere/2.jpg"));
        QCOMPARE(list->data(row, ResultListModel::IconSizeRole).toInt(), 128);
        // The row before shows its own word, not this one's.
        QCOMPARE(list->data(list->index(0), ResultListModel::LabelRole).toString(),
                 Texts::alert("SUCCESS_RATE") + QStringLiteral(" %25"));
    }

    // Every opening of a completed level's results completes it again and
    // opens the next level again; closing the pop-up leads to the level list,
    // by its button or by the back key, which does what the button does.
    void completedLevelOnEveryOpening()
    {
        Level l;
        l.levelpoint = 160;
        write(l);
        Run run(l);
        for (const bool backKey : {true, false}) {
            // Both flags are cleared before each round, so the 1s found after the push can only
            // come from this opening and not from the one before.
            execSql(QStringLiteral("UPDATE userlevels SET iscomplate = 0 WHERE levelid = 3"));
            execSql(QStringLiteral("UPDATE userlevels SET isopen = 0 WHERE levelid = 4"));
            auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
            // A guarded pointer, because closing may delete the pop-up while the test still holds
            // it.
            QPointer<NextLevel> popup = openPopUp(page);
            QVERIFY(popup);
            QCOMPARE(levelColumn(l, "iscomplate"), 1);
            QCOMPARE(levelColumn(l, "isopen", 4), 1);
            QSignalSpy closed(popup, &PopUp::closed);
            const int depth = run.nav.depth();
            if (backKey)
                run.nav.back();
            else
                popup->gotolesson_clickHandler();
            QCOMPARE(run.top(), page); // not left for the view below
            QCOMPARE(page->opacity(), 1.0);
            // Closing restores the page at once, but the level list arrives later, hence the wait.
            // It is pushed on top of the page, so the depth grows by one.
            QTRY_COMPARE(run.topName(), QStringLiteral("Konular"));
            QCOMPARE(run.nav.depth(), depth + 1);
            QCOMPARE(closed.size(), 1);
            QCOMPARE(closed.first().first().toBool(), true);
        }
    }

    void lastLevelOfALanguage()
    {
        Level l;
        l.levelid = 90;
        l.learning = 2; // English: 90 levels
        l.mainlang = kTurkish;
        l.levelpoint = 160;
        write(l);
        Run run(l);
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        NextLevel *popup = openPopUp(page);
        QVERIFY(popup);
        // The message simply counts on: after level 90 it names 91, although the language ends at
        // 90. Completion is recorded as for any other level.
        QCOMPARE(popup->message(), Texts::alert("LEVEL_COMPLATE", {"90", "91"}));
        QCOMPARE(levelColumn(l, "iscomplate"), 1);
    }

    // A card opens on a change of selection only, one at a time.
    void wordCardSelection()
    {
        Level l;
        write(l);
        Run run(l);
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        results *list = page->wordList();
        QVERIFY(!list->wordkartActive());

        // The argument is the row index from zero, while word IDs start at one: row 1 opens word
        // 2, and row 6 further down opens word 7.
        list->container_changeHandler(1);
        WordKart *card = list->wordKart();
        QVERIFY(card && card->isOpen());
        QVERIFY(list->wordkartActive());
        QCOMPARE(card->word().wordID, 2);
        QCOMPARE(page->opacity(), 0.3);
        // The style is set some time after the card opens, so it is waited for before the text is
        // compared.
        QTRY_COMPARE(card->txtStyle(), QStringLiteral("verybigfont"));
        QCOMPARE(card->txt(), QStringLiteral("Wort 2"));

        // No card opens, yet the selection still moves to row 4. That is why, once the first card
        // is closed, choosing row 4 again is no change and opens nothing, while row 6 does.
        list->container_changeHandler(4); // behind a modal card: no second card
        QCOMPARE(list->wordKart(), card);

        card->kapat_clickHandler();
        QCOMPARE(page->opacity(), 1.0);
        QTRY_VERIFY(!list->wordkartActive());
        QCOMPARE(list->selectedIndex(), 4);

        list->container_changeHandler(4); // the row still selected
        QVERIFY(!list->wordkartActive());
        list->container_changeHandler(6);
        QVERIFY(list->wordkartActive());
        QCOMPARE(list->wordKart()->word().wordID, 7);
    }

    void backKeyClosesTheCardAndLeaves()
    {
        Level l;
        write(l);
        Run run(l);
        run.nav.push<View>(run.data); // the level home below
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        page->wordList()->container_changeHandler(0);
        QPointer<WordKart> card = page->wordList()->wordKart();
        QVERIFY(card);
        run.nav.back();
        // Null counts as closed too, since the card may already have been deleted.
        QVERIFY(card.isNull() || card->isClosed());
        QCOMPARE(page->opacity(), 1.0);
        QCOMPARE(run.nav.depth(), 2);
    }

    void replayAndContinue()
    {
        Level l;
        write(l);
        Run run(l, QStringLiteral("o"));
        auto *page = run.nav.push<ResultPage>(run.data, Transition::FlipDown);
        page->dur_clickHandler();
        QCOMPARE(run.topName(), QStringLiteral("container"));
        QCOMPARE(run.host.lastTransition(), Transition::FlipUp);
        // The replay gets the same view data as the page, and the page stays on the stack beneath
        // it, so going back returns to the very same object.
        QCOMPARE(run.top()->data, run.data);
        run.nav.back();
        QCOMPARE(run.top(), page);

        // Continuing, unlike replaying, destroys the page: its list must be gone as soon as the
        // handler returns.
        QPointer<results> list = page->wordList();
        page->devam_clickHandler();
        QVERIFY(list.isNull());
        QCOMPARE(run.topName(), QStringLiteral("giris"));
        QCOMPARE(run.host.lastTransition(), Transition::Default);
    }

    void wordCardStyles_data()
    {
        // The limits are exclusive: 19 is still verybigfont and 21 to 49 is bigfont, but exactly
        // 20 gets popquizfont, the same as 50.
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("style");
        QTest::newRow("19") << 19 << "verybigfont";
        QTest::newRow("20") << 20 << "popquizfont";
        QTest::newRow("21") << 21 << "bigfont";
        QTest::newRow("49") << 49 << "bigfont";
        QTest::newRow("50") << 50 << "popquizfont";
    }

    void wordCardStyles()
    {
        QFETCH(int, length);
        QFETCH(QString, style);
        QCOMPARE(WordKart::styleFor(QString(length, u'a')), style);
    }

    // The translation keeps the learning word's style and takes the font of
    // its own language.
    void wordCardTranslation()
    {
        Level l;
        l.mainlang = kKorean;
        write(l);
        Run run(l);
        run.nav.push<View>(run.data);
        qevObject word;
        word.learningword = QStringLiteral("Guten Morgen");
        // At 30 characters this word lies in the range that styleFor gives bigfont, while the 12
        // of "Guten Morgen" give verybigfont. Finding verybigfont after the translation thus
        // proves that the style was kept and not worked out anew.
        word.mainword = QString(30, u'x');
        // Declared after run and so destroyed before it, while the view it was given still exists.
        WordKart card(run.nav.activeView());
        card.veriler = run.data;
        card.show(word);
        QTRY_COMPARE(card.txtStyle(), QStringLiteral("verybigfont"));
        QCOMPARE(card.fontFamily(), QStringLiteral("arabicFont"));
        // True while the learning word is shown and a translation can be asked for; it turns false
        // once the translation is on display, and tapping the text goes back.
        QVERIFY(card.trans());
        card.translateit_clickHandler();
        QCOMPARE(card.txt(), word.mainword);
        QCOMPARE(card.fontFamily(), QStringLiteral("gulim"));
        QCOMPARE(card.txtStyle(), QStringLiteral("verybigfont"));
        QVERIFY(!card.trans());
        card.txt_clickHandler();
        QCOMPARE(card.txt(), word.learningword);
        QCOMPARE(card.fontFamily(), QStringLiteral("arabicFont"));
    }

    void elastikEffectRestoresTheSize()
    {
        Box box;
        auto *effect = new Animations();
        QSignalSpy done(effect, &Animations::finished);
        effect->elastikEffect(&box, QEasingCurve(QEasingCurve::OutElastic));
        QCOMPARE(effect->savedWidth(), 200);
        // Seeing the width drop first proves that the effect changed it; otherwise an effect that
        // did nothing would pass the final comparison with 200.
        QTRY_VERIFY(box.width < 190);
        // wait counts only a signal that arrives after the call, so the effect must still be
        // running when the width falls below 190.
        QVERIFY(done.wait());
        QCOMPARE(box.width, 200.0);
        QCOMPARE(box.height, 60.0);
    }
};

TOLVINAR_TEST_MAIN(ResultPageTest)
#include "tst_resultpage.moc"
