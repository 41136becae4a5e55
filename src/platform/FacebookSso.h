#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The single-sign-on extension: sign-in through the device's own Facebook
// application. The desktop has none, so this one declines every sign-in and
// the web road runs; a device build or a test installs its own.
class FacebookSso : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The extension in use; the declining one unless another is installed.
    static FacebookSso *current();
    // Installs an extension (nullptr: the declining one again). Not owned.
    static void install(FacebookSso *sso);

    virtual bool isSupported() const { return false; }
    // Starts a sign-in; false when the extension declines.
    virtual bool begin(const QString &appId, const QStringList &permissions);

    // The access token in a login result's first argument: on Android the
    // argument itself; elsewhere a text of parameters whose token is what
    // follows the first "=", up to the next "=" or "&". A text without "="
    // holds no token: "".
    static QString tokenFromResult(const QString &first, bool android);
    static bool resultIsAndroid();

Q_SIGNALS:
    void loginResult(const QStringList &arguments);
    void loginError();
    void userCancelled();
};
