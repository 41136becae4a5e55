#pragma once

#include "main/network/ChatInterfaces.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

// A room of the server as one client sees it. Made by ChatClient::createRoom
// and owned by that client.
class ChatRoom : public QObject, public ChatRoomEvents {
    Q_OBJECT
public:
    ChatRoom(ChatRoomHost &host, const QString &name);

    QString name() const { return m_name; }

    // Enters the room (no password); joined follows.
    void join();
    bool isJoined() const { return m_joined; }

    // Everyone in the room, this client included, in no defined order.
    QList<ChatOccupant> occupants() const { return m_occupants.values(); }

    // A named message with one text argument to every occupant; the sender
    // gets it back too when includeSelf is on.
    void sendMessage(const QString &messageName, const QString &text, bool includeSelf = true);

Q_SIGNALS:
    void joined();
    void occupantAdded(const ChatOccupant &occupant);
    void occupantRemoved(const ChatOccupant &occupant);
    void messageReceived(const QString &messageName, const ChatOccupant &sender,
                         const QString &text);

private:
    // Told only through ChatRoomEvents.
    void occupantChanged(const ChatOccupant &occupant, bool gone) override;
    void lineReceived(const QString &from, const QString &messageName, bool echo,
                      const QString &text) override;
    void sessionGone() override;
    void loginSettled() override;

    void enter(); // joins through the client's active session
    void applyPresence(const ChatOccupant &occupant, bool gone);
    void deliver(const QString &from, const QString &messageName, bool echo, const QString &text);

    ChatRoomHost &m_host;
    QString m_name;
    bool m_wantJoin = false;
    bool m_joined = false;
    QPointer<ChatChannel> m_enteredWith;     // the session the room was entered through
    QMap<QString, ChatOccupant> m_occupants; // by nick
    QList<QPair<QString, QString>> m_outbox; // sent before the join completed
};
