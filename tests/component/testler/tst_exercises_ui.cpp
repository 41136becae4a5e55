/*
 * Drives the exercise screens in a real Quick window and checks the answers they report, their
 * layout and their pictures. Demo content is unpacked into the test device's storage and turned
 * into word lists. Each exercise is filled in, put into one shared window and tapped by object
 * name, while its answers collect in a list that the checks compare. Screenshots pile up along the
 * way and are joined into one sheet per data row. The window must be exposed before the first tap,
 * and an exercise must be gone before the host and window are.
 */
#include "FreshDevice.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/ogrenme.h"
#include "component/testler/touchcomp.h"
#include "component/testler/yesno.h"
#include "main/services/Zip.h"
#include "platform/Fonts.h"
#include "platform/QmlHost.h"
#include "records/ViewData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The QML module is linked in statically, so its plugin has to be named here; otherwise the linker
// may drop it and the engine would not find the module's types.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {

// Archives are only read from this build folder. Everything unpacked goes to the device's storage,
// so the source content stays intact between runs.
const QString kTree = QStringLiteral(TOLVINAR_BINARY_DIR "/test-output/content-small/mobile");

struct Lang {
    const char *ham;
    const char *sortlang;
};

// Level 1 of one learning language from the demo content: the words,
// their pictures (sounds are left out; these tests look).
QList<qevObject> demoPackage(const QString &storage, const Lang &lang)
{
    // Names both the archive and the folder inside it: turkce.zip yields textler/turkce/1.txt.
    const QString ham = QString::fromLatin1(lang.ham);
    auto unzip = [&](const QString &zip, const QString &target) {
        // The unpacker deletes its archive: give it a copy.
        QDir().mkpath(storage);
        const QString copy = storage + QStringLiteral("/copy.zip");
        // QFile::copy refuses to overwrite, so a leftover copy would block the next archive.
        QFile::remove(copy);
        QFile::copy(kTree + u'/' + zip, copy);
        QDir().mkpath(target);
        Zip(target).unziple(copy);
    };
    // The pictures are shared by all languages, so they are unpacked by the first call only; the
    // texts below are unpacked on every call.
    if (!QFileInfo::exists(storage + QStringLiteral("/resimler/1")))
        unzip(QStringLiteral("resimler/1.zip"), storage + QStringLiteral("/resimler"));
    unzip(QStringLiteral("textler/") + ham + QStringLiteral(".zip"),
          storage + QStringLiteral("/textler"));
    QFile text(storage + QStringLiteral("/textler/") + ham + QStringLiteral("/1.txt"));
    // An unreadable text gives an empty list. Both callers compare the size with 40, so the test
    // stops there and not at a later index.
    if (!text.open(QIODevice::ReadOnly))
        return {};
    // Takes all that follows the first equals sign, so further equals signs in the texts survive.
    // Entries are separated by @, and this split has to come before the percent-decoding: an
    // encoded @ inside a word would otherwise cut it in two.
    const QString body = QString::fromUtf8(text.readAll()).section(u'=', 1);
    const QStringList entries = body.split(u'@');
    QList<qevObject> out;
    // Takes 40 entries at most; a shorter file gives a shorter list.
    for (int i = 0; i < 40 && i < entries.size(); ++i) {
        qevObject w;
        // Word ids and picture files count from 1, list places from 0: entry 0 has id 1 and
        // picture 1.jpg.
        w.wordID = i + 1;
        w.learningword = QUrl::fromPercentEncoding(entries.at(i).toUtf8());
        w.img = storage + QStringLiteral("/resimler/1/%1.jpg").arg(i + 1);
        out.append(w);
    }
    return out;
}

int spaces(const QString &s)
{
    return int(s.count(u' '));
}

} // namespace

