// The timed game and the result screen in the real window, offscreen, with
// screenshots in both locales and on a right-to-left learning language.
#include "Alerts/NextLevel.h"
#include "GamePictures.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/WordKart.h"
#include "component/results.h"
#include "component/testler/touchcomp.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "tolvinar.h"
#include "views/ResultPage.h"
#include "views/container.h"
#include "views/giris.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Plays the app through its window the way a learner would and checks what it shows and stores.
// Each test fills a Learner with points, has prepare() write them, starts a tolvinar on that
// storage, then clicks items by name and compares views, labels and stored columns with numbers
// worked out beforehand. Games are answered by reading the asked word from the container and
// clicking its picture. The order matters: the data is written before start(), and a view is
// fetched only once the navigator reports it on top.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

using namespace levelfixture::game;

namespace {
// Upper limit in milliseconds for one wait, not a delay: qWaitFor returns as soon as its condition
// holds. Waits written without it fall back to Qt's own default of five seconds.
constexpr int kWaitMs = 10000;

// Reads through the active view without a check, so it is meant for use after start(), when a view
// is on top.
QString topName(const tolvinar &app)
{
    return app.navigator()->activeView()->viewName();
}

// Waits only until the item can be found. It may still be moving or unable to take a tap;
// clickWhenReady() is the one for tapping.
bool waitFor(QQuickWindow *window, const QString &name)
{
    return QTest::qWaitFor([&] { return UiDriver::find(window, name) != nullptr; }, kWaitMs);
}

bool clickWhenReady(QQuickWindow *window, const QString &name)
{
    // The condition itself does the click. The && keeps it from clicking while the window is still
    // moving, a click that returns false is tried again at the next poll, and the first one that
    // returns true ends the wait, so one successful click is made.
    return QTest::qWaitFor(
        [&] { return UiDriver::settled(window) && UiDriver::click(window, name); }, kWaitMs);
}

// What a test needs before the app exists. The device is declared first, so it is built before the
// level and outlives it. Tests set points, levelpoint and record on the level before calling
// prepare(), which writes them out.
struct Learner {
    FreshDevice device;
    Level level;
};

// A learner on the level home of level 3, words with pictures.
void prepare(Learner &d, const QString &language, bool arabic)
{
    // The learning language is set before write() so that it is part of what gets stored. It is
    // independent of the device language: the "en-arabic" rows run an en-US device with Arabic
    // words.
    d.level.learning = arabic ? kArabic : kGerman;
    write(d.level);
    gamepictures::dress(d.level, d.device.storage() + QStringLiteral("/pictures"), arabic);
    // mkpath creates the missing parent folders too and also succeeds when the path is already
    // there. The last folder has to match the learning language chosen above.
    QDir().mkpath(d.device.storage() + QStringLiteral("/tavomobile/sesler/") +
                  (arabic ? QStringLiteral("arapca") : QStringLiteral("almanca")));
    ::Device::setPreferredLanguages(QStringList{language});
    ::Device::setLanguageCode(language.left(2));
}

// Gives null while a view of another type is on top. The tests rely on this: polling for a
// non-null result is how they notice that a game has opened.
container *game(const tolvinar &app)
{
    return qobject_cast<container *>(app.navigator()->activeView());
}

// Touches the asked word's picture in the window: the tile whose word is
// the asked one.
bool touchRight(QQuickWindow *window, container *g)
{
    // Works for the touch exercise only. With another exercise on screen the cast gives null and
    // the answer counts as failed, without a click.
    auto *touch = qobject_cast<touchcomp *>(g->exercise());
    if (!touch)
        return false;
    // Taken once, before the click, because sira() is the place in the packet of the question now
    // asked and a right answer is followed by another question.
    const QString asked = g->paket().at(g->sira()).learningword;
    // The tile on screen that shows the asked word.
    QQuickItem *target = nullptr;
    // Place of the tile at the previous look, shared by the calls of findTarget. It starts empty,
    // so a tile must be seen in the same place on two successive looks before it counts as still.
    QRectF last;
    // Returns true only when the tile was found and has not moved since the last call. It sets
    // target and last even when it returns false, so calling it has an effect beyond its result.
    const auto findTarget = [&] {
        for (int i = 0; i < touch->siksayi; ++i) {
            QQuickItem *t = UiDriver::find(window, QStringLiteral("tile") + QString::number(i));
            auto *tile =
                t ? qobject_cast<touchme *>(t->property("view").value<QObject *>()) : nullptr;
            // The item found by name must be backed by a tile that the exercise currently holds,
            // carry the asked word and have a height. This leaves out items without a view object
            // and tiles that are not laid out yet.
            if (tile && touch->tiles().contains(tile) && tile->str() == asked && t->height() > 0) {
                // Laid out: in the same place as at the last look.
                const QRectF now = t->mapRectToScene(t->boundingRect());
                const bool still = now == last;
                last = now;
                target = t;
                return still;
            }
        }
        // No tile shows the asked word at this look. The earlier target and place are kept, and
        // the caller decides whether to look again.
        return false;
    };
    if (!QTest::qWaitFor(findTarget, kWaitMs))
        return false;
    // Every tile in place, not only this one.
    for (int i = 0; i < 3; ++i) {
        // Waiting for a frame between looks gives a moving tile the chance to show its movement;
        // two looks within one frame would compare equal whatever is going on.
        if (!UiDriver::waitFrame(window))
            return false;
        // A movement starts the count again: -1 becomes 0 at the loop's increment, so three still
        // frames in a row are needed. Still, still, moved, still, still, still takes six frames.
        if (!findTarget())
            i = -1;
    }
    // A press that reached no picture (the tiles still settling) is tried
    // again; one that reached a picture is the answer.
    QSignalSpy reached(touch, &ScreenComponent::clicked);
    // The spy ends the loop at the first press that reached a picture, so the question is not
    // answered twice. Presses that reach nothing are repeated up to 20 times, with a frame between
    // them.
    for (int attempt = 0; attempt < 20 && reached.isEmpty(); ++attempt) {
        // Worked out anew for each attempt, so the press follows the tile if it has shifted since.
        // toPoint() rounds because mouseClick takes whole pixels.
        const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, c.toPoint());
        if (reached.isEmpty())
            UiDriver::waitFrame(window);
    }
    // Reaching a picture is not enough. If the press landed on another word's tile the loop above
    // ends as well, and this comparison is what turns it into a failure.
    return touch->cevap() == Exercise::right;
}

