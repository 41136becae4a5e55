#pragma once

#include "main/network/BackendClient.h"
#include "main/network/ChatClient.h"
#include "platform/Controls.h"
#include "platform/View.h"

#include <QAbstractListModel>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The transcript's lines for the view, one row each: who and what, kept
// apart so the view can set the name off from the text. Holds the latest
// maxLines; older ones go.
class ChatLines : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, TextRole, OwnRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void append(const QString &name, const QString &text, bool own);
    // The lines as the transcript text: "name:text" and a line feed each.
    QString transcript() const;

    static constexpr int maxLines = 500;

private:
    struct Line {
        QString name;
        QString text;
        bool own;
    };
    QList<Line> m_lines;
};

// The chat: one common room of the room server, its transcript and the
// names of everyone in it. The screen owns one client at a time; a refused
// connection is tried again after three seconds for as long as the screen
// is open.
class chatWithOthers : public View {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatWithOthers)
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(Label *lbllang1 READ lbllang1 CONSTANT)
    Q_PROPERTY(Label *lbllang READ lbllang CONSTANT)
    Q_PROPERTY(Label *userCount READ userCount CONSTANT)
    Q_PROPERTY(QStringList lstClients READ lstClients NOTIFY lstClientsChanged)
    Q_PROPERTY(QString txtmsgarea READ txtmsgarea NOTIFY lineAppended)
    Q_PROPERTY(QAbstractListModel *lines READ lines CONSTANT)
    Q_PROPERTY(QString txtMesaj READ txtMesaj WRITE setTxtMesaj NOTIFY txtMesajChanged)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY sendEnabledChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT) // of the message field
    // Accessible names of the picture buttons.
public:
    static constexpr int reconnectDelayMs = 3000;
    // The longest line sent or shown, in characters; a longer one is cut.
    static constexpr int maxLineLength = 1000;

    // A display name as the chat shows it: no invisible format or control
    // characters, composed form, blanks folded, so that names which read
    // the same are the same text.
    static QString cleanName(const QString &name);
    // A line as the chat shows it: on one line (line breaks and controls
    // become blanks), without the direction overrides and embeddings that
    // would reorder it, and cut at maxLineLength.
    static QString cleanLine(const QString &text);

    explicit chatWithOthers(QObject *parent = nullptr);
    ~chatWithOthers() override;

    Label *lbllang1() { return &m_lbllang1; }
    Label *lbllang() { return &m_lbllang; }
    Label *userCount() { return &m_userCount; }
    QStringList lstClients() const { return m_names; }
    QString txtmsgarea() const { return m_lines.transcript(); }
    QAbstractListModel *lines() { return &m_lines; }
    QString txtMesaj() const { return m_txtMesaj; }
    void setTxtMesaj(const QString &text);
    bool sendEnabled() const { return m_sendEnabled; }
    int maxLength() const { return maxLineLength; }

    Q_INVOKABLE void sendMessage_clickHandler();
    // The Enter key, wherever the focus is on the screen.
    Q_INVOKABLE void enterKeyHandler();
    Q_INVOKABLE void home_clickHandler();
    bool backKeyPressed() override;

    ChatClient *client() const { return m_client.get(); }
    ChatRoom *room() const { return m_room; }
    QTimer *reconnectTimer() { return &m_reconnect; }
    bool closed() const { return m_closed; }

public Q_SLOTS:
    // The pending reconnect fires: a new client in place of the refused one.
    void reconnect();

Q_SIGNALS:
    void lstClientsChanged();
    // A line was added to the end of the transcript; the view scrolls to it.
    void lineAppended(const QString &line);
    void txtMesajChanged();
    void sendEnabledChanged();

protected:
    void onCreationComplete() override;

private:
    void startChat();
    void requestCredential();
    void onCredential(const QString &userId, const QString &password, int expiresInSeconds);
    void onReady();
    void enterRoom();
    void onRefused();
    void updateUserList();
    void writeMessage();
    void chatMessageListener(const ChatOccupant &sender, const QString &text);
    void setUserName(const QString &name);
    QString getUserName(const ChatOccupant &occupant) const;
    void releaseClient();
    void close();

    Label m_lbllang1;
    Label m_lbllang;
    Label m_userCount;
    QStringList m_names;
    ChatLines m_lines;
    QString m_txtMesaj;
    bool m_sendEnabled = false;
    bool m_closed = false;
    std::unique_ptr<ChatClient> m_client;
    QPointer<ChatRoom> m_room;
    QTimer m_reconnect;

    // The learner's chat credential from the back-end, kept for the
    // screen's life while it is valid.
    std::unique_ptr<BackendClient> m_backend;
    bool m_credentialPending = false;
    bool m_enterWhenCredential = false; // ready came before the credential
    QString m_chatUserId;
    QString m_chatPassword;
    QDeadlineTimer m_credentialValid{0};
};
