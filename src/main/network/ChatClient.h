#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ChatRoom;
class ChatSession;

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

// A client of the multi-user room server (XMPP underneath: Prosody with a
// multi-user chat service, through gloox). Everything runs on the caller's
// event loop: the socket is a QTcpSocket, names resolve and connections
// open without blocking, and every event is delivered on a later turn of
// the loop, never from inside the protocol code.
//
// The server's domains follow from the host: accounts on HOST, guests on
// guest.HOST, rooms on rooms.HOST.
class ChatClient : public QObject {
    Q_OBJECT
public:
    // How long a connection may take to become ready (name lookup, TCP,
    // stream, authentication) before it counts as refused.
    static constexpr int readyTimeoutMs = 10000;

    explicit ChatClient(QObject *parent = nullptr);
    ~ChatClient() override; // releases

    // Opens a guest session; ready or connectionRefused follows.
    void connectToServer(const QString &host, int port);
    bool isReady() const { return m_ready; }

    // The server's identity of this client; empty before ready.
    QString clientId() const { return m_clientId; }

    // Logs in to the account of userId with the token the back-end issued
    // for it (accounts need no creation: the token is the account). Joins
    // wait for it; when it fails the client stays a guest.
    void logIn(const QString &userId, const QString &password);

    // Shared with every room the client is in (now and later); an empty
    // value removes the attribute.
    void setAttribute(const QString &name, const QString &value);
    QString attribute(const QString &name) const { return m_attributes.value(name); }

    // The room object at once; the room itself comes into being on the
    // server when the first client joins it. Owned by this client.
    ChatRoom *createRoom(const QString &name);

    // Closes the connection; no event follows. Room objects stay valid but inert.
    void release();

    // Account names on the server: the user id's UTF-8 in hexadecimal, so
    // any text (case, "@", "/", blanks, any script) survives the server's
    // normalisation and comes back exactly.
    static QString accountName(const QString &userId);
    static QString userIdFromAccount(const QString &accountName);

Q_SIGNALS:
    void ready();
    // Refused, unreachable, silent past the ready timeout, dropped, or
    // refused entry to a room.
    void connectionRefused();

private:
    friend class ChatSession;
    friend class ChatRoom;

    ChatSession *activeSession() const;
    void sessionOpened(ChatSession *session);
    void sessionFailed(ChatSession *session);
    void retire(std::unique_ptr<ChatSession> &session);
    void settleLogin(bool loggedIn);
    void sendAttributes();
    void post(std::function<void()> event);

    QString m_host;
    int m_port = 0;
    bool m_ready = false;
    bool m_released = false;
    QString m_clientId;
    QMap<QString, QString> m_attributes;

    std::unique_ptr<ChatSession> m_guest;   // the anonymous session made at connect
    std::unique_ptr<ChatSession> m_account; // the account's session, once asked for
    bool m_loginPending = false;
    bool m_loggedIn = false;

    QList<ChatRoom *> m_rooms;
};

// A room of the server as one client sees it.
class ChatRoom : public QObject {
    Q_OBJECT
public:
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
    friend class ChatClient;
    friend class ChatSession;
    ChatRoom(ChatClient *client, const QString &name);
    void enter(); // joins through the client's active session
    void reset(); // the session it was in has gone

    ChatClient *m_client;
    QString m_name;
    bool m_wantJoin = false;
    bool m_joined = false;
    QPointer<QObject> m_enteredWith;         // the session the room was entered through
    QMap<QString, ChatOccupant> m_occupants; // by nick
    QList<QPair<QString, QString>> m_outbox; // sent before the join completed
};
