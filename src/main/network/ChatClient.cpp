#include "ChatClient.h"

#include <QByteArray>
#include <QHash>
#include <QTcpSocket>
#include <QTimer>

#include <gloox/client.h>
#include <gloox/connectionbase.h>
#include <gloox/connectionlistener.h>
#include <gloox/loghandler.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/mucroomhandler.h>
#include <gloox/presence.h>
#include <gloox/registration.h>
#include <gloox/registrationhandler.h>
#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace {

const std::string kNs = "urn:tolvinar:chat";
const int kExtAttributes = gloox::ExtUser + 71;
const int kExtEvent = gloox::ExtUser + 72;

std::string utf8(const QString &s)
{
    return s.toStdString();
}
QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// The client's shared attributes, carried in every presence it sends.
class AttributesExt : public gloox::StanzaExtension {
public:
    explicit AttributesExt(const gloox::Tag *tag = nullptr) : StanzaExtension(kExtAttributes)
    {
        if (!tag)
            return;
        for (const gloox::Tag *t : tag->findChildren("attribute"))
            values[text(t->findAttribute("name"))] = text(t->cdata());
    }
    explicit AttributesExt(const QMap<QString, QString> &v)
        : StanzaExtension(kExtAttributes), values(v)
    {
    }
    const std::string &filterString() const override
    {
        static const std::string f = "/presence/attributes[@xmlns='" + kNs + "']";
        return f;
    }
    gloox::StanzaExtension *newInstance(const gloox::Tag *tag) const override
    {
        return new AttributesExt(tag);
    }
    gloox::Tag *tag() const override
    {
        auto *t = new gloox::Tag("attributes", gloox::XMLNS, kNs);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            (new gloox::Tag(t, "attribute", "name", utf8(it.key())))->setCData(utf8(it.value()));
        return t;
    }
    gloox::StanzaExtension *clone() const override { return new AttributesExt(values); }

    QMap<QString, QString> values;
};

// The name of a room message and whether its sender wants it back.
class EventExt : public gloox::StanzaExtension {
public:
    explicit EventExt(const gloox::Tag *tag = nullptr) : StanzaExtension(kExtEvent)
    {
        if (!tag)
            return;
        name = text(tag->findAttribute("name"));
        echo = tag->findAttribute("echo") != "0";
    }
    EventExt(const QString &n, bool e) : StanzaExtension(kExtEvent), name(n), echo(e) {}
    const std::string &filterString() const override
    {
        static const std::string f = "/message/event[@xmlns='" + kNs + "']";
        return f;
    }
    gloox::StanzaExtension *newInstance(const gloox::Tag *tag) const override
    {
        return new EventExt(tag);
    }
    gloox::Tag *tag() const override
    {
        auto *t = new gloox::Tag("event", gloox::XMLNS, kNs);
        t->addAttribute("name", utf8(name));
        if (!echo)
            t->addAttribute("echo", "0");
        return t;
    }
    gloox::StanzaExtension *clone() const override { return new EventExt(name, echo); }

    QString name;
    bool echo = true;
};

// gloox's transport over a QTcpSocket: gloox writes through send(); bytes
// that arrive are handed to gloox from the socket's readyRead. Nothing
// here ever waits.
class QtConnection : public QObject, public gloox::ConnectionBase {
public:
    QtConnection(gloox::ConnectionDataHandler *handler, const QString &host, int port)
        : ConnectionBase(handler), m_host(host), m_qport(port)
    {
        m_server = utf8(host);
        m_port = port;
    }
    ~QtConnection() override { dropSocket(); }

