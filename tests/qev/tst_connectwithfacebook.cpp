// Facebook sign-in against the fake provider of the "facebook" fixture: the
// web road in the (test) browser, the single-sign-on road, kept sign-ins,
// and the token rule of single-sign-on results.
#include "FakeFacebook.h"
#include "TestMain.h"
#include "Waits.h"
#include "platform/FacebookClient.h"
#include "platform/FacebookSso.h"
#include "qev/ConnectWithFaceBook.h"
#include "qev/FaceBookBrowserPanel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {
// Upper bound for waits on the provider. A wait ends as soon as its signal arrives, so only a
// failing case takes the full ten seconds.
constexpr int kWaitMs = 10000;

QString uniqueEmail(const char *tag)
{
    static int serial = 0;
    return QStringLiteral("%1.%2.%3@example.test")
        .arg(QLatin1String(tag))
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++serial);
}

// An extension that accepts sign-ins; the test answers for it.
class AcceptingSso : public FacebookSso {
public:
    bool isSupported() const override { return true; }
    // Returning true claims the sign-in, which keeps the service from opening the web panel.
    // Nothing is answered here; the test emits loginResult, loginError or userCancelled itself.
    bool begin(const QString &appId, const QStringList &permissions) override
    {
        begun.append({appId, permissions.join(u',')});
        return true;
    }
    // One entry for each begin(): the app id, then the permissions joined by commas.
    QList<QStringList> begun;
};
} // namespace

