#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QNetworkAccessManager;

// The OAuth half of a web sign-in: the authorization-code flow with a
// loopback redirect and PKCE. It lives in a module of its own, loaded with
// the first web sign-in, so the OAuth library is not loaded before the
// first screen. Plain interfaces: the module sees nothing of the application.
class BrowserSignIn {
public:
    struct Request {
        QString clientId;
        QUrl authorizeUrl;
        QUrl tokenUrl;
        QString scope;
        QString callbackText; // the page the browser shows after the redirect
    };

    struct Events {
        std::function<void(const QUrl &)> authorize; // open the browser there
        // The sign-in is over: the token, or empty when there is none. Once.
        std::function<void(const QString &token)> ended;
    };

    virtual ~BrowserSignIn() = default;
    // Listens on the loopback and asks for the browser; false, with no
    // event, when it cannot listen.
    virtual bool start() = 0;
    // Stops listening; no event follows.
    virtual void close() = 0;
    // The object to parent and delete it by.
    virtual QObject *object() = 0;
};

class BrowserSignInFactory {
public:
    virtual ~BrowserSignInFactory() = default;
    // A sign-in through nam that is a child of parent and goes with it.
    virtual BrowserSignIn *create(QObject *parent, QNetworkAccessManager *nam,
                                  const BrowserSignIn::Request &request,
                                  BrowserSignIn::Events events) = 0;
};

#define BrowserSignInFactory_iid "org.tolvinar.BrowserSignInFactory/1"
Q_DECLARE_INTERFACE(BrowserSignInFactory, BrowserSignInFactory_iid)
