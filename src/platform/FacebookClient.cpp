/*
 * Obtains a Facebook access token, either passed in, kept from before or won through a browser
 * sign-in, and exchanges it for a profile with one request. These roads meet in fetchProfile,
 * whose reply emits answered and on success keeps the token for the whole process. One browser
 * sign-in is open at a time, and endWebSignIn closes it whatever its outcome. init comes before
 * signIn, because it sets the client id that the request carries.
 */
#include "FacebookClient.h"

#include "BrowserSignIn.h"
#include "Modules.h"
#include "Settings.h"
#include "Texts.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kProfileTimeoutMs = 15000;

// Shared by all clients in the process; set only after a profile request has succeeded with the
// token.
QString g_keptToken;

// Loaded with the first web sign-in and kept; null when it cannot load.
BrowserSignInFactory *signInModule()
{
    static BrowserSignInFactory *factory =
        loadModule<BrowserSignInFactory>(QStringLiteral(TOLVINAR_OAUTH_MODULE_NAME));
    return factory;
}
} // namespace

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
    // The token goes first: a slot reached through cancel() that calls init without a token then
    // finds none.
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
    BrowserSignInFactory *module = signInModule();
    if (!module) {
        endWebSignIn({});
        return;
    }
    BrowserSignIn::Request request;
    request.clientId = m_appId;
    request.authorizeUrl = QUrl(Settings::facebookAuthorizeUrl());
    request.tokenUrl = QUrl(Settings::facebookTokenUrl());
    request.scope = permissions.join(u' ');
    request.callbackText = Texts::alert("FACEBOOK_BROWSER_DONE");
    BrowserSignIn::Events events;
    events.authorize = [this](const QUrl &url) {
        Q_EMIT browserOpened(url);
        if (!QDesktopServices::openUrl(url)) {
            endWebSignIn({});
            Q_EMIT browserUnavailable();
        }
    };
    events.ended = [this](const QString &token) { endWebSignIn(token); };
    m_signIn = module->create(this, m_nam, request, std::move(events));
    BrowserSignIn *started = m_signIn;
    // Not listening: over at once. The browser may also have failed to open
    // while it started, which ended the sign-in already.
    if (!started->start() && m_signIn == started)
        endWebSignIn({});
}

void FacebookClient::cancel()
{
    // With no web sign-in open, nothing is emitted.
    if (m_signIn)
        endWebSignIn({});
}

// Also runs with m_signIn null, when the module did not load, so the caller still gets its
// signals. An empty token means no result.
void FacebookClient::endWebSignIn(const QString &token)
{
    if (m_signIn) {
        m_signIn->close();
        // Deferred, because this call can come from one of the sign-in's own callbacks, which
        // still has to return into it.
        m_signIn->object()->deleteLater();
        // Cleared before the signals, so a slot sees webSignInOpen() false and can start a new
        // sign-in.
        m_signIn = nullptr;
    }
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
        // Unparsable JSON gives an empty object, so it fails the id check like a profile without
        // an id.
        if (reply->error() != QNetworkReply::NoError || !profile.value(u"id").isString()) {
            if (token == g_keptToken)
                g_keptToken.clear(); // expired or revoked
            Q_EMIT answered({});
            return;
        }
        g_keptToken = token;
        QVariantMap result;
        result.insert(QStringLiteral("accessToken"), token);
        // A field the profile lacks is inserted as an empty string, so a result has all its keys.
        for (const char *key : {"id", "name", "email", "gender"})
            result.insert(QString::fromLatin1(key), profile.value(QLatin1String(key)).toString());
        Q_EMIT answered(result);
    });
}
