// The membership panels and the learning-language pop-up in a real window,
// with screenshots in both locales.
#include "FakeFacebook.h"
#include "FreshDevice.h"
#include "PanelSlide.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/SelectMainLang.h"
#include "component/membership/loginMain.h"
#include "component/membership/userSettingPanel.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/Member_Ship.h"

#include "platform/Texts.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is registered only if some source file imports it by name at file
// scope. Without this line the engine could not find the module's types at run time.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {

// Runs the event loop until an item of that name can be found, for at most 5 seconds. False means
// that it never appeared, so callers wrap the call in QVERIFY.
bool waitFor(QQuickWindow *window, const QString &name)
{
    return QTest::qWaitFor([&] { return UiDriver::find(window, name) != nullptr; }, 5000);
}
} // namespace

// Here the whole application runs in a real window and is driven by clicks on items found by name.
// Each test prepares device, locale and database, starts the app, and then compares what the
// window shows with what the C++ panels hold. The silent server is shared by all tests and lives
// as long as the test object.
class MembershipUiTest : public QObject {
    Q_OBJECT

    QTcpServer m_silent;

    // Any tag other than "tr" gives English. The preferred languages and the language code are set
    // together so that they cannot disagree. Call it before the app starts; cleanup() takes both
    // back.
    void setLocale(const QString &tag)
    {
        const bool tr = tag == u"tr";
        Device::setPreferredLanguages(
            QStringList{tr ? QStringLiteral("tr-TR") : QStringLiteral("en-US")});
        Device::setLanguageCode(tr ? QStringLiteral("tr") : QStringLiteral("en"));
    }

private Q_SLOTS:
    // Runs once, before the first test. The addresses are put in the environment here so that they
    // are in place before any test starts the app.
    void initTestCase()
    {
        tolvinar::prepareApplication();
        // A back-end that never answers: a sign-in keeps its busy pop-up
        // until the request times out.
        QVERIFY(m_silent.listen(QHostAddress::LocalHost));
        // The system picks the port in listen(), so the address can be built only after that call.
        qputenv("TOLVINAR_BACKEND_URL",
                QStringLiteral("http://127.0.0.1:%1/parse").arg(m_silent.serverPort()).toUtf8());
        // Long enough for the busy pop-up to be seen, captured and closed before the request
        // fails, and well inside the 10 seconds that panels() waits for the alert.
        qputenv("TOLVINAR_BACKEND_TIMEOUT_MS", "2500");
        // Nothing is expected to listen on port 1, so content requests and probes fail instead of
        // reaching a network.
        qputenv("TOLVINAR_CONTENT_URL", "http://127.0.0.1:1/");
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
    }

    // Qt Test calls this after each row, even a failed one, so one locale cannot leak into the
    // next row.
    void cleanup() { Device::resetOverrides(); }

    // The locale rows, used again by the other tests that run once in each language.
    void panels_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    // One long walk from the first panel to the chosen main language. Each step starts from the
    // panel and the input the step before it left, so steps cannot be moved or dropped on their
    // own.
    void panels()
    {
        QFETCH(QString, locale);
        // Declared before the app, so it is destroyed after it and the app never outlives its
        // device.
        FreshDevice device;
        setLocale(locale);
        // The database has languages but no learner, which is why the app opens on Member_Ship
        // below.
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view);
        const QString tag = QStringLiteral("-") + locale;

        QVERIFY(waitFor(window, QStringLiteral("btnSignInWithManuel")));
        UiDriver::screenshot(window, QStringLiteral("membership-loginMain") + tag);

        // Made before the click that starts the first slide, then reused for each later one.
        // Waiting for the slide keeps clicks and screenshots off a panel that is still moving.
        PanelSlide slide(view);
        QVERIFY(UiDriver::click(window, QStringLiteral("btnSignInWithManuel")));
        QVERIFY(slide.wait());
        QCOMPARE(view->currentPanel()->panelName(), QStringLiteral("SignInManuel"));
        QVERIFY(!UiDriver::find(window, QStringLiteral("infoPanel")));
        UiDriver::screenshot(window, QStringLiteral("membership-SignInManuel") + tag);

