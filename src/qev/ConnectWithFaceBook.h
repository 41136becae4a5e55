#pragma once

#include "FaceBookBrowserPanel.h"
#include "records/records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class FacebookClient;

// Signs the learner in with Facebook and turns the profile into a learner
// record. "success" when a sign-in result with a profile has arrived (it may
// come more than once: a client that is signed in already answers its
// initialisation with a result); "error" when single sign-on fails or is
// cancelled. Where single sign-on declines, the sign-in runs in the system
// browser behind a full-stage panel.
class ConnectWithFaceBook : public QObject {
    Q_OBJECT
public:
    explicit ConnectWithFaceBook(const QString &token = {}, QObject *parent = nullptr);
    ~ConnectWithFaceBook() override;

    // The token passed in, then the token of each sign-in result.
    QString accessToken;

    void signInWithFB();
    // The record of the latest sign-in result; none before the first success.
    std::optional<UserObj> getUser() const { return m_user; }
    void logOut();

    static QStringList permissions() { return {QStringLiteral("email")}; }

    FacebookClient *client() const { return m_client; }
    // The full-stage panel of a web sign-in while it is open.
    FaceBookBrowserPanel *webView() const { return m_webView; }

Q_SIGNALS:
    void success();
    void error();
    // The web sign-in could not start: no browser could be opened.
    void noBrowser();

private:
    void loginCallback(const QVariantMap &result);
    void onSsoResult(const QStringList &arguments);

    FacebookClient *m_client;
    QPointer<FaceBookBrowserPanel> m_webView;
    std::optional<UserObj> m_user;
    bool m_listensToSsoResult = false;
};
