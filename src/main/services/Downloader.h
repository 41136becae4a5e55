#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ProgressBar;

// Fetches one ZIP package, saves it as file.zip in the target folder,
// unpacks it there and deletes it. One downloader serves one package and
// deletes itself when its job has ended; nothing cancels a running job.
class Downloader : public QObject {
    Q_OBJECT
public:
    explicit Downloader(const QString &targetFolder, QObject *parent = nullptr);

    QString name;                // caller's tag, read back from the sender
    QPointer<ProgressBar> range; // 0..100; a bar of our own when none is given

    void indir(const QString &address);

    bool connected() const { return m_connected; }
    QString targetFolder() const { return m_target; }

Q_SIGNALS:
    void success();    // saved as file.zip, just before unpacking
    void zipsuccess(); // unpacked, file.zip deleted
    void ziperror();   // unpacking failed; file.zip stays
    void error();      // the request could not be started
    // The job is over, whichever way (also after a silent transfer failure).
    void ended(bool unpacked);

private:
    void finish(bool unpacked);

    QString m_target;
    bool m_connected = false;
    ProgressBar *m_ownBar = nullptr;
};
