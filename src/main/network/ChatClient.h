#pragma once

#include "main/network/ChatInterfaces.h"
#include "main/network/ChatRoom.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ChatSession;

// A client of the multi-user room server (XMPP underneath: Prosody with a
// multi-user chat service, through gloox). Everything runs on the caller's
// event loop: the socket is a QTcpSocket, names resolve and connections
// open without blocking, and every event is delivered on a later turn of
// the loop, never from inside the protocol code.
//
// The server's domains follow from the host: accounts on HOST, guests on
// guest.HOST, rooms on rooms.HOST.
class ChatClient : public QObject, private ChatSessionOwner, private ChatRoomHost {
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

    static QString accountName(const QString &userId) { return ChatAccounts::accountName(userId); }
    static QString userIdFromAccount(const QString &accountName)
    {
        return ChatAccounts::userIdFromAccount(accountName);
    }

Q_SIGNALS:
    void ready();
    // Refused, unreachable, silent past the ready timeout, dropped, or
    // refused entry to a room.
    void connectionRefused();

private:
    // ChatSessionOwner
    void sessionOpened(ChatSession *session) override;
    void sessionFailed(ChatSession *session) override;
    // ChatRoomHost
    bool released() const override { return m_released; }
    bool joinsWait() const override { return m_loginPending; }
    ChatChannel *enterRoom(ChatRoomEvents *room, const QString &name) override;
    void post(std::function<void()> event) override;

    ChatSessionOwner &asSessionOwner() { return *this; }
    ChatSession *activeSession() const;
    void retire(std::unique_ptr<ChatSession> &session);
    void settleLogin(bool loggedIn);
    void sendAttributes();
    void tellRooms(void (ChatRoomEvents::*event)());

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
