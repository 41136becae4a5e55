#include "Alerts/okDialog.h"
#include "BackendEnv.h"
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
#include <QTest>
#include <QUuid>

namespace {
constexpr int kWaitMs = 20000;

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

QString uniqueEmail()
{
    return QStringLiteral("report.%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
}

QString whereEmail(const QString &email)
{
    return QStringLiteral("classes/reports?") + whereEquals(QStringLiteral("usermail"), email);
}
} // namespace

class ReportFormTest : public QObject {
    Q_OBJECT

    QString m_masterKey;
    HeadlessHost m_host;
    Navigator m_nav{[] { return new View(); }, &m_host};

    View *owner() const { return m_nav.activeView(); }

    QJsonArray stored(const QString &email)
    {
        return backendRequest("GET", whereEmail(email), m_masterKey)
            .body.value(QStringLiteral("results"))
            .toArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Texts::setLocale(QStringLiteral("en_US"));
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
        m_nav.start();
    }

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
        Texts::setLocale(QStringLiteral("en_US"));
    }

    void emptyReportIsRefused()
    {
        auto *form = new Report_Form();
        QSignalSpy closed(form, &PopUp::closed);
        QSignalSpy sent(form->client(), &BackendClient::reportCreated);
        QSignalSpy failed(form->client(), &BackendClient::failed);
        form->show(params(3, uniqueEmail()));
        QCOMPARE(owner()->opacity(), 0.3);
        form->btnSend_clickHandler();

        okDialog *message = nullptr;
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
        form->btnSend_clickHandler();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QVERIFY(sent.wait(kWaitMs));
        QCOMPARE(failed.size(), 0);
    }

    void kapatSendsNothing()
    {
        const QString email = uniqueEmail();
        auto *form = new Report_Form();
        QPointer<BackendClient> client = form->client();
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(0, email));
        form->setSoundMistake(true);
        form->setWordMistake(true);
        form->setTxtMessage(QStringLiteral("wrong"));
        form->kapat_clickHandler();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), false);
        QCOMPARE(owner()->opacity(), 1.0);
        QTRY_VERIFY(!client); // went with the form, nothing asked of it
        QCOMPARE(stored(email).size(), 0);
    }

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
        auto *form = new Report_Form();
        QPointer<BackendClient> client = form->client();
        QSignalSpy created(client.data(), &BackendClient::reportCreated);
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(soruNo, email));
        form->setWordMistake(true); // ticked first, still after the picture
        form->setImageMistake(true);
        form->setTxtMessage(QStringLiteral("ağaç değil"));
        form->btnSend_clickHandler();
        // The form does not wait for the back-end.
        QVERIFY(form->isClosed());
        QCOMPARE(created.size(), 0);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QVERIFY(created.size() == 1 || created.wait(kWaitMs));
        QTRY_VERIFY(!client); // gone once answered

        const QJsonArray rows = stored(email);
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value(u"message").toString(),
                 QStringLiteral("Resim Uyumsuz Kelime Uyumsuz ağaç değil"));
        QCOMPARE(row.value(u"mainlang").toString(), QStringLiteral("Turkish"));
        QCOMPARE(row.value(u"learninglang").toString(), QStringLiteral("Korean"));
        QVERIFY(row.value(u"level").isDouble());
        QCOMPARE(row.value(u"level").toInt(), 7);
        QCOMPARE(row.value(u"usermail").toString(), email);
        QVERIFY(row.value(u"sira").isDouble());
        QCOMPARE(row.value(u"sira").toInt(), sira);
    }

    // A report that cannot be sent is reported by the client's signal, once.
    void failedCreateIsSignalledNotRetried()
    {
        const QByteArray saved = qgetenv("TOLVINAR_BACKEND_CLIENT_KEY");
        qputenv("TOLVINAR_BACKEND_CLIENT_KEY", "wrong");
        auto *form = new Report_Form();
        QSignalSpy failed(form->client(), &BackendClient::failed);
        QSignalSpy closed(form, &PopUp::closed);
        form->show(params(1, uniqueEmail()));
        form->setSoundMistake(true);
        form->btnSend_clickHandler();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true); // the learner is thanked all the same
        QVERIFY(failed.wait(kWaitMs));
        qputenv("TOLVINAR_BACKEND_CLIENT_KEY", saved);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("report"));
        QVERIFY(!QTest::qWaitFor([&] { return failed.size() > 1; }, 500));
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
        client.createReport(report);
        QVERIFY(created.wait(kWaitMs));
        const QString id = created.first().first().toString();
        QVERIFY(!id.isEmpty());

        const QString one = QStringLiteral("classes/reports/") + id;
        QVERIFY(backendRequest("GET", whereEmail(email), {})
                    .body.value(u"results")
                    .toArray()
                    .isEmpty());
        QVERIFY(backendRequest("GET", one, {}).body.contains(u"error"));
        const BackendAnswer changed =
            backendRequest("PUT", one, {}, {{QStringLiteral("message"), QStringLiteral("x")}});
        QVERIFY2(changed.body.contains(u"error"), qPrintable(QString::number(changed.status)));
        QVERIFY(backendRequest("DELETE", one, {}).body.contains(u"error"));

        const QJsonArray rows = stored(email);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value(u"message").toString(), report.message);
    }
};

TOLVINAR_TEST_MAIN(ReportFormTest)
#include "tst_report_form.moc"
