#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The fake Facebook provider of the "facebook" fixture.
namespace FakeFacebook {
// Puts the TOLVINAR_FACEBOOK_* lines of the fixture's env file into the
// environment; false when there is none.
bool loadEnv(const QString &envFile);
// POST to the provider's test door (/_test/profile, /_test/token); the answer.
QJsonObject post(const QString &route, const QJsonObject &body);
// The person who consents next; answers the profile as set.
QJsonObject setProfile(const QString &email, const QString &name = QStringLiteral("Deniz Yilmaz"),
                       const QString &gender = QStringLiteral("female"));
// A token made directly: for another app id, or already expired.
QString token(const QJsonObject &options);
} // namespace FakeFacebook

// Stands in for the system browser: installed as the http handler of
// QDesktopServices, it follows the provider's login page as a browser
// would, pressing the consent or the cancel link, and follows the redirect
// back to the application's loopback address.
class TestBrowser : public QObject {
    Q_OBJECT
public:
    enum class Act {
        Allow,      // presses "Continue as ..."
        Deny,       // presses "Cancel"
        StayOpen,   // leaves the page open (the learner wanders off)
        WrongState, // a forged redirect: the state changed on the way back
        WrongCode,  // a redirect with a code the provider never gave
    };
    explicit TestBrowser(QObject *parent = nullptr);
    ~TestBrowser() override;

    Act act = Act::Allow;
    QList<QUrl> opened;
    // The address the browser went back to, once it has.
    QUrl returnedTo;

public Q_SLOTS:
    void openUrl(const QUrl &url);

private:
    void get(const QUrl &url, int hops);
    QNetworkAccessManager *m_nam;
};
