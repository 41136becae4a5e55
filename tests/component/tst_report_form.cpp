/*
 * Runs the report form against a real back-end and checks both what the learner sees and which
 * rows end up stored. Most tests show a form on the navigator's active view, fill it in, press
 * send or close, and wait on signal spies for the outcome. The stored rows are then read back past
 * the form with the master key, matched by an e-mail made up for that test. Failures are staged by
 * changing the environment variables that hold the back-end's address and client key, so these
 * have to be put back before a later send can succeed.
 */
#include "Alerts/okDialog.h"
#include "BackendEnv.h"
#include "CannedHttp.h"
#include "TestMain.h"
#include "component/Report_Form.h"
#include "main/network/BackendClient.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

namespace {
// Upper limit in milliseconds for one exchange with the back-end; the waits return as soon as the
// signal arrives, so a large value costs time only on failure.
constexpr int kWaitMs = 20000;

// Level number and id are both 7, the value the stored row is later checked for. The question
// number and the e-mail are left to the caller because the tests vary them.
ReportParams params(int soruNo, const QString &email)
{
    ReportParams p;
    p.mainLang.eng = QStringLiteral("Turkish");
    p.learningLang.eng = QStringLiteral("Korean");
    p.levelObje.levelno = 7;
    p.levelObje.levelid = 7;
    p.soruNo = soruNo;
    p.user.email = email;
    return p;
}

// A fresh address per call lets a test count its own rows exactly, whatever earlier tests or runs
// left in the same back-end. Id128 prints the UUID as 32 hex digits without braces or hyphens.
QString uniqueEmail()
{
    return QStringLiteral("report.%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
}

QString whereEmail(const QString &email)
{
    return QStringLiteral("classes/reports?") + whereEquals(QStringLiteral("usermail"), email);
}
} // namespace

// One navigator and its view serve the whole run, so a test that leaves the locale, the
// environment or an open dialog changed would affect those after it.
class ReportFormTest : public QObject {
    Q_OBJECT

    QString m_masterKey;
    // Must stay declared before m_nav, which takes its address: members are built in declaration
    // order and destroyed in reverse, so the host outlives the navigator.
    HeadlessHost m_host;
    Navigator m_nav{[] { return new View(); }, &m_host};

    View *owner() const { return m_nav.activeView(); }

    // Reads with the master key because the client's own key may not read reports. An answer
    // without a results array comes out as an empty list, the same as no rows.
    QJsonArray stored(const QString &email)
    {
        return backendRequest("GET", whereEmail(email), m_masterKey)
            .body.value(QStringLiteral("results"))
            .toArray();
    }

private Q_SLOTS:
    // The order matters: without the master key stored() cannot read anything back, and owner()
    // has an active view to return only after the navigator has started.
    void initTestCase()
    {
        Texts::setLocale(QStringLiteral("en_US"));
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
        m_nav.start();
    }

    // Each ticked box adds its fixed text with one trailing space, in the order sound, picture,
    // word, and the remark follows untrimmed. So "Kelime Uyumsuz " plus "  it says cat" has three
    // spaces in the middle.
    void message_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("word");
        QTest::addColumn<QString>("free");
        QTest::addColumn<QString>("message");
        QTest::newRow("free text only") << false << false << false << "no sound at all"
                                        << "no sound at all";
        QTest::newRow("picture only") << false << true << false << ""
                                      << "Resim Uyumsuz ";
        QTest::newRow("all three and a remark")
            << true << true << true << "  it says cat"
            << "Ses Uyumsuz Resim Uyumsuz Kelime Uyumsuz   it says cat";
        QTest::newRow("sound and word") << true << false << true << ""
                                        << "Ses Uyumsuz Kelime Uyumsuz ";
        // Spaces count as a message of their own, unlike the empty row below; the form's refusal
        // of an empty report relies on that difference.
        QTest::newRow("spaces alone") << false << false << false << "   "
                                      << "   ";
        QTest::newRow("nothing") << false << false << false << ""
                                 << "";
    }

