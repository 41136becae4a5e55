#include "Alerts/yesnoDialog.h"
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/ResultPage.h"
#include "views/giris.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
// A device whose learner has an active level of German with 80 points, so the
// start-up goes straight to the level home.
void prepareDevice(const FreshDevice &device, const QString &language, int points = 80,
                   bool withSounds = true)
{
    QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
    execSql(
        QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, isactive) "
                       "VALUES (4, 'Ayşe Yılmaz', 1, 3, 'form', 1)"));
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                           "isactive, levelpoint) VALUES (4, 12, 3, 1, 1, %1)")
                .arg(points));
    // Without a sound folder the start-up shows the level list instead.
    if (withSounds)
        QDir().mkpath(device.storage() + QStringLiteral("/tavomobile/sesler/almanca"));
    Device::setPreferredLanguages(QStringList{language});
    Device::setLanguageCode(language.left(2));
}

QString topName(const tolvinar &app)
{
    return app.navigator()->activeView()->viewName();
}
} // namespace

class GirisUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
    }

    void cleanup() { Device::resetOverrides(); }

    void gameButtonRotatesThenStartsTheGame_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr-TR");
        QTest::newRow("en") << QStringLiteral("en-US");
    }

    void gameButtonRotatesThenStartsTheGame()
    {
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        FreshDevice device;
        prepareDevice(device, language);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(topName(app), QStringLiteral("giris"));
        auto *home = qobject_cast<giris *>(app.navigator()->activeView());
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));

        auto *points = UiDriver::find(window, QStringLiteral("lbllevelpoint"));
        QVERIFY(points);
        QCOMPARE(points->property("text").toString(), QStringLiteral("80"));
        UiDriver::screenshot(window, QStringLiteral("giris-") + tag);
        {
            // The buttons are drawn, not only there: the page's picture shows
            // something other than the page's plain background at each one.
            const QImage frame = window->grabWindow();
            const qreal dpr = frame.devicePixelRatio();
            const QColor plain =
                UiDriver::find(window, QStringLiteral("giris"))->property("color").value<QColor>();
            for (const char *name : {"btnreview", "btnTouch", "btnPopQuiz"}) {
                QQuickItem *b = UiDriver::find(window, QString::fromLatin1(name));
                QVERIFY(b);
                const QPointF c = b->mapToScene(QPointF(b->width() / 2, b->height() / 2));
                QVERIFY2(frame.pixelColor(int(c.x() * dpr), int(c.y() * dpr)) != plain, name);
            }
        }

        // A closed game cannot be clicked.
        QVERIFY(!UiDriver::click(window, QStringLiteral("btngenius")));

        QVERIFY(UiDriver::click(window, QStringLiteral("btnPopQuiz")));
        QCOMPARE(home->donTarget(), QStringLiteral("p"));
        QCOMPARE(topName(app), QStringLiteral("giris")); // the effect plays first
        QQuickItem *button = UiDriver::find(window, QStringLiteral("btnPopQuiz"));
        QVERIFY(button);
        QTRY_VERIFY(button->rotation() > 0.0 && button->rotation() < 360.0);
        if (tag == QLatin1String("en"))
            window->grabWindow().save(testOutputFolder() +
                                      QStringLiteral("/screenshots/giris-rotating.png"));

        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("container"); }, 3000));
        QCOMPARE(app.navigator()->activeView()->data->soruTipi.value_or(QString()),
                 QStringLiteral("p"));

        // Back from the game: the same level home, its button upright again.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(app.navigator()->activeView(), home);
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("btnPopQuiz")) != nullptr; }));
        QCOMPARE(UiDriver::find(window, QStringLiteral("btnPopQuiz"))->rotation(), 0.0);
        UiDriver::screenshot(window, QStringLiteral("giris-returned-") + tag);
    }

    // "over" needs a pointer that moves. A game button that comes to lie
    // under a pointer at rest (the level home uncovered again, a new level
    // home pushed under it) stays "up" and shows its icon.
    void restingPointerLeavesTheIconsOn()
    {
        // As on a desktop with a mouse (the offscreen platform has no hover).
        QStyleHints *hints = QGuiApplication::styleHints();
        const auto restore = qScopeGuard(
            [hints, was = hints->useHoverEffects()] { hints->setUseHoverEffects(was); });
        hints->setUseHoverEffects(true);
        FreshDevice device;
        prepareDevice(device, QStringLiteral("en-US"));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *home = qobject_cast<giris *>(app.navigator()->activeView());
        QVERIFY(home);
        QTRY_VERIFY(UiDriver::settled(window) && UiDriver::find(window, u"btnPopQuiz"_qs));
        const auto centre = [&](const QString &name) {
            QQuickItem *b = UiDriver::find(window, name);
            return b ? b->mapToScene(QPointF(b->width() / 2, b->height() / 2)).toPoint() : QPoint();
        };
        const auto state = [&](const QString &name) {
            QQuickItem *b = UiDriver::find(window, name);
            return b ? b->property("skinState").toString() : QString();
        };
        const auto iconShown = [&](const QString &name) {
            QQuickItem *b = UiDriver::find(window, name);
            const auto icons =
                b ? b->findChildren<QQuickItem *>(u"iconDisplay"_qs) : QList<QQuickItem *>();
            return !icons.isEmpty() && icons.first()->isVisible();
        };
        // A few frames, for the hovers Qt Quick delivers once per frame.
        const auto frames = [&] {
            for (int i = 0; i < 3; ++i) {
                QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
                window->update();
                swapped.wait(1000);
            }
        };

        // A mouse that moves onto a button lights it, as it should.
        const QPoint pop = centre(u"btnPopQuiz"_qs);
        QTest::mouseMove(window, pop - QPoint(6, 0));
        QTest::mouseMove(window, pop);
        QTRY_COMPARE(state(u"btnPopQuiz"_qs), u"over"_qs);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pop);
        QTRY_COMPARE_WITH_TIMEOUT(topName(app), u"container"_qs, 3000);

        // Back under the resting pointer.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(app.navigator()->activeView(), home);
        QTRY_VERIFY(UiDriver::settled(window));
        frames();
        UiDriver::screenshot(window, u"giris-back-under-the-pointer"_qs);
        QCOMPARE(state(u"btnPopQuiz"_qs), u"up"_qs);
        QVERIFY(iconShown(u"btnPopQuiz"_qs));

        // A new level home whose "true or false" lies under the resting pointer.
        const QPoint yesno = centre(u"btntrueorfalse"_qs);
        QTest::mouseMove(window, yesno - QPoint(6, 0));
        QTest::mouseMove(window, yesno);
        QTRY_COMPARE(state(u"btntrueorfalse"_qs), u"over"_qs);
        home->btnResult_clickHandler();
        QTRY_VERIFY(topName(app) == u"ResultPage"_qs && UiDriver::settled(window));
        auto *results = qobject_cast<ResultPage *>(app.navigator()->activeView());
        QVERIFY(results);
        results->devam_clickHandler();
        QTRY_VERIFY(topName(app) == u"giris"_qs && app.navigator()->activeView() != home &&
                    UiDriver::settled(window));
        frames();
        UiDriver::screenshot(window, u"giris-new-under-the-pointer"_qs);
        QCOMPARE(state(u"btntrueorfalse"_qs), u"up"_qs);
        QVERIFY(iconShown(u"btntrueorfalse"_qs));
        // The pointer moves on the button: now it is over it.
        QTest::mouseMove(window, yesno + QPoint(4, 0));
        QTRY_COMPARE(state(u"btntrueorfalse"_qs), u"over"_qs);
    }

    // Each unlock step, as the first screen and opened from the level list, and
    // the window resized afterwards: the game buttons stay laid out.
    void levelHomeAtEveryUnlock_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("fromLevelList");
        for (int points : {0, 34, 35, 70, 105, 140, 160}) {
            QTest::addRow("start-%d", points) << points << false;
            QTest::addRow("levels-%d", points) << points << true;
        }
    }

    void levelHomeAtEveryUnlock()
    {
        QFETCH(int, points);
        QFETCH(bool, fromLevelList);
        FreshDevice device;
        prepareDevice(device, QStringLiteral("en-US"), points, !fromLevelList);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        // The application's event loop deletes what start-up threw away before
        // it delivers the window's first resize; tests' waits do it the other
        // way round, so do it here as the application does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (fromLevelList) {
            QTRY_COMPARE(topName(app), QStringLiteral("Konular"));
            QTRY_VERIFY(UiDriver::settled(window));
            // What the level list writes when its cart is confirmed.
            ViewData *data = app.navigator()->activeView()->data;
            SqLite db;
            data->levelobje = db.getActiveLevel();
            QVERIFY(data->levelobje);
            data->lessonNo = data->levelobje->levelno;
            data->learnl = db.getLangByID(data->levelobje->learninglangid);
            app.navigator()->push<giris>(data, Transition::SlideDown);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QTRY_COMPARE(topName(app), QStringLiteral("giris"));
        QTRY_VERIFY(UiDriver::find(window, QStringLiteral("giris")));
        QTRY_VERIFY(UiDriver::settled(window));

        const struct {
            const char *name;
            int points;
        } games[] = {{"btnreview", 0},       {"btnTouch", 0},         {"btnPopQuiz", 35},
                     {"btntrueorfalse", 70}, {"btnwordbuilder", 105}, {"btngenius", 140}};
        for (const QSize size : {QSize(400, 700), QSize(320, 560), QSize(720, 1280),
                                 QSize(700, 400), QSize(400, 700)}) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
            QQuickItem *grid = UiDriver::find(window, QStringLiteral("games"));
            QVERIFY(grid);
            for (const auto &game : games) {
                QQuickItem *button = UiDriver::find(window, QLatin1String(game.name));
                QVERIFY2(button, game.name);
                QCOMPARE(button->isEnabled(), points >= game.points);
                // Laid out inside the grid, two to a row.
                QTRY_VERIFY(button->width() > grid->width() / 3);
                QVERIFY(button->height() >= 40);
                QVERIFY(button->x() + button->width() <= grid->width() + 1);
            }
        }
        QCOMPARE(
            UiDriver::find(window, QStringLiteral("lbllevelpoint"))->property("text").toString(),
            QString::number(points));
        if (points == 35 || points == 160)
            UiDriver::screenshot(window,
                                 QStringLiteral("giris-%1-%2")
                                     .arg(points)
                                     .arg(QLatin1String(fromLevelList ? "levels" : "start")));
    }

    void menuAsksBeforeResetting()
    {
        FreshDevice device;
        prepareDevice(device, QStringLiteral("tr-TR"));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));

        QVERIFY(UiDriver::click(window, QStringLiteral("btnMenu")));
        QVERIFY(app.navigator()->activeView()->menuOpen());
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("menuEntry4")) != nullptr; }));
        UiDriver::screenshot(window, QStringLiteral("giris-menu-tr"));

        QVERIFY(UiDriver::click(window, QStringLiteral("menuEntry0")));
        auto *question = app.navigator()->activeView()->findChild<yesnoDialog *>();
        QVERIFY(question && question->isOpen());
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("no")) != nullptr; }, 3000));
        UiDriver::screenshot(window, QStringLiteral("giris-reset-question-tr"));
        QVERIFY(UiDriver::click(window, QStringLiteral("no")));
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("no")) == nullptr; }, 3000));
        QCOMPARE(topName(app), QStringLiteral("giris"));
        QVERIFY(QDir(SqLite::databaseFolder()).exists());
    }
};

TOLVINAR_TEST_MAIN(GirisUiTest)
#include "tst_giris_ui.moc"
