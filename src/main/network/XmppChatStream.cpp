// The chat module: XMPP streams through gloox behind the ChatStream interface.
#include "ChatStream.h"

#include <QByteArray>
#include <QHash>
#include <QTcpSocket>

#include <gloox/client.h>
#include <gloox/connectionbase.h>
#include <gloox/connectionlistener.h>
#include <gloox/loghandler.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/mucroomhandler.h>
#include <gloox/presence.h>
#include <gloox/stanzaextension.h>
#include <gloox/tag.h>
#include <gloox/tlsbase.h>

#include <gnutls/gnutls.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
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
        // On a later turn: a write in send() can fail, and gloox is not to
        // hear of it from inside its own send.
        QObject::connect(
            m_socket, &QTcpSocket::errorOccurred, this,
            [this, socket = m_socket](QAbstractSocket::SocketError error) {
                if (m_socket == socket)
                    lost(error);
            },
            Qt::QueuedConnection);
        QObject::connect(
            m_socket, &QTcpSocket::disconnected, this,
            [this, socket = m_socket] {
                if (m_socket == socket)
                    lost(QAbstractSocket::RemoteHostClosedError);
            },
            Qt::QueuedConnection);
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
        const bool taken = m_socket->write(data.data(), qint64(data.size())) == qint64(data.size());
        // Out now, not on the loop's next turn.
        m_socket->flush();
        return taken;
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

// The process's TLS credentials: the system's trusted certificates, and
// those of the PEM file TOLVINAR_CHAT_CA_FILE names (a chat server with a
// certificate of its own authority), parsed once and kept for the life of
// the process. gloox's own TLS parses a new set for every stream and loses
// one at each disconnect (about 3.5 MB with the system's bundle), so the
// streams here use these instead.
gnutls_certificate_credentials_t sharedCredentials()
{
    static std::map<QByteArray, gnutls_certificate_credentials_t> kept;
    const QByteArray caFile = qgetenv("TOLVINAR_CHAT_CA_FILE");
    const auto found = kept.find(caFile);
    if (found != kept.end())
        return found->second;
    gnutls_certificate_credentials_t c = nullptr;
    if (gnutls_certificate_allocate_credentials(&c) != GNUTLS_E_SUCCESS)
        return nullptr;
    gnutls_certificate_set_x509_system_trust(c);
    if (!caFile.isEmpty())
        gnutls_certificate_set_x509_trust_file(c, caFile.constData(), GNUTLS_X509_FMT_PEM);
    kept.emplace(caFile, c);
    return c;
}

// STARTTLS for one stream over the shared credentials: a client session
// that checks the server's certificate against the system's trust and the
// stream's domain; gloox hands it the bytes and takes the results.
class SharedCredentialsTls : public gloox::TLSBase {
public:
    SharedCredentialsTls(gloox::TLSHandler *handler, const std::string &server)
        : TLSBase(handler, server)
    {
        init();
    }
    ~SharedCredentialsTls() override { drop(); }

    bool init(const std::string & = gloox::EmptyString, const std::string & = gloox::EmptyString,
              const gloox::StringList & = gloox::StringList()) override
    {
        drop();
        const gnutls_certificate_credentials_t credentials = sharedCredentials();
        if (!credentials || gnutls_init(&m_session, GNUTLS_CLIENT) != GNUTLS_E_SUCCESS) {
            m_session = nullptr;
            return false;
        }
        gnutls_set_default_priority(m_session);
        gnutls_credentials_set(m_session, GNUTLS_CRD_CERTIFICATE, credentials);
        gnutls_server_name_set(m_session, GNUTLS_NAME_DNS, m_server.data(), m_server.size());
        gnutls_session_set_verify_cert(m_session, m_server.c_str(), 0);
        gnutls_transport_set_ptr(m_session, this);
        gnutls_transport_set_push_function(m_session, &SharedCredentialsTls::push);
        gnutls_transport_set_pull_function(m_session, &SharedCredentialsTls::pull);
        m_valid = true;
        return true;
    }

