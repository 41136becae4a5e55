// The membership roads against the real back-end.
#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "Alerts/yesnoDialog.h"
#include "BackendEnv.h"
#include "CannedHttp.h"
#include "FakeFacebook.h"
#include "RawDb.h"
#include "TestMain.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/SelectMainLang.h"
#include "component/membership/SignInManuel.h"
#include "component/membership/loginMain.h"
#include "main/network/BackendClient.h"
#include "platform/Device.h"
#include "platform/FacebookClient.h"
#include "platform/Texts.h"
#include "qev/ConnectWithFaceBook.h"
#include "qev/FaceBookBrowserPanel.h"
#include "tst_membership_run.h"
#include "views/Konular.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

namespace {
// Upper limit for one wait on the back-end or the test browser. The waits end as soon as their
// condition holds, so a generous value costs time only when a case fails.
constexpr int kWaitMs = 20000;

// The 32 hex digits of a new UUID keep accounts from colliding with those of other cases or
// earlier runs on the same back-end. The tag shows which case made the account, as in new.<32
// digits>@example.test.
QString uniqueEmail(const char *tag)
{
    return QStringLiteral("%1.%2@example.test")
        .arg(QString::fromLatin1(tag), QUuid::createUuid().toString(QUuid::Id128));
}

// The panel is driven by row index while the tests know language ids, so the id is looked up in
// the panel's own list. The result is -1 when the panel does not offer that language.
int languageIndex(SelectMainLang *panel, int id)
{
    const QList<langObje> langs = panel->languages();
    for (int i = 0; i < langs.size(); ++i) {
        if (langs.at(i).id == id)
            return i;
    }
    return -1;
}
} // namespace

// Drives the membership panels by calling their click handlers and then compares three places: the
// view on top, the local database and the account stored on the back-end. A created account takes
// two steps, a search that finds nothing and then a create started by a one-second timer. Most
// cases wait for that timer to become active and call createAccount() themselves.
class MembershipTest : public QObject {
    Q_OBJECT

    QString m_masterKey;

    // Supplies the master key read in initTestCase, so the cases need to pass only the e-mail. The
    // leading :: is required, because this member hides the free function of the same name.
    QJsonArray storedUsers(const QString &email) { return ::storedUsers(m_masterKey, email); }

    // First panel -> sign-in -> account form, filled and sent.
    CreateUserForm *fillForm(MembershipRun &run, const QString &email, const QString &password)
    {
        // Each handler brings up the next panel, so a panel can be fetched only after the handler
        // before it has run. The run has to be on the first panel when this starts.
        run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
        run.panel<SignInManuel>()->btnCreateNewUser_clickHandler();
        auto *form = run.panel<CreateUserForm>();
        form->setEmail(email);
        form->setUserName(QStringLiteral("Ayla"));
        form->setPassword(password);
        form->btnCreateNewUser_clickHandler();
        return form;
    }

    // The main-language panel up now: Turkish chosen, OK tapped. Null when
    // no such panel is up.
    SelectMainLang *chooseTurkish(MembershipRun &run)
    {
        auto *panel = run.panel<SelectMainLang>();
        if (!panel)
            return nullptr;
        // Language id 1 is turned into a row index first, because the panel's order of languages
        // need not follow the ids. The panel is returned so that callers can later check whether
        // the same instance is still up.
        panel->setSelectedIndex(languageIndex(panel, 1));
        panel->btnOK_clickHandler();
        return panel;
    }

    // First panel -> Facebook (the test browser consents) -> main language
    // Turkish, OK.
    bool facebookToMainLanguage(MembershipRun &run)
    {
        // Callers set a FakeFacebook profile and keep a TestBrowser alive before this call, since
        // the browser is what gives the consent. A false result means that the language panel did
        // not appear in time. True means that OK was tapped, not that the search behind it has
        // finished.
        run.panel<loginMain>()->btnSignInWithFacebook_clickHandler();
        if (!QTest::qWaitFor([&] { return run.panel<SelectMainLang>() != nullptr; }, kWaitMs))
            return false;
        chooseTurkish(run);
        return true;
    }

    // Sends the sign-in and returns at once. The answer arrives later through the event loop, so
    // the caller waits for the level list or for a message.
    void signIn(MembershipRun &run, const QString &email, const QString &password)
    {
        run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
        auto *panel = run.panel<SignInManuel>();
        panel->setEmail(email);
        panel->setPassword(password);
        panel->btnSignIn_clickHandler();
    }

private Q_SLOTS:
    // Loads the back-end settings and the master key before any case runs, and stops here if one
    // of them is absent. The locale is fixed because the cases compare messages with
    // Texts::alert() and Texts::button().
    void initTestCase()
    {
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
        QVERIFY(!qEnvironmentVariableIsEmpty("TOLVINAR_BACKEND_URL"));
        Texts::setLocale(QStringLiteral("en_US"));
        QVERIFY(FakeFacebook::loadEnv(QStringLiteral(TOLVINAR_FACEBOOK_ENV_FILE)));
    }

    // Runs before each case and each data row. Several cases set the app id and do not restore it,
    // so it is removed here to keep one case's edition from leaking into the next.
    void init()
    {
        qunsetenv("TOLVINAR_APP_ID");
        FacebookClient().logOut(); // each case on a device never signed in
    }

