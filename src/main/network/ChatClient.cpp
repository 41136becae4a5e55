#include "ChatClient.h"

#include "main/network/ChatStream.h"
#include "platform/Modules.h"

#include <QByteArray>
#include <QTimer>

#include <csignal>
#include <functional>
#include <utility>

namespace {

// Loaded with the first connection and kept; null when it cannot load.
ChatStreamFactory *chatModule()
{
    static ChatStreamFactory *factory = loadModule<ChatStreamFactory>(
        QStringLiteral(TOLVINAR_CHAT_MODULE_NAME));
    return factory;
}

} // namespace

// One stream of a ChatClient: the guest's anonymous session, or the
// account's (registration, then log-in on the same stream). The protocol
// lives in the chat module; this side bounds the time to ready and hands
// every event to the client on a later turn of the loop.
class ChatSession : public QObject {
public:
    enum class Kind { Guest, Account };

    ChatSession(ChatClient *owner, Kind kind, ChatStreamFactory *module, const QString &domain,
                const QString &host, int port)
        : m_owner(owner), m_kind(kind)
    {
        ChatStream::Events events;
        events.opened = [this] { opened(); };
        events.failed = [this] { fail(); };
        events.presence = [this](ChatStream::RoomKey room, const ChatStream::Presence &p) {
            presence(static_cast<ChatRoom *>(const_cast<void *>(room)), p);
        };
        events.message = [this](ChatStream::RoomKey room, const QString &from,
                                const QString &messageName, bool echo, const QString &line) {
            message(static_cast<ChatRoom *>(const_cast<void *>(room)), from, messageName, echo,
                    line);
        };
        m_stream = module->create(this, domain, host, port, std::move(events));
        m_deadline.setSingleShot(true);
        m_deadline.setTimerType(Qt::PreciseTimer);
        m_deadline.setInterval(ChatClient::readyTimeoutMs);
        connect(&m_deadline, &QTimer::timeout, this, [this] { fail(); });
    }

    // The stream goes before the timer and flags it may still call.
    ~ChatSession() override { delete m_stream; }

    Kind kind() const { return m_kind; }
    bool open() const { return m_open; }
    ChatStream *stream() const { return m_stream; }

    void start()
    {
        m_deadline.start();
        m_stream->start();
    }

    void close()
    {
        m_closing = true;
        m_deadline.stop();
        m_stream->close();
        m_open = false;
    }

    void enterRoom(ChatRoom *room, const QString &domain)
    {
        m_stream->enterRoom(room, room->name() + QStringLiteral("@rooms.") + domain,
                            m_owner->clientId());
    }

private:
    void opened()
    {
        if (m_closing || m_failed)
            return;
        m_deadline.stop();
        m_open = true;
        m_owner->sessionOpened(this);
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

    void presence(ChatRoom *room, const ChatStream::Presence &p)
    {
        ChatOccupant occupant;
        occupant.nick = p.nick;
        occupant.clientId = p.nick;
        occupant.self = p.self;
        occupant.attributes = p.attributes;
        // The room shows each occupant's address: who it is does not rest on
        // the nick it chose.
        const QString host = m_owner->m_host.toLower();
        if (!p.accountServer.isEmpty() && p.accountServer == host) {
            occupant.loggedIn = true;
            occupant.accountUserId = ChatClient::userIdFromAccount(p.accountNode);
        } else if (p.accountServer == QStringLiteral("guest.") + host && !p.accountNode.isEmpty()) {
            occupant.clientId = p.accountNode;
        }
        const bool gone = p.gone;
        QPointer<ChatRoom> guard(room);
        m_owner->post([guard, occupant, gone] {
            if (!guard)
                return;
            ChatRoom *r = guard;
            if (gone) {
                const ChatOccupant was = r->m_occupants.take(occupant.nick);
                Q_EMIT r->occupantRemoved(was.nick.isEmpty() ? occupant : was);
                return;
            }
            const bool known = r->m_occupants.contains(occupant.nick);
            r->m_occupants.insert(occupant.nick, occupant);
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

    void message(ChatRoom *room, const QString &from, const QString &messageName, bool echo,
                 const QString &line)
    {
        QPointer<ChatRoom> guard(room);
        m_owner->post([guard, from, messageName, echo, line] {
            if (!guard)
                return;
            ChatOccupant sender = guard->m_occupants.value(from);
            if (sender.nick.isEmpty()) {
                sender.nick = from;
                sender.clientId = from;
            }
            if (sender.self && !echo)
                return;
            Q_EMIT guard->messageReceived(messageName, sender, line);
        });
    }

    ChatClient *m_owner;
    Kind m_kind;
    ChatStream *m_stream = nullptr;
    QTimer m_deadline;
    bool m_open = false;
    bool m_closing = false;
    bool m_failed = false;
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
    ChatStreamFactory *module = chatModule();
    if (!module) {
        // Nothing can connect: refused, like a server that is not there.
        post([this] { Q_EMIT connectionRefused(); });
        return;
    }
    m_host = host;
    m_port = port;
    m_guest = std::make_unique<ChatSession>(this, ChatSession::Kind::Guest, module,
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
        m_clientId = session->stream()->userName();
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

void ChatClient::logIn(const QString &userId, const QString &password)
{
    if (!m_ready || m_released || m_loginPending || m_loggedIn)
        return;
    m_loginPending = true;
    if (!m_account) {
        m_account = std::make_unique<ChatSession>(this, ChatSession::Kind::Account, chatModule(),
                                                  m_host, m_host, m_port);
        m_account->start();
    }
    m_account->stream()->logIn(accountName(userId), password);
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
        s->stream()->setAttributes(m_attributes);
        if (s == activeSession())
            s->stream()->sendPresenceToRooms();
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
        session->stream()->sendRoomMessage(this, messageName, text, includeSelf);
}