        // The busy pop-up of a sign-in that gets no answer; a tap outside closes it.
        QVERIFY(UiDriver::click(window, QStringLiteral("btnSignIn")));
        QVERIFY(waitFor(window, QStringLiteral("busy")));
        UiDriver::screenshot(window, QStringLiteral("membership-waiting") + tag);
        QTRY_VERIFY(!app.navigator()->inputHeld()); // a later tap than a double tap's second
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("busy")));
        QCOMPARE(view->opacity(), 1.0);
        // The time-out is told, in the device's language; the panel stays.
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::find(window, QStringLiteral("alertMessageText")) != nullptr; },
            10000));
        // Closing the busy pop-up did not silence the request: its failure is still reported.
        QCOMPARE(UiDriver::find(window, QStringLiteral("alertMessageText"))->property("text"),
                 Texts::alert("BACKEND_NO_CONNECTION"));
        UiDriver::screenshot(window, QStringLiteral("membership-SignInManuel-noConnection") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("yes")));
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("alertMessageText")));
        QCOMPARE(view->currentPanel()->panelName(), QStringLiteral("SignInManuel"));

        QVERIFY(UiDriver::click(window, QStringLiteral("btnCreateNewUser")));
        QVERIFY(slide.wait());
        auto *form = qobject_cast<CreateUserForm *>(view->currentPanel());
        QVERIFY(form);
        UiDriver::screenshot(window, QStringLiteral("membership-CreateUserForm") + tag);

        // Every input empty: the e-mail prompt alone.
        QVERIFY(UiDriver::click(window, QStringLiteral("btnCreateNewUser")));
        QCOMPARE(form->promptError(), QStringLiteral("email"));
        UiDriver::screenshot(window, QStringLiteral("membership-CreateUserForm-prompt") + tag);

        QQuickItem *email = UiDriver::find(window, QStringLiteral("txtEmail"));
        QVERIFY(email);
        // Key events go to the window, which hands them to the item with active focus, so without
        // this line the text would not reach the input.
        email->forceActiveFocus();
        for (const char c : QByteArrayLiteral("ayla@example.test"))
            QTest::keyClick(window, c);
        // The letters were typed into the field, so finding them in the form shows that the input
        // passes its text on to the panel.
        QCOMPARE(form->email(), QStringLiteral("ayla@example.test"));
        // Typing into the refused input takes its red mark away.
        UiDriver::screenshot(window, QStringLiteral("membership-CreateUserForm-email") + tag);
        QCOMPARE(form->promptError(), QString());
        // The e-mail is good by now, so the check moves on to the name, and two characters are one
        // too few.
        form->setUserName(QStringLiteral("ab"));
        QVERIFY(UiDriver::click(window, QStringLiteral("btnCreateNewUser")));
        QCOMPARE(form->promptError(), QStringLiteral("userName"));
        UiDriver::screenshot(window, QStringLiteral("membership-CreateUserForm-username") + tag);

        // The back key on the first screen quits; it never uncovers the start view.
        QSignalSpy quit(app.navigator(), &Navigator::quitting);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(quit.size(), 1);
        QCOMPARE(app.navigator()->activeView(), view);

        // A double tap on "create": one learner row, one main-language panel.
        form->setUserName(QStringLiteral("Ayla"));
        form->setPassword(QStringLiteral("gizli"));
        QQuickItem *create = UiDriver::find(window, QStringLiteral("btnCreateNewUser"));
        // The spot is worked out before the first press, because that press starts a slide that
        // moves the button. Both taps must land on the same point of the window.
        const QPoint at =
            create->mapToScene(QPointF(create->width() / 2, create->height() / 2)).toPoint();
        QSignalSpy added(view, &Member_Ship::panelAdded);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        // The last argument delays this tap by 80 ms, so it arrives while the first one is still
        // taking effect.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at, 80);
        QVERIFY(slide.wait());
        // The spy was set up just before the taps, so a second panel made by the second tap would
        // show up as 2.
        QCOMPARE(added.size(), 1);
        auto *langs = qobject_cast<SelectMainLang *>(view->currentPanel());
        QVERIFY(langs);
        {
            // The rows are counted over a connection of its own. The inner block ends the query
            // and the database handle first, since Qt warns about a connection still in use if it
            // is removed while they exist.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
            db.setDatabaseName(SqLite::databasePath());
            QVERIFY(db.open());
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM users"), db);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(quit.size(), 2);
        // The start view and Member_Ship are the only two levels; the panels opened on the way
        // added none.
        QCOMPARE(app.navigator()->depth(), 2);
        UiDriver::screenshot(window, QStringLiteral("membership-SelectMainLang") + tag);

        // No language is selected yet, so this press brings up the alert and the panel stays for
        // the choice below.
        QVERIFY(UiDriver::click(window, QStringLiteral("btnOK")));
        QVERIFY(waitFor(window, QStringLiteral("alertMessageText")));
        UiDriver::screenshot(window, QStringLiteral("membership-SelectMainLang-error") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("yes")));
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("alertMessageText")));

        QVERIFY(UiDriver::click(window, QStringLiteral("lang_1")));
        // The number in the item's name is the zero-based index in the list, not a language id.
        QCOMPARE(langs->selectedIndex(), 1);
        UiDriver::screenshot(window, QStringLiteral("membership-SelectMainLang-chosen") + tag);
    }

    // The Facebook button: while the browser has the sign-in, a panel over
    // the whole stage says so; cancel brings the first panel back.
    void facebookPanel_data() { panels_data(); }
    void facebookPanel()
    {
        QFETCH(QString, locale);
        FreshDevice device;
        setLocale(locale);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // Set before the app starts, so that the button leads to a browser sign-in.
        qputenv("TOLVINAR_FACEBOOK_APP_ID", "100200300");
        TestBrowser browser;
        browser.act = TestBrowser::Act::StayOpen; // the learner is still in the browser
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view);
        QVERIFY(waitFor(window, QStringLiteral("btnSignInWithFacebook")));
        // Also lets the first view's entrance end before the press.
        UiDriver::screenshot(window, QStringLiteral("membership-facebook-first-") + locale);
        QVERIFY(UiDriver::click(window, QStringLiteral("btnSignInWithFacebook")));
        // The browser may be asked only after the click has been handled, so the count is retried.
        // Exactly one page must be opened.
        QTRY_COMPARE(browser.opened.size(), 1);
        QVERIFY(waitFor(window, QStringLiteral("btnCancel")));
        UiDriver::screenshot(window, QStringLiteral("membership-facebook-browser-") + locale);

        QVERIFY(UiDriver::click(window, QStringLiteral("btnCancel")));
        // The cancel button belongs to the waiting panel, so its absence shows that the panel has
        // gone.
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("btnCancel")));
        QCOMPARE(view->currentPanel()->panelName(), QStringLiteral("loginMain"));
        QCOMPARE(view->opacity(), 1.0);
        QVERIFY(UiDriver::find(window, QStringLiteral("btnSignInWithFacebook")));
    }

    // Typing stops where the back-end's limit is: the field shows what the
    // panel keeps.
    void inputsStopAtTheLimit()
    {
        FreshDevice device;
        setLocale(QStringLiteral("en"));
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view && waitFor(window, QStringLiteral("btnSignInWithManuel")));
        PanelSlide slide(view);
        QVERIFY(UiDriver::click(window, QStringLiteral("btnSignInWithManuel")));
        QVERIFY(slide.wait());
        QVERIFY(UiDriver::click(window, QStringLiteral("btnCreateNewUser")));
        QVERIFY(slide.wait());
        auto *form = qobject_cast<CreateUserForm *>(view->currentPanel());
        QVERIFY(form);
        // Each entry ties an input's name to its limit and to the form's getter for the same
        // value, so one loop can check both sides.
        const struct {
            const char *field;
            int limit;
            QString (CreateUserForm::*kept)() const;
        } fields[] = {{"txtEmail", 254, &CreateUserForm::email},
                      {"txtUserName", 100, &CreateUserForm::userName},
                      {"txtPassword", 200, &CreateUserForm::passwordText}};
        for (const auto &f : fields) {
            QQuickItem *input = UiDriver::find(window, QString::fromLatin1(f.field));
            QVERIFY(input);
            input->forceActiveFocus();
            // Five keys more than fit: for the e-mail, 259 are sent and 254 must remain.
            for (int i = 0; i < f.limit + 5; ++i)
                QTest::keyClick(window, 'k');
            QCOMPARE(input->property("text").toString().size(), f.limit);
            // Checking the field alone would miss a panel that cuts the text on its own while the
            // field shows more, or the other way round.
            QCOMPARE((form->*f.kept)().size(), f.limit);
        }
    }

    // No browser can be opened (the offscreen platform opens none): the
    // learner reads why, in the device's language, and stays on the panel.
    void facebookWithoutBrowser_data() { panels_data(); }
    void facebookWithoutBrowser()
    {
        QFETCH(QString, locale);
        FreshDevice device;
        setLocale(locale);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        qputenv("TOLVINAR_FACEBOOK_APP_ID", "100200300");
        // Unlike facebookPanel(), this test puts no TestBrowser in place, so the attempt to open a
        // page really fails.
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *view = qobject_cast<Member_Ship *>(app.navigator()->activeView());
        QVERIFY(view && waitFor(window, QStringLiteral("btnSignInWithFacebook")));
        // The first view's entrance has to be over, or the click could miss the moving button.
        QVERIFY(UiDriver::waitSettled(window));
        // Must come before the click. It also makes the test fail if the attempt to open the page
        // is never made.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
        QVERIFY(UiDriver::click(window, QStringLiteral("btnSignInWithFacebook")));
        QVERIFY(waitFor(window, QStringLiteral("alertMessageText")));
        QCOMPARE(UiDriver::find(window, QStringLiteral("alertMessageText"))->property("text"),
                 Texts::alert("FACEBOOK_NO_BROWSER"));
        QVERIFY(!UiDriver::find(window, QStringLiteral("btnCancel"))); // no browser panel left
        UiDriver::screenshot(window, QStringLiteral("membership-facebook-nobrowser-") + locale);
        QVERIFY(UiDriver::click(window, QStringLiteral("yes")));
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("alertMessageText")));
        QCOMPARE(view->currentPanel()->panelName(), QStringLiteral("loginMain"));
        QCOMPARE(view->opacity(), 1.0);
        QVERIFY(UiDriver::find(window, QStringLiteral("btnSignInWithManuel")));
    }

    void languagePopUp_data() { panels_data(); }

    void languagePopUp()
    {
        QFETCH(QString, locale);
        FreshDevice device;
        setLocale(locale);
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        {
            // The learner is written before the app starts, and the block closes this database
            // object before the app opens its own.
            SqLite db;
            UserObj u;
            u.user = QStringLiteral("Selin");
            u.email = QStringLiteral("selin@example.test");
            u.usertype = QStringLiteral("form");
            u.mainlang = 1;
            u.learninglang = 2;
            // The id has to be put back into the record, because the calls below use it to tell
            // which learner they write for.
            u.id = db.createUser(u);
            // With an active learner, the app starts on the topic list rather than on Member_Ship.
            db.updateActiveUser(u.id);
            // The result is dereferenced unchecked, so ids 2 and 14 must both exist in the sample
            // languages. These two calls are the reason the panel lists two names below.
            db.levelExecute(u, *db.getLangByID(2));
            db.levelExecute(u, *db.getLangByID(14));
        }
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The start-up reaches this view on its own after a while, so its name is polled for.
        QTRY_COMPARE(app.navigator()->activeView()->viewName(), QStringLiteral("Konular"));
        View *list = app.navigator()->activeView();
        QVERIFY(UiDriver::waitSettled(window));

        // The pop-up is built directly over the list view and shown with that view's own data,
        // without going through a button.
        auto *panel = new userSettingPanel(list);
        panel->show(list->data);
        QVERIFY(waitFor(window, QStringLiteral("lstLanguages")));
        QCOMPARE(panel->learnedNames().size(), 2);
        UiDriver::screenshot(window, QStringLiteral("membership-userSettingPanel-") + locale);

        QVERIFY(UiDriver::click(window, QStringLiteral("kapat")));
        QTRY_VERIFY(!UiDriver::find(window, QStringLiteral("lstLanguages")));
        QCOMPARE(app.navigator()->activeView(), list);
        // Closing must leave the same list on top at full opacity, not a new view or a dimmed one.
        QCOMPARE(list->opacity(), 1.0);
    }
};

TOLVINAR_TEST_MAIN(MembershipUiTest)
#include "tst_membership_ui.moc"