// Engine, window and host are made once and serve all data rows; only the exercise on show
// changes. The picture sheet fills during a row and is emptied when it is saved.
class ExercisesUiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshDevice> m_device;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Built from raw pointers to the engine and window, so it stands after them: members are
    // destroyed in reverse order, which ends the host first.
    std::unique_ptr<QmlHost> m_host;
    // Child of the window's content item, which owns it; hence the plain pointer.
    QQuickItem *m_area = nullptr;
    std::unique_ptr<Exercise> m_exercise;
    // The value of cevap() at each clicked signal since the last show(), in order: 0 for a wrong
    // answer, 1 for a right one.
    QList<int> m_heard;
    QList<QImage> m_sheet; // this language's screenshots, side by side
    // PopQuiz and makeSentence are handed a pointer to this, so it must outlive them. It is a
    // member, and cleanup() deletes the exercise after each row.
    ViewData m_data;

    // Takes ownership of e and deletes the previous exercise. The callers set the exercise's
    // fields before calling this. The old answers are cleared before the new signal is connected,
    // so m_heard holds this exercise's answers alone.
    template <class E> E *show(E *e)
    {
        m_exercise.reset(e);
        m_heard.clear();
        // With e as the context object the connection ends together with the exercise.
        connect(e, &ScreenComponent::clicked, e, [this, e] { m_heard.append(e->cevap()); });
        m_host->showComponent(e, m_area);
        return e;
    }

    QQuickItem *find(const QString &name) { return UiDriver::find(m_window.get(), name); }
    // Clicks once the scene is laid out after the previous change (a moved
    // tile has its place only after the next polish).
    bool click(const QString &name)
    {
        QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
        // A still scene draws no new frame by itself. Without this request the wait would run out
        // and the click would fail.
        m_window->update();
        return frame.wait(2000) && UiDriver::click(m_window.get(), name);
    }
    bool pictureLoaded(const QString &name)
    {
        return QTest::qWaitFor(
            [&] {
                // Looked up on each poll, since the item may be created or replaced while waiting.
                QQuickItem *img = find(name);
                return img && img->property("status").toInt() == 1; // Ready
            },
            5000);
    }

    void shot(const QString &name)
    {
        const QString path = UiDriver::screenshot(m_window.get(), name);
        // Reads the saved file back, so the sheet shows the same picture as the single screenshot.
        m_sheet.append(QImage(path));
    }

    // Every picture of the exercise has loaded.
    bool picturesReady()
    {
        return QTest::qWaitFor(
            [this] {
                // The items are gathered afresh on each poll, so pictures created in the meantime
                // hold up the wait too.
                const QList<QQuickItem *> items =
                    m_window->contentItem()->findChildren<QQuickItem *>();
                for (QQuickItem *item : items) {
                    const QVariant status = item->property("status");
                    // Compared by class name because QQuickImage is a private Qt class with no
                    // public header.
                    if (item->inherits("QQuickImage") && status.toInt() == 2 /* Loading */)
                        return false;
                }
                return true;
            },
            5000);
    }

    void saveSheet(const QString &name)
    {
        if (m_sheet.isEmpty())
            return;
        // The first picture sets the cell size for all; they come from one window of fixed size.
        const QSize one = m_sheet.first().size();
        const int perRow = 6;
        // Rounds up: a language with all exercises gives 13 pictures, (13 + 5) / 6 = 3 rows, and
        // one with the short set gives 8, so 2 rows.
        const int rows = int((m_sheet.size() + perRow - 1) / perRow);
        QImage sheet(one.width() * std::min<int>(perRow, int(m_sheet.size())), one.height() * rows,
                     QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        QPainter p(&sheet);
        // Fills row by row: picture 7 lands in column 1 of row 1, counted from 0.
        for (int i = 0; i < m_sheet.size(); ++i)
            p.drawImage((i % perRow) * one.width(), (i / perRow) * one.height(), m_sheet.at(i));
        // The painter must let go of the image before it is saved.
        p.end();
        sheet.save(testOutputFolder() + QStringLiteral("/screenshots/") + name +
                   QStringLiteral(".png"));
        // Otherwise the next row's sheet would begin with this row's pictures.
        m_sheet.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(kTree + QStringLiteral("/resimler/1.zip")),
                 "run the content_small fixture first");
        Fonts::install();
        m_device = std::make_unique<FreshDevice>();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 640);
        m_window->setColor(QColor(QStringLiteral("#F7F8FC")));
        m_area = new QQuickItem(m_window->contentItem());
        m_area->setSize(QSizeF(400, 640));
        m_host = std::make_unique<QmlHost>(m_engine.get(), m_window.get());
        m_window->show();
        // Frames are swapped only for an exposed window, and click() depends on them.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Runs after each data row, also after a failed one, while host and window still exist.
    void cleanup() { m_exercise.reset(); }

    void eachExercise_data()
    {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("sortlang");
        // False skips the picture touching and the true-or-false exercise; the pop quiz and both
        // word builder modes run for every row.
        QTest::addColumn<bool>("allExercises");
        QTest::newRow("English") << "ingilizce"
                                 << "en" << true;
        QTest::newRow("Turkish") << "turkce"
                                 << "tr" << true;
        QTest::newRow("Arabic") << "arapca"
                                << "arb" << true;
        QTest::newRow("Korean") << "korece"
                                << "kr" << true;
        // The scripts' own checks: texts in the pop quiz and the tiles.
        QTest::newRow("Hebrew") << "ibranice"
                                << "hb" << false;
        QTest::newRow("Japanese") << "japonca"
                                  << "ja" << false;
        QTest::newRow("Chinese") << "cince"
                                 << "zh" << false;
    }

    void eachExercise()
    {
        QFETCH(QString, ham);
        QFETCH(QString, sortlang);
        QFETCH(bool, allExercises);
        // Lang holds bare pointers, so these byte arrays have to live until demoPackage returns.
        const QByteArray h = ham.toLatin1(), s = sortlang.toLatin1();
        const QList<qevObject> paket =
            demoPackage(m_device->storage(), {h.constData(), s.constData()});
        // Also guards the fixed places 1, 5 and 9 used below.
        QCOMPARE(paket.size(), 40);
        langObje lang;
        lang.ham = ham;
        lang.sortlang = sortlang;
        m_data.learnl = lang;
        const bool rtl = sortlang == u"arb" || sortlang == u"hb";

        if (allExercises) {
            // Touch the picture: a wrong picture, then the right one.
            auto *t = new touchcomp();
            t->myPaket = paket;
            // Counts from 0: the word asked for is paket.at(1), which the search for the right
            // tile relies on.
            t->sorulacak = 1;
            show(t);
            // Waits for the last of the four tiles to be fully opaque before the picture is taken
            // and the tiles are tapped.
            QTRY_COMPARE(find(QStringLiteral("tile3"))->opacity(), 1.0);
            QVERIFY(picturesReady());
            shot(QStringLiteral("touch_%1_asked").arg(ham));
            int right = -1, wrong = -1;
            // Tiles are told apart by their text, not by place. The last tile that doesn't match
            // becomes the wrong one: with the right word on tile 3, wrong ends as 2.
            for (int i = 0; i < 4; ++i)
                (t->tiles().at(i)->str() == paket.at(1).learningword ? right : wrong) = i;
            QVERIFY(click(QStringLiteral("tile%1").arg(wrong)));
            QVERIFY(click(QStringLiteral("tile%1").arg(right)));
            QVERIFY(click(QStringLiteral("touchcompArea")));
            // The third answer comes from the tap on the area itself, which reports the right
            // answer again.
            QCOMPARE(m_heard, (QList<int>{0, 1, 1}));
            shot(QStringLiteral("touch_%1_marked").arg(ham));
        }

        // Pop quiz: a wrong option, then the right one.
        {
            auto *q = new PopQuiz();
            q->Paket = paket;
            q->soruNo = 9;
            q->veriler = &m_data;
            show(q);
            QVERIFY(picturesReady());
            shot(QStringLiteral("popquiz_%1_asked").arg(ham));
            const int right = int(q->optionTexts().indexOf(paket.at(9).learningword));
            // The neighbour of the right option, wrapping round: right 3 gives wrong 0.
            const int wrong = (right + 1) % 4;
            QVERIFY(click(QStringLiteral("option%1").arg(wrong)));
            QVERIFY(click(QStringLiteral("option%1").arg(right)));
            QCOMPARE(m_heard, (QList<int>{0, 1}));
            // A wrong option stays disabled even after the right one has been chosen.
            QVERIFY(!find(QStringLiteral("option%1").arg(wrong))->isEnabled());
            shot(QStringLiteral("popquiz_%1_answered").arg(ham));
        }

        if (allExercises) {
            // True or false: the wrong button first, marks visible, then gone.
            auto *y = new yesno();
            y->Paket = paket;
            y->soruNo = 5;
            show(y);
            QVERIFY(picturesReady());
            shot(QStringLiteral("yesno_%1_asked").arg(ham));
            // The statement on show may be true or false. When sonuc() is true, btnDogru is the
            // right button, so btnYanlis is tapped first.
            const QString wrongButton =
                y->sonuc() ? QStringLiteral("btnYanlis") : QStringLiteral("btnDogru");
            QVERIFY(click(wrongButton));
            QCOMPARE(m_heard, QList<int>{0});
            QVERIFY(find(QStringLiteral("imgwrong")));
            // The mark as soon as it shows.
            m_sheet.append(m_window->grabWindow());
            m_sheet.last().save(testOutputFolder() +
                                QStringLiteral("/screenshots/yesno_%1_wrong.png").arg(ham));
            // The second tap has to wait until the mark of the first has gone.
            QTRY_VERIFY(!find(QStringLiteral("imgwrong")));
            QVERIFY(click(y->sonuc() ? QStringLiteral("btnDogru") : QStringLiteral("btnYanlis")));
            QCOMPARE(m_heard, (QList<int>{0, 1}));
            QVERIFY(pictureLoaded(QStringLiteral("img")));
            m_sheet.append(m_window->grabWindow());
            m_sheet.last().save(testOutputFolder() +
                                QStringLiteral("/screenshots/yesno_%1_right.png").arg(ham));
        }

        // Word builder, both modes: the picture in, then two tiles swapped
        // and the rest in place, so both answer-row styles show.
        for (const QString tur : {QStringLiteral("sentence"), QStringLiteral("word")}) {
            // Finds the entry that gives the most tiles to place: most spaces in sentence mode,
            // most elements in word mode. Only a strictly greater count replaces the pick, so the
            // first of equals wins.
            int pick = 0;
            for (int i = 0; i < paket.size(); ++i) {
                const auto longest = [](const QString &p) {
                    return makeSentence::elements(p, true).size();
                };
                const bool better =
                    tur == u"sentence"
                        ? spaces(paket.at(i).learningword) > spaces(paket.at(pick).learningword)
                        : longest(paket.at(i).learningword) > longest(paket.at(pick).learningword);
                if (better)
                    pick = i;
            }
            auto *m = new makeSentence();
            m->veriler = &m_data;
            m->soruItem = paket.at(pick);
            m->soruNo = pick;
            m->tur = tur;
            show(m);
            // The picture comes down from above the top edge over a second:
            // at first it is still out of sight.
            QQuickItem *picture = find(QStringLiteral("imgview"));
            QVERIFY(picture);
            // Must be read straight after show(), before the slide has moved on. One pixel of
            // slack: a picture 200 high has to be at -199 or above.
            QVERIFY2(picture->y() <= -picture->height() + 1,
                     qPrintable(QString::number(picture->y())));
            m_sheet.append(m_window->grabWindow());
            QTRY_COMPARE(find(QStringLiteral("imgview"))->y(), 0.0);
            QVERIFY(picturesReady());
            shot(QStringLiteral("builder_%1_%2_picture").arg(tur, ham));
            const int n = int(m->elemanlar().size());
            QList<int> order;
            // The order of taps is the right order with the first two swapped: four tiles are
            // tapped as 1, 0, 2, 3. A single tile is just tapped.
            for (int i = 0; i < n; ++i)
                order.append(i);
            if (n > 1)
                order.swapItemsAt(0, 1);
            QVERIFY(click(QStringLiteral("tile%1").arg(order.first())));
            // The picture has to be gone after the first tap before the other tiles are tapped.
            QTRY_VERIFY(!find(QStringLiteral("imgview")));
            for (int i = 1; i < n; ++i)
                QVERIFY(click(QStringLiteral("tile%1").arg(order.at(i))));
            QCOMPARE(m_heard.size(), n);
            // Swapping two equal elements changes nothing, so a, a, b still counts as right (1),
            // while a, b, c becomes b, a, c and is wrong (0). With one element, value(1) falls
            // back to an empty default and the answer is 1.
            QCOMPARE(m_heard.last(), m->elemanlar().value(0) == m->elemanlar().value(1) ? 1
                                     : n > 1                                            ? 0
                                                                                        : 1);
            // Tiles run right to left for Arabic and Hebrew.
            if (n > 1) {
                // Takes a place in the order of taps, not a tile number: x(0) belongs to the tile
                // tapped first. Scene coordinates make the two comparable whatever their parents
                // are.
                const auto x = [&](int place) {
                    return find(QStringLiteral("tile%1").arg(order.at(place)))
                        ->mapToScene(QPointF())
                        .x();
                };
                // Once the answer row is laid out after the last tap.
                QTRY_COMPARE(x(0) > x(1), rtl);
            }
            shot(QStringLiteral("builder_%1_%2_placed").arg(tur, ham));
        }
        saveSheet(QStringLiteral("exercises_%1").arg(ham));
    }

    // The tutor's card never breaks a word: the longest words of the demo
    // content (each size style) and long words of other scripts stay whole
    // and inside the card.
    void tutorCardKeepsWordsWhole_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("German") << "german"
                                << QStringList{u"Hochgeschwindigkeitszug"_qs,
                                               u"Hochgeschwindigkeitszug mit spitzer Nase"_qs,
                                               u"Baustellenabsperrung"_qs,
                                               u"Hammer und Schraubenschlüssel"_qs,
                                               u"Satellitenschüssel"_qs,
                                               u"Destillierapparat"_qs,
                                               u"Geburtstagskuchen"_qs,
                                               u"Honigmelone"_qs,
                                               u"Wassermelone"_qs,
                                               u"geschlossener Briefkasten mit Post"_qs,
                                               u"traditionelle japanische Windsäcke"_qs,
                                               u"Notizbuch mit dekorativem Einband"_qs,
                                               u"Palästinensische Autonomiegebiete"_qs,
                                               u"Sonderverwaltungsregion Hongkong"_qs,
                                               u"Französisch-Polynesien"_qs,
                                               u"IT-Experte/IT-Expertin"_qs,
                                               u"Wasserballspieler(in)"_qs,
                                               u"Feuerwehrmann/-frau"_qs};
        QTest::newRow("Turkish") << "turkish"
                                 << QStringList{u"işareti yukarıda kapalı posta kutusu"_qs,
                                                u"dağların arasından güneşin doğuşu"_qs,
                                                u"tabakla birlikte çatal ve bıçak"_qs,
                                                u"yuvarlak uçlu yüksek hızlı tren"_qs,
                                                u"elektrikli tekerlekli sandalye"_qs,
                                                u"yerkürede Avrupa-Afrika"_qs,
                                                u"şehirde alacakaranlık"_qs,
                                                u"atlıkarınca"_qs,
                                                u"kaplumbağa"_qs,
                                                u"sivrisinek"_qs,
                                                u"Amerika Birleşik Devletleri"_qs,
                                                u"Saint Vincent ve Grenadinler"_qs,
                                                u"Bosna-Hersek"_qs,
                                                u"Türkmenistan"_qs,
                                                u"Hırvatistan"_qs};
        QTest::newRow("other scripts")
            << "scripts"
            << QStringList{u"Достопримечательность"_qs, u"Τηλεπικοινωνίες"_qs, u"الاستراتيجيات"_qs,
                           u"아이스크림케이크"_qs};
    }

    void tutorCardKeepsWordsWhole()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, words);
        // Only the pictures are used, one per word by its place in the list, so a row may hold at
        // most 40 words.
        const QList<qevObject> pictures = demoPackage(m_device->storage(), {"almanca", "de"});
        QCOMPARE(pictures.size(), 40);
        for (const QString &word : std::as_const(words)) {
            auto *card = new ogrenme();
            card->item.learningword = word;
            card->item.mainword = word;
            card->item.img = pictures.at(int(words.indexOf(word))).img;
            // The card is kept apart from m_exercise; this owner deletes it when a failing check
            // leaves the function early.
            std::unique_ptr<ogrenme> owned(card);
            m_host->showComponent(card, m_area);
            QQuickItem *visual = qobject_cast<QQuickItem *>(card->visual());
            QVERIFY(visual);
            visual->setX(0); // in place, as after its slide
            QQuickItem *txt = find(QStringLiteral("txt"));
            QVERIFY(txt);
            QVERIFY(picturesReady());
            // The text is measured only after a fresh frame, when its layout is done.
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            m_window->update();
            QVERIFY(frame.wait(2000));
            shot(QStringLiteral("tutorcard_%1_%2").arg(sheet).arg(words.indexOf(word)));
            const qreal width = txt->width();
            const qreal contentWidth = txt->property("contentWidth").toReal();
            const int lines = txt->property("lineCount").toInt();
            // Each space allows one more line. "Hammer und Schraubenschlüssel" may take three, but
            // "Französisch-Polynesien" has no space and must stay on one, so a break at the hyphen
            // fails too.
            const int pieces = int(word.split(u' ').size());
            // Half a pixel of slack absorbs rounding in the text layout.
            QVERIFY2(contentWidth <= width + 0.5 && lines <= pieces,
                     qPrintable(QStringLiteral("%1 (%2): %3 px wide in %4, %5 lines")
                                    .arg(word, card->txtStyle())
                                    .arg(contentWidth)
                                    .arg(width)
                                    .arg(lines)));
            QVERIFY2(txt->property("contentHeight").toReal() <= txt->height() + 0.5,
                     qPrintable(word));
            // Shortened text could pass the size checks above, so it is ruled out separately.
            QVERIFY(!txt->property("truncated").toBool());
            owned.reset();
            // Without this wait, the next round's find() could return the old card's text.
            QTRY_VERIFY(!find(QStringLiteral("txt")));
        }
        saveSheet(QStringLiteral("tutorcards_%1").arg(sheet));
    }

private:
    QQuickWindow *window() const { return m_window.get(); }
};

// The moc file has to be included below because the Q_OBJECT class is declared in this source file
// and not in a header.
TOLVINAR_TEST_MAIN(ExercisesUiTest)
#include "tst_exercises_ui.moc"
