#include "Downloader.h"

#include "ConnectionChecker.h"
#include "Network.h"
#include "Zip.h"
#include "platform/Controls.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

Downloader::Downloader(const QString &targetFolder, QObject *parent)
    : QObject(parent), m_target(targetFolder)
{
    m_ownBar = new ProgressBar(this);
    range = m_ownBar;
    // The probe's answer is kept but never waited for.
    auto *probe = new ConnectionChecker(this);
    connect(probe, &ConnectionChecker::success, this, [this, probe] {
        m_connected = true;
        probe->deleteLater();
    });
    connect(probe, &ConnectionChecker::error, this, [this, probe] {
        m_connected = false;
        probe->deleteLater();
    });
    probe->check();
}

void Downloader::indir(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") &&
                           scheme != QStringLiteral("file"))) {
        // Queued, so that a listener connected right after indir hears it.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT error();
            finish(false);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = sharedNetwork()->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        ProgressBar *bar = range ? range.data() : m_ownBar;
        if (total > 0)
            bar->setValue(qreal(received) * 100.0 / qreal(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
            finish(false); // failed transfers are silent
            return;
        }
        const QByteArray body = reply->readAll();
        const QString archive = m_target + QStringLiteral("/file.zip");
        QDir().mkpath(m_target);
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(body) != body.size()) {
            file.close();
            QFile::remove(archive);
            finish(false);
            return;
        }
        file.close();
        Q_EMIT success();

        Zip zip(m_target);
        bool unpacked = false;
        connect(&zip, &Zip::success, this, [this, &unpacked] {
            unpacked = true;
            Q_EMIT zipsuccess();
        });
        connect(&zip, &Zip::error, this, [this] { Q_EMIT ziperror(); });
        zip.unziple(archive);
        finish(unpacked);
    });
}

void Downloader::finish(bool unpacked)
{
    Q_EMIT ended(unpacked);
    deleteLater();
}
