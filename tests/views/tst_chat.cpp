#include "../main/network/tst_chat_env.h"
#include "FreshDevice.h"
#include "TestMain.h"
#include "main/network/ChatClient.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/chatWithOthers.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {
// A learner with the chat open on a headless stack over the level home;
// one with an e-mail has an account on the back-end.
struct Learner {
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    ViewData *data = nullptr;
    QPointer<chatWithOthers> chat;

    Learner(const QString &name, const QString &email)
    {
        nav.start();
        data = nav.newSession();
        UserObj user;
        user.user = name;
        user.email = email;
        if (!email.isEmpty())
            user.date = makeChatAccount(name, email);
        data->user = user;
        nav.push<View>(data); // the screen the chat was opened from
        chat = nav.push<chatWithOthers>(data);
    }
    bool online() const { return chat->lbllang()->text() == QLatin1String("Online"); }
    QStringList names() const
    {
        QStringList n = chat->lstClients();
        n.sort();
        return n;
    }
    void send(const QString &text, bool byEnter = false)
    {
        chat->setTxtMesaj(text);
        byEnter ? chat->enterKeyHandler() : chat->sendMessage_clickHandler();
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Forwards loopback connections to the room server while it listens; the
// test closes it to make the server look down.
class Proxy : public QObject {
public:
    quint16 port = 0;
    int accepted = 0;

    Proxy()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    bool up()
    {
        if (!m_server.listen(QHostAddress::LocalHost, port))
            return false;
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *in = m_server.nextPendingConnection()) {
                ++accepted;
                auto *out = new QTcpSocket(in);
                out->connectToHost(QStringLiteral("127.0.0.1"),
                                   quint16(qEnvironmentVariableIntValue("CHAT_REAL_PORT")));
                connect(in, &QTcpSocket::readyRead, out, [in, out] {
                    if (out->state() == QAbstractSocket::ConnectedState)
                        out->write(in->readAll());
                });
                connect(out, &QTcpSocket::connected, in, [in, out] { out->write(in->readAll()); });
                connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
                connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
                connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
                m_links.append(in);
            }
        });
        return true;
    }
    // Stops listening and cuts every open connection.
    void down()
    {
        m_server.close();
        m_server.disconnect(this);
        for (const QPointer<QTcpSocket> &s : std::as_const(m_links)) {
            if (s)
                s->abort();
        }
        m_links.clear();
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_links;
};
} // namespace

class ChatTest : public QObject {
    Q_OBJECT

