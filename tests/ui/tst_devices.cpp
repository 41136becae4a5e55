// Accounts across devices, in the real window against the real back-end and
// the small demo content. Two devices (two processes, each with a HOME of its
// own) register at the same time; a third later signs in with one of those
// accounts. A double tap on a button that goes to the back-end makes one
// request and leaves the busy pop-up up until the answer.
#include "BackendEnv.h"
#include "BackendGate.h"
#include "FreshDevice.h"
#include "PanelSlide.h"
#include "RawDb.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/SelectMainLang.h"
#include "component/membership/SignInManuel.h"
#include "main/network/BackendClient.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/Member_Ship.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
constexpr int kWaitMs = 20000;
constexpr int kDeviceMs = 120000; // one device's whole road, start-up included

QString uniqueEmail(const char *tag)
{
    return QStringLiteral("%1.%2@example.test")
        .arg(QString::fromLatin1(tag), QUuid::createUuid().toString(QUuid::Id128));
}

QString top(const tolvinar &app)
{
    return app.navigator()->activeView()->viewName();
}

bool shows(QQuickWindow *window, const QString &name)
{
    return QTest::qWaitFor([&] { return UiDriver::find(window, name) != nullptr; }, kWaitMs);
}

// Clicks once the control is there and enabled (slides and fetches take time).
bool clickWhenReady(QQuickWindow *window, const char *name)
{
    return QTest::qWaitFor([&] { return UiDriver::click(window, QString::fromLatin1(name)); },
                           kWaitMs);
}

void pointAtContent(StaticHttpServer &content)
{
    qputenv("TOLVINAR_CONTENT_URL", content.baseUrl().toUtf8());
    qputenv("TOLVINAR_PROBE_URL", content.baseUrl().toUtf8());
}

void speakEnglish()
{
    Device::setPreferredLanguages(QStringList{QStringLiteral("en-US")});
    Device::setLanguageCode(QStringLiteral("en"));
}

// A started application on the membership view, window exposed and settled.
bool startOnMembership(tolvinar &app)
{
    return app.start() && QTest::qWaitForWindowExposed(app.window()) &&
           QTest::qWaitFor([&] { return top(app) == QStringLiteral("Member_Ship"); }, kWaitMs) &&
           UiDriver::waitSettled(app.window(), kWaitMs);
}

// From the first panel to the sign-in panel with both inputs filled.
SignInManuel *toSignIn(Member_Ship *view, QQuickWindow *window, const QString &email,
                       const QString &password)
{
    PanelSlide slide(view);
    if (!clickWhenReady(window, "btnSignInWithManuel") || !slide.wait(kWaitMs))
        return nullptr;
    auto *panel = qobject_cast<SignInManuel *>(view->currentPanel());
    if (panel) {
        panel->setEmail(email);
        panel->setPassword(password);
    }
    return panel;
}

// From the first panel through the account form to the main-language panel
// with its first language chosen.
SelectMainLang *toMainLanguage(Member_Ship *view, QQuickWindow *window, const QString &email,
                               const QString &password)
{
    if (!toSignIn(view, window, QString(), QString()))
        return nullptr;
    PanelSlide slide(view);
    if (!clickWhenReady(window, "btnCreateNewUser") || !slide.wait(kWaitMs))
        return nullptr;
    auto *form = qobject_cast<CreateUserForm *>(view->currentPanel());
    if (!form)
        return nullptr;
    form->setEmail(email);
    form->setUserName(QStringLiteral("Deniz"));
    form->setPassword(password);
    if (!clickWhenReady(window, "btnCreateNewUser") || !slide.wait(kWaitMs) ||
        !clickWhenReady(window, "lang_0"))
        return nullptr;
    return qobject_cast<SelectMainLang *>(view->currentPanel());
}

// Makes a double tap last a minute while it lives.
class SlowDoubleTap {
public:
    SlowDoubleTap() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000); }
    ~SlowDoubleTap() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval); }

private:
    int m_interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

// The device's open levels, in its own database.
int openLevels()
{
    RawDb db;
    return db.count(QStringLiteral("SELECT COUNT(*) FROM userlevels WHERE isopen = 1"));
}

} // namespace