    gloox::ConnectionError connect() override
    {
        if (m_state != gloox::StateDisconnected)
            return gloox::ConnNoError;
        m_state = gloox::StateConnecting;
        m_socket = new QTcpSocket(this);
        QObject::connect(m_socket, &QTcpSocket::connected, this, [this] {
            m_state = gloox::StateConnected;
            m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (m_handler)
                m_handler->handleConnect(this);
        });
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] {
            while (m_socket && m_socket->bytesAvailable() > 0) {
                const QByteArray bytes = m_socket->readAll();
                m_in += bytes.size();
                if (m_handler)
                    m_handler->handleReceivedData(this, bytes.toStdString());
            }
        });
        QObject::connect(m_socket, &QTcpSocket::errorOccurred, this,
                         [this](QAbstractSocket::SocketError error) { lost(error); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, this,
                         [this] { lost(QAbstractSocket::RemoteHostClosedError); });
        m_socket->connectToHost(m_host, quint16(m_qport));
        return gloox::ConnNoError;
    }
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    bool send(const std::string &data) override
    {
        if (!m_socket || m_state != gloox::StateConnected)
            return false;
        m_out += long(data.size());
        return m_socket->write(data.data(), qint64(data.size())) == qint64(data.size());
    }
    void disconnect() override
    {
        dropSocket();
        m_state = gloox::StateDisconnected;
    }
    void getStatistics(long &totalIn, long &totalOut) override
    {
        totalIn = m_in;
        totalOut = m_out;
    }
    gloox::ConnectionBase *newInstance() const override
    {
        return new QtConnection(m_handler, m_host, m_qport);
    }

private:
    void lost(QAbstractSocket::SocketError error)
    {
        if (!m_socket)
            return;
        dropSocket();
        m_state = gloox::StateDisconnected;
        if (m_handler)
            m_handler->handleDisconnect(this, error == QAbstractSocket::ConnectionRefusedError
                                                  ? gloox::ConnConnectionRefused
                                                  : gloox::ConnIoError);
    }
    void dropSocket()
    {
        if (!m_socket)
            return;
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater(); // may be inside its own signal
        m_socket = nullptr;
    }

    QString m_host;
    int m_qport;
    QTcpSocket *m_socket = nullptr;
    long m_in = 0;
    long m_out = 0;
};

class StderrLog : public gloox::LogHandler {
public:
    void handleLog(gloox::LogLevel, gloox::LogArea area, const std::string &message) override
    {
        const char *dir = area == gloox::LogAreaXmlIncoming   ? "<<"
                          : area == gloox::LogAreaXmlOutgoing ? ">>"
                                                              : "--";
        std::fprintf(stderr, "chat %s %s\n", dir, message.c_str());
    }
};

bool logWanted()
{
    return qEnvironmentVariableIsSet("TOLVINAR_CHAT_LOG");
}

} // namespace

