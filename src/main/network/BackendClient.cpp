/*
 * Sends requests to the back-end as JSON POSTs and turns each outcome into a signal. The public
 * methods build a body and give post() a path, an operation name and a handler; finish() screens
 * the reply and passes a good object to that handler, which checks the fields it needs before it
 * emits. Failures from every stage meet in fail(), which stores the kind and code and then emits
 * failed. The static senders use a client of their own that deletes itself after its one outcome.
 */
#include "BackendClient.h"

#include "platform/Logging.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kDefaultTimeoutMs = 15000;

// The setting counts only when it parses as a whole number above zero: "0", "-5" and "15s" all
// give 15000.
int configuredTimeout()
{
    bool ok = false;
    const int ms = Settings::value("TOLVINAR_BACKEND_TIMEOUT_MS").toInt(&ok);
    return ok && ms > 0 ? ms : kDefaultTimeoutMs;
}

// Fields that the server keeps as numbers; JSON gives them as doubles.
const QStringList kIntFields = {QStringLiteral("learninglang"), QStringLiteral("mainlang"),
                                QStringLiteral("lastlevel")};

// Turns the listed fields into int where JSON holds a number. A missing or non-number field is
// left as it came, so no key is added; a number with a fraction becomes 0, the default of toInt().
QVariantMap toRecord(const QJsonObject &obj)
{
    QVariantMap record = obj.toVariantMap();
    for (const QString &key : kIntFields) {
        if (obj.value(key).isDouble())
            record[key] = obj.value(key).toInt();
    }
    return record;
}

// A value that is no array gives an empty list. An element that is no object gives an empty
// record, so the list is always as long as the array.
QList<QVariantMap> toRecords(const QJsonValue &value)
{
    QList<QVariantMap> records;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &v : array)
        records.append(toRecord(v.toObject()));
    return records;
}
} // namespace

// The time-out setting is read once, here; a later change of it reaches only clients made
// afterwards.
BackendClient::BackendClient(QObject *parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this)), m_timeoutMs(configuredTimeout())
{
}

// Replies are children of the manager: deleting the client aborts them, and
// their handlers, bound to this object, are disconnected first.
BackendClient::~BackendClient() = default;

void BackendClient::registrationSearch(const QString &email, const QString &usertype,
                                       int learninglang, const QString &accessToken)
{
    QJsonObject body{{QStringLiteral("email"), email},
                     {QStringLiteral("usertype"), usertype},
                     {QStringLiteral("learninglang"), learninglang}};
    // Without a token the field is left out altogether, not sent empty.
    if (!accessToken.isEmpty())
        body.insert(QStringLiteral("accessToken"), accessToken);
    post(QStringLiteral("functions/registrationSearch"), body, QStringLiteral("search"),
         &BackendClient::onSearched);
}

void BackendClient::signIn(const QString &email, const QString &password, int learninglang)
{
    // The operation name is what failed carries when post() or finish() reports. onSignedIn
    // repeats it as a literal for its own check, so the two must be changed together; the other
    // operations work the same way.
    post(QStringLiteral("functions/signIn"),
         {{QStringLiteral("email"), email},
          {QStringLiteral("password"), password},
          {QStringLiteral("learninglang"), learninglang}},
         QStringLiteral("signIn"), &BackendClient::onSignedIn);
}

void BackendClient::createUser(const NewUser &user)
{
    QJsonObject body{{QStringLiteral("username"), user.username},
                     {QStringLiteral("password"), user.password},
                     {QStringLiteral("email"), user.email},
                     {QStringLiteral("mainlang"), user.mainlang},
                     {QStringLiteral("learninglang"), user.learninglang},
                     {QStringLiteral("usertype"), user.usertype},
                     {QStringLiteral("os"), user.os},
                     {QStringLiteral("manufacturer"), user.manufacturer},
                     {QStringLiteral("model"), user.model},
                     {QStringLiteral("defaultlang"), user.defaultlang}};
    if (!user.accessToken.isEmpty())
        body.insert(QStringLiteral("accessToken"), user.accessToken);
    post(QStringLiteral("functions/createUser"), body, QStringLiteral("create"),
         &BackendClient::onCreated);
}

void BackendClient::createReport(const Report &report)
{
    // This path creates an object directly instead of calling a function, so onReportCreated looks
    // for objectId at the top level of the answer and not under "result".
    post(QStringLiteral("classes/reports"),
         {{QStringLiteral("message"), report.message},
          {QStringLiteral("mainlang"), report.mainlang},
          {QStringLiteral("learninglang"), report.learninglang},
          {QStringLiteral("level"), report.level},
          {QStringLiteral("usermail"), report.usermail},
          {QStringLiteral("sira"), report.sira}},
         QStringLiteral("report"), &BackendClient::onReportCreated);
}

