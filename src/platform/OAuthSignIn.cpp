// The module behind BrowserSignIn: Qt's OAuth 2.0 authorization-code flow.
#include "BrowserSignIn.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QTimer>

namespace {
constexpr int kExchangeTimeoutMs = 15000;

// The URL-safe alphabet without "=" padding is the form PKCE prescribes for the verifier and the
// challenge.
QByteArray base64url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray newVerifier()
{
    QByteArray random(32, Qt::Uninitialized);
    // Filled as eight 32-bit words from the system's generator; the array's size must stay a
    // multiple of four, or its last bytes would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / int(sizeof(quint32)));
    return base64url(random); // 43 characters of the unreserved set
}

// The loopback redirect. Qt's handler drops a failed code exchange with a
// log line only; this one reports it, so the sign-in ends instead of
// waiting for ever.
class LoopbackReplyHandler : public QOAuthHttpServerReplyHandler {
    Q_OBJECT
public:
    using QOAuthHttpServerReplyHandler::QOAuthHttpServerReplyHandler;

    // A failed reply goes no further than exchangeFailed; a good one takes the base class's path,
    // which hands the tokens to the flow.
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

// One sign-in attempt. start() wires the flow and the loopback handler, and every outcome after
// that passes through end(), which reports at most once. The owner may call close() to stop it
// without a report.
class OAuthSignIn : public QObject, public BrowserSignIn {
    Q_OBJECT
public:
    OAuthSignIn(QObject *parent, QNetworkAccessManager *nam, const Request &request, Events events)
        : QObject(parent), m_nam(nam), m_request(request), m_events(std::move(events))
    {
    }

    // Returns false only when the loopback handler cannot listen; the caller learns of that from
    // the return value, as no ended event follows.
    bool start() override
    {
        // Port 0 lets the system choose a free port, and the localhost address keeps the listener
        // off the network.
        m_handler = new LoopbackReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, this);
        m_handler->setCallbackText(m_request.callbackText);
        if (!m_handler->isListening()) {
            m_done = true;
            return false;
        }
        m_flow = new QOAuth2AuthorizationCodeFlow(m_nam, this);
        m_flow->setReplyHandler(m_handler);
        m_flow->setClientIdentifier(m_request.clientId);
        m_flow->setAuthorizationUrl(m_request.authorizeUrl);
        m_flow->setAccessTokenUrl(m_request.tokenUrl);
        m_flow->setScope(m_request.scope);

        // PKCE (RFC 7636), which Qt 6.4's flow does not do itself.
        const QByteArray verifier = newVerifier();
        const QByteArray challenge =
            base64url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
        // The browser's address carries only the hash, while the verifier itself goes out with the
        // token request. The provider can so tell that whoever redeems the code also started the
        // sign-in. Both are captured by value, since the function runs after start() has returned.
        m_flow->setModifyParametersFunction([challenge,
                                             verifier](QAbstractOAuth::Stage stage,
                                                       QMultiMap<QString, QVariant> *params) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                params->replace(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                params->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                params->replace(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
            }
        });

        connect(m_flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
            if (m_events.authorize)
                m_events.authorize(url);
        });
        connect(m_flow, &QAbstractOAuth::granted, this, [this] { end(m_flow->token()); });
        // A denial or an error the provider sends back through the redirect.
        connect(m_flow, &QAbstractOAuth2::error, this, [this] { end({}); });
        // Without this connection a failed exchange would be noticed only when the timeout runs
        // out.
        connect(m_handler, &LoopbackReplyHandler::exchangeFailed, this, [this] { end({}); });
        // Qt ignores a redirect without a code or with another state with a log
        // line only; such a redirect ends the sign-in here.
        connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this,
                [this](const QVariantMap &values) {
                    // Decoded first, so that an escaped state in the redirect compares equal to
                    // the flow's plain one.
                    const QString state = QUrl::fromPercentEncoding(
                        values.value(QStringLiteral("state")).toByteArray());
                    if (values.contains(QStringLiteral("error")) ||
                        !values.contains(QStringLiteral("code")) || state != m_flow->state()) {
                        end({});
                        return;
                    }
                    // The code exchange follows; it must not hang the sign-in.
                    QTimer::singleShot(kExchangeTimeoutMs, this, [this] {
                        // The timer is not stopped on success, so it checks the status first; if
                        // the sign-in has ended some other way meanwhile, end() returns at once.
                        if (m_flow->status() != QAbstractOAuth::Status::Granted)
                            end({});
                    });
                });
        // Comes after all the connections, because the flow can ask for the browser during this
        // very call.
        m_flow->grant();
        return true;
    }

    // Silences the attempt: signals from the flow and the handler no longer arrive here, and the
    // loopback port is released. The null checks cover a call before start() or after it failed to
    // listen.
    void close() override
    {
        m_done = true;
        if (m_flow)
            m_flow->disconnect(this);
        if (m_handler) {
            m_handler->disconnect(this);
            m_handler->close();
        }
    }

    QObject *object() override { return this; }

private:
    // An empty token reports a sign-in without a result.
    void end(const QString &token)
    {
        if (m_done)
            return;
        // Closing sets m_done before the callback runs, so an owner that calls close() from inside
        // it, or a late timer, cannot cause a second report.
        close();
        if (m_events.ended)
            m_events.ended(token);
    }

    QNetworkAccessManager *m_nam;
    Request m_request;
    Events m_events;
    QOAuth2AuthorizationCodeFlow *m_flow = nullptr;
    LoopbackReplyHandler *m_handler = nullptr;
    // Set by close() and by a failed start(); once true, no ended event is sent.
    bool m_done = false;
};
} // namespace

// The plugin's root object, which the loader casts to BrowserSignInFactory. It keeps no state, so
// one instance serves any number of sign-ins.
class OAuthSignInFactory : public QObject, public BrowserSignInFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrowserSignInFactory_iid)
    Q_INTERFACES(BrowserSignInFactory)
public:
    // The new object is a child of parent, so it goes with the parent unless deleted earlier.
    // Nothing runs until start() is called.
    BrowserSignIn *create(QObject *parent, QNetworkAccessManager *nam,
                          const BrowserSignIn::Request &request,
                          BrowserSignIn::Events events) override
    {
        return new OAuthSignIn(parent, nam, request, std::move(events));
    }
};

#include "OAuthSignIn.moc"
