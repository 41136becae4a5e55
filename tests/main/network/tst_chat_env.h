#pragma once

#include "BackendEnv.h"
#include "main/network/BackendClient.h"
#include "main/network/ChatClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <QString>
#include <QUuid>

// Points this process at the room server that the "chat" fixture started:
// sets the TOLVINAR_CHAT_* variables from the env file its start script wrote.
inline bool loadChatEnv(const QString &envFile)
{
    return loadFixtureEnv(envFile, "TOLVINAR_CHAT_");
}

// The secret that server checks chat tokens with, kept beside its env file.
inline QByteArray chatTokenSecret(const QString &envFile)
{
    QFile file(QFileInfo(envFile).absolutePath() + QStringLiteral("/token.secret"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine().trimmed();
}

// A chat token as the back-end makes one, signed with secret, for the
// account of userId, ending lifeSeconds from now.
inline QString chatToken(const QByteArray &secret, const QString &userId, qint64 lifeSeconds = 3600)
{
    const auto b64 = [](const QByteArray &b) {
        return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QJsonObject claims{
        {QStringLiteral("sub"), ChatClient::accountName(userId)},
        {QStringLiteral("aud"), QStringLiteral("chat")},
        {QStringLiteral("exp"), QDateTime::currentSecsSinceEpoch() + lifeSeconds}};
    const QByteArray signedPart = b64(R"({"alg":"HS256","typ":"JWT"})") + '.' +
                                  b64(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(
        signedPart + '.' +
        b64(QMessageAuthenticationCode::hash(signedPart, secret, QCryptographicHash::Sha256)));
}

// An e-mail account made on the back-end under this display name (the
// e-mail made unique, so a test may run again): its objectId, or an empty
// text when it was refused or timed out.
inline QString makeChatAccount(const QString &name, const QString &email)
{
    BackendClient client;
    QSignalSpy created(&client, &BackendClient::created);
    BackendClient::NewUser u;
    u.username = name;
    u.password = QStringLiteral("secret-1");
    u.email = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + u'.' + email;
    u.mainlang = 1;
    u.learninglang = 3;
    u.usertype = QStringLiteral("form");
    client.createUser(u);
    if (!created.wait(20000))
        return {};
    return created.first().first().toString();
}