// Right answers in the window until the score is reached, each followed by
// the next question.
bool playRight(QQuickWindow *window, container *g, int answers)
{
    // With zero answers the loop does not run and the result is true. The first answer that fails
    // ends the run, and the remaining ones are not tried.
    for (int i = 0; i < answers; ++i) {
        // A fresh spy for each answer. Waiting for the next question before going round again
        // matters because touchRight() reads the asked word at its start and must not see the one
        // just answered.
        QSignalSpy next(g, &container::questionStarted);
        if (!touchRight(window, g) || !next.wait(kWaitMs))
            return false;
    }
    return true;
}
} // namespace

// Each row builds its own Learner and then its own app. The app is declared after the Learner in
// every test, so it is destroyed first, while the device and its storage still exist.
class GameUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, ahead of all tests, so the settings are in place before any tolvinar
    // is constructed.
    void initTestCase()
    {
        tolvinar::prepareApplication();
        // Both variables name a port on the local machine, so the tests do not depend on an
        // outside server.
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        qputenv("TOLVINAR_BACKEND_URL", "http://127.0.0.1:1/parse");
    }
    // Runs after each row, also after one that failed halfway, so the languages set by prepare()
    // do not carry over into the next row.
    void cleanup() { ::Device::resetOverrides(); }

    // The row name is also the ending of the screenshot names, so rows need distinct names to keep
    // their pictures apart.
    void resultScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("tr") << "tr-TR" << false;
        QTest::newRow("en") << "en-US" << false;
        QTest::newRow("en-arabic") << "en-US" << true;
    }

    // From the level home to the result screen; a word's card, flipped to
    // its translation and closed.
    void resultScreen()
    {
        QFETCH(QString, language);
        QFETCH(bool, arabic);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Learner d;
        // The points of the single words add up to the level's total: 4 + 3 + 4 + 0 + 1 + 4 + 2 +
        // 4 = 22. Change both together, and the label text expected below with them.
        d.level.points = {4, 3, 4, 0, 1, 4, 2, 4};
        d.level.levelpoint = 22;
        d.level.record = 560;
        prepare(d, language, arabic);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(topName(app), QStringLiteral("giris"));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnResult")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); }));
        QVERIFY(waitFor(window, QStringLiteral("word4")));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QCOMPARE(
            UiDriver::find(window, QStringLiteral("lbllevelpoint"))->property("text").toString(),
            QStringLiteral("22"));
        UiDriver::screenshot(window, QStringLiteral("result-") + tag);

        auto *page = qobject_cast<ResultPage *>(app.navigator()->activeView());
        // Row names count from one while the word list counts from zero, so "word1" is
        // words().at(0), whose translation is expected below.
        QVERIFY(clickWhenReady(window, QStringLiteral("word1")));
        // Checked at once, without a wait: the click has to have opened the card by the time it
        // returns.
        QVERIFY(page->wordList()->wordkartActive());
        QVERIFY(waitFor(window, QStringLiteral("translateit")));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        UiDriver::screenshot(window, QStringLiteral("wordcard-") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("translateit")));
        // The translation is the Turkish word in all rows, also with an English device: the device
        // language does not decide the translation of a word.
        QCOMPARE(page->wordList()->wordKart()->txt(),
                 QString::fromUtf8(gamepictures::words().at(0).turkish));
        UiDriver::screenshot(window, QStringLiteral("wordcard-translated-") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("kapat")));
        // Closing may take some time, so this is polled, unlike the opening.
        QTRY_VERIFY(!page->wordList()->wordkartActive());
        // The page under the card must be back at full opacity once the card is gone.
        QCOMPARE(page->opacity(), 1.0);
    }

    // Long words and their translations on the word card, opened from the
    // result list: each side stays whole (lines break only at spaces),
    // inside its label and its height, and the picture and buttons stay on
    // the card. A short learning word keeps its large size for a long
    // translation, the hardest case.
    void wordCardKeepsWordsWhole_data()
    {
        using Pairs = QList<QPair<QString, QString>>;
        // Each pair is the learning word and then its translation. The alias is repeated in the
        // test function because QFETCH must ask for the same type as the column was added with.
        QTest::addColumn<Pairs>("words");
        QTest::newRow("German") << Pairs{
            {u"Hochgeschwindigkeitszug"_qs, u"yüksek hızlı tren"_qs},
            {u"Sonderverwaltungsregion Hongkong"_qs, u"Hong Kong Özel İdari Bölgesi"_qs},
            {u"Gleichberechtigung"_qs, u"eşitlik"_qs},
            {u"Staubsauger"_qs, u"elektrikli süpürge"_qs},
            {u"Französisch-Polynesien"_qs, u"Fransız Polinezyası"_qs},
            {u"Feuerwehrmann/-frau"_qs, u"itfaiyeci"_qs},
            {u"Hammer und Schraubenschlüssel"_qs, u"çekiç ve İngiliz anahtarı"_qs}};
        QTest::newRow("Turkish") << Pairs{
            {u"karşılaştırılabilirlik"_qs, u"Vergleichbarkeit"_qs},
            {u"Amerika Birleşik Devletleri"_qs, u"Vereinigte Staaten"_qs},
            {u"alacakaranlık"_qs, u"Abenddämmerung"_qs},
            {u"Bosna-Hersek"_qs, u"Bosnien und Herzegowina"_qs},
            {u"Kuzey Kore"_qs, u"Demokratische Volksrepublik Korea"_qs}};
        // Cyrillic, Greek, Arabic and Korean words on the card. The learning language stays German
        // for these rows too; only the text of the words changes.
        QTest::newRow("other scripts")
            << Pairs{{u"Достопримечательность"_qs, u"görülmeye değer yer"_qs},
                     {u"Τηλεπικοινωνίες"_qs, u"telekomünikasyon"_qs},
                     {u"الاستراتيجيات"_qs, u"stratejiler"_qs},
                     {u"아이스크림케이크"_qs, u"dondurmalı pasta"_qs}};
    }

    void wordCardKeepsWordsWhole()
    {
        using Pairs = QList<QPair<QString, QString>>;
        QFETCH(Pairs, words);
        // The tag becomes part of a screenshot name, so spaces are replaced: "other scripts" gives
        // "other-scripts".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        Learner d;
        prepare(d, QStringLiteral("en-US"), false);
        // Overwrites the first words of the level before the app starts, pair i going to wordID i
        // + 1. The two texts are filled in by one arg() call, the numbers after them. The texts go
        // into the statement as they are, between single quotes, so words added to the rows must
        // not contain that character.
        for (int i = 0; i < words.size(); ++i)
            execSql(QStringLiteral("UPDATE words SET learningword = '%1', mainword = '%2' "
                                   "WHERE wordID = %3 AND wordlevel = '%4'")
                        .arg(words.at(i).first, words.at(i).second)
                        .arg(i + 1)
                        .arg(wordKey(d.level)));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnResult")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); }));
        auto *page = qobject_cast<ResultPage *>(app.navigator()->activeView());
        // This "container" is the list item in the window, the one scrolled below, and not the
        // container class that game() returns.
        QQuickItem *list = UiDriver::find(window, QStringLiteral("container"));
        QVERIFY(page && list);

        // What is wrong with the card's text as shown; empty when nothing.
        const auto fault = [&](const QString &shown) -> QString {
            // Looked up at every call, so the lambda holds no item from an earlier card: each
            // round of the loop opens a new one.
            QQuickItem *txt = UiDriver::find(window, QStringLiteral("txt"));
            if (!txt)
                return QStringLiteral("no text");
            // Climbs from the text to the popup item that Qt Quick Controls puts around a popup's
            // content. That item's bounds are the card; running out of parents means that the text
            // is not in a popup.
            QQuickItem *card = txt;
            while (card && !card->inherits("QQuickPopupItem"))
                card = card->parentItem();
            if (!card || !UiDriver::insideWindow(window, card))
                return QStringLiteral("the card leaves the window");
            const QRectF box = card->mapRectToScene(card->boundingRect());
            for (const char *name : {"imaj", "txt", "playagain", "translateit", "kapat"}) {
                // A part must exist, have a height and lie in the card. It is shrunk by half a
                // pixel on each side first, so a part that sticks out by 0.4 through rounding
                // passes and one that sticks out by 0.6 does not.
                QQuickItem *part = UiDriver::find(window, QString::fromLatin1(name));
                if (!part || part->height() <= 0 ||
                    !box.contains(
                        part->mapRectToScene(part->boundingRect()).adjusted(0.5, 0.5, -0.5, -0.5)))
                    return QString::fromLatin1(name) + QStringLiteral(" not on the card");
            }
            const qreal width = txt->width();
            const qreal contentWidth = txt->property("contentWidth").toReal();
            const int lines = txt->property("lineCount").toInt();
            // Lines may break only at spaces, so a text can have at most as many lines as it has
            // pieces between spaces. "Hochgeschwindigkeitszug" is one piece and must stay on one
            // line; "yüksek hızlı tren" may take three. More lines than that mean a word was
            // split.
            const int pieces = int(shown.split(u' ').size());
            // Four ways of not fitting: wider than the label, a split word, higher than the label,
            // or cut short. The half pixel again allows for rounding, and the message gives the
            // measured numbers.
            if (contentWidth > width + 0.5 || lines > pieces ||
                txt->property("contentHeight").toReal() > txt->height() + 0.5 ||
                txt->property("truncated").toBool())
                return QStringLiteral("%1 px wide in %2, %3 lines, %4 px high in %5")
                    .arg(contentWidth)
                    .arg(width)
                    .arg(lines)
                    .arg(txt->property("contentHeight").toReal())
                    .arg(txt->height());
            return {};
        };

        for (int i = 0; i < words.size(); ++i) {
            const QString row = QStringLiteral("word") + QString::number(i + 1);
            // A ListView creates items only around the visible part, so a row further down has no
            // item to find until the list is scrolled to it. The index counts from zero, the row
            // name from one.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i),
                                      Q_ARG(int, 1 /* ListView.Beginning */));
            QVERIFY(waitFor(window, row));
            QVERIFY2(clickWhenReady(window, row), qPrintable(row));
            QVERIFY(page->wordList()->wordkartActive());
            QVERIFY(waitFor(window, QStringLiteral("translateit")));
            // The card is measured only at rest and with its picture loaded; before that, sizes
            // and places could still change and the check would judge a passing state.
            QVERIFY(UiDriver::waitSettled(window, kWaitMs));
            QVERIFY(QTest::qWaitFor([&] { return UiDriver::imagesLoaded(window); }, kWaitMs));
            const QString shot = QStringLiteral("wordcard-long-%1-%2").arg(tag).arg(i + 1);
            UiDriver::screenshot(window, shot);
            const QString learning = words.at(i).first;
            QVERIFY2(fault(learning).isEmpty(),
                     qPrintable(learning + QStringLiteral(": ") + fault(learning)));
            QVERIFY(UiDriver::click(window, QStringLiteral("translateit")));
            // The click changes the text; a frame lets the label be laid out again before its
            // sizes are read.
            QVERIFY(UiDriver::waitFrame(window));
            UiDriver::screenshot(window, shot + QStringLiteral("-translated"));
            const QString translation = words.at(i).second;
            QVERIFY2(fault(translation).isEmpty(),
                     qPrintable(translation + QStringLiteral(": ") + fault(translation)));
            QVERIFY(UiDriver::click(window, QStringLiteral("kapat")));
            // The card must be gone and the window at rest before the next round, which scrolls
            // and clicks the list underneath.
            QTRY_VERIFY(!page->wordList()->wordkartActive());
            QVERIFY(UiDriver::waitSettled(window, kWaitMs));
        }
    }

    void completedLevel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("tr home") << "tr-TR" << false;
        QTest::newRow("en home") << "en-US" << false;
        QTest::newRow("tr time-up") << "tr-TR" << true;
        QTest::newRow("en time-up") << "en-US" << true;
    }

    // A level at full points, its results opened from the level home or at
    // the end of the game that completed it, the completion message of that
    // game still open: only the level-complete pop-up is on the results,
    // wholly inside the window, and its button leads to the level list.
    void completedLevel()
    {
        QFETCH(QString, language);
        QFETCH(bool, timeUp);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        Learner d;
        // 40 words at 4 points each make the full 160.
        d.level.points = QList<int>(40, 4);
        d.level.levelpoint = 160;
        if (timeUp) {
            // One point short: 39 × 4 + 3 = 159, so that a single right answer in the game
            // completes the level. The total has to follow the change of the last word.
            d.level.points.last() = 3;
            d.level.levelpoint = 159;
        }
        d.level.record = 1240;
        prepare(d, language, false);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (timeUp) {
            QVERIFY(clickWhenReady(window, QStringLiteral("btnTouch")));
            QVERIFY(QTest::qWaitFor([&] { return game(app) != nullptr; }, kWaitMs));
            container *g = game(app);
            QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
            // Uses touchRight() and not playRight(), because the answer that completes the level
            // brings up the message, and the test wants that message still open when the time runs
            // out.
            QVERIFY(touchRight(window, g));
            QVERIFY(waitFor(window, QStringLiteral("yes"))); // the completion message
            g->clock()->sure = g->clock()->ticks() + 1;      // time is up at the next tick
            QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); },
                                    kWaitMs));
        } else {
            QVERIFY(clickWhenReady(window, QStringLiteral("btnResult")));
        }
        QVERIFY(waitFor(window, QStringLiteral("gotolesson")));
        QVERIFY(UiDriver::waitSettled(window, kWaitMs));
        // "yes" belongs to the completion message left open in the game; it must not have come
        // along to the results.
        QVERIFY(!UiDriver::find(window, QStringLiteral("yes")));
        auto *page = qobject_cast<ResultPage *>(app.navigator()->activeView());
        QVERIFY(page && page->wordList() && page->wordList()->levelCompletePopUp());
        for (const char *name : {"alertType", "alertMessageText", "gotolesson"}) {
            QQuickItem *part = UiDriver::find(window, QString::fromLatin1(name));
            QVERIFY2(part && UiDriver::insideWindow(window, part), name);
        }
        // The whole pop-up, at its fractions of the window.
        QQuickItem *box = UiDriver::find(window, QStringLiteral("gotolesson"));
        // From the button up to the popup item, as for the word card, to measure the pop-up as a
        // whole and not only its parts.
        while (box && !box->inherits("QQuickPopupItem"))
            box = box->parentItem();
        QVERIFY(box && UiDriver::insideWindow(window, box));
        // Full width, from a tenth of the height down, and eight tenths high: in a window 640 high
        // it starts at 64 and is 512 high.
        QCOMPARE(box->mapRectToScene(box->boundingRect()),
                 QRectF(0, window->height() * 0.1, window->width(), window->height() * 0.8));
        // Nothing under it takes a tap.
        QVERIFY(!UiDriver::whyNotClickable(window, UiDriver::find(window, QStringLiteral("dur")))
                     .isEmpty());
        UiDriver::screenshot(window, QStringLiteral("result-complete-") + tag);
        QVERIFY(clickWhenReady(window, QStringLiteral("gotolesson")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("Konular"); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QVERIFY(!UiDriver::find(window, QStringLiteral("gotolesson")));
        UiDriver::screenshot(window, QStringLiteral("result-complete-list-") + tag);
    }

    void exercises_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("tr") << "tr-TR" << false;
        QTest::newRow("en") << "en-US" << false;
        QTest::newRow("en-arabic") << "en-US" << true;
    }

    // A game in progress of each exercise type, started from the level home.
    void exercises()
    {
        QFETCH(QString, language);
        QFETCH(bool, arabic);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Learner d;
        d.level.levelpoint = 120;
        // 30 words at 4 points make the 120 above. The level must have enough points for the four
        // exercises to be open: road() shows that the pop quiz is still closed at 32.
        d.level.points = QList<int>(30, 4);
        prepare(d, language, arabic);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The button on the level home, and the name its exercise gets in the screenshot.
        const QList<QPair<QString, QString>> buttons{{"btnTouch", "touch"},
                                                     {"btnPopQuiz", "popquiz"},
                                                     {"btntrueorfalse", "trueorfalse"},
                                                     {"btnwordbuilder", "wordbuilder"}};
        // The exercises share one running app. Escape at the end of each round brings back the
        // level home, where the next button is, and makes game() null again, so the next wait
        // cannot pass on the old game.
        for (const auto &[button, name] : buttons) {
            QVERIFY(clickWhenReady(window, button));
            QVERIFY(QTest::qWaitFor([&] { return game(app) != nullptr; }, kWaitMs));
            QVERIFY(game(app)->exercise());
            QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
            // The pictures load and the exercise's own effects start.
            QVERIFY(QTest::qWaitFor([&] { return UiDriver::imagesLoaded(window); }, kWaitMs));
            QVERIFY(UiDriver::waitFrame(window));
            UiDriver::screenshot(window, QStringLiteral("game-") + name + u'-' + tag);
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("giris"); }));
        }
    }

    // Three right answers from 32 points: the streak and the pop quiz are
    // announced on the third; a level at 159 completes on the next one.
    void announcementAndCompletion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << "tr-TR";
        QTest::newRow("en") << "en-US";
    }

    void announcementAndCompletion()
    {
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Learner d;
        d.level.levelpoint = 32;
        d.level.points = QList<int>(8, 4);
        prepare(d, language, false);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnTouch")));
        QVERIFY(QTest::qWaitFor([&] { return game(app) != nullptr; }, kWaitMs));
        container *g = game(app);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QVERIFY(playRight(window, g, 2));
        // Created after the first two answers, so it counts only what the third one announces: the
        // streak and the pop quiz, two signals, with the level going from 32 to 35.
        QSignalSpy announced(g, &container::announced);
        // touchRight() returns right after the answer, without waiting for the next question, so
        // that the announcement can be caught on screen.
        QVERIFY(touchRight(window, g));
        QCOMPARE(announced.size(), 2);
        // The announcement pops in and comes to rest.
        QQuickItem *pano = UiDriver::find(window, QStringLiteral("pano"));
        QVERIFY(pano && pano->parentItem());
        QVERIFY(UiDriver::waitFrame(window));
        // The scale sits on the parent of the text item and reaches 1 when the pop-in is over; the
        // screenshot waits for that.
        QTRY_COMPARE(pano->parentItem()->scale(), 1.0);
        UiDriver::screenshot(window, QStringLiteral("game-announcement-") + tag);

        // The completion text over the game.
        execSql(QStringLiteral("UPDATE words SET successpoint = 4 WHERE wordID < 40"));
        // The stored points are changed under the running app: 39 words at 4 and one at 3 give the
        // 159 written next. The open game keeps its own count, so the test leaves it and starts
        // another.
        execSql(QStringLiteral("UPDATE words SET successpoint = 3 WHERE wordID = 40"));
        execSql(QStringLiteral("UPDATE userlevels SET levelpoint = 159 WHERE levelid = 3"));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("giris"); }));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnTouch")));
        // Waiting for 159 and not just for a game proves that the new game has read the changed
        // points.
        QVERIFY(
            QTest::qWaitFor([&] { return game(app) && game(app)->levelPoint() == 159; }, kWaitMs));
        // The earlier pointer belongs to the game that was left and must not be used any more.
        g = game(app);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QVERIFY(touchRight(window, g));
        QVERIFY(waitFor(window, QStringLiteral("yes")));
        QVERIFY(UiDriver::waitSettled(window));
        UiDriver::screenshot(window, QStringLiteral("game-complete-") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("yes")));
    }

    // The road: a touch game from the level home to its end (the clock
    // shortened through its seam), the results, a replay, and back to the
    // level home, which shows what the game stored.
    void road()
    {
        Learner d;
        d.level.levelpoint = 32;
        d.level.points = QList<int>(8, 4);
        // Lower than the 200 the first game will score and higher than the 40 of the replay, so
        // the first game has to raise it and the replay has to leave the raised value alone.
        d.level.record = 100;
        prepare(d, QStringLiteral("en-US"), false);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!UiDriver::click(window, QStringLiteral("btnPopQuiz"))); // closed at 32
        QVERIFY(clickWhenReady(window, QStringLiteral("btnTouch")));
        QVERIFY(QTest::qWaitFor([&] { return game(app) != nullptr; }, kWaitMs));
        container *g = game(app);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QVERIFY(playRight(window, g, 4));
        // Four right answers give 200, more than four times the 40 that a single one gives in the
        // replay below, so the score does not grow by a fixed amount per answer.
        QCOMPARE(g->toplampuan(), 200);
        // The counter on screen must have gone below 180, which shows that the clock runs during
        // the game.
        QVERIFY(g->sayacsaati()->text().toInt() < 180);
        UiDriver::screenshot(window, QStringLiteral("road-game"));
        g->clock()->sure = g->clock()->ticks() + 1; // time is up at the next tick
        QVERIFY(
            QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); }, kWaitMs));
        // One point for each right answer: 32 + 4 = 36. The record is replaced because 200 is more
        // than the 100 stored at the start.
        QCOMPARE(levelColumn(d.level, "levelpoint"), 36);
        QCOMPARE(levelColumn(d.level, "record"), 200);
        QVERIFY(waitFor(window, QStringLiteral("word1")));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QCOMPARE(
            UiDriver::find(window, QStringLiteral("lbllevelpoint"))->property("text").toString(),
            QStringLiteral("36"));
        QCOMPARE(UiDriver::find(window, QStringLiteral("lblrecord"))->property("text").toString(),
                 QStringLiteral("200"));
        UiDriver::screenshot(window, QStringLiteral("road-result"));

        // Replay: a new game from the stored points; it ends without a score.
        QVERIFY(clickWhenReady(window, QStringLiteral("dur")));
        // The score tells the new game from the old one: the first ended at 200, so a game at 0
        // can only be the replay.
        QVERIFY(
            QTest::qWaitFor([&] { return game(app) && game(app)->toplampuan() == 0; }, kWaitMs));
        g = game(app);
        QCOMPARE(g->levelPoint(), 36);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        QVERIFY(playRight(window, g, 1));
        g->clock()->sure = g->clock()->ticks() + 1;
        QVERIFY(
            QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); }, kWaitMs));
        QCOMPARE(levelColumn(d.level, "record"), 200); // 40 does not beat it

        QVERIFY(clickWhenReady(window, QStringLiteral("devam")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("giris"); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }, kWaitMs));
        // The label is compared with the stored column, and the column then with 36 + 1 = 37, so a
        // stale label and a point that was not stored fail at different lines.
        QCOMPARE(
            UiDriver::find(window, QStringLiteral("lbllevelpoint"))->property("text").toString(),
            QString::number(levelColumn(d.level, "levelpoint")));
        QCOMPARE(levelColumn(d.level, "levelpoint"), 37);
        // Closed at 32 at the start of this test and open at 37: the level home has taken over the
        // points earned in both games.
        QVERIFY(UiDriver::find(window, QStringLiteral("btnPopQuiz"))->isEnabled());
        UiDriver::screenshot(window, QStringLiteral("road-level-home"));
    }
};

// The moc include has to stay below the class: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code that way, and this code needs the full class definition.
TOLVINAR_TEST_MAIN(GameUiTest)
#include "tst_game_ui.moc"
