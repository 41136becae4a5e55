#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;

// Client of the hosted back-end (Parse Server REST API). The "user" class is
// reached only through the server's functions; "reports" are created
// directly. Answers arrive as signals; failures (network, HTTP status,
// Parse error code) are the `failed` signal. Fire-and-forget callers use the
// static helpers, which keep a client alive until its answer has come.
class BackendClient : public QObject {
    Q_OBJECT
public:
    struct NewUser {
        QString username;
        QString password; // sent once, never kept by the client
        QString email;
        int mainlang = 0;
        int learninglang = 0;
        QString usertype; // "form" or "fb"
        QString os;
        QString manufacturer;
        QString model;
        QString defaultlang;
        QString accessToken; // a "fb" account's proof, checked by the server
    };

    struct Report {
        QString message;
        QString mainlang;     // English language name
        QString learninglang; // English language name
        int level = 0;
        QString usermail;
        int sira = 0; // 1-based word card number
    };

    explicit BackendClient(QObject *parent = nullptr);
    ~BackendClient() override;

    // Accounts of this e-mail, type and edition language -> searched(). A
    // "fb" search needs the Facebook access token, which the server checks
    // before it answers; it then also gives the one account's objectId and
    // lastlevel.
    void registrationSearch(const QString &email, const QString &usertype, int learninglang,
                            const QString &accessToken = {});
    // E-mail accounts matching e-mail, password and edition language -> signedIn().
    void signIn(const QString &email, const QString &password, int learninglang);
    // A new account with lastlevel 1 -> created().
    void createUser(const NewUser &user);
    // A "reports" object -> reportCreated().
    void createReport(const Report &report);
    // lastlevel of the account with this object id -> lastLevelUpdated().
    void updateLastLevel(const QString &objectId, int lastlevel);
    // The chat credential of the account with this object id ->
    // chatCredentialIssued(): the chat user id (the account's name as the
    // chat shows it) and the token to log in with.
    void chatCredential(const QString &objectId);

    // Stores lastlevel on the learner's "user" object; not awaited.
    static void sendLastLevel(const QString &objectId, int lastlevel);
    // Creates a "reports" object; not awaited.
    static void sendReport(const Report &report);

    // What the learner is told of a failure: the back-end could not be
    // reached (refused connection, time-out, no address), or it answered
    // with an error.
    enum class Failure { NoConnection, Refused };
    // The kind of the latest `failed`; valid inside its handlers.
    Failure lastFailure() const { return m_lastFailure; }
    // The back-end's error code of the latest `failed` (0 when it gave none).
    int lastErrorCode() const { return m_lastErrorCode; }
    // The code of a Facebook proof whose profile has no e-mail address.
    static constexpr int kEmailMissing = 204;

    // A request that has not finished after this long fails. Defaults to
    // TOLVINAR_BACKEND_TIMEOUT_MS, else 15 s.
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    int transferTimeout() const { return m_timeoutMs; }

Q_SIGNALS:
    // count of matching accounts; records (each with its fields and
    // objectId) only where the server hands them out.
    void searched(int count, const QList<QVariantMap> &records);
    // Each record: email, learninglang, mainlang, username, usertype,
    // objectId, lastlevel.
    void signedIn(const QList<QVariantMap> &records);
    void created(const QString &objectId);
    void reportCreated(const QString &objectId);
    void lastLevelUpdated();
    void chatCredentialIssued(const QString &userId, const QString &password, int expiresInSeconds);
    // operation: "search", "signIn", "create", "report", "update" or "chat".
    void failed(const QString &operation, const QString &message);

private:
    using Handler = void (BackendClient::*)(const QJsonObject &answer);

    void post(const QString &path, const QJsonObject &body, const QString &operation,
              Handler onAnswer);
    void finish(QNetworkReply *reply, const QString &operation, Handler onAnswer);
    void fail(const QString &operation, Failure kind, const QString &message, int code = 0);
    void failLater(const QString &operation, const QString &message);

    void onSearched(const QJsonObject &answer);
    void onSignedIn(const QJsonObject &answer);
    void onCreated(const QJsonObject &answer);
    void onReportCreated(const QJsonObject &answer);
    void onLastLevelUpdated(const QJsonObject &answer);
    void onChatCredential(const QJsonObject &answer);

    static void deleteWhenAnswered(BackendClient *client);

    QNetworkAccessManager *m_nam;
    int m_timeoutMs;
    Failure m_lastFailure = Failure::NoConnection;
    int m_lastErrorCode = 0;
};
