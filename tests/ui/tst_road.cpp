// A new learner in the real window: registers with an e-mail account,
// reaches the level list, downloads level 1, starts it and lands on the
// level home; the next launch lands on the level home at once.
#include "BackendEnv.h"
#include "FreshDevice.h"
#include "PanelSlide.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/SelectMainLang.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/Member_Ship.h"

#include <QDateTime>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
// Upper limit for one wait. qWaitFor returns as soon as its condition holds, so the full 20
// seconds pass only on a failure.
constexpr int kWaitMs = 20000;

QString top(const tolvinar &app)
{
    return app.navigator()->activeView()->viewName();
}

bool shows(QQuickWindow *window, const char *name)
{
    return QTest::qWaitFor(
        [&] { return UiDriver::find(window, QString::fromLatin1(name)) != nullptr; }, kWaitMs);
}

// Clicks once the control is there and enabled (slides and fetches take time).
bool clickWhenReady(QQuickWindow *window, const char *name)
{
    // The click is itself the condition: it returns false without sending anything while the
    // control is hidden or disabled, and the first success ends the wait, so one click goes out.
    return QTest::qWaitFor([&] { return UiDriver::click(window, QString::fromLatin1(name)); },
                           kWaitMs);
}
} // namespace

class RoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StaticHttpServer> m_content;

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        QVERIFY(!loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE)).isEmpty());
        QVERIFY(QDir(QStringLiteral(CONTENT_SMALL_DIR "/mobile")).exists());
        m_content = std::make_unique<StaticHttpServer>(QStringLiteral(CONTENT_SMALL_DIR));
        QVERIFY(m_content->listen());
        // Set before any application starts, so that its first fetch already goes to the local
        // server; listen has to succeed first.
        qputenv("TOLVINAR_CONTENT_URL", m_content->baseUrl().toUtf8());
        qputenv("TOLVINAR_PROBE_URL", m_content->baseUrl().toUtf8());
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
        Device::setLanguageCode(QStringLiteral("en"));
    }

    void registerDownloadStartAndComeBack()
    {
        // Lives outside the block below, so that the second launch finds the storage the first one
        // left behind.
        FreshDevice device;
        Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
        Device::setLanguageCode(QStringLiteral("en"));
        {
            tolvinar app;
            QVERIFY(app.start());
            QQuickWindow *window = app.window();
            QVERIFY(QTest::qWaitForWindowExposed(window));

            // First start: the database comes from the content server.
            QVERIFY(QTest::qWaitFor([&] { return top(app) == QStringLiteral("Member_Ship"); },
                                    kWaitMs));
            // The stack takes no touches while it slides.
            QVERIFY(UiDriver::waitSettled(window, kWaitMs));
            auto *membership = qobject_cast<Member_Ship *>(app.navigator()->activeView());
            QVERIFY(membership);
            // Made before the first click, then waited on once for each panel change: to sign-in,
            // to the account form and to the main language.
            PanelSlide slide(membership);
            QVERIFY(clickWhenReady(window, "btnSignInWithManuel"));
            QVERIFY(slide.wait(kWaitMs));
            QVERIFY(clickWhenReady(window, "btnCreateNewUser"));
            // Two panels have a button named btnCreateNewUser. Waiting for the form and the end of
            // its slide makes sure that the next click on that name hits the form's button and not
            // the one just used.
            QVERIFY(QTest::qWaitFor(
                [&] { return qobject_cast<CreateUserForm *>(membership->currentPanel()); },
                kWaitMs));
            QVERIFY(slide.wait(kWaitMs));
            auto *form = qobject_cast<CreateUserForm *>(membership->currentPanel());
            form->setEmail(
                QStringLiteral("road-%1@example.test").arg(QDateTime::currentMSecsSinceEpoch()));
            form->setUserName(QStringLiteral("Deniz"));
            form->setPassword(QStringLiteral("a good password"));
            QVERIFY(clickWhenReady(window, "btnCreateNewUser"));
            QVERIFY(QTest::qWaitFor(
                [&] { return qobject_cast<SelectMainLang *>(membership->currentPanel()); },
                kWaitMs));
            QVERIFY(slide.wait(kWaitMs));
            QVERIFY(clickWhenReady(window, "lang_0"));
            UiDriver::screenshot(window, QStringLiteral("road-main-language"));
            QVERIFY(clickWhenReady(window, "btnOK"));

            // Registered: the level list of the edition language.
            QVERIFY(
                QTest::qWaitFor([&] { return top(app) == QStringLiteral("Konular"); }, kWaitMs));
            // This pointer is read again at the end of the block, when giris has taken the place
            // of Konular as the active view.
            ViewData *data = app.navigator()->activeView()->data;
            QVERIFY(data->user && data->user->isactive == 1);
            QVERIFY(!data->user->date.isEmpty()); // the back-end object id
            QVERIFY(shows(window, "level1"));
            // A tap during the slide would be lost, although level1 can already be found.
            QVERIFY(UiDriver::waitSettled(window, kWaitMs));
            UiDriver::screenshot(window, QStringLiteral("road-level-list"));

            QVERIFY(clickWhenReady(window, "level1"));
            QVERIFY(clickWhenReady(window, "btnLoad"));
            UiDriver::screenshot(window, QStringLiteral("road-card-downloading"));
            // This wait also covers the download, which therefore has to finish within kWaitMs.
            QVERIFY(clickWhenReady(window, "btnStart"));
            QVERIFY(QTest::qWaitFor([&] { return top(app) == QStringLiteral("giris"); }, kWaitMs));
            QVERIFY(shows(window, "giris"));
            UiDriver::screenshot(window, QStringLiteral("road-level-home"));
            QCOMPARE(*data->lessonNo, 1);
        }
        // Quit and launch again: straight to the level home.
        tolvinar again;
        // Nothing is waited for from here on: database, account and level are already on the
        // device, so the level home must be up when start returns.
        QVERIFY(again.start());
        QCOMPARE(top(again), QStringLiteral("giris"));
        // The start view and giris only; the level list is not stacked in between.
        QCOMPARE(again.navigator()->depth(), 2);
        // Compared without a dereference, so a lesson number that was never set fails the check.
        QCOMPARE(again.navigator()->activeView()->data->lessonNo, 1);
    }
};

TOLVINAR_TEST_MAIN(RoadTest)
#include "tst_road.moc"