void BackendClient::updateLastLevel(const QString &objectId, int lastlevel)
{
    post(QStringLiteral("functions/setLastLevel"),
         {{QStringLiteral("objectId"), objectId}, {QStringLiteral("lastlevel"), lastlevel}},
         QStringLiteral("update"), &BackendClient::onLastLevelUpdated);
}

void BackendClient::chatCredential(const QString &objectId)
{
    post(QStringLiteral("functions/chatCredential"), {{QStringLiteral("objectId"), objectId}},
         QStringLiteral("chat"), &BackendClient::onChatCredential);
}

void BackendClient::sendLastLevel(const QString &objectId, int lastlevel)
{
    // A new client for each call: it dies with its first outcome, which would cut off a second
    // request sharing it.
    auto *client = new BackendClient(QCoreApplication::instance());
    deleteWhenAnswered(client);
    client->updateLastLevel(objectId, lastlevel);
}

void BackendClient::sendReport(const Report &report)
{
    auto *client = new BackendClient(QCoreApplication::instance());
    // Nothing else listens to this client, so a report that fails is logged and then forgotten.
    deleteWhenAnswered(client);
    client->createReport(report);
}

// Two success signals, one for each static sender, and failed for everything else. Another sender
// needs its own success signal here, or its client would live until the application ends.
// deleteLater is needed because these signals are emitted from inside the client's own methods.
void BackendClient::deleteWhenAnswered(BackendClient *client)
{
    // Parented to the application so that one still waiting at exit goes too.
    connect(client, &BackendClient::lastLevelUpdated, client, &QObject::deleteLater);
    connect(client, &BackendClient::reportCreated, client, &QObject::deleteLater);
    connect(client, &BackendClient::failed, client, &QObject::deleteLater);
}