    bool encrypt(const std::string &data) override
    {
        if (!m_session)
            return false;
        if (!m_secure) {
            handshake();
            return true;
        }
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = gnutls_record_send(m_session, data.data() + sent, data.size() - sent);
            if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED)
                continue;
            if (n < 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    int decrypt(const std::string &data) override
    {
        if (!m_session)
            return 0;
        m_in.append(data);
        if (!m_secure) {
            handshake();
            return int(data.size());
        }
        char buffer[16384];
        for (;;) {
            const size_t before = m_in.size();
            const ssize_t n = gnutls_record_recv(m_session, buffer, sizeof buffer);
            if (n > 0) {
                m_handler->handleDecryptedData(this, std::string(buffer, size_t(n)));
                continue;
            }
            // A message of the session itself (a ticket) answers "again"
            // with bytes still to read; go on while the bytes go down.
            if ((n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) && !m_in.empty() &&
                m_in.size() < before)
                continue;
            break; // wants more bytes, or the stream's end, which the socket reports
        }
        return int(data.size());
    }

    // As gloox's own: the stream is over, and the object is ready for the next.
    void cleanup() override { init(); }

    bool handshake() override
    {
        if (!m_session)
            return false;
        const int result = gnutls_handshake(m_session);
        if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED ||
            (result < 0 && !gnutls_error_is_fatal(result)))
            return true;
        if (result < 0) {
            m_certInfo.status = gloox::CertInvalid;
            m_handler->handleHandshakeResult(this, false, m_certInfo);
            return false;
        }
        m_secure = true;
        m_certInfo = {};
        m_certInfo.status = gloox::CertOk; // the handshake verified it
        m_certInfo.chain = true;
        m_certInfo.server = m_server;
        if (const char *p = gnutls_protocol_get_name(gnutls_protocol_get_version(m_session)))
            m_certInfo.protocol = p;
        if (const char *c = gnutls_cipher_get_name(gnutls_cipher_get(m_session)))
            m_certInfo.cipher = c;
        if (const char *m = gnutls_mac_get_name(gnutls_mac_get(m_session)))
            m_certInfo.mac = m;
        m_handler->handleHandshakeResult(this, true, m_certInfo);
        return true;
    }

    void setCACerts(const gloox::StringList &cacerts) override { m_cacerts = cacerts; }
    void setClientCert(const std::string &key, const std::string &certs) override
    {
        m_clientKey = key;
        m_clientCerts = certs;
    }

private:
    void drop()
    {
        if (m_session)
            gnutls_deinit(m_session);
        m_session = nullptr;
        m_secure = false;
        m_valid = false;
        m_in.clear();
    }

    static ssize_t push(gnutls_transport_ptr_t self, const void *data, size_t size)
    {
        auto *tls = static_cast<SharedCredentialsTls *>(self);
        tls->m_handler->handleEncryptedData(tls,
                                            std::string(static_cast<const char *>(data), size));
        return ssize_t(size);
    }
    static ssize_t pull(gnutls_transport_ptr_t self, void *data, size_t size)
    {
        auto *tls = static_cast<SharedCredentialsTls *>(self);
        if (tls->m_in.empty()) {
            gnutls_transport_set_errno(tls->m_session, EAGAIN);
            return -1;
        }
        const size_t n = std::min(size, tls->m_in.size());
        std::memcpy(data, tls->m_in.data(), n);
        tls->m_in.erase(0, n);
        return ssize_t(n);
    }

