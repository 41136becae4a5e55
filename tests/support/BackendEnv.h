#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Sets in this process the variables of an env file that a server fixture's
// start script wrote, those whose names start with prefix. False when the
// file cannot be read or holds none.
bool loadFixtureEnv(const QString &envFile, const QByteArray &prefix);

// Points this process at the back-end that the "backend" fixture started:
// sets the TOLVINAR_BACKEND_* variables from the env file its start script
// wrote. Returns the master key kept beside it (tests only), or an empty
// text when either file cannot be read.
QString loadBackendEnv(const QString &envFile);

struct BackendAnswer {
    int status = 0;
    QJsonObject body;
};

// One raw request to that back-end, past the code under test: with the
// master key, or with the client's keys when it is empty. path is relative
// to the back-end's address ("classes/user/<id>", query included).
BackendAnswer backendRequest(const QByteArray &verb, const QString &path, const QString &masterKey,
                             const QJsonObject &body = {});

// A stored object or query answer, read with the master key (which clients
// never have).
QJsonObject masterGet(const QString &masterKey, const QString &path);

// The query part that selects a class's objects whose field equals value.
QString whereEquals(const QString &field, const QString &value);

// The stored "user" objects of an e-mail, read with the master key.
QJsonArray storedUsers(const QString &masterKey, const QString &email);

// An account made straight on the back-end through the client, as another
// device would: its objectId, or an empty text when it was refused or timed
// out. A lastlevel other than 1 is stored after it.
QString makeBackendAccount(const QString &email, const QString &password, int learninglang,
                           int lastlevel = 1);