// One device's road, in a process of its own on the HOME it was started with:
// "register" a new e-mail account, or "signIn" with one; either ends on the
// level list with TOLVINAR_DEVICE_OPEN levels open.
class DeviceRoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void road()
    {
        const QString road = qEnvironmentVariable("TOLVINAR_DEVICE_ROAD");
        const QString email = qEnvironmentVariable("TOLVINAR_DEVICE_EMAIL");
        const QString password = qEnvironmentVariable("TOLVINAR_DEVICE_PASSWORD");
        const int open = qEnvironmentVariableIntValue("TOLVINAR_DEVICE_OPEN");
        tolvinar::prepareApplication();
        speakEnglish();
        StaticHttpServer content(QStringLiteral(CONTENT_SMALL_DIR));
        QVERIFY(content.listen());
        pointAtContent(content);

        tolvinar app;
        QVERIFY(startOnMembership(app));
        QQuickWindow *window = app.window();
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view);
        if (road == u"register") {
            QVERIFY(toMainLanguage(view, window, email, password));
            QVERIFY(clickWhenReady(window, "btnOK"));
        } else {
            QCOMPARE(road, QStringLiteral("signIn"));
            QVERIFY(toSignIn(view, window, email, password));
            QVERIFY(clickWhenReady(window, "btnSignIn"));
        }
        QVERIFY(QTest::qWaitFor([&] { return top(app) == QStringLiteral("Konular"); }, kWaitMs));
        const ViewData *data = app.navigator()->activeView()->data;
        QVERIFY(data->user);
        QCOMPARE(data->user->email, email);
        QVERIFY(!data->user->date.isEmpty()); // the back-end object id
        QVERIFY(shows(window, QStringLiteral("level1")));
        UiDriver::screenshot(window, QStringLiteral("devices-") + road + u'-' +
                                         qEnvironmentVariable("TOLVINAR_DEVICE_NAME"));
        QCOMPARE(openLevels(), open);
    }
};

class DevicesTest : public QObject {
    Q_OBJECT

    QString m_masterKey;

