#include "Downloader.h"

#include "ConnectionChecker.h"
#include "Network.h"
#include "Zip.h"
#include "platform/Controls.h"
#include "platform/Logging.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>

namespace {
constexpr qint64 kReadBufferBytes = 1024 * 1024;

int effectivePort(const QUrl &url)
{
    if (url.port() != -1)
        return url.port();
    if (url.scheme() == QStringLiteral("https"))
        return 443;
    if (url.scheme() == QStringLiteral("http"))
        return 80;
    return -1;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(a) == effectivePort(b);
}

bool isNetworkError(QNetworkReply::NetworkError e)
{
    // Errors of the connection, not of what the server said.
    return (e >= QNetworkReply::ConnectionRefusedError &&
            e <= QNetworkReply::UnknownNetworkError) ||
           (e >= QNetworkReply::ProxyConnectionRefusedError &&
            e <= QNetworkReply::UnknownProxyError);
}
// 200, or no status at all (a file: address).
bool isPackageStatus(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 0 || status == 200;
}
} // namespace

Downloader::Downloader(const QString &targetFolder, QObject *parent)
    : QObject(parent), m_target(targetFolder)
{
    m_ownBar = new ProgressBar(this);
    range = m_ownBar;
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { abortWith(Failure::Network); });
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

Downloader::~Downloader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Downloader::indir(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") &&
                           scheme != QStringLiteral("file"))) {
        // Queued, so that a listener connected right after indir hears it.
        QTimer::singleShot(0, this, [this] {
            m_failure = Failure::Network;
            Q_EMIT error();
            finish(false);
        });
        return;
    }
    m_archive = m_target + QStringLiteral("/file.zip");
    m_targetExisted = QFileInfo(m_target).isDir();
    // A download killed mid-transfer leaves its save file's temporary beside it.
    if (m_targetExisted) {
        const QDir target(m_target);
        const QStringList stale =
            target.entryList({QStringLiteral("file.zip.*")}, QDir::Files | QDir::Hidden);
        for (const QString &name : stale)
            QFile::remove(target.filePath(name));
    }
    m_limit = Settings::packageMaxBytes();
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = sharedNetwork()->get(request);
    // Without a bound the network thread reads ahead of the disk writes into
    // memory, whatever the body's framing; with one it waits for us.
    reply->setReadBufferSize(kReadBufferBytes);
    m_reply = reply;
    m_deadline.start(Settings::downloadDeadlineMs());
    connect(reply, &QNetworkReply::redirected, this, [this, reply, url](const QUrl &to) {
        // A package is taken only from the server it was asked of.
        if (sameOrigin(url, url.resolved(to)))
            Q_EMIT reply->redirectAllowed();
        else
            abortWith(Failure::Server);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limit)
            abortWith(Failure::Server);
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) {
                // Only the package's own body moves the bar, never an error page.
                if (!isPackageStatus(reply))
                    return;
                ProgressBar *bar = range ? range.data() : m_ownBar;
                if (total > 0)
                    bar->setValue(qreal(received) * 100.0 / qreal(total));
            });
    connect(reply, &QNetworkReply::readyRead, this, &Downloader::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &Downloader::onFinished);
}

void Downloader::onReadyRead()
{
    QNetworkReply *reply = m_reply;
    if (!reply || m_failure != Failure::None)
        return;
    if (!isPackageStatus(reply))
        return; // an error page; the reply ends with its error
    if (!m_file) {
        QDir().mkpath(m_target);
        m_file = std::make_unique<QSaveFile>(m_archive);
        if (!m_file->open(QIODevice::WriteOnly)) {
            abortWith(Failure::Local);
            return;
        }
    }
    char chunk[64 * 1024];
    while (reply->bytesAvailable() > 0) {
        const qint64 n = reply->read(chunk, sizeof chunk);
        if (n <= 0)
            break;
        m_received += n;
        if (m_received > m_limit) {
            abortWith(Failure::Server);
            return;
        }
        if (m_file->write(chunk, n) != n) {
            abortWith(Failure::Local);
            return;
        }
    }
}

void Downloader::abortWith(Failure why)
{
    if (m_failure == Failure::None)
        m_failure = why;
    if (m_reply)
        m_reply->abort(); // finished follows, which ends the job
}

void Downloader::discardPartial()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    QFile::remove(m_archive);
    if (!m_targetExisted)
        QDir().rmdir(m_target); // only if we made it and it stayed empty
}

void Downloader::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_deadline.stop();
    reply->deleteLater();
    if (m_failure == Failure::None)
        onReadyRead(); // what arrived with the end
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_failure == Failure::None && (status == 404 || status == 410))
        m_failure = Failure::Missing;
    if (m_failure == Failure::None && reply->error() != QNetworkReply::NoError)
        m_failure = isNetworkError(reply->error()) ? Failure::Network : Failure::Server;
    if (m_failure == Failure::None && !isPackageStatus(reply))
        m_failure = Failure::Server;
    m_reply = nullptr;
    if (m_failure == Failure::None) {
        if (!m_file) { // an empty body
            QDir().mkpath(m_target);
            m_file = std::make_unique<QSaveFile>(m_archive);
            if (!m_file->open(QIODevice::WriteOnly))
                m_failure = Failure::Local;
        }
        if (m_failure == Failure::None && !m_file->commit())
            m_failure = Failure::Local;
        m_file.reset();
    }
    if (m_failure != Failure::None) {
        discardPartial(); // failed transfers are silent
        finish(false);
        return;
    }
    Q_EMIT success();

    Zip zip(m_target);
    bool unpacked = false;
    connect(&zip, &Zip::success, this, [this, &unpacked] {
        unpacked = true;
        Q_EMIT zipsuccess();
    });
    connect(&zip, &Zip::error, this, [this] {
        m_failure = Failure::Damaged;
        discardPartial();
        Q_EMIT ziperror();
    });
    zip.unziple(m_archive);
    finish(unpacked);
}

void Downloader::finish(bool unpacked)
{
    if (!unpacked)
        qCDebug(lcNet) << "package not taken:" << m_failure;
    Q_EMIT ended(unpacked);
    deleteLater();
}
