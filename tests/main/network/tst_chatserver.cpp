// The room server as an attacker's client sees it: raw XMPP, past the
// application's client.
#include "PrivateChatServer.h"
#include "TestMain.h"
#include "platform/Settings.h"
#include "tst_chat_env.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

namespace {
const QString kRoom = QStringLiteral("tolvinarroom@rooms.localhost");

// One raw client stream; everything received is kept, and each wait looks
// at what came after the previous one's match.
class RawXmpp {
public:
    bool open(const QString &domain, int port = Settings::chatPort())
    {
        m_domain = domain;
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (!m_socket.waitForConnected(5000))
            return false;
        QObject::connect(&m_socket, &QTcpSocket::readyRead,
                         [this] { m_in += QString::fromUtf8(m_socket.readAll()); });
        return restart();
    }
    void send(const QString &xml) { m_socket.write(xml.toUtf8()); }
    // The first match of pattern in what arrived since the last match.
    QRegularExpressionMatch waitFor(const QString &pattern, int ms = 5000)
    {
        const QRegularExpression re(pattern);
        QRegularExpressionMatch m;
        const bool found = QTest::qWaitFor(
            [&] {
                m = re.match(m_in, m_seen);
                return m.hasMatch();
            },
            ms);
        if (found)
            m_seen = m.capturedEnd();
        return m;
    }
    bool restart()
    {
        send(QStringLiteral("<?xml version='1.0'?><stream:stream to='%1' xmlns='jabber:client' "
                            "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>")
                 .arg(m_domain));
        return waitFor(QStringLiteral("</stream:features>")).hasMatch();
    }
    // Signs in (PLAIN when a node is given, else ANONYMOUS) and binds: the
    // stream's address, or an empty text when refused.
    QString signIn(const QString &node = {}, const QString &password = {})
    {
        if (node.isEmpty()) {
            send(QStringLiteral(
                "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='ANONYMOUS'/>"));
        } else {
            const QByteArray plain = '\0' + node.toUtf8() + '\0' + password.toUtf8();
            send(QStringLiteral("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' "
                                "mechanism='PLAIN'>%1</auth>")
                     .arg(QString::fromLatin1(plain.toBase64())));
        }
        if (waitFor(QStringLiteral("<(success|failure)"), 5000).captured(1) != u"success")
            return {};
        if (!restart())
            return {};
        send(QStringLiteral(
            "<iq type='set' id='bind'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></iq>"));
        return waitFor(QStringLiteral("<jid>([^<]+)</jid>")).captured(1);
    }
    // The type of the answer to the iq of this id ("result" or "error").
    QString iq(const QString &id, const QString &xml)
    {
        send(xml);
        return attribute(waitFor(QStringLiteral("<iq\\b[^>]*\\bid='%1'[^>]*>").arg(id)).captured(0),
                         "type");
    }
    // Enters the room as nick: the own presence's affiliation and role.
    QString join(const QString &room, const QString &nick)
    {
        send(QStringLiteral("<presence to='%1/%2'><x xmlns='http://jabber.org/protocol/muc'/>"
                            "</presence>")
                 .arg(room, nick));
        const auto m = waitFor(QStringLiteral("<presence[^>]*from='%1/%2'[^>]*>(.*?)</presence>")
                                   .arg(QRegularExpression::escape(room), nick));
        const QString body = m.captured(1);
        if (!m.hasMatch() || body.contains(QLatin1String("<error")))
            return QStringLiteral("refused");
        const QString item =
            QRegularExpression(QStringLiteral("<item\\b[^>]*>")).match(body).captured(0);
        return attribute(item, "affiliation") + u'/' + attribute(item, "role");
    }
    // An attribute's value in a start tag (the server orders them freely).
    static QString attribute(const QString &tag, const char *name)
    {
        return QRegularExpression(QStringLiteral("\\b%1='([^']*)'").arg(QLatin1String(name)))
            .match(tag)
            .captured(1);
    }

    // True once the server has closed the stream for a policy of its own.
    bool refused(int ms = 5000)
    {
        return waitFor(QStringLiteral("<policy-violation"), ms).hasMatch();
    }

private:
    QTcpSocket m_socket;
    QString m_domain;
    QString m_in;
    qsizetype m_seen = 0;
};

const QString kEnvFile = QStringLiteral(TOLVINAR_CHAT_ENV_FILE);
} // namespace

class ChatServerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(loadChatEnv(kEnvFile)); }

    // The first one into the empty room is an ordinary participant: every
    // owner's or admin's act is refused, no other room can be made, and
    // the next one still walks in.
    void newcomerCannotOwnOrChangeTheRoom()
    {
        RawXmpp first;
        QVERIFY(first.open(QStringLiteral("guest.localhost")));
        const QString jid = first.signIn();
        QVERIFY(!jid.isEmpty());
        QCOMPARE(first.join(kRoom, QStringLiteral("first")), QStringLiteral("none/participant"));

        const QString owner = QStringLiteral("http://jabber.org/protocol/muc#owner");
        const QString admin = QStringLiteral("http://jabber.org/protocol/muc#admin");
        const QList<QPair<QString, QString>> acts{
            {QStringLiteral("get-config"), QStringLiteral("<query xmlns='%1'/>").arg(owner)},
            {QStringLiteral("lock"),
             QStringLiteral(
                 "<query xmlns='%1'><x xmlns='jabber:x:data' type='submit'>"
                 "<field var='FORM_TYPE'><value>http://jabber.org/protocol/muc#roomconfig</value>"
                 "</field><field var='muc#roomconfig_membersonly'><value>1</value></field>"
                 "<field var='muc#roomconfig_passwordprotectedroom'><value>1</value></field>"
                 "<field var='muc#roomconfig_roomsecret'><value>x</value></field></x></query>")
                 .arg(owner)},
            {QStringLiteral("destroy"),
             QStringLiteral("<query xmlns='%1'><destroy/></query>").arg(owner)},
            {QStringLiteral("make-self-owner"),
             QStringLiteral("<query xmlns='%1'><item affiliation='owner' jid='%2'/></query>")
                 .arg(admin, jid.section(u'/', 0, 0))},
            {QStringLiteral("ban-a-host"),
             QStringLiteral(
                 "<query xmlns='%1'><item affiliation='outcast' jid='localhost'/></query>")
                 .arg(admin)},
        };
        for (const auto &act : acts) {
            QCOMPARE(first.iq(act.first, QStringLiteral("<iq type='set' id='%1' to='%2'>%3</iq>")
                                             .arg(act.first, kRoom, act.second)),
                     QStringLiteral("error"));
        }
        QCOMPARE(first.join(QStringLiteral("ownroom@rooms.localhost"), QStringLiteral("first")),
                 QStringLiteral("refused"));

        RawXmpp next;
        QVERIFY(next.open(QStringLiteral("guest.localhost")));
        QVERIFY(!next.signIn().isEmpty());
        QCOMPARE(next.join(kRoom, QStringLiteral("next")), QStringLiteral("none/participant"));
    }

    // An account is entered only with a token the back-end signed for that
    // very account and that has not ended; nobody makes, or changes the
    // password of, an account in band.
    void accountNeedsItsOwnLiveToken_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        const QByteArray secret = chatTokenSecret(kEnvFile);
        const QString ayse = QStringLiteral("Ayşe");
        QTest::newRow("its token") << chatToken(secret, ayse) << true;
        QTest::newRow("another's token") << chatToken(secret, QStringLiteral("Ayse")) << false;
        QTest::newRow("ended") << chatToken(secret, ayse, -5) << false;
        QTest::newRow("other secret") << chatToken("not the secret", ayse) << false;
        QTest::newRow("a shared password") << QStringLiteral("0123456789abcdef") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void accountNeedsItsOwnLiveToken()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        RawXmpp c;
        QVERIFY(c.open(QStringLiteral("localhost")));
        const QString node = ChatClient::accountName(QStringLiteral("Ayşe"));
        const QString jid = c.signIn(node, password);
        QCOMPARE(!jid.isEmpty(), accepted);
        if (!accepted)
            return;
        QVERIFY(jid.startsWith(node + u'@'));
        const QString change =
            QStringLiteral("<iq type='set' id='pw'><query xmlns='jabber:iq:register'><username>"
                           "%1</username><password>mine</password></query></iq>")
                .arg(node);
        QCOMPARE(c.iq(QStringLiteral("pw"), change), QStringLiteral("error"));
        QCOMPARE(c.iq(QStringLiteral("rm"), QStringLiteral("<iq type='set' id='rm'><query "
                                                           "xmlns='jabber:iq:register'><remove/>"
                                                           "</query></iq>")),
                 QStringLiteral("error"));
    }

    // One address gets so many streams at once and so many guest sign-ins
    // (a burst, then a few a minute); a server of its own with small limits.
    void limitsPerAddress()
    {
        PrivateChatServer server(
            {{QStringLiteral("TOLVINAR_CHAT_MAX_CONNECTIONS"), QStringLiteral("3")},
             {QStringLiteral("TOLVINAR_CHAT_GUEST_BURST"), QStringLiteral("2")},
             {QStringLiteral("TOLVINAR_CHAT_GUESTS_PER_MINUTE"), QStringLiteral("1")}});
        QVERIFY(server.start());
        const int port = server.port();

        // Guests: two at once, the third is closed after it signed in.
        std::vector<std::unique_ptr<RawXmpp>> guests;
        for (int i = 0; i < 3; ++i) {
            guests.push_back(std::make_unique<RawXmpp>());
            QVERIFY(guests.back()->open(QStringLiteral("guest.localhost"), port));
            guests.back()->signIn();
        }
        QVERIFY(guests[2]->refused());
        QVERIFY(!guests[0]->refused(200) && !guests[1]->refused(0));
        guests.clear();

        // Streams: three at once; the fourth is closed, and once one ends
        // there is room again.
        std::vector<std::unique_ptr<RawXmpp>> streams;
        for (int i = 0; i < 4; ++i) {
            streams.push_back(std::make_unique<RawXmpp>());
            streams.back()->open(QStringLiteral("localhost"), port);
        }
        QVERIFY(streams[3]->refused());
        streams.erase(streams.begin());
        QVERIFY(QTest::qWaitFor(
            [&] {
                RawXmpp again;
                return again.open(QStringLiteral("localhost"), port) && !again.refused(100);
            },
            5000));
    }

    void noRegistrationInBand()
    {
        RawXmpp c;
        QVERIFY(c.open(QStringLiteral("localhost")));
        QCOMPARE(c.iq(QStringLiteral("reg"),
                      QStringLiteral("<iq type='set' id='reg'><query xmlns='jabber:iq:register'>"
                                     "<username>%1</username><password>x</password></query></iq>")
                          .arg(ChatClient::accountName(QStringLiteral("Yeni")))),
                 QStringLiteral("error"));
    }
};

TOLVINAR_TEST_MAIN(ChatServerTest)
#include "tst_chatserver.moc"