    QByteArray m_realPort;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(loadChatEnv(QStringLiteral(TOLVINAR_CHAT_ENV_FILE)));
        QVERIFY(!loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE)).isEmpty());
        m_realPort = qgetenv("TOLVINAR_CHAT_PORT");
        qputenv("CHAT_REAL_PORT", m_realPort);
    }
    void cleanup() { qputenv("TOLVINAR_CHAT_PORT", m_realPort); }

    // Two learners with e-mails: both listed, the count, every line once on
    // both sides under the display names, by button and by Enter.
    void twoLearnersTalk()
    {
        Learner ayse(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("ayse@example.org"));
        QCOMPARE(ayse.chat->lbllang1()->text(), QStringLiteral("Lobby"));
        QVERIFY(!ayse.chat->sendEnabled());
        Learner john(QStringLiteral("John Smith"), QStringLiteral("john@example.org"));
        const QStringList both =
            sorted({QStringLiteral("Ayşe Yılmaz"), QStringLiteral("John Smith")});
        QTRY_COMPARE_WITH_TIMEOUT(ayse.names(), both, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(john.names(), both, 10000);
        QCOMPARE(ayse.chat->userCount()->text(), QStringLiteral("Users:2"));
        QCOMPARE(john.chat->userCount()->text(), QStringLiteral("Users:2"));
        QVERIFY(ayse.online() && john.online());
        QVERIFY(ayse.chat->sendEnabled());

        ayse.send(QStringLiteral("Merhaba, nasılsın?"));
        QCOMPARE(ayse.chat->txtMesaj(), QString());
        QCOMPARE(ayse.chat->txtmsgarea(), QString()); // shown only when it comes back
        const QString first = QStringLiteral("Ayşe Yılmaz:Merhaba, nasılsın?\n");
        QTRY_COMPARE(john.chat->txtmsgarea(), first);
        john.send(QStringLiteral("Fine, thanks"), true);
        const QString both2 = first + QStringLiteral("John Smith:Fine, thanks\n");
        QTRY_COMPARE(ayse.chat->txtmsgarea(), both2);
        QTRY_COMPARE(john.chat->txtmsgarea(), both2);
        // And nothing a second time: the room keeps each sender's order, so
        // a copy of an earlier line would come before this last one.
        ayse.send(QStringLiteral("son"));
        const QString all = both2 + QStringLiteral("Ayşe Yılmaz:son\n");
        QTRY_COMPARE(ayse.chat->txtmsgarea(), all);
        QTRY_COMPARE(john.chat->txtmsgarea(), all);

        // The one who leaves is gone from the other's list.
        john.nav.back();
        QTRY_COMPARE_WITH_TIMEOUT(ayse.names(), QStringList{QStringLiteral("Ayşe Yılmaz")}, 5000);
        QCOMPARE(ayse.chat->userCount()->text(), QStringLiteral("Users:1"));
    }

    // Without an e-mail: "Guest" + id in the list, "Guest-" + id in lines.
    void guestIsNamedByClientId()
    {
        Learner ayse(QStringLiteral("Ayşe"), QStringLiteral("a@example.org"));
        Learner guest(QStringLiteral("Misafir"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(ayse.chat->lstClients().size(), 2, 10000);
        QTRY_VERIFY(guest.chat->client() && !guest.chat->client()->clientId().isEmpty());
        const QString id = guest.chat->client()->clientId();
        QCOMPARE(ayse.names(), sorted({QStringLiteral("Ayşe"), QStringLiteral("Guest") + id}));
        QTRY_COMPARE(guest.chat->lstClients().size(), 2);
        guest.send(QStringLiteral("selam"));
        QTRY_COMPARE(ayse.chat->txtmsgarea(), QStringLiteral("Guest-%1:selam\n").arg(id));
        QTRY_COMPARE(guest.chat->txtmsgarea(), QStringLiteral("Guest-%1:selam\n").arg(id));
    }

    // One display name twice: one account, both in the room, both lines
    // under that name.
    void sameDisplayNameSharesOneAccount()
    {
        Learner a(QStringLiteral("Deniz <i>&amp;</i>"), QStringLiteral("d1@example.org"));
        Learner b(QStringLiteral("Deniz <i>&amp;</i>"), QStringLiteral("d2@example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(a.chat->lstClients().size(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(b.chat->lstClients().size(), 2, 10000);
        a.send(QStringLiteral("bir"));
        QTRY_VERIFY(b.chat->txtmsgarea().endsWith(QStringLiteral("bir\n")));
        b.send(QStringLiteral("iki"));
        const QString lines = QStringLiteral("Deniz <i>&amp;</i>:bir\nDeniz <i>&amp;</i>:iki\n");
        QTRY_COMPARE(a.chat->txtmsgarea(), lines);
        QTRY_COMPARE(b.chat->txtmsgarea(), lines);
    }

    // Alone in the room: the count is one; an empty field sends nothing,
    // blanks are sent as they are, markup travels as text.
    void fieldRules()
    {
        Learner me(QStringLiteral("Zeynep"), QStringLiteral("z@example.org"));
        QTRY_VERIFY_WITH_TIMEOUT(me.online(), 10000);
        QCOMPARE(me.chat->userCount()->text(), QStringLiteral("Users:1"));
        me.send(QString());
        me.send(QString(), true);
        me.send(QStringLiteral("   "));
        QCOMPARE(me.chat->txtMesaj(), QString());
        const QString markup =
            QStringLiteral("<b>x</b> <img src=\"http://127.0.0.1:1/a.png\"> <a href=\"x\">y</a>");
        me.send(markup, true);
        const QString expected = QStringLiteral("Zeynep:   \nZeynep:") + markup + u'\n';
        QTRY_COMPARE(me.chat->txtmsgarea(), expected);
        // The empty sends sent nothing: a line sent after them comes back
        // right after the others.
        me.send(QStringLiteral("son"));
        QTRY_COMPARE(me.chat->txtmsgarea(), expected + QStringLiteral("Zeynep:son\n"));
    }

    // Enter before ready: nothing is sent and the field keeps its text.
    void enterBeforeReadyKeepsTheText()
    {
        Learner me(QStringLiteral("Emre"), QStringLiteral("e@example.org"));
        me.send(QStringLiteral("erken"), true);
        QCOMPARE(me.chat->txtMesaj(), QStringLiteral("erken"));
        me.chat->sendMessage_clickHandler();
        QCOMPARE(me.chat->txtMesaj(), QStringLiteral("erken"));
        QTRY_VERIFY_WITH_TIMEOUT(me.online(), 10000);
        QCOMPARE(me.chat->txtMesaj(), QStringLiteral("erken"));
        // Nothing was held back and sent on ready: the first line sent now is
        // the first to come back.
        me.chat->setTxtMesaj(QStringLiteral("şimdi"));
        me.chat->sendMessage_clickHandler();
        QTRY_COMPARE(me.chat->txtmsgarea(), QStringLiteral("Emre:şimdi\n"));
    }

    // Refused: "Offline", a new client 3 s later, the transcript kept; a
    // connection lost after ready counts the same.
    void refusedThenReconnectsKeepingTheTranscript()
    {
        Proxy proxy;
        qputenv("TOLVINAR_CHAT_PORT", QByteArray::number(proxy.port));
        QVERIFY(proxy.up());
        Learner me(QStringLiteral("Kemal"), QStringLiteral("k@example.org"));
        QTRY_VERIFY_WITH_TIMEOUT(me.online(), 10000);
        me.send(QStringLiteral("önce"));
        QTRY_COMPARE(me.chat->txtmsgarea(), QStringLiteral("Kemal:önce\n"));

        proxy.down();
        QTRY_COMPARE_WITH_TIMEOUT(me.chat->lbllang()->text(), QStringLiteral("Offline"), 5000);
        QVERIFY(me.chat->reconnectTimer()->isActive());
        QCOMPARE(me.chat->reconnectTimer()->interval(), 3000);
        // Measured from the refusal the screen acted on, however late a
        // loaded machine delivered it: no new client before the timer fires.
        QElapsedTimer clock;
        clock.start();
        const int due = me.chat->reconnectTimer()->remainingTime();
        me.send(QStringLiteral("ara")); // nowhere to go: kept
        QCOMPARE(me.chat->txtMesaj(), QStringLiteral("ara"));
        me.chat->setTxtMesaj(QString());
        // Still down when the reconnect fires: refused again, and again Offline.
        QPointer<ChatClient> first = me.chat->client();
        QTRY_VERIFY_WITH_TIMEOUT(me.chat->client() != first, 5000);
        QVERIFY2(clock.elapsed() >= due - 50,
                 qPrintable(QStringLiteral("new client after %1 ms, due in %2 ms")
                                .arg(clock.elapsed())
                                .arg(due)));
        QCOMPARE(me.chat->lbllang1()->text(), QStringLiteral("Lobby"));
        QTRY_VERIFY_WITH_TIMEOUT(me.chat->reconnectTimer()->isActive(), 5000);

        QVERIFY(proxy.up());
        QTRY_VERIFY_WITH_TIMEOUT(me.online(), 10000);
        QCOMPARE(me.chat->txtmsgarea(), QStringLiteral("Kemal:önce\n"));
        me.send(QStringLiteral("sonra"));
        QTRY_COMPARE(me.chat->txtmsgarea(), QStringLiteral("Kemal:önce\nKemal:sonra\n"));
    }

    // What is shown of a name and of a line.
    void cleanNameAndLine_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringLiteral("Ayşe Yılmaz") << QStringLiteral("Ayşe Yılmaz")
                               << QStringLiteral("Ayşe Yılmaz");
        QTest::newRow("zero width")
            << QStringLiteral("A\u200By\u200D\uFEFFşe") << QStringLiteral("Ayşe")
            << QStringLiteral("A\u200By\u200D\uFEFFşe");
        QTest::newRow("override") << QStringLiteral("\u202Enimda\u202C") << QStringLiteral("nimda")
                                  << QStringLiteral("nimda");
        QTest::newRow("isolates") << QStringLiteral("a\u2067b\u2069c") << QStringLiteral("abc")
                                  << QStringLiteral("abc");
        QTest::newRow("line breaks") << QStringLiteral("a\nb\r\nc\u2028d\te")
                                     << QStringLiteral("a b c d e") << QStringLiteral("a b  c d e");
        QTest::newRow("blanks") << QStringLiteral("  Ali \u00A0 Veli ")
                                << QStringLiteral("Ali Veli")
                                << QStringLiteral("  Ali \u00A0 Veli ");
        QTest::newRow("decomposed")
            << QStringLiteral("s\u0327") << QStringLiteral("ş") << QStringLiteral("s\u0327");
        QTest::newRow("right to left")
            << QStringLiteral("ليلى") << QStringLiteral("ليلى") << QStringLiteral("ليلى");
    }
    void cleanNameAndLine()
    {
        QFETCH(QString, in);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QCOMPARE(chatWithOthers::cleanName(in), name);
        QCOMPARE(chatWithOthers::cleanLine(in), line);
    }

    // A long line is cut where it is sent and where it is shown, and the
    // transcript keeps the latest lines only.
    void linesAndTranscriptAreBounded()
    {
        const QString max(chatWithOthers::maxLineLength, u'x');
        QCOMPARE(chatWithOthers::cleanLine(max), max);
        QCOMPARE(chatWithOthers::cleanLine(max + u'y'), max + u'…');
        // Characters outside the first plane count once.
        const QString wide =
            QString(chatWithOthers::maxLineLength, QChar(0)).replace(QChar(0), QStringLiteral("😀"));
        QCOMPARE(chatWithOthers::cleanLine(wide), wide);

        Learner me(QStringLiteral("Uzun"), QStringLiteral("uzun@example.org"));
        QTRY_VERIFY_WITH_TIMEOUT(me.online(), 10000);
        me.send(max + QStringLiteral("fazla"));
        QTRY_COMPARE(me.chat->txtmsgarea(), QStringLiteral("Uzun:") + max + u'\n');

        ChatLines lines;
        for (int i = 0; i < ChatLines::maxLines + 20; ++i)
            lines.append(QStringLiteral("n"), QString::number(i), false);
        QCOMPARE(lines.rowCount(), ChatLines::maxLines);
        QCOMPARE(lines.data(lines.index(0), ChatLines::TextRole).toString(), QStringLiteral("20"));
        QVERIFY(lines.transcript().startsWith(QStringLiteral("n:20\nn:21\n")));
    }

    // Leaving during the three seconds: no connection is made afterwards.
    void leavingCancelsThePendingReconnect_data()
    {
        QTest::addColumn<bool>("byHome");
        QTest::newRow("back key") << false;
        QTest::newRow("home picture") << true;
    }
    void leavingCancelsThePendingReconnect()
    {
        QFETCH(bool, byHome);
        FreshDevice device; // the level home reads its own database
        Proxy proxy;        // not listening yet: refused
        qputenv("TOLVINAR_CHAT_PORT", QByteArray::number(proxy.port));
        Learner me(QStringLiteral("Selin"), QStringLiteral("s@example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(me.chat->lbllang()->text(), QStringLiteral("Offline"), 5000);
        QVERIFY(me.chat->reconnectTimer()->isActive());
        const int due = me.chat->reconnectTimer()->remainingTime();
        if (byHome) {
            me.chat->home_clickHandler();
            QCOMPARE(me.nav.activeView()->viewName(), QStringLiteral("giris"));
            QCOMPARE(me.nav.depth(), 4);
            QCOMPARE(me.nav.activeView()->data, me.data);
        } else {
            me.nav.back();
            QCOMPARE(me.nav.depth(), 2);
        }
        QVERIFY(me.chat.isNull() || !me.chat->reconnectTimer()->isActive());
        QVERIFY(proxy.up());
        // Proving that something does not happen takes a bounded wait: past
        // the moment the cancelled reconnect was due, plus time for a
        // loopback connection to be accepted.
        QTest::qWait(due + 300);
        QCOMPARE(proxy.accepted, 0);
    }
};

TOLVINAR_TEST_MAIN(ChatTest)
#include "tst_chat.moc"