    gnutls_session_t m_session = nullptr;
    std::string m_in;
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

// One XMPP stream: a guest's anonymous session, or an account's log-in.
class XmppChatStream : public QObject,
                       public ChatStream,
                       public gloox::ConnectionListener,
                       public gloox::MUCRoomHandler {
public:
    XmppChatStream(QObject *parent, const QString &domain, const QString &host, int port,
                   Events events)
        : QObject(parent), m_events(std::move(events))
    {
        m_client = std::make_unique<gloox::Client>(utf8(domain));
        m_client->setConnectionImpl(new QtConnection(m_client.get(), host, port));
        // Plain stream on the configured port; STARTTLS when the server offers
        // it, and then only with a certificate the system trusts for domain.
        m_client->setTls(gloox::TLSOptional);
        m_client->setEncryptionImpl(new SharedCredentialsTls(m_client.get(), utf8(domain)));
        m_client->setCompression(false);
        m_client->disableRoster();
        m_client->setPresence(gloox::Presence::Unavailable, 0); // no presence to the server
        dropUnreadExtensions();
        m_client->registerStanzaExtension(new AttributesExt());
        m_client->registerStanzaExtension(new EventExt());
        m_client->registerConnectionListener(this);
        if (logWanted())
            m_client->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll,
                                                       &m_log);
    }

    ~XmppChatStream() override
    {
        m_closing = true;
        // Rooms first: they unregister from the client that is still there.
        m_rooms.clear();
        m_client.reset();
    }

    void start() override { m_client->connect(false); }

    void logIn(const QString &node, const QString &password) override
    {
        m_loginNode = node;
        m_loginPassword = password;
        m_loginWanted = true;
        if (m_streamUp && !m_loginSent)
            sendLogIn();
    }

    void close() override
    {
        m_closing = true;
        for (auto &entry : m_rooms) {
            if (m_open)
                entry.second->leave();
        }
        if (m_client)
            m_client->disconnect();
        m_open = false;
    }

    QString userName() const override { return text(m_client->jid().username()); }

    void setAttributes(const QMap<QString, QString> &attributes) override
    {
        m_client->removePresenceExtension(kExtAttributes);
        m_client->addPresenceExtension(new AttributesExt(attributes));
    }

    void sendPresenceToRooms() override
    {
        for (auto &entry : m_rooms)
            entry.second->setPresence(gloox::Presence::Available);
    }

    void enterRoom(RoomKey room, const QString &roomAddress, const QString &nick) override
    {
        const gloox::JID jid(utf8(roomAddress) + "/" + utf8(nick));
        auto muc = std::make_unique<gloox::MUCRoom>(m_client.get(), jid, this);
        dropUnreadExtensions(); // a room registers its own
        gloox::MUCRoom *raw = muc.get();
        m_rooms[room] = std::move(muc);
        m_roomAddress.insert_or_assign(room, jid.bareJID());
        m_roomOf[raw] = room;
        raw->join();
    }

    void sendRoomMessage(RoomKey room, const QString &messageName, const QString &line,
                         bool includeSelf) override
    {
        auto it = m_rooms.find(room);
        if (it == m_rooms.end() || !m_open)
            return;
        gloox::Message msg(gloox::Message::Groupchat, m_roomAddress.at(room), utf8(line));
        msg.addExtension(new EventExt(messageName, includeSelf));
        m_client->send(msg);
    }

    // gloox::ConnectionListener
    void onConnect() override
    {
        if (m_closing)
            return;
        if (!m_client->authed()) {
            // An account stream before log-in.
            m_streamUp = true;
            if (m_loginWanted) {
                sendLogIn();
            } else {
                fail();
            }
            return;
        }
        m_open = true;
        m_client->removeStanzaExtension(gloox::ExtResourceBind); // bound by now
        m_events.opened();
    }
    void onDisconnect(gloox::ConnectionError) override
    {
        if (m_closing)
            return;
        fail();
    }
    bool onTLSConnect(const gloox::CertInfo &info) override { return info.status == gloox::CertOk; }