    // The app id decides which language is taught and how many level rows the learner gets, so the
    // rows pair each id with its language id and level count.
    void newEmailAccount_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("tapAway");
        QTest::newRow("English, 180 levels") << "org.tolvinar.global" << 2 << 180 << false;
        QTest::newRow("German, 90 levels, busy pop-up tapped away")
            << "org.tolvinar.almanca" << 3 << 90 << true;
    }

    void newEmailAccount()
    {
        QFETCH(QString, appId);
        QFETCH(int, lang);
        QFETCH(int, levels);
        QFETCH(bool, tapAway);
        // The app id goes into the environment before the run opens, so that the view starts as
        // this edition.
        qputenv("TOLVINAR_APP_ID", appId.toUtf8());
        MembershipRun run;
        QVERIFY(run.open());
        const QString email = uniqueEmail("new");
        const QString password = QStringLiteral("kedi köpek 42");
        fillForm(run, email, password);
        auto *panel = chooseTurkish(run);
        QVERIFY(panel);

        // A QPointer is used because the pop-up may be deleted once it has closed, while the test
        // goes on. The spy is attached while the pop-up is still open, so its later closing can be
        // counted.
        QPointer<waiting> busy = run.view->busyPopUp();
        QVERIFY(busy && busy->isOpen());
        QSignalSpy busyClosed(busy.data(), &PopUp::closed);
        if (tapAway) {
            // A touch outside closes the pop-up with false as its result. The road itself must
            // carry on: the create timer still has to start and the level list still has to
            // appear.
            busy->outsideTouched(); // does not cancel the road
            QVERIFY(busy->isClosed());
            QTRY_COMPARE(busyClosed.size(), 1);
            QCOMPARE(busyClosed.first().first().toBool(), false);
        }
        // The search found nothing: the create waits a second; fire it now.
        QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
        // Checks the delay and the single-shot setting, then makes the call the timer would make.
        // The membership view must still be on top at this point, as no account exists yet.
        QCOMPARE(run.view->createTimer()->interval(), 1000);
        QVERIFY(run.view->createTimer()->isSingleShot());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        run.view->createAccount();
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QVERIFY(run.view->password.isEmpty());
        QCOMPARE(run.nav.activeView()->data, run.data);
        // One closing is expected in both data rows. Where the pop-up was tapped away, the end of
        // the road must not close it a second time; in the other row, this is the closing at the
        // end of the road.
        QTRY_COMPARE(busyClosed.size(), 1);
        QCOMPARE(run.view->opacity(), 1.0);

        // The back-end object: a hash in place of the password, lastlevel 1.
        const QJsonArray stored = storedUsers(email);
        QCOMPARE(stored.size(), 1);
        const QJsonObject obj = stored.first().toObject();
        const QString objectId = obj.value(QStringLiteral("objectId")).toString();
        // The stored value must start with a dollar sign and must not contain the typed password
        // anywhere.
        QVERIFY(obj.value(QStringLiteral("passport")).toString().startsWith(u'$'));
        QVERIFY(!obj.value(QStringLiteral("passport")).toString().contains(password));
        QCOMPARE(obj.value(QStringLiteral("lastlevel")).toInt(), 1);
        QCOMPARE(obj.value(QStringLiteral("username")).toString(), QStringLiteral("Ayla"));
        QCOMPARE(obj.value(QStringLiteral("mainlang")).toInt(), 1);
        QCOMPARE(obj.value(QStringLiteral("learninglang")).toInt(), lang);
        QCOMPARE(obj.value(QStringLiteral("usertype")).toString(), QStringLiteral("form"));
        QCOMPARE(obj.value(QStringLiteral("defaultlang")).toString(), Device::languageCode());

        // One active learner whose date is the object id, with the edition
        // language's level rows and level 1 open.
        SqLite db;
        const std::optional<UserObj> active = db.activeMemberExists();
        QVERIFY(active);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
        QCOMPARE(active->date, objectId);
        QCOMPARE(active->email, email);
        QCOMPARE(active->mainlang, 1);
        QCOMPARE(active->learninglang, lang);
        // The same learner has to be found in two places: the active row of the database and the
        // data object handed on to the level list. Ids, object id and languages are compared in
        // both.
        QCOMPARE(run.data->user->id, active->id);
        QCOMPARE(run.data->user->date, objectId);
        QCOMPARE(run.data->mainl->id, 1);
        QCOMPARE(run.data->learnl->id, lang);
        const QList<LevelObj> rows = db.getLevelsResult(*active, *run.data->learnl);
        QCOMPARE(rows.size(), levels);
        QCOMPARE(dbInts(QStringLiteral("SELECT levelid FROM userlevels WHERE isopen = 1")),
                 QList<int>{1});

        // The password is nowhere in the local store.
        QFile file(SqLite::databasePath());
        // Searches the raw bytes of the database file, so the password would be found in whatever
        // table or column it had been written. It is converted to UTF-8 because that is how SQLite
        // stores text by default.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(password.toUtf8()));
    }

    // The back-end's lastlevel must open all levels up to and including it: 5 opens levels 1 to 5,
    // and 1 opens the first level alone.
    void signInOnAnotherDevice_data()
    {
        QTest::addColumn<int>("lastlevel");
        QTest::addColumn<QList<int>>("open");
        QTest::newRow("lastlevel 5") << 5 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("lastlevel 1") << 1 << QList<int>{1};
    }

    void signInOnAnotherDevice()
    {
        QFETCH(int, lastlevel);
        QFETCH(QList<int>, open);
        const QString email = uniqueEmail("signin");
        const QString objectId = makeBackendAccount(email, QStringLiteral("gizli 1"), 2, lastlevel);
        QVERIFY(!objectId.isEmpty());

        MembershipRun run;
        QVERIFY(run.open());
        // A row with the same e-mail from an earlier, unfinished road.
        int oldId = 0;
        {
            // Leaves an active row without an object id for the same e-mail. The sign-in must make
            // a row of its own and move the active mark to it, so the checks below expect two
            // users, one of them active, with an id other than oldId. The inner scope closes this
            // database object before the road runs.
            SqLite db;
            UserObj old;
            old.email = email;
            old.usertype = QStringLiteral("form");
            oldId = db.createUser(old);
            QVERIFY(db.updateActiveUser(oldId) == 1);
        }
        signIn(run, email, QStringLiteral("gizli 1"));
        QVERIFY(run.view->findChildren<waiting *>().size() >= 1);
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QVERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);

        SqLite db;
        const std::optional<UserObj> active = db.activeMemberExists();
        QVERIFY(active);
        QVERIFY(active->id != oldId);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 2);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
        QCOMPARE(active->date, objectId);
        QCOMPARE(active->user, QStringLiteral("Deniz"));
        QCOMPARE(active->mainlang, 3);
        QCOMPARE(active->learninglang, 2);
        QCOMPARE(run.data->mainl->id, 3);
        QCOMPARE(run.data->learnl->id, 2);
        QCOMPARE(db.getLevelsResult(*active, *run.data->learnl).size(), 180);
        QCOMPARE(dbInts(QStringLiteral("SELECT levelid FROM userlevels WHERE isopen = 1 "
                                       "ORDER BY levelid")),
                 open);
        // Sign-in makes no second account.
        QCOMPARE(storedUsers(email).size(), 1);
    }

    // The account is made with "gizli 1" and learning language 2. The third row therefore has the
    // right password but an app that teaches language 3. All three rows must give the same
    // message.
    void signInRefused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("appId");
        QTest::newRow("wrong password") << "gizli 2"
                                        << "org.tolvinar.global";
        QTest::newRow("empty password") << ""
                                        << "org.tolvinar.global";
        QTest::newRow("other edition") << "gizli 1"
                                       << "org.tolvinar.almanca";
    }

    void signInRefused()
    {
        QFETCH(QString, password);
        QFETCH(QString, appId);
        const QString email = uniqueEmail("refused");
        QVERIFY(!makeBackendAccount(email, QStringLiteral("gizli 1"), 2, 1).isEmpty());
        qputenv("TOLVINAR_APP_ID", appId.toUtf8());

        MembershipRun run;
        QVERIFY(run.open());
        signIn(run, email, password);
        auto *panel = run.panel<SignInManuel>();
        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        QCOMPARE(run.view->findChildren<okDialog *>().first()->message(),
                 Texts::alert("USER_LOGIN_ERROR"));
        // The panel pointer is compared, not just its type: the refusal must leave the learner on
        // the very panel already filled in. No user row may have been written on the device
        // either.
        QCOMPARE(run.view->currentPanel(), panel);
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 0);
        QVERIFY(!run.view->user);
    }

    // An existing e-mail account is told, and the sign-in panel with the
    // e-mail filled in leads on: to a sign-in, to another new account, or
    // back to the first panel and Facebook. Each way ends on the level list.
    void existingEmailAccountOffersSignIn_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("sign in") << "signIn";
        QTest::newRow("new account with another e-mail") << "newAccount";
        QTest::newRow("back, then Facebook") << "facebook";
    }

    void existingEmailAccountOffersSignIn()
    {
        QFETCH(QString, then);
        const QString email = uniqueEmail("exists");
        QVERIFY(!makeBackendAccount(email, QStringLiteral("eski"), 2, 1).isEmpty());

        MembershipRun run;
        QVERIFY(run.open());
        // The form is sent with another password than the account has. The road must stop at the
        // e-mail alone, whatever password was typed.
        fillForm(run, email, QStringLiteral("yeni"));
        auto *panel = run.panel<SelectMainLang>();
        panel->setSelectedIndex(0);
        panel->btnOK_clickHandler();
        QPointer<waiting> busy = run.view->busyPopUp();
        QSignalSpy busyClosed(busy.data(), &PopUp::closed);
        QTRY_COMPARE_WITH_TIMEOUT(busyClosed.size(), 1, kWaitMs);
        // The road closes the pop-up with true, whereas a touch outside closes it with false. The
        // create timer must not be running, as that would lead to a second account for this
        // e-mail.
        QCOMPARE(busyClosed.first().first().toBool(), true);
        QVERIFY(!run.view->createTimer()->isActive());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QTRY_COMPARE(run.view->findChildren<okDialog *>().size(), 1);
        okDialog *message = run.view->findChildren<okDialog *>().first();
        QCOMPARE(message->message(), Texts::alert("EMAIL_TAKEN"));
        QCOMPARE(message->ok(), Texts::button("SIGN_IN"));
        QVERIFY(run.view->password.isEmpty());
        // The form's row stays, inactive, without level rows.
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 0);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 0);

        message->yes_clickHandler();
        QTRY_VERIFY(run.panel<SignInManuel>());
        // This local variable hides the helper method signIn() for the rest of the function, so
        // the panel is filled in by hand.
        auto *signIn = run.panel<SignInManuel>();
        QCOMPARE(signIn->email(), email);
        if (then == u"signIn") {
            signIn->setPassword(QStringLiteral("eski"));
            signIn->btnSignIn_clickHandler();
            QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
            QCOMPARE(storedUsers(email).size(), 1);
            return;
        }

        // A new account: the road searches again and makes it.
        signIn->btnCreateNewUser_clickHandler();
        auto *form = run.panel<CreateUserForm>();
        QVERIFY(form);
        const QString other = uniqueEmail("other");
        TestBrowser browser; // consents when Facebook asks
        if (then == u"newAccount") {
            form->setEmail(other);
            form->setUserName(QStringLiteral("Ayla"));
            form->setPassword(QStringLiteral("yeni"));
            form->btnCreateNewUser_clickHandler();
            auto *again = run.panel<SelectMainLang>();
            // The second pass has to bring up a new language panel. Comparing it with the first
            // pointer makes sure the old one is not taken for it.
            QVERIFY(again && again != panel);
            again->setSelectedIndex(languageIndex(again, 1));
            again->btnOK_clickHandler();
        } else {
            // The profile carries the other e-mail, so the search finds no account and the road
            // goes on to create one. With the first e-mail it would find the account made at the
            // start.
            FakeFacebook::setProfile(other, QStringLiteral("Ece Kaya"));
            form->btnCancel_clickHandler();
            QVERIFY(facebookToMainLanguage(run));
        }
        QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
        run.view->createAccount();
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QCOMPARE(storedUsers(other).size(), 1);
        // The account that already existed must still be there once, untouched in number by the
        // second road.
        QCOMPARE(storedUsers(email).size(), 1);
        SqLite db;
        const std::optional<UserObj> active = db.activeMemberExists();
        QVERIFY(active);
        QCOMPARE(active->email, other);
        QCOMPARE(active->usertype,
                 then == u"facebook" ? QStringLiteral("fb") : QStringLiteral("form"));
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
    }

    // Inputs longer than the back-end takes are cut as they are typed, never
    // through a character, so the longest account the form lets through is
    // made and signs in again with the same typing.
    void longestInputsMakeAnAccount()
    {
        // 254 characters, made of labels of at most 63.
        QString email = uniqueEmail("long");
        QString labels;
        while (email.size() + labels.size() < 254) {
            // Example: uniqueEmail("long") has 50 characters, so 204 are left to fill. The loop
            // adds 64, 64, 64 and then 12, each count including its dot, which makes labels of 63,
            // 63, 63 and 11 letters and a total of 254.
            const qsizetype left = 254 - email.size() - labels.size();
            labels += QString(std::min<qsizetype>(left, 64) - 1, u'd') + u'.';
        }
        // The labels go directly after the @, in front of the original domain, where each closing
        // dot joins a label to the next part.
        email.insert(email.indexOf(u'@') + 1, labels);
        QCOMPARE(email.size(), 254);
        // The name has 103 characters, so the expected cut at 100 keeps the 99 letters and the
        // first A. The password puts an emoji, two UTF-16 units, at positions 199 and 200. A cut
        // at 200 units would keep half of it, so the field has to stop at 199.
        const QString name = QString(99, u'ç') + QStringLiteral("Ayla");
        const QString password = QString(199, u'ş') + QStringLiteral("\U0001F600 and more");

        QString objectId;
        {
            MembershipRun run;
            QVERIFY(run.open());
            run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
            run.panel<SignInManuel>()->btnCreateNewUser_clickHandler();
            auto *form = run.panel<CreateUserForm>();
            // Three characters over the limit must be dropped by the setter itself, which is why
            // the fields are read back before anything is sent.
            form->setEmail(email + QStringLiteral("xyz"));
            form->setUserName(name);
            form->setPassword(password);
            QCOMPARE(form->email(), email);
            QCOMPARE(form->userName(), name.left(100));
            QCOMPARE(form->passwordText(), password.left(199)); // the pair is not split
            form->btnCreateNewUser_clickHandler();
            QVERIFY(chooseTurkish(run));
            QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
            run.view->createAccount();
            QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
            QVERIFY(run.view->findChildren<okDialog *>().isEmpty());
            const QJsonArray stored = storedUsers(email);
            QCOMPARE(stored.size(), 1);
            QCOMPARE(stored.first().toObject().value(u"username").toString(), name.left(100));
            // The object id is kept for the second run. There it shows that the sign-in reached
            // this same account. The scope ends the first run before the second one opens.
            objectId = stored.first().toObject().value(u"objectId").toString();
        }

        // Another device: the sign-in panel cuts the same typing the same way.
        MembershipRun again;
        QVERIFY(again.open());
        again.panel<loginMain>()->btnSignInWithManuel_clickHandler();
        auto *signInPanel = again.panel<SignInManuel>();
        signInPanel->setEmail(email + QStringLiteral("xyz"));
        signInPanel->setPassword(password);
        QCOMPARE(signInPanel->email(), email);
        QCOMPARE(signInPanel->passwordText(), password.left(199));
        signInPanel->btnSignIn_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(again.top(), QStringLiteral("Konular"), kWaitMs);
        QCOMPARE(again.data->user->date, objectId);
    }

    // A back-end that refuses, cannot be reached or never answers, at each
    // call of the three roads: the busy pop-up goes, the message says what
    // happened, the panel stays, and the same panel succeeds once the
    // back-end is back.
    void backendFailureThenRetry_data()
    {
        QTest::addColumn<QString>("road");    // signIn, search, create
        QTest::addColumn<QString>("failure"); // refused, closed, frozen
        const char *roads[] = {"signIn", "search", "create"};
        const char *failures[] = {"refused", "closed", "frozen"};
        // Crosses the three roads with the three failures, nine rows in all, named for example
        // "search closed".
        for (const char *road : roads) {
            for (const char *failure : failures)
                QTest::addRow("%s %s", road, failure)
                    << QString::fromLatin1(road) << QString::fromLatin1(failure);
        }
    }

    void backendFailureThenRetry()
    {
        QFETCH(QString, road);
        QFETCH(QString, failure);
        // The working URL and key are saved before anything is broken, so that mendBackend() can
        // put both back whichever of them was changed.
        const QByteArray url = qgetenv("TOLVINAR_BACKEND_URL");
        const QByteArray key = qgetenv("TOLVINAR_BACKEND_CLIENT_KEY");
        QTcpServer silent;
        QTcpServer probe;
        // A refusal comes from a wrong client key. For a closed port, a listener takes a free port
        // and gives it up again, so that nothing answers there. For a frozen server, a listener
        // takes the connection but no code replies, and the request ends by its timeout. The
        // silent server therefore has to live as long as the request.
        auto breakBackend = [&] {
            if (failure == u"refused") {
                qputenv("TOLVINAR_BACKEND_CLIENT_KEY", "wrong");
            } else if (failure == u"closed") {
                QVERIFY(probe.listen(QHostAddress::LocalHost));
                const quint16 port = probe.serverPort();
                probe.close();
                qputenv("TOLVINAR_BACKEND_URL",
                        QStringLiteral("http://127.0.0.1:%1/parse").arg(port).toUtf8());
            } else {
                QVERIFY(silent.listen(QHostAddress::LocalHost));
                qputenv(
                    "TOLVINAR_BACKEND_URL",
                    QStringLiteral("http://127.0.0.1:%1/parse").arg(silent.serverPort()).toUtf8());
            }
        };
        auto mendBackend = [&] {
            qputenv("TOLVINAR_BACKEND_URL", url);
            qputenv("TOLVINAR_BACKEND_CLIENT_KEY", key);
        };
        const QString email = uniqueEmail("retry");
        const QString password = QStringLiteral("yeniden");
        // Signing in needs an account that exists, so it is made while the back-end still works.
        // The other two roads start without one.
        if (road == u"signIn")
            QVERIFY(!makeBackendAccount(email, password, 2, 3).isEmpty());
        // Set before the run opens so that its clients start with a short wait. It is removed from
        // the environment once the client under test exists.
        qputenv("TOLVINAR_BACKEND_TIMEOUT_MS", "1500"); // the frozen server's wait

        MembershipRun run;
        QVERIFY(run.open());
        BackendClient *client = nullptr;
        SelectMainLang *langs = nullptr;
        SignInManuel *signInPanel = nullptr;
        if (road == u"signIn") {
            breakBackend();
            signIn(run, email, password);
            signInPanel = run.panel<SignInManuel>();
            client = signInPanel->client();
        } else {
            // The failure has to hit one particular call. For "search" the back-end is broken
            // before the form is sent. For "create" it is broken only once the timer is active,
            // which shows that the search has already been answered.
            if (road == u"search")
                breakBackend();
            fillForm(run, email, password);
            langs = chooseTurkish(run);
            // OK must be disabled while the road is under way, so that a second tap cannot start
            // another one. After the failure it has to be enabled again.
            QVERIFY(!langs->okEnabled());
            client = run.view->backendClient();
            if (road == u"create") {
                QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
                breakBackend();
                run.view->createAccount();
            }
        }
        QVERIFY(client);
        qunsetenv("TOLVINAR_BACKEND_TIMEOUT_MS");
        const QString expected =
            Texts::alert(failure == u"refused" ? "BACKEND_REFUSED" : "BACKEND_NO_CONNECTION");
        // Message and busy pop-up are waited for separately, because the pop-up may still be
        // closing when the message is already up. No level rows may exist after any of the
        // failures.
        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        QCOMPARE(run.view->findChildren<okDialog *>().first()->message(), expected);
        QTRY_VERIFY(run.view->findChildren<waiting *>().isEmpty()); // busy pop-up closed
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 0);
        run.view->findChildren<okDialog *>().first()->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);

        // The back-end is back: the same panel, tapped again, goes on.
        mendBackend();
        // The retry uses the same client object, which was made with the short wait. The longer
        // one is set on it directly, because changing the environment would not reach an existing
        // client.
        client->setTransferTimeout(kWaitMs);
        if (signInPanel) {
            QCOMPARE(run.view->currentPanel(), signInPanel);
            signInPanel->btnSignIn_clickHandler();
        } else {
            QCOMPARE(run.view->currentPanel(), langs);
            QVERIFY(langs->okEnabled());
            langs->btnOK_clickHandler();
            QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
            run.view->createAccount();
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QCOMPARE(storedUsers(email).size(), 1);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
        QCOMPARE(run.nav.depth(), 3);
    }

    // The account is made but the device cannot keep it: the learner is told
    // and the panel leads on; the next try finds the account and signs in.
    void localSaveFailureIsToldThenSignsIn()
    {
        qputenv("TOLVINAR_APP_ID", "org.tolvinar.global");
        MembershipRun run;
        QVERIFY(run.open());
        const QString email = uniqueEmail("unsaved");
        const QString password = QStringLiteral("kayıt");
        fillForm(run, email, password);
        auto *langs = chooseTurkish(run);
        QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
        // The trigger makes each UPDATE of the users table fail while inserts still work. It is
        // created after the search has been answered, so the steps before it run normally and the
        // failure falls into createAccount().
        QVERIFY(RawDb().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON users "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        run.view->createAccount();

        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        okDialog *message = run.view->findChildren<okDialog *>().first();
        QCOMPARE(message->message(), Texts::alert("ACCOUNT_NOT_SAVED"));
        QTRY_VERIFY(run.view->findChildren<waiting *>().isEmpty());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        // This is the state the case is about: the account exists on the back-end, yet the device
        // has no level rows for it.
        QCOMPARE(storedUsers(email).size(), 1);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 0);
        message->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->currentPanel(), langs);
        QVERIFY(langs->okEnabled());

        // The device can write again: the same OK finds the account made.
        QVERIFY(RawDb().exec(QStringLiteral("DROP TRIGGER refuse")));
        langs->btnOK_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        // Fetched again, because the first dialog has been closed and its pointer is no longer
        // valid. This time the search finds the account, so the message is that the e-mail is
        // taken.
        message = run.view->findChildren<okDialog *>().first();
        QCOMPARE(message->message(), Texts::alert("EMAIL_TAKEN"));
        message->yes_clickHandler();
        QTRY_VERIFY(run.panel<SignInManuel>());
        auto *signIn = run.panel<SignInManuel>();
        QCOMPARE(signIn->email(), email);
        signIn->setPassword(password);
        signIn->btnSignIn_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QCOMPARE(storedUsers(email).size(), 1);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 180);
    }

    void facebookFirstTimeThenAnotherDevice()
    {
        qputenv("TOLVINAR_APP_ID", "org.tolvinar.global");
        const QString email = uniqueEmail("fb");
        FakeFacebook::setProfile(email, QStringLiteral("Ece Kaya"), QStringLiteral("female"));
        TestBrowser browser;
        QString objectId;
        {
            MembershipRun run;
            QVERIFY(run.open());
            QVERIFY(facebookToMainLanguage(run));
            // Nothing found: the account is made after the second's delay.
            QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
            run.view->createAccount();
            QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);

            const QJsonArray stored = storedUsers(email);
            QCOMPARE(stored.size(), 1);
            const QJsonObject obj = stored.first().toObject();
            objectId = obj.value(QStringLiteral("objectId")).toString();
            QCOMPARE(obj.value(QStringLiteral("usertype")).toString(), QStringLiteral("fb"));
            // A Facebook account has no password. The comparison accepts an absent field as well
            // as an empty one, since both read as an empty string here.
            QCOMPARE(obj.value(QStringLiteral("passport")).toString(), QString());
            QCOMPARE(obj.value(QStringLiteral("username")).toString(), QStringLiteral("Ece Kaya"));
            QCOMPARE(obj.value(QStringLiteral("lastlevel")).toInt(), 1);

            SqLite db;
            const std::optional<UserObj> active = db.activeMemberExists();
            QVERIFY(active);
            QCOMPARE(active->date, objectId);
            QCOMPARE(active->usertype, QStringLiteral("fb"));
            QCOMPARE(active->sex, QStringLiteral("female"));
            QCOMPARE(active->mainlang, 1);
            QCOMPARE(dbInts(QStringLiteral("SELECT levelid FROM userlevels WHERE isopen = 1")),
                     QList<int>{1});
        }

        // Progress made on the first device, then a second device signs in
        // with the same Facebook profile.
        BackendClient client;
        // The spy has to exist before the request is sent. The update to level 5 must have been
        // confirmed before the second run searches, or that run could still read the old level.
        QSignalSpy updated(&client, &BackendClient::lastLevelUpdated);
        client.updateLastLevel(objectId, 5);
        QVERIFY(updated.wait(kWaitMs));
        // Drops the sign-in kept on this machine, which makes the next run behave like a device
        // that has not seen this learner.
        FacebookClient().logOut();
        {
            MembershipRun run;
            QVERIFY(run.open());
            QVERIFY(facebookToMainLanguage(run));
            QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
            // The search found the account, so the road ends on the level list without starting
            // the create timer. Level 5 from the back-end must have opened levels 1 to 5.
            QVERIFY(!run.view->createTimer()->isActive());
            SqLite db;
            const std::optional<UserObj> active = db.activeMemberExists();
            QVERIFY(active);
            QCOMPARE(active->date, objectId);
            QCOMPARE(dbInts(QStringLiteral("SELECT levelid FROM userlevels WHERE isopen = 1 "
                                           "ORDER BY levelid")),
                     (QList<int>{1, 2, 3, 4, 5}));
        }
        QCOMPARE(storedUsers(email).size(), 1);
    }

    // Reset all removes the learner from the device, Facebook sign-in
    // included: the next Facebook tap asks the provider again instead of
    // going on as the learner who was removed.
    void resetAllSignsOutOfFacebook()
    {
        FakeFacebook::setProfile(uniqueEmail("reset"));
        TestBrowser browser;
        MembershipRun run;
        QVERIFY(run.open());
        QVERIFY(facebookToMainLanguage(run));
        QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
        run.view->createAccount();
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        // The size of opened tells how often the provider was asked in the browser. One request
        // and a kept token are the starting point for the check after the reset.
        QCOMPARE(browser.opened.size(), 1);
        QVERIFY(!FacebookClient::keptToken().isEmpty());

        auto *list = qobject_cast<Konular *>(run.nav.activeView());
        QVERIFY(list);
        list->chooseMenuEntry(1);
        auto *question = list->findChild<yesnoDialog *>();
        QVERIFY(question);
        question->yes_clickHandler();
        // A depth of 1 shows that the reset took away both the level list and the membership view.
        // The kept token must be gone with them.
        QTRY_COMPARE(run.nav.depth(), 1);
        QVERIFY(FacebookClient::keptToken().isEmpty());

        // The start-up's membership view again, on the fresh database.
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        // The old membership view was removed by the reset, so run.view has to be pointed at the
        // new one before any helper uses it.
        run.view = run.nav.push<Member_Ship>(run.data);
        // With a browser that gives no answer, the language panel could appear only if an old
        // sign-in were reused. The wait of one second below is expected to run out for that
        // reason.
        browser.act = TestBrowser::Act::StayOpen; // the learner has not answered yet
        run.panel<loginMain>()->btnSignInWithFacebook_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 2, kWaitMs);
        QVERIFY(!QTest::qWaitFor([&] { return run.panel<SelectMainLang>() != nullptr; }, 1000));
        QVERIFY(!run.view->user);
    }

    // A Facebook profile that shares no e-mail address can make no account:
    // the learner is told so at once and stays on the first panel, signed
    // out, so the next tap may choose another profile.
    void facebookProfileWithoutEmail_data()
    {
        // Blanks count as no address, so both rows must be stopped on the device, before a user
        // row is written.
        QTest::addColumn<QString>("email");
        QTest::newRow("none") << "";
        QTest::newRow("blanks") << "  ";
    }

    void facebookProfileWithoutEmail()
    {
        QFETCH(QString, email);
        FakeFacebook::setProfile(email, QStringLiteral("Ece Kaya"));
        TestBrowser browser;
        MembershipRun run;
        QVERIFY(run.open());
        auto *first = run.panel<loginMain>();
        first->btnSignInWithFacebook_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        okDialog *message = run.view->findChildren<okDialog *>().first();
        QCOMPARE(message->message(), Texts::alert("FACEBOOK_NO_EMAIL"));
        // The first panel must be the same instance as before, so that the handler can be called
        // on it again for the second profile below.
        QCOMPARE(run.panel<loginMain>(), first);
        QVERIFY(!run.view->user);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 0);
        QVERIFY(FacebookClient::keptToken().isEmpty());
        message->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);

        // Another profile, with an e-mail, goes on from the same panel.
        FakeFacebook::setProfile(uniqueEmail("fbnext"));
        first->btnSignInWithFacebook_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(run.panel<SelectMainLang>(), kWaitMs);
        // The second tap had to open the browser again. A count of 1 would mean that the profile
        // without an address was still signed in.
        QCOMPARE(browser.opened.size(), 2);
    }

    // A proof the back-end refuses because its profile has no e-mail (one
    // whose address is only invisible characters, say): the message, and
    // the first panel again, with the e-mail road open; no account.
    void backendRefusesProofWithoutEmail()
    {
        // U+200B is a zero-width space, which Qt does not treat as white space. Unlike the blanks
        // in the case above, it passes the check on the device, and the road reaches the language
        // panel before the back-end refuses it.
        const QString shown = QStringLiteral("\u200B");
        FakeFacebook::setProfile(shown, QStringLiteral("Ece Kaya"));
        TestBrowser browser;
        MembershipRun run;
        QVERIFY(run.open());
        QVERIFY(facebookToMainLanguage(run));
        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        QCOMPARE(run.view->findChildren<okDialog *>().first()->message(),
                 Texts::alert("FACEBOOK_NO_EMAIL"));
        QTRY_VERIFY(run.view->findChildren<waiting *>().isEmpty()); // busy pop-up closed
        QVERIFY(run.panel<loginMain>());
        QVERIFY(!run.view->user);
        QVERIFY(FacebookClient::keptToken().isEmpty());
        QVERIFY(!run.view->createTimer()->isActive());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 0);
        QVERIFY(storedUsers(shown).isEmpty());

        // After the message is confirmed, the e-mail road has to open from the first panel, which
        // shows that the refusal has not locked the panel.
        run.view->findChildren<okDialog *>().first()->yes_clickHandler();
        run.panel<loginMain>()->btnSignInWithManuel_clickHandler();
        QVERIFY(run.panel<SignInManuel>());
    }

    // A Facebook search answer the road cannot go on with: one account
    // without its object id, or several accounts for one profile. The busy
    // pop-up goes, the learner is told, and a way on is left: the same OK
    // again, or the first panel signed out of Facebook.
    void facebookSearchAnswerItCannotUse_data()
    {
        // In the first two rows the count says one account but there is no object id to sign in
        // with, so the same OK may be tried again. In the third row the count is 2 and none can be
        // chosen, so the learner goes back to the first panel.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("firstPanel");
        QTest::newRow("one account, no record")
            << QByteArray(R"({"result":{"count":1,"results":[]}})") << "BACKEND_REFUSED" << false;
        QTest::newRow("one account, no object id")
            << QByteArray(R"({"result":{"count":1,"results":[{"lastlevel":4}]}})")
            << "BACKEND_REFUSED" << false;
        QTest::newRow("two accounts") << QByteArray(R"({"result":{"count":2,"results":[]}})")
                                      << "FACEBOOK_SEVERAL_ACCOUNTS" << true;
    }

    void facebookSearchAnswerItCannotUse()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(bool, firstPanel);
        const QString email = uniqueEmail("fbodd");
        FakeFacebook::setProfile(email, QStringLiteral("Ece Kaya"));
        TestBrowser browser;
        // The real URL is saved, and the canned server takes its place before the run opens, so
        // the search gets the prepared answer with status 200.
        const QByteArray url = qgetenv("TOLVINAR_BACKEND_URL");
        CannedHttp backend(200, answer);
        QVERIFY(backend.listen());
        qputenv("TOLVINAR_BACKEND_URL", backend.backendUrl());
        MembershipRun run;
        QVERIFY(run.open());
        QVERIFY(facebookToMainLanguage(run));
        auto *langs = run.panel<SelectMainLang>();

        QTRY_VERIFY_WITH_TIMEOUT(!run.view->findChildren<okDialog *>().isEmpty(), kWaitMs);
        // The real back-end is put back while the message is still up and before anything is
        // tapped, so that the retry goes there.
        qputenv("TOLVINAR_BACKEND_URL", url);
        okDialog *told = run.view->findChildren<okDialog *>().first();
        QCOMPARE(told->message(), Texts::alert(message.toLatin1().constData()));
        QTRY_VERIFY(run.view->findChildren<waiting *>().isEmpty()); // busy pop-up closed
        // One request shows that the road did not repeat the search or go on to a create by itself
        // after the odd answer.
        QCOMPARE(backend.requests(), 1);
        QVERIFY(!run.view->createTimer()->isActive());
        QCOMPARE(run.top(), QStringLiteral("Member_Ship"));
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM userlevels")), 0);
        told->yes_clickHandler();
        QTRY_VERIFY(run.view->findChildren<okDialog *>().isEmpty());
        QCOMPARE(run.view->opacity(), 1.0);

        if (firstPanel) {
            // Signed out: the next tap asks the provider again, and the
            // e-mail road is beside it.
            QVERIFY(run.panel<loginMain>());
            QVERIFY(!run.view->user);
            QVERIFY(FacebookClient::keptToken().isEmpty());
            QVERIFY(facebookToMainLanguage(run));
            // Two browser visits: the one before the message and the one after. A kept sign-in
            // would have left the count at 1.
            QCOMPARE(browser.opened.size(), 2);
        } else {
            QCOMPARE(run.panel<SelectMainLang>(), langs);
            QVERIFY(langs->okEnabled());
            langs->btnOK_clickHandler();
        }
        // The real back-end finds nothing: the account is made.
        QTRY_VERIFY_WITH_TIMEOUT(run.view->createTimer()->isActive(), kWaitMs);
        run.view->createAccount();
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), QStringLiteral("Konular"), kWaitMs);
        QCOMPARE(storedUsers(email).size(), 1);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users WHERE isactive = 1")), 1);
    }

    void secondFacebookSuccessMakesNoSecondRow()
    {
        FakeFacebook::setProfile(uniqueEmail("fb2"));
        TestBrowser browser;
        MembershipRun run;
        QVERIFY(run.open());
        auto *first = run.panel<loginMain>();
        first->btnSignInWithFacebook_clickHandler();
        auto *service = first->findChild<ConnectWithFaceBook *>();
        QVERIFY(service);
        // A second "success" (a kept sign-in answering as well) while the
        // first panel is still there, before its slide has ended.
        int seen = 0;
        // The handler emits the signal once more from inside its first call, so the second success
        // arrives before the panel can change. The counter stops the recursion: the first call
        // emits again, the second sees 2 and does nothing.
        connect(service, &ConnectWithFaceBook::success, this, [&] {
            if (++seen == 1)
                Q_EMIT service->success();
        });
        QTRY_VERIFY_WITH_TIMEOUT(run.panel<SelectMainLang>(), kWaitMs);
        QCOMPARE(seen, 2);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 1);
        // The view's user must be the newest row, and with one row in the table that is the one
        // made by the first success.
        QCOMPARE(run.view->user->id, dbInt(QStringLiteral("SELECT MAX(id) FROM users")));
    }

    void facebookSignInThatDoesNotEndLeavesThePanel_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("denied in the browser") << false;
        QTest::newRow("cancelled on the panel") << true;
    }
    void facebookSignInThatDoesNotEndLeavesThePanel()
    {
        QFETCH(bool, cancel);
        FakeFacebook::setProfile(uniqueEmail("fbno"));
        TestBrowser browser;
        // The cancelled row needs a browser that gives no answer, so that the tap on Cancel is
        // what ends the sign-in. The other row has the browser deny it.
        browser.act = cancel ? TestBrowser::Act::StayOpen : TestBrowser::Act::Deny;
        // Qt Test fails a case when an announced message does not come, so the warning is
        // announced only in the row where access is denied.
        if (!cancel)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("access_denied")));
        MembershipRun run;
        QVERIFY(run.open());
        auto *first = run.panel<loginMain>();
        first->btnSignInWithFacebook_clickHandler();
        auto *service = first->findChild<ConnectWithFaceBook *>();
        QVERIFY(service && service->webView());
        // The spy is attached before Cancel is tapped. The wait below counts signals that arrive
        // after it begins, so it relies on the panel reporting its closing later, from the event
        // loop.
        QSignalSpy closed(service->webView(), &PopUp::closed);
        if (cancel)
            service->webView()->btnCancel_clickHandler();
        QVERIFY(closed.wait(kWaitMs));
        // A stray answer would arrive now.
        QVERIFY(!QTest::qWaitFor([&] { return run.panel<loginMain>() != first || run.view->user; },
                                 100));
        // After a short wait for late answers, everything has to be as before the tap: the same
        // panel instance, no user in the view or the database, and the view at full opacity.
        QCOMPARE(run.panel<loginMain>(), first);
        QVERIFY(!run.view->user);
        QCOMPARE(dbInt(QStringLiteral("SELECT COUNT(*) FROM users")), 0);
        QCOMPARE(run.view->opacity(), 1.0);
    }
};

// As the test class is defined in this .cpp file, its moc output is included below it, after the
// full class definition.
TOLVINAR_TEST_MAIN(MembershipTest)
#include "tst_membership.moc"
