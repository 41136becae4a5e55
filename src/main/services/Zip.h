#pragma once

#include <QObject>
#include <QString>

// Unpacks a ZIP archive into a target folder, then deletes the archive.
//
// Archives come from a server we do not control: entries are streamed to
// disk in bounded chunks whatever size they claim, each is read to its end
// so that libzip checks its CRC, and an entry longer or shorter than it
// claims, or a total beyond the unpacked limit, fails the unpacking.
// Everything is unpacked into a staging folder inside the target first and
// moved into place only when the whole archive is good, so a folder of the
// package appears whole or not at all, and a failure leaves nothing behind.
class Zip : public QObject {
    Q_OBJECT
public:
    explicit Zip(const QString &targetFolder, QObject *parent = nullptr);

    // Reports success or error before it returns.
    void unziple(const QString &archivePath);

    QString errorString() const { return m_error; }

    // Name of the staging folder inside the target; a leftover one (a run
    // that was killed) is removed by the next unpacking into that target.
    static inline const QString stagingName = QStringLiteral(".unpacking");

Q_SIGNALS:
    void success();
    void error();

private:
    bool unpack(const QString &archivePath, const QString &staging);
    bool place(const QString &from, const QString &to);
    QString m_target;
    QString m_error;
};
