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

// A credential this close to its end is asked for anew before a connection.
constexpr qint64 kCredentialMarginMs = 5 * 60 * 1000;

bool isLineBreakOrControl(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029;
}

// Explicit embeddings, overrides and isolates: they reorder the text that
// follows them and can make a line or name read as something else.
bool isDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
} // namespace

QString chatWithOthers::cleanName(const QString &name)
{
    const QString composed = name.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    bool blank = false;
    for (const char32_t c : composed.toUcs4()) {
        if (QChar::isSpace(c)) {
            blank = !out.isEmpty();
            continue;
        }
        const auto category = QChar::category(c);
        if (category == QChar::Other_Format || category == QChar::Other_Control)
            continue;
        if (blank)
            out += u' ';
        blank = false;
        out += QChar::fromUcs4(c);
    }
    return out;
}

QString chatWithOthers::cleanLine(const QString &text)
{
    QString out;
    out.reserve(qMin(text.size(), qsizetype(maxLineLength) + 1));
    int length = 0;
    const QList<uint> chars = text.toUcs4();
    for (const char32_t c : chars) {
        if (isDirectionControl(c))
            continue;
        if (length == maxLineLength) {
            out += u'…';
            break;
        }
        if (isLineBreakOrControl(c))
            out += u' ';
        else
            out += QChar::fromUcs4(c);
        ++length;
    }
    return out;
}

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
    if (m_lines.size() >= maxLines) {
        const int drop = int(m_lines.size()) - maxLines + 1;
        beginRemoveRows({}, 0, drop - 1);
        m_lines.remove(0, drop);
        endRemoveRows();
    }
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append({name, text, own});
    endInsertRows();
}

QString ChatLines::transcript() const
{
    QString out;
    for (const Line &line : m_lines)
        out += line.name + u':' + line.text + u'\n';
    return out;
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
    requestCredential();
}

// A learner with an e-mail logs in to the chat with a credential that the
// back-end issues to the holder of the account (its object id); the
// request runs while the connection is made.
void chatWithOthers::requestCredential()
{
    const UserObj user = data && data->user ? *data->user : UserObj{};
    if (user.email.isEmpty() || user.date.isEmpty() || m_credentialPending)
        return;
    if (!m_chatPassword.isEmpty() && m_credentialValid.remainingTime() > kCredentialMarginMs)
        return;
    m_chatPassword.clear();
    m_credentialPending = true;
    if (!m_backend) {
        m_backend = std::make_unique<BackendClient>();
        connect(m_backend.get(), &BackendClient::chatCredentialIssued, this,
                &chatWithOthers::onCredential);
        connect(m_backend.get(), &BackendClient::failed, this, [this](const QString &operation) {
            if (operation == QLatin1String("chat"))
                onCredential({}, {}, 0);
        });
    }
    m_backend->chatCredential(user.date);
}

void chatWithOthers::onCredential(const QString &userId, const QString &password,
                                  int expiresInSeconds)
{
    m_credentialPending = false;
    m_chatUserId = userId;
    m_chatPassword = password;
    m_credentialValid.setRemainingTime(qint64(expiresInSeconds) * 1000);
    if (!m_enterWhenCredential)
        return;
    m_enterWhenCredential = false;
    if (!m_closed && m_client && m_client->isReady())
        enterRoom();
}

void chatWithOthers::onReady()
{
    if (m_credentialPending) {
        m_enterWhenCredential = true;
        return;
    }
    enterRoom();
}

void chatWithOthers::enterRoom()
{
    const UserObj user = data && data->user ? *data->user : UserObj{};
    if (!user.email.isEmpty()) {
        // Without a credential (the back-end refused or is down) the learner
        // still joins, as a guest.
        if (!m_chatPassword.isEmpty())
            m_client->logIn(m_chatUserId, m_chatPassword);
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

// Listed by who the server says the occupant is, not by the name it set
// for itself: the account it logged in with, else "Guest" and its id. For
// the application's own clients that is the "USERNAME" they set.
QString chatWithOthers::getUserName(const ChatOccupant &occupant) const
{
    return occupant.loggedIn ? cleanName(occupant.accountUserId)
                             : kGuestInList + cleanName(occupant.clientId);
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
    m_room->sendMessage(kRoomMessage, m_txtMesaj.left(maxLineLength), true);
    setTxtMesaj(QString());
}

void chatWithOthers::chatMessageListener(const ChatOccupant &sender, const QString &text)
{
    const QString name = sender.loggedIn ? cleanName(sender.accountUserId)
                                         : kGuestInTranscript + cleanName(sender.clientId);
    const QString shown = cleanLine(text);
    m_lines.append(name, shown, sender.self);
    Q_EMIT lineAppended(name + u':' + shown + u'\n');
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
    m_backend.reset();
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