    // A device's road in a process of its own, on its own HOME.
    std::unique_ptr<QProcess> device(const QString &name, const QString &home, const char *road,
                                     const QString &email, const QString &password, int open)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        for (const char *xdg :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_CACHE_HOME"})
            env.remove(QString::fromLatin1(xdg));
        env.insert(QStringLiteral("TOLVINAR_DEVICE_NAME"), name);
        env.insert(QStringLiteral("TOLVINAR_DEVICE_ROAD"), QString::fromLatin1(road));
        env.insert(QStringLiteral("TOLVINAR_DEVICE_EMAIL"), email);
        env.insert(QStringLiteral("TOLVINAR_DEVICE_PASSWORD"), password);
        env.insert(QStringLiteral("TOLVINAR_DEVICE_OPEN"), QString::number(open));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(), QStringList{});
        return process;
    }

    // Waits for the device's road to end; false (with its output) when it
    // did not pass.
    static bool passed(QProcess &process)
    {
        const bool ended =
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kDeviceMs);
        if (!ended)
            process.kill();
        process.waitForFinished(5000);
        const bool ok =
            ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok)
            qWarning().noquote() << "device road failed:\n" << process.readAll();
        return ok;
    }

    QJsonArray accounts(const QString &email) { return storedUsers(m_masterKey, email); }

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
        QVERIFY(QDir(QStringLiteral(CONTENT_SMALL_DIR "/mobile")).exists());
    }

    void twoHomesThenASignIn()
    {
        QTemporaryDir homes[3];
        const QString emails[2] = {uniqueEmail("first"), uniqueEmail("second")};
        const QString passwords[2] = {QStringLiteral("first password"),
                                      QStringLiteral("second password")};

        // Two devices register at the same time, each with its own e-mail.
        auto first = device(QStringLiteral("first"), homes[0].path(), "register", emails[0],
                            passwords[0], 1);
        auto second = device(QStringLiteral("second"), homes[1].path(), "register", emails[1],
                             passwords[1], 1);
        QVERIFY(passed(*first));
        QVERIFY(passed(*second));

        // The back-end holds both accounts, one each.
        const QJsonArray a = accounts(emails[0]);
        const QJsonArray b = accounts(emails[1]);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        const QString firstId = a.first().toObject().value(QStringLiteral("objectId")).toString();
        QVERIFY(!firstId.isEmpty());
        QVERIFY(firstId != b.first().toObject().value(QStringLiteral("objectId")).toString());
        // Each device has its own learner in its own database.
        const QByteArray ownHome = qgetenv("HOME");
        for (int i = 0; i < 2; ++i) {
            qputenv("HOME", homes[i].path().toLocal8Bit());
            RawDb db;
            QCOMPARE(db.rows(QStringLiteral("SELECT email FROM users")),
                     QList<QVariantList>{QVariantList{emails[i]}});
        }
        qputenv("HOME", ownHome);

        // The first learner gets on to level 3 on the first device.
        {
            BackendClient client;
            QSignalSpy updated(&client, &BackendClient::lastLevelUpdated);
            client.updateLastLevel(firstId, 3);
            QVERIFY(updated.wait(kWaitMs));
        }

        // A third device signs in with the first account: its levels up to
        // 3 are open.
        auto third =
            device(QStringLiteral("third"), homes[2].path(), "signIn", emails[0], passwords[0], 3);
        QVERIFY(passed(*third));
        QCOMPARE(accounts(emails[0]).size(), 1); // signed in, not made again
    }

    // One tap, one action: the second tap of a double tap neither closes the
    // busy pop-up nor sends the request again; the answer then shows.
    void doubleTapSendsOnce_data()
    {
        QTest::addColumn<QString>("road");      // signIn, register
        QTest::addColumn<bool>("goodPassword"); // sign-in only
        QTest::newRow("sign-in") << QStringLiteral("signIn") << true;
        QTest::newRow("sign-in, wrong password") << QStringLiteral("signIn") << false;
        QTest::newRow("registration") << QStringLiteral("register") << true;
    }
    void doubleTapSendsOnce()
    {
        QFETCH(QString, road);
        QFETCH(bool, goodPassword);
        FreshDevice fresh;
        speakEnglish();
        StaticHttpServer content(QStringLiteral(CONTENT_SMALL_DIR));
        QVERIFY(content.listen());
        pointAtContent(content);
        const QString email = uniqueEmail("double");
        const QString password = QStringLiteral("a good password");

        tolvinar app;
        QVERIFY(startOnMembership(app));
        QQuickWindow *window = app.window();
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view);
        if (road == u"signIn")
            QVERIFY(!makeBackendAccount(email, password, view->SelectLang()).isEmpty());
        const QByteArray backendUrl = qgetenv("TOLVINAR_BACKEND_URL");
        BackendGate gate{QUrl(Settings::backendUrl())};
        QVERIFY(gate.listen());
        qputenv("TOLVINAR_BACKEND_URL", gate.url().toUtf8());
        auto restore = qScopeGuard([&] { qputenv("TOLVINAR_BACKEND_URL", backendUrl); });
        const char *button = road == u"signIn" ? "btnSignIn" : "btnOK";
        if (road == u"signIn")
            QVERIFY(
                toSignIn(view, window, email, goodPassword ? password : QStringLiteral("not it")));
        else
            QVERIFY(toMainLanguage(view, window, email, password));
        QTRY_VERIFY_WITH_TIMEOUT(!app.navigator()->inputHeld(), kWaitMs);
        QVERIFY(UiDriver::waitSettled(window, kWaitMs));
        QQuickItem *item = UiDriver::find(window, QString::fromLatin1(button));
        QVERIFY(item);
        const QPoint at =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        {
            // A long double tap, so that a slow machine still taps within it.
            SlowDoubleTap slow;
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at, 80);
            QVERIFY(UiDriver::waitSettled(window, kWaitMs));
            app.navigator()->releaseInput(); // the double tap is over
        }
        // The busy pop-up is still up, and one request is out.
        QVERIFY(UiDriver::find(window, QStringLiteral("busy")));
        QTRY_COMPARE(gate.requests().size(), 1);
        UiDriver::screenshot(window, QStringLiteral("devices-double-tap-") + road);

        gate.release();
        if (goodPassword) {
            QTRY_COMPARE_WITH_TIMEOUT(top(app), QStringLiteral("Konular"), kWaitMs);
            QCOMPARE(app.navigator()->activeView()->data->user->email, email);
        } else {
            QVERIFY(shows(window, QStringLiteral("yes"))); // the message's button
            QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("busy")));
            QCOMPARE(UiDriver::find(window, QStringLiteral("alertMessageText"))->property("text"),
                     Texts::alert("USER_LOGIN_ERROR"));
            QCOMPARE(top(app), QStringLiteral("Member_Ship"));
        }
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("busy")));
        // Each call of the road once (registration searches, then creates).
        QStringList asked = gate.requests();
        QCOMPARE(asked.removeDuplicates(), 0);
        QCOMPARE(asked.size(), road == u"register" ? 2 : 1);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tolvinar"));
    QGuiApplication::setOrganizationName(QString());
    QTEST_SET_MAIN_SOURCE_PATH
    // Started by DevicesTest as one device: that device's road only.
    if (qEnvironmentVariableIsSet("TOLVINAR_DEVICE_ROAD")) {
        DeviceRoad road;
        return QTest::qExec(&road, QStringList{QCoreApplication::applicationFilePath()});
    }
    DevicesTest tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_devices.moc"
