/*
 * Runs a guest session and, after a log-in, an account session on one chat server, and tells the
 * rooms when the session carrying them changes or goes. The order is connectToServer(), ready,
 * logIn(); a log-in before ready is ignored. Sessions report through sessionOpened() and
 * sessionFailed(), whose effects post() puts off to a later turn. The flags for ready, pending,
 * logged in and released decide which calls take effect, and release() is final.
 */
#include "ChatClient.h"

#include "main/network/ChatSession.h"
#include "main/network/ChatStream.h"
#include "platform/Modules.h"

#include <functional>
#include <utility>

namespace {

// Loaded with the first connection and kept; null when it cannot load.
ChatStreamFactory *chatModule()
{
    // Initialised once per process, so a failed load stays null and is not tried again.
    static ChatStreamFactory *factory =
        loadModule<ChatStreamFactory>(QStringLiteral(TOLVINAR_CHAT_MODULE_NAME));
    return factory;
}

} // namespace

ChatClient::ChatClient(QObject *parent) : QObject(parent) {}

ChatClient::~ChatClient()
{
    // Before the rooms are deleted, since release() still calls sessionGone on each of them.
    release();
    qDeleteAll(m_rooms);
}

void ChatClient::post(std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            // Tested when the event runs, not when it is posted, so a release() in between
            // silences it.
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
    m_guest =
        std::make_unique<ChatSession>(asSessionOwner(), ChatSession::Kind::Guest, module,
                                      QStringLiteral("guest.") + host, host, port, readyTimeoutMs);
    m_guest->start();
}

ChatSession *ChatClient::activeSession() const
{
    // An account session can be open before settleLogin() has run; until then the guest's still
    // carries the rooms.
    if (m_loggedIn && m_account && m_account->open())
        return m_account.get();
    return m_guest && m_guest->open() ? m_guest.get() : nullptr;
}

ChatChannel *ChatClient::enterRoom(ChatRoomEvents *room, const QString &name)
{
    ChatSession *session = activeSession();
    if (!session || m_released)
        return nullptr;
    session->enterRoom(room, name, m_clientId);
    return session;
}

void ChatClient::tellRooms(void (ChatRoomEvents::*event)())
{
    for (ChatRoomEvents *room : std::as_const(m_rooms))
        (room->*event)();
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
        // The loss of a logged-in account is a refusal; a failed log-in only settles, and the
        // guest session stays.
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
        // After a log-in the rooms no longer depend on the guest session.
        if (!m_loggedIn)
            tellRooms(&ChatRoomEvents::sessionGone);
        if (matters)
            Q_EMIT connectionRefused();
    });
}

void ChatClient::settleLogin(bool loggedIn)
{
    if (!m_loginPending)
        return;
    // Changed before the rooms are told, because joinsWait() and activeSession() read these flags
    // when a room joins in response.
    m_loginPending = false;
    m_loggedIn = loggedIn;
    if (loggedIn) {
        // The guest stream has done its part (the client id); its rooms move.
        retire(m_guest);
    }
    tellRooms(&ChatRoomEvents::loginSettled);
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
    // A failed log-in leaves this null, so the next try builds a new session.
    if (!m_account) {
        m_account =
            std::make_unique<ChatSession>(asSessionOwner(), ChatSession::Kind::Account,
                                          chatModule(), m_host, m_host, m_port, readyTimeoutMs);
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
    // Both sessions get the attributes, but only the one carrying the rooms announces them.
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
    auto *room = new ChatRoom(*this, name);
    m_rooms.append(room);
    return room;
}

void ChatClient::release()
{
    if (m_released)
        return;
    // Set first, so enterRoom() already answers null when the rooms hear sessionGone. They are
    // called directly because post() would now drop the event.
    m_released = true;
    retire(m_account);
    retire(m_guest);
    tellRooms(&ChatRoomEvents::sessionGone);
}