// One XMPP stream of a ChatClient: the guest's anonymous session, or the
// account's (registration, then log-in on the same stream).
class ChatSession : public QObject,
                    public gloox::ConnectionListener,
                    public gloox::RegistrationHandler,
                    public gloox::MUCRoomHandler {
public:
    enum class Kind { Guest, Account };

    ChatSession(ChatClient *owner, Kind kind, const QString &domain, const QString &host, int port)
        : m_owner(owner), m_kind(kind)
    {
        m_client = std::make_unique<gloox::Client>(utf8(domain));
        m_client->setConnectionImpl(new QtConnection(m_client.get(), host, port));
        // Plain stream on the configured port; STARTTLS when the server offers
        // it, and then only with a certificate the system trusts.
        m_client->setTls(gloox::TLSOptional);
        m_client->setCACerts({"/etc/ssl/certs/ca-certificates.crt"});
        m_client->setCompression(false);
        m_client->disableRoster();
        m_client->setPresence(gloox::Presence::Unavailable, 0); // no presence to the server
        m_client->registerStanzaExtension(new AttributesExt());
        m_client->registerStanzaExtension(new EventExt());
        m_client->registerConnectionListener(this);
        if (logWanted())
            m_client->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll,
                                                       &m_log);
        m_deadline.setSingleShot(true);
        m_deadline.setTimerType(Qt::PreciseTimer);
        m_deadline.setInterval(ChatClient::readyTimeoutMs);
        connect(&m_deadline, &QTimer::timeout, this, [this] { fail(); });
    }

    ~ChatSession() override
    {
        // Rooms first: they unregister from the client that is still there.
        m_rooms.clear();
        m_registration.reset();
        m_client.reset();
    }

    Kind kind() const { return m_kind; }
    bool open() const { return m_open; }
    gloox::Client *client() const { return m_client.get(); }

    void start()
    {
        m_deadline.start();
        m_client->connect(false);
    }

    // Account session: register first, then log in on the same stream.
    void registerThenLogIn(const QString &node, const QString &password)
    {
        m_registerNode = node;
        m_registerPassword = password;
        m_registerWanted = true;
    }
    void logIn(const QString &node, const QString &password)
    {
        m_loginNode = node;
        m_loginPassword = password;
        m_loginWanted = true;
        if (m_streamUp && !m_registerWanted && !m_loginSent)
            sendLogIn();
    }

    void close()
    {
        m_closing = true;
        m_deadline.stop();
        for (auto &entry : m_rooms) {
            if (m_open)
                entry.second->leave();
        }
        if (m_client)
            m_client->disconnect();
        m_open = false;
    }

    void enterRoom(ChatRoom *room, const QString &domain)
    {
        const gloox::JID nick(utf8(room->name()) + "@rooms." + utf8(domain) + "/" +
                              utf8(m_owner->clientId()));
        auto muc = std::make_unique<gloox::MUCRoom>(m_client.get(), nick, this);
        gloox::MUCRoom *raw = muc.get();
        m_rooms[room] = std::move(muc);
        m_roomOf[raw] = room;
        raw->join();
    }

    void sendPresenceToRooms()
    {
        for (auto &entry : m_rooms)
            entry.second->setPresence(gloox::Presence::Available);
    }

    void sendRoomMessage(ChatRoom *room, const QString &messageName, const QString &line,
                         bool includeSelf)
    {
        auto it = m_rooms.find(room);
        if (it == m_rooms.end() || !m_open)
            return;
        gloox::Message msg(gloox::Message::Groupchat,
                           it->second->name() + "@" + it->second->service(), utf8(line));
        msg.addExtension(new EventExt(messageName, includeSelf));
        m_client->send(msg);
    }

    // gloox::ConnectionListener
    void onConnect() override
    {
        if (m_closing)
            return;
        if (!m_client->authed()) {
            // An account stream before log-in: register, or log in at once.
            m_streamUp = true;
            if (m_registerWanted) {
                m_registration = std::make_unique<gloox::Registration>(m_client.get());
                m_registration->registerRegistrationHandler(this);
                gloox::RegistrationFields fields;
                fields.username = utf8(m_registerNode);
                fields.password = utf8(m_registerPassword);
                m_registration->createAccount(gloox::Registration::FieldUsername |
                                                  gloox::Registration::FieldPassword,
                                              fields);
            } else if (m_loginWanted) {
                sendLogIn();
            } else {
                fail();
            }
            return;
        }
        m_deadline.stop();
        m_open = true;
        m_owner->sessionOpened(this);
    }
    void onDisconnect(gloox::ConnectionError) override
    {
        if (m_closing)
            return;
        fail();
    }
    bool onTLSConnect(const gloox::CertInfo &info) override { return info.status == gloox::CertOk; }

    // gloox::RegistrationHandler: whatever the answer, the log-in follows.
    void handleRegistrationFields(const gloox::JID &, int, std::string) override {}
    void handleAlreadyRegistered(const gloox::JID &) override {}
    void handleRegistrationResult(const gloox::JID &, gloox::RegistrationResult) override
    {
        m_registerWanted = false;
        if (m_loginWanted)
            sendLogIn();
    }
    void handleDataForm(const gloox::JID &, const gloox::DataForm &) override {}
    void handleOOB(const gloox::JID &, const gloox::OOB &) override {}

    // gloox::MUCRoomHandler
    void handleMUCParticipantPresence(gloox::MUCRoom *muc,
                                      const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence &presence) override
    {
        ChatRoom *room = m_roomOf.value(muc);
        if (!room || !participant.nick)
            return;
        ChatOccupant occupant;
        occupant.clientId = text(participant.nick->resource());
        occupant.self = (participant.flags & gloox::UserSelf) != 0;
        if (const auto *attrs = presence.findExtension<AttributesExt>(kExtAttributes))
            occupant.attributes = attrs->values;
        if (participant.jid && text(participant.jid->server()) == m_owner->m_host.toLower()) {
            occupant.loggedIn = true;
            occupant.accountUserId =
                ChatClient::userIdFromAccount(text(participant.jid->username()));
        }
        const bool gone = presence.subtype() == gloox::Presence::Unavailable;
        QPointer<ChatRoom> guard(room);
        m_owner->post([guard, occupant, gone] {
            if (!guard)
                return;
            ChatRoom *r = guard;
            if (gone) {
                const ChatOccupant was = r->m_occupants.take(occupant.clientId);
                Q_EMIT r->occupantRemoved(was.clientId.isEmpty() ? occupant : was);
                return;
            }
            const bool known = r->m_occupants.contains(occupant.clientId);
            r->m_occupants.insert(occupant.clientId, occupant);
            if (!known)
                Q_EMIT r->occupantAdded(occupant);
            if (occupant.self && !r->m_joined) {
                r->m_joined = true;
                const auto outbox = std::exchange(r->m_outbox, {});
                for (const auto &line : outbox)
                    r->sendMessage(line.first, line.second);
                Q_EMIT r->joined();
            }
        });
    }
    void handleMUCMessage(gloox::MUCRoom *muc, const gloox::Message &msg, bool priv) override
    {
        ChatRoom *room = m_roomOf.value(muc);
        if (!room || priv || msg.subtype() != gloox::Message::Groupchat)
            return;
        const auto *event = msg.findExtension<EventExt>(kExtEvent);
        if (!event)
            return;
        const QString from = text(msg.from().resource());
        const QString messageName = event->name;
        const bool echo = event->echo;
        const QString line = text(msg.body());
        QPointer<ChatRoom> guard(room);
        m_owner->post([guard, from, messageName, echo, line] {
            if (!guard)
                return;
            ChatOccupant sender = guard->m_occupants.value(from);
            if (sender.clientId.isEmpty())
                sender.clientId = from;
            if (sender.self && !echo)
                return;
            Q_EMIT guard->messageReceived(messageName, sender, line);
        });
    }
    bool handleMUCRoomCreation(gloox::MUCRoom *) override { return false; } // instant rooms
    void handleMUCSubject(gloox::MUCRoom *, const std::string &, const std::string &) override {}
    void handleMUCInviteDecline(gloox::MUCRoom *, const gloox::JID &, const std::string &) override
    {
    }
    void handleMUCError(gloox::MUCRoom *, gloox::StanzaError) override {}
    void handleMUCInfo(gloox::MUCRoom *, int, const std::string &, const gloox::DataForm *) override
    {
    }
    void handleMUCItems(gloox::MUCRoom *, const gloox::Disco::ItemList &) override {}

