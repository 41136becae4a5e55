#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class BrowserSignIn;
class QNetworkAccessManager;

// The Facebook client: initialisation with the application id and a token,
// web sign-in, the signed-in result (token and profile), sign-out.
//
// The web sign-in is the OAuth 2.0 authorization-code flow in the system
// browser with a loopback redirect and PKCE (RFC 8252): the provider refuses
// embedded web views, and the application never sees the learner's
// Facebook password. No client secret: the code is bound to this run by the
// PKCE verifier. The provider's addresses are settings
// (TOLVINAR_FACEBOOK_AUTHORIZE_URL, _TOKEN_URL, _GRAPH_URL). The flow itself
// is a module loaded with the first web sign-in (BrowserSignIn).
//
// Every answer is the signal `answered`: a result map (accessToken, id,
// name, email, gender) or an empty map when there is none.
class FacebookClient : public QObject {
    Q_OBJECT
public:
    explicit FacebookClient(QObject *parent = nullptr);
    ~FacebookClient() override;

    // Answers with the result of the given token, or of the token kept from
    // an earlier sign-in when none is given; without either, no answer.
    void init(const QString &appId, const QString &token = {});
    // Opens the provider's login page in the browser; answers when the
    // learner comes back through the redirect, or on cancel().
    void signIn(const QStringList &permissions);
    // Ends a web sign-in that is still open, without a result.
    void cancel();
    // Forgets the kept token.
    void logOut();
    // The same for the whole process, with no client at hand: after it,
    // no client answers an initialisation without a token of its own.
    static void forgetKeptToken();

    bool webSignInOpen() const { return m_signIn != nullptr; }

    // The token of the latest successful sign-in in this process.
    static QString keptToken();

Q_SIGNALS:
    void answered(const QVariantMap &result);
    // The browser was asked to open the provider's page.
    void browserOpened(const QUrl &url);
    // The web sign-in is over, with or without a result.
    void webSignInEnded();
    // No browser could be opened for the web sign-in; it ended at once.
    void browserUnavailable();

private:
    void fetchProfile(const QString &token);
    void endWebSignIn(const QString &token);

    QString m_appId;
    QNetworkAccessManager *m_nam;
    BrowserSignIn *m_signIn = nullptr;
};
