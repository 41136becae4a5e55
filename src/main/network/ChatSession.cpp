/*
 * Runs one chat stream for its owner and reports its outcome: opened before the deadline, or
 * failed. Room events skip the owner and go straight to the room whose pointer served as the key.
 * Once m_closing or m_failed is set nothing clears it, so a session is used for one connection.
 */
#include "ChatSession.h"

#include "main/network/ChatStream.h"
#include "platform/Logging.h"

#include <utility>

namespace {

// The key must have been made from a ChatRoomEvents pointer, as in enterRoom. One made from a
// derived class pointer could hold another address, and this cast would not adjust it.
ChatRoomEvents *roomOf(ChatStream::RoomKey key)
{
    return static_cast<ChatRoomEvents *>(const_cast<void *>(key));
}

} // namespace

ChatSession::ChatSession(ChatSessionOwner &owner, Kind kind, ChatStreamFactory *module,
                         const QString &domain, const QString &host, int port, int readyTimeoutMs)
    : m_owner(owner), m_kind(kind), m_host(host)
{
    ChatStream::Events events;
    events.opened = [this] { opened(); };
    events.failed = [this] { fail("refused or dropped"); };
    events.presence = [this](ChatStream::RoomKey room, const ChatStream::Presence &p) {
        ChatOccupant occupant;
        occupant.nick = p.nick;
        occupant.clientId = p.nick;
        occupant.self = p.self;
        occupant.attributes = p.attributes;
        // The room shows each occupant's address: who it is does not rest on
        // the nick it chose.
        const QString server = m_host.toLower();
        // With host Chat.example, an address at chat.example is a logged-in account, while abc at
        // guest.chat.example only gets abc as its clientId. Otherwise the nick stays as clientId.
        if (!p.accountServer.isEmpty() && p.accountServer == server) {
            occupant.loggedIn = true;
            occupant.accountUserId = ChatAccounts::userIdFromAccount(p.accountNode);
        } else if (p.accountServer == QStringLiteral("guest.") + server &&
                   !p.accountNode.isEmpty()) {
            occupant.clientId = p.accountNode;
        }
        roomOf(room)->occupantChanged(occupant, p.gone);
    };
    events.message = [](ChatStream::RoomKey room, const QString &from, const QString &messageName,
                        bool echo, const QString &line) {
        roomOf(room)->lineReceived(from, messageName, echo, line);
    };
    m_stream = module->create(this, domain, host, port, std::move(events));
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setInterval(readyTimeoutMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail("not ready in time"); });
}

ChatSession::~ChatSession()
{
    // As a child of this object the stream would otherwise be deleted by the QObject base, after
    // the members are gone.
    delete m_stream;
}

void ChatSession::start()
{
    // Armed first: if the stream opened within start(), a timer started afterwards would later
    // fail an open session.
    m_deadline.start();
    m_stream->start();
}

void ChatSession::close()
{
    // Set before the stream closes, so that opened and fail ignore whatever it still reports.
    m_closing = true;
    m_deadline.stop();
    m_stream->close();
    m_open = false;
}

void ChatSession::enterRoom(ChatRoomEvents *room, const QString &name, const QString &nick)
{
    m_stream->enterRoom(room, name + QStringLiteral("@rooms.") + m_host, nick);
}

void ChatSession::sendRoomMessage(ChatRoomEvents *room, const QString &messageName,
                                  const QString &text, bool includeSelf)
{
    m_stream->sendRoomMessage(room, messageName, text, includeSelf);
}

void ChatSession::opened()
{
    if (m_closing || m_failed)
        return;
    m_deadline.stop();
    m_open = true;
    m_owner.sessionOpened(this);
}

void ChatSession::fail(const char *why)
{
    if (m_closing || m_failed)
        return;
    qCDebug(lcChat, "%s session to %s: %s", m_kind == Kind::Guest ? "guest" : "account",
            qPrintable(m_host), why);
    // Set before the owner is told, so a session reports failure at most once. A drop after
    // opening also ends here, so sessionFailed can follow sessionOpened.
    m_failed = true;
    m_deadline.stop();
    m_open = false;
    m_owner.sessionFailed(this);
}