    // gloox::MUCRoomHandler
    void handleMUCParticipantPresence(gloox::MUCRoom *muc,
                                      const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence &presence) override
    {
        const auto room = m_roomOf.find(muc);
        if (room == m_roomOf.end() || !participant.nick)
            return;
        Presence p;
        p.nick = text(participant.nick->resource());
        p.self = (participant.flags & gloox::UserSelf) != 0;
        if (const auto *attrs = presence.findExtension<AttributesExt>(kExtAttributes))
            p.attributes = attrs->values;
        if (participant.jid) {
            p.accountNode = text(participant.jid->username());
            p.accountServer = text(participant.jid->server());
        }
        p.gone = presence.subtype() == gloox::Presence::Unavailable;
        m_events.presence(room.value(), p);
    }
    void handleMUCMessage(gloox::MUCRoom *muc, const gloox::Message &msg, bool priv) override
    {
        const auto room = m_roomOf.find(muc);
        if (room == m_roomOf.end() || priv || msg.subtype() != gloox::Message::Groupchat)
            return;
        const auto *event = msg.findExtension<EventExt>(kExtEvent);
        if (!event)
            return;
        m_events.message(room.value(), text(msg.from().resource()), event->name, event->echo,
                         text(msg.body()));
    }
    bool handleMUCRoomCreation(gloox::MUCRoom *) override { return false; } // instant rooms
    void handleMUCSubject(gloox::MUCRoom *, const std::string &, const std::string &) override {}
    void handleMUCInviteDecline(gloox::MUCRoom *, const gloox::JID &, const std::string &) override
    {
    }
    // The room refused us (entry, or a line): the stream is no use to the
    // caller any more, which treats it as a refusal.
    void handleMUCError(gloox::MUCRoom *muc, gloox::StanzaError) override
    {
        if (m_closing || !m_roomOf.contains(muc))
            return;
        fail();
    }
    void handleMUCInfo(gloox::MUCRoom *, int, const std::string &, const gloox::DataForm *) override
    {
    }
    void handleMUCItems(gloox::MUCRoom *, const gloox::Disco::ItemList &) override {}

private:
    // gloox matches every incoming stanza against the filter of every
    // registered extension, parsing each filter anew: most of a line's cost
    // on arrival. Only those the chat reads stay: resource binding until the
    // stream is open, and the room's presence details. A room's error needs
    // no details (any error is a refusal), and a ping, which no server of
    // the chat sends, is then answered with an error, which shows the
    // client alive just as well.
    void dropUnreadExtensions()
    {
        static constexpr int kept[] = {gloox::ExtResourceBind, gloox::ExtMUCUser};
        for (int ext = gloox::ExtNone + 1; ext < gloox::ExtUser; ++ext) {
            if (std::find(std::begin(kept), std::end(kept), ext) == std::end(kept))
                m_client->removeStanzaExtension(ext);
        }
    }

    void sendLogIn()
    {
        m_loginSent = true;
        m_client->setUsername(utf8(m_loginNode));
        m_client->setPassword(utf8(m_loginPassword));
        m_client->login();
    }
    void fail()
    {
        m_open = false;
        m_events.failed();
    }

    Events m_events;
    std::unique_ptr<gloox::Client> m_client;
    std::map<RoomKey, std::unique_ptr<gloox::MUCRoom>> m_rooms;
    // Each room's address, prepared once: a JID made from text runs stringprep.
    std::map<RoomKey, gloox::JID> m_roomAddress;
    QHash<gloox::MUCRoom *, RoomKey> m_roomOf;
    StderrLog m_log;
    bool m_streamUp = false;
    bool m_open = false;
    bool m_closing = false;
    bool m_loginWanted = false;
    bool m_loginSent = false;
    QString m_loginNode;
    QString m_loginPassword;
};

} // namespace

class XmppChatStreamFactory : public QObject, public ChatStreamFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ChatStreamFactory_iid)
    Q_INTERFACES(ChatStreamFactory)
public:
    ChatStream *create(QObject *parent, const QString &domain, const QString &host, int port,
                       ChatStream::Events events) override
    {
        return new XmppChatStream(parent, domain, host, port, std::move(events));
    }
};

#include "XmppChatStream.moc"
