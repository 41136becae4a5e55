#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

// The protocol half of a chat connection: one XMPP stream. It lives in a
// module of its own, loaded with the first connection, so the XMPP and TLS
// libraries are not loaded before the first screen. Plain interfaces: the
// module sees nothing of the application. Events come from inside the
// protocol code (the socket's signals); the receiver defers what it does.
class ChatStream {
public:
    // Rooms are named by a key of the caller's choosing.
    using RoomKey = const void *;

    // One occupant's presence in a room.
    struct Presence {
        QString nick; // the occupant's name in the room
        QMap<QString, QString> attributes;
        QString accountNode;   // the real identity's user part, when the room shows it
        QString accountServer; // and its server
        bool self = false;
        bool gone = false; // left the room
    };

    struct Events {
        std::function<void()> opened; // authenticated, ready for rooms
        // refused, dropped, refused entry to a room, or nothing left to do
        std::function<void()> failed;
        std::function<void(RoomKey, const Presence &)> presence;
        // A named room message, and whether its sender wants it back.
        std::function<void(RoomKey, const QString &from, const QString &messageName, bool echo,
                           const QString &text)>
            message;
    };

    virtual ~ChatStream() = default;

    // Opens the stream without blocking.
    virtual void start() = 0;
    virtual void logIn(const QString &node, const QString &password) = 0;
    // Leaves the rooms and closes; no event follows.
    virtual void close() = 0;

    // The server's name for this stream's user; empty before opened.
    virtual QString userName() const = 0;

    // Carried in every presence sent from now on.
    virtual void setAttributes(const QMap<QString, QString> &attributes) = 0;
    virtual void sendPresenceToRooms() = 0;

    // Joins room@service under nick.
    virtual void enterRoom(RoomKey room, const QString &roomAddress, const QString &nick) = 0;
    virtual void sendRoomMessage(RoomKey room, const QString &messageName, const QString &text,
                                 bool includeSelf) = 0;
};

class ChatStreamFactory {
public:
    virtual ~ChatStreamFactory() = default;
    // A stream to host:port for domain, a child of parent that goes with it.
    virtual ChatStream *create(QObject *parent, const QString &domain, const QString &host,
                               int port, ChatStream::Events events) = 0;
};

#define ChatStreamFactory_iid "org.tolvinar.ChatStreamFactory/1"
Q_DECLARE_INTERFACE(ChatStreamFactory, ChatStreamFactory_iid)
