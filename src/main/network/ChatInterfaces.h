#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// The chat client, its sessions and its rooms know each other only through
// these: a session tells a room what it hears without knowing the room, a
// room asks its client for a way in without knowing the sessions.

// Account names on the server: the user id's UTF-8 in hexadecimal, so any
// text (case, "@", "/", blanks, any script) survives the server's
// normalisation and comes back exactly.
namespace ChatAccounts {
inline QString accountName(const QString &userId)
{
    return QString::fromLatin1(userId.toUtf8().toHex());
}
inline QString userIdFromAccount(const QString &accountName)
{
    return QString::fromUtf8(QByteArray::fromHex(accountName.toLatin1()));
}
} // namespace ChatAccounts

// One occupant of a room as the room last saw it.
struct ChatOccupant {
    // The client's identity on the server: for a guest, as the server vouches
    // for it (its address), whatever name it took in the room.
    QString clientId;
    QString nick;                      // its name in the room
    QMap<QString, QString> attributes; // shared attributes (e.g. "USERNAME"), as it set them
    QString accountUserId;             // the user id it logged in with; empty for guests
    bool loggedIn = false;
    bool self = false;

    QString attribute(const QString &name) const { return attributes.value(name); }
};

// What the client and the session a room is in tell the room. The session
// calls from inside the protocol code; the room defers what it does.
class ChatRoomEvents {
public:
    virtual void occupantChanged(const ChatOccupant &occupant, bool gone) = 0;
    // A named line from the occupant of that nick, and whether its sender
    // wants it back.
    virtual void lineReceived(const QString &from, const QString &messageName, bool echo,
                              const QString &text) = 0;
    virtual void sessionGone() = 0;  // the session it was in has gone
    virtual void loginSettled() = 0; // joins that waited for a log-in may go

protected:
    ~ChatRoomEvents() = default;
};

// The session a room was entered through, as the room sees it: a QObject,
// so the room notices when it has gone.
class ChatChannel : public QObject {
public:
    using QObject::QObject;
    virtual void sendRoomMessage(ChatRoomEvents *room, const QString &messageName,
                                 const QString &text, bool includeSelf) = 0;
};

class ChatSession;

// What a session tells the client that made it: from inside the protocol
// code, so the client defers what it does.
class ChatSessionOwner {
public:
    virtual void sessionOpened(ChatSession *session) = 0;
    virtual void sessionFailed(ChatSession *session) = 0;

protected:
    ~ChatSessionOwner() = default;
};

// What a room asks of the client that made it.
class ChatRoomHost {
public:
    virtual bool released() const = 0;
    virtual bool joinsWait() const = 0; // a log-in is under way
    // Enters the room named through the session that carries rooms now; that
    // session, or null when there is none.
    virtual ChatChannel *enterRoom(ChatRoomEvents *room, const QString &name) = 0;
    // Runs event on a later turn of the loop, unless released by then.
    virtual void post(std::function<void()> event) = 0;

protected:
    ~ChatRoomHost() = default;
};
