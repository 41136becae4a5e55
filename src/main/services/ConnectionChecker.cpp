#include "ConnectionChecker.h"

#include "Network.h"
#include "platform/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

ConnectionChecker::ConnectionChecker(QObject *parent) : QObject(parent) {}

void ConnectionChecker::check()
{
    const QUrl url(Settings::probeUrl());
    if (!url.isValid() || url.scheme().isEmpty()) {
        QTimer::singleShot(0, this, &ConnectionChecker::error);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = sharedNetwork()->get(request);
    // The reply cleans itself up even when the checker is gone first.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->readAll();
        const QByteArray expect = Settings::probeExpect().toUtf8();
        if (reply->error() == QNetworkReply::NoError && !body.isEmpty() && body.startsWith(expect))
            Q_EMIT success();
        else
            Q_EMIT error();
    });
}
