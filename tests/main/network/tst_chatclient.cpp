#include "PrivateChatServer.h"
#include "TestMain.h"
#include "main/network/ChatClient.h"
#include "platform/Settings.h"
#include "tst_chat_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {
// The process's resident memory in KiB.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

const QString kRoom = QStringLiteral("TolvinarRoom");
const QString kLine = QStringLiteral("CHAT_MESSAGE");
const QString kEnvFile = QStringLiteral(TOLVINAR_CHAT_ENV_FILE);

// One client in the room, with everything it heard.
struct Learner {
    std::unique_ptr<ChatClient> client = std::make_unique<ChatClient>();
    ChatRoom *room = nullptr;
    QList<QPair<ChatOccupant, QString>> lines;

    // Logs in as userId with password, or with a token of the server's
    // secret for userId when password is empty.
    bool enter(const QString &userId = {}, const QString &password = {})
    {
        QSignalSpy ready(client.get(), &ChatClient::ready);
        client->connectToServer(Settings::chatHost(), Settings::chatPort());
        if (!ready.wait(10000))
            return false;
        if (!userId.isEmpty()) {
            client->logIn(userId, password.isEmpty() ? chatToken(chatTokenSecret(kEnvFile), userId)
                                                     : password);
        }
        client->setAttribute(QStringLiteral("USERNAME"),
                             userId.isEmpty() ? QStringLiteral("Guest") + client->clientId()
                                              : userId);
        room = client->createRoom(kRoom);
        QObject::connect(
            room, &ChatRoom::messageReceived,
            [this](const QString &name, const ChatOccupant &from, const QString &text) {
                if (name == kLine)
                    lines.append({from, text});
            });
        QSignalSpy joined(room, &ChatRoom::joined);
        room->join();
        return joined.wait(10000);
    }

    QStringList names() const
    {
        QStringList out;
        for (const ChatOccupant &o : room->occupants())
            out << o.attribute(QStringLiteral("USERNAME"));
        out.sort();
        return out;
    }
};
} // namespace

class ChatClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(loadChatEnv(kEnvFile)); }

    // An account holder and a guest: each sees both, with their attributes,
    // and every line arrives once on both sides with the sender's identity.
    void accountAndGuestTalk()
    {
        Learner ayse, guest;
        QVERIFY(ayse.enter(QStringLiteral("Ayşe Yılmaz <b>/@")));
        QVERIFY(guest.enter());
        QVERIFY(!guest.client->clientId().isEmpty());
        const QStringList both{QStringLiteral("Ayşe Yılmaz <b>/@"),
                               QStringLiteral("Guest") + guest.client->clientId()};
        QStringList sorted = both;
        sorted.sort();
        QTRY_COMPARE(ayse.names(), sorted);
        QTRY_COMPARE(guest.names(), sorted);

        const QString markup = QStringLiteral("<b>x</b> & <img src=x> 안녕 مرحبا");
        ayse.room->sendMessage(kLine, markup);
        QTRY_COMPARE(guest.lines.size(), 1);
        guest.room->sendMessage(kLine, QStringLiteral("   "));
        QTRY_COMPARE(ayse.lines.size(), 2);
        QTRY_COMPARE(guest.lines.size(), 2);
        // Nothing arrives twice.
        QVERIFY(
            !QTest::qWaitFor([&] { return ayse.lines.size() > 2 || guest.lines.size() > 2; }, 200));
        for (const Learner *l : {&ayse, &guest}) {
            QCOMPARE(l->lines[0].second, markup);
            QVERIFY(l->lines[0].first.loggedIn);
            QCOMPARE(l->lines[0].first.accountUserId, QStringLiteral("Ayşe Yılmaz <b>/@"));
            QCOMPARE(l->lines[1].second, QStringLiteral("   "));
            QVERIFY(!l->lines[1].first.loggedIn);
            QCOMPARE(l->lines[1].first.clientId, guest.client->clientId());
        }

        // Leaving is seen by the one who stays.
        QSignalSpy removed(ayse.room, &ChatRoom::occupantRemoved);
        guest.client->release();
        QVERIFY(removed.wait(5000));
        QCOMPARE(ayse.room->occupants().size(), 1);
        QVERIFY(ayse.room->occupants().first().self);
    }

    // Two clients with one user id share the account and are both in the room.
    void sameUserIdSharesTheAccount()
    {
        Learner a, b;
        QVERIFY(a.enter(QStringLiteral("Mehmet")));
        QVERIFY(b.enter(QStringLiteral("Mehmet")));
        QTRY_COMPARE(a.room->occupants().size(), 2);
        b.room->sendMessage(kLine, QStringLiteral("merhaba"));
        QTRY_COMPARE(a.lines.size(), 1);
        QVERIFY(a.lines[0].first.loggedIn);
        QCOMPARE(a.lines[0].first.accountUserId, QStringLiteral("Mehmet"));
        QVERIFY(a.lines[0].first.clientId != a.client->clientId());
    }

    // One who has no token of the learner's cannot speak as them: the log-in
    // fails, and the room shows a guest, whatever name it gave itself.
    void impostorStaysAGuest()
    {
        Learner ayse, impostor;
        QVERIFY(ayse.enter(QStringLiteral("Ayşe")));
        QVERIFY(impostor.enter(QStringLiteral("Ayşe"), QStringLiteral("0123456789abcdef")));
        impostor.client->setAttribute(QStringLiteral("USERNAME"), QStringLiteral("Ayşe"));
        impostor.room->sendMessage(kLine, QStringLiteral("ben Ayşe"));
        QTRY_COMPARE(ayse.lines.size(), 1);
        const ChatOccupant from = ayse.lines[0].first;
        QVERIFY(!from.loggedIn);
        QVERIFY(from.accountUserId.isEmpty());
        QCOMPARE(from.clientId, impostor.client->clientId());
    }

    void accountNamesRoundTrip_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("case") << QStringLiteral("IŞIK ışık");
        QTest::newRow("jid characters") << QStringLiteral("a@b/c d\\e:f'g\"h&i<j>");
        QTest::newRow("scripts") << QStringLiteral("محمد 김민준 Zoë");
    }
    void accountNamesRoundTrip()
    {
        QFETCH(QString, userId);
        const QString node = ChatClient::accountName(userId);
        QVERIFY(node.contains(QRegularExpression(QStringLiteral("^[0-9a-f]+$"))));
        QCOMPARE(ChatClient::userIdFromAccount(node), userId);
    }

    void refusedPortIsReported()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        ChatClient client;
        QSignalSpy ready(&client, &ChatClient::ready);
        QSignalSpy refused(&client, &ChatClient::connectionRefused);
        client.connectToServer(QStringLiteral("127.0.0.1"), port);
        QVERIFY(refused.wait(5000));
        QCOMPARE(ready.size(), 0);
        QVERIFY(!QTest::qWaitFor([&] { return refused.size() > 1 || !ready.isEmpty(); }, 50));
    }

    // The server refusing entry to a room (here one no client may make) is
    // a refusal like any other, which the screen answers with "Offline"
    // and a new attempt.
    void refusedJoinIsReported()
    {
        ChatClient client;
        QSignalSpy ready(&client, &ChatClient::ready);
        QSignalSpy refused(&client, &ChatClient::connectionRefused);
        client.connectToServer(Settings::chatHost(), Settings::chatPort());
        QVERIFY(ready.wait(10000));
        ChatRoom *room = client.createRoom(QStringLiteral("OwnRoom"));
        QSignalSpy joined(room, &ChatRoom::joined);
        room->join();
        QVERIFY(refused.wait(5000));
        QCOMPARE(joined.size(), 0);
        QCOMPARE(refused.size(), 1);
    }

    // A server that accepts and never speaks ends within the ready timeout.
    void silentServerEndsInBoundedTime()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection,
                [&] { held << silent.nextPendingConnection(); });
        ChatClient client;
        QSignalSpy refused(&client, &ChatClient::connectionRefused);
        QElapsedTimer clock;
        clock.start();
        client.connectToServer(QStringLiteral("127.0.0.1"), silent.serverPort());
        QVERIFY(refused.wait(ChatClient::readyTimeoutMs + 3000));
        QVERIFY(!held.isEmpty());
        QVERIFY(clock.elapsed() >= ChatClient::readyTimeoutMs / 2); // the timeout, nothing else
    }

    // Connections that end, closed by the client or lost, give their memory
    // back: a hundred of them leave the process no bigger than a few did.
    void reconnectsKeepMemoryFlat()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int accepted = 0;
        // Every other connection is cut by the server at once; the rest stay
        // silent until the client lets them go.
        QList<QTcpSocket *> held;
        connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                if (++accepted % 2)
                    s->abort();
                else
                    held << s;
            }
        });
        const auto once = [&] {
            ChatClient client;
            QSignalSpy refused(&client, &ChatClient::connectionRefused);
            const int before = accepted;
            client.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort());
            QVERIFY(QTest::qWaitFor([&] { return accepted > before; }, 5000));
            if (accepted % 2)
                QVERIFY(refused.wait(5000));
            client.release();
        };
        const auto settle = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            qDeleteAll(held);
            held.clear();
        };
        for (int i = 0; i < 10; ++i)
            once();
        settle();
        const qint64 start = residentKiB();
        QVERIFY(start > 0);
        for (int i = 0; i < 100; ++i) {
            once();
            settle();
        }
        const qint64 grown = residentKiB() - start;
        qInfo("resident memory after 100 connections: %lld KiB more", grown);
        QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
    }

    // Over TLS as in production (STARTTLS required): a stream goes on only
    // with a certificate trusted for the server's name, and then carries
    // the room as before.
    void startTlsStreams()
    {
        const QString certs = QStringLiteral(TOLVINAR_SOURCE_DIR "/tests/main/network/chat-tls");
        PrivateChatServer server({{QStringLiteral("TOLVINAR_CHAT_CERTIFICATES"), certs}});
        QVERIFY(server.start());
        const QByteArray realPort = qgetenv("TOLVINAR_CHAT_PORT");
        const auto back = qScopeGuard([&] {
            qputenv("TOLVINAR_CHAT_PORT", realPort);
            qunsetenv("TOLVINAR_CHAT_CA_FILE");
        });
        QVERIFY(loadChatEnv(server.envFile()));

        {
            // Only the system's authorities: this certificate is not trusted.
            ChatClient client;
            QSignalSpy ready(&client, &ChatClient::ready);
            QSignalSpy refused(&client, &ChatClient::connectionRefused);
            client.connectToServer(Settings::chatHost(), Settings::chatPort());
            QVERIFY(refused.wait(10000));
            QCOMPARE(ready.size(), 0);
        }

        qputenv("TOLVINAR_CHAT_CA_FILE",
                QFile::encodeName(certs + QStringLiteral("/localhost.crt")));
        Learner guest, ayse;
        QVERIFY(guest.enter());
        QVERIFY(ayse.enter(QStringLiteral("Ayşe"),
                           chatToken(chatTokenSecret(server.envFile()), QStringLiteral("Ayşe"))));
        ayse.room->sendMessage(kLine, QStringLiteral("şifreli"));
        QTRY_COMPARE(guest.lines.size(), 1);
        QCOMPARE(guest.lines[0].second, QStringLiteral("şifreli"));
        QVERIFY(guest.lines[0].first.loggedIn);
    }

    // Released before the server answered: no event ever comes.
    void releaseSilencesTheClient()
    {
        ChatClient client;
        QSignalSpy ready(&client, &ChatClient::ready);
        QSignalSpy refused(&client, &ChatClient::connectionRefused);
        client.connectToServer(Settings::chatHost(), Settings::chatPort());
        client.release();
        QVERIFY(!QTest::qWaitFor([&] { return ready.size() + refused.size() > 0; }, 500));
    }
};

TOLVINAR_TEST_MAIN(ChatClientTest)
#include "tst_chatclient.moc"
