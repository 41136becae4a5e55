/*
 * Drives a fake login provider from two sides. The namespace functions set up profiles and tokens
 * through blocking posts, while TestBrowser takes over the opening of web addresses and walks the
 * login asynchronously, one request at a time. Each finished reply leads to the next request,
 * until the application's own address has been fetched or the walk breaks off.
 */
#include "FakeFacebook.h"

#include "BackendEnv.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

namespace FakeFacebook {

bool loadEnv(const QString &envFile)
{
    return loadFixtureEnv(envFile, "TOLVINAR_FACEBOOK_");
}

QJsonObject post(const QString &route, const QJsonObject &body)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(qEnvironmentVariable("TOLVINAR_FACEBOOK_FAKE_URL") + route));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setTransferTimeout(10000);
    QNetworkReply *reply = nam.post(req, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks the caller while events keep running. A failed or timed-out request also emits
    // finished, and a reply that is no JSON object yields an empty one.
    loop.exec();
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

QJsonObject setProfile(const QString &email, const QString &name, const QString &gender)
{
    // Keeps ids apart when two profiles are made in the same millisecond: time 1700000000000 and
    // serial 1 give 7717000000000001.
    static int serial = 0;
    return post(QStringLiteral("/_test/profile"),
                {{QStringLiteral("id"),
                  QStringLiteral("77%1%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++serial)},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("email"), email},
                 {QStringLiteral("gender"), gender}});
}

QString token(const QJsonObject &options)
{
    return post(QStringLiteral("/_test/token"), options)
        .value(QStringLiteral("access_token"))
        .toString();
}

} // namespace FakeFacebook

TestBrowser::TestBrowser(QObject *parent) : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
    // Redirects come back to get one by one, which lets it record and alter the one that leads to
    // the application.
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The handler is called by its name, so openUrl must remain a slot taking one QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

TestBrowser::~TestBrowser()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestBrowser::openUrl(const QUrl &url)
{
    opened.append(url);
    // An address from an earlier login must not pass for the result of this one.
    returnedTo.clear();
    if (act != Act::StayOpen)
        get(url, 0);
}

void TestBrowser::get(const QUrl &url, int hops)
{
    // Ends a redirect loop: hops 0 to 5 are fetched, six requests at most.
    if (hops > 5)
        return;
    const bool atProvider =
        url.toString().startsWith(qEnvironmentVariable("TOLVINAR_FACEBOOK_FAKE_URL"));
    QUrl target = url;
    if (!atProvider) {
        // Back at the application: the redirect, maybe tampered with.
        QUrlQuery q(target);
        // Replaces a value only where the key is present, so a redirect without a code does not
        // gain one.
        const auto swap = [&q](const QString &key, const QString &value) {
            if (q.hasQueryItem(key)) {
                q.removeAllQueryItems(key);
                q.addQueryItem(key, value);
            }
        };
        if (act == Act::WrongState)
            swap(QStringLiteral("state"), QStringLiteral("forged"));
        if (act == Act::WrongCode)
            swap(QStringLiteral("code"), QStringLiteral("madeup"));
        target.setQuery(q);
        returnedTo = target;
    }
    QNetworkReply *reply = m_nam->get(QNetworkRequest(target));
    connect(reply, &QNetworkReply::finished, this, [this, reply, hops, atProvider] {
        reply->deleteLater();
        // The application's answer ends the walk; its page and redirects are not followed.
        if (!atProvider)
            return;
        const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (location.isValid()) {
            get(reply->url().resolved(location), hops + 1);
            return;
        }
        // The consent page: press one of its two links.
        const QString page = QString::fromUtf8(reply->readAll());
        // WrongState and WrongCode consent like Allow here, since their tampering comes later, on
        // the way back.
        const QString id = act == Act::Deny ? QStringLiteral("deny") : QStringLiteral("allow");
        // Expects href right after id in the page's link; if the markup differs, nothing matches
        // and the walk stops without setting returnedTo.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("id=\"%1\" href=\"([^\"]+)\"").arg(id)).match(page);
        if (m.hasMatch())
            get(reply->url().resolved(QUrl(m.captured(1))), hops + 1);
    });
}
