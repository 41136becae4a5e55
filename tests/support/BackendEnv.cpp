/*
 * Helpers for tests that talk to a backend: they load its settings from a file into the
 * environment, send blocking REST requests and create accounts through the program's own client.
 * loadBackendEnv() returns the master key that masterGet() and storedUsers() need. The calls wait
 * in a local event loop and report trouble through empty values or a zero status.
 */
#include "BackendEnv.h"

#include "main/network/BackendClient.h"
#include "platform/Settings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QUrlQuery>

bool loadFixtureEnv(const QString &envFile, const QByteArray &prefix)
{
    QFile env(envFile);
    if (!env.open(QIODevice::ReadOnly))
        return false;
    bool any = false;
    while (!env.atEnd()) {
        const QByteArray line = env.readLine().trimmed();
        const qsizetype eq = line.indexOf('=');
        // The name must not be empty, and the first equals sign ends it: A=b=c sets A to b=c.
        // Lines without the prefix are skipped.
        if (line.startsWith(prefix) && eq > 0) {
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
            any = true;
        }
    }
    return any;
}

QString loadBackendEnv(const QString &envFile)
{
    if (!QFile::exists(envFile))
        return {};
    loadFixtureEnv(envFile, "TOLVINAR_BACKEND_");
    // The key is looked for beside the env file. If it cannot be read the result is empty, though
    // the variables are already set.
    QFile key(QFileInfo(envFile).dir().filePath(QStringLiteral("master.key")));
    if (!key.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(key.readAll().trimmed());
}

BackendAnswer backendRequest(const QByteArray &verb, const QString &path, const QString &masterKey,
                             const QJsonObject &body)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(Settings::backendUrl() + u'/' + path));
    req.setRawHeader("X-Parse-Application-Id", Settings::backendAppId().toUtf8());
    // Without a master key the request carries the client key instead.
    if (masterKey.isEmpty())
        req.setRawHeader("X-Parse-REST-API-Key", Settings::backendClientKey().toUtf8());
    else
        req.setRawHeader("X-Parse-Master-Key", masterKey.toUtf8());
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Makes a stalled request finish, so the loop below ends.
    req.setTransferTimeout(20000);
    // An empty object is sent as no body at all, not as {}.
    QNetworkReply *reply = nam.sendCustomRequest(
        req, verb, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Deletion is only scheduled, so the reply can still be read in the return statement.
    reply->deleteLater();
    // Without an HTTP answer the status is 0; a body that is no JSON object gives an empty one.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QJsonDocument::fromJson(reply->readAll()).object()};
}

QJsonObject masterGet(const QString &masterKey, const QString &path)
{
    return backendRequest("GET", path, masterKey).body;
}

QString whereEquals(const QString &field, const QString &value)
{
    // The condition is compact JSON, percent-encoded so that its quotes and braces can stand in a
    // URL.
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("where"),
                   QString::fromUtf8(
                       QJsonDocument(QJsonObject{{field, value}}).toJson(QJsonDocument::Compact)));
    return q.toString(QUrl::FullyEncoded);
}

QString makeBackendAccount(const QString &email, const QString &password, int learninglang,
                           int lastlevel)
{
    constexpr int waitMs = 20000;
    BackendClient client;
    QSignalSpy created(&client, &BackendClient::created);
    BackendClient::NewUser u;
    u.username = QStringLiteral("Deniz");
    u.password = password;
    u.email = email;
    u.mainlang = 3;
    u.learninglang = learninglang;
    u.usertype = QStringLiteral("form");
    client.createUser(u);
    // An empty id tells the caller that no answer came in time.
    if (!created.wait(waitMs))
        return {};
    const QString id = created.first().first().toString();
    // Level 1 is taken as the start of a new account, so only other levels need the second call.
    if (lastlevel != 1) {
        // The spy is set up before the call so that the answer cannot be missed. If it does not
        // come, the result is empty although the account exists.
        QSignalSpy updated(&client, &BackendClient::lastLevelUpdated);
        client.updateLastLevel(id, lastlevel);
        if (!updated.wait(waitMs))
            return {};
    }
    return id;
}

// An answer without results gives an empty array.
QJsonArray storedUsers(const QString &masterKey, const QString &email)
{
    return masterGet(masterKey,
                     QStringLiteral("classes/user?") + whereEquals(QStringLiteral("email"), email))
        .value(QStringLiteral("results"))
        .toArray();
}