private:
    void sendLogIn()
    {
        m_loginSent = true;
        m_client->setUsername(utf8(m_loginNode));
        m_client->setPassword(utf8(m_loginPassword));
        m_client->login();
    }
    void fail()
    {
        if (m_closing || m_failed)
            return;
        m_failed = true;
        m_deadline.stop();
        m_open = false;
        m_owner->sessionFailed(this);
    }

    ChatClient *m_owner;
    Kind m_kind;
    std::unique_ptr<gloox::Client> m_client;
    std::unique_ptr<gloox::Registration> m_registration;
    std::map<ChatRoom *, std::unique_ptr<gloox::MUCRoom>> m_rooms;
    QHash<gloox::MUCRoom *, ChatRoom *> m_roomOf;
    QTimer m_deadline;
    StderrLog m_log;
    bool m_streamUp = false;
    bool m_open = false;
    bool m_closing = false;
    bool m_failed = false;
    bool m_registerWanted = false;
    bool m_loginWanted = false;
    bool m_loginSent = false;
    QString m_registerNode;
    QString m_registerPassword;
    QString m_loginNode;
    QString m_loginPassword;
};

ChatClient::ChatClient(QObject *parent) : QObject(parent)
{
    // A write to a socket the server has closed must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

ChatClient::~ChatClient()
{
    release();
    qDeleteAll(m_rooms);
}

void ChatClient::post(std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            if (!m_released)
                event();
        },
        Qt::QueuedConnection);
}

void ChatClient::connectToServer(const QString &host, int port)
{
    if (m_guest || m_released)
        return;
    m_host = host;
    m_port = port;
    m_guest = std::make_unique<ChatSession>(this, ChatSession::Kind::Guest,
                                            QStringLiteral("guest.") + host, host, port);
    m_guest->start();
}

ChatSession *ChatClient::activeSession() const
{
    if (m_loggedIn && m_account && m_account->open())
        return m_account.get();
    return m_guest && m_guest->open() ? m_guest.get() : nullptr;
}

void ChatClient::sessionOpened(ChatSession *session)
{
    if (session->kind() == ChatSession::Kind::Guest) {
        m_clientId = text(session->client()->jid().username());
        post([this] {
            m_ready = true;
            Q_EMIT ready();
        });
        return;
    }
    // The account's session takes over from the guest's.
    post([this] { settleLogin(true); });
}

