#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class ProgressBar;
class QNetworkReply;
class QSaveFile;

// Fetches one ZIP package, saves it as file.zip in the target folder,
// unpacks it there and deletes it. One downloader serves one package and
// deletes itself when its job has ended; nothing cancels a running job.
//
// The body is streamed to file.zip (which appears only once whole) under
// the package size limit; the transfer has an inactivity limit and an
// overall deadline; redirects are followed only to the same scheme, host
// and port. A failed transfer or unpacking leaves no file.zip behind.
class Downloader : public QObject {
    Q_OBJECT
public:
    explicit Downloader(const QString &targetFolder, QObject *parent = nullptr);
    ~Downloader() override;

    QString name;                // caller's tag, read back from the sender
    QPointer<ProgressBar> range; // 0..100; a bar of our own when none is given

    void indir(const QString &address);

    bool connected() const { return m_connected; }
    QString targetFolder() const { return m_target; }

    // Why the job ended without "zipsuccess", for a message that names the
    // right cause.
    enum class Failure {
        None,
        Network, // no connection, a timeout, the deadline
        Missing, // the server has no such package (404, 410)
        Server,  // another error status, a refused redirect, a body over the limit
        Local,   // the package could not be saved
        Damaged, // the package could not be unpacked
    };
    Q_ENUM(Failure)
    Failure failure() const { return m_failure; }

Q_SIGNALS:
    void success();    // saved as file.zip, just before unpacking
    void zipsuccess(); // unpacked, file.zip deleted
    void ziperror();   // unpacking failed
    void error();      // the request could not be started
    // The job is over, whichever way (also after a silent transfer failure).
    void ended(bool unpacked);

private:
    void onReadyRead();
    void onFinished();
    void abortWith(Failure why);
    void discardPartial();
    void finish(bool unpacked);

    QString m_target;
    QString m_archive;
    bool m_connected = false;
    bool m_targetExisted = false;
    ProgressBar *m_ownBar = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    qint64 m_received = 0;
    qint64 m_limit = 0;
    QTimer m_deadline;
    Failure m_failure = Failure::None;
};
