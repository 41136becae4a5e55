#include "chatWithOthers.h"

#include "giris.h"
#include "main/network/ChatClient.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

namespace {
const QString kRoomName = QStringLiteral("TolvinarRoom");
const QString kRoomMessage = QStringLiteral("CHAT_MESSAGE");
const QString kUserName = QStringLiteral("USERNAME");
const QString kGuestInList = QStringLiteral("Guest");
const QString kGuestInTranscript = QStringLiteral("Guest-");
} // namespace

QVariant ChatLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line &line = m_lines.at(index.row());
    switch (role) {
    case NameRole:
        return line.name;
    case TextRole:
        return line.text;
    case OwnRole:
        return line.own;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatLines::roleNames() const
{
    return {{NameRole, "name"}, {TextRole, "text"}, {OwnRole, "own"}};
}

void ChatLines::append(const QString &name, const QString &text, bool own)
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append({name, text, own});
    endInsertRows();
}

chatWithOthers::chatWithOthers(QObject *parent) : View(parent)
{
    m_reconnect.setSingleShot(true);
    // A coarse timer may fire 5% early; the retry waits its full delay.
    m_reconnect.setTimerType(Qt::PreciseTimer);
    m_reconnect.setInterval(reconnectDelayMs);
    connect(&m_reconnect, &QTimer::timeout, this, &chatWithOthers::reconnect);
}

chatWithOthers::~chatWithOthers()
{
    close();
}

void chatWithOthers::onCreationComplete()
{
    startChat();
}

void chatWithOthers::startChat()
{
    if (m_closed)
        return;
    m_client = std::make_unique<ChatClient>();
    connect(m_client.get(), &ChatClient::ready, this, &chatWithOthers::onReady);
    connect(m_client.get(), &ChatClient::connectionRefused, this, &chatWithOthers::onRefused);
    m_client->connectToServer(Settings::chatHost(), Settings::chatPort());
    m_lbllang1.setText(QStringLiteral("Lobby"));
}

void chatWithOthers::onReady()
{
    const UserObj user = data && data->user ? *data->user : UserObj{};
    if (!user.email.isEmpty()) {
        m_client->createAccount(user.user, Settings::chatPassword());
        m_client->logIn(user.user, Settings::chatPassword());
        setUserName(user.user);
    } else {
        setUserName(kGuestInList + m_client->clientId());
    }
    m_room = m_client->createRoom(kRoomName);
    connect(m_room, &ChatRoom::messageReceived, this,
            [this](const QString &name, const ChatOccupant &sender, const QString &text) {
                if (name == kRoomMessage)
                    chatMessageListener(sender, text);
            });
    connect(m_room, &ChatRoom::joined, this, &chatWithOthers::updateUserList);
    connect(m_room, &ChatRoom::occupantAdded, this, &chatWithOthers::updateUserList);
    connect(m_room, &ChatRoom::occupantRemoved, this, &chatWithOthers::updateUserList);
    m_room->join();
    if (!m_sendEnabled) {
        m_sendEnabled = true;
        Q_EMIT sendEnabledChanged();
    }
}

void chatWithOthers::setUserName(const QString &name)
{
    if (!name.isEmpty())
        m_client->setAttribute(kUserName, name);
}

QString chatWithOthers::getUserName(const ChatOccupant &occupant) const
{
    const QString name = occupant.attribute(kUserName);
    return name.isEmpty() ? kGuestInList + occupant.clientId : name;
}

void chatWithOthers::updateUserList()
{
    if (!m_room)
        return;
    m_lbllang.setText(QStringLiteral("Online"));
    m_names.clear();
    for (const ChatOccupant &occupant : m_room->occupants())
        m_names.append(getUserName(occupant));
    Q_EMIT lstClientsChanged();
    m_userCount.setText(QStringLiteral("Users:") + QString::number(m_names.size()));
}

void chatWithOthers::setTxtMesaj(const QString &text)
{
    if (text == m_txtMesaj)
        return;
    m_txtMesaj = text;
    Q_EMIT txtMesajChanged();
}

void chatWithOthers::sendMessage_clickHandler()
{
    writeMessage();
}

void chatWithOthers::enterKeyHandler()
{
    writeMessage();
}

void chatWithOthers::writeMessage()
{
    if (!m_room || m_txtMesaj.isEmpty())
        return;
    m_room->sendMessage(kRoomMessage, m_txtMesaj, true);
    setTxtMesaj(QString());
}

void chatWithOthers::chatMessageListener(const ChatOccupant &sender, const QString &text)
{
    const QString name =
        sender.loggedIn ? sender.accountUserId : kGuestInTranscript + sender.clientId;
    const QString line = name + u':' + text + u'\n';
    m_transcript += line;
    m_lines.append(name, text, sender.self);
    Q_EMIT lineAppended(line);
}

void chatWithOthers::onRefused()
{
    // The refused client's room takes no more lines: a send now keeps its text.
    m_room = nullptr;
    m_lbllang.setText(QStringLiteral("Offline"));
    if (!m_closed)
        m_reconnect.start();
}

void chatWithOthers::reconnect()
{
    if (m_closed)
        return;
    releaseClient();
    startChat();
}

void chatWithOthers::releaseClient()
{
    if (!m_client)
        return;
    m_client->disconnect(this);
    m_client->release();
    m_room = nullptr;
    // Deleted on a later turn: this may run inside one of its events.
    m_client.release()->deleteLater();
}

void chatWithOthers::close()
{
    m_closed = true;
    m_reconnect.stop();
    releaseClient();
}

void chatWithOthers::home_clickHandler()
{
    if (m_closed)
        return;
    navigator()->push<giris>(data);
    close();
}

bool chatWithOthers::backKeyPressed()
{
    close();
    return false; // the navigator's own back returns to the level home below
}

QString chatWithOthers::homeText() const
{
    return Texts::button("HOME");
}

QString chatWithOthers::sendText() const
{
    return Texts::button("SEND");
}
