/*
 * Keeps one client's view of a room: who is in it, and whether the join has completed. The
 * stream's events arrive through the ChatRoomEvents overrides, are posted to the host, and only
 * then change state and emit signals. A join counts as complete when this client's own presence
 * comes back, and lines sent before that wait in m_outbox.
 */
#include "ChatRoom.h"

#include <utility>

ChatRoom::ChatRoom(ChatRoomHost &host, const QString &name)
    : QObject(nullptr), m_host(host), m_name(name)
{
}

void ChatRoom::join()
{
    if (m_wantJoin)
        return;
    m_wantJoin = true;
    if (!m_host.joinsWait())
        enter();
}

void ChatRoom::enter()
{
    if (m_host.released())
        return;
    if (ChatChannel *session = m_host.enterRoom(this, m_name))
        m_enteredWith = session;
}

void ChatRoom::sessionGone()
{
    // m_wantJoin stays set, so the next loginSettled enters the room again.
    m_joined = false;
    m_occupants.clear();
    m_outbox.clear();
}

void ChatRoom::loginSettled()
{
    if (m_wantJoin && !m_joined)
        enter();
}

void ChatRoom::sendMessage(const QString &messageName, const QString &text, bool includeSelf)
{
    if (m_host.released())
        return;
    if (!m_joined) {
        // Only lines with includeSelf on are kept, as the outbox does not store the flag and the
        // replay sends with its default, true.
        if (m_wantJoin && includeSelf)
            m_outbox.append({messageName, text});
        return;
    }
    if (m_enteredWith)
        m_enteredWith->sendRoomMessage(this, messageName, text, includeSelf);
}

void ChatRoom::occupantChanged(const ChatOccupant &occupant, bool gone)
{
    QPointer<ChatRoom> guard(this);
    m_host.post([guard, occupant, gone] {
        if (guard)
            guard->applyPresence(occupant, gone);
    });
}

void ChatRoom::lineReceived(const QString &from, const QString &messageName, bool echo,
                            const QString &text)
{
    QPointer<ChatRoom> guard(this);
    m_host.post([guard, from, messageName, echo, text] {
        if (guard)
            guard->deliver(from, messageName, echo, text);
    });
}

void ChatRoom::applyPresence(const ChatOccupant &occupant, bool gone)
{
    if (gone) {
        // take gives an empty occupant for an unknown nick; the event's own data is then reported
        // instead.
        const ChatOccupant was = m_occupants.take(occupant.nick);
        Q_EMIT occupantRemoved(was.nick.isEmpty() ? occupant : was);
        return;
    }
    const bool known = m_occupants.contains(occupant.nick);
    m_occupants.insert(occupant.nick, occupant);
    if (!known)
        Q_EMIT occupantAdded(occupant);
    if (occupant.self && !m_joined) {
        m_joined = true;
        // m_joined is already true here, otherwise sendMessage would put each line back in the
        // outbox.
        const auto outbox = std::exchange(m_outbox, {});
        for (const auto &line : outbox)
            sendMessage(line.first, line.second);
        Q_EMIT joined();
    }
}

void ChatRoom::deliver(const QString &from, const QString &messageName, bool echo,
                       const QString &text)
{
    ChatOccupant sender = m_occupants.value(from);
    if (sender.nick.isEmpty()) {
        sender.nick = from;
        sender.clientId = from;
    }
    // The room returns a sender's own line too; without echo it is dropped here.
    if (sender.self && !echo)
        return;
    Q_EMIT messageReceived(messageName, sender, text);
}