// Cases make their own service and, where a page is opened, their own TestBrowser. What they share
// is the kept token behind FacebookClient, the installed FacebookSso and the fake provider's
// current profile, so each case sets or clears what it depends on.
class tst_ConnectWithFaceBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all cases. The environment file supplies the app id that later checks
    // compare with, and a failure here keeps the cases from running at all.
    void initTestCase()
    {
        QVERIFY(FakeFacebook::loadEnv(QStringLiteral(TOLVINAR_FACEBOOK_ENV_FILE)));
        QVERIFY(!qEnvironmentVariableIsEmpty("TOLVINAR_FACEBOOK_APP_ID"));
    }

    // A kept token outlives the service that got it and would answer the next service's
    // construction, adding a success signal that the counts below do not expect.
    void init()
    {
        // Each case starts signed out.
        FacebookClient().logOut();
    }

    // Off Android the token starts after the first = and ends before the nearest = or & that
    // follows, whatever the parameter is called. For "t=ab=c&d" that leaves "ab".
    void tokenFromResult_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("android");
        QTest::addColumn<QString>("token");
        // On Android the argument already is the token, so = and & inside it must not cut it.
        QTest::newRow("android: the argument whole")
            << QStringLiteral("EAAtoken=x&y") << true << QStringLiteral("EAAtoken=x&y");
        QTest::newRow("token first, another parameter after")
            << QStringLiteral("access_token=EAAabc&expires_in=3600") << false
            << QStringLiteral("EAAabc");
        QTest::newRow("up to the next =")
            << QStringLiteral("access_token=EAAabc=more") << false << QStringLiteral("EAAabc");
        QTest::newRow("= nearer than &")
            << QStringLiteral("t=ab=c&d") << false << QStringLiteral("ab");
        QTest::newRow("& nearer than =")
            << QStringLiteral("t=ab&c=d") << false << QStringLiteral("ab");
        QTest::newRow("nothing after")
            << QStringLiteral("access_token=EAAabc") << false << QStringLiteral("EAAabc");
        // Position decides, not the name: the first = belongs to expires_in, so 3600 is taken
        // although access_token follows.
        QTest::newRow("another parameter first takes its value")
            << QStringLiteral("expires_in=3600&access_token=EAAabc") << false
            << QStringLiteral("3600");
        // QCOMPARE treats null and empty strings as equal, so these two rows accept either as "no
        // token".
        QTest::newRow("no = gives no token") << QStringLiteral("EAAabc") << false << QString();
        QTest::newRow("empty value") << QStringLiteral("access_token=&x=1") << false << QString();
    }
    void tokenFromResult()
    {
        QFETCH(QString, first);
        QFETCH(bool, android);
        QFETCH(QString, token);
        QCOMPARE(FacebookSso::tokenFromResult(first, android), token);
    }

    void webSignInGivesTheProfile()
    {
        const QString email = uniqueEmail("web");
        FakeFacebook::setProfile(email, QStringLiteral("Deniz Yilmaz"), QStringLiteral("female"));
        // Made before the sign-in, so that it is in place when the service opens the page.
        TestBrowser browser;
        ConnectWithFaceBook service;
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        QVERIFY(!service.getUser());

        service.signInWithFB();
        // The desktop's extension declines: the panel covers the stage.
        FaceBookBrowserPanel *panel = service.webView();
        // The panel exists as soon as signInWithFB() returns. The spy is attached before the event
        // loop runs again, so the closing cannot be missed.
        QVERIFY(panel);
        QVERIFY(panel->isOpen());
        QSignalSpy closed(panel, &PopUp::closed);

        QVERIFY(success.wait(kWaitMs));
        QCOMPARE(success.size(), 1);
        // Closed when the browser came back, before the profile arrived.
        QCOMPARE(closed.size(), 1);
        // The argument is true when the browser came back and false when the learner cancelled, as
        // cancelEndsTheWebSignIn checks.
        QCOMPARE(closed.first().first().toBool(), true);
        QVERIFY(!service.webView());
        const UserObj user = *service.getUser();
        QCOMPARE(user.user, QStringLiteral("Deniz Yilmaz"));
        QCOMPARE(user.email, email);
        QCOMPARE(user.usertype, QStringLiteral("fb"));
        QCOMPARE(user.sex, QStringLiteral("female"));
        QCOMPARE(user.id, 0); // nothing else is set
        QVERIFY(user.date.isEmpty());
        QVERIFY(service.accessToken.startsWith(u"EAA"));

        // What the browser was sent to: this app, the loopback redirect,
        // the e-mail permission, a state and an S256 challenge.
        QCOMPARE(browser.opened.size(), 1);
        const QUrlQuery q(browser.opened.first());
        QCOMPARE(q.queryItemValue(QStringLiteral("client_id")),
                 qEnvironmentVariable("TOLVINAR_FACEBOOK_APP_ID"));
        // The address is percent-encoded inside the query, hence the full decoding. Only the start
        // is compared, which leaves the port open.
        QVERIFY(q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .startsWith(u"http://127.0.0.1:"));
        QCOMPARE(q.queryItemValue(QStringLiteral("scope")), QStringLiteral("email"));
        QVERIFY(!q.queryItemValue(QStringLiteral("state")).isEmpty());
        QCOMPARE(q.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        // An S256 challenge is a SHA-256 hash in unpadded base64url: 32 bytes are 256 bits, and at
        // 6 bits a character that takes 43 characters.
        QCOMPARE(q.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
    }

    void failedWebSignInLeavesNothing_data()
    {
        QTest::addColumn<TestBrowser::Act>("act");
        QTest::addColumn<QString>("warning"); // what Qt's flow logs, if anything
        QTest::newRow("denied") << TestBrowser::Act::Deny << QStringLiteral("access_denied");
        QTest::newRow("state changed on the way back")
            << TestBrowser::Act::WrongState << QStringLiteral("State mismatch");
        // An empty warning means that no message is expected, so none is registered for this row.
        QTest::newRow("a code the provider never gave") << TestBrowser::Act::WrongCode << QString();
    }
    void failedWebSignInLeavesNothing()
    {
        QFETCH(TestBrowser::Act, act);
        QFETCH(QString, warning);
        // Has to come before the sign-in that triggers the warning. It also makes the warning
        // compulsory: the case fails if it is never logged.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        FakeFacebook::setProfile(uniqueEmail("fail"));
        TestBrowser browser;
        browser.act = act;
        ConnectWithFaceBook service;
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        QSignalSpy error(&service, &ConnectWithFaceBook::error);
        service.signInWithFB();
        QVERIFY(service.webView());
        QSignalSpy closed(service.webView(), &PopUp::closed);
        QVERIFY(closed.wait(kWaitMs));
        // Shows that the browser did return, so the row tests a refused answer and not a page that
        // never opened.
        QVERIFY(!browser.returnedTo.isEmpty());
        runQueued();
        QCOMPARE(success.size(), 0);
        QCOMPARE(error.size(), 0); // only single sign-on reports errors
        QVERIFY(!service.getUser());
        QVERIFY(!service.client()->webSignInOpen());
        // init() cleared the kept token, so one found here could only come from the failed
        // sign-in.
        QVERIFY(FacebookClient::keptToken().isEmpty());
    }

    void cancelEndsTheWebSignIn()
    {
        TestBrowser browser;
        // The page opens but gives no answer, which keeps the sign-in pending until the panel is
        // cancelled.
        browser.act = TestBrowser::Act::StayOpen;
        ConnectWithFaceBook service;
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        service.signInWithFB();
        FaceBookBrowserPanel *panel = service.webView();
        QVERIFY(panel && panel->isOpen());
        QSignalSpy closed(panel, &PopUp::closed);
        QVERIFY(service.client()->webSignInOpen());
        panel->btnCancel_clickHandler();
        // The state changes within the handler, but the signal follows from the event loop: wait()
        // only counts emissions made after it starts.
        QVERIFY(panel->isClosed());
        QVERIFY(closed.wait(kWaitMs));
        QCOMPARE(closed.first().first().toBool(), false);
        QVERIFY(!service.client()->webSignInOpen());

        // The page the learner left open is of no use any more.
        const QUrl page = browser.opened.first();
        // The same page is now allowed, so a proper answer goes back to a sign-in that has already
        // ended.
        browser.act = TestBrowser::Act::Allow;
        browser.openUrl(page);
        QTRY_VERIFY_WITH_TIMEOUT(!browser.returnedTo.isEmpty(), kWaitMs);
        // qWaitFor gives false when its time runs out, so the case passes only if 200 ms go by
        // without a success.
        QVERIFY(!QTest::qWaitFor([&] { return !success.isEmpty(); }, 200));
    }

    void keptSignInAnswersTheNextService()
    {
        TestBrowser browser;
        const QString first = uniqueEmail("kept");
        FakeFacebook::setProfile(first, QStringLiteral("First Person"));
        {
            // This service lives only inside the block. Once it is gone, the kept token is all
            // that can answer the next one.
            ConnectWithFaceBook service;
            QSignalSpy success(&service, &ConnectWithFaceBook::success);
            service.signInWithFB();
            QVERIFY(success.wait(kWaitMs));
        }
        QVERIFY(!FacebookClient::keptToken().isEmpty());

        // A new service without a token: the kept sign-in answers its
        // construction, and a new sign-in answers again, for someone else.
        const QString second = uniqueEmail("kept2");
        // Changed before the kept sign-in answers, yet that answer must still carry the first
        // address: the token stays tied to the person who signed in.
        FakeFacebook::setProfile(second, QStringLiteral("Second Person"));
        ConnectWithFaceBook service;
        // Attaching the spy after construction is early enough, because the answer arrives through
        // the event loop and not inside the constructor.
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        QVERIFY(success.wait(kWaitMs));
        // Copied before the second sign-in, so the last comparison can show that a user handed out
        // earlier is not rewritten.
        const UserObj kept = *service.getUser();
        QCOMPARE(kept.email, first);
        service.signInWithFB();
        // The count includes the kept answer, so the new sign-in brings it from 1 to 2.
        QTRY_COMPARE_WITH_TIMEOUT(success.size(), 2, kWaitMs);
        QCOMPARE(service.getUser()->email, second);
        QCOMPARE(service.getUser()->user, QStringLiteral("Second Person"));
        QCOMPARE(kept.user, QStringLiteral("First Person"));

        service.logOut();
        QVERIFY(FacebookClient::keptToken().isEmpty());
    }

    void tokenPassedIn_data()
    {
        QTest::addColumn<QJsonObject>("options");
        QTest::addColumn<bool>("answers");
        QTest::newRow("valid") << QJsonObject{} << true;
        // A lifetime of -60 seconds gives a token that ran out a minute before it was issued.
        QTest::newRow("expired") << QJsonObject{{QStringLiteral("expires_in"), -60}} << false;
    }
    void tokenPassedIn()
    {
        QFETCH(QJsonObject, options);
        QFETCH(bool, answers);
        const QString email = uniqueEmail("passed");
        // Added to the row's options, so expires_in, where present, goes out together with the
        // profile.
        options.insert(QStringLiteral("profile"),
                       QJsonObject{{QStringLiteral("id"), QStringLiteral("5550001")},
                                   {QStringLiteral("name"), QStringLiteral("Passed In")},
                                   {QStringLiteral("email"), email}});
        const QString token = FakeFacebook::token(options);
        QVERIFY(!token.isEmpty());
        ConnectWithFaceBook service(token);
        // The token is stored as given, even an expired one; only the profile request shows
        // whether it works.
        QCOMPARE(service.accessToken, token);
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        // wait() returns whether the signal came, so one line covers both rows. Where silence is
        // expected it lasts one second, as that time is always spent in full.
        QCOMPARE(success.wait(answers ? kWaitMs : 1000), answers);
        if (answers)
            QCOMPARE(service.getUser()->email, email);
    }

    void singleSignOnRoad()
    {
        AcceptingSso sso;
        // Installed before the service signs in, so that signInWithFB() finds an extension that
        // accepts.
        FacebookSso::install(&sso);
        const QString email = uniqueEmail("sso");
        const QString token =
            FakeFacebook::token({{QStringLiteral("profile"),
                                  QJsonObject{{QStringLiteral("id"), QStringLiteral("42")},
                                              {QStringLiteral("name"), QStringLiteral("Sso")},
                                              {QStringLiteral("email"), email}}}});
        TestBrowser browser;
        ConnectWithFaceBook service;
        QSignalSpy success(&service, &ConnectWithFaceBook::success);
        QSignalSpy error(&service, &ConnectWithFaceBook::error);
        service.signInWithFB();
        QCOMPARE(sso.begun.size(), 1);
        QCOMPARE(sso.begun.first(), (QStringList{qEnvironmentVariable("TOLVINAR_FACEBOOK_APP_ID"),
                                                 QStringLiteral("email")}));
        QVERIFY(!service.webView()); // no web sign-in
        QVERIFY(browser.opened.isEmpty());

        // The token must come out without the expires_in part after the &, which the comparison
        // with accessToken checks.
        Q_EMIT sso.loginResult({QStringLiteral("access_token=%1&expires_in=3600").arg(token)});
        QVERIFY(success.wait(kWaitMs));
        QCOMPARE(service.accessToken, token);
        QCOMPARE(service.getUser()->email, email);

        // Without an = there is no token, and the service reports that as an error. With the
        // failed and the cancelled sign-in this makes three, counted without running the event
        // loop.
        Q_EMIT sso.loginResult({QStringLiteral("no token here")});
        Q_EMIT sso.loginError();
        Q_EMIT sso.userCancelled();
        QCOMPARE(error.size(), 3);
        QCOMPARE(success.size(), 1);
        // The extension is a local object, so it is taken out while it still exists; otherwise
        // later cases would be left with a dangling pointer.
        FacebookSso::install(nullptr);
    }
};

TOLVINAR_TEST_MAIN(tst_ConnectWithFaceBook)
#include "tst_connectwithfacebook.moc"
