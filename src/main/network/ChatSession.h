#pragma once

#include "main/network/ChatInterfaces.h"

#include <QString>
#include <QTimer>

class ChatStream;
class ChatStreamFactory;

// One stream of a chat client: the guest's anonymous session, or the
// account's (log-in on the same stream). The protocol lives in the chat
// module; this side bounds the time to ready, names the occupants by what
// the server vouches for, and hands what a room hears to that room.
class ChatSession : public ChatChannel {
public:
    enum class Kind { Guest, Account };

    ChatSession(ChatSessionOwner &owner, Kind kind, ChatStreamFactory *module,
                const QString &domain, const QString &host, int port, int readyTimeoutMs);
    // The stream goes before the timer and flags it may still call.
    ~ChatSession() override;

    Kind kind() const { return m_kind; }
    bool open() const { return m_open; }
    ChatStream *stream() const { return m_stream; }

    void start();
    void close();

    // Joins room@rooms.HOST under nick.
    void enterRoom(ChatRoomEvents *room, const QString &name, const QString &nick);
    void sendRoomMessage(ChatRoomEvents *room, const QString &messageName, const QString &text,
                         bool includeSelf) override;

private:
    void opened();
    void fail(const char *why);

    ChatSessionOwner &m_owner;
    Kind m_kind;
    QString m_host;
    ChatStream *m_stream = nullptr;
    QTimer m_deadline;
    bool m_open = false;
    bool m_closing = false;
    bool m_failed = false;
};
