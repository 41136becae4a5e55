#include "../ui/UiDriver.h"
#include "Alerts/yesnoDialog.h"
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/giris.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
// A device whose learner has an active level of German with 80 points, so the
// start-up goes straight to the level home.
void prepareDevice(const FreshDevice &device, const QString &language)
{
    QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
    execSql(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, isactive) "
                        "VALUES (4, 'Ayşe Yılmaz', 1, 3, 'form', 1)"));
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                        "isactive, levelpoint) VALUES (4, 12, 3, 1, 1, 80)"));
    QDir().mkpath(device.storage() + QStringLiteral("/tavomobile/sesler/almanca"));
    Device::setPreferredLanguages(QStringList{language});
    Device::setLanguageCode(language.left(2));
}

// Controls take no input while the stack's transition runs.
bool settled(QQuickWindow *window)
{
    QQuickItem *stack = UiDriver::find(window, QStringLiteral("stack"));
    return stack && !stack->property("busy").toBool();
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

        // A closed game cannot be clicked.
        QVERIFY(!UiDriver::click(window, QStringLiteral("btngenius")));

        QVERIFY(UiDriver::click(window, QStringLiteral("btnPopQuiz")));
        QCOMPARE(home->donTarget(), QStringLiteral("p"));
        QCOMPARE(topName(app), QStringLiteral("giris")); // the effect plays first
        QTest::qWait(250);
        QQuickItem *button = UiDriver::find(window, QStringLiteral("btnPopQuiz"));
        QVERIFY(button->rotation() > 0.0 && button->rotation() < 360.0);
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

    void menuAsksBeforeResetting()
    {
        FreshDevice device;
        prepareDevice(device, QStringLiteral("tr-TR"));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));
        QVERIFY(QTest::qWaitFor([&] { return settled(window); }));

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
