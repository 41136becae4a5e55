#include "FacebookClient.h"

#include "Settings.h"
#include "Texts.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

namespace {
constexpr int kProfileTimeoutMs = 15000;
constexpr int kExchangeTimeoutMs = 15000;

QString g_keptToken;

QByteArray base64url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray newVerifier()
{
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / int(sizeof(quint32)));
    return base64url(random); // 43 characters of the unreserved set
}
} // namespace

// The loopback redirect. Qt's handler drops a failed code exchange with a
// log line only; this one reports it, so the sign-in ends instead of
// waiting for ever.
class LoopbackReplyHandler : public QOAuthHttpServerReplyHandler {
    Q_OBJECT
public:
    using QOAuthHttpServerReplyHandler::QOAuthHttpServerReplyHandler;

    void networkReplyFinished(QNetworkReply *reply) override
    {
        if (reply->error() != QNetworkReply::NoError) {
            Q_EMIT exchangeFailed();
            return;
        }
        QOAuthHttpServerReplyHandler::networkReplyFinished(reply);
    }

Q_SIGNALS:
    void exchangeFailed();
};

FacebookClient::FacebookClient(QObject *parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
}

FacebookClient::~FacebookClient() = default;

QString FacebookClient::keptToken()
{
    return g_keptToken;
}

void FacebookClient::init(const QString &appId, const QString &token)
{
    m_appId = appId;
    const QString use = token.isEmpty() ? g_keptToken : token;
    if (!use.isEmpty())
        fetchProfile(use);
}

void FacebookClient::logOut()
{
    forgetKeptToken();
    cancel();
}

void FacebookClient::forgetKeptToken()
{
    g_keptToken.clear();
}

void FacebookClient::signIn(const QStringList &permissions)
{
    cancel(); // one web sign-in at a time
    m_handler = new LoopbackReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, this);
    m_handler->setCallbackText(Texts::alert("FACEBOOK_BROWSER_DONE"));
    if (!m_handler->isListening()) {
        endWebSignIn({});
        return;
    }
    m_flow = new QOAuth2AuthorizationCodeFlow(m_nam, this);
    m_flow->setReplyHandler(m_handler);
    m_flow->setClientIdentifier(m_appId);
    m_flow->setAuthorizationUrl(QUrl(Settings::facebookAuthorizeUrl()));
    m_flow->setAccessTokenUrl(QUrl(Settings::facebookTokenUrl()));
    m_flow->setScope(permissions.join(u' '));

    // PKCE (RFC 7636), which Qt 6.4's flow does not do itself.
    m_verifier = newVerifier();
    const QByteArray challenge =
        base64url(QCryptographicHash::hash(m_verifier, QCryptographicHash::Sha256));
    const QByteArray verifier = m_verifier;
    m_flow->setModifyParametersFunction(
        [challenge, verifier](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *params) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                params->replace(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                params->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                params->replace(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
            }
        });

    QOAuth2AuthorizationCodeFlow *flow = m_flow;
    connect(m_flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        Q_EMIT browserOpened(url);
        if (!QDesktopServices::openUrl(url)) {
            endWebSignIn({});
            Q_EMIT browserUnavailable();
        }
    });
    connect(m_flow, &QAbstractOAuth::granted, this, [this, flow] { endWebSignIn(flow->token()); });
    // A denial or an error the provider sends back through the redirect.
    connect(m_flow, &QAbstractOAuth2::error, this, [this] { endWebSignIn({}); });
    connect(m_handler, &LoopbackReplyHandler::exchangeFailed, this, [this] { endWebSignIn({}); });
    // Qt ignores a redirect without a code or with another state with a log
    // line only; such a redirect ends the sign-in here.
    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this,
            [this, flow](const QVariantMap &values) {
                if (m_flow != flow)
                    return;
                const QString state =
                    QUrl::fromPercentEncoding(values.value(QStringLiteral("state")).toByteArray());
                if (values.contains(QStringLiteral("error")) ||
                    !values.contains(QStringLiteral("code")) || state != flow->state()) {
                    endWebSignIn({});
                    return;
                }
                // The code exchange follows; it must not hang the sign-in.
                QTimer::singleShot(kExchangeTimeoutMs, this, [this, flow] {
                    if (m_flow == flow && flow->status() != QAbstractOAuth::Status::Granted)
                        endWebSignIn({});
                });
            });
    m_flow->grant();
}

void FacebookClient::cancel()
{
    if (m_flow)
        endWebSignIn({});
}

void FacebookClient::endWebSignIn(const QString &token)
{
    if (m_flow) {
        m_flow->disconnect(this);
        m_flow->deleteLater();
        m_flow = nullptr;
    }
    if (m_handler) {
        m_handler->disconnect(this);
        m_handler->close();
        m_handler->deleteLater();
        m_handler = nullptr;
    }
    m_verifier.clear();
    Q_EMIT webSignInEnded();
    if (token.isEmpty())
        Q_EMIT answered({});
    else
        fetchProfile(token);
}

void FacebookClient::fetchProfile(const QString &token)
{
    QUrl url(Settings::facebookGraphUrl() + QStringLiteral("/me"));
    url.setQuery(QStringLiteral("fields=id,name,email,gender"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setTransferTimeout(kProfileTimeoutMs);
    QNetworkReply *reply = m_nam->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, token] {
        reply->deleteLater();
        const QJsonObject profile = QJsonDocument::fromJson(reply->readAll()).object();
        if (reply->error() != QNetworkReply::NoError || !profile.value(u"id").isString()) {
            if (token == g_keptToken)
                g_keptToken.clear(); // expired or revoked
            Q_EMIT answered({});
            return;
        }
        g_keptToken = token;
        QVariantMap result;
        result.insert(QStringLiteral("accessToken"), token);
        for (const char *key : {"id", "name", "email", "gender"})
            result.insert(QString::fromLatin1(key), profile.value(QLatin1String(key)).toString());
        Q_EMIT answered(result);
    });
}

#include "FacebookClient.moc"
