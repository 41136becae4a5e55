// The membership panels and the view's own steps that need no back-end.
#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "TestMain.h"
#include "Waits.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/SelectMainLang.h"
#include "component/membership/SignInManuel.h"
#include "component/membership/loginMain.h"
#include "platform/Device.h"
#include "platform/Texts.h"
#include "tst_membership_run.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// The account form filled in well and sent: the main-language panel is next.
SelectMainLang *toMainLanguage(MembershipRun &run)
{
    // Each handler is called directly and has swapped the panel by the time it returns, so the
    // next panel<>() cast finds the new one. The cast gives null when another panel is current,
    // and these calls go straight through the pointer. The caller therefore has to have opened the
    // run, with loginMain still showing.
    run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
    run.panel<SignInManuel>()->btnCreateNewUser_clickHandler();
    auto *form = run.panel<CreateUserForm>();
    form->setEmail(QStringLiteral("a@b.c"));
    form->setUserName(QStringLiteral("Ayla"));
    form->setPassword(QStringLiteral("pw"));
    form->btnCreateNewUser_clickHandler();
    // Null if the form was refused, which is why the callers check the result before they use it.
    return run.panel<SelectMainLang>();
}
} // namespace

// Each test builds its own device, database and view, then calls the panels' click handlers itself
// instead of sending mouse events. What a press did is read back from the current panel's type,
// the view's user and dialogs, and the rows in the users table.
class MembershipPanelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The environment and the
    // device overrides belong to the whole process, so what one row sets would otherwise reach the
    // next.
    void init()
    {
        // The last editionLanguage row leaves an id that gives language 0. Still set, it would
        // break formChecks, which expects learninglang 2.
        qunsetenv("TOLVINAR_APP_ID");
        Device::resetOverrides();
        Texts::setLocale(QStringLiteral("en_US"));
    }

    // The rows pin down how an app id becomes a language id. A word counts only past the start of
    // the id, the word table's order decides between several matches, and 0 means that no word
    // matched.
    void editionLanguage_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<int>("lang");
        QTest::newRow("default id") << "org.tolvinar.global" << 2;
        QTest::newRow("rusca before tolvinar in the table") << "org.tolvinar.rusca" << 10;
        // Both words occur and "almanca" comes first in the id, yet the answer is 10, the same as
        // for "rusca" in the row above.
        QTest::newRow("table order, not place in the id") << "com.almanca.rusca" << 10;
        QTest::newRow("turkce before tolvinar") << "com.tolvinar.turkce" << 1;
        QTest::newRow("arapca alone") << "com.example.arapca" << 7;
        QTest::newRow("tolvinar alone") << "com.tolvinar.app" << 7;
        QTest::newRow("word only at the start") << "rusca.example.app" << 0;
        QTest::newRow("id is the word") << "tolvinar" << 0;
        // The match at position 0 does not count but the one at position 11 does, so giving up
        // after the first occurrence would wrongly yield 0.
        QTest::newRow("at the start and later") << "global.app.global" << 2;
        QTest::newRow("no word") << "org.example.words" << 0;
    }

    void editionLanguage()
    {
        QFETCH(QString, appId);
        QFETCH(int, lang);
        FreshDevice device;
        qputenv("TOLVINAR_APP_ID", appId.toUtf8());
        Member_Ship view;
        QCOMPARE(view.SelectLang(), lang); // read anew on each call
    }

    void firstPanelAndSlides()
    {
        MembershipRun run;
        QVERIFY(run.open());
        QCOMPARE(run.view->title(), QStringLiteral("MemberShip"));
        // A QPointer turns null when its object is deleted. The test relies on that below to see
        // the panel go, where a plain pointer would dangle.
        QPointer<loginMain> first = run.panel<loginMain>();
        QVERIFY(first);
        QVERIFY(run.view->infoPanelShown());

        // The Facebook button, where no browser can be opened (the
        // offscreen platform opens none): the learner is told, the panel stays.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
        // The warning has to be announced before the press that causes it, and Qt Test fails the
        // test if it never comes.
        first->btnSignInWithFacebook_clickHandler();
        QCOMPARE(run.view->currentPanel(), first.data());
        // The dialog need not exist yet when the handler returns, so the check retries while
        // events run.
        QTRY_COMPARE(run.view->findChildren<okDialog *>().size(), 1);
        okDialog *noBrowser = run.view->findChildren<okDialog *>().first();
        QCOMPARE(noBrowser->message(), Texts::alert("FACEBOOK_NO_BROWSER"));
        noBrowser->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);
        QVERIFY(!run.view->user);

        // The first panel sat in the wrapper group: it goes with the info panel.
        first->btnSignInWithManuel_clickHandler();
        QPointer<SignInManuel> signIn = run.panel<SignInManuel>();
        QVERIFY(signIn);
        QVERIFY(!run.view->infoPanelShown());
        // The panel may be deleted only once control is back in the event loop, hence the retry.
        QTRY_VERIFY(!first);

        // A panel that came in by a slide stays, out of sight.
        signIn->btnCreateNewUser_clickHandler();
        auto *form = run.panel<CreateUserForm>();
        QVERIFY(form);
        QCOMPARE(run.view->previousPanel(), signIn.data());
        // Pending work runs first, so that signIn is checked after a queued deletion would have
        // taken effect.
        runQueued();
        QVERIFY(signIn);

        // Cancel brings a new first panel.
        form->btnCancel_clickHandler();
        auto *again = run.panel<loginMain>();
        QVERIFY(again);
        QVERIFY(again != first.data());
        // Panels change inside one view, so the navigator still has the same view on top.
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refused"); // "" = accepted

        // All three inputs are bad but only the e-mail is named: the checks stop at the first
        // refusal.
        QTest::newRow("all empty: e-mail only") << ""
                                                << ""
                                                << ""
                                                << "email";
        QTest::newRow("user name empty") << "a@b.c"
                                         << ""
                                         << "pw"
                                         << "userName";
        // Two characters are refused here and three are accepted in the last row, which fixes the
        // lower bound at 3.
        QTest::newRow("user name of 2") << "a@b.c"
                                        << "ab"
                                        << "pw"
                                        << "userName";
        QTest::newRow("password empty") << "a@b.c"
                                        << "abc"
                                        << ""
                                        << "password";
        QTest::newRow("user name of 3 accepted") << "a@b.c"
                                                 << "abc"
                                                 << "pw"
                                                 << "";
    }

    void formChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, refused);

        MembershipRun run;
        QVERIFY(run.open());
        run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
        run.panel<SignInManuel>()->btnCreateNewUser_clickHandler();
        auto *form = run.panel<CreateUserForm>();
        QVERIFY(form);
        // The prompts are read before sending, because an input that is not refused must still
        // show its initial prompt afterwards.
        const QString initialEmail = form->emailPrompt();
        const QString initialName = form->userNamePrompt();
        const QString initialPassword = form->passwordPrompt();
        form->setEmail(email);
        form->setUserName(userName);
        form->setPassword(password);
        form->btnCreateNewUser_clickHandler();

        QCOMPARE(form->promptError(), refused);
        // With refused set to "userName", for example, only the user name prompt becomes its error
        // text and the other two keep their initial text. With refused empty, all three stay as
        // they were.
        QCOMPARE(form->emailPrompt(),
                 refused == u"email" ? CreateUserForm::emailError : initialEmail);
        QCOMPARE(form->userNamePrompt(),
                 refused == u"userName" ? CreateUserForm::userNameError : initialName);
        QCOMPARE(form->passwordPrompt(),
                 refused == u"password" ? CreateUserForm::passwordError : initialPassword);

        if (!refused.isEmpty()) {
            QCOMPARE(run.view->currentPanel(), form);
            QVERIFY(!run.view->user);
            QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 0);
            // The refused rows end here; what follows holds for the accepted row alone.
            return;
        }
        // Accepted: a local row with status 1, and on to the main language.
        QVERIFY(run.panel<SelectMainLang>());
        QVERIFY(run.view->user);
        const UserObj u = *run.view->user;
        QVERIFY(u.id > 0);
        QCOMPARE(u.user, userName);
        QCOMPARE(u.email, email);
        QCOMPARE(u.sex, QStringLiteral("Male"));
        QCOMPARE(u.usertype, QStringLiteral("form"));
        // The form already stores 1 as the main language, before the learner has chosen one on the
        // next panel.
        QCOMPARE(u.mainlang, 1);
        // init() cleared the app id, so this is the 2 that editionLanguage expects for the default
        // id.
        QCOMPARE(u.learninglang, 2);
        QVERIFY(!u.date.isEmpty());
        QCOMPARE(run.view->password, password);
        QCOMPARE(dbInt(QStringLiteral("SELECT status FROM users WHERE id = %1").arg(u.id)), 1);
        // The new row exists but is not yet marked as the active user.
        QCOMPARE(dbInt(QStringLiteral("SELECT isactive FROM users WHERE id = %1").arg(u.id)), 0);
    }

    // "tr" shows the names in Turkish and "en" in English. "de" has no names of its own here and
    // falls back to the English ones.
    void mainLanguageNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first");
        QTest::newRow("tr") << "tr" << QStringLiteral("Türkçe");
        QTest::newRow("en") << "en" << QStringLiteral("Turkish");
        QTest::newRow("de") << "de" << QStringLiteral("Turkish");
    }

    void mainLanguageNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        Device::setLanguageCode(code);
        MembershipRun run;
        QVERIFY(run.open());
        // The form is skipped, so an empty user takes the place of the one it would have left on
        // the view.
        run.view->user = UserObj{};
        run.view->goTo(new SelectMainLang());
        auto *panel = run.panel<SelectMainLang>();
        QCOMPARE(panel->names().size(), sampleLangs().size());
        QCOMPARE(panel->names().first(), first);
    }

    void noMainLanguageChosen()
    {
        MembershipRun run;
        QVERIFY(run.open());
        auto *panel = toMainLanguage(run);
        QVERIFY(panel);

        panel->btnOK_clickHandler();
        const QList<okDialog *> dialogs = run.view->findChildren<okDialog *>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->message(), Texts::alert("SELECT_MAIN_LANG_ERROR"));
        QVERIFY(dialogs.first()->isOpen());
        // The refusal leaves the button usable, so the learner can choose a language and press
        // again.
        QVERIFY(panel->okEnabled());
        QVERIFY(!run.view->busyPopUp());
        // This is still the value the form stored; the refused press wrote nothing over it.
        QCOMPARE(run.view->user->mainlang, 1);
        dialogs.first()->yes_clickHandler();
        QCOMPARE(run.view->opacity(), 1.0);
    }

    void mainLanguageTaken()
    {
        MembershipRun run;
        QVERIFY(run.open());
        auto *panel = toMainLanguage(run);
        const int german = 2; // index in the shipped order
        // Index 2 holds id 3. Because the two differ, storing the index in place of the id would
        // fail the checks below.
        QCOMPARE(panel->languages().at(german).id, 3);
        panel->setSelectedIndex(german);
        panel->btnOK_clickHandler();

        // Written to the row, the view data filled, the busy pop-up up, and
        // the button stays disabled.
        QCOMPARE(dbInt(QStringLiteral("SELECT mainlang FROM users")), 3);
        QVERIFY(run.data->user);
        QCOMPARE(run.data->mainl->id, 3);
        QCOMPARE(run.data->learnl->id, 2);
        QVERIFY(run.view->busyPopUp() && run.view->busyPopUp()->isOpen());
        QCOMPARE(run.view->busyPopUp()->message(), Texts::alert("WAIT_PLS"));
        QVERIFY(!panel->okEnabled());
        // Calling the handler directly gets past the disabled button, so the handler itself has to
        // ignore a second press. One pop-up in total shows that it does.
        panel->btnOK_clickHandler();
        QCOMPARE(run.view->findChildren<waiting *>().size(), 1);
    }

    void noEditionLanguageMakesNoAccount()
    {
        qputenv("TOLVINAR_APP_ID", "org.example.words");
        MembershipRun run;
        QVERIFY(run.open());
        UserObj u;
        u.email = QStringLiteral("a@b.c");
        u.usertype = QStringLiteral("form");
        u.mainlang = 1;
        // The app id set above contains no known word, so this is 0, which is no language's id.
        u.learninglang = run.view->SelectLang();
        run.view->user = u;
        run.view->goToNextPage();
        // No language row, so no search is sent: the busy pop-up ends and
        // the learner is told.
        QVERIFY(!run.data->learnl);
        // Both outcomes are fine: the pop-up was never made, or it was made and closed again.
        QVERIFY(!run.view->busyPopUp() || run.view->busyPopUp()->isClosed());
        // A running timer would mean that account creation is still under way.
        QVERIFY(!run.view->createTimer()->isActive());
        QTRY_COMPARE(run.view->findChildren<okDialog *>().size(), 1);
        okDialog *message = run.view->findChildren<okDialog *>().first();
        QCOMPARE(message->message(), Texts::alert("DB_UNREADABLE"));
        message->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
TOLVINAR_TEST_MAIN(MembershipPanelsTest)
#include "tst_membership_panels.moc"
