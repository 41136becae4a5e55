/*
 * Runs the Facebook sign-in by single sign-on first and by the browser if that declines. Both
 * routes end in the client's answer: a single sign-on token is fed to the client's init, and
 * loginCallback turns the resulting profile into the user record before success() goes out. The
 * panel and the client are tied by signals, so cancelling one stops the other and the end of the
 * sign-in closes the panel.
 */
#include "ConnectWithFaceBook.h"

#include "FaceBookBrowserPanel.h"
#include "platform/FacebookClient.h"
#include "platform/FacebookSso.h"
#include "platform/Settings.h"
#include "platform/View.h"

ConnectWithFaceBook::ConnectWithFaceBook(const QString &token, QObject *parent)
    : QObject(parent), accessToken(token), m_client(new FacebookClient(this))
{
    // Connected before init, because a client that is already signed in answers init with a
    // result.
    connect(m_client, &FacebookClient::answered, this, &ConnectWithFaceBook::loginCallback);
    connect(m_client, &FacebookClient::browserUnavailable, this, &ConnectWithFaceBook::noBrowser);
    m_client->init(Settings::facebookAppId(), token);
    if (token.isEmpty()) {
        FacebookSso *sso = FacebookSso::current();
        if (sso->isSupported()) {
            connect(sso, &FacebookSso::loginResult, this, &ConnectWithFaceBook::onSsoResult);
            connect(sso, &FacebookSso::loginError, this, &ConnectWithFaceBook::error);
            connect(sso, &FacebookSso::userCancelled, this, &ConnectWithFaceBook::error);
            // Keeps signInWithFB from connecting the same slot again, which would run onSsoResult
            // twice for one result.
            m_listensToSsoResult = true;
        }
    }
}

ConnectWithFaceBook::~ConnectWithFaceBook()
{
    // A panel still covering the stage goes with the service.
    if (m_webView && !m_webView->isClosed())
        m_webView->btnCancel_clickHandler();
}

void ConnectWithFaceBook::signInWithFB()
{
    FacebookSso *sso = FacebookSso::current();
    if (!m_listensToSsoResult) {
        connect(sso, &FacebookSso::loginResult, this, &ConnectWithFaceBook::onSsoResult);
        m_listensToSsoResult = true;
    }
    if (sso->begin(Settings::facebookAppId(), permissions()))
        return;

    // Declined: the web sign-in, in the browser, behind a panel over the
    // whole stage that closes when the sign-in ends.
    if (m_webView && !m_webView->isClosed())
        return; // one is running already
    auto *panel = new FaceBookBrowserPanel(this);
    m_webView = panel;
    // Gone for callers as soon as it has closed, not only once deleted later.
    connect(panel, &PopUp::closed, this, [this, panel] {
        // Clears only its own panel, so a late signal cannot drop a newer one.
        if (m_webView == panel)
            m_webView = nullptr;
    });
    connect(panel, &FaceBookBrowserPanel::cancelled, m_client, &FacebookClient::cancel);
    connect(m_client, &FacebookClient::webSignInEnded, panel, &FaceBookBrowserPanel::end,
            Qt::SingleShotConnection);
    // The panel is connected and open before signIn starts, so even a sign-in that ends at once
    // has a panel to close.
    panel->show();
    m_client->signIn(permissions());
}

void ConnectWithFaceBook::logOut()
{
    m_client->logOut();
}

void ConnectWithFaceBook::onSsoResult(const QStringList &arguments)
{
    const QString token =
        FacebookSso::tokenFromResult(arguments.value(0), FacebookSso::resultIsAndroid());
    if (token.isEmpty()) {
        Q_EMIT error(); // a result that names no token
        return;
    }
    // No success() yet: there is a token but no profile until loginCallback runs.
    accessToken = token;
    m_client->init(Settings::facebookAppId(), token);
}

void ConnectWithFaceBook::loginCallback(const QVariantMap &result)
{
    if (result.isEmpty())
        return; // no result: nothing happens
    accessToken = result.value(QStringLiteral("accessToken")).toString();
    UserObj user;
    user.user = result.value(QStringLiteral("name")).toString();
    user.email = result.value(QStringLiteral("email")).toString();
    user.usertype = QStringLiteral("fb");
    user.sex = result.value(QStringLiteral("gender")).toString();
    // Stored before the signal, so a slot on success() can already call getUser().
    m_user = user;
    Q_EMIT success();
}