    void message()
    {
        QFETCH(bool, sound);
        QFETCH(bool, image);
        QFETCH(bool, word);
        QFETCH(QString, free);
        QFETCH(QString, message);
        QCOMPARE(Report_Form::composeMessage(sound, image, word, free), message);
        // The same under the other locale: the fixed texts are the form's own.
        Texts::setLocale(QStringLiteral("tr_TR"));
        QCOMPARE(Report_Form::composeMessage(sound, image, word, free), message);
        // The locale is shared by the whole run, so it goes back to the one set in initTestCase.
        Texts::setLocale(QStringLiteral("en_US"));
    }

    // Sending with no box ticked and no remark opens a dialog and asks nothing of the back-end;
    // the same form must still be usable afterwards.
    void emptyReportIsRefused()
    {
        auto *form = new Report_Form(owner());
        QSignalSpy closed(form, &PopUp::closed);
        QSignalSpy sent(form->client(), &BackendClient::reportCreated);
        QSignalSpy failed(form->client(), &BackendClient::failed);
        form->show(params(3, uniqueEmail()));
        // The view behind is dimmed to 0.3 while the form is shown.
        QCOMPARE(owner()->opacity(), 0.3);
        form->btnSend_clickHandler();

        okDialog *message = nullptr;
        // findChildren searches the whole tree under the view and may also return dialogs that are
        // already closed, so the open one is picked out.
        for (okDialog *d : owner()->findChildren<okDialog *>())
            message = d->isOpen() ? d : message;
        QVERIFY(message);
        QCOMPARE(message->owner(), form->owner());
        QCOMPARE(message->message(), Texts::alert("ALERT_EMPTY_REPORT"));
        QVERIFY(form->isOpen());
        message->yes_clickHandler();
        QTRY_VERIFY(!message->isOpen());
        QCOMPARE(owner()->opacity(), 1.0); // back at full while the form is still open
        QVERIFY(form->isOpen());
        QCOMPARE(closed.size(), 0);

        // Filled in afterwards, it goes.
        form->setTxtMessage(QStringLiteral(" "));
        // A single space is enough to pass the check for an empty report, as the message is not
        // trimmed.
        form->btnSend_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWaitMs);
        // The first argument of closed tells the two endings apart: true after a stored report,
        // false when the learner just closes the form.
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(failed.size(), 0);
    }

    void kapatSendsNothing()
    {
        const QString email = uniqueEmail();
        auto *form = new Report_Form(owner());
        // QPointer turns null when the client is destroyed, which lets the test see the client go
        // without touching freed memory.
        QPointer<BackendClient> client = form->client();
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(0, email));
        form->setSoundMistake(true);
        form->setWordMistake(true);
        form->setTxtMessage(QStringLiteral("wrong"));
        // Boxes and remark are filled in first, so closing has something it could wrongly send.
        form->kapat_clickHandler();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), false);
        QCOMPARE(owner()->opacity(), 1.0);
        QTRY_VERIFY(!client); // went with the form, nothing asked of it
        QCOMPARE(stored(email).size(), 0);
    }

    // soruNo counts cards from 0 and the stored sira from 1, so 0 becomes 1 and 39 becomes 40.
    void sentReportIsStored_data()
    {
        QTest::addColumn<int>("soruNo");
        QTest::addColumn<int>("sira");
        QTest::newRow("first card") << 0 << 1;
        QTest::newRow("last card") << 39 << 40;
    }

    void sentReportIsStored()
    {
        QFETCH(int, soruNo);
        QFETCH(int, sira);
        const QString email = uniqueEmail();
        auto *form = new Report_Form(owner());
        QPointer<BackendClient> client = form->client();
        QSignalSpy created(client.data(), &BackendClient::reportCreated);
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(soruNo, email));
        form->setWordMistake(true); // ticked first, still after the picture
        form->setImageMistake(true);
        form->setTxtMessage(QStringLiteral("ağaç değil"));
        form->btnSend_clickHandler();
        // The form waits for the back-end, sending once however often the
        // button is pressed, and closes with thanks once the report is stored.
        QVERIFY(form->isOpen() && form->sending());
        QCOMPARE(form->sendText(), Texts::button("SENDING"));
        // Pressed again while the first request is under way. The single reportCreated signal and
        // the single stored row below show that this press sent nothing.
        form->btnSend_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWaitMs);
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(created.size(), 1);
        QCOMPARE(owner()->opacity(), 1.0);
        QTRY_VERIFY(!client); // gone with the form

        const QJsonArray rows = stored(email);
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value(u"message").toString(),
                 QStringLiteral("Resim Uyumsuz Kelime Uyumsuz ağaç değil"));
        QCOMPARE(row.value(u"mainlang").toString(), QStringLiteral("Turkish"));
        QCOMPARE(row.value(u"learninglang").toString(), QStringLiteral("Korean"));
        // JSON has one number type, which Qt reports as double. This check catches a level stored
        // as text, for which toInt would merely give 0.
        QVERIFY(row.value(u"level").isDouble());
        QCOMPARE(row.value(u"level").toInt(), 7);
        QCOMPARE(row.value(u"usermail").toString(), email);
        QVERIFY(row.value(u"sira").isDouble());
        QCOMPARE(row.value(u"sira").toInt(), sira);
    }

    // A report the back-end refuses, or that does not reach it, is not
    // thanked for: the learner is told it was not sent, in the device's
    // language, and the form stays as it was; sent again once the back-end
    // takes it, it goes, once.
    void failedSendIsToldNotThanked_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("locale");
        QTest::newRow("refused") << "refused"
                                 << "en_US";
        QTest::newRow("too many within a minute") << "tooMany"
                                                  << "tr_TR";
        QTest::newRow("back-end stopped") << "stopped"
                                          << "en_US";
        QTest::newRow("no answer") << "frozen"
                                   << "tr_TR";
    }

    void failedSendIsToldNotThanked()
    {
        QFETCH(QString, failure);
        QFETCH(QString, locale);
        // Kept so that the real address and key can be restored for the second send.
        const QByteArray url = qgetenv("TOLVINAR_BACKEND_URL");
        const QByteArray key = qgetenv("TOLVINAR_BACKEND_CLIENT_KEY");
        // Made for each row but listening only in the tooMany case; it answers with status 429 and
        // counts the requests it gets.
        CannedHttp tooMany(429, R"({"code":155,"error":"Too many requests."})");
        QTcpServer silent;
        if (failure == u"refused") {
            // The address stays the real one here, so it is the back-end itself that turns the
            // report down.
            qputenv("TOLVINAR_BACKEND_CLIENT_KEY", "wrong");
        } else if (failure == u"tooMany") {
            QVERIFY(tooMany.listen());
            qputenv("TOLVINAR_BACKEND_URL", tooMany.backendUrl());
        } else if (failure == u"stopped") {
            // Listening for a moment gets a free port from the system; once closed, nothing
            // listens there and a connection is refused at once.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            const quint16 port = silent.serverPort();
            silent.close();
            qputenv("TOLVINAR_BACKEND_URL",
                    QStringLiteral("http://127.0.0.1:%1/parse").arg(port).toUtf8());
        } else {
            // This server stays open but nothing ever replies, so only the transfer timeout ends
            // the request.
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            qputenv("TOLVINAR_BACKEND_URL",
                    QStringLiteral("http://127.0.0.1:%1/parse").arg(silent.serverPort()).toUtf8());
        }
        Texts::setLocale(locale);
        const QString email = uniqueEmail();
        auto *form = new Report_Form(owner());
        // Short enough for the unanswered case to fail well inside kWaitMs.
        form->client()->setTransferTimeout(1500);
        QSignalSpy failed(form->client(), &BackendClient::failed);
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(1, email));
        form->setSoundMistake(true);
        form->setTxtMessage(QStringLiteral("ses yok"));
        form->btnSend_clickHandler();
        // wait counts only signals that arrive after it starts, so the failure has to come through
        // the event loop and not from within the click handler.
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(failed.first().first().toString(), QStringLiteral("report"));

        okDialog *message = nullptr;
        for (okDialog *d : owner()->findChildren<okDialog *>())
            message = d->isOpen() ? d : message;
        QVERIFY(message);
        QCOMPARE(message->message(), Texts::alert("REPORT_NOT_SENT"));
        QCOMPARE(message->ok(), Texts::button("OK"));
        // Switched back only after the dialog's texts were compared, since Texts answers in
        // whatever locale is set at the time.
        Texts::setLocale(QStringLiteral("en_US"));
        QVERIFY(form->isOpen() && !form->sending());
        QVERIFY(form->soundMistake());
        QCOMPARE(form->txtMessage(), QStringLiteral("ses yok"));
        QCOMPARE(closed.size(), 0);
        message->yes_clickHandler();
        QTRY_VERIFY(!message->isOpen());
        // Half a second must pass without a second failure or a close; qWaitFor returning false is
        // the good outcome here.
        QVERIFY(!QTest::qWaitFor([&] { return failed.size() > 1 || !closed.isEmpty(); }, 500));
        if (failure == u"tooMany")
            QCOMPARE(tooMany.requests(), 1); // not tried again by itself

        // The back-end is back: the same form, sent again.
        qputenv("TOLVINAR_BACKEND_URL", url);
        // The form keeps its client, so the second send works only if address and key are read
        // again after the change.
        qputenv("TOLVINAR_BACKEND_CLIENT_KEY", key);
        form->client()->setTransferTimeout(kWaitMs);
        form->btnSend_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWaitMs);
        QCOMPARE(closed.first().first().toBool(), true);
        // One row in total: the failed attempt left nothing behind and the second was stored once.
        QCOMPARE(stored(email).size(), 1);
    }

    // The remark is cut where the back-end's limit on the whole message
    // would be passed with every box ticked, so the longest report goes.
    void longestRemarkIsStored()
    {
        const QString email = uniqueEmail();
        auto *form = new Report_Form(owner());
        QSignalSpy closed(form, &PopUp::closed);
        QSignalSpy failed(form->client(), &BackendClient::failed);
        form->show(params(2, email));
        form->setSoundMistake(true);
        form->setImageMistake(true);
        form->setWordMistake(true);
        // The three fixed texts take 12 + 14 + 15 = 41 characters, which leaves 1959 of the 2000
        // for the remark. The emoji needs two UTF-16 units, at positions 1959 and 1960, so a plain
        // cut at 1959 would split it; the form drops it whole and keeps 1958.
        const QString remark = QString(1958, u'ğ') + QStringLiteral("\U0001F600 end");
        form->setTxtMessage(remark);
        QCOMPARE(form->txtMessage(), remark.left(1958)); // never half a character
        form->setTxtMessage(QString(3000, u'x'));
        QCOMPARE(form->txtMessage().size(), Report_Form::messageMaxLength());
        form->btnSend_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWaitMs);
        QCOMPARE(failed.size(), 0);
        const QJsonArray rows = stored(email);
        QCOMPARE(rows.size(), 1);
        // 41 characters of fixed text and 1959 of remark fill the limit exactly.
        QCOMPARE(rows.first().toObject().value(u"message").toString().size(), 2000);
    }

    // The client's keys create reports and nothing else.
    void clientCannotReadOrChange()
    {
        const QString email = uniqueEmail();
        BackendClient::Report report;
        report.message = QStringLiteral("Ses Uyumsuz ");
        report.usermail = email;
        report.sira = 5;
        BackendClient client;
        QSignalSpy created(&client, &BackendClient::reportCreated);
        // Goes through the client without a form, because this test needs the new row's id, which
        // reportCreated carries.
        client.createReport(report);
        QVERIFY(created.wait(kWaitMs));
        const QString id = created.first().first().toString();
        QVERIFY(!id.isEmpty());

        const QString one = QStringLiteral("classes/reports/") + id;
        // Holds for an empty result list as well as for an answer with no list at all; either way
        // the row just made is not shown.
        QVERIFY(backendRequest("GET", whereEmail(email), {})
                    .body.value(u"results")
                    .toArray()
                    .isEmpty());
        QVERIFY(backendRequest("GET", one, {}).body.contains(u"error"));
        const BackendAnswer changed =
            backendRequest("PUT", one, {}, {{QStringLiteral("message"), QStringLiteral("x")}});
        QVERIFY2(changed.body.contains(u"error"), qPrintable(QString::number(changed.status)));
        QVERIFY(backendRequest("DELETE", one, {}).body.contains(u"error"));

        // The error answers alone do not prove the row was untouched, so it is read once more with
        // the master key.
        const QJsonArray rows = stored(email);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value(u"message").toString(), report.message);
    }
};

TOLVINAR_TEST_MAIN(ReportFormTest)
#include "tst_report_form.moc"