void ChatClient::sessionFailed(ChatSession *session)
{
    if (session->kind() == ChatSession::Kind::Account) {
        const bool wasActive = m_loggedIn;
        post([this, wasActive] {
            retire(m_account);
            if (wasActive)
                Q_EMIT connectionRefused();
            else
                settleLogin(false);
        });
        return;
    }
    // The guest session: before ready a refusal; afterwards a drop, which
    // matters only while it carries the rooms.
    const bool matters = !m_ready || !m_loggedIn;
    post([this, matters] {
        retire(m_guest);
        for (ChatRoom *room : std::as_const(m_rooms)) {
            if (!m_loggedIn)
                room->reset();
        }
        if (matters)
            Q_EMIT connectionRefused();
    });
}

void ChatClient::settleLogin(bool loggedIn)
{
    if (!m_loginPending)
        return;
    m_loginPending = false;
    m_loggedIn = loggedIn;
    if (loggedIn) {
        // The guest stream has done its part (the client id); its rooms move.
        retire(m_guest);
    }
    for (ChatRoom *room : std::as_const(m_rooms)) {
        if (room->m_wantJoin && !room->m_joined)
            room->enter();
    }
}

void ChatClient::retire(std::unique_ptr<ChatSession> &session)
{
    if (!session)
        return;
    session->close();
    // Deleted on a later turn: the caller may be inside its socket's signal.
    session.release()->deleteLater();
}

void ChatClient::createAccount(const QString &userId, const QString &password)
{
    if (!m_ready || m_released || m_account)
        return;
    m_account =
        std::make_unique<ChatSession>(this, ChatSession::Kind::Account, m_host, m_host, m_port);
    m_account->registerThenLogIn(accountName(userId), password);
    m_account->start();
}

void ChatClient::logIn(const QString &userId, const QString &password)
{
    if (!m_ready || m_released || m_loginPending || m_loggedIn)
        return;
    m_loginPending = true;
    if (!m_account) {
        m_account =
            std::make_unique<ChatSession>(this, ChatSession::Kind::Account, m_host, m_host, m_port);
        m_account->start();
    }
    m_account->logIn(accountName(userId), password);
}

void ChatClient::setAttribute(const QString &name, const QString &value)
{
    if (value.isEmpty())
        m_attributes.remove(name);
    else
        m_attributes.insert(name, value);
    sendAttributes();
}

void ChatClient::sendAttributes()
{
    for (ChatSession *s : {m_guest.get(), m_account.get()}) {
        if (!s)
            continue;
        s->client()->removePresenceExtension(kExtAttributes);
        s->client()->addPresenceExtension(new AttributesExt(m_attributes));
        if (s == activeSession())
            s->sendPresenceToRooms();
    }
}

ChatRoom *ChatClient::createRoom(const QString &name)
{
    auto *room = new ChatRoom(this, name);
    m_rooms.append(room);
    return room;
}

void ChatClient::release()
{
    if (m_released)
        return;
    m_released = true;
    retire(m_account);
    retire(m_guest);
    for (ChatRoom *room : std::as_const(m_rooms))
        room->reset();
}

QString ChatClient::accountName(const QString &userId)
{
    return QString::fromLatin1(userId.toUtf8().toHex());
}

QString ChatClient::userIdFromAccount(const QString &accountName)
{
    return QString::fromUtf8(QByteArray::fromHex(accountName.toLatin1()));
}

ChatRoom::ChatRoom(ChatClient *client, const QString &name)
    : QObject(nullptr), m_client(client), m_name(name)
{
}

void ChatRoom::join()
{
    if (m_wantJoin)
        return;
    m_wantJoin = true;
    if (!m_client->m_loginPending)
        enter();
}

void ChatRoom::enter()
{
    ChatSession *session = m_client->activeSession();
    if (!session || m_client->m_released)
        return;
    m_enteredWith = session;
    session->enterRoom(this, m_client->m_host);
}

void ChatRoom::reset()
{
    m_joined = false;
    m_occupants.clear();
    m_outbox.clear();
}

void ChatRoom::sendMessage(const QString &messageName, const QString &text, bool includeSelf)
{
    if (m_client->m_released)
        return;
    if (!m_joined) {
        if (m_wantJoin && includeSelf)
            m_outbox.append({messageName, text});
        return;
    }
    auto *session = static_cast<ChatSession *>(m_enteredWith.data());
    if (session)
        session->sendRoomMessage(this, messageName, text, includeSelf);
}