void BackendClient::post(const QString &path, const QJsonObject &body, const QString &operation,
                         Handler onAnswer)
{
    QString base = Settings::backendUrl();
    if (base.isEmpty()) {
        failLater(operation, QStringLiteral("no back-end address is set"));
        return;
    }
    // Paths are given without a leading slash, so the base has to end in one: a base ending in
    // "/api" gives "/api/functions/signIn".
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl url(base + path);
    // QUrl accepts text such as "host/api" as a valid relative address with an empty scheme, so
    // validity alone is not enough.
    if (!url.isValid() || !(url.scheme() == u"http" || url.scheme() == u"https")) {
        failLater(operation, QStringLiteral("bad back-end address"));
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Parse-Application-Id", Settings::backendAppId().toUtf8());
    request.setRawHeader("X-Parse-REST-API-Key", Settings::backendClientKey().toUtf8());
    // Taken when the request is sent: setTransferTimeout() does not touch a request already under
    // way. When the time runs out Qt aborts the reply, and finish() reports NoConnection if no
    // HTTP status had come.
    request.setTransferTimeout(m_timeoutMs);

    // The body may hold a password: it goes to the wire and nowhere else.
    QNetworkReply *reply = m_nam->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The lambda carries its own operation and handler, so several requests can be under way at
    // once and be answered in any order.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, operation, onAnswer] { finish(reply, operation, onAnswer); });
}

// The checks run from the most telling to the least: the back-end's own error text, the transport
// error, the HTTP status, the shape of the body. Each failed check returns, so a reply leads to
// one fail() or one handler call, never both.
void BackendClient::finish(QNetworkReply *reply, const QString &operation, Handler onAnswer)
{
    // Not a plain delete: this runs inside the reply's own finished signal.
    reply->deleteLater();
    // With no HTTP answer the attribute is invalid and this gives 0, which the NoConnection test
    // below relies on.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A timed-out or refused reply is closed already.
    const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // A body that does not parse gives an empty object here, so the error lookup finds nothing and
    // the parse error is judged last.
    const QJsonObject answer = doc.object();

    // Parse reports its own failures as {"code": n, "error": "..."}; a
    // refused key comes as {"error": "unauthorized"} alone.
    if (answer.value(QStringLiteral("error")).isString()) {
        const QString text = answer.value(QStringLiteral("error")).toString();
        // The code may be absent, and toInt() then gives 0. An answer with code 204 leaves
        // lastErrorCode() at 204, which is kEmailMissing; "unauthorized" alone leaves it at 0.
        const QJsonValue code = answer.value(QStringLiteral("code"));
        fail(operation, Failure::Refused,
             code.isDouble() ? QStringLiteral("back-end error %1 (HTTP %2): %3")
                                   .arg(code.toInt())
                                   .arg(status)
                                   .arg(text)
                             : QStringLiteral("back-end error (HTTP %1): %2").arg(status).arg(text),
             code.toInt());
        return;
    }
    // Qt numbers network and proxy errors below ContentAccessDenied (201). A refused connection
    // (1) with status 0 is NoConnection; a missing page (203) with status 404 is Refused.
    if (reply->error() != QNetworkReply::NoError) {
        // Network and proxy errors with no HTTP answer: nothing was reached.
        fail(operation,
             reply->error() < QNetworkReply::ContentAccessDenied && status == 0
                 ? Failure::NoConnection
                 : Failure::Refused,
             reply->errorString());
        return;
    }
    // Qt already reports 4xx and 5xx as errors, so this catches what is left, such as a 3xx that
    // was not followed.
    if (status < 200 || status >= 300) {
        fail(operation, Failure::Refused, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    // An empty body fails to parse and ends here; "[]" parses but is no object and ends here too.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(operation, Failure::Refused, QStringLiteral("the answer is not a JSON object"));
        return;
    }
    (this->*onAnswer)(answer);
}

// Kind and code are stored before the signal, because handlers of failed read them through
// lastFailure() and lastErrorCode(). The default code 0 replaces one left by an earlier failure.
void BackendClient::fail(const QString &operation, Failure kind, const QString &message, int code)
{
    m_lastFailure = kind;
    m_lastErrorCode = code;
    qCDebug(lcNet).noquote() << "back-end" << operation << "failed:" << message;
    Q_EMIT failed(operation, message);
}

// Used when no request could be made, hence NoConnection. The timer is bound to this object, so
// nothing fires if the client is deleted first.
void BackendClient::failLater(const QString &operation, const QString &message)
{
    // Answers always come later than the call, failures too.
    QTimer::singleShot(
        0, this, [this, operation, message] { fail(operation, Failure::NoConnection, message); });
}

void BackendClient::onSearched(const QJsonObject &answer)
{
    const QJsonObject result = answer.value(QStringLiteral("result")).toObject();
    const QJsonValue count = result.value(QStringLiteral("count"));
    // The count is required but the records are not: {"count": 1} alone gives searched(1) with an
    // empty list.
    if (!count.isDouble()) {
        fail(QStringLiteral("search"), Failure::Refused, QStringLiteral("the answer has no count"));
        return;
    }
    Q_EMIT searched(count.toInt(), toRecords(result.value(QStringLiteral("results"))));
}

void BackendClient::onSignedIn(const QJsonObject &answer)
{
    const QJsonValue results =
        answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("results"));
    // An empty array passes, so no matching account means signedIn with an empty list and not a
    // failure.
    if (!results.isArray()) {
        fail(QStringLiteral("signIn"), Failure::Refused,
             QStringLiteral("the answer has no results"));
        return;
    }
    Q_EMIT signedIn(toRecords(results));
}

void BackendClient::onCreated(const QJsonObject &answer)
{
    const QString id = answer.value(QStringLiteral("result"))
                           .toObject()
                           .value(QStringLiteral("objectId"))
                           .toString();
    // Each lookup above gives an empty value when its part is missing or of another type, so this
    // one test covers a missing result as well as a missing id.
    if (id.isEmpty()) {
        fail(QStringLiteral("create"), Failure::Refused,
             QStringLiteral("the answer has no objectId"));
        return;
    }
    Q_EMIT created(id);
}

void BackendClient::onReportCreated(const QJsonObject &answer)
{
    const QString id = answer.value(QStringLiteral("objectId")).toString();
    if (id.isEmpty()) {
        fail(QStringLiteral("report"), Failure::Refused,
             QStringLiteral("the answer has no objectId"));
        return;
    }
    Q_EMIT reportCreated(id);
}

void BackendClient::onLastLevelUpdated(const QJsonObject &answer)
{
    // Only the presence of the key counts; its value is not looked at.
    if (!answer.contains(QStringLiteral("result"))) {
        fail(QStringLiteral("update"), Failure::Refused,
             QStringLiteral("the answer has no result"));
        return;
    }
    Q_EMIT lastLevelUpdated();
}

void BackendClient::onChatCredential(const QJsonObject &answer)
{
    const QJsonObject result = answer.value(QStringLiteral("result")).toObject();
    const QString userId = result.value(QStringLiteral("userId")).toString();
    const QString password = result.value(QStringLiteral("password")).toString();
    const int expiresIn = result.value(QStringLiteral("expiresIn")).toInt();
    // A missing or non-number expiresIn reads as 0, so this test refuses it along with a lifetime
    // that is not positive.
    if (userId.isEmpty() || password.isEmpty() || expiresIn <= 0) {
        fail(QStringLiteral("chat"), Failure::Refused,
             QStringLiteral("the answer has no credential"));
        return;
    }
    Q_EMIT chatCredentialIssued(userId, password, expiresIn);
}
